// Curve parameters, distances, derivatives, closest points, areas, extents and
// transforms of lines, arcs, circles and polylines against closed-form values.
#include <cmath>
#include <memory>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-9;

// The three checks are not fatal, so one call can report several wrong coordinates, each with the
// label.
void expectPoint(const AcGePoint3d& p, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(p.x, x, kTol) << what;
    EXPECT_NEAR(p.y, y, kTol) << what;
    EXPECT_NEAR(p.z, z, kTol) << what;
}

// A closed polyline square 10 x 10 with a semicircle bulging out on the top edge (from
// (10,10) to (0,10) counter-clockwise), then down the left side.
std::unique_ptr<AcDbPolyline> squareWithArc()
{
    auto pl = std::make_unique<AcDbPolyline>();
    pl->addVertexAt(0, {0, 0});
    pl->addVertexAt(1, {10, 0});
    // A bulge is the tangent of a quarter of the sweep and belongs to the vertex where the segment
    // starts. Bulge 1 gives 4 * atan(1) = pi, a semicircle; with a chord of 10 its radius is 5 and
    // its centre (5,10).
    pl->addVertexAt(2, {10, 10}, 1.0);
    pl->addVertexAt(3, {0, 10});
    pl->setClosed(true);
    return pl;
}
}  // namespace

TEST(Curves, LineParameterIsTheDistanceFromTheStart)
{
    // The steps of 3 in x and 4 in y give length 5, so the parameter runs from 0 to 5 and the
    // direction is (0.6, 0.8).
    AcDbLine line({1, 1, 0}, {4, 5, 0});  // length 5
    double p = -1;
    EXPECT_EQ(line.getStartParam(p), Acad::eOk);
    EXPECT_EQ(p, 0.0);
    EXPECT_EQ(line.getEndParam(p), Acad::eOk);
    EXPECT_NEAR(p, 5.0, kTol);
    AcGePoint3d pt;
    EXPECT_EQ(line.getPointAtParam(2.5, pt), Acad::eOk);
    expectPoint(pt, 2.5, 3.0, 0, "midpoint");
    EXPECT_EQ(line.getParamAtPoint({2.5, 3.0, 0}, p), Acad::eOk);
    EXPECT_NEAR(p, 2.5, kTol);
    double d = -1;
    EXPECT_EQ(line.getDistAtPoint({4, 5, 0}, d), Acad::eOk);
    EXPECT_NEAR(d, 5.0, kTol);
    // A value the call could not produce, so that a write on the failure path would be noticed.
    p = 77;
    // The point is 0.1 above the midpoint and 0.06 away from the line, far more than rounding.
    EXPECT_EQ(line.getParamAtPoint({2.5, 3.1, 0}, p), Acad::eInvalidInput) << "off the line";
    EXPECT_EQ(p, 77) << "unchanged on failure";
    EXPECT_EQ(line.getPointAtParam(5.5, pt), Acad::eInvalidInput);
    AcGeVector3d v;
    EXPECT_EQ(line.getFirstDeriv(1.0, v), Acad::eOk);
    // The derivative has length 1, because the parameter is itself a distance.
    EXPECT_NEAR(v.x, 0.6, kTol);
    EXPECT_NEAR(v.y, 0.8, kTol);
    // Projected on the line, the point lies at 9 * 0.6 + 9 * 0.8 = 12.6, past the end at 5, so the
    // end point is returned.
    EXPECT_EQ(line.getClosestPointTo({10, 10, 0}, pt), Acad::eOk);
    expectPoint(pt, 4, 5, 0, "clamped to the end");
    EXPECT_EQ(line.getClosestPointTo({-2, -3, 0}, pt), Acad::eOk);
    expectPoint(pt, 1, 1, 0, "clamped to the start");
    // The point projects to -5 and lies exactly on the line's extension, so with extension allowed
    // the answer is the point itself.
    EXPECT_EQ(line.getClosestPointTo({-2, -3, 0}, pt, true), Acad::eOk);
    expectPoint(pt, -2, -3, 0, "on the extension");
}

TEST(Curves, ArcParameterIsTheAngleWithTheEndRaisedPastTheStart)
{
    AcDbArc arc({0, 0, 0}, 2.0, 1.5 * kPi, 0.5 * kPi);  // through angle 0, sweep pi
    double s = 0, e = 0;
    arc.getStartParam(s);
    arc.getEndParam(e);
    EXPECT_NEAR(s, 1.5 * kPi, kTol);
    // The end angle 0.5 pi is below the start, so a full turn is added to keep the parameter
    // rising along the arc.
    EXPECT_NEAR(e, 2.5 * kPi, kTol);
    AcGePoint3d pt;
    EXPECT_EQ(arc.getPointAtParam(2.0 * kPi, pt), Acad::eOk);
    expectPoint(pt, 2, 0, 0, "angle zero lies inside the sweep");
    double p = 0;
    EXPECT_EQ(arc.getParamAtPoint({2, 0, 0}, p), Acad::eOk);
    // The point is at angle 0, but the answer must lie between 1.5 pi and 2.5 pi, hence 2 pi.
    EXPECT_NEAR(p, 2.0 * kPi, kTol);
    EXPECT_EQ(arc.getParamAtPoint({-2, 0, 0}, p), Acad::eInvalidInput) << "on the circle but not the arc";
    double d = 0;
    EXPECT_EQ(arc.getDistAtParam(e, d), Acad::eOk);
    // Distance is radius times sweep, 2 * pi. Going back, a distance of pi is a turn of pi/2 from
    // the start, 1.5 pi + 0.5 pi = 2 pi.
    EXPECT_NEAR(d, 2.0 * kPi, kTol);
    EXPECT_EQ(arc.getParamAtDist(kPi, p), Acad::eOk);
    EXPECT_NEAR(p, 2.0 * kPi, kTol);
    // The direction to this point is outside the sweep. Its y is slightly positive, which makes
    // the end (0,2) nearer than (0,-2).
    EXPECT_EQ(arc.getClosestPointTo({-5, 0.1, 0}, pt), Acad::eOk);
    expectPoint(pt, 0, 2, 0, "outside the sweep: the nearer end");
    double area = 0;
    arc.getArea(area);
    EXPECT_NEAR(area, 0.5 * 4.0 * kPi, kTol) << "half disc";
    AcDbExtents ext;
    ASSERT_EQ(arc.getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.minPoint(), 0, -2, 0, "extents min");
    // Both ends have x = 0, so a box made from the ends alone would have no width.
    expectPoint(ext.maxPoint(), 2, 2, 0, "extents max include the extreme at angle 0");
}

TEST(Curves, ArcWithDownwardNormalRunsClockwiseSeenFromAbove)
{
    // Normal (0,0,-1): the plane's x axis is (-1,0,0) by the arbitrary-axis rule.
    AcDbArc arc({0, 0, 0}, AcGeVector3d(0, 0, -1), 1.0, 0.0, 0.5 * kPi);
    AcGePoint3d s, e, mid;
    arc.getStartPoint(s);
    arc.getEndPoint(e);
    arc.getPointAtParam(0.25 * kPi, mid);
    // The plane's y axis is normal x xAxis = (0,1,0). Angle 0 therefore lies at (-1,0,0) and angle
    // pi/2 at (0,1,0), with the middle in the upper left quadrant.
    expectPoint(s, -1, 0, 0, "start");
    expectPoint(e, 0, 1, 0, "end");
    EXPECT_LT(mid.x, 0);
    EXPECT_GT(mid.y, 0);
}

TEST(Curves, PolylineParametersRunOverVertexIndexes)
{
    auto pl = squareWithArc();
    double e = 0;
    pl->getEndParam(e);
    // The whole part of a parameter picks the segment and the fraction the place along it. Four
    // vertices plus the closing segment give the range 0 to 4.
    EXPECT_EQ(e, 4.0);
    struct Case {
        const char* name;
        double param;
        double x, y, dist;
    };
    const double half = 5.0 * kPi;  // length of the semicircle of radius 5
    // At 2.5 the semicircle has turned by pi/2 about (5,10), which gives (5,15) after 10 + 10 +
    // half / 2. At 3.5 the curve is midway down the left side, 5 past the end of the arc.
    const Case cases[] = {
        {"start", 0.0, 0, 0, 0},
        {"inside the first edge", 0.3, 3, 0, 3},
        {"vertex 2", 2.0, 10, 10, 20},
        {"top of the bulge", 2.5, 5, 15, 20 + half / 2},
        {"closing edge midway", 3.5, 0, 5, 20 + half + 5},
        {"end is the start again", 4.0, 0, 0, 30 + half},
    };
    for (const Case& c : cases) {
        AcGePoint3d pt;
        ASSERT_EQ(pl->getPointAtParam(c.param, pt), Acad::eOk) << c.name;
        expectPoint(pt, c.x, c.y, 0, c.name);
        double d = -1;
        ASSERT_EQ(pl->getDistAtParam(c.param, d), Acad::eOk) << c.name;
        EXPECT_NEAR(d, c.dist, kTol) << c.name;
        double back = -1;
        ASSERT_EQ(pl->getParamAtDist(c.dist, back), Acad::eOk) << c.name;
        EXPECT_NEAR(back, c.param == 4.0 ? 4.0 : c.param, 1e-9) << c.name;
        // Parameter 4 and parameter 0 are the same point on a closed polyline, so a point can't be
        // traced back to 4. The distance can, since the full length differs from 0.
        if (c.param < 4.0) {
            ASSERT_EQ(pl->getParamAtPoint(pt, back), Acad::eOk) << c.name;
            EXPECT_NEAR(back, c.param, 1e-9) << c.name;
        }
    }
    double area = 0;
    pl->getArea(area);
    // The square gives 100 and the half disc of radius 5 adds 25 pi / 2.
    EXPECT_NEAR(area, 100.0 + 12.5 * kPi, 1e-9);
    AcDbExtents ext;
    ASSERT_EQ(pl->getGeomExtents(ext), Acad::eOk);
    expectPoint(ext.maxPoint(), 10, 15, 0, "the bulge's top is in the extents");
    AcGePoint3d pt;
    // Being closed does not make the parameter wrap round: values past 4 are refused.
    EXPECT_EQ(pl->getPointAtParam(4.5, pt), Acad::eInvalidInput);
}

TEST(Curves, PolylineDerivativeFollowsTheSegmentLength)
{
    auto pl = squareWithArc();
    AcGeVector3d d;
    ASSERT_EQ(pl->getFirstDeriv(0.5, d), Acad::eOk);
    // One unit of parameter covers the whole segment, so the derivative's length is the segment's
    // length: 10 on the edge, 5 pi on the semicircle.
    EXPECT_NEAR(d.x, 10.0, kTol);
    EXPECT_NEAR(d.y, 0.0, kTol);
    ASSERT_EQ(pl->getFirstDeriv(2.5, d), Acad::eOk);
    EXPECT_NEAR(d.x, -5.0 * kPi, 1e-9) << "at the top of the bulge the curve runs in -x";
    EXPECT_NEAR(d.y, 0.0, 1e-9);
}

TEST(Curves, TransformedArcKeepsItsShapeAndMirrorSwapsItsEnds)
{
    AcDbArc arc({1, 0, 0}, 1.0, 0.0, 0.5 * kPi);
    ASSERT_EQ(arc.transformBy(AcGeMatrix3d::scaling(2.0)), Acad::eOk);
    EXPECT_NEAR(arc.radius(), 2.0, kTol);
    expectPoint(arc.center(), 2, 0, 0, "centre scaled");
    // Mirror in the y axis: x -> -x.
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    ASSERT_EQ(arc.transformBy(mirror), Acad::eOk);
    AcGePoint3d s, e;
    arc.getStartPoint(s);
    arc.getEndPoint(e);
    // After scaling, the arc runs from (4,0) to (2,2) about (2,0). The mirror gives (-4,0) and
    // (-2,2), and running counter-clockwise with the normal up then requires starting at (-2,2).
    expectPoint(s, -2, 2, 0, "old end became the start");
    expectPoint(e, -4, 0, 0, "old start became the end");
    EXPECT_NEAR(arc.normal().z, 1.0, kTol) << "the normal still points up";
    AcGeMatrix3d squash;
    squash.entry[1][1] = 0.5;
    EXPECT_EQ(arc.transformBy(squash), Acad::eCannotScaleNonUniformly);
    EXPECT_NEAR(arc.radius(), 2.0, kTol) << "unchanged after a refused transform";
}

TEST(Curves, MirroredPolylineNegatesItsBulges)
{
    auto pl = squareWithArc();
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    ASSERT_EQ(pl->transformBy(mirror), Acad::eOk);
    double b = 0;
    pl->getBulgeAt(2, b);
    // The vertices keep their order, so the outline now runs clockwise. With the old sign the arc
    // would pass through (-5,5), inside the square, and not through (-5,15).
    EXPECT_NEAR(b, -1.0, kTol);
    AcGePoint3d top;
    pl->getPointAtParam(2.5, top);
    expectPoint(top, -5, 15, 0, "the bulge still bulges outwards");
}

TEST(Curves, OffsetsMoveLinesRightAndEnlargeArcs)
{
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    AcDbVoidPtrArray out;
    ASSERT_EQ(line.getOffsetCurves(2.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    auto* moved = static_cast<AcDbLine*>(out[0]);
    expectPoint(moved->startPoint(), 0, -2, 0, "to the right of travel");
    // removeAll() drops pointers without deleting what they point to, so the entity has to be
    // deleted first.
    delete moved;
    out.removeAll();
    AcDbArc arc({0, 0, 0}, 3.0, 0.0, kPi);
    ASSERT_EQ(arc.getOffsetCurves(1.0, out), Acad::eOk);
    ASSERT_EQ(out.length(), 1);
    EXPECT_NEAR(static_cast<AcDbArc*>(out[0])->radius(), 4.0, kTol);
    delete static_cast<AcDbArc*>(out[0]);
    out.removeAll();
    // 3 - 3 leaves radius 0, which is no arc. The call is refused and adds nothing to the output.
    EXPECT_EQ(arc.getOffsetCurves(-3.0, out), Acad::eInvalidInput);
    EXPECT_EQ(out.length(), 0);
}

TEST(Curves, ExplodedPolylineGivesLinesAndExactArcs)
{
    auto pl = squareWithArc();
    AcDbVoidPtrArray parts;
    ASSERT_EQ(pl->explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 4);
    // Pieces come in segment order, so index 2 is the bulged one, running from angle 0 at (10,10)
    // to pi at (0,10).
    auto* arc = AcDbArc::cast(static_cast<AcRxObject*>(parts[2]));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->radius(), 5.0, kTol);
    expectPoint(arc->center(), 5, 10, 0, "arc centre");
    EXPECT_NEAR(arc->startAngle(), 0.0, kTol);
    EXPECT_NEAR(arc->endAngle(), kPi, kTol);
    for (void* p : parts)
        delete static_cast<AcDbEntity*>(p);
}

TEST(Extents, EmptyBoxAddsNothing)
{
    AcDbExtents a, empty;
    a.addPoint({1, 2, 3});
    // An empty box must count as no points at all; otherwise its placeholder corners would stretch
    // the other box.
    a.addExt(empty);
    expectPoint(a.minPoint(), 1, 2, 3, "min");
    expectPoint(a.maxPoint(), 1, 2, 3, "max");
    empty.addExt(a);
    EXPECT_FALSE(empty.isEmpty());
    a.expandBy({1, 1, 1});
    expectPoint(a.minPoint(), 0, 1, 2, "expanded");
}

TEST(Curves, PolylineSegmentsAsHostGeometry)
{
    auto pl = squareWithArc();
    AcGeCircArc2d arc;
    ASSERT_EQ(pl->getArcSegAt(2, arc), Acad::eOk);
    EXPECT_NEAR(arc.center().x, 5.0, 1e-9);
    EXPECT_NEAR(arc.center().y, 10.0, 1e-9);
    EXPECT_NEAR(arc.radius(), 5.0, 1e-9);
    // A valid index on a segment of the wrong kind gives eNotApplicable, while an index outside 0
    // to 3 gives eInvalidIndex.
    EXPECT_EQ(pl->getArcSegAt(0, arc), Acad::eNotApplicable);
    AcGeLineSeg3d seg;
    ASSERT_EQ(pl->getLineSegAt(0, seg), Acad::eOk);
    EXPECT_EQ(pl->getLineSegAt(2, seg), Acad::eNotApplicable);
    EXPECT_EQ(pl->getLineSegAt(4, seg), Acad::eInvalidIndex);
    EXPECT_EQ(pl->segType(2), AcDbPolyline::kArc);
    EXPECT_EQ(pl->segType(3), AcDbPolyline::kLine) << "the closing segment";
}

TEST(Curves, SplitCurvesCutAtSortedParametersAndPoints)
{
    AcDbLine line({0, 0, 0}, {10, 0, 0});
    AcDbVoidPtrArray pieces;
    // Sorted, the values are 3, 3, 7, 10. The second 3 and the end at 10 would give pieces of no
    // length, so the cuts are at 3 and 7.
    ASSERT_EQ(line.getSplitCurves(AcGeDoubleArray{7.0, 3.0, 10.0, 3.0}, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3) << "an end and a repeat are passed over";
    const double ends[3][2] = {{0, 3}, {3, 7}, {7, 10}};
    for (int i = 0; i < 3; ++i) {
        auto* l = static_cast<AcDbLine*>(pieces[i]);
        EXPECT_NEAR(l->startPoint().x, ends[i][0], kTol) << i;
        EXPECT_NEAR(l->endPoint().x, ends[i][1], kTol) << i;
        delete l;
    }
    pieces.removeAll();
    // 11 is past the line's end at 10, so the whole call is refused and no pieces are made.
    EXPECT_EQ(line.getSplitCurves(AcGeDoubleArray{11.0}, pieces), Acad::eInvalidInput);
    EXPECT_EQ(pieces.length(), 0);

    AcDbArc arc({0, 0, 0}, 1.0, 1.5 * kPi, 0.5 * kPi);
    AcGePoint3dArray at;
    at.append(AcGePoint3d(1, 0, 0));
    ASSERT_EQ(arc.getSplitCurves(at, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    // The cut is at parameter 2 pi, but a piece reports its angles within one turn, so both sides
    // of the cut read 0.
    EXPECT_NEAR(static_cast<AcDbArc*>(pieces[0])->endAngle(), 0.0, kTol);
    EXPECT_NEAR(static_cast<AcDbArc*>(pieces[1])->startAngle(), 0.0, kTol);
    EXPECT_NEAR(static_cast<AcDbArc*>(pieces[1])->endAngle(), 0.5 * kPi, kTol);
    for (void* p : pieces)
        delete static_cast<AcDbArc*>(p);
    pieces.removeAll();

    auto pl = squareWithArc();
    ASSERT_EQ(pl->getSplitCurves(AcGeDoubleArray{2.5}, pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 2);
    auto* first = static_cast<AcDbPolyline*>(pieces[0]);
    auto* second = static_cast<AcDbPolyline*>(pieces[1]);
    // Vertices 0, 1 and 2 plus the cut point make four. The second piece has the cut point, (0,10)
    // and the repeated start (0,0).
    EXPECT_EQ(first->numVerts(), 4u);
    double bulge = 0;
    first->getBulgeAt(2, bulge);
    // The remaining sweep is pi/2, and a quarter of that is pi/8, so the bulge drops from 1 to
    // about 0.414.
    EXPECT_NEAR(bulge, std::tan(kPi / 8), 1e-12) << "a quarter circle is left of the half";
    AcGePoint3d end;
    first->getEndPoint(end);
    expectPoint(end, 5, 15, 0, "cut at the top of the bulge");
    EXPECT_EQ(second->numVerts(), 3u);
    second->getEndPoint(end);
    expectPoint(end, 0, 0, 0, "the closed polyline's last piece ends at its start");
    double l1 = 0, l2 = 0;
    // Open pieces with 4 and 3 vertices end at parameters 3 and 2. Their lengths are 20 + 2.5 pi
    // and 2.5 pi + 10.
    first->getDistAtParam(3.0, l1);
    second->getDistAtParam(2.0, l2);
    EXPECT_NEAR(l1 + l2, 30 + 5 * kPi, 1e-9) << "the pieces add up to the whole";
    delete first;
    delete second;
}
