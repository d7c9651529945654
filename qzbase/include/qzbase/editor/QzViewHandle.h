// Conversions between object ids, handles and handle texts, and a point array as a
// resbuf chain of 3D points.
//
// Handle texts are the host's: upper-case hexadecimal without leading zeros. Results are
// int 1 / 0 unless stated.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// The id's handle: 1; 0, handle untouched, for a null or invalid id.
QZBASE_API int Id2Handle(const AcDbObjectId& id, AcDbHandle& handle);
// The id's handle as text; "" when the id has none.
QZBASE_API CString Id2Handle(const AcDbObjectId& id);
// The handle's text: 1. The text is set to "" first; the null handle (or a caught
// exception, logged) answers 0 with "".
QZBASE_API int Handle2Str(const AcDbHandle& handle, CString& text);
// The same for the id's handle; a null or invalid id answers 0 with "".
QZBASE_API int Handle2Str(const AcDbObjectId& id, CString& text);
// The handle written in the text (hexadecimal digits only, either case): 1. The handle is
// set to null first; empty text, text with any other character and text that gives the
// null handle answer 0.
QZBASE_API int Str2Handle(const CString& text, AcDbHandle& handle);
// The live object of the database whose handle the text writes: 1 with the id; 0, id
// untouched, for a null database, text that is no handle, an unknown handle or an erased
// object.
QZBASE_API int Str2Id(AcDbDatabase* database, const CString& text, AcDbObjectId& id);

// A new chain of one RT3DPOINT node per point, in array order; the caller releases it
// with acutRelRb. Null for an empty array or when a node cannot be allocated (nothing is
// left allocated then).
QZBASE_API resbuf* ptArrayToResbuf(const AcGePoint3dArray& points);

}  // namespace QzFun::cad
