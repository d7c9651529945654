// The database's insides, for host code that reads and writes whole databases (the
// drawing-file reader and writer). Library code never includes this.
//
// Every object of a database sits in a slot (AcDbStub) that the database owns; an object
// id is the slot's number, looked up in a process-wide table, so a dead id is detected
// instead of followed. Objects' fields are reached through their public accessors.
#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/cmcolor.h"
#include "host/db/dbdatabase.h"

struct AcDbStub {
    AcDbDatabase* db = nullptr;   // the database that owns the slot
    AcDbObject* object = nullptr; // null for a placeholder made by getAcDbObjectId
    AcDbHandle handle;
    Adesk::IntDbId number = 0;    // the id's numeric form
};

namespace host::db::detail {

// The slots of a database by handle. Handles mostly come in ascending order (new objects
// take the seed, and drawing files list their objects mostly by handle), so they go to
// the end of one sorted array, 16 bytes each; the few that come below the largest go
// to a small ordered map beside it. Never both hold one handle.
class HandleIndex {
public:
    bool empty() const { return m_sorted.empty() && m_late.empty(); }
    std::size_t size() const { return m_sorted.size() + m_late.size(); }
    // The largest handle held (0 when empty).
    Adesk::UInt64 last() const
    {
        Adesk::UInt64 a = m_sorted.empty() ? 0 : m_sorted.back().first;
        Adesk::UInt64 b = m_late.empty() ? 0 : m_late.rbegin()->first;
        return std::max(a, b);
    }
    AcDbStub* find(Adesk::UInt64 h) const
    {
        auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), h,
                                   [](const Entry& e, Adesk::UInt64 v) { return e.first < v; });
        if (it != m_sorted.end() && it->first == h)
            return it->second;
        if (m_late.empty())
            return nullptr;
        auto m = m_late.find(h);
        return m != m_late.end() ? m->second : nullptr;
    }
    // Puts stub under h, in place of any slot held there.
    void set(Adesk::UInt64 h, AcDbStub* stub)
    {
        if (m_sorted.empty() || m_sorted.back().first < h) {
            if (m_late.empty() || m_late.rbegin()->first < h) {
                m_sorted.emplace_back(h, stub);
                return;
            }
        } else {
            auto it = std::lower_bound(m_sorted.begin(), m_sorted.end(), h,
                                       [](const Entry& e, Adesk::UInt64 v) { return e.first < v; });
            if (it != m_sorted.end() && it->first == h) {
                it->second = stub;
                return;
            }
        }
        m_late[h] = stub;
    }
    // Calls fn(handle, stub) for every slot in handle order; fn may not add slots.
    template <class Fn>
    void forEach(Fn&& fn) const
    {
        auto s = m_sorted.begin();
        auto m = m_late.begin();
        while (s != m_sorted.end() || m != m_late.end()) {
            if (m == m_late.end() || (s != m_sorted.end() && s->first < m->first)) {
                fn(s->first, s->second);
                ++s;
            } else {
                fn(m->first, m->second);
                ++m;
            }
        }
    }

private:
    using Entry = std::pair<Adesk::UInt64, AcDbStub*>;
    std::vector<Entry> m_sorted;
    std::map<Adesk::UInt64, AcDbStub*> m_late;
};

struct DatabaseImpl {
    // In order of creation; a deque keeps every slot where it was made, without a heap
    // block of its own.
    std::deque<AcDbStub> slots;
    HandleIndex byHandle;  // handle order
    Adesk::UInt64 handseed = 1;
    bool noDocument = false;
    bool undoRecording = true;
    std::wstring fileName;

    AcDbObjectId blockTable, layerTable, linetypeTable, textStyleTable, regAppTable,
        dimStyleTable, ucsTable, viewTable, viewportTable, namedObjects;
    AcDbObjectId modelSpace, paperSpace, layerZero, ltByLayer, ltByBlock, ltContinuous,
        styleStandard, dimStandard;

    // Header values.
    bool tilemode = true;
    AcDbObjectId clayer, celtype, textstyle, dimstyle;
    AcCmColor cecolor;
    AcDb::LineWeight celweight = AcDb::kLnWtByLayer;
    double celtscale = 1.0, ltscale = 1.0, textsize = 2.5, pdsize = 0.0;
    Adesk::Int16 pdmode = 0;
    AcGePoint3d insbase, extmin{1e20, 1e20, 1e20}, extmax{-1e20, -1e20, -1e20};

    // What a drawing file held that the host does not model, kept as read for the next
    // save: header variables (each a 9 pair and its values) and the CLASSES section's
    // records (each a "0 CLASS" pair and its pairs), as group codes and their text.
    std::vector<std::pair<int, std::string>> keptHeader, keptClasses;
};

// Every object of db in handle order (placeholders skipped); fn may not add or remove
// objects.
void forEachObject(const AcDbDatabase* db, const std::function<void(AcDbObject*)>& fn);
// A new object of the class registered under className (for example L"AcDbLine"), or
// null when the class is unknown or has no constructor. The caller owns it.
AcDbObject* createObject(const ACHAR* className);
// Adds obj (in no database) to db under handle and owner, raising the handle seed past
// the handle; the object is left closed. eHandleInUse when an object has the handle.
Acad::ErrorStatus addObjectWithHandle(AcDbDatabase* db, AcDbObject* obj, const AcDbHandle& handle,
                                      AcDbObjectId ownerId);
// Records that obj (resident) belongs to the container owner: a block table record's
// entity list, a symbol table's record list or a dictionary entry under key.
Acad::ErrorStatus attachToOwner(AcDbObject* obj, AcDbObjectId ownerId, const ACHAR* key = nullptr);
// Sets the handle seed (never below one past the largest handle in use).
void setHandseed(AcDbDatabase* db, const AcDbHandle& seed);
// Names the standard objects (tables, model and paper space, dictionary, layer "0",
// line types ByLayer/ByBlock/Continuous, style and dimstyle "Standard") from the
// objects in db, after a read. A caller that knows every non-entity object of db passes
// their stubs (db's own; entities are never tables or dictionaries) as `nonEntities`, and
// only those are looked at; without it every object of db is.
void relinkStandardObjects(AcDbDatabase* db, const std::vector<const AcDbStub*>* nonEntities = nullptr);
// The objects of a new drawing (tables and their standard records, the spaces, the
// named-objects dictionary) added to a database that holds none.
void buildDefaultObjects(AcDbDatabase* db);
// Moves the whole contents of source into target and the other way round (objects,
// handles, header values, file name), so a read can be built on the side and put in
// place only when complete. Ids of target's old objects then name source's objects.
void swapContents(AcDbDatabase* target, AcDbDatabase* source);
// The file name storage of db.
std::wstring& fileNameOf(AcDbDatabase* db);

}  // namespace host::db::detail
