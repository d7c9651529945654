// The centre-line, rectangle and circle commands as scripted sessions: the prompts and
// command-line text of every path, the self-intersection rule, and the conversions of
// what was drawn into polylines and arcs.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <boost/geometry.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/segment.hpp>

#include <host/sim/ed.h>
#include <host/sim/jig.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>
#include <qzbase/drawing/QzDrawZx.h>
#include <qzbase/editor/QzWinMsgFilter.h>
#include <qzbase/entity/QzPoly.h>
#include <qzbase/geometry/QzCurveQuery.h>

#include "QzCommandOutput.h"
#include "DrawSessionTest.h"

namespace {

using P3 = AcGePoint3d;
using Texts = DrawSessionTest::Texts;

// These texts are compared whole with the recorded prompts and lines, so the leading line break,
// the spaces and the punctuation all count.
const wchar_t* const kStart = L"\n 请拾取起点:";
const wchar_t* const kNext = L"\n 下一点[圆弧(A)/闭合(C)/回退(U)]<回车结束>:";
// The arc step shows this same text twice, once for the point on the arc and once for its end
// point, so a complete arc adds two of them to the expected prompts.
const wchar_t* const kArc = L"\n输入中间一个点: ";
const wchar_t* const kCross = L"\n不能自相交，请重新选择点";
const wchar_t* const kNotBuilt = L"\n 函数未实现!";
const wchar_t* const kRecFirst = L"\n 请拾取第一点:";
const wchar_t* const kRecSecond = L"\n 请拾取第二点:";
const wchar_t* const kCentre = L"\n 请拾取中心点";
const wchar_t* const kRadius = L"\n 请拾取一点(确定半径):";

// The command with its protected side opened, and a record of the right-click guard.
class Probe : public CDrawZx {
public:
    using CDrawZx::GetPreEnt;
};

// A test queues its whole input first and runs the command afterwards; the command then takes the
// queued picks and keys one by one. Prompts(), Lines() and ModelSpaceIds() are read after the run.
class DrawZx : public DrawSessionTest {
protected:
    // Static because the case tables call it from lambdas without a capture, which turn into plain
    // function pointers and have no this. Only x and y are passed on; the z of a point is dropped.
    static void Picks(std::initializer_list<P3> points)
    {
        for (const P3& p : points)
            Pt(p.x, p.y);
    }
    // The return value of getZxIdArr is not looked at; a run that drew nothing is recognised by
    // the length 0 of the array.
    static AcDbObjectIdArray Segments(CDrawZx& zx)
    {
        AcDbObjectIdArray ids;
        zx.getZxIdArr(ids);
        return ids;
    }
    // Start and end point of a line or arc entity.
    static std::pair<P3, P3> Ends(AcDbObjectId id)
    {
        AcDbCurve* c = nullptr;
        // Both points start at the origin and stay there if the entity cannot be opened, so a
        // comparison with (0, 0, 0) says something only when the id is known to be good.
        std::pair<P3, P3> out;
        if (acdbOpenObject(c, id, AcDb::kForRead) == Acad::eOk) {
            c->getStartPoint(out.first);
            c->getEndPoint(out.second);
            c->close();
        }
        return out;
    }
    static AcDbObjectIdArray One(AcDbObjectId id)
    {
        AcDbObjectIdArray ids;
        ids.append(id);
        return ids;
    }
    static bool Near(const P3& a, const P3& b) { return a.distanceTo(b) < 1e-9; }
    // ASSERT_EQ needs a function returning void, and it leaves only this helper: if the open
    // fails, the failure is recorded but the calling test goes on with the entity unmoved.
    static void Move(AcDbObjectId id, double dx, double dy)
    {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(e, id, AcDb::kForWrite));
        AcGeMatrix3d m;
        m.setToTranslation(AcGeVector3d(dx, dy, 0));
        e->transformBy(m);
        e->close();
    }
};

// ---- centre line: picked points, Enter, Esc ------------------------------------------------

TEST_F(DrawZx, PickedPointsDrawLinesUntilEnter)
{
    Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)});
    // The right click takes the place of Enter here and ends the run in the same way, with result
    // 1.
    host::sim::inputRightClick();
    Probe zx;
    EXPECT_EQ(1, zx.DoLxDraw());
    EXPECT_EQ(0, QzCls::cad::CRightBtForComplete::s_ObjCount) << "the right-click guard is released";
    // Each input answers one prompt: the first pick the start prompt, then two picks and the right
    // click the three next prompts.
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 3)}), Prompts());
    EXPECT_EQ(Texts{}, Lines());
    const AcDbObjectIdArray ids = Segments(zx);
    ASSERT_EQ(2, ids.length());
    EXPECT_EQ(ids, ModelSpaceIds());
    EXPECT_TRUE(Near(P3(10, 10, 0), Ends(ids[1]).second));
    // The points are preset to a value that was never picked. The real start is the origin, which
    // is also what a default point holds, so without the preset a call that wrote nothing would go
    // unnoticed.
    P3 s(-1, -1, -1), e(-1, -1, -1);
    EXPECT_EQ(1, zx.GetStartPt(s));
    EXPECT_EQ(1, zx.GetEndPt(e));
    EXPECT_EQ(P3(0, 0, 0), s);
    EXPECT_EQ(P3(10, 10, 0), e);
    AcDbObjectId last;
    EXPECT_EQ(1, zx.GetPreEnt(last));
    EXPECT_EQ(ids[1], last);
}

// Every script here must end with result 0 and an empty drawing, even when segments had been drawn
// before the end. Enter counts as success only once there is a segment.
TEST_F(DrawZx, RunsThatEndWithoutAFigure)
{
    struct Case {
        const char* name;
        void (*script)();
        Texts prompts;
        Texts lines;
    };
    // To trace one case, the Esc during the arc drag: (0, 0) answers the start prompt, (10, 0) and
    // A the two next prompts, (15, 5) the first arc prompt and Esc the second. That gives five
    // prompts, and the line already drawn to (10, 0) is erased.
    const Case cases[] = {
        {"Enter at the start prompt", [] { Enter(); }, {kStart}, {}},
        {"Esc at the start prompt", [] { Esc(); }, {kStart}, {}},
        {"S at the start prompt", [] { Key(L"S"); }, {kStart}, {}},
        {"R at the start prompt", [] { Key(L"r"); }, {kStart}, {kNotBuilt, L"\n CDrawZx::GetPtByPt"}},
        {"P at the start prompt", [] { Key(L"P"); }, {kStart}, {kNotBuilt, L"\n CDrawZx::GetPtByLine"}},
        {"Enter before any segment", [] { Pt(0, 0); Enter(); }, {kStart, kNext}, {}},
        {"Esc after two segments", [] { Pt(0, 0); Pt(10, 0); Pt(10, 10); Esc(); }, Seq({{kStart}, Repeat(kNext, 3)}), {}},
        {"Esc during the arc drag",
         [] { Pt(0, 0); Pt(10, 0); Key(L"A"); Pt(15, 5); Esc(); },
         {kStart, kNext, kNext, kArc, kArc},
         {}},
        {"R at the next prompt",
         [] { Pt(0, 0); Pt(10, 0); Key(L"R"); },
         {kStart, kNext, kNext},
         {kNotBuilt, L"\n CDrawZx::GetPtByPt"}},
        {"P at the next prompt",
         [] { Pt(0, 0); Pt(10, 0); Key(L"p"); },
         {kStart, kNext, kNext},
         {kNotBuilt, L"\n CDrawZx::GetPtByLine"}},
    };
    for (const Case& c : cases) {
        // Fresh() has to come before the script: the expected prompts, lines and entity counts are
        // those of one case alone.
        Fresh();
        c.script();
        CDrawZx zx;
        EXPECT_EQ(0, zx.DoLxDraw()) << c.name;
        EXPECT_EQ(c.prompts, Prompts()) << c.name;
        EXPECT_EQ(c.lines, Lines()) << c.name;
        EXPECT_EQ(0, ModelSpaceIds().length()) << c.name << ": nothing is left in the drawing";
        EXPECT_EQ(0, Segments(zx).length()) << c.name;
        // An empty queue shows that the run ended at the last scripted input and not at an earlier
        // one.
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name;
    }
}

TEST_F(DrawZx, FailedArcStepErasesWhatWasDrawn)
{
    // Three points in a row make no arc: the step fails and so does the run.
    Picks({P3(0, 0, 0), P3(10, 0, 0)});
    Key(L"A");
    Picks({P3(15, 0, 0), P3(20, 0, 0)});
    CDrawZx zx;
    EXPECT_EQ(0, zx.DoLxDraw());
    // The line from (0, 0) to (10, 0) was complete before the arc failed, and it must go too.
    EXPECT_EQ(0, ModelSpaceIds().length());
    EXPECT_EQ(0, Segments(zx).length());
}

TEST_F(DrawZx, FailedLineAppendErasesWhatWasDrawn)
{
    Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)});
    // The fault is set before the run because the lines are appended while the command is running.
    // No Enter is queued: the failed append itself has to end the run.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1, 1);
    CDrawZx zx;
    EXPECT_EQ(0, zx.DoLxDraw());
    EXPECT_EQ(0, ModelSpaceIds().length());
}

TEST_F(DrawZx, ShortPickIsIgnoredAndAskedAgain)
{
    // The second pick lies about 0.71 from the start, which is too short for a segment. It uses up
    // a prompt but draws nothing, so three next prompts leave a single line from (0, 0) to (10,
    // 0).
    Picks({P3(0, 0, 0), P3(0.5, 0.5, 0), P3(10, 0, 0)});
    Enter();
    CDrawZx zx;
    EXPECT_EQ(1, zx.DoLxDraw());
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 3)}), Prompts());
    EXPECT_EQ(1, Segments(zx).length());
}

TEST_F(DrawZx, OwnPromptTextAndStartCallback)
{
    CDrawZx zx;
    // Empty text and a null callback are refused with 0. The accepted text replaces the next-point
    // prompt only; the start and arc prompts keep their own wording.
    EXPECT_EQ(0, zx.SetKeyWordPromp(L""));
    EXPECT_EQ(1, zx.SetKeyWordPromp(L"\n 中线下一点:"));
    EXPECT_EQ(0, zx.SetStartPtCallBack(nullptr));
    // The callback gets the picked start point by reference and may change it before anything is
    // drawn. Returning 1 lets the run go on, returning 0 ends it.
    EXPECT_EQ(1, zx.SetStartPtCallBack([](AcGePoint3d& p) {
        p.x += 100;
        return 1;
    }));
    Pt(0, 0);
    Key(L"A");  // the keyword list stays with the new text
    // The arc begins at the moved start, so it runs from (100, 0) through (105, 5) to (110, 0). It
    // is also the first segment, which shows that the arc key needs no line before it.
    Pt(105, 5);
    Pt(110, 0);
    Enter();
    EXPECT_EQ(1, zx.DoLxDraw());
    EXPECT_EQ(Texts({kStart, L"\n 中线下一点:", kArc, kArc, L"\n 中线下一点:"}), Prompts());
    P3 s;
    zx.GetStartPt(s);
    EXPECT_EQ(P3(100, 0, 0), s) << "the callback moved the start point";

    Fresh();
    CDrawZx refused;
    refused.SetStartPtCallBack([](AcGePoint3d&) { return 0; });
    Pt(0, 0);
    EXPECT_EQ(0, refused.DoLxDraw());
    // The run stops between the start pick and the first next prompt, so only the start prompt was
    // shown.
    EXPECT_EQ(Texts({kStart}), Prompts());
}

// ---- keywords ------------------------------------------------------------------------------

TEST_F(DrawZx, ArcKeyDragsAnArcFromThePreviousPoint)
{
    Picks({P3(0, 0, 0), P3(10, 0, 0)});
    Key(L"a");
    // A sample moves the cursor during the drag without picking. It answers no prompt, which is
    // why the nine other inputs match nine prompts.
    host::sim::inputSample(14, 2);
    Pt(15, 5);
    Pt(10, 10);  // a half circle turning counter-clockwise
    Key(L"A");
    Pt(5, 15);
    Pt(10, 20);  // a half circle turning clockwise
    Enter();
    CDrawZx zx;
    EXPECT_EQ(1, zx.DoLxDraw());
    EXPECT_EQ(Seq({{kStart, kNext, kNext, kArc, kArc, kNext, kArc, kArc, kNext}}), Prompts());
    // The segments are read before GetZxGeo is called, because that call removes them from the
    // drawing and the ids would then lead to nothing.
    const AcDbObjectIdArray ids = Segments(zx);
    ASSERT_EQ(3, ids.length());
    AcDbArc* arc = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(arc, ids[2], AcDb::kForRead));
    EXPECT_NEAR(5.0, arc->radius(), 1e-9);
    // The second arc goes from (10, 10) through (5, 15) to (10, 20), so its centre is (10, 15) and
    // its radius 5.
    EXPECT_TRUE(Near(P3(10, 15, 0), arc->center()));
    arc->close();
    P3 e;
    zx.GetEndPt(e);
    EXPECT_EQ(P3(10, 20, 0), e);
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(1, zx.GetZxGeo(pts, bulges));
    // An open line has one point more than segments: three segments give four points, and
    // bulges[i] belongs to the segment that leaves pts[i].
    ASSERT_EQ(4, pts.length());
    EXPECT_NEAR(0.0, bulges[0], 1e-9);
    // A bulge is the tangent of a quarter of the arc's angle, positive when the arc turns
    // counter-clockwise. A half circle gives tan(45°) = 1, and the clockwise one gives -1.
    EXPECT_NEAR(1.0, bulges[1], 1e-9);
    EXPECT_NEAR(-1.0, bulges[2], 1e-9);
    EXPECT_EQ(0, ModelSpaceIds().length()) << "GetZxGeo leaves nothing of the centre line";
}

// What C does depends on how many segments exist. With none it is ignored and the prompt returns,
// with one it ends the run like Enter, and from two on it adds the line back to the start.
TEST_F(DrawZx, CloseByPointCount)
{
    struct Case {
        const char* name;
        std::vector<P3> picks;
        int segments;
    };
    const Case cases[] = {
        {"start point only: asked again", {P3(0, 0, 0)}, 0},
        {"one segment: the run ends, nothing more drawn", {P3(0, 0, 0), P3(10, 0, 0)}, 1},
        {"two segments: the closing line is drawn", {P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)}, 3},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const P3& p : c.picks)
            Pt(p.x, p.y);
        Key(L"c");
        // C does not end the run in this case, so the script needs an Esc of its own, and the
        // result is therefore 0.
        if (c.segments == 0)
            Esc();  // the prompt came again
        CDrawZx zx;
        EXPECT_EQ(c.segments == 0 ? 0 : 1, zx.DoLxDraw()) << c.name;
        EXPECT_EQ(c.segments, Segments(zx).length()) << c.name;
        EXPECT_EQ(c.segments, ModelSpaceIds().length()) << c.name;
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name;
    }
    // Fresh() runs only at the top of the loop, so the drawing still holds the last case. Its
    // third entity is the closing line, from (10, 10) to (0, 0).
    const AcDbObjectIdArray ids = ModelSpaceIds();
    EXPECT_TRUE(Near(P3(10, 10, 0), Ends(ids[2]).first));
    EXPECT_TRUE(Near(P3(0, 0, 0), Ends(ids[2]).second));
}

TEST_F(DrawZx, UndoTakesBackTheLastSegment)
{
    Pt(0, 0);
    // U with no segment is harmless: the start point is kept and the prompt comes again.
    Key(L"U");  // nothing to take back
    Picks({P3(10, 0, 0), P3(10, 10, 0)});
    Key(L"u");
    Pt(20, 0);  // from (10, 0) again
    Enter();
    CDrawZx zx;
    EXPECT_EQ(1, zx.DoLxDraw());
    // The six next prompts are answered by U, (10, 0), (10, 10), u, (20, 0) and Enter.
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 6)}), Prompts());
    const AcDbObjectIdArray ids = Segments(zx);
    ASSERT_EQ(2, ids.length());
    // Equal lists mean that the undone line has left the drawing as well as the command's own
    // list.
    EXPECT_EQ(ids, ModelSpaceIds());
    EXPECT_TRUE(Near(P3(10, 0, 0), Ends(ids[1]).first));
    EXPECT_TRUE(Near(P3(20, 0, 0), Ends(ids[1]).second));
}

// ---- the self-intersection rule ------------------------------------------------------------

TEST_F(DrawZx, DefaultAcceptsCrossingSegmentsSilently)
{
    // The line from (10, 10) to (5, -5) cuts the first segment at about x = 6.67. The last pick is
    // only 0.5 from the start, yet it is taken as it stands, because closing on a nearby start
    // belongs to the rule that is off here.
    Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(5, -5, 0), P3(0, 0.5, 0)});
    Enter();
    CDrawZx zx;
    EXPECT_EQ(1, zx.DoLxDraw());
    EXPECT_EQ(Texts{}, Lines());
    EXPECT_EQ(4, Segments(zx).length()) << "the pick near the start does not close the line";
}

// With the rule on, a refused segment prints one message, draws nothing and leaves the run going
// from the same point. A pick near the start is moved onto it and ends the run, provided the
// closing segment is allowed.
TEST_F(DrawZx, RuleSessions)
{
    struct Case {
        const char* name;
        void (*script)();
        int result;
        int segments;
        // The number of refusal messages expected, one for each refused segment.
        int refusals;
        P3 lastEnd;
    };
    // Scripts whose last pick closes the line have no Enter, since closing ends the run. With one
    // segment, a pick near the start would only lead back over that segment, so it is refused and
    // not treated as closing.
    const Case cases[] = {
        {"a pick crossing an older segment is refused",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(5, -5, 0), P3(0, 10, 0)}); Enter(); }, 1, 3, 1,
         P3(0, 10, 0)},
        {"straight back along the last segment is refused",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(5, 0, 0), P3(10, 10, 0)}); Enter(); }, 1, 2, 1, P3(10, 10, 0)},
        {"going straight on is accepted",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(20, 0, 0)}); Enter(); }, 1, 2, 0, P3(20, 0, 0)},
        {"one straight segment back to the start is refused",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(0.3, 0.2, 0)}); Enter(); }, 1, 1, 1, P3(10, 0, 0)},
        {"near the start after two segments closes exactly on it",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(0.4, 0.3, 0)}); }, 1, 3, 0, P3(0, 0, 0)},
        {"through the start point is refused",
         [] { Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(-5, -5, 0), P3(0, 10, 0)}); Enter(); }, 1, 3, 1,
         P3(0, 10, 0)},
        {"an arc crossing an older segment is refused",
         [] {
             Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)});
             Key(L"A");
             Picks({P3(5, 5, 0), P3(5, -5, 0)});
             Enter();
         },
         1, 2, 1, P3(10, 10, 0)},
        {"an arc ending near the start closes on it",
         [] {
             Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)});
             Key(L"A");
             Picks({P3(-2.5, 7.5, 0), P3(0.3, 0.3, 0)});
         },
         1, 3, 0, P3(0, 0, 0)},
    };
    for (const Case& c : cases) {
        Fresh();
        c.script();
        CDrawZx zx;
        // 0 switches the rule on, and it must be set before the run. A fresh object behaves as if
        // the value were 1.
        zx.SetCanInterSelf(0);
        EXPECT_EQ(c.result, zx.DoLxDraw()) << c.name;
        EXPECT_EQ(Texts(c.refusals, kCross), Lines()) << c.name;
        const AcDbObjectIdArray ids = Segments(zx);
        ASSERT_EQ(c.segments, ids.length()) << c.name;
        // An arc entity runs counter-clockwise, so one drawn clockwise has the drawn end as its
        // start point. Either end may match here; GetEndPt below then has to give the drawn end
        // itself.
        EXPECT_TRUE(Near(c.lastEnd, Ends(ids.last()).second) || Near(c.lastEnd, Ends(ids.last()).first)) << c.name;
        P3 e;
        zx.GetEndPt(e);
        EXPECT_TRUE(Near(c.lastEnd, e)) << c.name;
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name;
    }
}

// The closing line used to be tested against the last segment only.
TEST_F(DrawZx, ClosingSegmentIsTestedAgainstEveryOlderSegment)
{
    // The closing line from (-10, -0.5) to the start crosses the second segment (x = -3).
    const std::vector<P3> path = {P3(0, 0, 0), P3(-3, -5, 0), P3(-3, 5, 0), P3(-10, 5, 0), P3(-10, -0.5, 0)};
    // The two ways to close: the keyword, and a typed point about 0.45 from the start that is
    // moved onto it. At x = -3 the closing line is at y = -0.15, well inside the second segment,
    // which spans -5 to 5.
    for (const wchar_t* close : {L"C", L"0.4,0.2"}) {
        Fresh();
        for (const P3& p : path)
            Pt(p.x, p.y);
        Key(close);
        // After the refusal the run is still open with its four segments, and this Enter ends it
        // with result 1.
        Enter();
        CDrawZx zx;
        zx.SetCanInterSelf(0);
        EXPECT_EQ(1, zx.DoLxDraw()) << close;
        EXPECT_EQ(Texts({kCross}), Lines()) << close;
        EXPECT_EQ(4, Segments(zx).length()) << close;
    }
}

// A refused or too short closing line used to erase the whole figure.
TEST_F(DrawZx, CloseWithARefusedOrTooShortClosingSegmentKeepsTheFigure)
{
    struct Case {
        const char* name;
        std::vector<P3> picks;
        int rule;
        Texts lines;
    };
    const Case cases[] = {
        {"refused", {P3(0, 0, 0), P3(-3, -5, 0), P3(-3, 5, 0), P3(-10, 5, 0), P3(-10, -0.5, 0)}, 0, {kCross}},
        {"too short", {P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0), P3(0.5, 0.5, 0)}, 1, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const P3& p : c.picks)
            Pt(p.x, p.y);
        Key(L"C");
        Pt(-20, -20);  // the prompt comes again and the run goes on
        Enter();
        CDrawZx zx;
        zx.SetCanInterSelf(c.rule);
        EXPECT_EQ(1, zx.DoLxDraw()) << c.name;
        EXPECT_EQ(c.lines, Lines()) << c.name;
        // The picks give one segment less than their number, and the extra pick at (-20, -20) adds
        // one: five picks give 4 + 1 = 5 segments, four picks give 3 + 1 = 4.
        EXPECT_EQ(static_cast<int>(c.picks.size()), Segments(zx).length()) << c.name;
        EXPECT_EQ(static_cast<int>(c.picks.size()), ModelSpaceIds().length()) << c.name;
    }
}

// A second run used to keep the first run's points and close on its start point.
TEST_F(DrawZx, SecondRunDoesNotSnapToTheFirstRunsStart)
{
    CDrawZx zx;
    zx.SetCanInterSelf(0);
    Picks({P3(0, 0, 0), P3(10, 0, 0)});
    Enter();
    ASSERT_EQ(1, zx.DoLxDraw());
    // The last pick is 0.5 from this run's own start at (100, 0) and must close there. Closing
    // ends the run, so no Enter follows.
    Picks({P3(100, 0, 0), P3(110, 0, 0), P3(110, 10, 0), P3(100.4, 0.3, 0)});
    ASSERT_EQ(1, zx.DoLxDraw());
    const AcDbObjectIdArray ids = Segments(zx);
    ASSERT_EQ(3, ids.length());
    EXPECT_TRUE(Near(P3(100, 0, 0), Ends(ids[2]).second));
    // Segments() lists only the three of the second run, while the drawing holds these and the one
    // from the first run.
    EXPECT_EQ(4, ModelSpaceIds().length()) << "the first run's line stays";
    P3 e;
    zx.GetEndPt(e);
    EXPECT_EQ(P3(100, 0, 0), e);
}

// The rule looks only at the segments near a new one; checked against an independent
// segment test on random walks: no two segments kept apart in the walk meet.
TEST_F(DrawZx, RandomWalksWithTheRuleOnNeverCross)
{
    namespace bg = boost::geometry;
    using BP = bg::model::d2::point_xy<double>;
    using BS = bg::model::segment<BP>;
    std::mt19937 rng(15104);
    std::uniform_real_distribution<double> coord(0.0, 100.0);
    for (int walk = 0; walk < 5; ++walk) {
        Fresh();
        // The start lies outside the square of the random picks, at least 7.07 from each of them.
        // A pick close to the start would close the line and end the walk early.
        Pt(-5, -5);
        for (int i = 0; i < 300; ++i)
            Pt(coord(rng), coord(rng));
        Enter();
        CDrawZx zx;
        zx.SetCanInterSelf(0);
        EXPECT_EQ(1, zx.DoLxDraw()) << walk;
        // Whatever input a run leaves behind must not reach the next walk.
        host::sim::clearInput();
        const AcDbObjectIdArray ids = Segments(zx);
        std::vector<BS> segs;
        for (int i = 0; i < ids.length(); ++i) {
            const auto e = Ends(ids[i]);
            segs.emplace_back(BP(e.first.x, e.first.y), BP(e.second.x, e.second.y));
        }
        // These two lower bounds keep the pair check from passing on a walk with hardly any
        // segments or with hardly any refusals.
        EXPECT_GT(segs.size(), 10u) << walk;
        EXPECT_GT(Lines().size(), 10u) << walk << ": the walk must meet the rule";
        for (std::size_t i = 0; i < segs.size(); ++i)
            for (std::size_t j = i + 2; j < segs.size(); ++j)
                EXPECT_FALSE(bg::intersects(segs[i], segs[j])) << walk << ": segments " << i << " and " << j;
    }
}

// ---- joining -------------------------------------------------------------------------------

TEST_F(DrawZx, GetZxIdJoinsTheSegmentsIntoOnePolyline)
{
    Picks({P3(0, 0, 0), P3(10, 0, 0)});
    Key(L"A");
    Picks({P3(15, 5, 0), P3(10, 10, 0)});
    Pt(0, 10);
    // C adds the line from (0, 10) to the start, which makes four segments in all: three lines and
    // the half circle.
    Key(L"C");
    CDrawZx zx;
    ASSERT_EQ(1, zx.DoLxDraw());
    AcDbObjectId id;
    ASSERT_EQ(1, zx.GetZxId(id));
    EXPECT_EQ(One(id), ModelSpaceIds());
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(1, QzPoly::GetPlPtAndBugle(id, pts, bulges));
    // A closed polyline does not repeat its first point, so four segments give four points.
    ASSERT_EQ(4, pts.length());
    // The closed loop may start at any of its corners; the arc runs from (10, 0).
    for (int i = 0; i < 4; ++i) {
        // The bulge of 1 must stand at the corner where the arc begins. If the loop ran the other
        // way round, it would stand at (10, 10) as -1.
        const bool arcStart = Near(P3(10, 0, 0), pts[i]);
        EXPECT_NEAR(arcStart ? 1.0 : 0.0, bulges[i], 1e-9) << i;
    }
    EXPECT_EQ(1, QzPoly::IsClose(id));

    // An object that never ran has nothing to join or to report, and each of these calls must
    // return 0.
    CDrawZx empty;
    AcDbObjectId none;
    EXPECT_EQ(0, empty.GetZxId(none));
    AcGePoint3dArray p2;
    AcGeDoubleArray b2;
    EXPECT_EQ(0, empty.GetZxGeo(p2, b2));
    P3 s(7, 7, 7);
    EXPECT_EQ(0, empty.GetStartPt(s));
    EXPECT_EQ(0, empty.GetEndPt(s));
    EXPECT_EQ(P3(7, 7, 7), s) << "a failed call leaves the point";
}

// When the join gives more than one piece, only a piece longer than 10 survives. The limit itself
// is not enough: the second case has pieces of 10 and 5 and loses both, with result 0 and a null
// id.
TEST_F(DrawZx, GetZxIdWithSeveralPiecesKeepsOnlyALongOne)
{
    struct Case {
        const char* name;
        std::vector<P3> picks;
        int result;
        double keptLength;
    };
    const Case cases[] = {
        {"a piece longer than 10 is kept", {P3(0, 0, 0), P3(20, 0, 0), P3(20, 5, 0)}, 1, 20.0},
        {"pieces of 10 and less are all erased", {P3(0, 0, 0), P3(10, 0, 0), P3(10, 5, 0)}, 0, 0.0},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const P3& p : c.picks)
            Pt(p.x, p.y);
        Enter();
        CDrawZx zx;
        ASSERT_EQ(1, zx.DoLxDraw()) << c.name;
        // Moving the second segment by 100 in x opens a gap at the shared corner, so the join can
        // only return two pieces.
        Move(Segments(zx)[1], 100, 0);  // the segments no longer meet
        AcDbObjectId id;
        EXPECT_EQ(c.result, zx.GetZxId(id)) << c.name;
        const AcDbObjectIdArray left = ModelSpaceIds();
        if (c.result == 1) {
            ASSERT_EQ(1, left.length()) << c.name;
            EXPECT_EQ(id, left[0]) << c.name;
            double len = 0;
            QzFun::geo::GetLenth(id, len);
            EXPECT_NEAR(c.keptLength, len, 1e-9) << c.name;
        } else {
            EXPECT_EQ(0, left.length()) << c.name;
            EXPECT_TRUE(id.isNull()) << c.name;
        }
    }
}

TEST_F(DrawZx, JoinThatCannotRunKeepsTheSegments)
{
    Picks({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)});
    Enter();
    CDrawZx zx;
    ASSERT_EQ(1, zx.DoLxDraw());
    // Set after the drawing is done, so that the fault strikes the join. Unlike a join that leaves
    // only short pieces, one that cannot run keeps the segments.
    host::sim::failNext(host::sim::Fault::HostCommand, RTERROR);
    AcDbObjectId id;
    EXPECT_EQ(0, zx.GetZxId(id));
    EXPECT_EQ(2, ModelSpaceIds().length());
    // The log is searched as raw bytes, so the expected message is first converted to the encoding
    // in which it is written.
    EXPECT_NE(std::string::npos, FileBytes(L"C:\\QzSoft\\bin\\CMD.log").find(Gbk(L"出错!中线不能合并!")))
        << FileBytes(L"C:\\QzSoft\\bin\\CMD.log");
}

// ---- rectangle -----------------------------------------------------------------------------

TEST_F(DrawZx, RectangleFromTwoCornersAndItsPolyline)
{
    Pt(0, 0);
    Pt(20, 10);
    CDrawRec rec;
    EXPECT_EQ(1, rec.DoDrawRec());
    EXPECT_EQ(Texts({kRecFirst, kRecSecond}), Prompts());
    AcDbObjectIdArray lines;
    // For a rectangle GetIdArr only reports the four lines and leaves them in the drawing. GetId
    // replaces them by one polyline, so it has to come second.
    EXPECT_EQ(1, rec.GetIdArr(lines));
    EXPECT_EQ(4, lines.length());
    EXPECT_EQ(lines, ModelSpaceIds());
    AcDbObjectId id;
    ASSERT_EQ(1, rec.GetId(id));
    EXPECT_EQ(One(id), ModelSpaceIds());
    EXPECT_EQ(1, QzPoly::IsClose(id));
    double len = 0;
    QzFun::geo::GetLenth(id, len);
    // The perimeter is 2 * (20 + 10) = 60.
    EXPECT_NEAR(60.0, len, 1e-9);
}

TEST_F(DrawZx, RectanglePromptsAndUnfinishedRuns)
{
    CDrawRec rec;
    EXPECT_EQ(0, rec.SetFirstPromp(L""));
    EXPECT_EQ(0, rec.SetSecondPromp(L""));
    EXPECT_EQ(1, rec.SetFirstPromp(L"\n 角点:"));
    EXPECT_EQ(1, rec.SetSecondPromp(L"\n 对角点:"));
    Pt(0, 0);
    Esc();
    EXPECT_EQ(0, rec.DoDrawRec());
    // Checked after the first run, before the later runs add their own prompts to the record.
    EXPECT_EQ(Texts({L"\n 角点:", L"\n 对角点:"}), Prompts());
    Enter();
    EXPECT_EQ(0, rec.DoDrawRec());
    Pt(5, 5);
    Pt(5, 5);  // corners on each other
    EXPECT_EQ(0, rec.DoDrawRec());
    EXPECT_EQ(0, ModelSpaceIds().length());
    AcDbObjectIdArray ids;
    // A leftover entry is put in on purpose: the call must empty the array even when it returns 0.
    ids.append(AcDbObjectId());
    EXPECT_EQ(0, rec.GetIdArr(ids));
    EXPECT_EQ(0, ids.length());
    AcDbObjectId id;
    EXPECT_EQ(0, rec.GetId(id));
}

// The rectangle's lines used to be erased even when no polyline replaced them.
TEST_F(DrawZx, RectangleLinesStayWhenTheJoinFails)
{
    Pt(0, 0);
    Pt(20, 10);
    CDrawRec rec;
    ASSERT_EQ(1, rec.DoDrawRec());
    // The fault comes after the lines are drawn, so it can only strike the join in GetId.
    host::sim::failNext(host::sim::Fault::HostCommand, RTERROR);
    AcDbObjectId id;
    EXPECT_EQ(0, rec.GetId(id));
    EXPECT_EQ(4, ModelSpaceIds().length());
}

// ---- circle --------------------------------------------------------------------------------

TEST_F(DrawZx, CircleByCentreAndRadius)
{
    Pt(10, 10);
    host::sim::inputSample(12, 10);
    Pt(15, 10);
    CDrawCircle circle;
    EXPECT_EQ(1, circle.DoDrawCircle());
    EXPECT_EQ(Texts({kCentre, kRadius}), Prompts());
    const AcDbObjectIdArray ids = ModelSpaceIds();
    ASSERT_EQ(1, ids.length());
    double r = 0;
    P3 c;
    ASSERT_EQ(1, QzFun::geo::GetCircleParam(ids[0], r, c));
    // The radius is the distance from the centre to the second pick, 15 - 10 = 5. The sample at
    // (12, 10) only drags the circle and leaves no trace in the result.
    EXPECT_DOUBLE_EQ(5.0, r);
    EXPECT_EQ(P3(10, 10, 0), c);

    AcDbObjectIdArray halves;
    halves.append(AcDbObjectId());
    // For a circle GetIdArr does change the drawing: two half arcs take the place of the circle,
    // so the call works once. The null id put in beforehand must be gone from the result.
    ASSERT_EQ(1, circle.GetIdArr(halves));
    ASSERT_EQ(2, halves.length());
    EXPECT_EQ(halves, ModelSpaceIds()) << "the circle is gone";
    // Arcs run counter-clockwise, so the lower half starts at the left, (5, 10), and ends at the
    // right, (15, 10); the upper half goes back from there.
    EXPECT_TRUE(Near(P3(5, 10, 0), Ends(halves[0]).first)) << "the lower half first";
    EXPECT_TRUE(Near(P3(15, 10, 0), Ends(halves[0]).second));
    EXPECT_TRUE(Near(P3(15, 10, 0), Ends(halves[1]).first));
    EXPECT_EQ(0, circle.GetIdArr(halves)) << "the circle was replaced already";
    EXPECT_EQ(0, halves.length());
}

TEST_F(DrawZx, CircleAsAClosedPolyline)
{
    Pt(0, 0);
    Pt(0, 4);
    CDrawCircle circle;
    ASSERT_EQ(1, circle.DoDrawCircle());
    AcDbObjectId id;
    ASSERT_EQ(1, circle.GetId(id));
    EXPECT_EQ(One(id), ModelSpaceIds());
    AcGePoint3dArray pts;
    AcGeDoubleArray bulges;
    ASSERT_EQ(1, QzPoly::GetPlPtAndBugle(id, pts, bulges));
    // Two points are enough, as each of the two segments is a half circle.
    EXPECT_EQ(2, pts.length());
    EXPECT_EQ(1, QzPoly::IsClose(id));
    // GetId uses up the circle, so a second call fails and also clears the id it was given.
    EXPECT_EQ(0, circle.GetId(id)) << "no circle any more";
    EXPECT_TRUE(id.isNull());
}

TEST_F(DrawZx, CirclePromptsAndCancels)
{
    CDrawCircle circle;
    EXPECT_EQ(0, circle.SetPickCenterPtPromp(L""));
    EXPECT_EQ(0, circle.SetRPromp(L""));
    EXPECT_EQ(1, circle.SetPickCenterPtPromp(L"\n 圆心:"));
    EXPECT_EQ(1, circle.SetRPromp(L"\n 半径:"));
    Esc();
    EXPECT_EQ(0, circle.DoDrawCircle());
    Pt(0, 0);
    Esc();
    EXPECT_EQ(0, circle.DoDrawCircle());
    // The record covers both runs: the first stopped at the centre prompt, the second went on to
    // the radius prompt.
    EXPECT_EQ(Texts({L"\n 圆心:", L"\n 圆心:", L"\n 半径:"}), Prompts());
    EXPECT_EQ(0, ModelSpaceIds().length());
    AcDbObjectIdArray ids;
    EXPECT_EQ(0, circle.GetIdArr(ids));
    AcDbObjectId id;
    EXPECT_EQ(0, circle.GetId(id));
}

// A circle whose append failed used to be reported as drawn.
TEST_F(DrawZx, CircleIsReportedOnlyWhenItWasAdded)
{
    Pt(0, 0);
    Pt(3, 0);
    // Set before the run, because DoDrawCircle appends the circle itself.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    CDrawCircle circle;
    EXPECT_EQ(0, circle.DoDrawCircle());
    EXPECT_EQ(0, ModelSpaceIds().length());
}

// The circle used to be erased even when its polyline could not be made.
TEST_F(DrawZx, CircleStaysWhenItsPolylineCannotBeMade)
{
    Pt(0, 0);
    Pt(3, 0);
    CDrawCircle circle;
    ASSERT_EQ(1, circle.DoDrawCircle());
    const AcDbObjectIdArray before = ModelSpaceIds();
    // The circle is already in the drawing, so this fault strikes the append of its replacement.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory);
    AcDbObjectId id;
    EXPECT_EQ(0, circle.GetId(id));
    // Comparing the ids, and not just their number, shows that it is the same circle and not a new
    // one.
    EXPECT_EQ(before, ModelSpaceIds());
}

// ---- an independent reader -----------------------------------------------------------------

TEST_F(DrawZx, AnIndependentReaderSeesTheResults)
{
    // The reader is an optional tool: without Python or the module the command returns a value
    // other than 0 and the test is skipped, not failed.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    // A centre line with an arc, joined; a rectangle, joined; a circle as two arcs.
    Picks({P3(0, 0, 0), P3(100, 0, 0)});
    Key(L"A");
    Picks({P3(150, 50, 0), P3(100, 100, 0)});
    Pt(0, 100);
    // Enter and not C, so the joined line stays open; the reader must report it as not closed.
    Enter();
    CDrawZx zx;
    ASSERT_EQ(1, zx.DoLxDraw());
    AcDbObjectId zxId;
    ASSERT_EQ(1, zx.GetZxId(zxId));
    // The three figures lie far apart in x, so each line of the reader's output can be told by its
    // coordinates.
    Pt(200, 0);
    Pt(260, 40);
    CDrawRec rec;
    ASSERT_EQ(1, rec.DoDrawRec());
    AcDbObjectId recId;
    ASSERT_EQ(1, rec.GetId(recId));
    Pt(400, 0);
    Pt(410, 0);
    CDrawCircle circle;
    ASSERT_EQ(1, circle.DoDrawCircle());
    AcDbObjectIdArray halves;
    ASSERT_EQ(1, circle.GetIdArr(halves));
    ASSERT_EQ(Acad::eOk, Db()->saveAs(L"C:\\drawzx.dwg", false, AcDb::kDHL_CURRENT));
    // The script is put between double quotes on a shell command line, so it may use only single
    // quotes inside and no dollar signs or backticks, which the shell would expand.
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print('errors', len(doc.audit().errors))\n"
        "msp = doc.modelspace()\n"
        "print('lines', len(msp.query('LINE')), 'circles', len(msp.query('CIRCLE')))\n"
        "for a in msp.query('ARC'):\n"
        "    print('arc %g,%g r%g %g-%g' % (a.dxf.center.x, a.dxf.center.y, a.dxf.radius, a.dxf.start_angle, "
        "a.dxf.end_angle))\n"
        "for p in msp.query('LWPOLYLINE'):\n"
        "    print('pl', p.closed, ' '.join('%g,%g,%g' % (x, y, b) for x, y, s, e, b in p.get_points()))\n";
    // The drive C: of the simulated host is the folder C in the sandbox. Error output is merged
    // in, so a Python traceback shows up in the failure message.
    const std::string cmd = "/usr/bin/python3 -c \"" + script + "\" " + host::sim::sandboxDir() + "/C/drawzx.dwg 2>&1";
    const std::string out = CommandOutput(cmd);
    EXPECT_NE(std::string::npos, out.find("errors 0\n")) << out;
    // No line or circle may remain: the joins used up the lines, and the two arcs replaced the
    // circle.
    EXPECT_NE(std::string::npos, out.find("lines 0 circles 0\n")) << out;
    // The points are printed as x, y, bulge. The 1 stands at (100, 0), where the half circle to
    // (100, 100) begins.
    EXPECT_NE(std::string::npos, out.find("pl False 0,0,0 100,0,1 100,100,0 0,100,0\n")) << out;
    EXPECT_NE(std::string::npos, out.find("pl True 260,40,0 200,40,0 200,0,0 260,0,0\n")) << out;
    // The lower half runs from 180 degrees to 0, which is the full turn of 360. Each text is
    // searched for on its own, so the order of the entities in the file does not matter.
    EXPECT_NE(std::string::npos, out.find("arc 400,0 r10 180-0\n")) << out;
    EXPECT_NE(std::string::npos, out.find("arc 400,0 r10 0-180\n")) << out;
}

}  // namespace
