// Drag previews: the sampler runs on every cursor sample, update only after kNormal, the
// entity drawn again is what entity() returns, and the input that ends the drag decides
// drag()'s status (pick, Enter, Esc, keywords), with the refusals of the input controls.
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/sim/ed.h"
#include "host/sim/jig.h"
#include "host/sim/sim.h"

namespace {

// A line from a fixed base to the acquired point; kNoChange when the point repeats.
class LineJig : public AcEdJig {
public:
    // Chooses which acquire function the sampler calls, so one class serves the point, distance
    // and angle tests.
    enum Mode { kPoint, kPointFromBase, kDist, kAngle };
    explicit LineJig(Mode mode = kPoint) : m_mode(mode) { m_line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)); }
    ~LineJig() override
    {
        // The jig owns the line until it is appended. Once the line has an object id the database
        // owns it, and deleting it here would free it twice.
        if (m_line && m_line->objectId().isNull())
            delete m_line;
    }
    DragStatus sampler() override
    {
        ++samplerCalls;
        AcGePoint3d p;
        DragStatus st = kNormal;
        switch (m_mode) {
        case kPoint: st = acquirePoint(p); break;
        case kPointFromBase: st = acquirePoint(p, AcGePoint3d(0, 0, 0)); break;
        // Distance and angle return straight away. The result goes into value, m_last stays as it
        // was, and a repeated value is not turned into kNoChange here.
        case kDist: st = acquireDist(value, AcGePoint3d(1, 0, 0)); return st;
        case kAngle: st = acquireAngle(value, AcGePoint3d(1, 1, 0)); return st;
        }
        // Cancel, null and keyword answers are passed on before p is used, so m_last keeps the
        // last point that was accepted.
        if (st != kNormal)
            return st;
        // Reporting a repeated point as kNoChange is what lets drag() skip update() and the
        // redraw.
        if (p.isEqualTo(m_last))
            return kNoChange;
        m_last = p;
        return kNormal;
    }
    Adesk::Boolean update() override
    {
        ++updateCalls;
        // Uses the point stored by the sampler, so it relies on sampler() having returned kNormal
        // first.
        m_line->setEndPoint(m_last);
        return true;
    }
    AcDbEntity* entity() const override { return m_line; }

    int samplerCalls = 0;
    int updateCalls = 0;
    double value = -1;
    // Starts far from the points used in the tests, so the first sample counts as a change.
    AcGePoint3d m_last{-99, -99, -99};

private:
    Mode m_mode;
    AcDbLine* m_line = nullptr;
};

class Jig : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over"; }
};

TEST_F(Jig, SamplerRunsOnEverySampleAndUpdateOnlyAfterNormal)
{
    host::sim::inputSamples({{1, 1}, {1, 1}, {2, 3}});
    host::sim::inputPoint(5, 6);
    LineJig jig;
    jig.setDispPrompt(L"\n拖动: ");
    EXPECT_EQ(AcEdJig::kNormal, jig.drag());
    // Three samples and the pick make four sampler calls. The second (1, 1) answers kNoChange,
    // which leaves updates for (1, 1), (2, 3) and (5, 6).
    EXPECT_EQ(4, jig.samplerCalls);
    EXPECT_EQ(3, jig.updateCalls) << "the repeated sample answered kNoChange";
    const auto& rec = host::sim::jigPreviews();
    ASSERT_EQ(4u, rec.size());
    EXPECT_TRUE(rec[0].drawn);
    EXPECT_EQ(std::wstring(L"AcDbLine"), rec[0].entityClass);
    EXPECT_EQ(1, rec[0].end[0]);
    EXPECT_EQ(AcEdJig::kNoChange, rec[1].status);
    EXPECT_FALSE(rec[1].updated);
    EXPECT_FALSE(rec[1].drawn);
    EXPECT_EQ(3, rec[2].end[1]);
    // The pick that ends the drag is recorded like a sample, but marked as final.
    EXPECT_TRUE(rec[3].final);
    EXPECT_EQ(6, rec[3].end[1]);
    EXPECT_EQ(std::vector<std::wstring>{L"\n拖动: "}, host::sim::shown(host::sim::Shown::Prompt))
        << "the prompt is shown once for the whole drag";
}

TEST_F(Jig, PickOnTheLastSampleAnswersNoChange)
{
    host::sim::inputSample(2, 2);
    host::sim::inputPoint(2, 2);
    LineJig jig;
    // The sample at (2, 2) already moved the line, so the pick at the same place is a repeat. It
    // still ends the drag, and drag() hands on the sampler's kNoChange instead of kNormal.
    EXPECT_EQ(AcEdJig::kNoChange, jig.drag());
    EXPECT_EQ(1, jig.updateCalls);
}

TEST_F(Jig, EndingInputs)
{
    struct Case {
        const char* name;
        int controls;
        const wchar_t* keywords;
        // A lambda without captures converts to this plain function pointer. It queues the input
        // when called, not when the table is built.
        void (*script)();
        AcEdJig::DragStatus expected;
        // The number of lines expected on the command line, one for each refused input.
        int refusals;
    };
    const Case cases[] = {
        {"Esc cancels", 0, L"", [] { host::sim::inputEsc(); }, AcEdJig::kCancel, 0},
        {"no input left cancels", 0, L"", [] {}, AcEdJig::kCancel, 0},
        {"Enter with null accepted", AcEdJig::kNullResponseAccepted, L"", [] { host::sim::inputEnter(); },
         AcEdJig::kNull, 0},
        {"right click in the view with null accepted", AcEdJig::kNullResponseAccepted, L"",
         [] { host::sim::inputRightClick(); }, AcEdJig::kNull, 0},
        {"Enter refused without it", 0, L"", [] { host::sim::inputEnter(); host::sim::inputPoint(1, 0); },
         AcEdJig::kNormal, 1},
        {"first keyword", 0, L"Arc Close", [] { host::sim::inputText(L"a"); }, AcEdJig::kKW1, 0},
        {"second keyword", 0, L"Arc Close", [] { host::sim::inputText(L"CL"); }, AcEdJig::kKW2, 0},
        {"typed point", 0, L"Arc", [] { host::sim::inputText(L"3,4"); }, AcEdJig::kNormal, 0},
        {"other text refused", 0, L"Arc", [] { host::sim::inputText(L"xyz"); host::sim::inputEsc(); },
         AcEdJig::kCancel, 1},
    };
    for (const Case& c : cases) {
        // Each case needs its own reset, because the command line text is counted per case. The
        // script has to run after it, since a reset empties the queue.
        host::sim::resetSession();
        c.script();
        LineJig jig;
        jig.setUserInputControls(AcEdJig::UserInputControls(c.controls));
        jig.setKeywordList(c.keywords);
        EXPECT_EQ(c.expected, jig.drag()) << c.name;
        EXPECT_EQ(static_cast<std::size_t>(c.refusals), host::sim::shown(host::sim::Shown::CommandLine).size())
            << c.name;
        EXPECT_EQ(0, host::sim::pendingInput()) << c.name;
    }
}

TEST_F(Jig, DistancesAndAngles)
{
    LineJig dist(LineJig::kDist);
    // Zero is measured from the base (1, 0, 0) used by the sampler, so the point (1, 0) is the
    // zero response here.
    dist.setUserInputControls(AcEdJig::UserInputControls(AcEdJig::kNoZeroResponseAccepted));
    host::sim::inputSample(1, 0);  // zero: nothing drawn, nothing said
    host::sim::inputPoint(1, 0);   // zero: refused
    host::sim::inputPoint(4, 4);
    EXPECT_EQ(AcEdJig::kNormal, dist.drag());
    // From (1, 0) to (4, 4) the sides are 3 and 4, which gives 5. The refused pick at (1, 0) did
    // not end the drag.
    EXPECT_DOUBLE_EQ(5.0, dist.value);
    EXPECT_EQ(std::vector<std::wstring>{L"\n值必须非零。"}, host::sim::shown(host::sim::Shown::CommandLine));

    host::sim::inputText(L"2.5");
    LineJig typed(LineJig::kDist);
    EXPECT_EQ(AcEdJig::kNormal, typed.drag());
    EXPECT_DOUBLE_EQ(2.5, typed.value);

    host::sim::inputPoint(1, 0);
    LineJig angle(LineJig::kAngle);
    EXPECT_EQ(AcEdJig::kNormal, angle.drag());
    // The direction from (1, 1) to (1, 0) is (0, -1). The angle comes back as 270 degrees, 1.5 pi,
    // and not as -90.
    EXPECT_NEAR(1.5 * 3.14159265358979, angle.value, 1e-12) << "straight down from (1,1)";
}

TEST_F(Jig, PointsDropZUnless3dAccepted)
{
    // One point for each of the two drags below, with the same Z, so only the input control makes
    // the difference.
    host::sim::inputPoint(1, 2, 3);
    host::sim::inputPoint(1, 2, 3);
    LineJig flat;
    flat.drag();
    // m_last.z started at -99, so a 0 shows that a point did arrive and had its Z of 3 dropped.
    EXPECT_EQ(0, flat.m_last.z);
    LineJig full;
    full.setUserInputControls(AcEdJig::kAccept3dCoordinates);
    full.drag();
    EXPECT_EQ(3, full.m_last.z);
}

TEST_F(Jig, AcquireOutsideADragCancelsAndTouchesNothing)
{
    // A derived type is needed to call acquirePoint directly, without drag() running around it.
    struct Probe : AcEdJig {
        DragStatus probe(AcGePoint3d& p) { return acquirePoint(p); }
    } probe;
    AcGePoint3d p(7, 7, 7);
    EXPECT_EQ(AcEdJig::kCancel, probe.probe(p));
    // The point keeps its old value on cancel, so a caller must look at the status before using
    // it.
    EXPECT_EQ(AcGePoint3d(7, 7, 7), p);
}

TEST_F(Jig, AppendPutsTheEntityIntoTheCurrentSpace)
{
    host::sim::inputPoint(3, 0);
    LineJig jig;
    jig.drag();
    // append() takes the line as the drag left it, ending at (3, 0, 0), and gives ownership to the
    // database.
    const AcDbObjectId id = jig.append();
    ASSERT_FALSE(id.isNull());
    AcDbLine* line = nullptr;
    // The line can be opened by its id here, so append() has not left it open for writing.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
    EXPECT_EQ(AcGePoint3d(3, 0, 0), line->endPoint());
    line->close();
    // A second append of the same line gives a null id and adds nothing.
    EXPECT_TRUE(jig.append().isNull()) << "already in the database";
}

}  // namespace
