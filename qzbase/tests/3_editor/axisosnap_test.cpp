// The axis-grid object snap: the stored intersections of the axis layers, the snap
// points offered on a picked line or arc, the point filter's decision, the suspension
// guard, and the snap run end to end through scripted hovers and clicks with object
// snap at a point prompt.
#include <cmath>
#include <random>

#include <host/rx/detail/protocol.h>
#include <host/sim/ap.h>
#include <host/sim/ed.h>
#include <host/sim/osnap.h>
#include <qzbase/editor/QzAxisOsnap.h>
#include <qzbase/editor/QzEdUtil.h>
#include <qzbase/editor/QzSelect.h>
#include <qzbase/frame/QzModule.h>
#include <qzbase/geometry/QzCurveQuery.h>

#include "QzTestFixture.h"

namespace {

// Tests the axis snap at three depths: the stored crossings and offered points by direct calls,
// the point filter with hand-made arguments, and the whole chain through simulated hovers and
// queued picks. The tests add axis entities first and then call Start, which switches on,
// configures and starts the one CManageQZOsnap; from then on the snap information hangs on
// AcDbEntity as an extension. In a hover it offers a point, and the filter then takes that point
// or asks for another try. The manager and the host's registrations are shared state, so being
// switched on, started, hidden, ended and released are checked as separate conditions.
const wchar_t* const kAxis = L"QZ_轴网";
const wchar_t* const kAxisAid = L"QZ_轴网Aid";

// Gives each test a drawing with both axis layers and short ways to add entities, start the snap
// and look into what it stored.
class AxisOsnap : public QzLibTest {
protected:
    // ASSERT macros need a function returning void, and a failure leaves this helper alone, not
    // the calling test.
    static void MakeLayer(const wchar_t* name)
    {
        AcDbLayerTable* table = nullptr;
        ASSERT_EQ(Db()->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
        auto* record = new AcDbLayerTableRecord;
        record->setName(name);
        ASSERT_EQ(table->add(record), Acad::eOk);
        // The table owns the record once it is added; both are closed so that later code can open
        // them.
        record->close();
        table->close();
    }
    void SetUp() override
    {
        // The base setup comes first because MakeLayer works on the drawing that Db() returns. The
        // layers must exist before Add assigns entities to them by name.
        QzLibTest::SetUp();
        MakeLayer(kAxis);
        MakeLayer(kAxisAid);
    }
    // Puts the entity into model space, which then owns it, and returns its id. Since the function
    // returns a value, it can use EXPECT but not ASSERT.
    static AcDbObjectId Add(AcDbEntity* ent, const wchar_t* layer)
    {
        if (layer != nullptr) {
            ent->setDatabaseDefaults(Db());
        }
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, Db()->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId id;
        EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
        if (layer != nullptr) {
            EXPECT_EQ(ent->setLayer(layer), Acad::eOk);
        }
        // An entity stays open after being appended. Left open for write, it could not be opened
        // for reading, and the snap would skip it.
        ent->close();
        ms->close();
        return id;
    }
    static AcDbObjectId Line(double x0, double y0, double x1, double y1, const wchar_t* layer = kAxis)
    {
        return Add(new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0)), layer);
    }
    static AcDbObjectId Arc(double cx, double cy, double r, double a0, double a1, const wchar_t* layer = kAxis)
    {
        // The angles are in radians and the arc runs counter-clockwise from a0 to a1.
        return Add(new AcDbArc(AcGePoint3d(cx, cy, 0), r, a0, a1), layer);
    }
    // Starts the snap with the given kinds on the working database.
    static CManageQZOsnap* Start(int kinds = kAxisSnapIntersection | kAxisSnapPerpendicular)
    {
        CManageQZOsnap* m = CManageQZOsnap::Instance();
        // The order matters: StartQZOsnap does nothing while the snap is switched off, so
        // SetQZOsnap(1) has to precede it.
        m->SetQZOsnap(1);
        m->SetQZOsnapMode(kinds);
        m->StartQZOsnap();
        return m;
    }
    static void SetLastPoint(double x, double y)
    {
        resbuf rb;
        // The type code must say that the value is a 3D point, since it tells the host which
        // member of the union to read.
        rb.restype = RT3DPOINT;
        rb.resval.rpoint[0] = x, rb.resval.rpoint[1] = y, rb.resval.rpoint[2] = 0;
        ASSERT_EQ(acedSetVar(L"LASTPOINT", &rb), RTNORM);
    }
    static CAxisOsnapInfo* Info()
    {
        // The extension is looked up on the entity class itself. It is absent before the first
        // start and after Release, in which case the result is null.
        AcRxObject* x = AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc());
        return x != nullptr && x->isKindOf(CAxisOsnapInfo::desc()) ? static_cast<CAxisOsnapInfo*>(x) : nullptr;
    }
    static const AcGePoint3dArray& Stored()
    {
        CAxisOsnapInfo* info = Info();
        // Static, so that the reference returned when there is no snap information stays valid
        // after the call.
        static AcGePoint3dArray none;
        return info ? info->GetAxisPts() : none;
    }
    // The snap points the snap information offers on the entity.
    static AcGePoint3dArray Offered(AcDbObjectId id, const AcGePoint3d& pick, const AcGePoint3d& last)
    {
        AcGePoint3dArray points;
        CAxisOsnapInfo* info = Info();
        AcDbEntity* ent = nullptr;
        // Without the extension, or if the entity cannot be opened, the result is empty, just as
        // for an entity that offers no point.
        if (info == nullptr || acdbOpenAcDbEntity(ent, id, AcDb::kForRead) != Acad::eOk)
            return points;
        AcArray<int> a, b;
        AcArray<AcGeCurve3d*> curves;
        // Calls the snap information directly, with an identity transform and without host or
        // filter. The two integer arrays and the curve array are outputs that the tests do not
        // look at.
        EXPECT_EQ(info->getOsnapInfo(ent, 0, pick, last, AcGeMatrix3d(), points, a, curves, b), Acad::eOk);
        ent->close();
        return points;
    }
};

std::string Str(const AcGePoint3d& p)
{
    // std::to_string prints six decimals, so points that differ by less than that look the same in
    // a failure message.
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

}  // namespace

// ---- class registration and the manager's settings ---------------------------------------

TEST_F(AxisOsnap, TheLoadRegistersTheSnapClassUnderTheCustomSnapInformation)
{
    AcRxClass* cls = static_cast<AcRxClass*>(acrxClassDictionary->at(L"CAxisOsnapInfo"));
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls, CAxisOsnapInfo::desc());
    EXPECT_TRUE(cls->isDerivedFrom(AcDbCustomOsnapInfo::desc()));
    CAxisOsnapInfo::rxInit();  // this module's class: nothing happens
    EXPECT_EQ(acrxClassDictionary->at(L"CAxisOsnapInfo"), cls);
}

TEST_F(AxisOsnap, AForeignClassUnderTheNameStopsTheHost)
{
    EXPECT_DEATH(
        {
            deleteAcRxClass(CAxisOsnapInfo::desc());
            newAcRxClass(L"CAxisOsnapInfo", L"AcRxObject");
            CAxisOsnapInfo::rxInit();
        },
        "Class mismatch");
}

TEST_F(AxisOsnap, SnapKindsAreMaskedAndStartDoesNothingWhileSwitchedOff)
{
    CManageQZOsnap* m = CManageQZOsnap::Instance();
    EXPECT_EQ(CManageQZOsnap::CheckInstance(), 1);
    // Both kinds are on by default: 0x20 for intersections and 0x80 for perpendicular feet.
    EXPECT_EQ(m->GetQZOsnapMode(), 0xA0);
    m->SetQZOsnapMode(0xFF);
    // Of the eight bits set, only 0x01, 0x20 and 0x80 survive the mask.
    EXPECT_EQ(m->GetQZOsnapMode(), 0xA1);
    m->StartQZOsnap();
    EXPECT_TRUE(host::sim::customOsnapModes().empty());
    EXPECT_EQ(host::sim::registeredPointFilters(), 0);
    EXPECT_EQ(AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc()), nullptr);
}

TEST_F(AxisOsnap, AxisFiltersPointAtTheModulesLayerNames)
{
    resbuf rb;
    // A non-null dummy shows that the call itself clears the link; the test does not follow the
    // pointer.
    rb.rbnext = reinterpret_cast<resbuf*>(1);
    CManageQZOsnap::Instance()->GetAxisFilter(&rb);
    EXPECT_EQ(rb.rbnext, nullptr);
    // Group code 8 is the layer name in a selection filter.
    EXPECT_EQ(rb.restype, 8);
    EXPECT_STREQ(rb.resval.rstring, kAxis);
    CManageQZOsnap::Instance()->GetAxisAidFilter(&rb);
    EXPECT_STREQ(rb.resval.rstring, kAxisAid);
}

// ---- starting, the stored intersections ---------------------------------------------------

TEST_F(AxisOsnap, StartRegistersTheFilterAndTheModeAndStoresEveryIntersectionOnce)
{
    Line(0, 0, 100, 0);
    Line(50, -50, 50, 50, kAxisAid);
    Arc(50, 0, 30, 0, M_PI);  // crosses the first line at (80,0) and (20,0), the second at (50,30)
    // If this line counted as an axis, it would cross the upright line and the arc and add three
    // more points to the four expected.
    Line(0, 10, 100, 10, L"0");  // another layer: no axis
    Start();

    EXPECT_EQ(host::sim::customOsnapModes(), std::vector<std::wstring>{L"_THIrd"});
    EXPECT_EQ(host::sim::activeCustomOsnapModes(), std::vector<std::wstring>{L"_THIrd"});
    EXPECT_EQ(host::sim::registeredPointFilters(), 1);
    const AcGePoint3dArray& pts = Stored();
    ASSERT_EQ(pts.length(), 4);
    // The first two lines make the first pair, so their crossing is stored first. The points of
    // the arc are searched for below in any order.
    EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(50, 0, 0))) << Str(pts[0]);
    for (const AcGePoint3d& want : {AcGePoint3d(20, 0, 0), AcGePoint3d(80, 0, 0), AcGePoint3d(50, 30, 0)}) {
        bool found = false;
        for (int i = 0; i < pts.length(); ++i)
            found = found || pts[i].distanceTo(want) < 1e-9;
        EXPECT_TRUE(found) << Str(want);
    }
}

// The crossings on the first line are at x = 50, 50.5 and 60. The second is 0.5 from the first,
// under the limit of 1, and is dropped; the third is 10 away and stays.
TEST_F(AxisOsnap, OfTwoIntersectionsCloserThanOneTheFirstIsKept)
{
    Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    Line(50.5, -50, 50.5, 50);  // meets the first line 0.5 away from (50,0)
    Line(60, -50, 60, 50);
    Start();
    const AcGePoint3dArray& pts = Stored();
    ASSERT_EQ(pts.length(), 2);
    EXPECT_TRUE(pts[0].isEqualTo(AcGePoint3d(50, 0, 0)));
    EXPECT_TRUE(pts[1].isEqualTo(AcGePoint3d(60, 0, 0)));
}

TEST_F(AxisOsnap, RefreshGivesTheAnswersOfThePairwiseIntersectionAndNearDuplicateRemoval)
{
    // A jittered grid with arcs, some crossings within 1.0 of each other.
    std::mt19937 rng(1231);
    std::uniform_real_distribution<double> jitter(-0.8, 0.8);
    AcDbObjectIdArray ids;
    // Ids are collected in the order of creation, because the pairs below are formed in that order
    // and the results are compared index by index.
    for (int i = 0; i < 12; ++i) {
        ids.append(Line(-10, i * 10 + jitter(rng), 130, i * 10 + jitter(rng)));
        ids.append(Line(i * 10 + jitter(rng), -10, i * 10 + jitter(rng), 130, kAxisAid));
    }
    for (int i = 0; i < 4; ++i)
        ids.append(Arc(60 + jitter(rng), 60, 15.0 + 10 * i + jitter(rng), 0.3, 5.9));
    // Builds the reference the plain way: 24 lines and 4 arcs make 378 pairs, whose crossings are
    // gathered in one array before near duplicates are removed. Which point of a close group
    // survives depends on the order, so a faster search in Start must still deliver this sequence.
    AcGePoint3dArray expected;
    for (int i = 0; i < ids.length(); ++i)
        for (int j = i + 1; j < ids.length(); ++j)
            QzFun::geo::GetIntersectPts(ids[i], ids[j], expected, AcDb::kOnBothOperands);
    QzFun::oth::RemovePtSamePt(1.0, expected);

    Start();
    const AcGePoint3dArray& pts = Stored();
    ASSERT_EQ(pts.length(), expected.length());
    for (int i = 0; i < pts.length(); ++i)
        EXPECT_TRUE(pts[i].isEqualTo(expected[i])) << i << ": " << Str(pts[i]) << " vs " << Str(expected[i]);
}

TEST_F(AxisOsnap, LayersOfAnotherCaseHoldNoAxis)
{
    // The name differs from kAxis in the case of its first two letters and in the trailing x. The
    // two lines placed on it do cross, at (50, 0), so an empty result comes from the layer and not
    // from the geometry.
    MakeLayer(L"qz_轴网x");
    Line(0, 0, 100, 0, L"qz_轴网x");
    Line(50, -50, 50, 50, L"qz_轴网x");
    AcDbObjectIdArray ids;
    CManageQZOsnap::Instance()->GetAxisLines(Db(), ids);
    EXPECT_EQ(ids.length(), 0);
    Start();
    // The foot from (50, 20) would be (50, 0), well within the line. It is still not offered,
    // since the perpendicular kind also depends on there being stored points.
    SetLastPoint(50, 20);
    const host::sim::PointTry t = host::sim::hover(ModelSpaceIds()[0], 50, 0.2);
    EXPECT_FALSE(t.snapped) << "no stored point: not even the perpendicular foot";
    EXPECT_TRUE(t.retry);
}

TEST_F(AxisOsnap, AnAxisEntityThatFailsToOpenIsSkipped)
{
    const AcDbObjectId a = Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    Line(60, -50, 60, 50);
    AcDbLine* held = nullptr;
    // Holding the line open for write makes any other attempt to open it fail, so two of the three
    // lines are left.
    ASSERT_EQ(acdbOpenObject(held, a, AcDb::kForWrite), Acad::eOk);
    AcDbObjectIdArray ids;
    CManageQZOsnap::Instance()->GetAxisLines(Db(), ids);
    held->close();
    EXPECT_EQ(ids.length(), 2);
}

// ---- snap points on a picked entity --------------------------------------------------------

TEST_F(AxisOsnap, SnapPointsOnLinesAndArcsOnly)
{
    const AcDbObjectId h = Line(0, 0, 100, 0);
    const AcDbObjectId v = Line(50, -50, 50, 50);
    // This arc is not on an axis layer and is still asked for snap points, as the layer matters
    // for storing crossings; the circle is on an axis layer and offers nothing because of its
    // type.
    const AcDbObjectId arc = Arc(0, 0, 80, -0.5, 0.5, L"0");
    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d(50, 0, 0), AcGeVector3d::kZAxis, 10), kAxis);
    Start();
    // From (30, 40) the foot on the level line is (30, 0) and on the upright line (50, 40). When
    // both kinds are on, the intersection comes before the foot.
    const AcGePoint3d last(30, 40, 0);

    struct Case {
        const char* name;
        AcDbObjectId id;
        AcGePoint3d pick;
        int kinds;
        std::vector<AcGePoint3d> expected;
    } cases[] = {
        {"line, both kinds", h, AcGePoint3d(48, 1, 0), 0xA0, {AcGePoint3d(50, 0, 0), AcGePoint3d(30, 0, 0)}},
        {"intersection only", h, AcGePoint3d(48, 1, 0), 0x20, {AcGePoint3d(50, 0, 0)}},
        {"perpendicular only", v, AcGePoint3d(48, 1, 0), 0x80, {AcGePoint3d(50, 40, 0)}},
        {"0x01 selects nothing", h, AcGePoint3d(48, 1, 0), 0x01, {}},
        {"arc: foot toward its centre", arc, AcGePoint3d(80, 0, 0), 0x80,
         {AcGePoint3d(80 * 0.6, 80 * 0.8, 0)}},
        {"circle: nothing", circle, AcGePoint3d(60, 0, 0), 0xA0, {}},
    };
    // The arc's foot from (30,40) lies at angle 0.927 > 0.5: beyond its end, no foot.
    cases[4].expected.clear();
    for (const Case& c : cases) {
        // The kinds are changed while the snap runs, and the next query follows them without
        // another start.
        CManageQZOsnap::Instance()->SetQZOsnapMode(c.kinds);
        const AcGePoint3dArray got = Offered(c.id, c.pick, last);
        // Fatal on purpose: the loop below uses the same index for both lists and would run past
        // the shorter one.
        ASSERT_EQ(got.length(), static_cast<int>(c.expected.size())) << c.name;
        for (int i = 0; i < got.length(); ++i)
            EXPECT_LT(got[i].distanceTo(c.expected[i]), 1e-9) << c.name << ": " << Str(got[i]);
    }
}

TEST_F(AxisOsnap, PerpendicularFootBeyondTheSegmentEndIsNotOffered)
{
    const AcDbObjectId h = Line(0, 0, 100, 0);
    // Provides a stored crossing; without one, no foot would be offered in either call and the
    // second expectation would fail.
    Line(50, -50, 50, 50);
    Start(kAxisSnapPerpendicular);
    // The foot of (130, 40) is (130, 0), past the line's end at x = 100. The next call has its
    // foot at (70, 0), inside the line.
    EXPECT_EQ(Offered(h, AcGePoint3d(90, 0, 0), AcGePoint3d(130, 40, 0)).length(), 0);
    EXPECT_EQ(Offered(h, AcGePoint3d(90, 0, 0), AcGePoint3d(70, 40, 0)).length(), 1);
}

TEST_F(AxisOsnap, ZeroVectorGivesNoPerpendicularFoot)
{
    const AcDbObjectId h = Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    const AcDbObjectId arc = Arc(50, 0, 30, 0, M_PI);
    Start(kAxisSnapPerpendicular);
    // The last point on the curve: the foot is the last point itself, no direction.
    EXPECT_EQ(Offered(h, AcGePoint3d(20, 0, 0), AcGePoint3d(20, 0, 0)).length(), 0);
    // (50, 30) is the top of the arc, so here too the last point and its foot coincide.
    EXPECT_EQ(Offered(arc, AcGePoint3d(50, 30, 0), AcGePoint3d(50, 30, 0)).length(), 0);
}

// ---- the point filter's decision -----------------------------------------------------------

TEST_F(AxisOsnap, FilterDecisionTable)
{
    // Both entities are on an ordinary layer: the filter decides by the flags, the distance and
    // the type of the entity, not by its layer.
    const AcDbObjectId line = Line(0, 0, 100, 0, L"0");
    const AcDbObjectId circle = Add(new AcDbCircle(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, 10), L"0");
    struct Recorder : AcGiViewportDraw {
        AcGiViewportGeometry& geometry() const override { return *static_cast<AcGiViewportGeometry*>(nullptr); }
    } draw;
    // The distance is measured from the raw point. From x = 0 it is exactly 300 and accepted, from
    // x = -0.5 it is 300.5 and refused with a retry, though the glyph is still drawn. A circle 10
    // away is accepted too, but the tooltip belongs to lines.
    const AcGePoint3d snapped(300, 0, 0);
    struct Case {
        const char* name;
        bool active, computed, drawContext;
        AcGePoint3d raw, osnapped;
        std::vector<AcDbObjectId> aperture;
        bool retry, changed, glyph, tooltip;
    } cases[] = {
        {"inactive", false, true, true, {0, 0, 0}, snapped, {line}, false, false, false, false},
        {"no point computed", true, false, true, {0, 0, 0}, snapped, {line}, false, false, false, false},
        {"no object snap hit", true, true, true, {0, 0, 0}, {0, 0, 0}, {line}, true, false, false, false},
        {"no draw context", true, true, false, {0, 0, 0}, snapped, {line}, false, false, false, false},
        {"empty aperture", true, true, true, {0, 0, 0}, snapped, {}, true, false, true, false},
        {"300.0 away on a line", true, true, true, {0, 0, 0}, snapped, {line}, false, true, true, true},
        {"300.5 away on a line", true, true, true, {-0.5, 0, 0}, snapped, {line}, true, false, true, true},
        {"near on a circle", true, true, true, {290, 0, 0}, snapped, {circle}, false, true, true, false},
    };
    for (const Case& c : cases) {
        // A new filter for each case, so that no state carries over from the one before.
        CQzInputPointFilter filter;
        filter.SetActive(c.active);
        bool changed = false, glyph = false, tipChanged = false, retry = false;
        AcGePoint3d newPoint(-7, -7, -7);
        ACHAR* tip = nullptr;
        AcArray<AcDbObjectId> aperture;
        for (const AcDbObjectId& id : c.aperture)
            aperture.append(id);
        const AcArray<AcDbCustomOsnapMode*> modes;
        const AcDbObjectIdArrayArray nested;
        const AcArray<Adesk::GsMarker> marks;
        const AcArray<AcGeCurve3d*> paths;
        // The status is eOk for refusals as well; the decision is carried by the retry and changed
        // flags.
        EXPECT_EQ(filter.processInputPoint(changed, newPoint, glyph, tipChanged, tip, retry,
                                           c.drawContext ? &draw : nullptr, curDoc(), c.computed, 0,
                                           AcGePoint3d::kOrigin, c.raw, c.raw, c.raw, c.osnapped,
                                           static_cast<AcDb::OsnapMask>(0), modes, static_cast<AcDb::OsnapMask>(0),
                                           modes, aperture, nested, marks, aperture, nested, marks, paths, snapped,
                                           L""),
                  Acad::eOk)
            << c.name;
        EXPECT_EQ(retry, c.retry) << c.name;
        EXPECT_EQ(changed, c.changed) << c.name;
        EXPECT_EQ(glyph, c.glyph) << c.name;
        EXPECT_EQ(tipChanged, c.tooltip) << c.name;
        // The tip is compared only where one is expected; in the other cases the pointer is still
        // null on entry and the flag alone is checked.
        if (c.tooltip) {
            EXPECT_STREQ(tip, L"This is a line!!!") << c.name;
        }
        if (c.changed) {
            EXPECT_TRUE(newPoint.isEqualTo(snapped)) << c.name;
        }
    }
}

// ---- end to end: hovers and clicks ---------------------------------------------------------

TEST_F(AxisOsnap, HoverOverAnAxisLineSnapsToTheNearestIntersectionAndDrawsTheGlyph)
{
    const AcDbObjectId h = Line(0, 0, 1000, 0);
    Line(500, -500, 500, 500);
    Line(700, -500, 700, 500);
    Start(kAxisSnapIntersection);

    // The cursor at x = 640 is 140 from the crossing at 500 and 60 from the one at 700, so 700 is
    // chosen. That is under the filter's limit of 300, hence no retry.
    const host::sim::PointTry t = host::sim::hover(h, 640, 3);
    ASSERT_TRUE(t.snapped);
    EXPECT_EQ(t.snapMode, L"_THIrd");
    EXPECT_DOUBLE_EQ(t.snapPoint[0], 700);
    EXPECT_FALSE(t.retry);
    EXPECT_DOUBLE_EQ(t.point[0], 700);
    EXPECT_DOUBLE_EQ(t.point[1], 0);
    EXPECT_EQ(t.tooltip, L"This is a line!!!");
    ASSERT_TRUE(t.glyphShown);
    EXPECT_DOUBLE_EQ(t.glyphLocation[0], 700);  // the plan view: display = world
    ASSERT_EQ(t.glyphCircles.size(), 2u);
    EXPECT_DOUBLE_EQ(t.glyphCircles[0].radius, 200.0);
    EXPECT_DOUBLE_EQ(t.glyphCircles[1].radius, 100.0);
    // A quarter of the default letter "x" (1.0 by 1.0) toward the lower left.
    EXPECT_DOUBLE_EQ(t.glyphCircles[0].center[0], 699.75);
    EXPECT_DOUBLE_EQ(t.glyphCircles[0].center[1], -0.25);
    EXPECT_DOUBLE_EQ(t.glyphCircles[0].normal[2], 1.0);
}

TEST_F(AxisOsnap, HoverOverACircleOrNothingGivesNoFreePoint)
{
    Line(0, 0, 1000, 0);
    Line(500, -500, 500, 500);
    const AcDbObjectId c = Add(new AcDbCircle(AcGePoint3d(500, 0, 0), AcGeVector3d::kZAxis, 50), kAxis);
    Start();
    // (550, 0) lies on the circle and on the level axis line alike. The picked entity is the
    // circle, so nothing is offered.
    EXPECT_FALSE(host::sim::hover(c, 550, 0).snapped);
    EXPECT_TRUE(host::sim::lastPointTry().retry);
    EXPECT_TRUE(host::sim::hover(AcDbObjectId::kNull, 10, 10).retry);
}

// Queues three inputs for one prompt. Each refused input makes the prompt appear again, so the
// text is shown three times, and the point returned is the crossing and not the cursor position.
TEST_F(AxisOsnap, APointPromptRetriesFarSnapsAndTakesTheSnappedPoint)
{
    const AcDbObjectId h = Line(0, 0, 2000, 0);
    Line(500, -500, 500, 500);
    Start(kAxisSnapIntersection);

    // Drops earlier output, since the check at the end compares the complete list of prompts.
    host::sim::clearShown();
    host::sim::inputOsnapPick(h, 900, 2);            // snaps to (500,0), 400 away: retry
    host::sim::inputOsnapPick(AcDbObjectId::kNull, 5, 5);  // nothing snapped: retry
    host::sim::inputOsnapPick(h, 650, 1);            // 150 away: taken
    ads_point p = {-1, -1, -1};
    EXPECT_EQ(acedGetPoint(nullptr, L"\n指定点: ", p), RTNORM);
    EXPECT_DOUBLE_EQ(p[0], 500);
    EXPECT_DOUBLE_EQ(p[1], 0);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Prompt),
              (std::vector<std::wstring>{L"\n指定点: ", L"\n指定点: ", L"\n指定点: "}));
}

TEST_F(AxisOsnap, ThePerpendicularFromThePromptsBasePointIsTaken)
{
    const AcDbObjectId h = Line(0, 0, 2000, 0);
    Line(500, -500, 500, 500);
    Start(kAxisSnapPerpendicular);
    // The foot from the base point (800, 120) is (800, 0), about 20 from the cursor and so
    // accepted. LASTPOINT is not set here: the base point given to the prompt takes its place.
    host::sim::inputOsnapPick(h, 820, 4);
    const ads_point base = {800, 120, 0};
    ads_point p = {0, 0, 0};
    EXPECT_EQ(acedGetPoint(base, L"\n下一点: ", p), RTNORM);
    EXPECT_NEAR(p[0], 800, 1e-9);
    EXPECT_NEAR(p[1], 0, 1e-9);
}

TEST_F(AxisOsnap, AfterEndThePromptTakesTheCursorPointAgain)
{
    const AcDbObjectId h = Line(0, 0, 2000, 0);
    Line(500, -500, 500, 500);
    CManageQZOsnap* m = Start();
    // Ending switches the mode and the filter off but leaves both registered. The pick at (900,
    // 2), which a running snap would pull to (500, 0) and refuse, is now returned unchanged.
    m->EndQZOsnap();
    EXPECT_TRUE(host::sim::activeCustomOsnapModes().empty());
    EXPECT_EQ(host::sim::registeredPointFilters(), 1) << "both stay registered";
    host::sim::inputOsnapPick(h, 900, 2);
    ads_point p = {0, 0, 0};
    EXPECT_EQ(acedGetPoint(nullptr, L"\n指定点: ", p), RTNORM);
    EXPECT_DOUBLE_EQ(p[0], 900);
    EXPECT_DOUBLE_EQ(p[1], 2);
}

// ---- suspension ----------------------------------------------------------------------------

TEST_F(AxisOsnap, HideGuardSuspendsAndRestoresARunningSnap)
{
    Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    CManageQZOsnap* m = Start();
    {
        // The guard hides the snap for the length of this block and brings it back when it is
        // destroyed.
        CHideQZOsnap hide;
        EXPECT_EQ(m->IsHide(), 1);
        EXPECT_TRUE(host::sim::activeCustomOsnapModes().empty());
        {
            CHideQZOsnap inner;  // already hidden: stays hidden afterwards
        }
        // The inner guard found the snap already hidden and so restores nothing. If it did, the
        // snap would come back while the outer guard still needs it suspended.
        EXPECT_EQ(m->IsHide(), 1);
        EXPECT_TRUE(host::sim::activeCustomOsnapModes().empty());
    }
    EXPECT_EQ(m->IsHide(), 0);
    EXPECT_EQ(host::sim::activeCustomOsnapModes(), std::vector<std::wstring>{L"_THIrd"});
    // Goes beyond the flags: a real hover has to find a snap point again.
    EXPECT_TRUE(host::sim::hover(ModelSpaceIds()[0], 10, 0).snapped);
}

TEST_F(AxisOsnap, HideGuardWhileSwitchedOffChangesNothing)
{
    CManageQZOsnap* m = CManageQZOsnap::Instance();
    {
        CHideQZOsnap hide;
        // With no snap running there is nothing to suspend, so the guard does not even set the
        // hidden flag.
        EXPECT_EQ(m->IsHide(), 0);
    }
    EXPECT_EQ(m->IsHide(), 0);
    EXPECT_TRUE(host::sim::customOsnapModes().empty());
}

TEST_F(AxisOsnap, SnapEndedIsNotTurnedBackOnByALaterHideGuard)
{
    const AcDbObjectId h = Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    CManageQZOsnap* m = Start();
    m->EndQZOsnap();
    {
        // The guard is destroyed at once. It must restore what it found, an ended snap, and not
        // simply start the snap.
        CHideQZOsnap hide;
    }
    EXPECT_TRUE(host::sim::activeCustomOsnapModes().empty());
    // An active filter answers a hover without a snap hit with a retry, so the absence of one
    // shows that it is off.
    EXPECT_FALSE(host::sim::hover(h, 10, 1).retry) << "the filter stays inactive";
}

TEST_F(AxisOsnap, SnapSwitchedOnButNeverStartedIsNotStartedByAHideGuard)
{
    CManageQZOsnap* m = CManageQZOsnap::Instance();
    // Switched on is not the same as started: the guard must not take this setting as a reason to
    // register the mode and the extension.
    m->SetQZOsnap(1);
    {
        CHideQZOsnap hide;
    }
    EXPECT_TRUE(host::sim::customOsnapModes().empty());
    EXPECT_EQ(AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc()), nullptr);
}

// ---- release -------------------------------------------------------------------------------

TEST_F(AxisOsnap, ReleaseRemovesTheModeTheExtensionAndItsOwnFilter)
{
    Line(0, 0, 100, 0);
    Line(50, -50, 50, 50);
    Start();
    // Counted after Start, so that the difference is the one extension that Release takes away.
    const int extensions = host::rx::protocolExtensionCount();
    host::sim::clearShown();
    CManageQZOsnap::Release();
    EXPECT_EQ(CManageQZOsnap::CheckInstance(), 0);
    EXPECT_TRUE(host::sim::customOsnapModes().empty());
    EXPECT_EQ(AcDbEntity::desc()->queryX(CAxisOsnapInfo::desc()), nullptr);
    EXPECT_EQ(host::rx::protocolExtensionCount(), extensions - 1);
    EXPECT_EQ(host::sim::registeredPointFilters(), 0);
    EXPECT_EQ(host::sim::commandLine(), L"Input point filter removed.\n");
    // The host snaps on without the library's objects.
    EXPECT_FALSE(host::sim::hover(ModelSpaceIds()[0], 10, 0).snapped);
}

// The filter belongs to the document that was current at Start. Release has to go back to that
// document, not to the one current now.
TEST_F(AxisOsnap, ReleaseRevokesOnlyItsOwnFilterInTheDocumentWhereItRegisteredIt)
{
    Line(0, 0, 100, 0);
    AcApDocument* first = curDoc();
    Start();
    // Another document becomes current and another application puts its filter there.
    AcApDocument* second = host::sim::openNewDocument(true);
    ASSERT_NE(second, first);
    // Derives from the library's own filter class, so the two cannot be told apart by that type;
    // Release has to compare the objects.
    struct Other : CQzInputPointFilter {} other;
    ASSERT_EQ(second->inputPointManager()->registerPointFilter(&other), Acad::eOk);
    CManageQZOsnap::Release();
    EXPECT_EQ(first->inputPointManager()->currentPointFilter(), nullptr);
    EXPECT_EQ(second->inputPointManager()->currentPointFilter(), &other);
    // The filter is a local object, so it is taken out of the document before it goes out of
    // scope.
    second->inputPointManager()->revokePointFilter();
}

TEST_F(AxisOsnap, StartTakesOverAnotherApplicationsFilterAndSaysSo)
{
    CQzInputPointFilter other;
    ASSERT_EQ(curDoc()->inputPointManager()->registerPointFilter(&other), Acad::eOk);
    host::sim::clearShown();
    Start();
    EXPECT_EQ(host::sim::commandLine(), L"Input point filter removed.\n");
    // Two checks are needed: the other filter is gone, and a new one has taken its place.
    EXPECT_NE(curDoc()->inputPointManager()->currentPointFilter(), &other);
    EXPECT_NE(curDoc()->inputPointManager()->currentPointFilter(), nullptr);
}

TEST_F(AxisOsnap, UnloadReleasesTheManager)
{
    Line(0, 0, 100, 0);
    Start();
    // Sends the unload message to the module's entry point, as the host does, and expects the same
    // state as after a direct Release.
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(CManageQZOsnap::CheckInstance(), 0);
    EXPECT_TRUE(host::sim::customOsnapModes().empty());
    EXPECT_EQ(host::sim::registeredPointFilters(), 0);
}

// ---- picking suspends the snap -------------------------------------------------------------

TEST_F(AxisOsnap, AWindowPickTakesTheCursorCornerWhileTheSnapRests)
{
    const AcDbObjectId h = Line(0, 0, 2000, 0);
    Line(500, -500, 500, 500);
    CManageQZOsnap* m = Start(kAxisSnapIntersection);
    host::sim::clearShown();
    host::sim::inputOsnapPick(h, 900, 2);  // would snap to (500,0) 400 away and be refused
    AcGePoint3d corner;
    AcDbObjectIdArray ids;
    // The first corner is given and the second is asked for. The snap is suspended during the
    // prompt, so the cursor position (900, 2) comes back as the corner, after one prompt and
    // without a retry.
    QzFun::cad::WOrCSel(AcGePoint3d(890, -10, 0), corner, ids);
    EXPECT_DOUBLE_EQ(corner.x, 900);
    EXPECT_DOUBLE_EQ(corner.y, 2);
    EXPECT_EQ(host::sim::shown(host::sim::Shown::Prompt).size(), 1u) << "asked once";
    EXPECT_EQ(m->IsHide(), 0);
    EXPECT_EQ(host::sim::activeCustomOsnapModes(), std::vector<std::wstring>{L"_THIrd"}) << "running again";
}
