// Breaking lines and arcs at points and at other entities, moving line ends, re-angling
// and re-sizing arcs, circles split into half arcs, and the queries on an open curve.
#include <cmath>
#include <string>
#include <vector>

#include <companion/QzBaseClass.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzBreak.h>
#include <qzbase/entity/QzEntCreate.h>

#include "QzTestFixture.h"

namespace {

using P3 = AcGePoint3d;
constexpr double kPi = AcGe::kPi;
const wchar_t* const kCmdLog = L"C:\\QzSoft\\bin\\CMD.log";

struct Seg {
    P3 start, end;
};

class Break : public QzLibTest {
protected:
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        AcDbObjectId id;
        EXPECT_EQ(1, QzFun::ent::AddToDb(entity, id));
        return id;
    }
    static AcDbObjectId Line(P3 a, P3 b) { return Add(new AcDbLine(a, b)); }
    static AcDbObjectId Arc(P3 c, double r, double s, double e, AcGeVector3d n = AcGeVector3d::kZAxis)
    {
        return Add(new AcDbArc(c, n, r, s, e));
    }
    // Start and end point of a curve of the drawing.
    static Seg Ends(AcDbObjectId id)
    {
        Seg s;
        AcDbCurve* c = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(c, id, AcDb::kForRead));
        if (!c)
            return s;
        c->getStartPoint(s.start);
        c->getEndPoint(s.end);
        c->close();
        return s;
    }
    // The point halfway along a curve by parameter.
    static P3 Middle(AcDbObjectId id)
    {
        AcDbCurve* c = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(c, id, AcDb::kForRead));
        P3 p;
        if (!c)
            return p;
        double s = 0.0, e = 0.0;
        c->getStartParam(s);
        c->getEndParam(e);
        c->getPointAtParam((s + e) / 2.0, p);
        c->close();
        return p;
    }
    static bool LogHas(const wchar_t* text) { return FileBytes(kCmdLog).find(Gbk(text)) != std::string::npos; }
    static AcArray<AcDbObjectId> Sentinel()
    {
        AcArray<AcDbObjectId> ids;
        ids.append(AcDbObjectId::kNull);
        ids.append(AcDbObjectId::kNull);
        ids.append(AcDbObjectId::kNull);
        return ids;
    }
};

void ExpectNear(const P3& got, const P3& want, const std::string& what, double tol = 1e-9)
{
    EXPECT_NEAR(got.x, want.x, tol) << what;
    EXPECT_NEAR(got.y, want.y, tol) << what;
    EXPECT_NEAR(got.z, want.z, tol) << what;
}

P3 Polar(double r, double a, double z = 0.0) { return P3(r * std::cos(a), r * std::sin(a), z); }

// ---- lines ----------------------------------------------------------------------------------

// A line from (0, 0) to (10, 0) broken at the points: the pieces in order along the line
// (the line itself first), or none when the break is refused and the line kept whole.
TEST_F(Break, LineBreaksAtThePointsAwayFromItsEnds)
{
    struct Case {
        const char* name;
        std::vector<P3> points;
        std::vector<Seg> pieces;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"three points, one within 1.0 of the start",
         {P3(7, 0, 0), P3(3, 0, 0), P3(0.5, 0, 0)},
         {{P3(0, 0, 0), P3(3, 0, 0)}, {P3(3, 0, 0), P3(7, 0, 0)}, {P3(7, 0, 0), P3(10, 0, 0)}}},
        {"the same point twice", {P3(3, 0, 0), P3(3, 0, 0)}, {{P3(0, 0, 0), P3(3, 0, 0)}, {P3(3, 0, 0), P3(10, 0, 0)}}},
        {"a point a hair off the line is moved onto it",
         {P3(4, 5e-7, 0)},
         {{P3(0, 0, 0), P3(4, 0, 0)}, {P3(4, 0, 0), P3(10, 0, 0)}}},
        {"a point off the line", {P3(5, 1, 0)}, {}},
        {"a point beyond the end", {P3(12, 0, 0)}, {}},
        {"a point within 1.0 of the end only", {P3(9.5, 0, 0)}, {}},
    };
    for (const Case& c : cases) {
        host::sim::resetSession();
        const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
        AcArray<AcGePoint3d> points;
        for (const P3& p : c.points)
            points.append(p);
        AcArray<AcDbObjectId> ids = Sentinel();
        const int rc = QzFun::ent::BreakCurverByPtArr(points, line, ids);
        if (c.pieces.empty()) {
            EXPECT_EQ(0, rc) << c.name;
            EXPECT_EQ(0, ids.length()) << c.name;
            EXPECT_EQ(1, ModelSpaceIds().length()) << c.name;
            ExpectNear(Ends(line).end, P3(10, 0, 0), c.name);
            continue;
        }
        EXPECT_EQ(1, rc) << c.name;
        ASSERT_EQ(static_cast<int>(c.pieces.size()), ids.length()) << c.name;
        EXPECT_EQ(line, ids[0]) << c.name;
        EXPECT_EQ(ids.length(), ModelSpaceIds().length()) << c.name;
        for (int i = 0; i < ids.length(); ++i) {
            const Seg got = Ends(ids[i]);
            const std::string what = std::string(c.name) + ", piece " + std::to_string(i);
            ExpectNear(got.start, c.pieces[i].start, what);
            ExpectNear(got.end, c.pieces[i].end, what);
        }
    }
}

// A steep 3D line is broken where it passes over the given points' plan positions; a
// point over an end in plan, or any point of a vertical line, breaks nothing, so no
// piece is ever of no length.
TEST_F(Break, RegressionSteepLineBreaksWithoutAZeroLengthPiece)
{
    struct Case {
        const char* name;
        P3 from, to;
        P3 point;
        std::vector<Seg> pieces;  // empty: refused
    };
    const std::vector<Case> cases = {
        {"a steep line at its middle's plan position", P3(0, 0, 0), P3(1, 0, 100), P3(0.5, 0, 50),
         {{P3(0, 0, 0), P3(0.5, 0, 50)}, {P3(0.5, 0, 50), P3(1, 0, 100)}}},
        {"a point taken at another height", P3(0, 0, 0), P3(1, 0, 100), P3(0.25, 0, 60),
         {{P3(0, 0, 0), P3(0.25, 0, 25)}, {P3(0.25, 0, 25), P3(1, 0, 100)}}},
        {"a point over the start in plan", P3(0, 0, 0), P3(1, 0, 100), P3(0, 0, 50), {}},
        {"a nearly vertical line over its end in plan", P3(0, 0, 0), P3(1e-5, 0, 100), P3(1e-5, 0, 40), {}},
        {"a vertical line", P3(3, 3, 0), P3(3, 3, 100), P3(3, 3, 50), {}},
    };
    for (const Case& c : cases) {
        host::sim::resetSession();
        const AcDbObjectId line = Line(c.from, c.to);
        AcArray<AcGePoint3d> points;
        points.append(c.point);
        AcArray<AcDbObjectId> ids = Sentinel();
        const int rc = QzFun::ent::BreakCurverByPtArr(points, line, ids);
        if (c.pieces.empty()) {
            EXPECT_EQ(0, rc) << c.name;
            EXPECT_EQ(1, ModelSpaceIds().length()) << c.name;
            ExpectNear(Ends(line).end, c.to, c.name);
            continue;
        }
        EXPECT_EQ(1, rc) << c.name;
        ASSERT_EQ(static_cast<int>(c.pieces.size()), ids.length()) << c.name;
        for (int i = 0; i < ids.length(); ++i) {
            const Seg got = Ends(ids[i]);
            const std::string what = std::string(c.name) + ", piece " + std::to_string(i);
            ExpectNear(got.start, c.pieces[i].start, what, 1e-7);
            ExpectNear(got.end, c.pieces[i].end, what, 1e-7);
        }
    }
}

TEST_F(Break, LineShorterThanTwoHasNoBreakPoint)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(1.8, 0, 0));
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(0, QzFun::ent::BreakLineByPtArr(AcArray<AcGePoint3d>{P3(0.9, 0, 0)}, line, ids));
    EXPECT_EQ(1, ModelSpaceIds().length());
}

TEST_F(Break, NoPointsOrANullIdLeaveTheIdArrayAlone)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
    AcArray<AcDbObjectId> ids = Sentinel();
    EXPECT_EQ(0, QzFun::ent::BreakCurverByPtArr(AcArray<AcGePoint3d>{}, line, ids));
    EXPECT_EQ(3, ids.length());
    EXPECT_EQ(0, QzFun::ent::BreakCurverByPtArr(AcArray<AcGePoint3d>{P3(5, 0, 0)}, AcDbObjectId::kNull, ids));
    EXPECT_EQ(3, ids.length());
}

TEST_F(Break, CircleIsNotBrokenAndTheKindIsLogged)
{
    const AcDbObjectId circle = Add(new AcDbCircle(P3(0, 0, 0), AcGeVector3d::kZAxis, 5.0));
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(0, QzFun::ent::BreakCurverByPtArr(AcArray<AcGePoint3d>{P3(5, 0, 0)}, circle, ids));
    EXPECT_TRUE(LogHas(L"\n 发现未支持的类型,曲线打断失败!"));
    EXPECT_EQ(1, ModelSpaceIds().length());
}

TEST_F(Break, FailedPieceLeavesTheLineWholeAndNoPieceBehind)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
    host::sim::failNext(host::sim::Fault::Append, Acad::eInvalidInput, 1, 1);  // the second piece
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(0, QzFun::ent::BreakLineByPtArr(AcArray<AcGePoint3d>{P3(3, 0, 0), P3(7, 0, 0)}, line, ids));
    EXPECT_EQ(0, ids.length());
    EXPECT_EQ(1, ModelSpaceIds().length());
    ExpectNear(Ends(line).end, P3(10, 0, 0), "line end");
}

// ---- arcs -----------------------------------------------------------------------------------

TEST_F(Break, ArcBreaksInParameterOrder)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    AcArray<AcDbObjectId> ids = Sentinel();
    ASSERT_EQ(1, QzFun::ent::BreakCurverByPtArr(
                     AcArray<AcGePoint3d>{Polar(10, 2 * kPi / 3), Polar(10, kPi / 3)}, arc, ids));
    ASSERT_EQ(3, ids.length());
    EXPECT_EQ(arc, ids[0]);
    const double bounds[] = {0.0, kPi / 3, 2 * kPi / 3, kPi};
    for (int i = 0; i < 3; ++i) {
        const Seg s = Ends(ids[i]);
        ExpectNear(s.start, Polar(10, bounds[i]), "piece " + std::to_string(i) + " start");
        ExpectNear(s.end, Polar(10, bounds[i + 1]), "piece " + std::to_string(i) + " end");
    }
}

TEST_F(Break, FailedArcPieceIsLoggedAndLeavesTheArcWhole)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    host::sim::failNext(host::sim::Fault::Append, Acad::eInvalidInput, 1, 1);  // the second piece
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(0, QzFun::ent::BreakArcByPtArr(AcArray<AcGePoint3d>{Polar(10, kPi / 3), Polar(10, 2 * kPi / 3)},
                                             arc, ids));
    EXPECT_TRUE(LogHas(L"\n 计算错误!弧线绘制不成功!"));
    EXPECT_EQ(0, ids.length());
    EXPECT_EQ(1, ModelSpaceIds().length());
    ExpectNear(Ends(arc).end, P3(-10, 0, 0), "arc end");
}

// A point within the arc's on-curve tolerance but off its radius once left a gap: the
// piece through it could not be made at the arc's radius and was skipped.
TEST_F(Break, ArcPointOffTheRadiusLeavesNoGap)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::BreakArcByPtArr(AcArray<AcGePoint3d>{Polar(10 + 5e-5, kPi / 2)}, arc, ids));
    ASSERT_EQ(2, ids.length());
    ExpectNear(Ends(ids[0]).end, Polar(10, kPi / 2), "kept arc end");
    ExpectNear(Ends(ids[1]).start, Polar(10, kPi / 2), "piece start");
    ExpectNear(Ends(ids[1]).end, Polar(10, kPi), "piece end");
}

// An arc with a downward normal runs clockwise in plan; its pieces must follow that path,
// not the complementary one.
TEST_F(Break, DownwardArcIsBrokenAlongItsOwnPath)
{
    // Normal -z, angles 0 to pi/2 in its own plane: in plan from (-10, 0) clockwise
    // through (-7.07, 7.07) to (0, 10).
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi / 2, -AcGeVector3d::kZAxis);
    const Seg whole = Ends(arc);
    const P3 cut = Polar(10, 3 * kPi / 4);
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::BreakArcByPtArr(AcArray<AcGePoint3d>{cut}, arc, ids));
    ASSERT_EQ(2, ids.length());
    EXPECT_EQ(arc, ids[0]);
    const Seg kept = Ends(ids[0]);
    ExpectNear(kept.start, whole.start, "kept start");
    ExpectNear(kept.end, cut, "kept end");
    // The new piece joins the cut to the old end and stays in the second quadrant.
    const Seg piece = Ends(ids[1]);
    const bool joins = (piece.start.distanceTo(cut) < 1e-9 && piece.end.distanceTo(whole.end) < 1e-9) ||
                       (piece.end.distanceTo(cut) < 1e-9 && piece.start.distanceTo(whole.end) < 1e-9);
    EXPECT_TRUE(joins);
    const P3 mid = Middle(ids[1]);
    EXPECT_LT(mid.x, 0.0);
    EXPECT_GT(mid.y, 0.0);
}

// ---- breaking by other entities --------------------------------------------------------------

TEST_F(Break, ByOthersCrossingsAndTJunctionsBreakTheCurve)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
    const AcDbObjectId crossing = Line(P3(3, -2, 0), P3(3, 2, 0));
    const AcDbObjectId tee = Line(P3(7, 0, 0), P3(7, 5, 0));   // ends on the line
    const AcDbObjectId apart = Line(P3(0, 5, 0), P3(10, 5, 0));  // neither crosses nor ends on it
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::BreakLineOrArcByOther(line, AcArray<AcDbObjectId>{crossing, tee, apart, line}, ids));
    ASSERT_EQ(3, ids.length());
    EXPECT_EQ(line, ids[0]);
    ExpectNear(Ends(ids[0]).end, P3(3, 0, 0), "line");
    ExpectNear(Ends(ids[1]).end, P3(7, 0, 0), "middle piece");
    ExpectNear(Ends(ids[2]).end, P3(10, 0, 0), "last piece");
}

TEST_F(Break, ByOthersAnArcIsBrokenWhereALineEndsOnIt)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    const AcDbObjectId tee = Line(P3(0, 10, 0), P3(0, 20, 0));
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::BreakLineOrArcByOther(arc, AcArray<AcDbObjectId>{tee}, ids));
    ASSERT_EQ(2, ids.length());
    ExpectNear(Ends(ids[0]).end, P3(0, 10, 0), "kept arc end");
    ExpectNear(Ends(ids[1]).end, P3(-10, 0, 0), "piece end");
}

TEST_F(Break, ByOthersAnEntityWithoutEndsDoesNotStopTheBreak)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
    const AcDbObjectId text = Add(new AcDbText(P3(0, 20, 0), L"x", AcDbObjectId::kNull, 2.5, 0.0));
    const AcDbObjectId crossing = Line(P3(4, -2, 0), P3(4, 2, 0));
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(1, QzFun::ent::BreakLineOrArcByOther(line, AcArray<AcDbObjectId>{text, crossing}, ids));
    EXPECT_EQ(2, ids.length());
}

TEST_F(Break, ByOneOtherTheSecondIdIsBroken)
{
    const AcDbObjectId a = Line(P3(5, -5, 0), P3(5, 5, 0));
    const AcDbObjectId b = Line(P3(0, 0, 0), P3(10, 0, 0));
    AcArray<AcDbObjectId> ids;
    ASSERT_EQ(1, QzFun::ent::BreakLineOrArcByOther(a, b, ids));
    ASSERT_EQ(2, ids.length());
    EXPECT_EQ(b, ids[0]);
    ExpectNear(Ends(a).end, P3(5, 5, 0), "first untouched");
    ExpectNear(Ends(b).end, P3(5, 0, 0), "second broken");
    AcArray<AcDbObjectId> none = Sentinel();
    EXPECT_EQ(0, QzFun::ent::BreakLineOrArcByOther(a, a, none));
    EXPECT_EQ(3, none.length());
}

// ---- end points -----------------------------------------------------------------------------

TEST_F(Break, ModLineMovesTheEndNearTheOldPoint)
{
    const AcDbObjectId line = Line(P3(0, 0, 0), P3(10, 0, 0));
    EXPECT_EQ(1, QzFun::ent::ModLine(line, P3(9.5, 0.2, 0), P3(12, 1, 0)));
    ExpectNear(Ends(line).end, P3(12, 1, 0), "end moved");
    EXPECT_EQ(1, QzFun::ent::ModLine(line, P3(-1, -1, 0), QZE::ePointStart));
    ExpectNear(Ends(line).start, P3(-1, -1, 0), "start set");
    EXPECT_EQ(0, QzFun::ent::ModLine(line, P3(5, 5, 0), QZE::ePointNone));
    const AcDbObjectId shortLine = Line(P3(0, 0, 0), P3(3, 0, 0));
    EXPECT_EQ(0, QzFun::ent::ModLine(shortLine, P3(1.5, 0, 0), P3(1.5, 9, 0)));
    EXPECT_EQ(1, QzFun::ent::ModCurveEndPt(shortLine, P3(3, 0, 0), P3(4, 0, 0)));
    ExpectNear(Ends(shortLine).end, P3(4, 0, 0), "through ModCurveEndPt");
}

TEST_F(Break, ModArcTurnsAnEndTowardThePointAndKeepsTheRadius)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    EXPECT_EQ(1, QzFun::ent::ModArc(arc, P3(-10, 0.5, 0), P3(0, -30, 0)));
    ExpectNear(Ends(arc).end, P3(0, -10, 0), "end at 3pi/2");
    EXPECT_EQ(1, QzFun::ent::ModCurveEndPt(arc, P3(10, 0, 0), P3(0, 3, 0)));
    ExpectNear(Ends(arc).start, P3(0, 10, 0), "start at pi/2");
    EXPECT_EQ(0, QzFun::ent::ModArc(arc, P3(0, 0, 0), QZE::ePointEnd));  // the centre
}

TEST_F(Break, ModArcRejectsAnUnknownEndTypeAndLogsIt)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    EXPECT_EQ(0, QzFun::ent::ModArc(arc, P3(0, -10, 0), QZE::ePointNone));
    EXPECT_TRUE(LogHas(L"\n 错误参数!"));
    ExpectNear(Ends(arc).end, P3(-10, 0, 0), "unchanged");
}

// A downward arc's angles are measured in its own plane: the end must land on the point's
// direction, not on its mirror image.
TEST_F(Break, ModArcOfADownwardArcLandsOnThePointsDirection)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi / 2, -AcGeVector3d::kZAxis);
    EXPECT_EQ(1, QzFun::ent::ModArc(arc, Polar(30, 3 * kPi / 4), QZE::ePointEnd));
    ExpectNear(Ends(arc).end, Polar(10, 3 * kPi / 4), "end");
}

TEST_F(Break, ModArcRadiusTakesTheMagnitude)
{
    const AcDbObjectId arc = Arc(P3(0, 0, 0), 10.0, 0.0, kPi);
    EXPECT_EQ(1, QzFun::ent::ModArc(arc, -5.0));
    ExpectNear(Ends(arc).start, P3(5, 0, 0), "radius 5");
    EXPECT_EQ(0, QzFun::ent::ModArc(arc, 5e-7));
    EXPECT_EQ(0, QzFun::ent::ModArc(arc, std::nan("")));
    ExpectNear(Ends(arc).start, P3(5, 0, 0), "unchanged");
}

// ---- circles --------------------------------------------------------------------------------

TEST_F(Break, CircleBecomesLowerThenUpperHalfAtItsHeight)
{
    const AcDbObjectId circle = Add(new AcDbCircle(P3(1, 2, 4), AcGeVector3d::kZAxis, 3.0));
    AcArray<AcDbObjectId> ids = Sentinel();
    ASSERT_EQ(1, QzFun::ent::ChangeCircleTo2Arc(circle, ids));
    ASSERT_EQ(2, ids.length());
    ExpectNear(Middle(ids[0]), P3(1, -1, 4), "lower half");
    ExpectNear(Middle(ids[1]), P3(1, 5, 4), "upper half");
    const AcDbObjectIdArray left = ModelSpaceIds();
    EXPECT_EQ(2, left.length());
    EXPECT_FALSE(left.contains(circle));
}

TEST_F(Break, CircleFailureLeavesNoHalfBehind)
{
    const AcDbObjectId circle = Add(new AcDbCircle(P3(0, 0, 0), AcGeVector3d::kZAxis, 3.0));
    host::sim::failNext(host::sim::Fault::Append, Acad::eInvalidInput, 1, 1);  // the upper half
    AcArray<AcDbObjectId> ids;
    EXPECT_EQ(0, QzFun::ent::ChangeCircleTo2Arc(circle, ids));
    EXPECT_EQ(0, ids.length());
    const AcDbObjectIdArray left = ModelSpaceIds();
    ASSERT_EQ(1, left.length());
    EXPECT_EQ(circle, left[0]);
    // A tilted circle cannot be drawn by two plan arcs.
    const AcDbObjectId tilted = Add(new AcDbCircle(P3(0, 0, 0), AcGeVector3d(1, 0, 1).normal(), 3.0));
    EXPECT_EQ(0, QzFun::ent::ChangeCircleTo2Arc(tilted, ids));
    EXPECT_EQ(2, ModelSpaceIds().length());
}

// ---- queries on an open curve -----------------------------------------------------------------

TEST_F(Break, PointAndParameterOfAnOpenArc)
{
    AcDbArc arc(P3(0, 0, 0), 10.0, 1.0, 2.0);
    P3 p(99, 99, 99);
    ASSERT_EQ(1, QzFun::ent::GetPointAtParam(&arc, 1.0, p));
    ExpectNear(p, Polar(10, 1.0), "start");
    P3 untouched(99, 99, 99);
    EXPECT_EQ(0, QzFun::ent::GetPointAtParam(&arc, 0.0, untouched));
    ExpectNear(untouched, P3(99, 99, 99), "untouched");
    double t = -1.0;
    ASSERT_EQ(1, QzFun::ent::GetParamAtPoint(&arc, Polar(10, 2.0), t));
    EXPECT_NEAR(2.0, t, 1e-12);
    ASSERT_EQ(1, QzFun::ent::GetParamAtPoint(&arc, Polar(10, 1.5), t));
    EXPECT_NEAR(1.5, t, 1e-9);
    EXPECT_EQ(0, QzFun::ent::GetPointAtParam(nullptr, 1.0, p));
    EXPECT_EQ(0, QzFun::ent::GetParamAtPoint(nullptr, p, t));
}

TEST_F(Break, BorderOfLineAndArcs)
{
    const CGeBorder line = QzFun::ent::GetBorderFrom(AcDbLine(P3(0, 0, 0), P3(3, 4, 0)));
    ExpectNear(line.GetPointEnd(), P3(3, 4, 0), "line end");
    EXPECT_EQ(0.0, line.GetBulge());
    const CGeBorder up = QzFun::ent::GetBorderFrom(AcDbArc(P3(0, 0, 0), 10.0, 0.0, kPi / 2));
    ExpectNear(up.GetPointBegin(), P3(10, 0, 0), "up begin");
    ExpectNear(up.GetPointEnd(), P3(0, 10, 0), "up end");
}

// Bulges of upward arcs, the expected values computed by ezdxf's arc_to_bulge.
TEST_F(Break, BorderBulgeOfUpwardArcsMatchesEzdxf)
{
    struct Case {
        const char* name;
        double start, end, bulge;
    };
    const Case cases[] = {
        {"quarter", 0.0, kPi / 2, 0.4142135623730951},
        {"one radian", 1.0, 2.0, 0.25534192122103627},
        {"across angle 0", 5.5, 0.5, 0.3322734172545285},
        {"three quarters", 0.0, 3 * kPi / 2, 2.4142135623730945},
        {"from pi to 0.1", kPi, 0.1, 1.0512930117839998},
    };
    for (const Case& c : cases) {
        const CGeBorder b = QzFun::ent::GetBorderFrom(AcDbArc(P3(0, 0, 0), 10.0, c.start, c.end));
        EXPECT_NEAR(c.bulge, b.GetBulge(), 1e-12) << c.name;
        ExpectNear(b.GetPointBegin(), Polar(10, c.start), c.name);
        ExpectNear(b.GetPointEnd(), Polar(10, c.end), c.name);
    }
}

// A downward arc runs clockwise from its start point to its end point through its own
// sweep; its bulge is minus a quarter of that sweep's tangent, not of the rest of the circle.
TEST_F(Break, BorderOfADownwardArcUsesItsOwnSweep)
{
    const CGeBorder down =
        QzFun::ent::GetBorderFrom(AcDbArc(P3(0, 0, 0), -AcGeVector3d::kZAxis, 10.0, 0.0, kPi / 2));
    EXPECT_NEAR(-std::tan(kPi / 8), down.GetBulge(), 1e-12);
}

}  // namespace
