// The selection-set wrapper, the id / set conversions and the set transformations.
#include <vector>

#include <host/db/dbents.h>
#include <host/sim/db.h>
#include <host/sim/ed.h>

#include "QzTestFixture.h"
#include "qzbase/editor/ArxDbgSelSet.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzSelect.h"

namespace {

using QzFun::cad::ArxDbgSelSet;

class SelSetTest : public QzLibTest {
protected:
    static AcDbObjectId Append(AcDbEntity* ent)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, Db()->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, ent));
        ent->close();
        space->close();
        return id;
    }
    static AcDbObjectId Line(double x0, double y0, double x1, double y1, double z = 0)
    {
        return Append(new AcDbLine(AcGePoint3d(x0, y0, z), AcGePoint3d(x1, y1, z)));
    }
    static void Erase(AcDbObjectId id)
    {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
        ASSERT_EQ(Acad::eOk, ent->erase());
        ent->close();
    }
    static AcGePoint3d StartOf(AcDbObjectId id)
    {
        AcDbLine* line = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
        const AcGePoint3d p = line->startPoint();
        line->close();
        return p;
    }
    static std::vector<AcDbObjectId> Ids(ArxDbgSelSet& set)
    {
        AcDbObjectIdArray ids;
        set.asArray(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
    static std::vector<AcDbObjectId> Ids(ads_name set)
    {
        AcDbObjectIdArray ids;
        QzFun::cad::ChangeSS2ID(set, ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
};

TEST_F(SelSetTest, ANewSetIsCanceledEmptyAndFreesNothing)
{
    {
        ArxDbgSelSet set;
        EXPECT_EQ(ArxDbgSelSet::kSelSetCanceled, set.lastStatus());
        EXPECT_EQ(0, set.length());
        ads_name name = {-1, -1};
        set.asAdsName(name);
        EXPECT_EQ(0, name[0]);
        EXPECT_EQ(0, name[1]);
    }
    EXPECT_EQ(0, host::sim::openSelectionSets());
}

TEST_F(SelSetTest, OptionTextFollowsTheSwitches)
{
    Line(0, 0, 1, 1);
    struct Case {
        const char* name;
        void (*configure)(ArxDbgSelSet&);
        bool prompts;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"nothing", [](ArxDbgSelSet&) {}, false, L"_"},
        {"single without last", [](ArxDbgSelSet& s) { s.setAllowSingleOnly(true, false); }, false, L"_+.:S"},
        {"single with last", [](ArxDbgSelSet& s) { s.setAllowSingleOnly(true, true); }, false, L"_+L+.:S"},
        {"single with prompts", [](ArxDbgSelSet& s) { s.setAllowSingleOnly(true, true); }, true, L"_+L+.:S:$"},
        {"every switch in order",
         [](ArxDbgSelSet& s) {
             s.setRejectPaperSpaceViewport(true);
             s.setRejectNonCurrentSpace(true);
             s.setFilterLockedLayers(true);
             s.setAllAtPickBox(true);
             s.setAllowDuplicates(true);
             s.setKeywordCallback(L"Foo", [](const ACHAR*) -> resbuf* { return nullptr; });
             s.setOtherCallback([](const ACHAR*) -> resbuf* { return nullptr; });
         },
         false, L"_:D:E:L:C:P:K:?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArxDbgSelSet set;
        c.configure(set);
        host::sim::inputEsc();
        const auto status = c.prompts ? set.userSelect(nullptr, nullptr, nullptr) : set.userSelect();
        EXPECT_EQ(ArxDbgSelSet::kSelSetCanceled, status);
        EXPECT_EQ(std::wstring(c.expected), host::sim::lastSelectionMode());
    }
    acedSSSetKwordCallbackPtr(nullptr);
    acedSSSetOtherCallbackPtr(nullptr);
}

TEST_F(SelSetTest, EmptyPromptsBecomeTheDefaultPrompts)
{
    const AcDbObjectId a = Line(0, 0, 1, 1);
    ArxDbgSelSet set;
    host::sim::inputText(L"R");
    host::sim::inputEnter();
    host::sim::clearShown();
    EXPECT_EQ(ArxDbgSelSet::kSelSetNone, set.userSelect(L"", nullptr, nullptr));
    EXPECT_EQ((std::vector<std::wstring>{L"\nSelect objects: ", L"\nRemove objects: "}),
              host::sim::shown(host::sim::Shown::Prompt));
    host::sim::inputPick(a, 0.5, 0.5);
    host::sim::inputEnter();
    EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, set.userSelect(L"\n选择: ", L"\n删除: ", nullptr));
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Ids(set));
}

TEST_F(SelSetTest, EveryModeSelectsWhatTheHostSelects)
{
    const AcDbObjectId a = Line(0, 0, 10, 0), b = Line(20, 0, 30, 0), c = Line(5, -5, 5, 5);
    using Ids_t = std::vector<AcDbObjectId>;
    AcGePoint3dArray square;
    square.append(AcGePoint3d(-1, -1, 0));
    square.append(AcGePoint3d(11, -1, 0));
    square.append(AcGePoint3d(11, 1, 0));
    square.append(AcGePoint3d(-1, 1, 0));
    AcGePoint3dArray fence;
    fence.append(AcGePoint3d(25, -1, 0));
    fence.append(AcGePoint3d(25, 1, 0));
    struct Case {
        const char* name;
        ArxDbgSelSet::SelSetStatus (*run)(ArxDbgSelSet&, const AcGePoint3dArray&, const AcGePoint3dArray&);
        Ids_t expected;
    };
    const Case cases[] = {
        {"window", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.windowSelect(AcGePoint3d(-1, -1, 0), AcGePoint3d(11, 1, 0)); }, {a}},
        {"crossing", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.crossingSelect(AcGePoint3d(-1, -1, 0), AcGePoint3d(11, 1, 0)); }, {a, c}},
        {"box to the left is a crossing", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.boxSelect(AcGePoint3d(11, 1, 0), AcGePoint3d(-1, -1, 0)); }, {a, c}},
        {"window polygon", [](ArxDbgSelSet& s, const AcGePoint3dArray& sq, const AcGePoint3dArray&) {
             return s.windowPolygonSelect(sq); }, {a}},
        {"crossing polygon", [](ArxDbgSelSet& s, const AcGePoint3dArray& sq, const AcGePoint3dArray&) {
             return s.crossingPolygonSelect(sq); }, {a, c}},
        {"fence", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray& f) {
             return s.fenceSelect(f); }, {b}},
        {"last", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.lastSelect(); }, {c}},
        {"previous (the fence before)", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray& f) {
             s.fenceSelect(f);
             return s.previousSelect(); }, {b}},
        {"all", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.allSelect(); }, {a, b, c}},
        {"filter only", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.filterOnlySelect(); }, {a, b, c}},
        {"point", [](ArxDbgSelSet& s, const AcGePoint3dArray&, const AcGePoint3dArray&) {
             return s.pointSelect(AcGePoint3d(25, 0, 0)); }, {b}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ArxDbgSelSet set;
        EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, k.run(set, square, fence));
        EXPECT_EQ(k.expected, Ids(set));
    }
}

TEST_F(SelSetTest, ImpliedAndViewSelections)
{
    host::sim::setScreenSize(1000, 800);
    host::sim::setView(0, 0, 100);
    const AcDbObjectId a = Line(0, 0, 1, 1);
    const AcDbObjectId far = Line(1000, 1000, 1001, 1001);
    (void)far;
    ArxDbgSelSet set;
    EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, set.SelEntInView());
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Ids(set));
    ads_name name;
    set.asAdsName(name);
    ASSERT_EQ(RTNORM, acedSSSetFirst(name, nullptr));
    ArxDbgSelSet implied;
    EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, implied.impliedSelect());
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Ids(implied));
    acedSSSetFirst(nullptr, nullptr);
}

TEST_F(SelSetTest, NothingSelectedLeavesAnEmptyValidSet)
{
    Line(0, 0, 1, 1);
    ArxDbgSelSet set;
    EXPECT_EQ(ArxDbgSelSet::kSelSetNone, set.windowSelect(AcGePoint3d(50, 50, 0), AcGePoint3d(60, 60, 0)));
    EXPECT_EQ(0, set.length());
    EXPECT_EQ(1, host::sim::openSelectionSets()) << "an empty set is held";
    EXPECT_EQ(ArxDbgSelSet::kSelSetNone, set.lastStatus());
    host::sim::inputEsc();
    EXPECT_EQ(ArxDbgSelSet::kSelSetCanceled, set.userSingleSelect());
    EXPECT_EQ(0, host::sim::openSelectionSets()) << "the old set was freed";
}

TEST_F(SelSetTest, PointListsThatCannotBeUsed)
{
    Line(0, 0, 1, 1);
    ArxDbgSelSet set;
    set.allSelect();
    EXPECT_EQ(ArxDbgSelSet::kSelSetCanceled, set.crossingPolygonSelect(AcGePoint3dArray()));
    EXPECT_EQ(ArxDbgSelSet::kSelSetCanceled, set.lastStatus());
    EXPECT_EQ(0, host::sim::openSelectionSets());

    set.allSelect();
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(1, 0, 0));
    AcGeDoubleArray bulges;
    bulges.append(0.0);  // one bulge short: the path does not divide
    EXPECT_EQ(ArxDbgSelSet::kSelSetRejected, set.crossingPolygonSelect(points, bulges));
    EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, set.lastStatus()) << "the last status is kept";
    EXPECT_EQ(1, set.length()) << "the set is kept";
}

TEST_F(SelSetTest, BulgedPathIsDividedIntoACrossingPolygon)
{
    // A half disc above (0,0)-(10,0), back along its arc through (5, 5): undivided the
    // path is two points and no polygon; divided, it holds the line at y = 4.
    const AcDbObjectId inside = Line(4, 4, 6, 4);
    AcGePoint3dArray points;
    points.append(AcGePoint3d(0, 0, 0));
    points.append(AcGePoint3d(10, 0, 0));
    AcGeDoubleArray bulges;
    bulges.append(0.0);
    bulges.append(1.0);
    ArxDbgSelSet set;
    EXPECT_EQ(1, set.SetNum(16));
    EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, set.crossingPolygonSelect(points, bulges));
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Ids(set));
}

TEST_F(SelSetTest, MembersAddRemoveAndMarkers)
{
    const AcDbObjectId a = Line(0, 0, 1, 1), b = Line(5, 5, 6, 6);
    ArxDbgSelSet set;
    ASSERT_EQ(ArxDbgSelSet::kSelSetSelected, set.createEmptySet());
    set.add(a);
    set.add(b);
    EXPECT_TRUE(set.member(a));
    set.remove(a);
    EXPECT_FALSE(set.member(a));
    EXPECT_FALSE(set.member(AcDbObjectId())) << "an id without a name";
    set.add(AcDbObjectId());  // does nothing
    EXPECT_EQ(1, set.length());
    AcDbObjectId id;
    int marker = -1;
    ASSERT_TRUE(set.subEntMarkerAt(0, id, marker));
    EXPECT_EQ(b, id);
    EXPECT_EQ(0, marker);
    EXPECT_FALSE(set.subEntMarkerAt(5, id, marker));

    AcDbObjectIdArray ids;
    ids.append(a);
    set.asArray(ids);
    EXPECT_EQ(2, ids.length()) << "appended, not replaced";
}

// Found by a session: a copy shared the host set, so the second destructor freed it
// again (or freed a set that had meanwhile been made for someone else).
TEST_F(SelSetTest, CopiesNeverFreeOneHostSetTwice)
{
    const AcDbObjectId a = Line(0, 0, 1, 1);
    {
        ArxDbgSelSet first;
        ASSERT_EQ(ArxDbgSelSet::kSelSetSelected, first.allSelect());
        ArxDbgSelSet copy(first);
        EXPECT_EQ(2, host::sim::openSelectionSets()) << "the copy owns a set of its own";
        EXPECT_EQ(std::vector<AcDbObjectId>{a}, Ids(copy));
        EXPECT_EQ(ArxDbgSelSet::kSelSetSelected, copy.lastStatus());
        ArxDbgSelSet assigned;
        assigned.createEmptySet();
        assigned = first;
        EXPECT_EQ(3, host::sim::openSelectionSets());
        const ArxDbgSelSet& same = assigned;
        assigned = same;  // assigning itself keeps its set
        EXPECT_EQ(std::vector<AcDbObjectId>{a}, Ids(assigned));
        ads_name n1, n2;
        first.asAdsName(n1);
        copy.asAdsName(n2);
        EXPECT_NE(n1[0], n2[0]);
    }
    EXPECT_EQ(0, host::sim::openSelectionSets());
    EXPECT_TRUE(host::sim::shown(host::sim::Shown::Note).empty());
}

// Found by a session: an empty array answered RTNORM with no set made, and the caller
// went on to use (and free) a set that did not exist.
TEST_F(SelSetTest, ChangeID2SSAnswersAnErrorWhenNoSetWasMade)
{
    ads_name set = {-1, -1};
    EXPECT_EQ(RTERROR, QzFun::cad::ChangeID2SS(AcDbObjectIdArray(), set));
    EXPECT_EQ(0, set[0]);
    const AcDbObjectId gone = Line(0, 0, 1, 1);
    Erase(gone);
    AcDbObjectIdArray ids;
    ids.append(gone);
    EXPECT_EQ(RTERROR, QzFun::cad::ChangeID2SS(ids, set));
    EXPECT_EQ(0, host::sim::openSelectionSets());

    const AcDbObjectId a = Line(0, 0, 1, 1), b = Line(2, 2, 3, 3);
    AcDbObjectIdArray good;
    good.append(a);
    good.append(gone);  // skipped
    good.append(b);
    ASSERT_EQ(RTNORM, QzFun::cad::ChangeID2SS(good, set));
    EXPECT_EQ((std::vector<AcDbObjectId>{a, b}), Ids(set));
    AcDbObjectId second;
    EXPECT_EQ(RTNORM, QzFun::cad::GetSSObjectId(set, 1, second));
    EXPECT_EQ(b, second);
    AcDbObjectId untouched = a;
    EXPECT_EQ(RTERROR, QzFun::cad::GetSSObjectId(set, 2, untouched));
    EXPECT_EQ(a, untouched);
    acedSSFree(set);
}

// Found by a session: a failed add cleared the name but left the set open.
TEST_F(SelSetTest, GetSelectionSetFreesTheSetWhenAnAddFails)
{
    const AcDbObjectId a = Line(0, 0, 1, 1), gone = Line(2, 2, 3, 3);
    Erase(gone);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(gone);  // has a name, but the host refuses to add an erased entity
    ads_name set = {-1, -1};
    EXPECT_EQ(0, QzFun::cad::GetSelectionSet(ids, set));
    EXPECT_EQ(0, set[0]);
    EXPECT_EQ(0, set[1]);
    EXPECT_EQ(0, host::sim::openSelectionSets());
    EXPECT_NE(std::string::npos, FileBytes(L"C:\\QzSoft\\bin\\CMD.log").find(Gbk(L"选择集添加实体出错!")));
}

TEST_F(SelSetTest, GetSelectionSetOfIds)
{
    ads_name set = {-1, -1};
    EXPECT_EQ(0, QzFun::cad::GetSelectionSet(AcDbObjectIdArray(), set));
    EXPECT_EQ(-1, set[0]) << "an empty array touches nothing";

    const AcDbObjectId gone = Line(0, 0, 1, 1);
    Erase(gone);
    AcDbObjectIdArray one;
    one.append(gone);
    EXPECT_EQ(0, QzFun::cad::GetSelectionSet(one, set));
    EXPECT_EQ(0, set[0]);
    EXPECT_NE(std::string::npos, FileBytes(L"C:\\QzSoft\\bin\\CMD.log").find(Gbk(L"创建选择集出错!")));

    const AcDbObjectId a = Line(0, 0, 1, 1), b = Line(2, 2, 3, 3);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(AcDbObjectId());  // no name: skipped
    ids.append(b);
    ASSERT_EQ(1, QzFun::cad::GetSelectionSet(ids, set));
    EXPECT_EQ((std::vector<AcDbObjectId>{a, b}), Ids(set));
    acedSSFree(set);
}

TEST_F(SelSetTest, RotateTurnsAboutThePlanBaseAndKeepsTextsLevel)
{
    const AcDbObjectId line = Line(20, 0, 30, 0, 5);
    auto* text = new AcDbText(AcGePoint3d(20, 0, 0), L"A1", AcDbObjectId(), 2.5, 0.3);
    const AcDbObjectId label = Append(text);
    AcDbObjectIdArray ids;
    ids.append(line);
    ids.append(label);
    ads_name set;
    ASSERT_EQ(1, QzFun::cad::GetSelectionSet(ids, set));
    EXPECT_EQ(RTNORM, QzFun::cad::Rotate(set, AcGePoint3d(10, 0, 7), 90.0));
    const AcGePoint3d p = StartOf(line);
    EXPECT_NEAR(10.0, p.x, 1e-9);
    EXPECT_NEAR(10.0, p.y, 1e-9);
    EXPECT_NEAR(5.0, p.z, 1e-9);
    AcDbText* t = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(t, label, AcDb::kForRead));
    EXPECT_EQ(0.0, t->rotation());
    EXPECT_NEAR(10.0, t->position().x, 1e-9);
    EXPECT_NEAR(10.0, t->position().y, 1e-9);
    t->close();
    acedSSFree(set);
}

TEST_F(SelSetTest, MovesStayInPlanAndScalingIsAboutThePlanBase)
{
    const AcDbObjectId line = Line(1, 1, 2, 2);
    AcDbObjectIdArray ids;
    ids.append(line);
    ads_name set;
    ASSERT_EQ(1, QzFun::cad::GetSelectionSet(ids, set));
    EXPECT_EQ(RTNORM, QzFun::cad::Move(set, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 50)));
    EXPECT_TRUE(StartOf(line).isEqualTo(AcGePoint3d(11, 1, 0)));
    EXPECT_EQ(RTNORM, QzFun::cad::Move(set, AcGeVector3d(0, 10, 50)));
    EXPECT_TRUE(StartOf(line).isEqualTo(AcGePoint3d(11, 11, 0)));
    EXPECT_EQ(RTNORM, QzFun::cad::Zoom(set, AcGePoint3d(10, 10, 99), 2.0));
    EXPECT_TRUE(StartOf(line).isEqualTo(AcGePoint3d(12, 12, 0)));
    acedSSFree(set);

    ads_name ent;
    ASSERT_EQ(Acad::eOk, QzFun::cad::objIdToEname(line, ent));
    EXPECT_EQ(RTNORM, QzFun::cad::MoveEnt(ent, AcGeVector3d(-12, -12, 0)));
    EXPECT_TRUE(StartOf(line).isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_EQ(0, host::sim::openSelectionSets()) << "MoveEnt leaves no set behind";
}

TEST_F(SelSetTest, FailedTransformationsAreShown)
{
    const ads_name none = {0, 0};
    ads_name set = {none[0], none[1]};
    struct Case {
        const char* name;
        int (*run)(ads_name);
        const wchar_t* shown;
    };
    const Case cases[] = {
        {"move", [](ads_name s) { return QzFun::cad::Move(s, AcGePoint3d(), AcGePoint3d(1, 0, 0)); },
         L"\nFailed in transformation of selection set：平移失败 "},
        {"move by vector", [](ads_name s) { return QzFun::cad::Move(s, AcGeVector3d(1, 0, 0)); },
         L"\nFailed in transformation of selection set：平移失败 "},
        {"scale", [](ads_name s) { return QzFun::cad::Zoom(s, AcGePoint3d(), 2.0); },
         L"\nFailed in transformation of selection set：缩放失败 "},
        {"rotate", [](ads_name s) { return QzFun::cad::Rotate(s, AcGePoint3d(), 90.0); },
         L"\nFailed in transformation of selection set：轴网旋转失败 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::sim::clearShown();
        EXPECT_EQ(RTERROR, c.run(set));
        EXPECT_EQ(std::wstring(c.shown), host::sim::commandLine());
    }
    EXPECT_EQ(RTERROR, QzFun::cad::HighLight(set));
    EXPECT_EQ(RTERROR, QzFun::cad::EraseSSObject(set));
}

TEST_F(SelSetTest, HighlightAndEraseEveryMember)
{
    const AcDbObjectId a = Line(0, 0, 1, 1), b = Line(2, 2, 3, 3);
    AcDbObjectIdArray ids;
    ids.append(a);
    ids.append(b);
    ads_name set;
    ASSERT_EQ(1, QzFun::cad::GetSelectionSet(ids, set));
    auto lit = [](AcDbObjectId id) {
        AcDbEntity* e = nullptr;
        acdbOpenAcDbEntity(e, id, AcDb::kForRead);
        const bool on = e->isHighlighted();
        e->close();
        return on;
    };
    EXPECT_EQ(RTNORM, QzFun::cad::HighLight(set));
    EXPECT_TRUE(lit(a) && lit(b));
    EXPECT_EQ(RTNORM, QzFun::cad::UnHighLight(set));
    EXPECT_FALSE(lit(a) || lit(b));
    EXPECT_EQ(RTNORM, QzFun::cad::EraseSSObject(set));
    EXPECT_TRUE(a.isErased() && b.isErased());
    acedSSFree(set);
}

}  // namespace
