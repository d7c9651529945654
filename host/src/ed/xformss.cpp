// Selection details of members, transforming the members of a selection set, and the
// pickfirst set.
#include <vector>

#include "host/db/dbentity.h"
#include "host/ed/entname.h"
#include "host/ed/selset.h"
#include "host/rb/resbuf.h"
#include "host/sim/ed.h"
#include "selset_internal.h"

namespace {

// The members of an open set; false for a name that names no open set.
bool membersOf(const ads_name ss, std::vector<AcDbObjectId>& ids)
{
    Adesk::Int32 n = 0;
    if (acedSSLength(ss, &n) != RTNORM)
        return false;
    for (Adesk::Int32 i = 0; i < n; ++i) {
        ads_name e;
        AcDbObjectId id;
        // A member whose name no longer leads to an object id is skipped, and the call still
        // succeeds with the rest.
        if (acedSSName(ss, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk)
            ids.push_back(id);
    }
    return true;
}

// The single pickfirst list, shared by acedSSSetFirst, resetPickfirst and pickfirstSet.
std::vector<AcDbObjectId>& pickfirst()
{
    static std::vector<AcDbObjectId> ids;
    return ids;
}

}  // namespace

int acedXformSS(const ads_name ssname, ads_matrix genmat)
{
    std::vector<AcDbObjectId> ids;
    if (!genmat || !membersOf(ssname, ids))
        return RTERROR;
    AcGeMatrix3d m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = genmat[r][c];
    // Only matrices with perpendicular axes and one common scale are taken; stretching or skewing
    // is refused before any entity is opened.
    if (!m.isUniScaledOrtho())
        return RTERROR;
    // Works in two passes: every member is opened for write before the first is transformed, so
    // one that cannot be opened leaves the whole set unmoved.
    std::vector<AcDbEntity*> opened;
    bool ok = true;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, id, AcDb::kForWrite) != Acad::eOk || !ent) {
            ok = false;
            break;
        }
        opened.push_back(ent);
    }
    if (ok)
        for (AcDbEntity* ent : opened)
            ent->transformBy(m);
    // Runs after a failed open as well, so the entities opened up to then do not stay open for
    // write.
    for (AcDbEntity* ent : opened)
        ent->close();
    return ok ? RTNORM : RTERROR;
}

int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i)
{
    ads_name member;
    if (!rbpp || acedSSName(ss, i, member) != RTNORM)
        return RTERROR;
    // Both stay 0 when the member's name yields no object id.
    short method = 0, marker = 0;
    AcDbObjectId id;
    if (acdbGetObjectId(id, member) == Acad::eOk)
        host::ed::memberDetail(ss, id, method, marker);
    resbuf* chain = acutBuildList(RTLB, RTSHORT, static_cast<int>(method), RTENAME, member, RTSHORT,
                                  static_cast<int>(marker), RTLE, 0);
    // The caller's pointer is written only once the list exists; the caller then owns the list and
    // must release it.
    if (!chain)
        return RTERROR;
    *rbpp = chain;
    return RTNORM;
}

// A null pset empties the pickfirst set, while a name of no open set returns RTERROR and keeps the
// previous one. The second argument is not used.
int acedSSSetFirst(const ads_name pset, const ads_name)
{
    std::vector<AcDbObjectId> ids;
    if (pset && !membersOf(pset, ids))
        return RTERROR;
    pickfirst() = std::move(ids);
    return RTNORM;
}

namespace host::ed {

void resetPickfirst()
{
    pickfirst().clear();
}

}  // namespace host::ed

namespace host::sim {

// Returns a copy, so later changes to the pickfirst set do not reach the caller's list.
std::vector<AcDbObjectId> pickfirstSet()
{
    return pickfirst();
}

}  // namespace host::sim
