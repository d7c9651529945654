// Curve queries by object id: lengths, areas and extents of a table of curves checked
// against Boost.Geometry on densely sampled copies, end points, points by parameter and
// by distance, nearest points, intersections, arc data, the host curves made from
// entities, and visibility in the view.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>

#include <host/sim/ed.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/frame/QzTrack.h>
#include <qzbase/geometry/QzCurveQuery.h>
#include <qzbase/geometry/QzGeoBase.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = AcGe::kPi;
const wchar_t* const kCmdLog = L"C:\\QzSoft\\bin\\CMD.log";

namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
using BLine = bg::model::linestring<BPoint>;
using BPolygon = bg::model::polygon<BPoint, false, false>;  // counter-clockwise, open

// Points compared within 1e-9.
AcGeTol Near()
{
    // Only the point tolerance is set; the vector tolerance keeps its default, so this object
    // suits isEqualTo on points and not on directions.
    AcGeTol tol;
    tol.setEqualPoint(1e-9);
    return tol;
}

// The fixture's helpers are static so that they can be called without a fixture object: the
// capture-free lambdas in the case tables use them, and so does the free function Curves(). Each
// helper that makes a curve puts a new entity into the drawing and hands back its id, and the
// tests then query the curve by that id alone. Outputs are preset to values no correct answer has
// (-1, 99, or the point (-7, -7, -7)), so a test can tell a value that was written from one that
// was left alone.
class CurveQuery : public QzLibTest {
public:
    // Appends a new entity to the drawing; the drawing owns it afterwards.
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        AcDbObjectId id;
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void. If the append fails, the failure is recorded and the id is still
        // returned, so later checks in the same test may fail as a consequence.
        EXPECT_EQ(QzFun::ent::AddToDb(QZ_TRACK(entity), id), 1);
        return id;
    }
    static AcDbObjectId Line(AcGePoint3d a, AcGePoint3d b) { return Add(new AcDbLine(a, b)); }
    static AcDbObjectId Arc(AcGePoint3d c, AcGeVector3d normal, double r, double start, double end)
    {
        return Add(new AcDbArc(c, normal, r, start, end));
    }
    // A polyline through the plan points with one bulge per vertex.
    static AcDbObjectId Pline(const std::vector<AcGePoint2d>& pts, const std::vector<double>& bulges, bool closed)
    {
        // The bulges are read by vertex index without a check, so the vector must hold at least as
        // many values as there are points. The bulge of vertex i shapes the segment that leaves
        // it; the last one therefore matters only when the polyline is closed.
        auto* pl = new AcDbPolyline();
        for (size_t i = 0; i < pts.size(); ++i)
            pl->addVertexAt(static_cast<unsigned>(i), pts[i], bulges[i]);
        pl->setClosed(closed);
        return Add(pl);
    }
    // Erasing marks the object in the database but leaves its id non-null, which gives the tests
    // an id that differs from kNull and still cannot be opened normally. The object has to be
    // closed again, or it would stay open for write and block later opens.
    static void EraseIt(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        obj->erase();
        obj->close();
    }
    // The search runs over the raw bytes of the whole log file, so the wide text goes through
    // Gbk() first to be compared in the same form. A hit says that the text is somewhere in the
    // file, not which call wrote it.
    static bool LogHas(const wchar_t* text) { return FileBytes(kCmdLog).find(Gbk(text)) != std::string::npos; }
};

// ---- independent samples of the curves ---------------------------------------------------

// The points of a plan circular arc about c from angle a0 sweeping `sweep` (signed),
// seen in a plane whose x and y axes are (ux, uy) and (vx, vy) in plan.
void SampleArc(std::vector<BPoint>& out, double cx, double cy, double r, double a0, double sweep,
               double ux = 1, double uy = 0, double vx = 0, double vy = 1, int n = 20000)
{
    // Both ends are included, which gives n + 1 points. With the default n a full turn has steps
    // of about 3.1e-4 rad, and a chord then strays from the arc by r * step^2 / 8, about 6e-8 for
    // r = 5. The tolerances of the comparisons rest on this, so a smaller n needs looser ones.
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + sweep * i / n;
        const double lx = r * std::cos(a), ly = r * std::sin(a);
        // The point is first taken in the arc's own plane and then carried into plan by the two
        // axes. For centre (3, 1), r = 4, angle pi/6 and axes (-1, 0) and (0, 1), the local point
        // (3.464, 2) becomes (-0.464, 3). The mirrored x axis also makes a growing angle run
        // clockwise in plan.
        out.emplace_back(cx + lx * ux + ly * vx, cy + lx * uy + ly * vy);
    }
}

// The points of a polyline path from independent bulge arithmetic.
std::vector<BPoint> SamplePath(const std::vector<AcGePoint2d>& pts, const std::vector<double>& bulges, bool closed)
{
    std::vector<BPoint> out;
    const size_t n = pts.size();
    // An open path has one segment fewer than it has vertices. A closed one has a further segment
    // from the last vertex to the first, which the modulo in the loop supplies.
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const AcGePoint2d a = pts[i], b = pts[(i + 1) % n];
        const double bulge = bulges[i];
        // A straight segment must leave here: its sweep is zero, and the radius below would divide
        // by sin(0). Its two ends describe it fully. Since each segment writes both of its ends,
        // inner vertices occur twice in the result; the zero-length steps add nothing to length,
        // area or extents.
        if (std::fabs(bulge) < 1e-12) {
            out.emplace_back(a.x, a.y);
            out.emplace_back(b.x, b.y);
            continue;
        }
        // A bulge is the tangent of a quarter of the included angle, negative for a clockwise arc.
        // The segment (10, 0) to (10, 6) with bulge 0.6 has a sweep of 2.162 rad, a chord of 6 and
        // a radius of 6 / (2 * sin(1.081)) = 3.4.
        const double sweep = 4.0 * std::atan(bulge);
        const double chord = std::hypot(b.x - a.x, b.y - a.y);
        const double r = chord / (2.0 * std::sin(std::fabs(sweep) / 2.0));
        // The centre lies on the chord's bisector, to the left for a positive bulge.
        const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
        // The cosine turns negative once the sweep exceeds a half turn, which moves the centre to
        // the other side of the chord without a special case. It is the same for either sign of
        // the sweep, so the side for a clockwise arc has to come from s. For the segment with
        // bulge 0.6, d = 1.6 and the left normal is (-1, 0), so the centre is (8.4, 3) and the arc
        // reaches x = 11.8.
        const double d = r * std::cos(sweep / 2.0);
        const double nx = -(b.y - a.y) / chord, ny = (b.x - a.x) / chord;
        const double s = sweep > 0 ? 1.0 : -1.0;
        const double cx = mx + s * d * nx, cy = my + s * d * ny;
        SampleArc(out, cx, cy, r, std::atan2(a.y - cy, a.x - cx), sweep);
    }
    return out;
}

// One row of the comparison table: a way to make the entity and, worked out separately from it,
// points along the same curve. The two must describe the same geometry, so a change to the
// entity's numbers has to be repeated in the samples.
struct CurveCase {
    const char* name;
    // A function and not an id, so that building the table adds nothing to the drawing; each call
    // adds a new entity.
    std::function<AcDbObjectId()> make;
    std::vector<BPoint> samples;  // along the curve, from start to end
    // Samples of a ring need not repeat the first point at the end. Tests that want a linestring
    // append it themselves, and the polygon type closes its ring implicitly.
    bool closed;                  // the samples form a ring
};

std::vector<CurveCase> Curves()
{
    std::vector<CurveCase> cases;
    cases.push_back({"line", [] { return CurveQuery::Line({-3, 2, 0}, {7, -4, 0}); }, {{-3, 2}, {7, -4}}, false});
    {
        std::vector<BPoint> s;
        // SampleArc takes a start and a sweep where the entity takes a start and an end angle: 3 *
        // pi / 2 - pi / 6 = 4 * pi / 3.
        SampleArc(s, 1, 2, 5, kPi / 6, 4 * kPi / 3);
        cases.push_back({"arc, normal +z", [] { return CurveQuery::Arc({1, 2, 0}, AcGeVector3d::kZAxis, 5, kPi / 6, 3 * kPi / 2); },
                         s, false});
    }
    {
        // Normal -z: the plane's x axis is -x (arbitrary-axis rule) and its y axis +y.
        // (Another circle than the arc above: co-circular overlaps give no points.)
        std::vector<BPoint> s;
        SampleArc(s, 3, 1, 4, kPi / 6, 4 * kPi / 3, -1, 0, 0, 1);
        cases.push_back({"arc, normal -z", [] { return CurveQuery::Arc({3, 1, 0}, -AcGeVector3d::kZAxis, 4, kPi / 6, 3 * kPi / 2); },
                         s, false});
    }
    {
        std::vector<BPoint> s;
        SampleArc(s, -4, 3, 2.5, 0, 2 * kPi);
        // The sample at 2 * pi falls on the one at angle 0 and is dropped, since the closing step
        // is added later by the users of a closed case.
        s.pop_back();
        cases.push_back({"circle", [] { return CurveQuery::Add(new AcDbCircle({-4, 3, 0}, AcGeVector3d::kZAxis, 2.5)); },
                         s, true});
    }
    {
        const std::vector<AcGePoint2d> pts{{0, 0}, {10, 0}, {10, 6}, {4, 9}};
        // The 0.6 belongs to the segment from (10, 0) to (10, 6) and the -0.4 to the one from (10,
        // 6) to (4, 9), so both turning directions are covered. The last value shapes nothing
        // while the polyline is open.
        const std::vector<double> bulges{0.0, 0.6, -0.4, 0.0};
        cases.push_back({"open polyline with arcs", [=] { return CurveQuery::Pline(pts, bulges, false); },
                         SamplePath(pts, bulges, false), false});
    }
    {
        const std::vector<AcGePoint2d> pts{{0, 0}, {8, 0}, {8, 5}, {0, 5}};
        // The last bulge belongs to the closing segment from (0, 5) back to (0, 0). The vertices
        // run counter-clockwise, so the 0.5 swells the right side outward by 0.5 * 5 / 2 = 1.25,
        // to x = 9.25, while the -0.3 dents the left side inward by 0.75.
        const std::vector<double> bulges{0.0, 0.5, 0.0, -0.3};
        // The closing segment already ends at the first vertex, and that point is kept here,
        // unlike for the circle. The point appended later then adds a step of practically no
        // length.
        auto s = SamplePath(pts, bulges, true);
        cases.push_back({"closed polyline with arcs", [=] { return CurveQuery::Pline(pts, bulges, true); }, s, true});
    }
    // Ellipses far from the rest: the host computes no ellipse crossings.
    const auto sampleEllipse = [](double cx, double t0, double t1) {
        // Centre (cx, 60), major axis (6, 2), ratio 0.5: minor axis (-1, 3).
        std::vector<BPoint> s;
        const int n = 20000;
        for (int i = 0; i <= n; ++i) {
            const double t = t0 + (t1 - t0) * i / n;
            // Centre plus cos t times the major axis plus sin t times the minor axis. The
            // parameter t is not the angle seen from the centre, except at the ends of the axes.
            s.emplace_back(cx + 6 * std::cos(t) - std::sin(t), 60 + 2 * std::cos(t) + 3 * std::sin(t));
        }
        return s;
    };
    {
        auto s = sampleEllipse(60, 0, 2 * kPi);
        s.pop_back();
        cases.push_back({"ellipse", [] { return CurveQuery::Add(new AcDbEllipse({60, 60, 0}, AcGeVector3d::kZAxis, {6, 2, 0}, 0.5)); },
                         s, true});
    }
    {
        // Angles 0.3 and 4.0 from the major axis; parameter atan2(sin a, ratio cos a).
        const double t0 = std::atan2(std::sin(0.3), 0.5 * std::cos(0.3));
        // atan2 answers in (-pi, pi], here about -1.978 for the angle 4.0; a full turn brings it
        // to 4.305, above the start parameter of 0.554. Without the turn the samples would run
        // backwards from 0.554 and cover the rest of the ellipse instead of the arc.
        const double t1 = std::atan2(std::sin(4.0), 0.5 * std::cos(4.0)) + 2 * kPi;
        cases.push_back({"elliptical arc",
                         [] { return CurveQuery::Add(new AcDbEllipse({90, 60, 0}, AcGeVector3d::kZAxis, {6, 2, 0}, 0.5, 0.3, 4.0)); },
                         sampleEllipse(90, t0, t1), false});
    }
    return cases;
}

// The ring type is open, so the last sample is joined to the first by a straight edge. For an open
// curve this gives the area between the curve and its chord: the arc of radius 5 and sweep 4 * pi
// / 3 yields 12.5 * (4.189 + 0.866) = 63.19. The two points of the line enclose nothing and give
// 0.
double SampleArea(const CurveCase& c)
{
    BPolygon poly;
    for (const BPoint& p : c.samples)
        bg::append(poly.outer(), p);
    bg::correct(poly);  // either orientation: the host's area is never negative here
    return std::fabs(bg::area(poly));
}

}  // namespace

// ---- lengths, areas and extents against Boost.Geometry ---------------------------------------

TEST_F(CurveQuery, LengthsAreasAndExtentsAgreeWithBoostGeometry)
{
    for (const CurveCase& c : Curves()) {
        const AcDbObjectId id = c.make();
        BLine line(c.samples.begin(), c.samples.end());
        // A linestring does not close itself; without this point the length would lack the last
        // step of the ring. SampleArea reads the samples directly and is not affected.
        if (c.closed)
            line.push_back(c.samples.front());

        double length = -1;
        ASSERT_EQ(QzFun::geo::GetLenth(id, length), 1) << c.name;
        // A sampled length is short by a factor of about step^2 / 24. For the circle of radius 2.5
        // that is some 6e-8 in 15.7, well inside 1e-6.
        EXPECT_NEAR(length, bg::length(line), 1e-6) << c.name;

        double area = -1;
        ASSERT_EQ(QzFun::geo::GetArea(id, area), 1) << c.name;
        // The tolerance is wider than for lengths because the slivers between chords and arc add
        // up to more: about 3e-7 for the circle of area 19.6.
        EXPECT_NEAR(area, SampleArea(c), 1e-5) << c.name;

        AcDbExtents box;
        ASSERT_EQ(QzFun::geo::GetExtentOfEnt(id, box), 1) << c.name;
        bg::model::box<BPoint> env;
        // The envelope is the smallest and largest sample coordinate. An extreme that lies between
        // two samples is missed by no more than the tiny height of the arc over its chord. The
        // curves lie in the plane z = 0, so x and y suffice.
        bg::envelope(line, env);
        EXPECT_NEAR(box.minPoint().x, env.min_corner().x(), 1e-6) << c.name;
        EXPECT_NEAR(box.minPoint().y, env.min_corner().y(), 1e-6) << c.name;
        EXPECT_NEAR(box.maxPoint().x, env.max_corner().x(), 1e-6) << c.name;
        EXPECT_NEAR(box.maxPoint().y, env.max_corner().y(), 1e-6) << c.name;
    }
}

TEST_F(CurveQuery, IntersectionsOfEveryPairAgreeWithBoostGeometry)
{
    const std::vector<CurveCase> cases = Curves();
    // The ids run parallel to the cases, and each entity is made once. Later loops rely on ids[i]
    // and cases[i] meaning the same curve.
    std::vector<AcDbObjectId> ids;
    for (const CurveCase& c : cases)
        ids.push_back(c.make());
    int crossingPairs = 0;
    for (size_t i = 0; i < cases.size(); ++i) {
        // Starting at i + 1 takes each pair once and leaves out a curve against itself.
        for (size_t j = i + 1; j < cases.size(); ++j) {
            const std::string name = std::string(cases[i].name) + " x " + cases[j].name;
            BLine a(cases[i].samples.begin(), cases[i].samples.end()), b(cases[j].samples.begin(), cases[j].samples.end());
            if (cases[i].closed)
                a.push_back(cases[i].samples.front());
            if (cases[j].closed)
                b.push_back(cases[j].samples.front());
            std::vector<BPoint> found, theirs;
            bg::intersection(a, b, found);
            // A touching point falls on a sample vertex and comes back twice.
            for (const BPoint& t : found) {
                // Points closer than 1e-6 count as one. A quadratic search is enough, because a
                // pair of these curves has few crossings.
                bool seen = false;
                for (const BPoint& u : theirs)
                    seen = seen || std::hypot(t.x() - u.x(), t.y() - u.y()) < 1e-6;
                if (!seen)
                    theirs.push_back(t);
            }
            AcGePoint3dArray ours;
            const int result = QzFun::geo::GetIntersectPts(ids[i], ids[j], ours, AcDb::kOnBothOperands);
            EXPECT_EQ(result, theirs.empty() ? 0 : 1) << name;
            // The result is 0 or 1, so the sum counts pairs with a crossing and not the points.
            crossingPairs += result;
            std::string listed;
            for (const BPoint& t : theirs)
                listed += " b(" + std::to_string(t.x()) + "," + std::to_string(t.y()) + ")";
            // In a failure message b(...) marks the points found by Boost and h(...) those from
            // GetIntersectPts, so the two lists can be set side by side.
            for (int k = 0; k < ours.length(); ++k)
                listed += " h(" + std::to_string(ours[k].x) + "," + std::to_string(ours[k].y) + ")";
            // The counts have to agree before the distances are looked at. The loop below only
            // searches a partner for each Boost point, so a surplus point in the other list would
            // show up nowhere else.
            ASSERT_EQ(ours.length(), static_cast<int>(theirs.size())) << name << listed;
            for (const BPoint& t : theirs) {
                double best = 1e300;
                for (int k = 0; k < ours.length(); ++k)
                    best = std::min(best, std::hypot(ours[k].x - t.x(), ours[k].y - t.y()));
                // Wider than the 1e-6 used to merge points: where two curves cross at a shallow
                // angle, the small gap between chord and arc moves the crossing by more than the
                // gap itself.
                EXPECT_LT(best, 1e-5) << name;
            }
        }
    }
    // Guards against an empty success: two empty lists agree, so a table whose curves no longer
    // met would pass each check above.
    EXPECT_GE(crossingPairs, 8) << "the table exercises crossings of every kind";
}

// ---- lengths -------------------------------------------------------------------------------------

TEST_F(CurveQuery, GetLenthOfPolylinesAndArcs)
{
    struct Case { const char* name; std::function<AcDbObjectId()> make; double expected; };
    // The expected values follow by hand. Two vertices 2 apart with bulges of 1 form two half
    // circles of radius 1, so 2 * pi. The arc from 3pi/2 to pi/2 passes through angle 0 and sweeps
    // pi, times radius 2. A single vertex has no segment, so its bulge is without effect; its
    // length is 0 and the call still succeeds.
    const Case cases[] = {
        {"closed unit square", [] { return Pline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 0}, true); }, 4.0},
        {"open unit square", [] { return Pline({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0, 0, 0}, false); }, 3.0},
        {"closed two-vertex circle of bulges 1, 1", [] { return Pline({{0, 0}, {2, 0}}, {1, 1}, true); }, 2 * kPi},
        {"single vertex", [] { return Pline({{3, 3}}, {0.5}, false); }, 0.0},
        {"arc 3pi/2 to pi/2, normal +z", [] { return Arc({0, 0, 0}, AcGeVector3d::kZAxis, 2, 1.5 * kPi, 0.5 * kPi); }, 2 * kPi},
        {"arc 0 to pi/2, normal +z", [] { return Arc({0, 0, 0}, AcGeVector3d::kZAxis, 2, 0, 0.5 * kPi); }, kPi},
    };
    for (const Case& c : cases) {
        double length = -1;
        EXPECT_EQ(QzFun::geo::GetLenth(c.make(), length), 1) << c.name;
        // These lengths have exact formulas, so the tolerance is at rounding level, unlike in the
        // comparison with sampled curves.
        EXPECT_NEAR(length, c.expected, 1e-12) << c.name;
    }
}

TEST_F(CurveQuery, GetLenthOfAnArcWithADownwardNormalIsItsOwnSweepNotTheComplement)
{
    // The angles are counted about the arc's own normal, so turning the normal over mirrors the
    // arc but keeps its sweep: 2 * pi/2 = pi. The complement would be 3 * pi.
    const AcDbObjectId id = Arc({0, 0, 0}, -AcGeVector3d::kZAxis, 2, 0, 0.5 * kPi);
    double length = -1;
    ASSERT_EQ(QzFun::geo::GetLenth(id, length), 1);
    EXPECT_NEAR(length, kPi, 1e-12);
}

TEST_F(CurveQuery, GetLenthMeasuresEveryCurveAlongItselfInDoublePrecision)
{
    struct Case { const char* name; std::function<AcDbObjectId()> make; double expected; double tol; };
    // The long line ends at a value a double holds exactly but a float would round to 123456792.
    // Doubles of that size are about 1.5e-8 apart, so its tolerance of 1e-9 amounts to asking for
    // the exact value. The line out of plan has a plan length of 5 and a spatial length of sqrt(9
    // + 16 + 144) = 13.
    const Case cases[] = {
        {"circle, not its zero chord", [] { return Add(new AcDbCircle({5, 5, 0}, AcGeVector3d::kZAxis, 3)); }, 6 * kPi, 1e-12},
        {"tilted circle", [] { return Add(new AcDbCircle({5, 5, 1}, AcGeVector3d(1, 1, 1), 3)); }, 6 * kPi, 1e-12},
        {"line out of plan: its spatial length", [] { return Line({0, 0, 0}, {3, 4, 12}); }, 13.0, 1e-12},
        {"half an ellipse 2 by 1 (half of 9.688448220547675)",
         [] { return Add(new AcDbEllipse({0, 0, 0}, AcGeVector3d::kZAxis, {2, 0, 0}, 0.5, 0, kPi)); }, 4.8442241102738375, 1e-9},
        {"long line, beyond single precision", [] { return Line({0, 0, 0}, {123456789.125, 0, 0}); }, 123456789.125, 1e-9},
    };
    for (const Case& c : cases) {
        double length = -1;
        EXPECT_EQ(QzFun::geo::GetLenth(c.make(), length), 1) << c.name;
        EXPECT_NEAR(length, c.expected, c.tol) << c.name;
    }
}

TEST_F(CurveQuery, GetLenthRefusalsClearTheLength)
{
    const AcDbObjectId text = Add(new AcDbText({0, 0, 0}, L"t", AcDbObjectId::kNull, 1, 0));
    const AcDbObjectId ray = Add(new AcDbRay());
    struct Case { const char* name; AcDbObjectId id; };
    const Case cases[] = {{"null id", AcDbObjectId::kNull}, {"not a curve", text}, {"unbounded ray", ray}};
    for (const Case& c : cases) {
        // Preset to a value other than 0, so that the zero checked below must have been written by
        // the refusing call.
        double length = 99;
        EXPECT_EQ(QzFun::geo::GetLenth(c.id, length), 0) << c.name;
        EXPECT_EQ(length, 0.0) << c.name;
    }
    double length = 99;
    // The cast picks the overload that takes a curve pointer; it clears the length on refusal just
    // as the id overload does.
    EXPECT_EQ(QzFun::geo::GetLenth(static_cast<const AcDbCurve*>(nullptr), length), 0);
    EXPECT_EQ(length, 0.0);
}

TEST_F(CurveQuery, GetLenthOfHostCurves)
{
    double length = -1;
    EXPECT_EQ(QzFun::geo::GetLenth(AcGeCircArc3d(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2, 0, kPi), length), 1);
    EXPECT_NEAR(length, 2 * kPi, 1e-12);
    EXPECT_EQ(QzFun::geo::GetLenth(AcGeLineSeg3d(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 3, 4)), length), 1);
    EXPECT_NEAR(length, 5.0, 1e-12);
    // The overload for host curves behaves differently on refusal: it leaves the caller's value as
    // it was, so 7 has to survive.
    length = 7;
    EXPECT_EQ(QzFun::geo::GetLenth(AcGeLine3d(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), length), 0) << "no start point";
    EXPECT_EQ(length, 7.0);
}

// ---- end points ------------------------------------------------------------------------------------

TEST_F(CurveQuery, EndPointsAndTheirSelectors)
{
    const AcDbObjectId id = Line({1, 2, 3}, {4, 6, 3});
    AcGePoint3d s, e, p, mid;
    ASSERT_EQ(QzFun::geo::GetEndPt(id, s, e), 1);
    EXPECT_EQ(s, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(e, AcGePoint3d(4, 6, 3));
    // The two selecting functions name the ends differently: GetCurvePt takes 0 for the start and
    // 1 for the end, GetPointOfCurve takes an enum value. Both must agree with what GetEndPt
    // delivered.
    EXPECT_EQ(QzFun::geo::GetCurvePt(id, p, 0), 1);
    EXPECT_EQ(p, s);
    EXPECT_EQ(QzFun::geo::GetCurvePt(id, p, 1), 1);
    EXPECT_EQ(p, e);
    EXPECT_EQ(QzFun::geo::GetPointOfCurve(id, QZE::ePointStart, p), 1);
    EXPECT_EQ(p, s);
    EXPECT_EQ(QzFun::geo::GetPointOfCurve(id, QZE::ePointEnd, p), 1);
    EXPECT_EQ(p, e);
    ASSERT_EQ(QzFun::geo::GetMidPtOfLine(id, mid), 1);
    EXPECT_EQ(mid, AcGePoint3d(2.5, 4, 3));
}

TEST_F(CurveQuery, EndPointRefusalsLeaveThePointAndLogOnlyABadSelector)
{
    const AcDbObjectId id = Line({1, 2, 3}, {4, 6, 3});
    // A point on none of the curves here, so an output that was written by mistake would be
    // noticed.
    const AcGePoint3d sentinel(-7, -7, -7);
    AcGePoint3d p = sentinel, q = sentinel;
    EXPECT_EQ(QzFun::geo::GetCurvePt(id, p, 2), 0);
    EXPECT_EQ(p, sentinel);
    EXPECT_TRUE(LogHas(L"参数错误!nStartOrEnd,只接受0和1"));
    EXPECT_EQ(QzFun::geo::GetPointOfCurve(id, QZE::ePointNone, p), 0);
    EXPECT_EQ(p, sentinel);
    // A ray has a start but no end: the failed host query answers 0.
    const AcDbObjectId ray = Add(new AcDbRay());
    EXPECT_EQ(QzFun::geo::GetPointOfCurve(ray, QZE::ePointEnd, p), 0);
    EXPECT_EQ(p, sentinel);
    // Neither output is touched although the ray does have a start: the two points are delivered
    // together or not at all.
    EXPECT_EQ(QzFun::geo::GetEndPt(ray, p, q), 0);
    EXPECT_EQ(p, sentinel);
    EXPECT_EQ(q, sentinel);
    // Nothing may have been put before the user by any of the calls above; the bad selector is
    // reported in the log alone.
    EXPECT_TRUE(host::sim::shown().empty());
}

// ---- points, parameters and distances ------------------------------------------------------------

TEST_F(CurveQuery, ParametersAndDistancesComeFromTheHost)
{
    const AcDbObjectId id = Line({0, 0, 0}, {10, 0, 0});
    AcGePoint3d p(-7, -7, -7);
    double v = -1;
    // The parameter of a line is the distance from its start, so 4 lies at x = 4 and the valid
    // range is 0 to 10.
    EXPECT_EQ(QzFun::geo::GetPtOfParam(id, 4, p), 1);
    EXPECT_EQ(p, AcGePoint3d(4, 0, 0));
    p.set(-7, -7, -7);
    // There is no tolerance at the ends of the range: even 1e-9 before the start is refused.
    EXPECT_EQ(QzFun::geo::GetPtOfParam(id, -1e-9, p), 0);
    EXPECT_EQ(QzFun::geo::GetPtOfParam(id, 11, p), 0);
    EXPECT_EQ(p, AcGePoint3d(-7, -7, -7));
    EXPECT_EQ(QzFun::geo::GetParamOfCurve(id, {6, 0, 0}, v), 1);
    EXPECT_NEAR(v, 6, 1e-12);
    EXPECT_EQ(QzFun::geo::GetDisOfPt(id, {2.5, 0, 0}, v), 1);
    EXPECT_NEAR(v, 2.5, 1e-12);
    // Reset so that the check below shows the refused call left the value alone, and not that an
    // earlier result happened to stay.
    v = -1;
    EXPECT_EQ(QzFun::geo::GetDisOfPt(id, {2.5, 1, 0}, v), 0) << "off the curve";
    EXPECT_EQ(v, -1);
}

TEST_F(CurveQuery, GetPointOfCurveByDistanceFromEitherEnd)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    const AcDbObjectId arc = Arc({0, 0, 0}, AcGeVector3d::kZAxis, 10, 0, kPi / 2);
    // Half the length of the arc, which is 10 * pi / 2, so going back this far from the end at (0,
    // 10) arrives at 45 degrees.
    const double quarter = 10 * kPi / 4;
    struct Case { const char* name; AcDbObjectId id; AcGePoint3d end; double d; int result; AcGePoint3d expected; };
    const AcGePoint3d none(-7, -7, -7);
    // The given point selects the end to count from, and the distance runs inward from there: 10 -
    // 3 = 7 from the far end. The point is matched to an end within a tolerance that accepts
    // 0.5e-6 and rejects 1e-5.
    const Case cases[] = {
        {"line from the start", line, {0, 0, 0}, 3, 1, {3, 0, 0}},
        {"line from the end", line, {10, 0, 0}, 3, 1, {7, 0, 0}},
        {"negative distance taken as its size", line, {10, 0, 0}, -3, 1, {7, 0, 0}},
        {"within 1e-6 of the start", line, {0, 0.5e-6, 0}, 3, 1, {3, 0, 0}},
        {"1e-5 from both ends", line, {0, 1e-5, 0}, 3, 0, none},
        {"from the end, longer than the curve", line, {10, 0, 0}, 10.5, 0, none},
        {"from the start, beyond the curve: the host finds no point", line, {0, 0, 0}, 10.5, 0, none},
        {"arc from the end", arc, {0, 10, 0}, quarter, 1, {10 * std::cos(kPi / 4), 10 * std::sin(kPi / 4), 0}},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = none;
        EXPECT_EQ(QzFun::geo::GetPointOfCurve(c.id, c.end, c.d, p), c.result) << c.name;
        // Refused cases expect the preset point, so the same comparison also proves that a failing
        // call leaves the output alone.
        EXPECT_TRUE(p.isEqualTo(c.expected, Near())) << c.name;
    }
}

TEST_F(CurveQuery, GetPtByDisToFixPtCountsFromTheFixedPoint)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    struct Case { const char* name; AcGePoint3d fixed; double d; int result; AcGePoint3d expected; };
    const AcGePoint3d none(-7, -7, -7);
    // Here the sign counts, unlike in GetPointOfCurve with an end point: 6 - 4 = 2. A fixed point
    // off the curve is not projected onto it; (2, 5, 0) with 3 gives x = 3, where a projection
    // would have given 5. In the last case 8 + 3 passes the end at 10.
    const Case cases[] = {
        {"on the curve", {2, 0, 0}, 3, 1, {5, 0, 0}},
        {"backwards", {6, 0, 0}, -4, 1, {2, 0, 0}},
        {"off the curve counts from the start", {2, 5, 0}, 3, 1, {3, 0, 0}},
        {"beyond the end: no point", {8, 0, 0}, 3, 0, none},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = none;
        EXPECT_EQ(QzFun::geo::GetPtByDisToFixPt(line, c.fixed, c.d, p), c.result) << c.name;
        EXPECT_TRUE(p.isEqualTo(c.expected, Near())) << c.name;
    }
}

TEST_F(CurveQuery, GetPtByDisOnLineExtendsBeyondOrRunsBack)
{
    // The line climbs by 5 over its length, which tells a distance in plan from one in space. Two
    // units beyond the end give (12, 0, 5), with the height of that end kept; measured along the
    // slope the point would be about (11.79, 0, 5.89).
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 5});
    struct Case { const char* name; AcGePoint3d p; double d; int result; AcGePoint3d expected; };
    const AcGePoint3d none(-7, -7, -7);
    // A positive distance leads away from the line at whichever end is given, a negative one back
    // along it. The point (5, 0, 0) matches neither end and is refused.
    const Case cases[] = {
        {"beyond the end", {10, 0, 5}, 2, 1, {12, 0, 5}},
        {"back from the end", {10, 0, 5}, -2, 1, {8, 0, 5}},
        {"beyond the start", {0, 0, 0}, 2, 1, {-2, 0, 0}},
        {"a distance below the tolerance gives the end", {10, 0, 5}, 0.5e-6, 1, {10, 0, 5}},
        {"from the middle", {5, 0, 0}, 2, 0, none},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = none;
        EXPECT_EQ(QzFun::geo::GetPtByDisOnLine(line, c.p, c.d, p), c.result) << c.name;
        EXPECT_TRUE(p.isEqualTo(c.expected, Near())) << c.name;
    }
}

TEST_F(CurveQuery, GetPtByDisOnArcContinuesAlongTheCircleOrRunsBack)
{
    // The distance q spans 45 degrees on this circle, so the expected points lie at multiples of
    // pi / 4.
    const double r = 10, q = r * kPi / 4;
    const auto at = [r](double a) { return AcGePoint3d(r * std::cos(a), r * std::sin(a), 0); };
    // The same quarter circle drawn with either normal: from (10, 0) to (0, 10).
    const AcDbObjectId up = Arc({0, 0, 0}, AcGeVector3d::kZAxis, r, 0, kPi / 2);
    // With the normal turned over, the angle a stands for (-10 cos a, 10 sin a). So pi/2 is (0,
    // 10) and pi is (10, 0): this arc covers the same quarter but starts where the other one ends.
    const AcDbObjectId down = Arc({0, 0, 0}, -AcGeVector3d::kZAxis, r, kPi / 2, kPi);
    AcGePoint3d s, e;
    // Confirms which end is the start before the table relies on it; with the ends exchanged, the
    // cases for the -z arc would test something other than their names say.
    ASSERT_EQ(QzFun::geo::GetEndPt(down, s, e), 1);
    ASSERT_TRUE(s.isEqualTo(at(kPi / 2), Near()));
    ASSERT_TRUE(e.isEqualTo(at(0), Near()));

    struct Case { const char* name; AcDbObjectId id; AcGePoint3d p; double d; int result; AcGePoint3d expected; };
    const AcGePoint3d none(-7, -7, -7);
    // As on a line, a positive distance leaves the arc at the given end and a negative one runs
    // back onto it, whichever way the normal points. From (10, 0) a positive q therefore goes to
    // -45 degrees. A zero distance is refused, whereas GetPtByDisOnLine answers a tiny one with
    // the end itself.
    const Case cases[] = {
        {"+z back from the end", up, at(kPi / 2), -q, 1, at(kPi / 4)},
        {"+z beyond the end", up, at(kPi / 2), q, 1, at(3 * kPi / 4)},
        {"+z beyond the start", up, at(0), q, 1, at(-kPi / 4)},
        {"-z back from its end", down, at(0), -q, 1, at(kPi / 4)},
        {"-z beyond its start", down, at(kPi / 2), q, 1, at(3 * kPi / 4)},
        {"from the middle", up, at(kPi / 4), q, 0, none},
        {"a zero distance", up, at(0), 0.0, 0, none},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = none;
        EXPECT_EQ(QzFun::geo::GetPtByDisOnArc(c.id, c.p, c.d, p), c.result) << c.name;
        EXPECT_TRUE(p.isEqualTo(c.expected, Near()))
            << c.name << ": (" << p.x << ", " << p.y << ")";
    }
    AcGePoint3d p = none;
    EXPECT_EQ(QzFun::geo::GetPtByDisOnArc(Line({0, 0, 0}, {1, 0, 0}), {0, 0, 0}, -0.5, p), 0) << "a line";
    EXPECT_EQ(p, none);
}

TEST_F(CurveQuery, GetPtDisEndPtRefusesTinyDistancesUnboundedCurvesAndPointsAtNeitherEnd)
{
    const AcGeLineSeg3d seg(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    const AcGePoint3d none(-7, -7, -7);
    // The curve is held by pointer because the rows mix two classes derived from AcGeCurve3d. The
    // curves are declared before the table and so outlive it.
    struct Case { const char* name; const AcGeCurve3d* curve; AcGePoint3d p; double d; int result; AcGePoint3d expected; };
    const AcGeLine3d unbounded(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    // The expected points follow the curve's direction: 0 + 4 = 4 from the start and 10 - 4 = 6
    // from the end. The unbounded line has no end to match, even though the given point lies on
    // it.
    const Case cases[] = {
        {"from the start", &seg, {0, 0, 0}, 4, 1, {4, 0, 0}},
        {"from the end", &seg, {10, 0, 0}, -4, 1, {6, 0, 0}},
        {"distance 0.5e-6", &seg, {0, 0, 0}, 0.5e-6, 0, none},
        {"unbounded line", &unbounded, {0, 0, 0}, 4, 0, none},
        {"point at neither end", &seg, {5, 0, 0}, 4, 0, none},
    };
    for (const Case& c : cases) {
        AcGePoint3d p = none;
        EXPECT_EQ(QzFun::geo::GetPtDisEndPt(*c.curve, c.p, c.d, p), c.result) << c.name;
        EXPECT_TRUE(p.isEqualTo(c.expected, Near())) << c.name;
    }
}

TEST_F(CurveQuery, NearestPoints)
{
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    AcGePoint3d p;
    // The last argument decides whether the curve may be extended. With 0 the answer stays on the
    // segment and stops at its end (10, 0, 0); with 1 it is the foot of the perpendicular at x =
    // 20.
    ASSERT_EQ(QzFun::geo::GetNearPtOnCurve(line, {20, 5, 3}, p, 0), 1);
    EXPECT_TRUE(p.isEqualTo({10, 0, 0}));
    ASSERT_EQ(QzFun::geo::GetNearPtOnCurve(line, {20, 5, 3}, p, 1), 1);
    EXPECT_TRUE(p.isEqualTo({20, 0, 0}));
    // The host line of GetClosePt is unbounded.
    ASSERT_EQ(QzFun::geo::GetClosePt(line, {20, 5, 0}, p), 1);
    EXPECT_TRUE(p.isEqualTo({20, 0, 0}));
    const AcDbObjectId arc = Arc({0, 0, 0}, AcGeVector3d::kZAxis, 5, 0, kPi);
    ASSERT_EQ(QzFun::geo::GetClosePt(arc, {0, 10, 0}, p), 1);
    EXPECT_TRUE(p.isEqualTo({0, 5, 0}));
    const AcGePoint3d none(-7, -7, -7);
    p = none;
    // A circle is refused although it has a nearest point, and the output keeps its preset value.
    EXPECT_EQ(QzFun::geo::GetClosePt(Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1)), {3, 0, 0}, p), 0);
    EXPECT_EQ(p, none);
}

// ---- arcs and circles ---------------------------------------------------------------------------------

TEST_F(CurveQuery, ArcAndCircleData)
{
    const AcDbObjectId arc = Arc({1, 2, 3}, AcGeVector3d::kZAxis, 4, 0.5, 2.0);
    const AcDbObjectId circle = Add(new AcDbCircle({5, 6, 0}, AcGeVector3d::kZAxis, 7));
    const AcDbObjectId line = Line({0, 0, 0}, {1, 0, 0});
    AcGePoint3d c;
    double r = -1, a0 = -1, a1 = -1;
    AcDbObjectId arcId = arc;  // taken by reference
    ASSERT_EQ(QzFun::geo::GetArcInfo(arcId, c, r, a0, a1), 1);
    EXPECT_EQ(c, AcGePoint3d(1, 2, 3));
    EXPECT_EQ(r, 4);
    EXPECT_NEAR(a0, 0.5, 1e-15);
    EXPECT_NEAR(a1, 2.0, 1e-15);
    // The radius comes before the centre here, the reverse of GetArcInfo.
    ASSERT_EQ(QzFun::geo::GetCircleParam(circle, r, c), 1);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(c, AcGePoint3d(5, 6, 0));
    ASSERT_EQ(QzFun::geo::GetArcCenter(arc, c), 1);
    EXPECT_EQ(c, AcGePoint3d(1, 2, 3));
    ASSERT_EQ(QzFun::geo::GetArcRadius(arc, r), 1);
    EXPECT_EQ(r, 4);

    // Refusals: nothing touched, except the radius, which is cleared.
    AcDbObjectId lineId = line;
    c.set(-7, -7, -7);
    r = a0 = a1 = -1;
    EXPECT_EQ(QzFun::geo::GetArcInfo(lineId, c, r, a0, a1), 0);
    // A default-constructed id is null, so this covers the null case beside the wrong kind of
    // entity.
    AcDbObjectId none;
    EXPECT_EQ(QzFun::geo::GetArcInfo(none, c, r, a0, a1), 0);
    EXPECT_EQ(c, AcGePoint3d(-7, -7, -7));
    EXPECT_EQ(r, -1);
    EXPECT_EQ(a0, -1);
    // Arc and circle are kept strictly apart: the circle query refuses an arc, and the arc queries
    // below refuse a circle.
    EXPECT_EQ(QzFun::geo::GetCircleParam(arc, r, c), 0);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(QzFun::geo::GetArcCenter(circle, c), 0);
    EXPECT_EQ(c, AcGePoint3d(-7, -7, -7));
    EXPECT_EQ(QzFun::geo::GetArcRadius(circle, r), 0);
    // GetArcRadius writes 0 when it refuses, while the other queries here leave their outputs as
    // they were. A caller cannot count on an earlier radius surviving.
    EXPECT_EQ(r, 0.0);
}

TEST_F(CurveQuery, TheComplementaryArcExchangesTheAngles)
{
    const AcDbObjectId arc = Arc({1, 2, 0}, AcGeVector3d::kZAxis, 10, 0, kPi / 2);
    AcGeCircArc3d other;
    ASSERT_EQ(QzFun::geo::GetOtherArcOfSameCircle(arc, other), 1);
    EXPECT_EQ(other.center(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(other.radius(), 10);
    EXPECT_TRUE(other.normal().isEqualTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(other.refVec().isEqualTo(AcGeVector3d::kXAxis));
    // The other arc starts where the given one ends. Its end is the given start plus a full turn,
    // 2 * pi and not 0, so the end angle stays above the start angle.
    EXPECT_NEAR(other.startAng(), kPi / 2, 1e-15);
    EXPECT_NEAR(other.endAng(), 2 * kPi, 1e-12);
    double length = -1;
    ASSERT_EQ(QzFun::geo::GetOtherArcLenthOfSameCircle(arc, length), 1);
    // The remaining sweep is 2 * pi - pi / 2 = 3 * pi / 2, times radius 10.
    EXPECT_NEAR(length, 15 * kPi, 1e-9);
    EXPECT_EQ(QzFun::geo::GetOtherArcOfSameCircle(Line({0, 0, 0}, {1, 0, 0}), other), 0);
}

// ---- host curves from entities ---------------------------------------------------------------------------

TEST_F(CurveQuery, G3dFactoriesMakeTrackedHostCurvesTheCallerOwns)
{
    const AcDbObjectId line = Line({1, 1, 0}, {4, 5, 0});
    AcGeLine3d* l = QzFun::geo::G3d::CreateLine3d(line);
    ASSERT_NE(l, nullptr);
    // The point is (1, 1) plus twice the vector (3, 4), thus one whole length past the end of the
    // entity. A bounded segment would not contain it.
    EXPECT_TRUE(l->isOn({7, 9, 0})) << "unbounded";
    EXPECT_TRUE(l->direction().isParallelTo(AcGeVector3d(3, 4, 0)));
    // The caller owns the curve and so has two duties: take it off the tracking and then delete
    // it.
    QZ_UNTRACK(l);
    delete l;

    // Either normal: the host arc starts and ends where the entity does.
    for (const AcGeVector3d& n : {AcGeVector3d::kZAxis, -AcGeVector3d::kZAxis, AcGeVector3d(1, 2, 2)}) {
        const AcDbObjectId arc = Arc({1, 2, 3}, n, 4, 0.3, 2.0);
        AcGePoint3d s, e;
        ASSERT_EQ(QzFun::geo::GetEndPt(arc, s, e), 1);
        AcGeCurve3d* curve = QzFun::geo::G3d::CreateCurve3d(arc);
        ASSERT_NE(curve, nullptr);
        // Fatal, since the cast below is unchecked and would be undefined for another class of
        // curve.
        ASSERT_TRUE(curve->isKindOf(AcGe::kCircArc3d));
        auto* a = static_cast<AcGeCircArc3d*>(curve);
        EXPECT_TRUE(a->startPoint().isEqualTo(s, Near())) << n.x << "," << n.y << "," << n.z;
        EXPECT_TRUE(a->endPoint().isEqualTo(e, Near())) << n.x << "," << n.y << "," << n.z;
        QZ_UNTRACK(curve);
        delete curve;
    }
}

TEST_F(CurveQuery, G3dFactoriesRefuseOtherKindsWithALoggedMessage)
{
    const AcDbObjectId circle = Add(new AcDbCircle({0, 0, 0}, AcGeVector3d::kZAxis, 1));
    EXPECT_EQ(QzFun::geo::G3d::CreateCirArc3d(Line({0, 0, 0}, {1, 0, 0})), nullptr);
    EXPECT_TRUE(LogHas(L"CreateCirArc3d()不支持的类型!"));
    // A circle gets no host curve from CreateCurve3d, though the arc of the previous test does.
    EXPECT_EQ(QzFun::geo::G3d::CreateCurve3d(circle), nullptr);
    EXPECT_TRUE(LogHas(L"\n 不支持的类型!"));
    EXPECT_EQ(QzFun::geo::G3d::CreateLine3d(AcDbObjectId::kNull), nullptr);
}

// ---- intersections and extents -----------------------------------------------------------------------------

TEST_F(CurveQuery, GetIntersectPtsAppendsToTheCallersArray)
{
    const AcDbObjectId a = Line({0, 0, 0}, {10, 10, 0}), b = Line({0, 10, 0}, {10, 0, 0});
    AcGePoint3dArray points;
    // Stands for points gathered by an earlier call: the array must be extended and not cleared,
    // and the new point follows at index 1.
    points.append(AcGePoint3d(-1, -1, -1));
    ASSERT_EQ(QzFun::geo::GetIntersectPts(a, b, points, AcDb::kOnBothOperands), 1);
    ASSERT_EQ(points.length(), 2);
    EXPECT_EQ(points[0], AcGePoint3d(-1, -1, -1));
    EXPECT_TRUE(points[1].isEqualTo({5, 5, 0}));
}

TEST_F(CurveQuery, GetIntersectPtsAnswersZeroWhenNothingWasAppendedToAFilledArray)
{
    // Overlapping boxes, no crossing.
    const AcDbObjectId a = Line({0, 0, 0}, {10, 10, 0}), b = Line({6, 5, 0}, {10, 6, 0});
    // The second line runs from (6, 5) to (10, 6), below y = x all the way, and its box lies
    // within that of the first. The boxes therefore cannot settle the question. The array already
    // holds a point, so the answer must come from the points added and not from the array's
    // length.
    AcGePoint3dArray points;
    points.append(AcGePoint3d(-1, -1, -1));
    EXPECT_EQ(QzFun::geo::GetIntersectPts(a, b, points, AcDb::kOnBothOperands), 0);
    EXPECT_EQ(points.length(), 1);
}

TEST_F(CurveQuery, GetIntersectPtsSkipsTheHostForBoxesApartOnlyWhenNothingExtends)
{
    // The host computes no intersections of texts: asking it leaves a note.
    const AcDbObjectId line = Line({0, 0, 0}, {10, 0, 0});
    const AcDbObjectId text = Add(new AcDbText({11, 0, 0}, L"far", AcDbObjectId::kNull, 1, 0));
    AcGePoint3dArray points;
    EXPECT_EQ(QzFun::geo::GetIntersectPts(line, text, points, AcDb::kOnBothOperands), 0);
    // No note means that the host was not asked: the line ends at x = 10, the text begins at x =
    // 11, and boxes apart rule out a crossing as long as neither entity is extended.
    EXPECT_TRUE(host::sim::shown(host::sim::Shown::Note).empty());
    EXPECT_EQ(QzFun::geo::GetIntersectPts(line, text, points, AcDb::kExtendThis), 0);
    // With an extension the boxes prove nothing, so the same pair now reaches the host and leaves
    // exactly one note.
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Note).size(), 1u);
    // Lines 1 apart in x meet when extended.
    const AcDbObjectId other = Line({11, -5, 0}, {11, 5, 0});
    EXPECT_EQ(QzFun::geo::GetIntersectPts(line, other, points, AcDb::kOnBothOperands), 0);
    // Extending the first line alone is enough: it runs on along y = 0 and meets x = 11 inside the
    // second line, which spans y from -5 to 5.
    EXPECT_EQ(QzFun::geo::GetIntersectPts(line, other, points, AcDb::kExtendThis), 1);
    ASSERT_EQ(points.length(), 1);
    EXPECT_TRUE(points[0].isEqualTo({11, 0, 0}));
    EXPECT_EQ(QzFun::geo::GetIntersectPts(line, AcDbObjectId::kNull, points, AcDb::kExtendBoth), 0);
    EXPECT_EQ(QzFun::geo::GetIntersectPts(nullptr, nullptr, points, AcDb::kExtendBoth), 0);
    AcDb::Intersect mode = AcDb::kExtendBoth;
    EXPECT_EQ(QzFun::geo::GetPtsAndType(line, other, points, mode), 0);
}

TEST_F(CurveQuery, ExtentsOfArraysGrowTheCallersBox)
{
    const AcDbObjectId a = Line({0, 0, 0}, {1, 1, 0}), b = Line({5, -2, 0}, {6, 3, 0});
    // The box starts out with content to the left of both lines. Its left edge at -10 has to
    // survive, while the lines bring the lower edge to -2 and the upper corner to (6, 3).
    AcDbExtents box(AcGePoint3d(-10, 0, 0), AcGePoint3d(-9, 1, 0));
    ASSERT_EQ(QzFun::geo::GetExtenOfEntArr(AcDbObjectIdArray{a, b}, box), 1);
    EXPECT_EQ(box.minPoint(), AcGePoint3d(-10, -2, 0));
    EXPECT_EQ(box.maxPoint(), AcGePoint3d(6, 3, 0));

    AcDbExtents untouched(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
    EXPECT_EQ(QzFun::geo::GetExtenOfEntArr(AcDbObjectIdArray{}, untouched), 0);
    EXPECT_EQ(untouched.minPoint(), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(QzFun::geo::GetExtentOfEnt(AcDbObjectId::kNull, untouched), 0);
    EXPECT_EQ(untouched.maxPoint(), AcGePoint3d(2, 2, 2));

    const AcDbObjectId erased = Line({100, 100, 0}, {101, 101, 0});
    EraseIt(erased);
    // Default extents are empty, so what they hold afterwards came from the array alone. The upper
    // corner (1, 1) shows that the loop stopped at the erased entity; adding the last line would
    // have made it (6, 3).
    AcDbExtents partial;
    EXPECT_EQ(QzFun::geo::GetExtenOfEntArr(AcDbObjectIdArray{a, erased, b}, partial), 0);
    EXPECT_TRUE(LogHas(L"求某个实体包络出错!"));
    EXPECT_EQ(partial.maxPoint(), AcGePoint3d(1, 1, 0)) << "keeps what was added before the failure";
}

TEST_F(CurveQuery, IsInRectTestsBothCornersOfTheExtents)
{
    const AcDbObjectId arc = Arc({0, 0, 0}, AcGeVector3d::kZAxis, 5, 0, kPi);  // box (-5, 0) to (5, 5)
    struct Case { const char* name; AcGePoint3d a, b; int in; };
    // Touching counts as inside: the first box equals the arc's extents. Lowering the top from 5
    // to 4.9 is enough to fail.
    const Case cases[] = {
        {"box just holds the arc's top", {-5, 0, 0}, {5, 5, 0}, 1},
        {"box below the arc's top", {-5, 0, 0}, {5, 4.9, 0}, 0},
        {"corners in the other order", {5, 5, 0}, {-5, 0, 0}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QzFun::geo::IsInRect(arc, c.a, c.b), c.in) << c.name;
        // The same question goes through the overload that takes extents. GetExtentBy2Pt has to
        // order the corners, as the third row gives the larger one first.
        AcDbExtents box;
        QzFun::geo::GetExtentBy2Pt(c.a, c.b, box);
        EXPECT_EQ(QzFun::geo::IsInRect(arc, box), c.in) << c.name;
    }
    EXPECT_EQ(QzFun::geo::IsInRect(AcDbObjectId::kNull, AcGePoint3d(-1e9, -1e9, 0), AcGePoint3d(1e9, 1e9, 0)), 0);
}

TEST_F(CurveQuery, IsInScreemComparesTheExtentsWithTheVisibleWindow)
{
    // A 400 by 400 pixel window showing 100 units about the origin; the 16 pixels of the
    // right edge are not drawing: x runs from -50 to 46, y from -50 to 50.
    host::sim::setScreenSize(400, 400);
    // 100 units over 400 pixels make 0.25 units per pixel, so the 16 pixels of the right edge take
    // 4 units and the drawing ends at 50 - 4 = 46. A line to x = 48 lies inside the window but not
    // inside the visible drawing.
    host::sim::setView(0, 0, 100);
    const AcDbObjectId inside = Line({-40, -40, 0}, {40, 40, 0});
    const AcDbObjectId underScrollBar = Line({0, 0, 0}, {48, 0, 0});
    const AcDbObjectId erased = Line({0, 0, 0}, {1, 1, 0});
    EraseIt(erased);
    EXPECT_EQ(QzFun::geo::IsInScreem(inside), 1);
    EXPECT_EQ(QzFun::geo::IsInScreem(underScrollBar), 0);
    EXPECT_EQ(QzFun::geo::IsInScreem(erased), 0);
    EXPECT_EQ(QzFun::geo::IsInScreem(AcDbObjectId::kNull), 0);

    EXPECT_EQ(QzFun::geo::IsInScreem(AcDbObjectIdArray{inside}), 1);
    EXPECT_EQ(QzFun::geo::IsInScreem(AcDbObjectIdArray{inside, underScrollBar}), 0);
    EXPECT_EQ(QzFun::geo::IsInScreem(AcDbObjectIdArray{}), 0);
    // With an erased member the array has no extents to compare, and the answer is 1, although
    // each of the two answers 0 when asked alone. The empty array above answers 0, so the two
    // cases must be kept apart.
    EXPECT_EQ(QzFun::geo::IsInScreem(AcDbObjectIdArray{underScrollBar, erased}), 1) << "no union extents";
}
