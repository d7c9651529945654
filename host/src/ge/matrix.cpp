// AcGeMatrix2d and AcGeMatrix3d: products, inverses, and the standard transformations.
#include "host/ge/matrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The default constructors fill in the identity, so no values are needed here.
const AcGeMatrix2d AcGeMatrix2d::kIdentity;
const AcGeMatrix3d AcGeMatrix3d::kIdentity;

namespace {

template <int N>
void setIdentity(double (&e)[N][N])
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            e[r][c] = r == c ? 1.0 : 0.0;
}

// Writes out while a and b are still being read, so out must not be either input. The product
// operators pass a fresh matrix for that reason.
template <int N>
void multiply(const double (&a)[N][N], const double (&b)[N][N], double (&out)[N][N])
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            double s = 0.0;
            for (int k = 0; k < N; ++k)
                s += a[r][k] * b[k][c];
            out[r][c] = s;
        }
}

// Compares entry by entry with one absolute tolerance, so translation entries and rotation entries
// are judged alike.
template <int N>
bool entriesEqual(const double (&a)[N][N], const double (&b)[N][N], double tol)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            if (std::fabs(a[r][c] - b[r][c]) > tol)
                return false;
    return true;
}

// Gauss-Jordan elimination with partial pivoting. Answers false, leaving out untouched,
// when the matrix is singular.
template <int N>
bool invertInto(const double (&in)[N][N], double (&out)[N][N])
{
    // The elimination works on copies. The input stays intact, and out is written after success
    // only, as its callers need.
    double a[N][N];
    double inv[N][N];
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            a[r][c] = in[r][c];
    setIdentity(inv);
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        // Taking the largest entry of the column as pivot keeps rounding errors small and handles
        // a zero on the diagonal, as in a matrix that swaps two axes.
        for (int r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // Only an exact zero or a value that is not finite stops the inversion. A nearly singular
        // matrix is still inverted, which is a narrower test than isSingular makes.
        if (a[pivot][col] == 0.0 || !std::isfinite(a[pivot][col]))
            return false;
        if (pivot != col)
            for (int c = 0; c < N; ++c) {
                // Each row operation is done on both matrices. That is what turns inv into the
                // inverse while a becomes the identity.
                std::swap(a[pivot][c], a[col][c]);
                std::swap(inv[pivot][c], inv[col][c]);
            }
        // Saved before the loop, because the pivot entry is itself divided and becomes 1 on the
        // way.
        const double d = a[col][col];
        for (int c = 0; c < N; ++c) {
            a[col][c] /= d;
            inv[col][c] /= d;
        }
        for (int r = 0; r < N; ++r) {
            if (r == col || a[r][col] == 0.0)
                continue;
            // Saved for the same reason: the entry is cleared to 0 when c reaches col, and the
            // later columns still need the factor. Rows above and below the pivot are both
            // cleared, so no back substitution follows.
            const double f = a[r][col];
            for (int c = 0; c < N; ++c) {
                a[r][c] -= f * a[col][c];
                inv[r][c] -= f * inv[col][c];
            }
        }
    }
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            out[r][c] = inv[r][c];
    return true;
}

// Determinant by elimination with partial pivoting.
template <int N>
double determinant(const double (&in)[N][N])
{
    // A copy again, since elimination overwrites the entries.
    double a[N][N];
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c)
            a[r][c] = in[r][c];
    double det = 1.0;
    for (int col = 0; col < N; ++col) {
        int pivot = col;
        for (int r = col + 1; r < N; ++r)
            if (std::fabs(a[r][col]) > std::fabs(a[pivot][col]))
                pivot = r;
        // With no usable pivot in the column the matrix is singular, and going on would divide by
        // zero.
        if (a[pivot][col] == 0.0)
            return 0.0;
        if (pivot != col) {
            for (int c = 0; c < N; ++c)
                std::swap(a[pivot][c], a[col][c]);
            // Swapping two rows changes the sign of a determinant. Rows (0,2) and (3,4) are
            // swapped to (3,4) and (0,2), which gives -1 * 3 * 2 = -6.
            det = -det;
        }
        // Once the matrix is triangular, the determinant is the product of the pivots, collected
        // here as they appear.
        det *= a[col][col];
        for (int r = col + 1; r < N; ++r) {
            const double f = a[r][col] / a[col][col];
            for (int c = col; c < N; ++c)
                a[r][c] -= f * a[col][c];
        }
    }
    return det;
}

// The x axis of the arbitrary-axis rule for a unit normal n.
AcGeVector3d arbitraryXAxis(const AcGeVector3d& n)
{
    // Near the world z axis, z cross n would be almost zero and its direction unstable, so the y
    // axis is used there. For n = (0,0,1) the result is y cross z, the x axis; for n = (1,0,0) it
    // is z cross x, the y axis.
    const double limit = 1.0 / 64.0;
    const AcGeVector3d& w = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                                ? AcGeVector3d::kYAxis
                                : AcGeVector3d::kZAxis;
    return w.crossProduct(n).normal();
}

}  // namespace

// ---- AcGeMatrix2d ---------------------------------------------------------------------

AcGeMatrix2d::AcGeMatrix2d() { setIdentity(entry); }

// Points are columns on the right of the matrix, so the product applies m first and this matrix
// second.
AcGeMatrix2d AcGeMatrix2d::operator*(const AcGeMatrix2d& m) const
{
    AcGeMatrix2d out;
    multiply(entry, m.entry, out.entry);
    return out;
}

bool AcGeMatrix2d::isEqualTo(const AcGeMatrix2d& m, const AcGeTol& tol) const
{
    return entriesEqual(entry, m.entry, tol.equalPoint());
}

AcGeMatrix2d& AcGeMatrix2d::setToIdentity()
{
    setIdentity(entry);
    return *this;
}

// The offset sits in the last column, which is added to points and skipped for vectors.
AcGeMatrix2d& AcGeMatrix2d::setToTranslation(const AcGeVector2d& v)
{
    setIdentity(entry);
    entry[0][2] = v.x;
    entry[1][2] = v.y;
    return *this;
}

// Turns counter-clockwise for a positive angle.
AcGeMatrix2d& AcGeMatrix2d::setToRotation(double angle, const AcGePoint2d& center)
{
    const double c = std::cos(angle), s = std::sin(angle);
    setIdentity(entry);
    entry[0][0] = c;
    entry[0][1] = -s;
    entry[1][0] = s;
    entry[1][1] = c;
    // center - R*center keeps the centre fixed.
    entry[0][2] = center.x - (c * center.x - s * center.y);
    // A quarter turn about (1,0) has c = 0 and s = 1, so the translation is (1, -1), and (1,0) is
    // mapped back to itself.
    entry[1][2] = center.y - (s * center.x + c * center.y);
    return *this;
}

AcGeMatrix2d& AcGeMatrix2d::setToScaling(double scale, const AcGePoint2d& center)
{
    setIdentity(entry);
    entry[0][0] = entry[1][1] = scale;
    // Chosen so that the centre maps to itself: scale 3 about x = 2 gives the offset -4, and 3 * 2
    // - 4 = 2.
    entry[0][2] = center.x * (1.0 - scale);
    entry[1][2] = center.y * (1.0 - scale);
    return *this;
}

// Mirrors in a point: x becomes 2p - x. In the plane this equals a half turn about p, so
// orientation is kept.
AcGeMatrix2d& AcGeMatrix2d::setToMirroring(const AcGePoint2d& p)
{
    setIdentity(entry);
    entry[0][0] = entry[1][1] = -1.0;
    entry[0][2] = 2.0 * p.x;
    entry[1][2] = 2.0 * p.y;
    return *this;
}

AcGeMatrix2d AcGeMatrix2d::inverse() const
{
    // Starts as a copy because invertInto leaves its output alone on failure. The inverse of a
    // singular matrix is therefore the matrix itself, with no other signal, and a caller that
    // cares has to ask isSingular.
    AcGeMatrix2d out(*this);
    invertInto(entry, out.entry);
    return out;
}

double AcGeMatrix2d::det() const { return determinant(entry); }

bool AcGeMatrix2d::isSingular(const AcGeTol& tol) const
{
    return std::fabs(det()) <= tol.equalVector();
}

// The setter answers a reference to the temporary; returning by value copies it before the
// temporary ends. The other static builders work the same way.
AcGeMatrix2d AcGeMatrix2d::translation(const AcGeVector2d& v) { return AcGeMatrix2d().setToTranslation(v); }
AcGeMatrix2d AcGeMatrix2d::rotation(double angle, const AcGePoint2d& center)
{
    return AcGeMatrix2d().setToRotation(angle, center);
}
AcGeMatrix2d AcGeMatrix2d::scaling(double scale, const AcGePoint2d& center)
{
    return AcGeMatrix2d().setToScaling(scale, center);
}
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGePoint2d& p) { return AcGeMatrix2d().setToMirroring(p); }
AcGeMatrix2d AcGeMatrix2d::mirroring(const AcGeLine2d& line) { return AcGeMatrix2d().setToMirroring(line); }

// The last row is not read: 2D matrices are taken as affine, without a division by w.
AcGePoint2d operator*(const AcGeMatrix2d& m, const AcGePoint2d& p)
{
    const auto& e = m.entry;
    return {e[0][0] * p.x + e[0][1] * p.y + e[0][2], e[1][0] * p.x + e[1][1] * p.y + e[1][2]};
}

// A vector is a difference of points, so translation does not apply to it.
AcGeVector2d operator*(const AcGeMatrix2d& m, const AcGeVector2d& v)
{
    const auto& e = m.entry;
    return {e[0][0] * v.x + e[0][1] * v.y, e[1][0] * v.x + e[1][1] * v.y};
}

// ---- AcGeMatrix3d ---------------------------------------------------------------------

AcGeMatrix3d::AcGeMatrix3d() { setIdentity(entry); }

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const
{
    AcGeMatrix3d out;
    multiply(entry, m.entry, out.entry);
    return out;
}

bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const
{
    return entriesEqual(entry, m.entry, tol.equalPoint());
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity()
{
    setIdentity(entry);
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v)
{
    setIdentity(entry);
    entry[0][3] = v.x;
    entry[1][3] = v.y;
    entry[2][3] = v.z;
    return *this;
}

// Rotation by the axis-angle formula, following the right-hand rule. The axis may have any length,
// as it is normalised here.
AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis,
                                          const AcGePoint3d& center)
{
    setIdentity(entry);
    const AcGeVector3d k = axis.normal();
    // A zero axis defines no rotation, so the identity set above is the answer.
    if (k.isZeroLength())
        return *this;
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    const double x = k.x, y = k.y, z = k.z;
    // For the z axis, x = y = 0 and z = 1 reduce the block to the 2D rotation with c, -s, s, c and
    // a 1 in the corner.
    entry[0][0] = t * x * x + c;
    entry[0][1] = t * x * y - s * z;
    entry[0][2] = t * x * z + s * y;
    entry[1][0] = t * x * y + s * z;
    entry[1][1] = t * y * y + c;
    entry[1][2] = t * y * z - s * x;
    entry[2][0] = t * x * z - s * y;
    entry[2][1] = t * y * z + s * x;
    entry[2][2] = t * z * z + c;
    // Needs the nine rotation entries in place. The vector product ignores the translation column,
    // so this is the rotated centre, and the difference below keeps the centre fixed.
    const AcGeVector3d moved = *this * center.asVector();
    entry[0][3] = center.x - moved.x;
    entry[1][3] = center.y - moved.y;
    entry[2][3] = center.z - moved.z;
    return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center)
{
    setIdentity(entry);
    entry[0][0] = entry[1][1] = entry[2][2] = scale;
    entry[0][3] = center.x * (1.0 - scale);
    entry[1][3] = center.y * (1.0 - scale);
    entry[2][3] = center.z * (1.0 - scale);
    return *this;
}

// In space, mirroring in a point has determinant -1 and so turns a right-handed system into a
// left-handed one, which the 2D form does not do.
AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& p)
{
    setIdentity(entry);
    entry[0][0] = entry[1][1] = entry[2][2] = -1.0;
    entry[0][3] = 2.0 * p.x;
    entry[1][3] = 2.0 * p.y;
    entry[2][3] = 2.0 * p.z;
    return *this;
}

// The axes become the columns, so the matrix maps coordinates in that system to world coordinates.
// They are stored as given, without normalising or making them perpendicular.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis)
{
    setIdentity(entry);
    const AcGeVector3d cols[3] = {xAxis, yAxis, zAxis};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            entry[r][c] = cols[c][r];
    entry[0][3] = origin.x;
    entry[1][3] = origin.y;
    entry[2][3] = origin.z;
    return *this;
}

// The reverse of setCoordSystem. It reads the columns as they are, so the axes carry any scale in
// the matrix, and the last row is ignored.
void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const
{
    origin.set(entry[0][3], entry[1][3], entry[2][3]);
    xAxis.set(entry[0][0], entry[1][0], entry[2][0]);
    yAxis.set(entry[0][1], entry[1][1], entry[2][1]);
    zAxis.set(entry[0][2], entry[1][2], entry[2][2]);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToAlignedCoordSys(const AcGePoint3d& origin,
                                                        const AcGeVector3d& xAxis,
                                                        const AcGeVector3d& yAxis,
                                                        const AcGeVector3d& zAxis)
{
    AcGeMatrix3d to;
    to.setCoordSystem(origin, xAxis, yAxis, zAxis);
    // A full inverse is used rather than a transpose because the axes may be scaled or skewed and
    // the origin may be off zero.
    return *this = to.inverse();
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                               const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                               const AcGeVector3d& toY, const AcGeVector3d& toZ)
{
    AcGeMatrix3d from, to;
    from.setCoordSystem(fromOrigin, fromX, fromY, fromZ);
    to.setCoordSystem(toOrigin, toX, toY, toZ);
    // Read from right to left: world into the first system's coordinates, then out through the
    // second system. With equal axes and origins (1,0,0) and (5,0,0), the point (1,0,0) becomes
    // (0,0,0) and then (5,0,0).
    return *this = to * from.inverse();
}

// Builds a right-handed frame from the normal alone, with its origin at the world origin. Normal
// (0,0,1) gives the identity, and a zero normal gives it too.
AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal)
{
    const AcGeVector3d n = normal.normal();
    if (n.isZeroLength())
        return setToIdentity();
    const AcGeVector3d ax = arbitraryXAxis(n);
    const AcGeVector3d ay = n.crossProduct(ax);
    return setCoordSystem(AcGePoint3d::kOrigin, ax, ay, n);
}

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal)
{
    // The plane-to-world matrix is orthonormal: its inverse is its transpose.
    setToPlaneToWorld(normal);
    // The transpose also needs the translation to be zero, which holds as the frame is placed at
    // the world origin. Changing that origin would call for inverse instead.
    return *this = transpose();
}

AcGeMatrix3d AcGeMatrix3d::inverse() const
{
    AcGeMatrix3d out(*this);
    invertInto(entry, out.entry);
    return out;
}

// Transposes all four rows and columns, so a translation would end up in the last row.
AcGeMatrix3d AcGeMatrix3d::transpose() const
{
    AcGeMatrix3d out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out.entry[r][c] = entry[c][r];
    return out;
}

double AcGeMatrix3d::det() const { return determinant(entry); }

// The tolerance is absolute and the determinant grows with the cube of a uniform scale: a scale of
// 0.001 gives 1e-9. A strongly shrinking matrix can thus count as singular although inverse can
// still invert it.
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const
{
    return std::fabs(det()) <= tol.equalVector();
}

// True for rotation, translation, uniform scaling and mirroring in combination, the cases in which
// circles stay circles. The sign of the determinant is not checked.
bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const
{
    // Compared exactly, so a last row that has picked up rounding errors fails.
    if (entry[3][0] != 0.0 || entry[3][1] != 0.0 || entry[3][2] != 0.0 || entry[3][3] != 1.0)
        return false;
    AcGePoint3d o;
    AcGeVector3d a[3];
    getCoordSystem(o, a[0], a[1], a[2]);
    const double len = a[0].length();
    if (len <= tol.equalVector())
        return false;
    for (int i = 0; i < 3; ++i) {
        // The tolerance grows with the size of the values: with len for lengths and, below, with
        // its square for dot products. It does not shrink below the plain tolerance for small
        // scales.
        if (std::fabs(a[i].length() - len) > tol.equalVector() * std::max(1.0, len))
            return false;
        for (int j = i + 1; j < 3; ++j)
            if (std::fabs(a[i].dotProduct(a[j])) > tol.equalVector() * std::max(1.0, len * len))
                return false;
    }
    return true;
}

// The longest axis column. Scaling by 1, 2 and 3 along the axes answers 3, and a mirrored matrix
// still gives a positive value.
double AcGeMatrix3d::scale() const
{
    AcGePoint3d o;
    AcGeVector3d a[3];
    getCoordSystem(o, a[0], a[1], a[2]);
    return std::max({a[0].length(), a[1].length(), a[2].length()});
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center)
{
    return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& p) { return AcGeMatrix3d().setToMirroring(p); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) { return AcGeMatrix3d().setToMirroring(line); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) { return AcGeMatrix3d().setToMirroring(plane); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToWorldToPlane(normal);
}
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal)
{
    return AcGeMatrix3d().setToPlaneToWorld(normal);
}
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromX,
                                         const AcGeVector3d& fromY, const AcGeVector3d& fromZ,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toX,
                                         const AcGeVector3d& toY, const AcGeVector3d& toZ)
{
    return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromX, fromY, fromZ, toOrigin, toX, toY, toZ);
}

AcGePoint3d operator*(const AcGeMatrix3d& m, const AcGePoint3d& p)
{
    const auto& e = m.entry;
    AcGePoint3d out(e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
                    e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
                    e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]);
    const double w = e[3][0] * p.x + e[3][1] * p.y + e[3][2] * p.z + e[3][3];
    // Affine matrices give w = 1 and skip the division. A w of 0 has no finite point, so the
    // undivided coordinates are answered instead.
    if (w != 1.0 && w != 0.0) {
        out.x /= w;
        out.y /= w;
        out.z /= w;
    }
    return out;
}

// Applies the upper-left block alone, with no translation and no division by w. setToRotation uses
// this to turn its centre.
AcGeVector3d operator*(const AcGeMatrix3d& m, const AcGeVector3d& v)
{
    const auto& e = m.entry;
    return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z,
            e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
            e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}
