// Loops of a planar arrangement of lines and circular arcs, built with CGAL's 2D
// arrangements on exact rational numbers: pieces split where they cross, each arc kept as
// an arc of its own circle, the face that holds a point found by point location.
#include "boundary_internal.h"

#include <cmath>
#include <map>

#include <CGAL/Arr_circle_segment_traits_2.h>
#include <CGAL/Arr_naive_point_location.h>
#include <CGAL/Arrangement_2.h>
#include <CGAL/Cartesian.h>
#include <CGAL/Exact_rational.h>

namespace host::ed::bnd {
namespace {

using Kernel = CGAL::Cartesian<CGAL::Exact_rational>;
using Traits = CGAL::Arr_circle_segment_traits_2<Kernel>;
using Arr = CGAL::Arrangement_2<Traits>;
using RPoint = Kernel::Point_2;
using Curve = Traits::Curve_2;
using Face = Arr::Face_const_handle;
using Half = Arr::Halfedge_const_handle;

constexpr double kPi = 3.14159265358979323846;

double normAngle(double a)
{
    a = std::fmod(a, 2 * kPi);
    return a < 0 ? a + 2 * kPi : a;
}

bool curveOf(const Piece& p, Curve& c)
{
    if (!std::isfinite(p.x0) || !std::isfinite(p.y0) || !std::isfinite(p.x1) || !std::isfinite(p.y1) ||
        !std::isfinite(p.bulge))
        return false;
    if (p.circle) {
        if (!(p.x1 > 0))
            return false;
        const Kernel::FT r(p.x1);
        c = Curve(Kernel::Circle_2(RPoint(p.x0, p.y0), r * r));
        return true;
    }
    if (p.x0 == p.x1 && p.y0 == p.y1)
        return false;
    if (std::fabs(p.bulge) < 1e-12) {
        c = Curve(Kernel::Segment_2(RPoint(p.x0, p.y0), RPoint(p.x1, p.y1)));
        return true;
    }
    // The arc through its middle point, which lies to the right of the chord by the
    // sagitta for a positive (counter-clockwise) bulge.
    const double dx = p.x1 - p.x0, dy = p.y1 - p.y0;
    const double mx = (p.x0 + p.x1) / 2 + dy * p.bulge / 2, my = (p.y0 + p.y1) / 2 - dx * p.bulge / 2;
    c = Curve(RPoint(p.x0, p.y0), RPoint(mx, my), RPoint(p.x1, p.y1));
    return true;
}

// One segment of a loop in doubles, with what merging needs.
struct Seg {
    double x = 0, y = 0;  // start
    double bulge = 0;
    bool arc = false;
    double cx = 0, cy = 0, r = 0, sweep = 0;
};

Seg segOf(const Half& he)
{
    Seg s;
    const auto& src = he->source()->point();
    const auto& tgt = he->target()->point();
    s.x = CGAL::to_double(src.x());
    s.y = CGAL::to_double(src.y());
    const double tx = CGAL::to_double(tgt.x()), ty = CGAL::to_double(tgt.y());
    const auto& xc = he->curve();
    if (xc.is_linear())
        return s;
    const auto& circle = xc.supporting_circle();
    s.arc = true;
    s.cx = CGAL::to_double(circle.center().x());
    s.cy = CGAL::to_double(circle.center().y());
    s.r = std::sqrt(CGAL::to_double(circle.squared_radius()));
    const bool sameWay = (he->direction() == CGAL::ARR_LEFT_TO_RIGHT) == xc.is_directed_right();
    const bool ccw = (xc.orientation() == CGAL::COUNTERCLOCKWISE) == sameWay;
    const double a0 = std::atan2(s.y - s.cy, s.x - s.cx), a1 = std::atan2(ty - s.cy, tx - s.cx);
    s.sweep = ccw ? normAngle(a1 - a0) : -normAngle(a0 - a1);
    s.bulge = std::tan(s.sweep / 4);
    return s;
}

// True when b continues a along the same line or circle, so the two become one segment.
bool continues(const Seg& a, const Seg& b, double nextX, double nextY)
{
    if (a.arc != b.arc)
        return false;
    if (a.arc) {
        const double tol = 1e-9 * (1 + a.r);
        return std::hypot(a.cx - b.cx, a.cy - b.cy) <= tol && std::fabs(a.r - b.r) <= tol &&
               (a.sweep > 0) == (b.sweep > 0) && std::fabs(a.sweep + b.sweep) < 2 * kPi - 1e-9;
    }
    const double ux = b.x - a.x, uy = b.y - a.y, wx = nextX - b.x, wy = nextY - b.y;
    const double lu = std::hypot(ux, uy), lw = std::hypot(wx, wy);
    return lu > 0 && lw > 0 && std::fabs(ux * wy - uy * wx) <= 1e-12 * lu * lw && ux * wx + uy * wy > 0;
}

Loop merged(std::vector<Seg> segs)
{
    bool changed = true;
    while (changed && segs.size() > 2) {
        changed = false;
        for (std::size_t i = 0; i < segs.size() && segs.size() > 2; ++i) {
            const std::size_t j = (i + 1) % segs.size(), k = (i + 2) % segs.size();
            if (!continues(segs[i], segs[j], segs[k].x, segs[k].y))
                continue;
            if (segs[i].arc) {
                segs[i].sweep += segs[j].sweep;
                segs[i].bulge = std::tan(segs[i].sweep / 4);
            }
            segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(j));
            changed = true;
        }
    }
    Loop loop;
    for (const Seg& s : segs)
        loop.push_back({s.x, s.y, s.bulge});
    return loop;
}

// The loops of one boundary cycle of the face: halfedges whose twin lies on the other
// side (dangling ends and bridges have the face on both sides and are dropped), chained
// where one ends and the next starts.
void loopsOfCcb(Arr::Ccb_halfedge_const_circulator first, const Face& face, std::vector<Loop>& loops)
{
    std::vector<Half> kept;
    auto c = first;
    do {
        Half he = c;
        if (he->twin()->face() != face)
            kept.push_back(he);
    } while (++c != first);
    std::vector<bool> used(kept.size(), false);
    std::multimap<const void*, std::size_t> bySource;
    for (std::size_t i = 0; i < kept.size(); ++i)
        bySource.emplace(&*kept[i]->source(), i);
    for (std::size_t start = 0; start < kept.size(); ++start) {
        if (used[start])
            continue;
        std::vector<Seg> segs;
        std::size_t cur = start;
        for (;;) {
            used[cur] = true;
            segs.push_back(segOf(kept[cur]));
            const void* end = &*kept[cur]->target();
            if (end == &*kept[start]->source())
                break;
            std::size_t next = kept.size();
            const std::size_t after = (cur + 1) % kept.size();
            if (!used[after] && &*kept[after]->source() == end) {
                next = after;
            } else {
                auto range = bySource.equal_range(end);
                for (auto it = range.first; it != range.second; ++it)
                    if (!used[it->second]) {
                        next = it->second;
                        break;
                    }
            }
            if (next == kept.size())
                break;  // cannot happen on a face boundary; the loop is given up
            cur = next;
        }
        if (&*kept[cur]->target() == &*kept[start]->source() && !segs.empty())
            loops.push_back(merged(std::move(segs)));
    }
}

}  // namespace

bool findLoops(const std::vector<Piece>& pieces, double px, double py, bool islands, std::vector<Loop>& loops)
{
    loops.clear();
    std::vector<Curve> curves;
    curves.reserve(pieces.size());
    for (const Piece& p : pieces) {
        Curve c;
        if (curveOf(p, c))
            curves.push_back(c);
    }
    if (curves.empty() || !std::isfinite(px) || !std::isfinite(py))
        return false;
    Arr arr;
    CGAL::insert(arr, curves.begin(), curves.end());
    CGAL::Arr_naive_point_location<Arr> locator(arr);
    const Traits::Point_2 q{Traits::CoordNT(Kernel::FT(px)), Traits::CoordNT(Kernel::FT(py))};
    const auto found = locator.locate(q);
    const Face* face = boost::get<Face>(&found);
    if (face == nullptr || (*face)->is_unbounded())
        return false;
    loopsOfCcb((*face)->outer_ccb(), *face, loops);
    if (loops.empty())
        return false;
    if (islands)
        for (auto h = (*face)->holes_begin(); h != (*face)->holes_end(); ++h)
            loopsOfCcb(*h, *face, loops);
    return true;
}

}  // namespace host::ed::bnd
