// Intersections that involve ellipses.
//
// A line meets an ellipse analytically: in the ellipse's plane the line's points solve a
// quadratic, out of it the line meets the plane once. Two coplanar ellipses are solved
// numerically: the implicit equation of one, followed along the parameter of the other,
// is a smooth periodic function whose zeros are the crossings. Its extrema are located
// first, so that between consecutive nodes it is monotone and every zero is bracketed
// once; an extremum that reaches zero within the tolerance is a tangency (one point).
#include "intersect_ellipse.h"

#include <cmath>

#include "curvegeom.h"

namespace host::db::isect {

using geom::kTwoPi;

AcGePoint3d Ellipse::at(double t) const { return c + u * (a * std::cos(t)) + v * (b * std::sin(t)); }

double Ellipse::distanceTo(const AcGePoint3d& q) const
{
    const AcGeVector3d w = q - c;
    const double x = w.dotProduct(u), y = w.dotProduct(v), h = w.dotProduct(n);
    const double ia2 = 1.0 / (a * a), ib2 = 1.0 / (b * b);
    const double f = x * x * ia2 + y * y * ib2 - 1.0;
    const double g = 2.0 * std::sqrt(x * x * ia2 * ia2 + y * y * ib2 * ib2);
    const double inPlane = g > 0.0 ? std::fabs(f) / g : std::fmin(a, b);
    return std::sqrt(h * h + inPlane * inPlane);
}

bool Ellipse::contains(const AcGePoint3d& q, double tol) const
{
    if (total >= kTwoPi)
        return true;
    const AcGeVector3d w = q - c;
    const double t = std::atan2(w.dotProduct(v) / b, w.dotProduct(u) / a);
    // The tolerance in parameter: the distance over the speed of the point at t.
    const double speed = std::hypot(a * std::sin(t), b * std::cos(t));
    return geom::onSweep(t, start, total, tol / std::fmax(speed, 1e-300));
}

void lineEllipse(const AcGePoint3d& p, const AcGeVector3d& d, const Ellipse& e, std::vector<AcGePoint3d>& out,
                 double tol)
{
    const double len = d.length();
    if (len <= 0.0)
        return;
    const double dn = d.dotProduct(e.n);
    if (std::fabs(dn) > 1e-12 * len) {
        // Out of the plane: the one crossing of the plane, if it is on the ellipse.
        const AcGePoint3d q = p + d * ((e.c - p).dotProduct(e.n) / dn);
        if (e.distanceTo(q) <= tol)
            out.push_back(q);
        return;
    }
    if (std::fabs((p - e.c).dotProduct(e.n)) > tol)
        return;  // parallel to the plane, off it
    // Plane coordinates: the line through (x0, y0) along the unit (ex, ey).
    const AcGeVector3d w = p - e.c;
    const double x0 = w.dotProduct(e.u), y0 = w.dotProduct(e.v);
    double ex = d.dotProduct(e.u), ey = d.dotProduct(e.v);
    const double el = std::hypot(ex, ey);
    ex /= el;
    ey /= el;
    // The line's unit normal m, pointing from the centre to the line at distance delta.
    double mx = -ey, my = ex, delta = x0 * mx + y0 * my;
    if (delta < 0.0) {
        mx = -mx;
        my = -my;
        delta = -delta;
    }
    // How far the ellipse reaches in the direction m.
    const double sigma = std::hypot(e.a * mx, e.b * my);
    if (delta > sigma + tol)
        return;
    if (delta >= sigma - tol) {
        // Tangent: the ellipse's farthest point in the direction m.
        out.push_back(e.c + e.u * (e.a * e.a * mx / sigma) + e.v * (e.b * e.b * my / sigma));
        return;
    }
    // From the line's point nearest the centre, (fx + s*ex, fy + s*ey) solves
    // A s^2 + 2 B s + C = 0 on the ellipse.
    const double fx = delta * mx, fy = delta * my;
    const double ia2 = 1.0 / (e.a * e.a), ib2 = 1.0 / (e.b * e.b);
    const double A = ex * ex * ia2 + ey * ey * ib2;
    const double B = fx * ex * ia2 + fy * ey * ib2;
    const double C = fx * fx * ia2 + fy * fy * ib2 - 1.0;
    const double s0 = -B / A, half = std::sqrt(std::fmax(B * B - A * C, 0.0)) / A;
    for (const double s : {s0 - half, s0 + half})
        out.push_back(e.c + e.u * (fx + s * ex) + e.v * (fy + s * ey));
}

void planesLine(const AcGeVector3d& n1, const AcGePoint3d& p1, const AcGeVector3d& n2, const AcGePoint3d& p2,
                AcGePoint3d& onLine, AcGeVector3d& dir)
{
    dir = n1.crossProduct(n2);
    const double d1 = n1.dotProduct(p1.asVector()), d2 = n2.dotProduct(p2.asVector());
    const double nn = n1.dotProduct(n2);
    const double det = 1.0 - nn * nn;
    onLine = AcGePoint3d::kOrigin + n1 * ((d1 - d2 * nn) / det) + n2 * ((d2 - d1 * nn) / det);
}

namespace {

// The implicit function of ellipse q, F = x^2/a^2 + y^2/b^2 - 1 in q's plane coordinates,
// at the point of ellipse p with parameter t. Both ellipses lie in one plane.
struct Trace {
    double x0, x1, x2, y0, y1, y2, ia2, ib2;

    Trace(const Ellipse& p, const Ellipse& q)
    {
        const AcGeVector3d w = p.c - q.c;
        x0 = w.dotProduct(q.u);
        x1 = p.a * p.u.dotProduct(q.u);
        x2 = p.b * p.v.dotProduct(q.u);
        y0 = w.dotProduct(q.v);
        y1 = p.a * p.u.dotProduct(q.v);
        y2 = p.b * p.v.dotProduct(q.v);
        ia2 = 1.0 / (q.a * q.a);
        ib2 = 1.0 / (q.b * q.b);
    }
    void xy(double t, double& x, double& y) const
    {
        const double co = std::cos(t), si = std::sin(t);
        x = x0 + x1 * co + x2 * si;
        y = y0 + y1 * co + y2 * si;
    }
    double f(double t) const
    {
        double x, y;
        xy(t, x, y);
        return x * x * ia2 + y * y * ib2 - 1.0;
    }
    double df(double t) const
    {
        double x, y;
        xy(t, x, y);
        const double co = std::cos(t), si = std::sin(t);
        return 2.0 * (x * (x2 * co - x1 * si) * ia2 + y * (y2 * co - y1 * si) * ib2);
    }
    // Distance of p's point from q, to first order.
    double dist(double t, double ft) const
    {
        double x, y;
        xy(t, x, y);
        const double g = 2.0 * std::sqrt(x * x * ia2 * ia2 + y * y * ib2 * ib2);
        return g > 0.0 ? std::fabs(ft) / g : 1e300;
    }
};

// The zero of g in [lo, hi], where g(lo) has the sign of glo and g(hi) the other sign;
// bisected down to the spacing of doubles.
template <class G>
double bisect(const G& g, double lo, double hi, double glo)
{
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (mid <= lo || mid >= hi)
            break;
        const double gm = g(mid);
        if (gm == 0.0)
            return mid;
        if ((gm < 0.0) == (glo < 0.0)) {
            lo = mid;
            glo = gm;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

struct Node {
    double t, f;
    bool extremum, hit;
};

// Zeros of the trace over a whole turn of p's parameter, as p's points.
void coplanar(const Ellipse& p, const Ellipse& q, std::vector<AcGePoint3d>& out, double tol)
{
    const Trace tr(p, q);
    const auto f = [&tr](double t) { return tr.f(t); };
    const auto df = [&tr](double t) { return tr.df(t); };
    // The trace is a trigonometric polynomial of degree two: at most four zeros and four
    // extrema per turn, so this sampling brackets every extremum but those of near
    // third-order contact, where one point stands for the cluster anyway.
    constexpr int kSamples = 1024;
    const double h = kTwoPi / kSamples;
    std::vector<Node> nodes;
    nodes.reserve(kSamples + 8);
    double dPrev = df(0.0);
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * h;
        nodes.push_back({t, f(t), dPrev == 0.0, false});
        const double dNext = df(t + h);
        if ((dPrev < 0.0) != (dNext < 0.0) && dPrev != 0.0 && dNext != 0.0) {
            const double te = bisect(df, t, t + h, dPrev);
            nodes.push_back({te, f(te), true, false});
        }
        dPrev = dNext;
    }
    const int count = static_cast<int>(nodes.size());
    int hits = 0, first = -1;
    for (int k = 0; k < count; ++k) {
        nodes[k].hit = tr.dist(nodes[k].t, nodes[k].f) <= tol;
        if (nodes[k].hit)
            ++hits;
        else if (first < 0)
            first = k;
    }
    if (first < 0)
        return;  // the same ellipse: an overlap gives no points
    // Walk one turn from a node off q. Each run of nodes on q gives one point; between two
    // nodes off q a change of sign gives the zero between them.
    const auto node = [&](int k, double& t) -> const Node& {
        const int j = k % count;
        t = nodes[j].t + (k >= count ? kTwoPi : 0.0);
        return nodes[j];
    };
    for (int k = first; k < first + count;) {
        double t0;
        const Node& a = node(k, t0);
        double t1;
        const Node& b = node(k + 1, t1);
        if (!b.hit) {
            if ((a.f < 0.0) != (b.f < 0.0))
                out.push_back(p.at(bisect(f, t0, t1, a.f)));
            ++k;
            continue;
        }
        // A run of nodes on q from k + 1 to the next node off q.
        int end = k + 1;
        bool hasExtremum = false;
        double best = 0.0, bestDist = 1e300;
        for (; end < first + count; ++end) {
            double t;
            const Node& m = node(end, t);
            if (!m.hit)
                break;
            const double dm = tr.dist(m.t, m.f);
            // An extremum on q is a tangency and outranks the plain samples.
            if ((m.extremum && !hasExtremum) || ((m.extremum || !hasExtremum) && dm < bestDist)) {
                hasExtremum = hasExtremum || m.extremum;
                best = t;
                bestDist = dm;
            }
        }
        double tEnd;
        const Node& after = node(end, tEnd);
        if (!hasExtremum && (a.f < 0.0) != (after.f < 0.0))
            best = bisect(f, t0, tEnd, a.f);  // monotone across the run: its one zero
        out.push_back(p.at(best));
        k = end;
    }
}

}  // namespace

void ellipseEllipse(const Ellipse& e1, const Ellipse& e2, std::vector<AcGePoint3d>& out, double tol)
{
    if (e1.n.crossProduct(e2.n).length() > 1e-12) {
        // Different planes: the points of one on the planes' line that lie on the other.
        AcGePoint3d p;
        AcGeVector3d dir;
        planesLine(e1.n, e1.c, e2.n, e2.c, p, dir);
        std::vector<AcGePoint3d> onFirst;
        lineEllipse(p, dir, e1, onFirst, tol);
        for (const AcGePoint3d& q : onFirst)
            if (e2.distanceTo(q) <= tol)
                out.push_back(q);
        return;
    }
    if (std::fabs((e2.c - e1.c).dotProduct(e1.n)) > tol)
        return;  // parallel planes
    // Follow the slimmer ellipse's parameter through the rounder one's implicit equation,
    // whose value over its gradient is the better measure of distance.
    const auto roundness = [](const Ellipse& e) { return std::fmin(e.a, e.b) / std::fmax(e.a, e.b); };
    if (roundness(e1) <= roundness(e2))
        coplanar(e1, e2, out, tol);
    else
        coplanar(e2, e1, out, tol);
}

}  // namespace host::db::isect
