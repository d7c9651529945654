// Clean-up of a polyline's raw offset: split at self-crossings, drop the parts that come
// too near the original, chain what is left.
#include "offset_trim.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/box.hpp>
#include <boost/geometry/geometries/point.hpp>
#include <boost/geometry/index/rtree.hpp>

namespace host::db::geom {
namespace {

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;
using BPoint = bg::model::point<double, 2, bg::cs::cartesian>;
using BBox = bg::model::box<BPoint>;
using Entry = std::pair<BBox, std::size_t>;
using Tree = bgi::rtree<Entry, bgi::quadratic<16>>;

constexpr double kFracTol = 1e-9;

double cross(const AcGeVector2d& a, const AcGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The plan box of a segment, arcs by their extreme points.
BBox boxOf(const Seg2& s)
{
    double lo[2] = {std::min(s.p0.x, s.p1.x), std::min(s.p0.y, s.p1.y)};
    double hi[2] = {std::max(s.p0.x, s.p1.x), std::max(s.p0.y, s.p1.y)};
    if (s.isArc()) {
        const AcGePoint2d c = s.center();
        const double r = s.radius(), t = s.sweptAngle();
        const double a0 = t > 0 ? s.startAngle() : s.startAngle() + t;
        for (int k = 0; k < 4; ++k) {
            const double a = k * kPi / 2;
            if (onSweep(a, normAngle(a0), std::fabs(t), 1e-12)) {
                const double x = c.x + r * std::cos(a), y = c.y + r * std::sin(a);
                lo[0] = std::min(lo[0], x), hi[0] = std::max(hi[0], x);
                lo[1] = std::min(lo[1], y), hi[1] = std::max(hi[1], y);
            }
        }
    }
    return BBox(BPoint(lo[0], lo[1]), BPoint(hi[0], hi[1]));
}

// The fraction of the way along an arc segment at a point of its circle; beyond [0, 1]
// when the point lies off the arc.
double arcFraction(const Seg2& s, const AcGePoint2d& c, const AcGePoint2d& q)
{
    const double a = std::atan2(q.y - c.y, q.x - c.x), t = s.sweptAngle(), a0 = s.startAngle();
    double d = t > 0 ? normAngle(a - a0) : normAngle(a0 - a);
    if (d > kTwoPi - 1e-9)
        d -= kTwoPi;
    return d / std::fabs(t);
}

double fractionOf(const Seg2& s, const AcGePoint2d& q)
{
    if (s.isArc())
        return arcFraction(s, s.center(), q);
    const AcGeVector2d d = s.p1 - s.p0;
    return (q - s.p0).dotProduct(d) / d.lengthSqrd();
}

struct Cut {
    double f;
    AcGePoint2d pt;
};

// Crossings of two segments as fractions on each, with the crossing point. Parallel and
// co-circular overlaps give none.
void crossings(const Seg2& a, const Seg2& b, std::vector<std::pair<Cut, Cut>>& out)
{
    AcGePoint2d pts[2];
    int n = 0;
    if (!a.isArc() && !b.isArc()) {
        const AcGeVector2d d1 = a.p1 - a.p0, d2 = b.p1 - b.p0;
        const double den = cross(d1, d2);
        if (std::fabs(den) <= 1e-14 * d1.length() * d2.length()) {
            // Parallel: on one line, each cuts the other where its ends lie inside it.
            if (std::fabs(cross(b.p0 - a.p0, d1)) > 1e-9 * d1.length() * (1 + d1.length() + d2.length()))
                return;
            for (const AcGePoint2d& q : {b.p0, b.p1}) {
                const double f = fractionOf(a, q);
                if (f > kFracTol && f < 1 - kFracTol)
                    out.push_back({{f, q}, {q == b.p0 ? 0.0 : 1.0, q}});
            }
            for (const AcGePoint2d& q : {a.p0, a.p1}) {
                const double f = fractionOf(b, q);
                if (f > kFracTol && f < 1 - kFracTol)
                    out.push_back({{q == a.p0 ? 0.0 : 1.0, q}, {f, q}});
            }
            return;
        }
        const double t = cross(b.p0 - a.p0, d2) / den;
        pts[n++] = a.p0 + d1 * t;
    } else if (a.isArc() != b.isArc()) {
        const Seg2& l = a.isArc() ? b : a;
        const Seg2& k = a.isArc() ? a : b;
        const AcGePoint2d c = k.center();
        const double r = k.radius();
        const AcGeVector2d d = l.p1 - l.p0, w = l.p0 - c;
        const double A = d.lengthSqrd(), B = 2 * d.dotProduct(w), C = w.lengthSqrd() - r * r;
        const double disc = B * B - 4 * A * C;
        if (disc < -1e-12 * B * B)
            return;
        const double root = std::sqrt(std::max(disc, 0.0));
        pts[n++] = l.p0 + d * ((-B - root) / (2 * A));
        if (root > 0)
            pts[n++] = l.p0 + d * ((-B + root) / (2 * A));
    } else {
        const AcGePoint2d ca = a.center(), cb = b.center();
        const double ra = a.radius(), rb = b.radius();
        const AcGeVector2d v = cb - ca;
        const double d = v.length();
        if (d <= 1e-12 * (ra + rb) || d > ra + rb || d < std::fabs(ra - rb))
            return;
        const AcGeVector2d u = v / d;
        const double along = (d * d + ra * ra - rb * rb) / (2 * d);
        const double h = std::sqrt(std::max(ra * ra - along * along, 0.0));
        const AcGePoint2d base = ca + u * along;
        pts[n++] = base + AcGeVector2d(-u.y, u.x) * h;
        if (h > 0)
            pts[n++] = base - AcGeVector2d(-u.y, u.x) * h;
    }
    for (int i = 0; i < n; ++i) {
        const double fa = fractionOf(a, pts[i]), fb = fractionOf(b, pts[i]);
        if (fa < -kFracTol || fa > 1 + kFracTol || fb < -kFracTol || fb > 1 + kFracTol)
            continue;
        out.push_back({{std::clamp(fa, 0.0, 1.0), pts[i]}, {std::clamp(fb, 0.0, 1.0), pts[i]}});
    }
}

// A piece of a raw segment between two cuts.
struct Part {
    std::size_t seg;
    OffVertex start;  // point, bulge and widths
    AcGePoint2d end;
    bool keep = true;
};

// The distance from p to the nearest original segment within reach (reach when none is
// nearer), and whether that segment runs against dir where its inside is nearest (the
// mark of a piece that folded back).
double distanceToOriginal(const Tree& tree, const std::vector<Seg2>& original, const AcGePoint2d& p,
                          const AcGeVector2d& dir, double reach, bool& against)
{
    double best = reach;
    against = false;
    const BBox q(BPoint(p.x - reach, p.y - reach), BPoint(p.x + reach, p.y + reach));
    for (auto it = tree.qbegin(bgi::intersects(q)); it != tree.qend(); ++it) {
        const Seg2& s = original[it->second];
        AcGePoint2d on;
        const double f = s.closest(p, on);
        const double d = p.distanceTo(on);
        if (d > reach * (1 + 1e-7) + 1e-9)
            continue;
        if (f > 1e-6 && f < 1 - 1e-6 && s.derivAt(f).dotProduct(dir) < 0)
            against = true;
        best = std::min(best, d);
    }
    return best;
}

bool samePoint(const AcGePoint2d& a, const AcGePoint2d& b, double tol) { return a.distanceTo(b) <= tol; }

}  // namespace

bool trimOffset(const std::vector<Seg2>& original, const std::vector<OffVertex>& raw, bool closed, double dist,
                std::vector<OffPath>& out)
{
    out.clear();
    const std::size_t nv = raw.size();
    const std::size_t ns = closed ? nv : nv - 1;
    if (nv < 2 || original.empty())
        return false;
    std::vector<Seg2> segs(ns);
    double scale = 0;
    for (std::size_t i = 0; i < ns; ++i) {
        segs[i].p0 = raw[i].pt;
        segs[i].p1 = raw[(i + 1) % nv].pt;
        segs[i].bulge = raw[i].bulge;
        scale = std::max({scale, std::fabs(raw[i].pt.x), std::fabs(raw[i].pt.y)});
    }
    const double pointTol = 1e-9 * (1 + scale + std::fabs(dist));

    // Self-crossings: candidate pairs by box overlap.
    std::vector<Entry> boxes;
    boxes.reserve(ns);
    for (std::size_t i = 0; i < ns; ++i)
        if (segs[i].p0.distanceTo(segs[i].p1) > 0)
            boxes.emplace_back(boxOf(segs[i]), i);
    Tree rawTree(boxes.begin(), boxes.end());
    std::vector<std::vector<Cut>> cuts(ns);
    std::vector<std::pair<Cut, Cut>> pairs;
    for (const Entry& e : boxes) {
        const std::size_t i = e.second;
        for (auto it = rawTree.qbegin(bgi::intersects(e.first)); it != rawTree.qend(); ++it) {
            const std::size_t j = it->second;
            if (j <= i)
                continue;
            pairs.clear();
            crossings(segs[i], segs[j], pairs);
            const bool next = j == i + 1, wrap = closed && i == 0 && j == ns - 1;
            for (const auto& [ci, cj] : pairs) {
                // Neighbours meet at their shared vertex; that is no crossing.
                if (next && ci.f >= 1 - kFracTol && cj.f <= kFracTol)
                    continue;
                if (wrap && ci.f <= kFracTol && cj.f >= 1 - kFracTol)
                    continue;
                cuts[i].push_back(ci);
                cuts[j].push_back(cj);
            }
        }
    }

    // The raw path in parts between the cuts.
    std::vector<Part> parts;
    parts.reserve(ns);
    bool anyCut = false;
    for (std::size_t i = 0; i < ns; ++i) {
        std::vector<Cut>& c = cuts[i];
        std::sort(c.begin(), c.end(), [](const Cut& a, const Cut& b) { return a.f < b.f; });
        std::vector<Cut> inner;
        for (const Cut& k : c)
            if (k.f > kFracTol && k.f < 1 - kFracTol && (inner.empty() || k.f - inner.back().f > kFracTol))
                inner.push_back(k);
        anyCut = anyCut || !inner.empty();
        double f0 = 0;
        AcGePoint2d p0 = segs[i].p0;
        const double sweepAll = segs[i].isArc() ? segs[i].sweptAngle() : 0.0;
        inner.push_back({1.0, segs[i].p1});
        for (const Cut& k : inner) {
            Part p;
            p.seg = i;
            p.start = raw[i];
            p.start.pt = p0;
            p.start.bulge = segs[i].isArc() ? std::tan(sweepAll * (k.f - f0) / 4) : 0.0;
            p.end = k.pt;
            parts.push_back(p);
            f0 = k.f;
            p0 = k.pt;
        }
    }

    // Parts nearer to the original than the distance fold back over it.
    std::vector<Entry> origBoxes;
    origBoxes.reserve(original.size());
    for (std::size_t i = 0; i < original.size(); ++i)
        origBoxes.emplace_back(boxOf(original[i]), i);
    const Tree origTree(origBoxes.begin(), origBoxes.end());
    const double reach = std::fabs(dist);
    const double nearTol = 1e-7 * reach + pointTol;
    bool anyDropped = false;
    for (Part& p : parts) {
        Seg2 s{p.start.pt, p.end, p.start.bulge};
        const AcGePoint2d mid = s.pointAt(0.5);
        bool against = false;
        const double d = distanceToOriginal(origTree, original, mid, s.derivAt(0.5), reach, against);
        p.keep = d >= reach - nearTol && !against;
        anyDropped = anyDropped || !p.keep;
    }
    if (!anyCut && !anyDropped) {
        out.push_back({raw, closed});
        return true;
    }

    // Kept parts chained where one ends and another starts, the next part of the raw
    // path first. A part that another one repeats exactly (collinear pieces folded onto
    // each other) is kept once.
    std::vector<std::size_t> byX;
    for (std::size_t k = 0; k < parts.size(); ++k)
        if (parts[k].keep)
            byX.push_back(k);
    std::sort(byX.begin(), byX.end(), [&](std::size_t a, std::size_t b) { return parts[a].start.pt.x < parts[b].start.pt.x; });
    auto startingAt = [&](const AcGePoint2d& q, std::vector<std::size_t>& found) {
        found.clear();
        auto lo = std::lower_bound(byX.begin(), byX.end(), q.x - pointTol,
                                   [&](std::size_t k, double x) { return parts[k].start.pt.x < x; });
        for (auto it = lo; it != byX.end() && parts[*it].start.pt.x <= q.x + pointTol; ++it)
            if (parts[*it].keep && samePoint(parts[*it].start.pt, q, pointTol))
                found.push_back(*it);
        std::sort(found.begin(), found.end());
    };
    std::vector<std::size_t> found;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        if (!parts[k].keep)
            continue;
        startingAt(parts[k].start.pt, found);
        for (std::size_t j : found)
            if (j > k && samePoint(parts[j].end, parts[k].end, pointTol) &&
                std::fabs(parts[j].start.bulge - parts[k].start.bulge) <= 1e-9)
                parts[j].keep = false;
    }
    std::vector<bool> used(parts.size(), false);
    for (std::size_t first = 0; first < parts.size(); ++first) {
        if (!parts[first].keep || used[first])
            continue;
        OffPath path;
        std::size_t cur = first;
        for (;;) {
            used[cur] = true;
            path.v.push_back(parts[cur].start);
            const AcGePoint2d end = parts[cur].end;
            if (samePoint(end, parts[first].start.pt, pointTol)) {
                path.closed = true;
                break;
            }
            std::size_t next = parts.size();
            const std::size_t after = (cur + 1) % parts.size();
            if (parts[after].keep && !used[after] && samePoint(parts[after].start.pt, end, pointTol)) {
                next = after;
            } else {
                startingAt(end, found);
                for (std::size_t j : found)
                    if (!used[j]) {
                        next = j;
                        break;
                    }
            }
            if (next == parts.size()) {
                OffVertex last;
                last.pt = end;
                path.v.push_back(last);
                break;
            }
            cur = next;
        }
        // A closed outline offsets into closed outlines only; a stray open bit is what is
        // left of a loop that folded back.
        if (!path.closed && (closed || path.v.size() < 2))
            continue;
        out.push_back(std::move(path));
    }
    return !out.empty();
}

}  // namespace host::db::geom
