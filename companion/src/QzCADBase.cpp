// The CAD geometry library: path segments, plan tests, polyline functions and the point,
// vector and angle helpers.
#include "companion/QzCADBase.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bulgearc.h"
#include "companion/QzBaseClass.h"

using companion::detail::angleFrom;
using companion::detail::bulgeArc;
using companion::detail::isStraightBulge;

namespace {

AcGePoint2d plan(const AcGePoint3d& p) { return AcGePoint2d(p.x, p.y); }

// One vertex of a polyline with everything that belongs to its segment.
struct VertexData {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
};

bool readable(const AcDbPolyline* polyline) { return polyline != nullptr && polyline->isReadEnabled(); }
bool writable(const AcDbPolyline* polyline) { return polyline != nullptr && polyline->isWriteEnabled(); }

std::vector<VertexData> readVertices(const AcDbPolyline& polyline)
{
    std::vector<VertexData> vertices(polyline.numVerts());
    for (unsigned int i = 0; i < vertices.size(); ++i) {
        VertexData& v = vertices[i];
        polyline.getPointAt(i, v.point);
        polyline.getBulgeAt(i, v.bulge);
        polyline.getWidthsAt(i, v.startWidth, v.endWidth);
    }
    return vertices;
}

// Replaces the polyline's vertices by the given ones (the polyline is writable). Without
// widths the vertices get the host's default widths.
void writeVertices(AcDbPolyline& polyline, const std::vector<VertexData>& vertices, bool withWidths = true)
{
    if (withWidths && polyline.numVerts() == vertices.size()) {
        for (unsigned int i = 0; i < vertices.size(); ++i) {
            polyline.setPointAt(i, vertices[i].point);
            polyline.setBulgeAt(i, vertices[i].bulge);
            polyline.setWidthsAt(i, vertices[i].startWidth, vertices[i].endWidth);
        }
        return;
    }
    while (polyline.numVerts() > 0)
        polyline.removeVertexAt(polyline.numVerts() - 1);
    for (unsigned int i = 0; i < vertices.size(); ++i) {
        if (withWidths)
            polyline.addVertexAt(i, vertices[i].point, vertices[i].bulge, vertices[i].startWidth, vertices[i].endWidth);
        else
            polyline.addVertexAt(i, vertices[i].point, vertices[i].bulge);
    }
}

}  // namespace

// ---- CGeBorder -------------------------------------------------------------------------

CGeBorder::CGeBorder() : m_bulge(0.0) {}

CGeBorder::CGeBorder(const AcGePoint3d& begin, const AcGePoint3d& end, double bulge)
    : m_begin(begin), m_end(end), m_bulge(bulge)
{
}

CGeBorder::CGeBorder(const AcGePoint2d& begin, const AcGePoint2d& end, double bulge)
    : m_begin(begin.x, begin.y, 0.0), m_end(end.x, end.y, 0.0), m_bulge(bulge)
{
}

CGeBorder::CGeBorder(const CGeBorder& other) = default;

CGeBorder& CGeBorder::operator=(const CGeBorder& other) = default;

CGeBorder::~CGeBorder() = default;

int CGeBorder::IsArc() const { return isStraightBulge(m_bulge) ? 0 : 1; }

int CGeBorder::GetRadius(double& radius) const
{
    AcGePoint2d c;
    return bulgeArc(plan(m_begin), plan(m_end), m_bulge, c, radius) ? 1 : 0;
}

int CGeBorder::GetPointCent(AcGePoint3d& centre) const
{
    AcGePoint2d c;
    double r = 0.0;
    if (!bulgeArc(plan(m_begin), plan(m_end), m_bulge, c, r))
        return 0;
    centre.set(c.x, c.y, m_begin.z);
    return 1;
}

AcGePoint3d CGeBorder::GetPointLCent() const
{
    const AcGePoint2d m = companion::detail::segmentMiddle(plan(m_begin), plan(m_end), m_bulge);
    const double z = IsArc() ? m_begin.z : 0.5 * (m_begin.z + m_end.z);
    return AcGePoint3d(m.x, m.y, z);
}

AcGeVector3d CGeBorder::GetVectorLCent() const
{
    const double dx = m_end.x - m_begin.x;
    const double dy = m_end.y - m_begin.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0))
        return AcGeVector3d(0.0, 0.0, 0.0);
    return AcGeVector3d(dx / length, dy / length, 0.0);
}

AcGeVector3d CGeBorder::GetLeftVector() const
{
    const AcGeVector3d d = GetVectorLCent();
    return AcGeVector3d(-d.y, d.x, 0.0);
}

int CGeBorder::IsLeft(const AcGePoint3d& point) const
{
    AcGePoint2d c;
    double r = 0.0;
    if (bulgeArc(plan(m_begin), plan(m_end), m_bulge, c, r)) {
        const double d = std::hypot(point.x - c.x, point.y - c.y);
        return (m_bulge > 0 ? d < r : d > r) ? 1 : 0;
    }
    const double cross = (m_end.x - m_begin.x) * (point.y - m_begin.y) - (m_end.y - m_begin.y) * (point.x - m_begin.x);
    return cross > 0.0 ? 1 : 0;
}

AcDbCurve* CGeBorder::CreateCurve() const
{
    if (!IsArc())
        return new AcDbLine(m_begin, m_end);
    AcGePoint2d c;
    double r = 0.0;
    if (!bulgeArc(plan(m_begin), plan(m_end), m_bulge, c, r))
        return nullptr;
    const double a1 = angleFrom(c, plan(m_begin));
    const double a2 = angleFrom(c, plan(m_end));
    const AcGePoint3d centre(c.x, c.y, m_begin.z);
    return m_bulge > 0 ? new AcDbArc(centre, r, a1, a2) : new AcDbArc(centre, r, a2, a1);
}

// ---- CGeoBaseCalculate -----------------------------------------------------------------

bool CGeoBaseCalculate::IsEqualPoint2d(const AcGePoint3d& a, const AcGePoint3d& b, double tol)
{
    return IsEqualPoint2d(plan(a), plan(b), tol);
}

bool CGeoBaseCalculate::IsEqualPoint2d(const AcGePoint2d& a, const AcGePoint2d& b, double tol)
{
    return std::hypot(a.x - b.x, a.y - b.y) <= std::fabs(tol);
}

bool CGeoBaseCalculate::IsOutExtents2d(const AcDbExtents& box, const AcDbExtents& other, double tol)
{
    if (other.isEmpty())
        return false;
    if (box.isEmpty())
        return true;
    const double t = std::fabs(tol);
    const AcGePoint3d bmin = box.minPoint(), bmax = box.maxPoint();
    const AcGePoint3d omin = other.minPoint(), omax = other.maxPoint();
    return omin.x < bmin.x - t || omin.y < bmin.y - t || omax.x > bmax.x + t || omax.y > bmax.y + t;
}

// ---- QzPoly ----------------------------------------------------------------------------

namespace QzPoly {

int GetPlPtAndBugle(const AcDbPolyline* polyline, AcGePoint3dArray& points, AcGeDoubleArray& bulges)
{
    if (!readable(polyline))
        return 0;
    points.setLogicalLength(0);
    bulges.setLogicalLength(0);
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
        AcGePoint3d p;
        double b = 0.0;
        polyline->getPointAt(i, p);
        polyline->getBulgeAt(i, b);
        points.append(p);
        bulges.append(b);
    }
    return 1;
}

int AssignPoly(const AcDbPolyline* from, AcDbPolyline* to)
{
    if (!readable(from) || !writable(to))
        return 0;
    if (from == to)
        return 1;
    writeVertices(*to, readVertices(*from));
    to->setClosed(from->isClosed());
    to->setNormal(from->normal());
    to->setElevation(from->elevation());
    to->setThickness(from->thickness());
    to->setPlinegen(from->hasPlinegen());
    return 1;
}

int AssignPoly(const AcDbPolyline& from, AcDbPolyline& to) { return AssignPoly(&from, &to); }

int CreatePoly(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int closed, AcDbPolyline* polyline)
{
    if (!writable(polyline) || points.length() == 0 || points.length() != bulges.length())
        return 0;
    std::vector<VertexData> vertices(static_cast<size_t>(points.length()));
    for (int i = 0; i < points.length(); ++i) {
        vertices[i].point = plan(points[i]);
        vertices[i].bulge = bulges[i];
    }
    writeVertices(*polyline, vertices, false);
    polyline->setElevation(points[0].z);
    polyline->setClosed(closed != 0);
    return 1;
}

int CreatePoly(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, int closed, AcDbPolyline& polyline)
{
    return CreatePoly(points, bulges, closed, &polyline);
}

namespace {

// IsPtIn for a polyline whose segments are all straight (the closing one of an open
// polyline is straight anyway), in one pass over the vertices: a point within tol of a
// segment is inside; otherwise the winding number decides, counted by the signed
// crossings of the ray from the point towards +x (equal to the turning angle of the
// general test divided by 2π, without its trigonometry). Answers -1, having decided
// nothing, at the first segment that is an arc.
int IsPtInStraight(const AcGePoint2d& p, const AcDbPolyline& polyline, double tol)
{
    const unsigned int n = polyline.numVerts();
    const bool closed = polyline.isClosed();
    const double tol2 = tol * tol;
    AcGePoint2d first, a;
    polyline.getPointAt(0, first);
    a = first;
    int winding = 0;
    for (unsigned int i = 0; i < n; ++i) {
        double bulge = 0.0;
        polyline.getBulgeAt(i, bulge);
        if (!isStraightBulge(bulge) && (closed || i + 1 < n))
            return -1;
        AcGePoint2d b = first;
        if (i + 1 < n)
            polyline.getPointAt(i + 1, b);
        // Distance only where the segment's box grown by tol holds the point.
        if (p.x >= std::min(a.x, b.x) - tol && p.x <= std::max(a.x, b.x) + tol &&
            p.y >= std::min(a.y, b.y) - tol && p.y <= std::max(a.y, b.y) + tol) {
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double dd = dx * dx + dy * dy;
            double t = dd > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / dd : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = p.x - (a.x + dx * t), ey = p.y - (a.y + dy * t);
            if (ex * ex + ey * ey <= tol2)
                return 1;
        }
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);  // > 0: p left of a->b
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0.0)
                ++winding;  // upward, p on its left
        } else if (b.y <= p.y && side < 0.0) {
            --winding;  // downward, p on its right
        }
        a = b;
    }
    return winding != 0 ? 1 : 0;
}

}  // namespace

int IsPtIn(const AcGePoint3d& point, const AcDbPolyline* polyline, double tol)
{
    if (!readable(polyline) || polyline->numVerts() < 2)
        return 0;
    const int straight = IsPtInStraight(plan(point), *polyline, std::fabs(tol));
    if (straight >= 0)
        return straight;
    const std::vector<VertexData> vertices = readVertices(*polyline);
    const bool closed = polyline->isClosed();
    const AcGePoint2d p = plan(point);
    const size_t n = vertices.size();
    const double t = std::fabs(tol);
    double winding = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const AcGePoint2d& a = vertices[i].point;
        const AcGePoint2d& b = vertices[(i + 1) % n].point;
        const double bulge = (i + 1 == n && !closed) ? 0.0 : vertices[i].bulge;
        if (companion::detail::segmentDistance(p, a, b, bulge) <= t)
            return 1;
        winding += companion::detail::segmentWinding(p, a, b, bulge);
    }
    return std::fabs(winding) > AcGe::kPi ? 1 : 0;
}

int IsPtIn(const AcGePoint3d& point, const AcDbPolyline& polyline, double tol) { return IsPtIn(point, &polyline, tol); }

int RemoveVertexNotNeed(AcDbPolyline* polyline, int what)
{
    if (!writable(polyline))
        return 0;
    std::vector<VertexData> v = readVertices(*polyline);
    const bool closed = polyline->isClosed();
    const size_t before = v.size();
    auto same = [](const AcGePoint2d& a, const AcGePoint2d& b) { return qzcommon::Compare(a, b) == 1; };
    if (what & kRemoveCoincident) {
        // A vertex on the point before it ends a zero-length segment: drop the vertex and
        // let its segment start at the earlier one.
        for (size_t i = 1; i < v.size() && v.size() > 2;) {
            if (same(v[i - 1].point, v[i].point)) {
                const VertexData next = v[i];
                v[i - 1].bulge = next.bulge;
                v[i - 1].startWidth = next.startWidth;
                v[i - 1].endWidth = next.endWidth;
                v.erase(v.begin() + static_cast<long>(i));
            } else {
                ++i;
            }
        }
        // The closing segment of a closed polyline back onto the first vertex.
        if (closed && v.size() > 2 && same(v.back().point, v.front().point))
            v.pop_back();
    }
    if (what & kRemoveCollinear) {
        auto straightRun = [&](size_t prev, size_t cur, size_t next) {
            const VertexData& a = v[prev];
            const VertexData& m = v[cur];
            const VertexData& b = v[next];
            if (!isStraightBulge(a.bulge) || !isStraightBulge(m.bulge))
                return false;
            if (a.startWidth != a.endWidth || m.startWidth != m.endWidth || a.startWidth != m.startWidth)
                return false;
            const AcGeVector2d d1 = m.point - a.point;
            const AcGeVector2d d2 = b.point - m.point;
            const double l1 = std::hypot(d1.x, d1.y), l2 = std::hypot(d2.x, d2.y);
            if (!(l1 > 0.0) || !(l2 > 0.0))
                return false;
            const double offLine = std::fabs(d1.x * d2.y - d1.y * d2.x) / (l1 + l2);
            return offLine < qzcommon::kCompareTol && d1.x * d2.x + d1.y * d2.y > 0.0;
        };
        bool removed = true;
        while (removed && v.size() > 2) {
            removed = false;
            const size_t n = v.size();
            const size_t first = closed ? 0 : 1;
            const size_t last = closed ? n : n - 1;
            for (size_t i = first; i < last && v.size() > 2; ++i) {
                const size_t prev = (i + n - 1) % n, next = (i + 1) % n;
                if (straightRun(prev, i, next)) {
                    v.erase(v.begin() + static_cast<long>(i));
                    removed = true;
                    break;
                }
            }
        }
    }
    const int count = static_cast<int>(before - v.size());
    if (count > 0)
        writeVertices(*polyline, v);
    return count;
}

int ReservePlStartPt(AcDbPolyline* polyline)
{
    if (!writable(polyline))
        return 0;
    const std::vector<VertexData> v = readVertices(*polyline);
    const size_t n = v.size();
    std::vector<VertexData> r(n);
    for (size_t j = 0; j < n; ++j) {
        r[j].point = v[n - 1 - j].point;
        // Segment j of the reversed polyline is segment n-2-j of the original, run
        // backwards; the last entry is the closing segment, also run backwards.
        const VertexData& seg = v[j + 1 < n ? n - 2 - j : n - 1];
        r[j].bulge = seg.bulge == 0.0 ? 0.0 : -seg.bulge;
        r[j].startWidth = seg.endWidth;
        r[j].endWidth = seg.startWidth;
    }
    writeVertices(*polyline, r);
    return 1;
}

int ReservePlStartPt(const AcGePoint3dArray& points, const AcGeDoubleArray& bulges, AcGePoint3dArray& outPoints,
                     AcGeDoubleArray& outBulges)
{
    if (points.length() != bulges.length())
        return 0;
    const int n = points.length();
    AcGePoint3dArray p(n);
    AcGeDoubleArray b(n);
    for (int j = 0; j < n; ++j) {
        p.append(points[n - 1 - j]);
        const double seg = bulges[j + 1 < n ? n - 2 - j : n - 1];
        b.append(seg == 0.0 ? 0.0 : -seg);
    }
    outPoints = p;
    outBulges = b;
    return 1;
}

}  // namespace QzPoly

// ---- qzcommon geometry -----------------------------------------------------------------

namespace qzcommon {

int Compare(const AcGePoint3d& a, const AcGePoint3d& b)
{
    return CompareDbl(a.x, b.x) == 0 && CompareDbl(a.y, b.y) == 0 && CompareDbl(a.z, b.z) == 0 ? 1 : 0;
}

int Compare(const AcGePoint2d& a, const AcGePoint2d& b)
{
    return CompareDbl(a.x, b.x) == 0 && CompareDbl(a.y, b.y) == 0 ? 1 : 0;
}

int Compare(const AcGeVector3d& a, const AcGeVector3d& b)
{
    return CompareDbl(a.x, b.x) == 0 && CompareDbl(a.y, b.y) == 0 && CompareDbl(a.z, b.z) == 0 ? 1 : 0;
}

int Compare(const AcGeVector2d& a, const AcGeVector2d& b)
{
    return CompareDbl(a.x, b.x) == 0 && CompareDbl(a.y, b.y) == 0 ? 1 : 0;
}

double GetRationalAngle(double angle)
{
    double a = std::fmod(angle, AcGe::kTwoPi);
    if (a < 0.0)
        a += AcGe::kTwoPi;
    return a >= AcGe::kTwoPi ? 0.0 : a;
}

int IsPerpendicular(const AcGeVector2d& a, const AcGeVector2d& b, double tol)
{
    return IsPerpendicular(AcGeVector3d(a.x, a.y, 0.0), AcGeVector3d(b.x, b.y, 0.0), tol);
}

int IsPerpendicular(const AcGeVector3d& a, const AcGeVector3d& b, double tol)
{
    const double la = a.length(), lb = b.length();
    if (!(la > 0.0) || !(lb > 0.0))
        return 0;
    const double c = std::clamp(a.dotProduct(b) / (la * lb), -1.0, 1.0);
    return std::fabs(std::acos(c) - AcGe::kHalfPi) <= std::fabs(tol) ? 1 : 0;
}

}  // namespace qzcommon

// ---- QzGeFun ---------------------------------------------------------------------------

namespace QzGeFun {

int GetOrigin(const AcGePoint2d& start, const AcGePoint2d& end, double bulge, AcGePoint2d& centre)
{
    double r = 0.0;
    return bulgeArc(start, end, bulge, centre, r) ? 1 : 0;
}

int GetOrigin(const AcGePoint3d& start, const AcGePoint3d& end, double bulge, AcGePoint3d& centre)
{
    AcGePoint2d c;
    if (!GetOrigin(plan(start), plan(end), bulge, c))
        return 0;
    centre.set(c.x, c.y, 0.0);
    return 1;
}

}  // namespace QzGeFun
