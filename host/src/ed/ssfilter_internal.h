// Selection filters: a resbuf chain of conditions, grouped by -4 operators, that an
// entity must pass to be selected.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/db/dbid.h"
#include "host/rb/adsdef.h"

namespace host::ed {

// What a filter is tested against: the entity's type name, layer, line type, colour
// index and space.
struct EntityFacts {
    std::wstring type, layer, linetype;
    int color = 256;
    bool paper = false;
};

class SelectionFilter {
public:
    enum class Parse { Ok, Malformed, NotBuilt };

    // Reads the chain (null: everything passes). Conditions: 0 or RTDXF0 the type name
    // ("LINE"), 8 the layer, 6 the line type (wild-card patterns without regard to case),
    // 62 the colour index, 67 the space (0 model, 1 paper). -4 "<AND" ... "AND>", "<OR"
    // ... "OR>", "<XOR" ... "XOR>" (true when an odd number hold), "<NOT" one item
    // "NOT>" group conditions; a -4 relational operator ("*", "=", "!=", "/=", "<>",
    // "<", "<=", ">", ">=", "&", "&=") applies to the next condition (texts take only
    // "*", "=" and the unequal forms). Malformed: an unbalanced group, an empty group, a
    // "<NOT" of other than one item, a relational operator with nothing after it.
    // NotBuilt: another group code.
    Parse read(const resbuf* chain);

    bool empty() const { return m_root.items.empty(); }
    bool passes(const EntityFacts& facts) const;

private:
    struct Node {
        enum Kind { And, Or, Xor, Not, Test } kind = And;
        short code = 0;
        std::wstring op = L"=";
        std::wstring text;
        int number = 0;
        std::vector<Node> items;
    };
    static bool eval(const Node& n, const EntityFacts& f);
    Node m_root;
};

}  // namespace host::ed
