// Independent check: offsets of closed polylines (straight and bulged, convex and
// concave, with edges that vanish and necks that pinch) against Boost.Geometry buffers
// of the same shapes with their arcs densified. A positive distance moves to the right
// of travel, so out of a counter-clockwise outline.
#include <cmath>
#include <string>
#include <vector>

#include "db_fixture.h"
#include "../oracle/bulge_polygon.h"

namespace {

using oracle::BMulti;
using oracle::V;
namespace bg = boost::geometry;

// Each shape is built twice, once as a polyline that computes its own offset and once as a dense
// polygon buffered by Boost.Geometry, and the two results are compared by number of pieces and
// total area. The vertices of a shape feed both sides, so an error in one calculation cannot hide
// in the other. Two further tests need no Boost: one measures sampled distances on an open wave of
// arcs, the other checks which way a ray moves.
struct Shape {
    const char* name;
    std::vector<V> verts;  // counter-clockwise, closed
    double dist;           // positive: outward
    int pieces;            // polylines expected (0: the offset vanishes)
};

}  // namespace

TEST(OffsetOracle, ClosedPolylineOffsetsMatchBoostBuffers)
{
    // The neck between the two lobes is 1 wide, and 0.75 from both sides closes it, so two pieces
    // remain. The strip is 1 high and loses 0.6 on both sides, so nothing remains.
    const std::vector<Shape> shapes = {
        {"square inward", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, -1.0, 1},
        {"square outward, sharp corners", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, 1.0, 1},
        {"stadium outward", {{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, 1.0, 1},
        {"stadium inward", {{0, 0, 0}, {10, 0, 1}, {10, 4, 0}, {0, 4, 1}}, -1.5, 1},
        {"concave L inward", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, -1.0, 1},
        {"concave L outward", {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}}, 1.0, 1},
        {"bulged bay inward (clockwise arc)", {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {7, 10, -0.6}, {3, 10, 0}, {0, 10, 0}},
         -1.0, 1},
        {"short chamfer vanishes inward", {{0, 0, 0}, {10, 0, 0}, {10, 9.5, 0}, {9.5, 10, 0}, {0, 10, 0}}, -2.0, 1},
        {"narrow neck pinches in two",
         {{0, 0, 0}, {4, 0, 0}, {4, 1.5, 0}, {6, 1.5, 0}, {6, 0, 0}, {10, 0, 0}, {10, 4, 0}, {6, 4, 0}, {6, 2.5, 0},
          {4, 2.5, 0}, {4, 4, 0}, {0, 4, 0}},
         -0.75, 2},
        {"thin strip vanishes", {{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}}, -0.6, 0},
    };
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.name);
        AcDbPolyline pl;
        for (std::size_t i = 0; i < s.verts.size(); ++i)
            pl.addVertexAt(static_cast<unsigned>(i), AcGePoint2d(s.verts[i].x, s.verts[i].y), s.verts[i].bulge);
        pl.setClosed(true);
        AcDbVoidPtrArray out;
        const Acad::ErrorStatus es = pl.getOffsetCurves(s.dist, out);
        // The same signed distance serves both sides, because right of travel on a
        // counter-clockwise outline is outward, where a buffer grows.
        const BMulti theirsShape = oracle::buffered(oracle::densified(s.verts, 512), s.dist);
        // A vanished offset is an error with an empty array here, while Boost returns a shape
        // without area. No pieces exist to compare, so the case ends.
        if (s.pieces == 0) {
            EXPECT_EQ(es, Acad::eInvalidInput);
            EXPECT_EQ(out.length(), 0);
            EXPECT_NEAR(bg::area(theirsShape), 0.0, 1e-9);
            continue;
        }
        ASSERT_EQ(es, Acad::eOk);
        // The counts must agree before the areas are summed, since two pieces could otherwise pass
        // as one of equal area.
        ASSERT_EQ(out.length(), s.pieces);
        ASSERT_EQ(static_cast<int>(theirsShape.size()), s.pieces);
        double ours = 0;
        for (void* p : out) {
            auto* piece = static_cast<AcDbPolyline*>(p);
            EXPECT_TRUE(piece->isClosed());
            double a = 0;
            EXPECT_EQ(piece->getArea(a), Acad::eOk);
            ours += a;
            // The offset curves belong to the caller, so each piece is freed once its area is
            // added.
            delete piece;
        }
        const double theirs = bg::area(theirsShape);
        // The tolerance is relative, since arcs cut into chords differ slightly in area. For the
        // square grown to 12 by 12 it allows about 0.029, so rounded corners, giving about 143.14
        // instead of 144, would be noticed.
        EXPECT_NEAR(ours, theirs, 2e-4 * theirs);
    }
}

TEST(OffsetOracle, OpenBulgedPolylineKeepsOnePieceAtTheDistance)
{
    // A wave of alternating arcs: every offset point lies at the distance from the source.
    AcDbPolyline pl;
    // Chord 4 with bulge 0.5 gives radius 2.5, so an offset of 0.5 leaves radii of 2 and 3 and no
    // arc vanishes. The opposite bulges meet with a common tangent, so no corner is stretched
    // beyond the distance.
    for (unsigned i = 0; i <= 8; ++i)
        pl.addVertexAt(i, AcGePoint2d(4.0 * i, 0), i % 2 ? -0.5 : 0.5);
    for (double d : {0.5, -0.5}) {
        AcDbVoidPtrArray out;
        ASSERT_EQ(pl.getOffsetCurves(d, out), Acad::eOk);
        ASSERT_EQ(out.length(), 1);
        auto* piece = static_cast<AcDbPolyline*>(out[0]);
        EXPECT_EQ(piece->numVerts(), pl.numVerts());
        double end = 0;
        piece->getEndParam(end);
        // The samples run from 1/64 to 63/64 of the parameter range, leaving out both ends. Each
        // is projected back onto the source curve.
        for (int k = 1; k < 64; ++k) {
            AcGePoint3d p, q;
            piece->getPointAtParam(end * k / 64, p);
            pl.getClosestPointTo(p, q);
            EXPECT_NEAR(p.distanceTo(q), std::fabs(d), 1e-9) << "sample " << k << " at " << d;
        }
        delete piece;
    }
}

// A ray pointing along +y has +x on its right, so distance 2 takes its base from (1,1) to (3,1)
// and leaves its direction alone.
TEST(OffsetOracle, RaysMoveToTheRightOfTheirDirection)
{
    AcDbRay ray;
    ray.setBasePoint({1, 1, 0});
    ray.setUnitDir({0, 1, 0});
    AcDbVoidPtrArray out;
    ASSERT_EQ(ray.getOffsetCurves(2.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    auto* moved = static_cast<AcDbRay*>(out[0]);
    EXPECT_TRUE(moved->basePoint().isEqualTo({3, 1, 0}));
    EXPECT_TRUE(moved->unitDir().isEqualTo({0, 1, 0}));
    delete moved;
}
