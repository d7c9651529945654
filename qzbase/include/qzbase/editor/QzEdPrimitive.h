// Editor and entity primitives shared by the geometry and editor services: the
// tolerance comparison, the line and arc kind tests, the visible drawing window, and
// conversions of handles, entity names and selection sets into object ids.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::oth {
// 1 when |a - b| is less than the drawing tolerance (QzFun::geo::CalTol, 1e-6), else 0.
QZBASE_API int IsQual(double a, double b);
}  // namespace QzFun::oth

namespace QzFun::ent {
// 1 when the id opens as an entity that is an AcDbArc (or derived); 0 for a null or
// invalid id, an erased object, another class or a failed open. Nothing stays open.
QZBASE_API int IsArc(const AcDbObjectId& id);
// The same for AcDbLine.
QZBASE_API int IsLine(const AcDbObjectId& id);
}  // namespace QzFun::ent

namespace QzFun::cad {
// World corners (z 0) of the visible drawing window, without the 16 pixels at its right
// edge. Without a host document window, or on a caught exception, both points are left
// as they were.
QZBASE_API void GetScreemPt(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight);
// The id of the object with the handle in the database: 1 with the id; 0 with the id
// untouched for a null database, an unknown handle, or an invalid or erased object.
QZBASE_API int Handle2Id(AcDbDatabase* database, const AcDbHandle& handle, AcDbObjectId& id);
// The object id of a host entity name (acdbGetObjectId); its status.
QZBASE_API Acad::ErrorStatus enameToObjId(ads_name name, AcDbObjectId& id);
// Appends the id of every member of the selection set to ids, in member order (ids is
// not emptied; a member that does not convert is skipped). RTNORM, or the code of
// acedSSLength when the set cannot be read (ids untouched).
QZBASE_API int ChangeSS2ID(ads_name set, AcDbObjectIdArray& ids);
}  // namespace QzFun::cad
