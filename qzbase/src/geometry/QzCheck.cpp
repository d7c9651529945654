// Validity checks for points, vectors and matrices.
#include "qzbase/geometry/QzCheck.h"

#include <companion/QzBaseClass.h>

namespace {

bool normal(double v) { return QzMfc::Fun::CheckDoubleIsNormal(v) != 0; }

template <int N, class M>
bool linearPartNormal(const M& m)
{
    // Covers the upper left N by N entries; the translation column and the last row are not looked
    // at.
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (!normal(m.entry[r][c]))
                return false;
    return true;
}

}  // namespace

namespace QzCheck {

int IsPtNormal(AcGePoint2d p) { return normal(p.x) && normal(p.y) ? 1 : 0; }

int IsPtNormal(AcGePoint3d p) { return normal(p.x) && normal(p.y) && normal(p.z) ? 1 : 0; }

int IsVectorNormal(AcGeVector2d v, int allowZero)
{
    // The components are checked first, so that the length test works on usable numbers. A zero
    // vector passes when allowZero is non-zero.
    if (!normal(v.x) || !normal(v.y))
        return 0;
    return allowZero != 0 || !v.isZeroLength() ? 1 : 0;
}

int IsVectorNormal(AcGeVector3d v, int allowZero)
{
    if (!normal(v.x) || !normal(v.y) || !normal(v.z))
        return 0;
    return allowZero != 0 || !v.isZeroLength() ? 1 : 0;
}

// The entries are checked before isSingular, which would otherwise compute from unusable values.
int IsMatrixNormal(AcGeMatrix2d m) { return linearPartNormal<2>(m) && !m.isSingular() ? 1 : 0; }

int IsMatrixNormal(AcGeMatrix3d m) { return linearPartNormal<3>(m) && !m.isSingular() ? 1 : 0; }

}  // namespace QzCheck
