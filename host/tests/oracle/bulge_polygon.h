// Independent check of plan outlines with bulges: the outline as a Boost.Geometry polygon
// (its arcs cut into short chords), and its buffer with sharp (mitred) corners, which is
// what an offset of the outline should cover. For the tests of the host and the library.
#pragma once

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_polygon.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <vector>

namespace oracle {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint, false>;  // counter-clockwise outer rings
using BMulti = bg::model::multi_polygon<BPolygon>;

// A vertex of a closed outline and the bulge of the segment that starts there.
struct V {
    double x, y, bulge;
};

// The closed outline with each arc cut into chords of 1/chordsPerTurn of a turn.
inline BPolygon densified(const std::vector<V>& verts, int chordsPerTurn = 1024)
{
    BPolygon poly;
    for (std::size_t i = 0; i < verts.size(); ++i) {
        const V& a = verts[i];
        const V& b = verts[(i + 1) % verts.size()];
        bg::append(poly.outer(), BPoint(a.x, a.y));
        if (std::fabs(a.bulge) < 1e-12)
            continue;
        const double sweep = 4 * std::atan(a.bulge);
        const double cx = (a.x + b.x) / 2 - (b.y - a.y) * (1 - a.bulge * a.bulge) / (4 * a.bulge);
        const double cy = (a.y + b.y) / 2 + (b.x - a.x) * (1 - a.bulge * a.bulge) / (4 * a.bulge);
        const double r = std::hypot(a.x - cx, a.y - cy), a0 = std::atan2(a.y - cy, a.x - cx);
        const int n = std::max(2, static_cast<int>(std::fabs(sweep) / (2 * M_PI) * chordsPerTurn));
        for (int k = 1; k < n; ++k)
            bg::append(poly.outer(), BPoint(cx + r * std::cos(a0 + sweep * k / n), cy + r * std::sin(a0 + sweep * k / n)));
    }
    bg::correct(poly);
    return poly;
}

// The polygon grown by outward (shrunk for a negative value) with mitred corners.
inline BMulti buffered(const BPolygon& poly, double outward)
{
    BMulti out;
    bg::buffer(poly, out, bg::strategy::buffer::distance_symmetric<double>(outward),
               bg::strategy::buffer::side_straight(), bg::strategy::buffer::join_miter(10.0),
               bg::strategy::buffer::end_flat(), bg::strategy::buffer::point_circle(64));
    return out;
}

}  // namespace oracle
