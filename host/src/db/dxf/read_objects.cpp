// The drawing-file reader: the OBJECTS section (dictionaries, xrecords, the draw order)
// and the links made once every object is built.
#include "reader.h"

namespace host::dxf::reading {

// Builds the objects that are not entities and defers what joins them. buildObject makes and adds
// a draw order table, dictionary, xrecord or kept object, but notes dictionary entries and draw
// orders as handles, because their targets may not be built yet. finishLinks must run after the
// last object is built: it attaches the entries, applies the draw orders through applyDrawOrder
// and sets extension dictionaries. The noted handles are checked against m_known, so that has to
// be filled beforehand.
void DrawingReader::buildObject(const Record& r)
{
    Common c = common(r);
    if (!m_st.ok())
        return;
    const Tag* b = m_body.data() + c.bodyBegin;
    std::size_t n = c.bodyEnd - c.bodyBegin;
    AcDbObjectId owner = ownerOf(c);
    if (!m_st.ok())
        return;
    AcDbObject* obj = nullptr;
    if (r.type == "SORTENTSTABLE") {
        // The block, then pairs of entity handle (331) and sort handle (5).
        DrawOrder d;
        // Zero means no entity is waiting: a 5 without a 331 before it is ignored, and a finished
        // pair empties the slot. A 331 of 2A and then a 5 of 1F give the pair (2A, 1F).
        std::uint64_t entity = 0;
        for (std::size_t k = 0; k < n; ++k) {
            std::uint64_t h = 0;
            int code = b[k].code;
            if (code != 330 && code != 331 && code != 5)
                continue;
            if (!parseHandle(b[k].value, h)) {
                m_st.fail(Acad::eBadNumber);
                return;
            }
            if (code == 330)
                d.block = h;
            else if (code == 331)
                entity = h;
            else if (entity != 0)
                d.sortHandles.emplace_back(entity, h), entity = 0;
        }
        if (!m_known.count(d.block)) {
            m_st.fail(Acad::eDanglingHandle);
            return;
        }
        // An entity that was skipped may still be listed; a handle in neither set is an error.
        for (const auto& [e, sh] : d.sortHandles)
            if (!m_known.count(e) && !m_skipped.count(e)) {
                m_st.fail(Acad::eDanglingHandle);
                return;
            }
        d.table = r.handle;
        m_drawOrders.push_back(std::move(d));
        // Left empty here. applyDrawOrder fills it later and finds it by the handle stored in
        // d.table.
        obj = new AcDbSortentsTable;
    } else if (r.type == "DICTIONARY") {
        auto* d = new AcDbDictionary;
        std::wstring entryKey;
        bool haveKey = false;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            if (code == 280) {
                d->setTreatElementsAsHard(integer(b[k]) != 0);
            } else if (code == 3) {
                entryKey = text(b[k]);
                haveKey = true;
            } else if ((code == 350 || code == 360) && haveKey) {
                std::uint64_t h = 0;
                if (!parseHandle(b[k].value, h)) {
                    // There is no return here, because d still has to be freed: the common check
                    // after the branches sees the failed m_st and deletes it.
                    m_st.fail(Acad::eBadNumber);
                } else if (!m_skipped.count(h) && h != 0) {
                    // Entries with handle 0 or a skipped target have already been dropped without
                    // an error; a handle the file does not hold fails the read.
                    if (!m_known.count(h))
                        m_st.fail(Acad::eDanglingHandle);
                    else
                        m_entries.push_back({r.handle, h, entryKey});
                }
                // The key is used up, so a further handle without a new code 3 is ignored.
                haveKey = false;
            }
        }
        obj = d;
    } else if (r.type != "XRECORD") {
        obj = makeKeptObject(r, c);
    } else {
        auto* x = new AcDbXrecord;
        // The data follows the subclass marker and the cloning flag (the first 280).
        std::size_t k = 0;
        // One pair at most is dropped, since a later 280 is part of the data.
        if (k < n && b[k].code == 280)
            ++k;
        resbuf* chain = nullptr;
        Acad::ErrorStatus es = readChain(b + k, n - k, m_text, this, chain);
        if (es != Acad::eOk) {
            delete x;
            m_st.fail(es);
            return;
        }
        // The chain is still this method's after the call and is freed below.
        if (chain)
            x->setFromRbChain(*chain);
        acutRelRb(chain);
        obj = x;
    }
    resbuf* xd = xdataOf(r, c);
    if (!m_st.ok()) {
        delete obj;
        acutRelRb(xd);
        return;
    }
    add(r, obj, c, owner, xd);
}

void DrawingReader::finishLinks()
{
    // Both handles can be resolved now that the objects exist. The entries come before the
    // extension dictionaries, and the first bad one ends the linking.
    for (const Entry& e : m_entries) {
        AcDbObjectId dictId, childId;
        resolve(e.dict, dictId);
        resolve(e.child, childId);
        AcDbObject* child = peek(childId);
        if (!child || !AcDbDictionary::cast(peek(dictId))) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        if (host::db::detail::attachToOwner(child, dictId, e.key.c_str()) != Acad::eOk) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
    }
    for (const DrawOrder& d : m_drawOrders)
        applyDrawOrder(d);
    for (const auto& [objId, xdictHandle] : m_xdicts) {
        AcDbObjectId xd;
        // A handle that does not resolve is an error, while one that leads to something other than
        // a dictionary is passed over.
        if (!resolve(xdictHandle, xd)) {
            m_st.fail(Acad::eDanglingHandle);
            return;
        }
        if (!xd.isNull() && AcDbDictionary::cast(peek(xd)))
            AcDbObjectAccess::setExtDict(peek(objId), xd);
    }
}

// Works out the block's complete draw order from the sort handles. The entities must already be
// attached to the block, because the list is taken from entityIds and not from the table's pairs.
void DrawingReader::applyDrawOrder(const DrawOrder& d)
{
    AcDbObjectId tableId, blockId;
    resolve(d.table, tableId);
    resolve(d.block, blockId);
    auto* btr = AcDbBlockTableRecord::cast(peek(blockId));
    if (!btr) {
        m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    std::unordered_map<std::uint64_t, std::uint64_t> sortOf(d.sortHandles.begin(), d.sortHandles.end());
    std::vector<std::pair<std::uint64_t, AcDbObjectId>> keyed;
    const AcDbObjectIdArray& ents = btr->entityIds();
    for (int i = 0; i < ents.length(); ++i) {
        std::uint64_t h = ents[i].handle().value();
        auto it = sortOf.find(h);
        // An entity without a sort handle sorts by its own. With entities 2A, 2B and 2C, where 2A
        // sorts as 2C and 2C as 2A, the order becomes 2C, 2B, 2A.
        keyed.emplace_back(it == sortOf.end() ? h : it->second, ents[i]);
    }
    // The stable sort keeps entities with equal keys in the order they have in the block.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    AcDbObjectIdArray order;
    for (const auto& k : keyed)
        order.append(k.second);
    AcDbSortentsTable* t = nullptr;
    if (acdbOpenObject(t, tableId, AcDb::kForWrite) != Acad::eOk) {
        m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    t->setBlockId(blockId);
    // An empty block keeps its table, with just the block id set.
    if (order.length() > 0)
        t->setRelativeDrawOrder(order);
    t->close();
}

}  // namespace host::dxf::reading
