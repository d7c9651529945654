// AcGeScale3d: inverse, matrix form and comparisons.
#include "host/ge/scale.h"

#include <cmath>

#include "host/ge/matrix.h"

// Derives an inverse, a diagonal matrix and tolerance comparisons from three axis factors, each
// handled independently of the others.
const AcGeScale3d AcGeScale3d::kIdentity(1.0, 1.0, 1.0);

namespace {
// Zero maps to zero instead of infinity, so the inverse of (2,0,4) is (0.5,0,0.25), and a
// flattened axis stays flat.
double reciprocal(double f) { return f == 0.0 ? 0.0 : 1.0 / f; }
}  // namespace

AcGeScale3d AcGeScale3d::inverse() const { return {reciprocal(sx), reciprocal(sy), reciprocal(sz)}; }

AcGeMatrix3d& AcGeScale3d::getMatrix(AcGeMatrix3d& m) const
{
    m.setToIdentity();
    m.entry[0][0] = sx;
    m.entry[1][1] = sy;
    m.entry[2][2] = sz;
    return m;
}

bool AcGeScale3d::isProportional(const AcGeTol& tol) const
{
    // Both checks are against sx, so sy and sz may differ from each other by up to twice the
    // tolerance. Signs count: (1,-1,1) is not proportional.
    return std::fabs(sx - sy) <= tol.equalPoint() && std::fabs(sx - sz) <= tol.equalPoint();
}

bool AcGeScale3d::isEqualTo(const AcGeScale3d& s, const AcGeTol& tol) const
{
    return std::fabs(sx - s.sx) <= tol.equalPoint() && std::fabs(sy - s.sy) <= tol.equalPoint() &&
           std::fabs(sz - s.sz) <= tol.equalPoint();
}
