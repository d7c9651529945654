// Resbuf chains as group-code pairs: one node is one pair, a point node its x, y and
// z pairs (codes c, c+10, c+20), a handle or pointer node its handle in hexadecimal.
//
// The value kind of every code is the host's one rule (host/rb/groupcode.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/db/dxf/tags.h"
#include "host/db/dxf/text.h"
#include "host/rb/adsdef.h"

namespace host::dxf {

// Translates the entity names of pointer nodes (codes 320-369, 390-399, 480-481) to the
// handles a file holds, and back.
class NameMap {
public:
    virtual ~NameMap() = default;
    // False when the name names no object that the file will hold.
    virtual bool toHandle(const ads_name name, std::uint64_t& handle) const = 0;
    // False when the file holds no object of that handle (a dangling handle).
    virtual bool toName(std::uint64_t handle, ads_name name) const = 0;
};

// Writes every node of the chain. eInvalidDxfCode (the writer keeps what was written
// before) for a node whose code no file can hold; eDanglingHandle for a pointer node that
// `names` cannot translate (null `names`: every pointer node fails). A null handle
// (a null entity name) is written as 0.
Acad::ErrorStatus writeChain(TagWriter& out, const resbuf* chain, const NameMap* names);

// Reads one node from tags[0], and its y and z pairs when they follow; `used` is set
// to the pairs taken. eOk with `node` a new node the caller owns; eBadNumber for a
// value that is no number of the code's kind; eInvalidDxfCode for a code that has no
// node form; eDanglingHandle for a pointer that `names` refuses (handle 0 reads as the
// null name). On failure `node` is null and `used` 0. A `held` node is made for the
// host's own storage (see host::rb::newHeldRb).
Acad::ErrorStatus readNode(const Tag* tags, std::size_t count, const TextDecoder& text,
                           const NameMap* names, resbuf*& node, std::size_t& used, bool held = false);

// Reads tags[0..count) as one chain (readNode repeatedly). On failure the chain is null.
Acad::ErrorStatus readChain(const Tag* tags, std::size_t count, const TextDecoder& text,
                            const NameMap* names, resbuf*& chain, bool held = false);

}  // namespace host::dxf
