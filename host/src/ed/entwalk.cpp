// The walk over the drawing's entities by entity name.
#include <algorithm>

#include "host/ap/dbapserv.h"
#include "host/db/dbentity.h"
#include "host/ed/entname.h"
#include "selset_internal.h"

namespace {

bool nameEntity(const AcDbObjectId& id, ads_name result)
{
    return acdbGetAdsName(result, id) == Acad::eOk;
}

}  // namespace

// Keeps no position between calls: the entity list is built anew each time and the place in it is
// worked out from the handle of ent. A null ent starts at the first entity.
int acdbEntNext(const ads_name ent, ads_name result)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !result)
        return RTERROR;
    const std::vector<host::ed::Candidate> all = host::ed::drawingEntities(db);
    if (!ent)
        return !all.empty() && nameEntity(all.front().id, result) ? RTNORM : RTERROR;
    AcDbObjectId from;
    if (acdbGetObjectId(from, ent) != Acad::eOk || from.database() != db)
        return RTERROR;
    // A name can belong to an object that is not an entity; the walk does not start from one.
    AcRxClass* cls = from.objectClass();
    if (!cls || !cls->isDerivedFrom(AcDbEntity::desc()))
        return RTERROR;
    const AcDbHandle after = from.handle();
    // Looks for the first larger handle, not for ent itself, so ent need not be in the list. This
    // relies on the list being in ascending handle order: with 2A, 2C and 2F, both 2A and 2B lead
    // to 2C.
    const auto next = std::find_if(all.begin(), all.end(),
                                   [&](const host::ed::Candidate& c) { return c.id.handle() > after; });
    return next != all.end() && nameEntity(next->id, result) ? RTNORM : RTERROR;
}

int acdbEntLast(ads_name result)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !result)
        return RTERROR;
    const std::vector<host::ed::Candidate> all = host::ed::drawingEntities(db);
    return !all.empty() && nameEntity(all.back().id, result) ? RTNORM : RTERROR;
}
