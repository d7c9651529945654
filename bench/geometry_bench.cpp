// The library's plan geometry against Boost.Geometry on the same inputs, timed by turns
// in one run: point-in-polygon (QzPoly::IsPtIn on polylines of straight edges, 10 to
// 10^4 vertices), segment intersections (GetIntersectPts and DBObjIntersectWith on two
// lines), and the clipping of a segment by a polygon (CGeUtil2d::ClipCurve) against the
// intersection of a linestring with a polygon. Each benchmark reports both times and
// their ratio.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <boost/geometry.hpp>

#include <companion/QzCADBase.h>
#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/CGeUtil2d.h>
#include <qzbase/geometry/QzCurveQuery.h>

#include "paired.h"

namespace {

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BPolygon = bg::model::polygon<BPoint>;  // clockwise, closed
using BSegment = bg::model::segment<BPoint>;
using BLine = bg::model::linestring<BPoint>;

constexpr double kPi = 3.14159265358979323846;

// A star of n vertices (radius 1000 and 600 by turns), counter-clockwise: not convex,
// so that rays cross it many times.
std::vector<AcGePoint2d> Star(int n)
{
    std::vector<AcGePoint2d> v;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        const double r = i % 2 ? 600.0 : 1000.0;
        v.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return v;
}

BPolygon BoostPolygon(const std::vector<AcGePoint2d>& v)
{
    BPolygon poly;
    for (auto it = v.rbegin(); it != v.rend(); ++it)  // Boost's default order is clockwise
        poly.outer().emplace_back(it->x, it->y);
    poly.outer().emplace_back(v.back().x, v.back().y);
    return poly;
}

// 64 query points over the star's box, inside and outside.
std::vector<AcGePoint2d> Queries()
{
    std::vector<AcGePoint2d> q;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j)
            q.emplace_back(-1050.0 + 300.0 * i + 0.37, -1050.0 + 300.0 * j + 0.73);
    return q;
}

// ---- point in polygon -------------------------------------------------------------------

// 64 query points over the star's box against QzPoly::IsPtIn on a closed polyline of
// straight edges.
struct PtInLibrary {
    explicit PtInLibrary(int n)
    {
        const std::vector<AcGePoint2d> star = Star(n);
        for (unsigned i = 0; i < star.size(); ++i)
            polyline.addVertexAt(i, star[i]);
        polyline.setClosed(true);
    }
    long run()
    {
        long inside = 0;
        for (const AcGePoint2d& q : queries)
            inside += QzPoly::IsPtIn(AcGePoint3d(q.x, q.y, 0), &polyline, 1.0);
        return inside;
    }
    AcDbPolyline polyline;
    std::vector<AcGePoint2d> queries = Queries();
};

struct PtInBoost {
    explicit PtInBoost(int n) : poly(BoostPolygon(Star(n))) {}
    long run()
    {
        long inside = 0;
        for (const AcGePoint2d& q : queries)
            inside += bg::within(BPoint(q.x, q.y), poly) ? 1 : 0;
        return inside;
    }
    BPolygon poly;
    std::vector<AcGePoint2d> queries = Queries();
};

void BM_PointInPolygon(benchmark::State& state)
{
    host::sim::resetSession();
    PtInLibrary library(static_cast<int>(state.range(0)));
    PtInBoost reference(static_cast<int>(state.range(0)));
    Paired(state, library, reference, "boost_ns");
}

BENCHMARK(BM_PointInPolygon)->Arg(10)->Arg(100)->Arg(1000)->Arg(10000);

// ---- segment intersections --------------------------------------------------------------

// 256 pairs of segments, about half of which cross.
struct SegmentPairs {
    std::vector<AcGePoint2d> a0, a1, b0, b1;
    SegmentPairs()
    {
        for (int i = 0; i < 256; ++i) {
            const double s = i * 0.618033988749895;
            const double t = i * 0.414213562373095;
            a0.emplace_back(std::fmod(s, 1.0) * 100, std::fmod(t, 1.0) * 100);
            a1.emplace_back(std::fmod(s * 3.1, 1.0) * 100, std::fmod(t * 2.3, 1.0) * 100);
            b0.emplace_back(std::fmod(s * 1.7, 1.0) * 100, std::fmod(t * 4.1, 1.0) * 100);
            b1.emplace_back(std::fmod(s * 5.3, 1.0) * 100, std::fmod(t * 1.3, 1.0) * 100);
        }
    }
};

AcGePoint3d P3(const AcGePoint2d& p) { return AcGePoint3d(p.x, p.y, 0); }

// The pairs as lines not in a database (always readable).
struct SegmentLines {
    SegmentLines()
    {
        const SegmentPairs s;
        for (std::size_t i = 0; i < s.a0.size(); ++i) {
            a.emplace_back(P3(s.a0[i]), P3(s.a1[i]));
            b.emplace_back(P3(s.b0[i]), P3(s.b1[i]));
        }
    }
    std::vector<AcDbLine> a, b;
};

// QzFun::geo::GetIntersectPts on two lines (with its plan-box check first).
struct SegIntersectPts : SegmentLines {
    long run()
    {
        long met = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            points.setLogicalLength(0);
            met += QzFun::geo::GetIntersectPts(&a[i], &b[i], points, AcDb::kOnBothOperands);
        }
        return met;
    }
    AcGePoint3dArray points;
};

// CGeUtil2d::DBObjIntersectWith on two lines (their plan segments).
struct SegDbObj : SegmentLines {
    long run()
    {
        long met = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            int count = 0;
            AcGePoint2d p1, p2;
            CGeUtil2d::DBObjIntersectWith(&a[i], &b[i], count, p1, p2, AcGeContext::gTol);
            met += count;
        }
        return met;
    }
};

struct SegBoost {
    SegBoost()
    {
        const SegmentPairs s;
        for (std::size_t i = 0; i < s.a0.size(); ++i) {
            a.emplace_back(BPoint(s.a0[i].x, s.a0[i].y), BPoint(s.a1[i].x, s.a1[i].y));
            b.emplace_back(BPoint(s.b0[i].x, s.b0[i].y), BPoint(s.b1[i].x, s.b1[i].y));
        }
    }
    long run()
    {
        long met = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            points.clear();
            bg::intersection(a[i], b[i], points);
            met += static_cast<long>(points.size());
        }
        return met;
    }
    std::vector<BSegment> a, b;
    std::vector<BPoint> points;
};

void BM_SegmentIntersectionGetIntersectPts(benchmark::State& state)
{
    host::sim::resetSession();
    SegIntersectPts library;
    SegBoost reference;
    Paired(state, library, reference, "boost_ns");
}

void BM_SegmentIntersectionDBObjIntersectWith(benchmark::State& state)
{
    host::sim::resetSession();
    SegDbObj library;
    SegBoost reference;
    Paired(state, library, reference, "boost_ns");
}

BENCHMARK(BM_SegmentIntersectionGetIntersectPts);
BENCHMARK(BM_SegmentIntersectionDBObjIntersectWith);

// ---- clipping a segment by a polygon ----------------------------------------------------

// 16 segments across the star, each from outside to outside.
std::vector<std::pair<AcGePoint2d, AcGePoint2d>> Cuts()
{
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> c;
    for (int i = 0; i < 16; ++i) {
        const double a = kPi * i / 16 + 0.05;
        c.emplace_back(AcGePoint2d(-1200 * std::cos(a), -1200 * std::sin(a) + 37),
                       AcGePoint2d(1200 * std::cos(a), 1200 * std::sin(a) + 37));
    }
    return c;
}

struct ClipLibrary {
    explicit ClipLibrary(int n)
    {
        const std::vector<AcGePoint2d> star = Star(n);
        for (std::size_t i = 0; i < star.size(); ++i)
            edges.emplace_back(star[i], star[(i + 1) % star.size()]);
        for (AcGeLineSeg2d& e : edges)
            polygon.append(&e);
    }
    long run()
    {
        long made = 0;
        for (const auto& cut : cuts) {
            AcGeLineSeg2d segment(cut.first, cut.second);
            AcArray<AcGeCurve2d*> pieces;
            CGeUtil2d::ClipCurve(polygon, segment, pieces);
            made += pieces.length();
            for (AcGeCurve2d* piece : pieces) {
                QZ_UNTRACK(piece);
                delete piece;
            }
        }
        return made;
    }
    std::vector<AcGeLineSeg2d> edges;
    AcArray<AcGeCurve2d*> polygon;  // points into edges
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> cuts = Cuts();
};

struct ClipBoost {
    explicit ClipBoost(int n) : poly(BoostPolygon(Star(n))) {}
    long run()
    {
        long made = 0;
        for (const auto& cut : cuts) {
            BLine line;
            line.emplace_back(cut.first.x, cut.first.y);
            line.emplace_back(cut.second.x, cut.second.y);
            bg::model::multi_linestring<BLine> pieces;
            bg::intersection(line, poly, pieces);
            made += static_cast<long>(pieces.size());
        }
        return made;
    }
    BPolygon poly;
    std::vector<std::pair<AcGePoint2d, AcGePoint2d>> cuts = Cuts();
};

void BM_ClipSegmentByPolygon(benchmark::State& state)
{
    host::sim::resetSession();
    ClipLibrary library(static_cast<int>(state.range(0)));
    ClipBoost reference(static_cast<int>(state.range(0)));
    Paired(state, library, reference, "boost_ns");
}

BENCHMARK(BM_ClipSegmentByPolygon)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
