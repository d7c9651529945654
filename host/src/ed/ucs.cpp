// The current user coordinate system as a matrix.
#include "host/ed/ucs.h"

#include "editor_state.h"
#include "host/sim/ed.h"

// Converts between the editor's stored UCS, an origin with x and y axes, and a 4x4 matrix whose
// columns are x, y, z and origin. Z is derived when reading, as x cross y, and the matrix's third
// column is not read when setting.
Acad::ErrorStatus acedGetCurrentUCS(AcGeMatrix3d& mat)
{
    const host::ed::Ucs& u = host::ed::editor().ucs;
    const double z[3] = {u.x[1] * u.y[2] - u.x[2] * u.y[1], u.x[2] * u.y[0] - u.x[0] * u.y[2],
                         u.x[0] * u.y[1] - u.x[1] * u.y[0]};
    AcGeMatrix3d m;
    for (int r = 0; r < 3; ++r) {
        m(r, 0) = u.x[r];
        m(r, 1) = u.y[r];
        m(r, 2) = z[r];
        m(r, 3) = u.origin[r];
    }
    m(3, 0) = m(3, 1) = m(3, 2) = 0;
    m(3, 3) = 1;
    mat = m;
    return Acad::eOk;
}

Acad::ErrorStatus acedSetCurrentUCS(const AcGeMatrix3d& mat)
{
    const double origin[3] = {mat(0, 3), mat(1, 3), mat(2, 3)};
    const double x[3] = {mat(0, 0), mat(1, 0), mat(2, 0)};
    const double y[3] = {mat(0, 1), mat(1, 1), mat(2, 1)};
    // Parallel axes leave nothing of y once made perpendicular to x: refused.
    const double c[3] = {x[1] * y[2] - x[2] * y[1], x[2] * y[0] - x[0] * y[2], x[0] * y[1] - x[1] * y[0]};
    // This is a squared length, so the limit is a length of 1e-12; an axis of zero length is
    // refused here too.
    if (c[0] * c[0] + c[1] * c[1] + c[2] * c[2] < 1e-24)
        return Acad::eInvalidInput;
    return host::sim::setUcs(origin, x, y) ? Acad::eOk : Acad::eInvalidInput;
}
