// AcDbEntity::intersectWith for lines, rays, circles, arcs, polylines and ellipses.
//
// Each curve is broken into pieces (straight pieces with their parameter range, circular
// pieces with their sweep, elliptic pieces with their parameter range); every pair of
// pieces is intersected in space. Crossings, tangent points and touching end points count
// once each; collinear, co-circular or coincident elliptic overlaps give no points. Found
// points are appended to the caller's array. Extending an arc or elliptical arc takes its
// whole circle or ellipse.
#include <cmath>
#include <limits>
#include <vector>

#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbelipse.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/sim/sim.h"
#include "intersect_ellipse.h"

using namespace host::db::geom;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// A straight piece: p + t*d with t in [t0, t1] (t0/t1 may be infinite).
struct Line {
    AcGePoint3d p;
    AcGeVector3d d;
    double t0 = 0.0, t1 = 1.0;

    double size() const { return d.length() + p.asVector().length(); }
};

// Any piece; its Line part is used when it is straight.
struct Piece : Line {
    enum Kind { Straight, Circular, Elliptic } kind = Straight;
    // Circular: centre, plane frame, radius, start angle and sweep (2*pi for a circle).
    AcGePoint3d c;
    AcGeVector3d x, y, n;
    double r = 0.0, start = 0.0, total = kTwoPi;
    // Elliptic: the ellipse with its parameter range.
    host::db::isect::Ellipse e;

    static Piece line(const Line& l)
    {
        Piece k;
        static_cast<Line&>(k) = l;
        return k;
    }
    static Piece line(const AcGePoint3d& a, const AcGePoint3d& b, double t0 = 0.0, double t1 = 1.0)
    {
        return line(Line{a, b - a, t0, t1});
    }
    static Piece circ(const AcGePoint3d& c, const AcGeVector3d& normal, double r, double start, double total)
    {
        Piece k;
        k.kind = Circular;
        const Frame f(normal);
        k.c = c;
        k.x = f.x;
        k.y = f.y;
        k.n = f.z;
        k.r = r;
        k.start = start;
        k.total = total;
        return k;
    }
    static Piece ellipse(const host::db::isect::Ellipse& e)
    {
        Piece k;
        k.kind = Elliptic;
        k.e = e;
        return k;
    }
    // A circular piece as an ellipse of equal radii, an elliptic one as it is.
    host::db::isect::Ellipse asEllipse() const
    {
        if (kind == Elliptic)
            return e;
        host::db::isect::Ellipse g;
        g.c = c;
        g.u = x;
        g.v = y;
        g.n = n;
        g.a = g.b = r;
        g.start = start;
        g.total = total;
        return g;
    }
    double size() const
    {
        switch (kind) {
        case Circular: return r + c.asVector().length();
        case Elliptic: return std::fmax(e.a, e.b) + e.c.asVector().length();
        default: return Line::size();
        }
    }
};

// Whether the point (known to lie on the line) is inside the piece's range.
bool inside(const Line& k, const AcGePoint3d& q, double tol)
{
    const double len2 = k.d.lengthSqrd();
    if (len2 <= 0.0)
        return q.distanceTo(k.p) <= tol;
    const double t = (q - k.p).dotProduct(k.d) / len2, tt = tol / std::sqrt(len2);
    return t >= k.t0 - tt && t <= k.t1 + tt;
}

// Whether the point (known to lie on the piece's line or circle) is inside its range.
bool inside(const Piece& k, const AcGePoint3d& q, double tol)
{
    if (k.kind == Piece::Elliptic)
        return k.e.contains(q, tol);
    if (k.kind == Piece::Straight)
        return inside(static_cast<const Line&>(k), q, tol);
    if (k.total >= kTwoPi)
        return true;
    const AcGeVector3d v = q - k.c;
    const double a = std::atan2(v.dotProduct(k.y), v.dotProduct(k.x));
    return onSweep(a, k.start, k.total, tol / (k.r > 0.0 ? k.r : 1.0));
}

bool onCircle(const Piece& k, const AcGePoint3d& q, double tol)
{
    const AcGeVector3d v = q - k.c;
    const double h = v.dotProduct(k.n);
    return std::fabs(h) <= tol && std::fabs((v - k.n * h).length() - k.r) <= tol;
}

// Appends q unless a point found by this call (from index `first` on) is within tol.
void addPoint(AcGePoint3dArray& found, int first, const AcGePoint3d& q, double tol)
{
    for (int i = first; i < found.length(); ++i)
        if (found[i].distanceTo(q) <= tol)
            return;
    found.append(q);
}

// Points of a straight piece's unbounded line on a circle (as a circle, no sweep test).
void lineCircle(const Piece& l, const Piece& k, std::vector<AcGePoint3d>& out, double tol)
{
    const double dn = l.d.dotProduct(k.n);
    const double len = l.d.length();
    if (len <= 0.0)
        return;
    if (std::fabs(dn) > 1e-12 * len) {
        // The line crosses the circle's plane at one point.
        const double t = (k.c - l.p).dotProduct(k.n) / dn;
        const AcGePoint3d q = l.p + l.d * t;
        if (onCircle(k, q, tol))
            out.push_back(q);
        return;
    }
    if (std::fabs((l.p - k.c).dotProduct(k.n)) > tol)
        return;  // parallel to the plane, off it
    // In the plane: |p + t d - c|^2 = r^2.
    const AcGeVector3d u = l.d / len;
    const AcGeVector3d w = l.p - k.c;
    const double b = w.dotProduct(u);
    const AcGeVector3d perp = w - u * b;
    const double h = perp.length();
    if (h > k.r + tol)
        return;
    if (h >= k.r - tol) {
        out.push_back(k.c + perp * (k.r / (h > 0 ? h : 1.0)));  // tangent
        return;
    }
    const double half = std::sqrt(k.r * k.r - h * h);
    out.push_back(k.c + perp + u * half);
    out.push_back(k.c + perp - u * half);
}

// Crossing, touching-end or closest points of two straight pieces' lines (no range
// test).
void lineLine(const Line& a, const Line& b, std::vector<AcGePoint3d>& cand, double tol)
{
    const AcGeVector3d r = a.p - b.p;
    const AcGeVector3d n = a.d.crossProduct(b.d);
    const double la = a.d.length(), lb = b.d.length();
    if (la <= 0.0 || lb <= 0.0)
        return;
    if (n.length() <= 1e-12 * la * lb) {
        // Parallel: collinear pieces touching only at an end give that end.
        if ((r - a.d * (r.dotProduct(a.d) / (la * la))).length() > tol || std::isinf(a.t0) ||
            std::isinf(a.t1) || std::isinf(b.t0) || std::isinf(b.t1))
            return;
        const AcGePoint3d ends[2] = {a.p + a.d * a.t0, a.p + a.d * a.t1};
        const AcGePoint3d others[2] = {b.p + b.d * b.t0, b.p + b.d * b.t1};
        const AcGeVector3d u = a.d / la;
        const double a0 = 0.0, a1 = (ends[1] - ends[0]).dotProduct(u);
        double b0 = (others[0] - ends[0]).dotProduct(u), b1 = (others[1] - ends[0]).dotProduct(u);
        if (b0 > b1)
            std::swap(b0, b1);
        const double lo = std::fmax(a0, b0), hi = std::fmin(a1, b1);
        if (hi - lo > tol || lo - hi > tol)
            return;  // an overlap, or apart
        cand.push_back(ends[0] + u * lo);
    } else {
        // Closest points of the two lines.
        const double aa = a.d.dotProduct(a.d), bb = b.d.dotProduct(b.d), ab = a.d.dotProduct(b.d);
        const double ar = a.d.dotProduct(r), br = b.d.dotProduct(r);
        const double den = aa * bb - ab * ab;
        const double t = (ab * br - bb * ar) / den, s = (aa * br - ab * ar) / den;
        const AcGePoint3d qa = a.p + a.d * t, qb = b.p + b.d * s;
        if (qa.distanceTo(qb) <= tol)
            cand.push_back(qa);
    }
}

// Scratch vectors kept from call to call (per thread), so that an intersection asks the
// heap for nothing once they have grown: most callers intersect two simple curves many
// times over.
template <class T>
std::vector<T>& scratch(int which)
{
    thread_local std::vector<T> kept[2];
    kept[which].clear();
    return kept[which];
}

// Appends the candidates that lie inside both pieces' ranges.
template <class A, class B>
void keepInside(const A& a, const B& b, const std::vector<AcGePoint3d>& cand, AcGePoint3dArray& found, int first,
                double tol)
{
    for (const AcGePoint3d& q : cand)
        if (inside(a, q, tol) && inside(b, q, tol))
            addPoint(found, first, q, tol);
}

void intersect(const Piece& a, const Piece& b, AcGePoint3dArray& found, int first, double tol)
{
    std::vector<AcGePoint3d>& cand = scratch<AcGePoint3d>(0);
    if (a.kind == Piece::Elliptic || b.kind == Piece::Elliptic) {
        if (a.kind == Piece::Straight || b.kind == Piece::Straight) {
            const Piece& l = a.kind == Piece::Straight ? a : b;
            host::db::isect::lineEllipse(l.p, l.d, (a.kind == Piece::Straight ? b : a).asEllipse(), cand, tol);
        } else {
            host::db::isect::ellipseEllipse(a.asEllipse(), b.asEllipse(), cand, tol);
        }
    } else if (a.kind == Piece::Straight && b.kind == Piece::Straight) {
        lineLine(a, b, cand, tol);
    } else if (a.kind != b.kind) {
        const Piece& l = a.kind == Piece::Straight ? a : b;
        const Piece& k = a.kind == Piece::Straight ? b : a;
        lineCircle(l, k, cand, tol);
    } else {
        const double ncross = a.n.crossProduct(b.n).length();
        if (ncross <= 1e-12) {
            if (std::fabs((b.c - a.c).dotProduct(a.n)) > tol)
                return;  // parallel planes
            const AcGeVector3d v = b.c - a.c;
            const double d = v.length();
            if (d <= tol && std::fabs(a.r - b.r) <= tol)
                return;  // co-circular
            if (d > a.r + b.r + tol || d < std::fabs(a.r - b.r) - tol || d <= 0.0)
                return;
            const AcGeVector3d u = v / d;
            const AcGeVector3d side = a.n.crossProduct(u);
            const double along = (d * d + a.r * a.r - b.r * b.r) / (2.0 * d);
            const double h2 = a.r * a.r - along * along;
            const AcGePoint3d base = a.c + u * along;
            if (h2 <= tol * tol * 4.0 || d >= a.r + b.r - tol || d <= std::fabs(a.r - b.r) + tol) {
                cand.push_back(base);  // tangent
            } else {
                const double h = std::sqrt(h2);
                cand.push_back(base + side * h);
                cand.push_back(base - side * h);
            }
        } else {
            // Planes cross in a line; the points lie on it and on both circles.
            AcGePoint3d p;
            AcGeVector3d dir;
            host::db::isect::planesLine(a.n, a.c, b.n, b.c, p, dir);
            Piece l = Piece::line(p, p + dir, -kInf, kInf);
            std::vector<AcGePoint3d> onA;
            lineCircle(l, a, onA, tol);
            for (const AcGePoint3d& q : onA)
                if (onCircle(b, q, tol))
                    cand.push_back(q);
        }
    }
    keepInside(a, b, cand, found, first, tol);
}

// A line's one piece: the segment, or its whole line when extended.
Line lineOf(const AcDbLine* l, bool extend)
{
    const AcGePoint3d start = l->startPoint();
    return Line{start, l->endPoint() - start, extend ? -kInf : 0.0, extend ? kInf : 1.0};
}

// The pieces of a curve entity; false for a kind the host does not break up.
bool piecesOf(const AcDbEntity* e, bool extend, std::vector<Piece>& out)
{
    const host::db::detail::InternalRead reading(e);
    if (auto* l = AcDbLine::cast(e)) {
        out.push_back(Piece::line(lineOf(l, extend)));
        return true;
    }
    if (auto* r = AcDbRay::cast(e)) {
        const AcGePoint3d b = r->basePoint();
        out.push_back(Piece::line(b, b + r->unitDir().normal(), extend ? -kInf : 0.0, kInf));
        return true;
    }
    if (auto* c = AcDbCircle::cast(e)) {
        out.push_back(Piece::circ(c->center(), c->normal(), c->radius(), 0.0, kTwoPi));
        return true;
    }
    if (auto* a = AcDbArc::cast(e)) {
        out.push_back(Piece::circ(a->center(), a->normal(), a->radius(), a->startAngle(),
                                  extend ? kTwoPi : a->totalAngle()));
        return true;
    }
    if (auto* el = AcDbEllipse::cast(e)) {
        // The frame is the ellipse's own: the major axis and normal x major axis.
        host::db::isect::Ellipse g;
        const AcGeVector3d major = el->majorAxis();
        g.c = el->center();
        g.n = el->normal().normal();
        g.a = major.length();
        g.u = (major - g.n * major.dotProduct(g.n)).normal();  // square to the normal
        g.v = g.n.crossProduct(g.u);
        g.b = g.a * el->radiusRatio();
        double endParam = 0.0;
        el->getStartParam(g.start);
        el->getEndParam(endParam);
        g.total = extend || el->isClosed() ? kTwoPi : endParam - g.start;
        out.push_back(Piece::ellipse(g));
        return true;
    }
    if (auto* pl = AcDbPolyline::cast(e)) {
        const unsigned int n = pl->numVerts();
        const unsigned int segs = n < 2 ? 0 : (pl->isClosed() ? n : n - 1);
        const Frame f(pl->normal());
        for (unsigned int i = 0; i < segs; ++i) {
            AcGePoint2d a2, b2;
            AcGePoint3d a3, b3;
            double bulge = 0.0;
            pl->getPointAt(i, a2);
            pl->getPointAt((i + 1) % n, b2);
            pl->getPointAt(i, a3);
            pl->getPointAt((i + 1) % n, b3);
            pl->getBulgeAt(i, bulge);
            Seg2 s;
            s.p0 = a2;
            s.p1 = b2;
            s.bulge = a2.isEqualTo(b2) ? 0.0 : bulge;
            if (s.isArc()) {
                const AcGePoint2d c2 = s.center();
                const AcGePoint3d c3 = a3 + f.x * (c2.x - a2.x) + f.y * (c2.y - a2.y);
                const double t = s.sweptAngle();
                const double from = t >= 0.0 ? s.startAngle() : s.startAngle() + t;
                out.push_back(Piece::circ(c3, pl->normal(), s.radius(), from, std::fabs(t)));
            } else {
                const bool open = extend && !pl->isClosed();
                out.push_back(Piece::line(a3, b3, open && i == 0 ? -kInf : 0.0, open && i + 1 == segs ? kInf : 1.0));
            }
        }
        return true;
    }
    return false;
}

}  // namespace

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                            Adesk::GsMarker, Adesk::GsMarker) const
{
    assertReadEnabled();
    if (other == nullptr)
        return Acad::eNullEntityPointer;
    other->assertReadEnabled();
    const bool extendThis = type == AcDb::kExtendThis || type == AcDb::kExtendBoth;
    const bool extendArg = type == AcDb::kExtendArg || type == AcDb::kExtendBoth;
    const int first = points.length();  // the caller's points are not compared with
    // Two lines, the commonest pair, without gathering pieces.
    const AcDbLine* thisLine = AcDbLine::cast(this);
    const AcDbLine* otherLine = thisLine ? AcDbLine::cast(other) : nullptr;
    if (otherLine) {
        const Line a = lineOf(thisLine, extendThis), b = lineOf(otherLine, extendArg);
        const double tol = tolFor(std::fmax(a.size(), b.size()));
        std::vector<AcGePoint3d>& cand = scratch<AcGePoint3d>(0);
        lineLine(a, b, cand, tol);
        keepInside(a, b, cand, points, first, tol);
        return Acad::eOk;
    }
    std::vector<Piece>& mine = scratch<Piece>(0);
    std::vector<Piece>& theirs = scratch<Piece>(1);
    if (!piecesOf(this, extendThis, mine) || !piecesOf(other, extendArg, theirs)) {
        host::sim::notImplemented("AcDbEntity::intersectWith for this kind of entity");
        return Acad::eNotImplementedYet;
    }
    double size = 0.0;
    for (const Piece& k : mine)
        size = std::fmax(size, k.size());
    for (const Piece& k : theirs)
        size = std::fmax(size, k.size());
    const double tol = tolFor(size);
    for (const Piece& a : mine)
        for (const Piece& b : theirs)
            intersect(a, b, points, first, tol);
    return Acad::eOk;
}
