// Entity queries and properties by object id: kind tests and selection by kind,
// validity, erasing, colour, visibility, the string of a single-line text, and the
// classification of a point as the start or end of a curve.
//
// Every function opens what it touches and closes it before it returns. Results are
// int 1 / 0 unless stated; the selection functions answer the host selection's code
// (RTNORM 5100 on success).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

namespace QzFun::ent {

// ---- kinds and selection ---------------------------------------------------------------

// 1 when the object (erased ones not opened) is of the class or derived from it.
QZBASE_API int IsKindOf(AcDbObjectId id, const AcRxClass* cls);
// Empties out, then appends every id of ids that passes IsKindOf, in input order.
QZBASE_API void GetObjsOfKind(const AcDbObjectIdArray& ids, const AcRxClass* cls, AcDbObjectIdArray& out);
// 1 when the first entity's class is the second's or derived from it (not symmetric:
// a derived class against its base answers 1, the reverse 0).
QZBASE_API int IsSameClass(const AcDbObjectId first, const AcDbObjectId second);
// Appends (not emptied first) the id of every entity of the drawing, in every space,
// whose DXF type name matches kind ("LINE", "ARC", wild cards allowed). The selection's
// code: RTNORM on success, the host's code otherwise (nothing appended).
QZBASE_API int GetObjectsOfKind(CString kind, AcDbObjectIdArray& ids);
// Empties ids, prints the prompt on the command line as plain text (never used as a
// format), lets the user select, and appends the selected ids. The selection's code.
QZBASE_API int QzAcedSSGet(CString prompt, AcDbObjectIdArray& ids);

// ---- validity and erasing ---------------------------------------------------------------

// 1 when the id is valid and its object not erased.
QZBASE_API int IsObjectValid(AcDbObjectId id);
// Appends the valid ids of ids to out (out is not emptied).
QZBASE_API void GetObjectValid(const AcDbObjectIdArray& ids, AcDbObjectIdArray& out);
// Erases (erase true) a live object: 1 when the host erase answered eOk. Erased objects
// are never opened, so erase false cannot bring one back and answers 0.
QZBASE_API int Erase(const AcDbObjectId id, bool erase);
// The same for the object of the handle in the database; 0 when the handle resolves to
// no live object.
QZBASE_API int Erase(AcDbDatabase* database, const AcDbHandle& handle, bool erase);
// Erases every id (results of the single erases ignored): 0 for an empty array, else 1.
QZBASE_API int Erase(const AcDbObjectIdArray& ids);
// Erases a live object without undo recording and without a modification record: the
// erase does not appear in the undo history.
QZBASE_API int ErasePermanence(AcDbObjectId id);
QZBASE_API void ErasePermanence(const AcDbObjectIdArray& ids);

// ---- colour, visibility, text --------------------------------------------------------------

// Sets the colour index (0 by block, 1 to 255, 256 by layer; sub-entities too); the
// previous index goes out first, before the host is asked to change it.
QZBASE_API int ChangeEntColor(const AcDbObjectId id, unsigned short colour, unsigned short& previous);
QZBASE_API int ChangeEntColor(const AcDbObjectId id, unsigned short colour);
QZBASE_API int GetEntColor(const AcDbObjectId id, unsigned short& colour);
// visible 1 shows the entity; any other value hides it (sub-entities too).
QZBASE_API int SetEntVisible(const AcDbObjectId id, int visible);
QZBASE_API void SetEntVisible(const AcDbObjectIdArray& ids, int visible);
// The string of a single-line text (AcDbText); text is untouched on failure.
QZBASE_API int GetContextOfText(const AcDbObjectId id, CString& text);
QZBASE_API int SetContextOfText(const AcDbObjectId id, const CString& text);

// ---- end classification ------------------------------------------------------------------

// Which end of the curve the point is: ePointStart when it lies less than 1.0 from the
// start point (tried first), ePointEnd when less than 1.0 from the end point; 1 then.
// Otherwise 0 with ePointNone. An invalid id answers 0 and leaves type as it was.
QZBASE_API int GetPtOfCurve(const AcGePoint3d& point, const AcDbObjectId id, QZE::EPointType_T& type);
// The same as GetPtOfCurve.
QZBASE_API int GetPointTypeOfLine(const AcGePoint3d& point, const AcDbObjectId id, QZE::EPointType_T& type);

// A test entry: sets value to 22 and answers 0.
QZBASE_API int BTestFun(int& value);

}  // namespace QzFun::ent
