// Validity checks for points, vectors and matrices: every number finite
// (QzMfc::Fun::CheckDoubleIsNormal), plus non-zero vectors and non-singular matrices where
// asked. All answer int 1 (valid) or 0.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCheck {

QZBASE_API int IsPtNormal(AcGePoint2d p);
QZBASE_API int IsPtNormal(AcGePoint3d p);
// With allowZero 0 a zero-length vector (global tolerance) is refused.
QZBASE_API int IsVectorNormal(AcGeVector2d v, int allowZero);
QZBASE_API int IsVectorNormal(AcGeVector3d v, int allowZero);
// The linear part (2 x 2 or 3 x 3) finite and the matrix not singular.
QZBASE_API int IsMatrixNormal(AcGeMatrix2d m);
QZBASE_API int IsMatrixNormal(AcGeMatrix3d m);

}  // namespace QzCheck
