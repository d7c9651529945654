// ArxDbgRbList: the owner of one resbuf chain, with its head and tail.
//
// The list owns every node reachable from its head and releases them with acutRelRb
// when it is destroyed. Operations that take nodes (addHead, addTail, adoptData, the
// chain constructor) take ownership of every node of what they are given; orphanData
// and the detach family hand ownership back to the caller.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzData {

class QZBASE_API ArxDbgRbList {
public:
    ArxDbgRbList();
    // Adopts the whole chain (null gives an empty list).
    ArxDbgRbList(resbuf* adoptedChain);
    // A copy of every copied node of other (see DuplicateResbufChain); other unchanged.
    ArxDbgRbList(const ArxDbgRbList& other);
    virtual ~ArxDbgRbList();
    // Releases this chain and copies other's, unless both hold the same head.
    ArxDbgRbList& operator=(const ArxDbgRbList& other);

    bool isEmpty() const { return m_head == nullptr; }
    // First and last node; the list keeps ownership. Null when empty.
    resbuf* data() const { return m_head; }
    resbuf* last() const { return m_tail; }
    int length() const;

    // Puts the node (or the whole chain it starts) in front of the head / behind the
    // tail; the tail is then the chain's last node. A null node changes nothing.
    void addHead(resbuf* node);
    void addTail(resbuf* node);
    // Moves all of other's nodes behind this list's tail; other becomes empty. Appending
    // an empty list, or a list to itself, changes nothing.
    void append(ArxDbgRbList& other);

    // Releases the current chain and adopts the given one.
    void adoptData(resbuf* chain);
    // Hands the chain to the caller and empties the list; nothing is released.
    resbuf* orphanData();

    // Unlinks the node and returns it with a null next link (the caller owns it); null
    // and no change when it is not in the list.
    resbuf* detach(resbuf* node);
    // Unlinks the run first..last and returns first, whose run now ends at last (the
    // caller owns it). Null and no change when first is not in the list or last does
    // not lie at or after first.
    resbuf* detach(resbuf* first, resbuf* last);
    resbuf* detachHead() { return detach(m_head); }
    resbuf* detachTail() { return detach(m_tail); }

    // Detaches and releases the node; nothing when it is not in the list.
    void remove(resbuf* node);
    void removeHead() { remove(m_head); }
    void removeTail() { remove(m_tail); }
    void removeAll();

    // A new list (registered with the allocation tracker) holding a node-by-node copy
    // (cloneRb); the caller owns it. Null for an empty list.
    ArxDbgRbList* clone() const;
    // A copy of one node, code and value, with its own texts and byte runs and a null
    // next link; the caller owns it. Null for a null node.
    static resbuf* cloneRb(const resbuf* node);

private:
    resbuf* m_head;
    resbuf* m_tail;
};

}  // namespace QzData
