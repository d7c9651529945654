// Entity creation and the append to the current space.
//
// The QzFun::ent functions make an entity on the heap and hand it to AddToDb, which
// appends it to the current space of the working database and takes ownership in every
// case: appended and closed (the database owns it), or deleted. Callers keep only ids.
// All results are 1 for success and 0 for failure.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// Appends a new entity (not in a database) to the current space of the working
// database. The entity is the database's after success and deleted after a failure;
// either way the caller must not use the pointer again. A null entity: 0. id is set on
// success only.
QZBASE_API int AddToDb(AcDbEntity* entity, AcDbObjectId& id);

// A line from start to end; id is cleared first.
QZBASE_API int CreateLine(const AcGePoint3d& start, const AcGePoint3d& end, AcDbObjectId& id);
// One line per pair of consecutive points. Fewer than 2 points: 0 and ids untouched.
// Otherwise ids is emptied and receives the id of each line made; the first failure
// ends the function with 0, the lines made before it stay in the drawing.
QZBASE_API int CreateLineArr(const AcArray<AcGePoint3d>& points, AcArray<AcDbObjectId>& ids);
// A ray; the direction is stored as given (not normalised). id is set on success only.
QZBASE_API int CreateRay(const AcGePoint3d& base, const AcGeVector3d& direction, AcDbObjectId& id);
// The same in plan, lifted to z = 0.
QZBASE_API int CreateRay(const AcGePoint2d& base, const AcGeVector2d& direction, AcDbObjectId& id);
// Single-line text at position (both insertion and alignment point) with |height|, the
// rotation in radians and the justification's text modes (unknown values: base left).
QZBASE_API int CreateText(const CString& text, const AcGePoint3d& position, double height,
                          double rotation, QZE::EAlign_T justification, AcDbObjectId& id);
// The same; the two further strings have no effect.
QZBASE_API int CreateText(const CString& text, const AcGePoint3d& position, double height,
                          double rotation, QZE::EAlign_T justification, const CString& reserved1,
                          const CString& reserved2, AcDbObjectId& id);

}  // namespace QzFun::ent

namespace QzFun::cad {

// Appends the entity to the database's current space; the status of the append, or
// eInvalidInput when the current-space record does not open. The entity is not closed.
QZBASE_API Acad::ErrorStatus addToCurrentSpace(AcDbEntity* entity, AcDbDatabase* database,
                                               AcDbObjectId& id);
// The database's current-space record opened in the mode, or null; the caller closes it.
QZBASE_API AcDbBlockTableRecord* openCurrentSpaceBlock(AcDb::OpenMode mode, AcDbDatabase* database);

}  // namespace QzFun::cad
