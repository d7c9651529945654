// Bulge segments: lengths, centres, tangents, middle points, host arcs from points, and
// the division of lines, arcs and segments into points.
#include "qzbase/geometry/QzBulge.h"

#include <cmath>

#include <companion/QZBaseOpr.h>
#include <companion/QzBaseClass.h>
#include <companion/QzCADBase.h>

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace {

constexpr double kTol = 1e-6;
constexpr double kTwoPi = AcGe::kTwoPi;

// Passing through plan and back through flat loses the elevation: (3, 4, 12) returns as (3, 4, 0).
// Points computed on an arc therefore come back at height 0.
AcGePoint2d plan(const AcGePoint3d& p) { return {p.x, p.y}; }
AcGePoint3d flat(const AcGePoint2d& p) { return {p.x, p.y, 0.0}; }

// The plan arc of a segment; the bulge read as tan(sweep / 4).
AcGeCircArc2d segmentArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge)
{
    // The last argument, false, makes the host read bulge as the tangent of a quarter of the
    // sweep; with true it would take it as the height of the arc above its chord.
    return AcGeCircArc2d(plan(start), plan(end), bulge, false);
}

// The length of a bulge segment of chord c: radius c(1 + b^2) / (4|b|) times the sweep 4 atan|b|.
double segmentLength(double chord, double bulge)
{
    const double b = std::fabs(bulge);
    // The formula divides by b, so a bulge near zero takes the chord itself. For a chord of 2 and
    // a bulge of 1 the radius is 2 * 2 / 4 = 1 and the sweep 4 * atan(1) = pi, a half circle of
    // length pi.
    if (b < kTol)
        return chord;
    return chord * (1.0 + b * b) / (4.0 * b) * 4.0 * std::atan(b);
}

// The plan angle of v in [0, 2*pi).
double planAngle(double x, double y) { return AcGeVector2d(x, y).angle(); }

// The start and end angles of the arc of radius r and the given length whose middle lies
// along toMiddle from the centre. False when the middle lies on the centre.
bool arcAroundMiddle(const AcGeVector2d& toMiddle, double radius, double length, double& start, double& end)
{
    if (radius < kTol || toMiddle.isZeroLength())
        return false;
    // Length over radius is the sweep, and half of it goes to either side of the middle. With
    // radius 10, length 10 * pi and the middle along +x, half is pi/2, so start is 3*pi/2 and end
    // pi/2: start exceeds end when the arc crosses the zero direction.
    const double half = length / radius / 2.0;
    AcGeVector2d a = toMiddle, b = toMiddle;
    a.rotateBy(-half);
    b.rotateBy(half);
    start = a.angle();
    end = b.angle();
    return true;
}

template <class Arc, class Point>
int setArcByRadii(const Point& first, const Point& second, const Point& centre, Arc& arc)
{
    // Centre, radius and angles are the parts set here; a 3d arc keeps the plane it already has.
    // Unequal radii mean that no circle about centre passes through both points, and arc is left
    // untouched.
    const double r1 = first.distanceTo(centre);
    const double r2 = second.distanceTo(centre);
    if (qzcommon::CompareDbl(r1, r2) != 0)
        return 0;
    const double start = planAngle(first.x - centre.x, first.y - centre.y);
    const double end = planAngle(second.x - centre.x, second.y - centre.y);
    arc.setCenter(centre);
    arc.setRadius(r1);
    arc.setAngles(start, end);
    return 1;
}

// The shared division of an arc; bulges is null when the caller wants points only.
int divideArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
              AcGePoint3dArray& points, AcGeDoubleArray* bulges)
{
    // The output is emptied before start and end are read, and both come by reference, so they
    // must not be elements of points. On success points holds n + 1 entries, and so does bulges
    // when given, its last one being 0.
    points.setLogicalLength(0);
    if (bulges)
        bulges->setLogicalLength(0);
    if (n < 1)
        return 0;
    if (n == 1) {
        points.append(start);
        points.append(end);
        if (bulges) {
            bulges->append(bulge);
            bulges->append(0.0);
        }
        return 1;
    }
    const AcGeCircArc2d arc = segmentArc(start, end, bulge);
    const AcGePoint3d centre = flat(arc.center());
    double a1 = 0.0, a2 = 0.0;
    QzFun::geo::CalAngle(centre, start, a1);
    QzFun::geo::CalAngle(centre, end, a2);
    // The sweep is measured counter-clockwise from start to end, so GetDividPtArrOfPlSeg swaps the
    // ends of a clockwise arc. With a1 = 3*pi/2 and a2 = pi/2 the difference is -pi and the added
    // turn makes it pi.
    double sweep = a2 - a1;
    if (sweep < kTol)
        sweep += kTwoPi;
    const double step = sweep / n;

    points.append(start);
    AcGeVector2d dir(start.x - centre.x, start.y - centre.y);
    for (int k = 1; k < n; ++k) {
        const AcGeVector2d before = dir;
        // The direction turns on from its last position, and the ray along it has to cut the arc
        // in one point, the next division point. Otherwise the result is 0 and points keeps those
        // found so far.
        dir.rotateBy(step);
        int count = 0;
        AcGePoint2d p1, p2;
        if (!arc.intersectWith(AcGeRay2d(arc.center(), dir), count, p1, p2)) {
            QzAcutPrintfErrMsg(L"\n 射线无跟arc无交点");
            return 0;
        }
        if (count != 1) {
            QzAcutPrintfErrMsg(L"\n 计算交点异常 函数GetDividPtArrOfArc");
            return 0;
        }
        // The bulge is filed for the point that begins the piece. angleTo gives an unsigned angle
        // up to pi, enough here because n is at least 2. A half circle cut in two has steps of
        // pi/2, so its pieces carry tan(pi/8), about 0.414, in place of 1.
        if (bulges)
            bulges->append(std::tan(before.angleTo(dir) / 4.0));
        points.append(flat(p1));
    }
    if (bulges) {
        // The loop stops before the last piece, so its bulge needs one more turn; the 0 after it
        // belongs to the end point, from which no piece starts.
        AcGeVector2d last = dir;
        last.rotateBy(step);
        bulges->append(std::tan(dir.angleTo(last) / 4.0));
        bulges->append(0.0);
    }
    // Appended as given, not computed, so the end carries no rounding from the turns and keeps its
    // own height.
    points.append(end);
    return 1;
}

void reverse(AcGePoint3dArray& points)
{
    for (int i = 0, j = points.length() - 1; i < j; ++i, --j) {
        const AcGePoint3d t = points[i];
        points[i] = points[j];
        points[j] = t;
    }
}

// A polyline made for one computation: registered with the allocation tracker while it
// lives, unregistered and deleted when the guard goes, exceptions included.
class TempPolyline {
public:
    TempPolyline()
        : m_pl(CQZMemoryManager::Instance()->AddMemoryInfo(new AcDbPolyline, __FILE__, __LINE__)) {}
    ~TempPolyline()
    {
        CQZMemoryManager::Instance()->RemoveMemoryInfo(m_pl, __FILE__, __LINE__);
        delete m_pl;
    }
    // A copy would hold the same pointer and delete the polyline a second time.
    TempPolyline(const TempPolyline&) = delete;
    TempPolyline& operator=(const TempPolyline&) = delete;
    AcDbPolyline* get() const { return m_pl; }

private:
    AcDbPolyline* m_pl;
};

}  // namespace

namespace QzFun::geo {

int GetLenth(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, double& length)
{
    return GetLenth(plan(start), plan(end), bulge, length);
}

int GetLenth(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, double& length)
{
    try {
        length = segmentLength(start.distanceTo(end), bulge);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetLenth 18/3/2008 9:40");
        return 0;
    }
}

int GetOrigin(AcGePoint2d start, AcGePoint2d end, double bulge, AcGePoint3d& centre)
{
    // A straight segment has no centre, so centre is left as it was.
    if (std::fabs(bulge) < kTol)
        return 0;
    centre = flat(AcGeCircArc2d(start, end, bulge, false).center());
    return 1;
}

double GetBulge(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGeVector3d normal)
{
    // The angle runs from first to second counter-clockwise about normal, so the direction of
    // normal picks the arc. A quarter turn gives tan(pi/8), about 0.414; with normal reversed the
    // same points span 3*pi/2 and give about 2.414.
    const double a = (first - centre).angleTo(second - centre, normal);
    return std::tan(a / 4.0);
}

AcGeVector3d GetTanVct(AcGePoint3d start, AcGePoint3d end, double bulge, AcGePoint3d point)
{
    // The result is not normalised: a straight segment returns the chord with its height
    // difference, and an arc a vector as long as the plan distance from the centre to point.
    if (qzcommon::CompareDbl(bulge, 0.0) == 0)
        return end - start;
    const AcGePoint2d c = segmentArc(start, end, bulge).center();
    const double vx = point.x - c.x, vy = point.y - c.y;
    // The radius vector turned a quarter about +z (counter-clockwise travel) or -z; the
    // tangent of a plan arc lies in plan.
    return bulge > 0.0 ? AcGeVector3d(-vy, vx, 0.0) : AcGeVector3d(vy, -vx, 0.0);
}

int GetDirectOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge,
                     const AcGePoint3d& point, AcGeVector2d& direction)
{
    try {
        if (std::fabs(bulge) < kTol) {
            direction.set(end.x - start.x, end.y - start.y);
            return 1;
        }
        // A clockwise arc is the counter-clockwise one between swapped ends, so both share this
        // centre. For (0, 0) to (2, 0) with bulge 1 the centre is (1, 0); at the start radial is
        // (-1, 0) and the direction (0, -1), as the arc passes below the chord.
        const AcGePoint2d c = bulge < 0.0 ? segmentArc(end, start, -bulge).center()
                                          : segmentArc(start, end, bulge).center();
        const AcGeVector2d radial = AcGeVector2d(point.x - c.x, point.y - c.y).normal();
        direction = bulge > 0.0 ? AcGeVector2d(-radial.y, radial.x) : AcGeVector2d(radial.y, -radial.x);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDirectOfPlSeg 18/3/2008 9:40");
        return 0;
    }
}

int GetArcBugle(AcDbArc* arc, double& bulge)
{
    if (!arc)
        return 0;
    // Arcs crossing the zero direction have start above end. From 3*pi/2 to pi/2 the difference is
    // -pi, the added turn makes pi and the bulge is 1.
    double sweep = arc->endAngle() - arc->startAngle();
    if (arc->startAngle() > arc->endAngle())
        sweep += kTwoPi;
    bulge = std::tan(sweep / 4.0);
    return 1;
}

int GetArcBugle(const AcDbObjectId& id, double& bulge)
{
    if (!id.isValid())
        return 0;
    AcDbArc* arc = nullptr;
    if (acdbOpenObject(arc, id, AcDb::kForRead) != Acad::eOk || !arc)
        return 0;
    const int result = GetArcBugle(arc, bulge);
    arc->close();
    return result;
}

int GetMidPtOfLine(const AcGePoint3d& a, const AcGePoint3d& b, AcGePoint3d& mid)
{
    mid.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0);
    return 1;
}

int GetMidPtOfLine(const AcGePoint2d& a, const AcGePoint2d& b, AcGePoint2d& mid)
{
    mid.set((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);
    return 1;
}

int GetMidPt(const AcDbCurve* curve, AcGePoint3d& mid)
{
    try {
        if (!curve)
            return 0;
        AcGePoint3d end;
        double length = 0.0;
        // The distance at the end point serves as the curve's length, so mid is halfway along the
        // curve, not halfway between its parameters. The local p keeps mid unchanged on failure.
        if (curve->getEndPoint(end) != Acad::eOk || curve->getDistAtPoint(end, length) != Acad::eOk)
            return 0;
        AcGePoint3d p;
        if (curve->getPointAtDist(length / 2.0, p) != Acad::eOk)
            return 0;
        mid = p;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetMidPt 18/3/2008 9:40");
        return 0;
    }
}

int GetMidPt(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& mid)
{
    try {
        TempPolyline pl;
        // The bulge sits on vertex 0 because a vertex's bulge shapes the segment that leaves it;
        // vertex 1 starts none in an open polyline. Heights are dropped, so mid lies at 0.
        pl.get()->addVertexAt(0, plan(start), bulge);
        pl.get()->addVertexAt(1, plan(end), 0.0);
        return GetMidPt(pl.get(), mid);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetMidPt 18/3/2008 9:40");
        return 0;
    }
}

int GetMidPtOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& mid)
{
    try {
        AcGePoint3dArray points;
        // Two pieces give start, middle and end, hence the check for three points. The division
        // runs counter-clockwise, so a positive bulge is expected.
        if (!GetDividPtArrOfArc(start, end, bulge, 2, points))
            return 0;
        if (points.length() != 3) {
            QzAcutPrintfErrMsg(L"\n 取arc中点计算出错!");
            return 0;
        }
        mid.set(points[1].x, points[1].y, 0.0);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetMidPtOfArc 18/3/2008 9:40");
        return 0;
    }
}

int GetLineCent(const AcGeCurve3d* curve, AcGePoint3d& mid)
{
    if (!curve)
        return 0;
    // The kind is tested before the cast, and other curves give 0 with mid unchanged. An arc's
    // parameter is its angle, so one running from 0 to pi/2 is evaluated at pi/4.
    if (curve->isKindOf(AcGe::kLineSeg3d)) {
        mid = static_cast<const AcGeLineSeg3d*>(curve)->midPoint();
        return 1;
    }
    if (curve->isKindOf(AcGe::kCircArc3d)) {
        const auto* arc = static_cast<const AcGeCircArc3d*>(curve);
        mid = arc->evalPoint((arc->startAng() + arc->endAng()) / 2.0);
        return 1;
    }
    return 0;
}

int GetLineCent(const AcGeCurve2d* curve, AcGePoint3d& mid)
{
    if (!curve)
        return 0;
    if (curve->isKindOf(AcGe::kLineSeg2d)) {
        mid = flat(static_cast<const AcGeLineSeg2d*>(curve)->midPoint());
        return 1;
    }
    if (curve->isKindOf(AcGe::kCircArc2d)) {
        const auto* arc = static_cast<const AcGeCircArc2d*>(curve);
        mid = flat(arc->evalPoint((arc->startAng() + arc->endAng()) / 2.0));
        return 1;
    }
    return 0;
}

int GetLineCent(AcGePoint3d start, AcGePoint3d end, double bulge, AcGePoint3d& mid)
{
    // A zero bulge gives the host's degenerate arc at the chord's middle.
    const AcGeCircArc2d arc = segmentArc(start, end, bulge);
    return GetLineCent(&arc, mid);
}

int GetArcCent(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGePoint3d& mid)
{
    if (qzcommon::CompareDbl(first.distanceTo(centre), second.distanceTo(centre)) != 0)
        return 0;
    const AcGeVector2d v1(first.x - centre.x, first.y - centre.y);
    const AcGeVector2d v2(second.x - centre.x, second.y - centre.y);
    // The middle is sought counter-clockwise from first to second. From angle 3*pi/2 to pi/2 alpha
    // is -pi, wrapped to pi, and half of that turns v1 to the +x direction. The height is taken
    // from first.
    double alpha = v2.angle() - v1.angle();
    if (alpha < 0.0)
        alpha += kTwoPi;
    AcGeVector2d turned = v1;
    turned.rotateBy(alpha / 2.0);
    mid.set(centre.x + turned.x, centre.y + turned.y, first.z);
    return 1;
}

int CreateGeArc(AcGePoint3d first, AcGePoint3d second, AcGePoint3d centre, AcGeCircArc3d& arc)
{
    return setArcByRadii(first, second, centre, arc);
}

int CreateGeArc(AcGePoint2d first, AcGePoint2d second, AcGePoint2d centre, AcGeCircArc2d& arc)
{
    return setArcByRadii(first, second, centre, arc);
}

int CreateGeArc(AcGePoint3d centre, AcGePoint3d middle, double length, AcGeCircArc3d& arc)
{
    // The radius is measured in space but the angles in plan, so the two agree when middle lies at
    // the centre's height.
    const double radius = middle.distanceTo(centre);
    double start = 0.0, end = 0.0;
    if (!arcAroundMiddle(AcGeVector2d(middle.x - centre.x, middle.y - centre.y), radius, length, start, end))
        return 0;
    arc.setCenter(centre);
    arc.setRadius(radius);
    arc.setAngles(start, end);
    return 1;
}

int CreateGeArc(AcGePoint2d centre, AcGePoint2d middle, double length, AcGeCircArc2d& arc)
{
    const double radius = middle.distanceTo(centre);
    double start = 0.0, end = 0.0;
    if (!arcAroundMiddle(middle - centre, radius, length, start, end))
        return 0;
    arc.setCenter(centre);
    arc.setRadius(radius);
    arc.setAngles(start, end);
    return 1;
}

int GetDividPtArrOfLine(const AcGePoint3d& start, const AcGePoint3d& end, int n, AcGePoint3dArray& points)
{
    try {
        // Points are added to what the array already holds, unlike in the arc division, which
        // clears it. For 0 to 10 and n = 4 the step is 2.5 and the points are 0, 2.5, 5, 7.5 and
        // 10.
        if (n < 1)
            return 0;
        if (n == 1) {
            points.append(start);
            points.append(end);
            return 1;
        }
        const AcGeVector3d step = (end - start) / n;
        for (int k = 0; k <= n; ++k)
            points.append(start + step * k);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfLine 18/3/2008 9:40");
        return 0;
    }
}

int GetDividPtArrOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                       AcGePoint3dArray& points)
{
    try {
        return divideArc(start, end, bulge, n, points, nullptr);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfArc 18/3/2008 9:40");
        return 0;
    }
}

int GetDividPtArrOfArc(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                       AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    try {
        return divideArc(start, end, bulge, n, points, &bulges);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfArc 18/3/2008 9:40");
        return 0;
    }
}

int GetDividPtArrOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                         AcGePoint3dArray& points)
{
    try {
        if (std::fabs(bulge) <= kTol)
            return GetDividPtArrOfLine(start, end, n, points);
        if (bulge > 0.0)
            return GetDividPtArrOfArc(start, end, bulge, n, points);
        // A clockwise arc is the counter-clockwise one from end to start, read backwards.
        if (!GetDividPtArrOfArc(end, start, -bulge, n, points))
            return 0;
        reverse(points);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfPlSeg 18/3/2008 9:40");
        return 0;
    }
}

int GetDividPtArrOfPlSeg(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, int n,
                         AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    try {
        if (std::fabs(bulge) <= kTol) {
            bulges.setLogicalLength(0);
            const int result = GetDividPtArrOfLine(start, end, n, points);
            // The count is taken from points as a whole, so bulges matches it even if points held
            // entries on entry.
            for (int i = 0; i < points.length(); ++i)
                bulges.append(0.0);
            return result;
        }
        if (bulge > 0.0)
            return GetDividPtArrOfArc(start, end, bulge, n, points, bulges);
        if (!GetDividPtArrOfArc(end, start, -bulge, n, points, bulges))
            return 0;
        // The same path traversed from the given start: points reversed, bulges negated.
        QzPoly::ReservePlStartPt(points, bulges, points, bulges);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfPlSeg 18/3/2008 9:40");
        return 0;
    }
}

int GetDividPtArrOfPl(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int n,
                      AcGePoint3dArray& out)
{
    try {
        const int count = points.length();
        if (count != bulges.length() || count < 2)
            return 0;
        // Two points without bulges are a plain line: closing it would run back over itself, so
        // both ends are output and the loop is skipped.
        if (count == 2 && QzFun::oth::IsQual(bulges[0], 0.0) && QzFun::oth::IsQual(bulges[1], 0.0)) {
            out.append(points[0]);
            out.append(points[1]);
            return 1;
        }
        // The path is closed: the last segment runs back to point 0.
        for (int i = 0; i < count; ++i) {
            // These refer into points, so out must be a different array.
            const AcGePoint3d& s = points[i];
            const AcGePoint3d& e = points[(i + 1) % count];
            if (QzFun::oth::IsQual(bulges[i], 0.0)) {
                out.append(s);
                continue;
            }
            // Made anew for each curved segment, because the line division appends without
            // clearing.
            AcGePoint3dArray piece;
            if (!GetDividPtArrOfPlSeg(s, e, bulges[i], n, piece)) {
                QzFun::oth::QzAcutPrintf(L"\n %s,<file:%s>,<Line:%d>", L"拟合失败!", L"" __FILE__, __LINE__);
                return 0;
            }
            // The last point of a piece is the start of the next segment and is left out to avoid
            // duplicates. A triangle with one curved side and n = 4 gives 4 + 1 + 1 = 6 points.
            for (int k = 0; k + 1 < piece.length(); ++k)
                out.append(piece[k]);
        }
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBulge GetDividPtArrOfPl 18/3/2008 9:40");
        return 0;
    }
}

}  // namespace QzFun::geo
