// Entity names (ads_name) of database objects.
//
// An entity name carries the object id's 64-bit number in its first word and 0 in its
// second; it names the object for as long as the object's database lives.
#pragma once

#include "host/db/dbid.h"
#include "host/db/errorstatus.h"
#include "host/rb/adsdef.h"

// The ADS entity functions answer result codes: RTNORM, RTERROR.

// The entity name of an object id, written into objName (two words). eNullObjectId for
// the null id, eInvalidInput for a null objName or an id whose database is gone;
// objName is untouched on failure.
Acad::ErrorStatus acdbGetAdsName(ads_name objName, AcDbObjectId objId);
// The object id of an entity name. eInvalidInput for a null pointer, a selection-set name
// or a name that names no live object; objId is untouched on failure.
Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& objId, const ads_name objName);

// The walk over the drawing's entities (model and paper spaces of the working database,
// erased ones skipped) in creation order. ent null: the first entity; else the one after
// ent (which may be erased). RTNORM with the name in result; RTERROR, result untouched,
// at the end, for a name that names no entity, or without a working database.
int acdbEntNext(const ads_name ent, ads_name result);
// The last entity of that walk. RTNORM; RTERROR, result untouched, when there is none.
int acdbEntLast(ads_name result);
