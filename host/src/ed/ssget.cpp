// acedSSGet: selection of every entity of the drawing that passes a filter.
#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "host/ap/dbapserv.h"
#include "host/db/dbentity.h"
#include "host/db/dbsymtb.h"
#include "host/ed/selset.h"
#include "host/rb/resbuf.h"
#include "host/sim/sim.h"
#include "selset_internal.h"
#include "wcmatch_internal.h"

namespace {

struct Candidate {
    AcDbObjectId id;
    bool paper;
};

bool isMode(const ACHAR* str, const wchar_t* mode)
{
    std::wstring s(str);
    if (!s.empty() && s[0] == L'_')
        s.erase(0, 1);
    if (s.size() != std::wcslen(mode))
        return false;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (std::towupper(static_cast<wint_t>(s[i])) != static_cast<wint_t>(mode[i]))
            return false;
    return true;
}

// True when every filter condition is of a kind this host checks.
bool filterIsBuilt(const resbuf* filter)
{
    for (const resbuf* rb = filter; rb; rb = rb->rbnext) {
        switch (rb->restype) {
        case 0: case RTDXF0: case 8: case 6:
            if (!rb->resval.rstring)
                return false;
            break;
        case 62: case 67: break;
        default: return false;
        }
    }
    return true;
}

// The text a filter condition is matched against; a copy the caller frees.
std::wstring takeText(ACHAR* text)
{
    std::wstring s = text ? text : L"";
    acutDelString(text);
    return s;
}

bool passes(const Candidate& c, const resbuf* filter)
{
    if (!filter)
        return true;
    AcDbEntity* ent = nullptr;
    if (acdbOpenAcDbEntity(ent, c.id, AcDb::kForRead) != Acad::eOk || !ent)
        return false;
    bool ok = true;
    for (const resbuf* rb = filter; rb && ok; rb = rb->rbnext) {
        switch (rb->restype) {
        case 0:
        case RTDXF0: {
            const ACHAR* type = ent->isA()->dxfName();
            ok = type && host::ed::wcMatch(type, rb->resval.rstring, true);
            break;
        }
        case 8: ok = host::ed::wcMatch(takeText(ent->layer()).c_str(), rb->resval.rstring, true); break;
        case 6: ok = host::ed::wcMatch(takeText(ent->linetype()).c_str(), rb->resval.rstring, true); break;
        case 62: ok = ent->colorIndex() == static_cast<Adesk::UInt16>(rb->resval.rint); break;
        case 67: ok = (c.paper ? 1 : 0) == rb->resval.rint; break;
        default: ok = false; break;
        }
    }
    ent->close();
    return ok;
}

// The entities of the database's layout blocks (model space and paper spaces).
std::vector<Candidate> drawingEntities(AcDbDatabase* db)
{
    std::vector<Candidate> out;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table)
        return out;
    AcDbBlockTableIterator* blocks = nullptr;
    if (table->newIterator(blocks) == Acad::eOk && blocks) {
        for (; !blocks->done(); blocks->step()) {
            AcDbBlockTableRecord* block = nullptr;
            if (blocks->getRecord(block, AcDb::kForRead) != Acad::eOk || !block)
                continue;
            if (block->isLayout()) {
                const bool paper = block->objectId() != db->modelSpaceId();
                AcDbBlockTableRecordIterator* ents = nullptr;
                if (block->newIterator(ents) == Acad::eOk && ents) {
                    for (; !ents->done(); ents->step()) {
                        AcDbObjectId id;
                        if (ents->getEntityId(id) == Acad::eOk)
                            out.push_back({id, paper});
                    }
                    delete ents;
                }
            }
            block->close();
        }
        delete blocks;
    }
    table->close();
    std::sort(out.begin(), out.end(),
              [](const Candidate& a, const Candidate& b) { return a.id.handle() < b.id.handle(); });
    return out;
}

}  // namespace

int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss)
{
    if (!ss)
        return RTERROR;
    if (!str || !isMode(str, L"X")) {
        host::sim::notImplemented("acedSSGet: interactive selection and modes other than X");
        return RTERROR;
    }
    if (!filterIsBuilt(filter)) {
        host::sim::notImplemented("acedSSGet: filter conditions other than 0, 8, 6, 62, 67");
        return RTERROR;
    }
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return RTERROR;
    std::vector<AcDbObjectId> ids;
    for (const Candidate& c : drawingEntities(db))
        if (!c.id.isErased() && passes(c, filter))
            ids.push_back(c.id);
    if (ids.empty())
        return RTERROR;
    return host::ed::createSelectionSet(ids, ss) ? RTNORM : RTERROR;
}
