// QzSelSetOfIds: a selection set made of an id array, for the entity services that hand
// entities to a host command.
//
// Internal to the library.
#pragma once

#include <host/arx.h>

namespace QzFun::detail {

// A new selection set of the ids that convert to entity names (the first one creates it,
// the others are added); the caller frees it with acedSSFree. 0 with the set cleared for
// an empty array, a first id that does not convert, or a set the host refuses (logged).
int SelectionSetOf(const AcDbObjectIdArray& ids, ads_name set);

}  // namespace QzFun::detail
