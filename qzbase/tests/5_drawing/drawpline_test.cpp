// The polyline command as scripted sessions: the prompts and keyword lists of each
// style, every transition of the keyword state machine, the self-intersection and
// small-segment rules, and the three ways of taking the result.
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <host/sim/jig.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>
#include <qzbase/drawing/QzDrawPLine.h>
#include <qzbase/editor/QzWinMsgFilter.h>

#include "QzTestFixture.h"

namespace {

using P3 = AcGePoint3d;
using Texts = std::vector<std::wstring>;

// Feeds CDrawPLine queued picks and keys, runs DoLxDraw, and compares its result with the vertices
// and bulges kept in the object, the entities in model space and the recorded prompts and
// messages. The input has to be queued before the run, which reads it as it goes; what it did not
// read remains in pendingInput. A result of 1 means a finished figure and 0 a failed run, which
// also empties the vertices, while the erase flag decides whether the drawn entities go too. Probe
// and Custom derive from the command to reach its protected hooks. Table tests call Fresh so that
// no input, entity or message passes from one case to the next.
const wchar_t* const kStart = L"\n 请拾取起点:";
const wchar_t* const kNext = L"\n 下一点[圆弧(A)/闭合(C)/回退(U)]<回车结束>:";
// The drag shows this same text for the middle point and for the end point, so a completed arc
// leaves it twice in the prompts.
const wchar_t* const kArc = L"\n输入中间一个点: ";
// Refusal of a picked line. The arc drag reports a crossing with a different text, which its tests
// spell out.
const wchar_t* const kCross = L"\n 不允许自相交,重新拾取..";

// The command with its protected side opened for the tests: the keyword lists offered
// at both prompts (captured when the next-point loop starts) and the rule itself.
class Probe : public CDrawPLine {
public:
    using CDrawPLine::CDrawPLine;
    using CDrawPLine::AddPt;
    using CDrawPLine::JudgeByInterSelf;
    CString startList, nextList, startPrompt, nextPrompt;
    // Stays -1 if the hook below was not reached, which differs from a reached hook that found no
    // guard.
    int rightClickGuards = -1;
    // Lends the polyline the command works on; it still belongs to the probe and must not be used
    // after it.
    const AcDbPolyline* Pline() const { return m_pPline; }

protected:
    int GetDefaltDeal(CKeyInfoArray& keys, CKeyInfo& out) override
    {
        // Sampled inside the run because the count is back to 0 once DoLxDraw returns.
        rightClickGuards = QzCls::cad::CRightBtForComplete::s_ObjCount;
        const int r = CDrawPLine::GetDefaltDeal(keys, out);
        GetStartKeyInitString(startList);
        GetNextKeyInitString(nextList);
        GetStartPropString(startPrompt);
        GetNextPropString(nextPrompt);
        return r;
    }
};

class DrawPLine : public QzLibTest {
protected:
    // A new session for the next case of a table, after the checks of the last one.
    void Fresh()
    {
        // The framework calls SetUp before the test body and TearDown after it. Closing the open
        // session first and then starting another keeps the two calls paired.
        TearDown();
        SetUp();
    }
    static Texts Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
    static Texts Lines() { return host::sim::shown(host::sim::Shown::CommandLine); }
    static void Pt(double x, double y) { host::sim::inputPoint(x, y); }
    static void Key(const wchar_t* k) { host::sim::inputText(k); }
    static void Enter() { host::sim::inputEnter(); }
    static void Esc() { host::sim::inputEsc(); }
    static Texts Repeat(const wchar_t* text, int n) { return Texts(n, text); }
    static Texts Seq(std::initializer_list<Texts> parts)
    {
        Texts all;
        for (const Texts& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
    // With close set, a last vertex that repeats the start is left out, so a triangle closed by
    // hand gives 3 points instead of 4. Bulges are added to the caller's vector without clearing
    // it, so it should come in empty.
    static std::vector<P3> Geo(const CDrawPLine& pl, int close, std::vector<double>* bulges = nullptr)
    {
        AcGePoint3dArray pts;
        AcGeDoubleArray bs;
        pl.GetZxGeo(pts, bs, close);
        std::vector<P3> out;
        for (int i = 0; i < pts.length(); ++i)
            out.push_back(pts[i]);
        if (bulges)
            for (int i = 0; i < bs.length(); ++i)
                bulges->push_back(bs[i]);
        return out;
    }
    static AcDbObjectIdArray Segments(const CDrawPLine& pl)
    {
        AcDbObjectIdArray ids;
        // The return value is false when there are no segments; callers here look only at the
        // array, which is emptied in that case.
        pl.getZxIdArr(ids);
        return ids;
    }
};

// ---- prompts and keyword lists of each style ---------------------------------------------

TEST_F(DrawPLine, PromptsAndKeywordListsByStyle)
{
    struct Case {
        const char* name;
        DWORD style;
        const wchar_t *startPrompt, *startList, *nextPrompt, *nextList;
    };
    // The line key is in none of the expected lists, because as the default key it is taken out of
    // the offered ones. A plain pick does its work instead.
    const Case cases[] = {
        {"default", 0x1111, kStart, L"", kNext, L"Arc Close Undo"},
        {"reference keys", 0x1111 | 0x2 | 0x4, L"\n 请拾取起点[参照点(R)/参照线(P)]:", L"Refpt Prefline",
         L"\n 下一点[参照点(R)/参照线(P)/圆弧(A)/闭合(C)/回退(U)]<回车结束>:", L"Refpt Prefline Arc Close Undo"},
        {"line and arc only", 0x11, kStart, L"", L"\n 下一点[圆弧(A)]<回车结束>:", L"Arc"},
        {"self-intersection allowed", 0x11111, kStart, L"", kNext, L"Arc Close Undo"},
        {"elevation bit without its key", 0x101111, kStart, L"", kNext, L"Arc Close Undo"},
    };
    for (const Case& c : cases) {
        // Clearing the recorded text is enough between these cases: a start point followed by
        // Enter draws no entity, and both inputs are consumed.
        host::sim::clearShown();
        Pt(0, 0);
        Enter();
        Probe pl(0, c.style);
        EXPECT_EQ(1, pl.DoLxDraw()) << c.name;
        EXPECT_EQ(Texts({c.startPrompt, c.nextPrompt}), Prompts()) << c.name;
        EXPECT_STREQ(c.startList, pl.startList.GetString()) << c.name;
        EXPECT_STREQ(c.nextList, pl.nextList.GetString()) << c.name;
    }
}

TEST_F(DrawPLine, KeyTablesAndTheirTexts)
{
    CDrawPLine::CKeyInfoArray keys;
    CString text;
    EXPECT_EQ(1, keys.GetKeyInitString(text));
    EXPECT_STREQ(L"", text.GetString());
    EXPECT_EQ(1, keys.GetPrompString(text));
    EXPECT_STREQ(L"", text.GetString());
    CDrawPLine::CKeyInfo popped;
    EXPECT_EQ(0, keys.PopHead(popped));

    // The three keys differ in which names are filled in. The keyword list falls back from the
    // global name to the letter; the prompt falls back from the local name to the global name and
    // then to the letter. Thus X gives X(X), Y gives Yes(Y) and Z gives 之(Z).
    keys.AddKey(CDrawPLine::CKeyInfo(L'X', nullptr, L"", L"", 0x1));
    keys.AddKey(CDrawPLine::CKeyInfo(L'Y', nullptr, L"Yes", L"", 0x1));
    keys.AddKey(CDrawPLine::CKeyInfo(L'Z', nullptr, L"Zed", L"之", 0x2));
    keys.GetKeyInitString(text);
    EXPECT_STREQ(L"X Yes Zed", text.GetString()) << "the letter where the global name is empty";
    keys.GetPrompString(text);
    EXPECT_STREQ(L"[X(X)/Yes(Y)/之(Z)]", text.GetString());
    CDrawPLine::CKeyInfoArray filtered;
    // The mask 0x3 covers the style bits of all three keys, so the missing handler is the only
    // reason left for dropping them.
    keys.FilterByStyle(0x3, filtered);
    EXPECT_EQ(0, filtered.GetSize()) << "keys without a handler are dropped";
    EXPECT_EQ(0, keys.ExcuteKey(L"x", nullptr));
    // PopHead hands out the first key and removes it, leaving two of the three.
    EXPECT_EQ(1, keys.PopHead(popped));
    EXPECT_EQ(L'X', popped.m_cKey);
    EXPECT_EQ(2, keys.GetSize());
}

// ---- sessions ------------------------------------------------------------------------------

TEST_F(DrawPLine, PickedPointsDrawLinesUntilEnter)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(10, 10);
    host::sim::inputRightClick();
    Probe pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(1, pl.rightClickGuards) << "the right-click filter is on during the run";
    EXPECT_EQ(0, QzCls::cad::CRightBtForComplete::s_ObjCount) << "and off after it";
    // Two picks and the right click each answer one next-point prompt; the right click ends the
    // run as Enter does.
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 3)}), Prompts());
    EXPECT_EQ(Texts{}, Lines());
    EXPECT_EQ(3, pl.numVerts());
    const AcDbObjectIdArray ids = Segments(pl);
    ASSERT_EQ(2, ids.length());
    // The ids come in drawing order and are the whole of model space, so drawing alone adds no
    // joined polyline.
    EXPECT_EQ(ids, ModelSpaceIds());
    AcDbLine* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, ids[1], AcDb::kForRead));
    EXPECT_EQ(P3(10, 0, 0), line->startPoint());
    EXPECT_EQ(P3(10, 10, 0), line->endPoint());
    line->close();
    EXPECT_EQ(std::vector<P3>({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)}), Geo(pl, 0));
    // Starting values that are not on the figure show whether the two getters really write.
    P3 s(-1, -1, -1), e(-1, -1, -1);
    EXPECT_EQ(1, pl.GetStartPt(s));
    EXPECT_EQ(1, pl.GetEndPt(e));
    EXPECT_EQ(P3(0, 0, 0), s);
    EXPECT_EQ(P3(10, 10, 0), e);
}

TEST_F(DrawPLine, EndingAtTheStartPrompt)
{
    // The helpers are static members, so their addresses are plain function pointers and can be
    // looped over.
    for (void (*end)() : {&DrawPLine::Enter, &DrawPLine::Esc}) {
        Fresh();
        end();
        CDrawPLine pl;
        EXPECT_EQ(0, pl.DoLxDraw());
        EXPECT_EQ(0, pl.numVerts());
        EXPECT_EQ(0, ModelSpaceIds().length());
        P3 s(7, 7, 7);
        EXPECT_EQ(0, pl.GetStartPt(s)) << "an empty polyline has no start point";
        EXPECT_EQ(P3(7, 7, 7), s);
        AcGePoint3dArray pts;
        AcGeDoubleArray bs;
        EXPECT_EQ(0, pl.GetZxGeo(pts, bs, 0));
    }
}

TEST_F(DrawPLine, EnterRightAfterTheStartPoint)
{
    Pt(3, 4);
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(1, pl.numVerts());
    AcDbObjectId id;
    // A single vertex is enough for a finished run and for GetZxGeo, but not for a polyline
    // entity.
    EXPECT_EQ(0, pl.GetZxId(id, 0));
    EXPECT_EQ(std::vector<P3>{P3(3, 4, 0)}, Geo(pl, 0));
    AcDbObjectIdArray ids;
    // A leftover id, to show that the array is cleared even when there is nothing to return.
    ids.append(AcDbObjectId());
    EXPECT_FALSE(pl.getZxIdArr(ids));
    EXPECT_EQ(0, ids.length()) << "emptied first";
}

TEST_F(DrawPLine, ShortPickIsIgnoredSilently)
{
    Pt(0, 0);
    // About 0.71 away from the start point. The pick gets no message and no vertex, but it does
    // cost a prompt, hence three next-point prompts for one drawn segment.
    Pt(0.5, 0.5);
    Pt(5, 0);
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 3)}), Prompts());
    EXPECT_EQ(Texts{}, Lines());
    EXPECT_EQ(2, pl.numVerts());
}

TEST_F(DrawPLine, CrossingPickIsRefusedUnlessSelfIntersectionIsAllowed)
{
    for (int allow : {0, 1}) {
        Fresh();
        Pt(0, 0);
        Pt(10, 0);
        Pt(10, 10);
        // On the way from (10, 10) to (5, -5) the line meets y = 0 at x = 6.67, in the inside of
        // the first segment and not at a vertex.
        Pt(5, -5);  // crosses the first segment
        Enter();
        CDrawPLine pl;
        pl.SetCanInterSelf(allow);
        EXPECT_EQ(1, pl.DoLxDraw());
        if (allow) {
            EXPECT_EQ(4, pl.numVerts());
            EXPECT_EQ(Texts{}, Lines());
        } else {
            EXPECT_EQ(3, pl.numVerts());
            EXPECT_EQ(Texts{kCross}, Lines());
            EXPECT_EQ(2, ModelSpaceIds().length());
        }
    }
}

TEST_F(DrawPLine, DoublingBackIsRefusedGoingStraightOnIsAccepted)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(5, 0);   // back along the last segment
    // Tested from (10, 0), since the refused pick left the last vertex where it was.
    Pt(20, 0);  // straight on
    // The direction (10, 0.5) is about 0.05 radians off the last segment, which still counts as
    // straight on.
    Pt(30, 0.5); // within 0.087 of straight on
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(Texts{kCross}, Lines());
    EXPECT_EQ(std::vector<P3>({P3(0, 0, 0), P3(10, 0, 0), P3(20, 0, 0), P3(30, 0.5, 0)}), Geo(pl, 0));
}

TEST_F(DrawPLine, UndoTakesBackSegmentsAndErasesThem)
{
    Pt(0, 0);
    Key(L"U");  // nothing to undo yet
    Pt(10, 0);
    Pt(10, 10);
    // The letter in either case and the full keyword select the same key.
    Key(L"u");
    Key(L"Undo");
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    // Six answers, six prompts: U on the lone start vertex, two picks, two undos and Enter. The
    // early U neither fails nor leaves a message.
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 6)}), Prompts());
    EXPECT_EQ(1, pl.numVerts());
    EXPECT_EQ(0, ModelSpaceIds().length());
    EXPECT_EQ(0, Segments(pl).length());
}

TEST_F(DrawPLine, CloseNeedsTwoVerticesAndDrawsTheClosingLine)
{
    Pt(0, 0);
    // With only the start vertex the key is answered by a message and the prompt comes back.
    Key(L"C");
    Pt(10, 0);
    Pt(10, 10);
    Key(L"C");
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(Texts{L"\n 无法闭合.."}, Lines());
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 5)}), Prompts()) << "the run goes on after the closing line";
    // Closing appends the start point as a fourth vertex instead of setting a closed flag, which
    // is why the open and closed results below differ in length.
    EXPECT_EQ(4, pl.numVerts());
    // Counted before GetZxId is called, because that adds a polyline of its own to model space.
    EXPECT_EQ(3, ModelSpaceIds().length());
    AcDbObjectId closedId, openId;
    // The second argument chooses the form: 1 drops the repeated end vertex and marks the polyline
    // closed, leaving 3 vertices, while 0 keeps all 4 and leaves it open.
    ASSERT_EQ(1, pl.GetZxId(closedId, 1));
    ASSERT_EQ(1, pl.GetZxId(openId, 0));
    AcDbPolyline* closed = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(closed, closedId, AcDb::kForRead));
    EXPECT_TRUE(closed->isClosed());
    EXPECT_EQ(3u, closed->numVerts());
    closed->close();
    AcDbPolyline* open = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(open, openId, AcDb::kForRead));
    EXPECT_FALSE(open->isClosed());
    EXPECT_EQ(4u, open->numVerts());
    open->close();
    EXPECT_EQ(3u, Geo(pl, 1).size());
}

TEST_F(DrawPLine, WithSelfIntersectionAllowedReachingTheStartFinishes)
{
    struct Case {
        const char* name;
        void (*script)();
    };
    // The start is reached once by a pick, once by the close key and once as the end of an arc, so
    // the finish has to be noticed on each of these ways. The lambdas capture nothing and
    // therefore convert to function pointers.
    const Case cases[] = {
        {"by pick", [] { Pt(0, 0); Pt(10, 0); Pt(10, 10); Pt(0, 0); }},
        {"by close", [] { Pt(0, 0); Pt(10, 0); Pt(10, 10); Key(L"C"); }},
        {"by arc", [] { Pt(0, 0); Pt(10, 0); Key(L"A"); Pt(5, -5); Pt(0, 0); }},
    };
    for (const Case& c : cases) {
        Fresh();
        c.script();
        CDrawPLine pl(0, 0x11111);
        EXPECT_EQ(1, pl.DoLxDraw()) << c.name;
        // Under the default style the run would go on and ask for another point here; with
        // crossings allowed, the return to the start ends it.
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name << ": no Enter needed";
        AcDbObjectId id;
        ASSERT_EQ(1, pl.GetZxId(id, 1)) << c.name;
        AcDbPolyline* p = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(p, id, AcDb::kForRead));
        EXPECT_TRUE(p->isClosed()) << c.name;
        p->close();
    }
}

TEST_F(DrawPLine, ArcKeyDragsAnArcFromThePreviousPoint)
{
    Pt(0, 0);
    Pt(10, 0);
    Key(L"a");
    // A cursor position without a pick, so the drag is updated between the two points that define
    // the arc.
    host::sim::inputSample(14, 2);
    Pt(15, 5);   // middle
    host::sim::inputSample(12, 9);
    Pt(10, 10);  // end: a half circle turning counter-clockwise
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    // The second next-point prompt is the one answered by the key; the arc then asks twice before
    // the normal prompt returns.
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 2), {kArc, kArc}, {kNext}}), Prompts());
    std::vector<double> bulges;
    EXPECT_EQ(std::vector<P3>({P3(0, 0, 0), P3(10, 0, 0), P3(10, 10, 0)}), Geo(pl, 0, &bulges));
    ASSERT_EQ(3u, bulges.size());
    // A bulge is the tangent of a quarter of the arc's angle, so a half circle gives tan(45°) = 1,
    // positive for counter-clockwise. It is kept on the vertex where the arc starts, index 1 here.
    EXPECT_NEAR(1.0, bulges[1], 1e-9);
    const AcDbObjectIdArray ids = Segments(pl);
    ASSERT_EQ(2, ids.length());
    AcDbArc* arc = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(arc, ids[1], AcDb::kForRead));
    EXPECT_NEAR(5.0, arc->radius(), 1e-9);
    EXPECT_EQ(P3(10, 5, 0), arc->center());
    arc->close();
}

TEST_F(DrawPLine, ArcDragRetriesOnCoincidentEndsAndCrossings)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(10, 10);
    Key(L"A");
    // A refused arc starts over with its middle point, so the script supplies three pairs: the
    // first ends about 0.28 from its start, the second crosses the figure, and the third is
    // accepted as the fourth vertex.
    Pt(11, 11);
    Pt(10.2, 10.2);  // ends on its start
    Pt(4, 4);
    Pt(5, -3);       // crosses the first segment
    Pt(5, 12);
    Pt(0, 10);
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_EQ(Texts({L"\n 发生圆弧起点与终点重合,请重写绘制..", L"\n 不允许自相交,请重新拾取.."}), Lines());
    EXPECT_EQ(4, pl.numVerts());
}

TEST_F(DrawPLine, EscDuringTheArcDragFailsAndClearsTheFigure)
{
    Pt(0, 0);
    Pt(10, 0);
    Key(L"A");
    Pt(12, 3);
    // Answers the prompt for the arc's end, after its middle has been picked.
    Esc();
    CDrawPLine pl(1);
    EXPECT_EQ(0, pl.DoLxDraw());
    EXPECT_EQ(0, pl.numVerts());
    EXPECT_EQ(0, ModelSpaceIds().length()) << "erase flag 1 erases what was drawn";
}

TEST_F(DrawPLine, EscAtTheNextPromptFailsAndKeepsEntitiesWithEraseFlag0)
{
    Pt(0, 0);
    Pt(10, 0);
    Esc();
    CDrawPLine pl(0);
    EXPECT_EQ(0, pl.DoLxDraw());
    // The object forgets its vertices after a failure whatever the erase flag is; with flag 0 the
    // line already drawn stays in the drawing.
    EXPECT_EQ(0, pl.numVerts());
    EXPECT_EQ(1, ModelSpaceIds().length());
}

TEST_F(DrawPLine, StylesThatBreakThePickedPoint)
{
    struct Case {
        const char* name;
        DWORD style;
        Texts alerts;
        int prompts;
    };
    // The prompt count tells where a run broke off: 2 means that the next point was asked for and
    // its pick could not be handled, 1 that the run failed before asking for it.
    const Case cases[] = {
        {"arc as default key", 0x10, {L"暂未实现非关键字进入绘制圆弧!!,所以不要把默认绘制由直线改为弧线"}, 2},
        {"no next key", 0x0, {}, 1},
        {"only self-intersection", 0x10000, {}, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        Pt(0, 0);
        Pt(10, 0);
        CDrawPLine pl(0, c.style);
        EXPECT_EQ(0, pl.DoLxDraw()) << c.name;
        EXPECT_EQ(c.alerts, host::sim::shown(host::sim::Shown::MessageBox)) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(c.prompts), Prompts().size()) << c.name;
        // A run that breaks off early leaves the second pick unread; it is dropped before the
        // session is closed.
        host::sim::clearInput();
    }
}

TEST_F(DrawPLine, ReferenceKeysEndTheRunAsFailed)
{
    Key(L"R");
    // The two extra bits turn the reference keys on. R is tried at the start prompt and p at the
    // next-point prompt, and in both places the run returns 0.
    CDrawPLine pl(0, 0x1117);
    EXPECT_EQ(0, pl.DoLxDraw());
    Pt(0, 0);
    Key(L"p");
    EXPECT_EQ(0, pl.DoLxDraw());
}

TEST_F(DrawPLine, EraseFlagDecidesWhatDestructionLeaves)
{
    for (int erase : {0, 1}) {
        Fresh();
        Pt(0, 0);
        Pt(10, 0);
        Pt(10, 10);
        Enter();
        {
            CDrawPLine pl(erase);
            EXPECT_EQ(1, pl.DoLxDraw());
            EXPECT_EQ(2, ModelSpaceIds().length());
        }
        EXPECT_EQ(erase ? 0 : 2, ModelSpaceIds().length()) << "erase flag " << erase;
    }
}

TEST_F(DrawPLine, SecondRunClearsTheFirstAndOffersEachKeyOnce)
{
    Pt(0, 0);
    Pt(10, 0);
    Enter();
    Pt(50, 50);
    Pt(60, 50);
    Pt(60, 60);
    Enter();
    Probe pl(1);
    EXPECT_EQ(1, pl.DoLxDraw());
    // A copy is needed, because the second run overwrites the probe's list. If key tables were
    // kept between runs, the second list would repeat its keywords.
    const CString firstList = pl.nextList;
    EXPECT_EQ(1, pl.DoLxDraw());
    EXPECT_STREQ(firstList.GetString(), pl.nextList.GetString());
    EXPECT_STREQ(L"Arc Close Undo", pl.nextList.GetString());
    EXPECT_EQ(Seq({{kStart}, Repeat(kNext, 2), {kStart}, Repeat(kNext, 3)}), Prompts());
    EXPECT_EQ(2, ModelSpaceIds().length()) << "the first run's segment was erased";
    EXPECT_EQ(3, pl.numVerts());
}

// A command whose key tables a test rewrites: a key X answering a chosen result at
// both prompts, L kept as a keyword after it became the default key, and a start-key
// build that can fail.
class Custom : public CDrawPLine {
public:
    // The added style bit 0x80 is the one the X key carries; without it the key would be filtered
    // out at both prompts.
    Custom(int answer, bool buildFails = false) : CDrawPLine(0, 0x1111 | 0x80), m_answer(answer), m_fail(buildFails) {}

protected:
    int PreInitStartkey(CKeyInfoArray& keys) override
    {
        // The cast turns a pointer to a Custom member into one to a CDrawPLine member. That holds
        // only as long as the handler is called on a Custom object.
        keys.AddKey(CKeyInfo(L'X', static_cast<KeyFun>(&Custom::KeyX), L"Xkey", L"", 0x80));
        // Reports failure after the key was added, so a run that stops does so because of the
        // return value and not for lack of a key.
        return m_fail ? 0 : 1;
    }
    int PreInitNexkey(CKeyInfoArray& keys) override
    {
        // The base keys are needed too: the run takes its default line key from them.
        CDrawPLine::PreInitNexkey(keys);
        keys.AddKey(CKeyInfo(L'X', static_cast<KeyFun>(&Custom::KeyX), L"Xkey", L"", 0x80));
        return 1;
    }
    int GetDefaltDeal(CKeyInfoArray& keys, CKeyInfo& out) override
    {
        const int r = CDrawPLine::GetDefaltDeal(keys, out);
        // The base call has taken the default key out of the list and returned it in out. Adding
        // it back makes L a keyword that can be typed.
        keys.AddKey(out);
        return r;
    }
    int KeyX() { return m_answer; }

private:
    int m_answer;
    bool m_fail;
};

TEST_F(DrawPLine, HandlerResultsAtBothPrompts)
{
    const Texts unhandled{L"发现不能处理的情况!"};
    struct Case {
        const char* name;
        int answer;
        void (*script)();
        int result;
        Texts alerts;
    };
    // The handler's result steers the loop: 1 and 4 ask again, 3 finishes the figure, 0 fails the
    // run, and 7, which the loop does not know, shows a message and asks again. A case that ends
    // the run through its key queues no Enter.
    const Case cases[] = {
        {"start key 1 asks again", 1, [] { Key(L"X"); Pt(0, 0); Enter(); }, 1, {}},
        {"start key 7 asks again after a message", 7, [] { Key(L"X"); Pt(0, 0); Enter(); }, 1, unhandled},
        {"start key 0 fails", 0, [] { Key(L"X"); }, 0, {}},
        {"next key 1 asks again", 1, [] { Pt(0, 0); Key(L"X"); Enter(); }, 1, {}},
        {"next key 4 asks again", 4, [] { Pt(0, 0); Key(L"X"); Enter(); }, 1, {}},
        {"next key 7 asks again after a message", 7, [] { Pt(0, 0); Key(L"X"); Enter(); }, 1, unhandled},
        {"next key 3 finishes", 3, [] { Pt(0, 0); Key(L"X"); }, 1, {}},
        {"next key 0 fails", 0, [] { Pt(0, 0); Key(L"X"); }, 0, {}},
    };
    for (const Case& c : cases) {
        Fresh();
        c.script();
        Custom pl(c.answer);
        EXPECT_EQ(c.result, pl.DoLxDraw()) << c.name;
        EXPECT_EQ(c.alerts, host::sim::shown(host::sim::Shown::MessageBox)) << c.name;
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name;
    }
}

TEST_F(DrawPLine, KeyListBuildThatFailsEndsTheRunUnasked)
{
    Pt(0, 0);
    Custom pl(1, true);
    EXPECT_EQ(0, pl.DoLxDraw());
    EXPECT_EQ(Texts{}, Prompts());
    // The failure comes before the first prompt, so the queued start point was not read and has to
    // be dropped.
    host::sim::clearInput();
}

TEST_F(DrawPLine, LineKeyTypedAsksForTheEndPoint)
{
    const wchar_t* const kEnd = L"请拾取直线段终点";
    struct Case {
        const char* name;
        void (*script)();
        int result;
        int verts;
    };
    // Enter at the end-point prompt keeps the start vertex and finishes with 1; Esc fails the run
    // and empties the figure.
    const Case cases[] = {
        {"a point draws the line", [] { Pt(0, 0); Key(L"L"); Pt(10, 0); Enter(); }, 1, 2},
        {"Enter finishes the figure", [] { Pt(0, 0); Key(L"L"); Enter(); }, 1, 1},
        {"Esc fails the run", [] { Pt(0, 0); Key(L"L"); Esc(); }, 0, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        c.script();
        Custom pl(1);
        EXPECT_EQ(c.result, pl.DoLxDraw()) << c.name;
        EXPECT_EQ(c.verts, pl.numVerts()) << c.name;
        const Texts prompts = Prompts();
        // Stops the test before index 2 is read. The first two entries are the start prompt and
        // the next-point prompt that L answered.
        ASSERT_GE(prompts.size(), 3u) << c.name;
        EXPECT_EQ(kEnd, prompts[2]) << c.name;
    }
}

// ---- faults mended -------------------------------------------------------------------------

TEST_F(DrawPLine, UndoingAnArcClearsTheBulgeLeftOnTheNewLastVertex)
{
    Pt(0, 0);
    Pt(10, 0);
    Key(L"A");
    Pt(15, 5);
    Pt(10, 10);
    // The half circle left a bulge of 1 on the vertex (10, 0). Removing only the arc's end point
    // would keep it there, and the line picked next would turn into a half circle.
    Key(L"U");
    Pt(20, 0);
    Enter();
    CDrawPLine pl;
    EXPECT_EQ(1, pl.DoLxDraw());
    std::vector<double> bulges;
    EXPECT_EQ(std::vector<P3>({P3(0, 0, 0), P3(10, 0, 0), P3(20, 0, 0)}), Geo(pl, 0, &bulges));
    EXPECT_EQ(std::vector<double>({0.0, 0.0, 0.0}), bulges) << "the line after the undo stays straight";
}

TEST_F(DrawPLine, ASegmentThatCouldNotBeDrawnDoesNotFinishTheFigure)
{
    Pt(0, 0);
    Pt(10, 0);
    Pt(10, 10);
    Pt(0, 0);  // reaches the start: would finish the run
    CDrawPLine pl(0, 0x11111);
    // Lets two appends through and fails the third, so the first two lines are drawn and the one
    // that returns to the start is not.
    host::sim::failNext(host::sim::Fault::Append, Acad::eOutOfMemory, 1, 2);
    EXPECT_EQ(0, pl.DoLxDraw()) << "the closing segment's entity failed";
    EXPECT_EQ(0, pl.numVerts());
}

TEST_F(DrawPLine, AnArcRunningBackOverThePreviousArcIsRefused)
{
    Pt(0, 0);
    Key(L"A");
    Pt(5, 5);
    Pt(10, 0);   // clockwise half circle about (5, 0)
    Key(L"A");
    // The point at 45 degrees on the first arc's circle, about (8.54, 3.54), so the second arc
    // lies wholly on top of the first. Such an overlap need not give separate intersection points,
    // which a plain crossing test would depend on.
    Pt(5 + 5 * std::sqrt(0.5), 5 * std::sqrt(0.5));
    Pt(5, 5);    // back along the same circle
    // After the refusal the drag asks for a middle point again; Esc ends it there and makes the
    // run return 0.
    Esc();
    CDrawPLine pl;
    EXPECT_EQ(0, pl.DoLxDraw());
    EXPECT_EQ(Texts{L"\n 不允许自相交,请重新拾取.."}, Lines());
}

TEST_F(DrawPLine, ACopyOwnsItsPolyline)
{
    Pt(0, 0);
    Pt(10, 0);
    Enter();
    auto* original = new CDrawPLine;
    EXPECT_EQ(1, original->DoLxDraw());
    CDrawPLine copy(*original);
    CDrawPLine assigned;
    assigned = *original;
    // Deleted before the copies are read: if they shared the polyline, the checks below would read
    // freed memory and the destructors would free it again.
    delete original;
    EXPECT_EQ(2, copy.numVerts());
    EXPECT_EQ(2, assigned.numVerts());
    EXPECT_EQ(std::vector<P3>({P3(0, 0, 0), P3(10, 0, 0)}), Geo(copy, 0));
    EXPECT_EQ(1, Segments(assigned).length());
}

// ---- the rule's answers: the index over drawn segments against the whole figure ----------

TEST_F(DrawPLine, SelfIntersectionAnswersMatchTheWholeFigureTest)
{
    // The rule on the whole figure, as one intersection of the new segment with the
    // drawn polyline.
    auto whole = [](const AcDbPolyline& pl, const P3& from, const P3& to, double bulge) {
        AcDbPolyline seg;
        seg.addVertexAt(0, AcGePoint2d(from.x, from.y), bulge);
        seg.addVertexAt(1, AcGePoint2d(to.x, to.y), 0.0);
        AcGePoint3dArray pts;
        // The negative results mark segments that this reference cannot judge; the loop below
        // leaves them out of the comparison.
        if (seg.intersectWith(&pl, AcDb::kOnBothOperands, pts) != Acad::eOk)
            return -1;
        if (pts.length() == 0) {
            return -2;  // an overlap: decided by directions, not compared here
        }
        P3 s, e;
        pl.getStartPoint(s);
        pl.getEndPoint(e);
        // The new segment may touch the figure at its first or last vertex, within 1e-6. An
        // intersection anywhere else is a crossing and gives 0.
        for (int i = 0; i < pts.length(); ++i)
            if (pts[i].distanceTo(s) >= 1e-6 && pts[i].distanceTo(e) >= 1e-6)
                return 0;
        return 1;
    };
    // The fixed seed makes a failing round and segment number reproducible.
    std::mt19937 rng(14);
    std::uniform_real_distribution<double> coord(-50, 50), bulge(-1.5, 1.5);
    int compared = 0;
    for (int round = 0; round < 20; ++round) {
        Probe pl;
        P3 at(coord(rng), coord(rng), 0);
        pl.AddPt(at);
        for (int i = 0; i < 60; ++i) {
            const P3 to(coord(rng), coord(rng), 0);
            // One segment in three is an arc. Bulges above 1 in size are arcs of more than a half
            // circle, so these are covered as well.
            const double b = (i % 3 == 0) ? bulge(rng) : 0.0;
            const int expected = whole(*pl.Pline(), at, to, b);
            // With a single vertex there is no drawn segment to meet yet.
            if (pl.numVerts() >= 2 && expected >= 0) {
                EXPECT_EQ(expected, pl.JudgeByInterSelf(at, to, b)) << "round " << round << " segment " << i;
                ++compared;
            }
            // Grow the figure whatever the answer, so later tests meet crowded figures.
            const_cast<AcDbPolyline*>(pl.Pline())->setBulgeAt(pl.numVerts() - 1, b);
            // The bulge has to be set first, while the vertex that starts the new segment is still
            // the last one.
            pl.AddPt(to);
            at = to;
        }
    }
    // There are 1200 segments, and the first of each of the 20 rounds is left out, so at most 1180
    // can be compared. The bound catches a reference that skips too many to prove anything.
    EXPECT_GT(compared, 1000);
}

// ---- an independent reader -----------------------------------------------------------------

TEST_F(DrawPLine, AnIndependentReaderSeesTheSegmentsAndThePolyline)
{
    // A trial import, so a machine without the interpreter or the module skips the test instead of
    // failing it.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "python3-ezdxf is not installed";
    Pt(0, 0);
    Pt(100, 0);
    Key(L"A");
    Pt(150, 50);
    Pt(100, 100);
    Pt(0, 100);
    Key(L"C");
    Enter();
    CDrawPLine pl;
    ASSERT_EQ(1, pl.DoLxDraw());
    AcDbObjectId id;
    ASSERT_EQ(1, pl.GetZxId(id, 1));
    // The simulated drive C: is the folder C under the sandbox directory, which is where the
    // command below looks for the file.
    ASSERT_EQ(Acad::eOk, Db()->saveAs(L"C:\\pline.dwg", false, AcDb::kDHL_CURRENT));
    const std::string script =
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print('errors', len(doc.audit().errors))\n"
        "msp = doc.modelspace()\n"
        "print('lines', len(msp.query('LINE')), 'arcs', len(msp.query('ARC')))\n"
        "for p in msp.query('LWPOLYLINE'):\n"
        "    print('pl', p.closed, ' '.join('%g,%g,%g' % (x, y, b) for x, y, s, e, b in p.get_points()))\n";
    // The script is passed inside double quotes, so it may contain only single quotes. Error
    // output is joined to the normal output, so a Python failure shows up in the test messages.
    const std::string cmd = "/usr/bin/python3 -c \"" + script + "\" " + host::sim::sandboxDir() + "/C/pline.dwg 2>&1";
    std::string out;
    // If the process cannot be started, out stays empty and the three checks below fail.
    if (std::FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[4096];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            out.append(buf, n);
        ::pclose(p);
    }
    EXPECT_NE(std::string::npos, out.find("errors 0\n")) << out;
    // Two picked lines and the closing one make 3, and the half circle is the single arc.
    EXPECT_NE(std::string::npos, out.find("lines 3 arcs 1\n")) << out;
    // The closing vertex that repeats (0, 0) is gone and the closed flag stands in its place. The
    // 1 after 100,0 is the bulge of the half circle through (150, 50).
    EXPECT_NE(std::string::npos, out.find("pl True 0,0,0 100,0,1 100,100,0 0,100,0\n")) << out;
}

}  // namespace
