// Entity names and selection sets: conversion both ways, membership in creation order,
// the limit of open sets, and refusals that leave outputs untouched.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbents.h"
#include "host/db/dbsymtb.h"
#include "host/sim/db.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Base fixture of the selection tests. A test has to free its sets itself, since TearDown counts
// those still open before the next SetUp can sweep them away.
class SelSet : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { EXPECT_EQ(0, host::sim::openSelectionSets()) << "a set was left open"; }

    // A line appended to the model space of db (the working database by default).
    static AcDbObjectId AddLine(AcDbDatabase* db = nullptr)
    {
        if (!db)
            db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        // The block table was needed to find the model space, so it is closed as soon as the space
        // is open. The line and the space follow before the id goes back, so that the caller can
        // open the line for write.
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, line));
        line->close();
        space->close();
        return id;
    }

    // Uses ASSERT, which ends this helper but not the test that called it. The id stays usable as
    // a value afterwards, and several tests rely on that to name an erased entity.
    static void Erase(AcDbObjectId id)
    {
        AcDbEntity* ent = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, id, AcDb::kForWrite));
        ASSERT_EQ(Acad::eOk, ent->erase());
        ent->close();
    }

    // Keeps the status check out of the tests. The out array is filled in place, since ads_name is
    // an array type and cannot be returned.
    static void Name(AcDbObjectId id, ads_name out) { ASSERT_EQ(Acad::eOk, acdbGetAdsName(out, id)); }
};

TEST_F(SelSet, EntityNamesCarryTheIdNumberAndConvertBack)
{
    const AcDbObjectId id = AddLine();
    // Starts at -1 so that the comparison below cannot pass on an output that was not written.
    ads_name name = {-1, -1};
    ASSERT_EQ(Acad::eOk, acdbGetAdsName(name, id));
    EXPECT_EQ(id.asOldId(), name[0]);
    AcDbObjectId back;
    ASSERT_EQ(Acad::eOk, acdbGetObjectId(back, name));
    EXPECT_EQ(id, back);
}

TEST_F(SelSet, NamesThatNameNothingAreRefusedWithOutputsUntouched)
{
    ads_name name = {-1, -1};
    EXPECT_EQ(Acad::eNullObjectId, acdbGetAdsName(name, AcDbObjectId::kNull));
    EXPECT_EQ(-1, name[0]);

    const AcDbObjectId sentinel = AddLine();
    // id starts as a valid id, so the checks against sentinel show that a refused conversion
    // neither overwrote nor cleared it.
    AcDbObjectId id = sentinel;
    const ads_name nothing = {0, 0};
    EXPECT_EQ(Acad::eInvalidInput, acdbGetObjectId(id, nothing));
    // A number far above the last one handed out, so no object of this small drawing can have it.
    const ads_name stale = {sentinel.asOldId() + 100000, 0};
    EXPECT_EQ(Acad::eInvalidInput, acdbGetObjectId(id, stale));
    EXPECT_EQ(sentinel, id);

    ads_name set;
    ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, set));
    // Sets and entities share the type ads_name, so the compiler cannot tell them apart; the
    // conversion has to refuse a set at run time.
    EXPECT_EQ(Acad::eInvalidInput, acdbGetObjectId(id, set)) << "a set is no entity";
    EXPECT_EQ(sentinel, id);
    acedSSFree(set);
}

TEST_F(SelSet, NameOfAnObjectWhoseDatabaseIsGoneNamesNothing)
{
    ads_name name;
    {
        // The database lives in the inner block alone and is destroyed at its end together with
        // the line. The name outlives it as bare numbers, and looking it up must fail instead of
        // reaching freed memory.
        auto side = std::make_unique<AcDbDatabase>();
        Name(AddLine(side.get()), name);
    }
    AcDbObjectId id;
    EXPECT_EQ(Acad::eInvalidInput, acdbGetObjectId(id, name));
    // id was null from the start, so this shows that the refused call left it alone.
    EXPECT_TRUE(id.isNull());
}

TEST_F(SelSet, MembersKeepTheirOrderAndAppearOnce)
{
    const AcDbObjectId a = AddLine(), b = AddLine(), c = AddLine();
    ads_name na, nb, nc, set;
    Name(a, na);
    Name(b, nb);
    Name(c, nc);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, set));
    ads_name same;
    // The result goes to a second variable here to show that adding to a set hands back the same
    // set and not a copy.
    ASSERT_EQ(RTNORM, acedSSAdd(nc, set, same));
    EXPECT_EQ(set[0], same[0]);
    EXPECT_EQ(set[1], same[1]);
    ASSERT_EQ(RTNORM, acedSSAdd(nb, set, set));
    // Adding a member again succeeds but changes nothing, so the length stays 3 and a keeps its
    // first place.
    ASSERT_EQ(RTNORM, acedSSAdd(na, set, set));  // already a member

    Adesk::Int32 length = -1;
    ASSERT_EQ(RTNORM, acedSSLength(set, &length));
    ASSERT_EQ(3, length);
    // The order in which the members were added, a, c, b, and not the order in which the lines
    // were created.
    const AcDbObjectId expected[] = {a, c, b};
    for (Adesk::Int32 i = 0; i < length; ++i) {
        ads_name member;
        ASSERT_EQ(RTNORM, acedSSName(set, i, member));
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, acdbGetObjectId(id, member));
        EXPECT_EQ(expected[i], id) << "member " << i;
    }
    EXPECT_EQ(RTNORM, acedSSMemb(nc, set));
    // Deleting c takes the length from 3 to 2. After that both the membership test and a second
    // delete answer RTERROR, so deleting a non-member is reported and not passed over.
    EXPECT_EQ(RTNORM, acedSSDel(nc, set));
    EXPECT_EQ(RTERROR, acedSSMemb(nc, set));
    EXPECT_EQ(RTERROR, acedSSDel(nc, set));
    ASSERT_EQ(RTNORM, acedSSLength(set, &length));
    EXPECT_EQ(2, length);
    EXPECT_EQ(RTNORM, acedSSFree(set));
}

TEST_F(SelSet, RefusedCallsLeaveOutputsUntouched)
{
    ads_name set;
    ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, set));
    // The outputs start at -7, which no successful call here would give, so a refused call that
    // writes anyway is noticed.
    Adesk::Int32 length = -7;
    ads_name member = {-7, -7};
    EXPECT_EQ(RTERROR, acedSSName(set, 0, member)) << "empty set";
    EXPECT_EQ(RTERROR, acedSSName(set, -1, member));
    EXPECT_EQ(-7, member[0]);

    const AcDbObjectId erased = AddLine();
    Erase(erased);
    ads_name ne;
    // An erased entity still has a name, and Name asserts this. The refusal below is therefore
    // made by acedSSAdd and not by the conversion.
    Name(erased, ne);
    ads_name out = {-7, -7};
    EXPECT_EQ(RTERROR, acedSSAdd(ne, set, out)) << "an erased entity";
    EXPECT_EQ(RTERROR, acedSSAdd(ne, nullptr, out));
    // With a set but no entity there is nothing to add; both arguments must be null to ask for a
    // new empty set.
    EXPECT_EQ(RTERROR, acedSSAdd(nullptr, set, out)) << "a set without an entity";
    EXPECT_EQ(-7, out[0]);

    // From here the name is stale: freeing it again and asking for its length both fail, and
    // length keeps its -7.
    ASSERT_EQ(RTNORM, acedSSFree(set));
    EXPECT_EQ(RTERROR, acedSSFree(set)) << "freed twice";
    EXPECT_EQ(RTERROR, acedSSLength(set, &length));
    EXPECT_EQ(-7, length);
}

TEST_F(SelSet, AtMost128SetsAreOpenAtOnce)
{
    // The array is sized by the host's constant and the next check compares with the number 128,
    // so changing the constant makes this test fail.
    ads_name sets[kMaxOpenSelectionSets];
    for (auto& s : sets)
        ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, s));
    EXPECT_EQ(128, host::sim::openSelectionSets());
    ads_name extra = {-7, -7};
    EXPECT_EQ(RTERROR, acedSSAdd(nullptr, nullptr, extra));
    EXPECT_EQ(-7, extra[0]);
    // Freeing one set and refilling the same array element keeps the 128 entries valid, so the
    // loop at the end can free them without exception.
    ASSERT_EQ(RTNORM, acedSSFree(sets[5]));
    EXPECT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, sets[5])) << "a freed slot is usable again";
    for (auto& s : sets)
        acedSSFree(s);
}

// The one test in this group that leaves its set to the host: the reset is what frees it, and the
// count of 0 has to hold before TearDown looks.
TEST_F(SelSet, ResetFreesEverySet)
{
    ads_name set;
    ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, set));
    host::sim::resetSession();
    EXPECT_EQ(0, host::sim::openSelectionSets());
    Adesk::Int32 length = -1;
    // The numbers in set are still there, but they belong to the session before the reset and must
    // not reach a set of the new one.
    EXPECT_EQ(RTERROR, acedSSLength(set, &length)) << "names of an old session name nothing";
}

}  // namespace

namespace {

// Adds a second entity type and layers to the line helper of SelSet, so a filter has something to
// tell apart. The check for sets left open is inherited.
class SSGetX : public SelSet {
protected:
    static AcDbObjectId AddArcOnLayer(const wchar_t* layer)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbLayerTable* layers = nullptr;
        EXPECT_EQ(Acad::eOk, db->getLayerTable(layers, AcDb::kForWrite));
        AcDbObjectId layerId;
        // The layer is made on first use and found afterwards, so a test may ask for one name
        // repeatedly. Either branch leaves layerId set for the arc.
        if (layers->getAt(layer, layerId) != Acad::eOk) {
            auto* rec = new AcDbLayerTableRecord;
            rec->setName(layer);
            EXPECT_EQ(Acad::eOk, layers->add(layerId, rec));
            rec->close();
        }
        layers->close();
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        auto* arc = new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, 1.0);
        // Set by id, which was obtained while the table was open; the table itself is already
        // closed by now.
        arc->setLayer(layerId);
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, arc));
        arc->close();
        space->close();
        return id;
    }

    // The ids of a selection by "X" with the filter, in set order; the set is freed.
    static std::vector<AcDbObjectId> SelectAll(const resbuf* filter, int expectedRc = RTNORM)
    {
        ads_name ss = {-7, -7};
        const int rc = acedSSGet(L"X", nullptr, nullptr, filter, ss);
        EXPECT_EQ(expectedRc, rc);
        std::vector<AcDbObjectId> ids;
        if (rc != RTNORM) {
            // The name keeps its starting value when the selection fails, so there is no set to
            // free on this path.
            EXPECT_EQ(-7, ss[0]) << "no set on failure";
            return ids;
        }
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            acedSSName(ss, i, e);
            acdbGetObjectId(id, e);
            // The ids are copied out before the set is freed, so the result stays usable without
            // holding one of the limited sets.
            ids.push_back(id);
        }
        acedSSFree(ss);
        return ids;
    }
};

TEST_F(SSGetX, SelectsEveryEntityInCreationOrderWithoutAFilter)
{
    const AcDbObjectId a = AddLine(), b = AddArcOnLayer(L"轴线"), c = AddLine();
    // c is erased after its creation, so the expected result shows that "X" passes over erased
    // entities as well as that it needs no filter.
    Erase(c);
    EXPECT_EQ((std::vector<AcDbObjectId>{a, b}), SelectAll(nullptr));
}

TEST_F(SSGetX, FiltersByTypeNameAndLayerWithoutRegardToCase)
{
    const AcDbObjectId line = AddLine(), arc = AddArcOnLayer(L"QZ_轴网"), arc2 = AddArcOnLayer(L"Other");
    // RTDXF0 filters on the type name. The small "arc" has to match both arcs, returned in
    // creation order.
    resbuf* byType = acutBuildList(RTDXF0, L"arc", 0);
    EXPECT_EQ((std::vector<AcDbObjectId>{arc, arc2}), SelectAll(byType));
    // Code 8 filters on the layer. "qz_*" uses a wildcard and small letters and still finds QZ_轴网,
    // while Other does not fit.
    resbuf* byLayer = acutBuildList(8, L"qz_*", 0);
    EXPECT_EQ((std::vector<AcDbObjectId>{arc}), SelectAll(byLayer));
    // The comma gives alternatives within one item, whereas separate items must hold together: the
    // arcs pass the type but fail on layer "0", which leaves the line.
    resbuf* both = acutBuildList(RTDXF0, L"LINE,ARC", 8, L"0", 0);
    EXPECT_EQ((std::vector<AcDbObjectId>{line}), SelectAll(both));
    resbuf* none = acutBuildList(RTDXF0, L"CIRCLE", 0);
    // An empty result is reported as RTERROR and not as an empty set, so callers have no set to
    // free.
    EXPECT_TRUE(SelectAll(none, RTERROR).empty()) << "nothing passes: no set";
    for (resbuf* rb : {byType, byLayer, both, none})
        acutRelRb(rb);
}

TEST_F(SSGetX, ModesAndFiltersNotBuiltFailLoudly)
{
    // A line is present, so the refusals below cannot be mistaken for a selection that found
    // nothing.
    AddLine();
    ads_name ss = {-7, -7};
    EXPECT_EQ(RTERROR, acedSSGet(L"_:Q", nullptr, nullptr, nullptr, ss)) << "an unknown option";
    EXPECT_EQ(RTERROR, acedSSGet(L"_W", nullptr, nullptr, nullptr, ss)) << "a window without corners";
    const ads_point origin = {0, 0, 0};
    resbuf* op = acutBuildList(10, origin, 0);
    EXPECT_EQ(RTERROR, acedSSGet(L"X", nullptr, nullptr, op, ss)) << "a filter on a point";
    acutRelRb(op);
    EXPECT_EQ(-7, ss[0]);
    // One note for each of the three refusals, so a request the host cannot serve is visible and
    // not a silent RTERROR.
    EXPECT_EQ(3u, host::sim::shown(host::sim::Shown::Note).size());
}

TEST_F(SSGetX, FailsWhen128SetsAreOpen)
{
    // Without a line the selection would fail for want of a match, and the limit would not be what
    // is tested.
    AddLine();
    ads_name sets[kMaxOpenSelectionSets];
    for (auto& s : sets)
        ASSERT_EQ(RTNORM, acedSSAdd(nullptr, nullptr, s));
    ads_name ss = {-7, -7};
    EXPECT_EQ(RTERROR, acedSSGet(L"_x", nullptr, nullptr, nullptr, ss));
    EXPECT_EQ(-7, ss[0]);
    for (auto& s : sets)
        acedSSFree(s);
}

}  // namespace

namespace {

class XformSS : public SelSet {
protected:
    static AcGePoint3d EndOf(AcDbObjectId id)
    {
        AcDbLine* line = nullptr;
        EXPECT_EQ(Acad::eOk, acdbOpenObject(line, id, AcDb::kForRead));
        // A failed open leaves line null. The check above records the failure, and the origin goes
        // back instead of a crash.
        const AcGePoint3d p = line ? line->endPoint() : AcGePoint3d();
        if (line)
            line->close();
        return p;
    }
    // ads_matrix is a plain array with no starting value, so a test fills it with the identity
    // first and then sets the few cells it needs.
    static void Identity(ads_matrix m)
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[r][c] = r == c ? 1 : 0;
    }
};

TEST_F(XformSS, MovesEveryMember)
{
    const AcDbObjectId a = AddLine(), b = AddLine();
    ads_name na, nb, ss;
    Name(a, na);
    Name(b, nb);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, ss));
    ASSERT_EQ(RTNORM, acedSSAdd(nb, ss, ss));
    ads_matrix m;
    Identity(m);
    // The fourth column holds the translation, so the end point goes from (10, 0, 0) to (10 + 5, 0
    // - 1, 0) = (15, -1, 0).
    m[0][3] = 5;
    m[1][3] = -1;
    EXPECT_EQ(RTNORM, acedXformSS(ss, m));
    EXPECT_EQ(AcGePoint3d(15, -1, 0), EndOf(a));
    EXPECT_EQ(AcGePoint3d(15, -1, 0), EndOf(b));
    acedSSFree(ss);
}

TEST_F(XformSS, RefusedTransformsChangeNoMember)
{
    const AcDbObjectId a = AddLine(), b = AddLine();
    ads_name na, nb, ss;
    Name(a, na);
    Name(b, nb);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, ss));
    ASSERT_EQ(RTNORM, acedSSAdd(nb, ss, ss));

    ads_matrix stretch;
    Identity(stretch);
    stretch[0][0] = 2;  // x only: not a uniform scaling
    EXPECT_EQ(RTERROR, acedXformSS(ss, stretch));

    ads_matrix move;
    Identity(move);
    move[0][3] = 5;
    AcDbEntity* held = nullptr;
    // b is held open for write and is the second member. A transform that worked member by member
    // without checking first would already have moved a when it came to b.
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(held, b, AcDb::kForWrite));
    EXPECT_EQ(RTERROR, acedXformSS(ss, move)) << "one member is open elsewhere";
    // Has to come before EndOf(b), which could not open the line for read while it is held for
    // write.
    held->close();

    // Both end points are still at x = 10: neither the stretch, which would give 20, nor the move,
    // which would give 15, reached a member.
    EXPECT_EQ(AcGePoint3d(10, 0, 0), EndOf(a));
    EXPECT_EQ(AcGePoint3d(10, 0, 0), EndOf(b));
    acedSSFree(ss);
    EXPECT_EQ(RTERROR, acedXformSS(ss, move)) << "a freed set";
}

TEST_F(XformSS, PickfirstSetKeepsAFreedSetsMembers)
{
    const AcDbObjectId a = AddLine();
    ads_name na, ss;
    Name(a, na);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, ss));
    EXPECT_EQ(RTNORM, acedSSSetFirst(ss, nullptr));
    acedSSFree(ss);
    // The set was freed one step earlier, so the pickfirst set must hold the members themselves
    // and not the name of the set.
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, host::sim::pickfirstSet());
    EXPECT_EQ(RTERROR, acedSSSetFirst(ss, nullptr)) << "a freed set";
    // The refused call did not empty or replace what was there; it takes an explicit null, as
    // below, to clear it.
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, host::sim::pickfirstSet());
    EXPECT_EQ(RTNORM, acedSSSetFirst(nullptr, nullptr));
    EXPECT_TRUE(host::sim::pickfirstSet().empty());
}

}  // namespace

namespace {

TEST_F(SelSet, SelectionDetailsGiveTheMemberAndNoMarker)
{
    const AcDbObjectId a = AddLine();
    ads_name na, ss;
    Name(a, na);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, ss));
    resbuf* chain = nullptr;
    ASSERT_EQ(RTNORM, acedSSNameX(&chain, ss, 0));
    ASSERT_NE(nullptr, chain);
    // The nodes for one member, between the list begin and list end marks: a short, the entity
    // name, and a second short.
    const short expected[] = {RTLB, RTSHORT, RTENAME, RTSHORT, RTLE};
    const resbuf* rb = chain;
    for (short type : expected) {
        ASSERT_NE(nullptr, rb);
        EXPECT_EQ(type, rb->restype);
        rb = rb->rbnext;
    }
    // The chain must end after the fifth node, so extra data would be noticed too.
    EXPECT_EQ(nullptr, rb);
    AcDbObjectId id;
    // The third node carries the entity name and the fourth the marker, which is 0 here. The types
    // were compared above, but with EXPECT, so these steps rely on the chain having that shape.
    ASSERT_EQ(Acad::eOk, acdbGetObjectId(id, chain->rbnext->rbnext->resval.rlname));
    EXPECT_EQ(a, id);
    EXPECT_EQ(0, chain->rbnext->rbnext->rbnext->resval.rint);
    acutRelRb(chain);

    // Some pointer that is not null and is not a result, used purely for comparison and not
    // followed. It shows that the refused call leaves the output alone.
    resbuf* untouched = reinterpret_cast<resbuf*>(&chain);
    resbuf* out = untouched;
    // The set has one member, so index 1 is the first one past the end.
    EXPECT_EQ(RTERROR, acedSSNameX(&out, ss, 1));
    EXPECT_EQ(untouched, out);
    acedSSFree(ss);
}

}  // namespace

namespace {

// Adds lines at chosen places and a Select that takes the mode and its points, for the tests where
// position decides what is selected.
class SSGetModes : public SSGetX {
protected:
    static AcDbObjectId LineAt(double x0, double y0, double x1, double y1)
    {
        AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, space->appendAcDbEntity(id, line));
        line->close();
        space->close();
        return id;
    }
    // a and b are the point arguments of the mode: corners, or a chain of points.
    static std::vector<AcDbObjectId> Select(const wchar_t* mode, const void* a = nullptr,
                                            const void* b = nullptr, int expectedRc = RTNORM)
    {
        // On failure an empty vector goes back, so a test that expects RTERROR also checks for
        // empty. On success the set is freed here after its ids are copied.
        ads_name ss = {-7, -7};
        const int rc = acedSSGet(mode, a, b, nullptr, ss);
        // Goes through PrintToString because the mode is wide text, and a null mode, which is a
        // valid argument here, is shown as (null).
        EXPECT_EQ(expectedRc, rc) << "mode " << testing::PrintToString(std::wstring(mode ? mode : L"(null)"));
        std::vector<AcDbObjectId> ids;
        if (rc != RTNORM)
            return ids;
        Adesk::Int32 n = 0;
        acedSSLength(ss, &n);
        for (Adesk::Int32 i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            acedSSName(ss, i, e);
            acdbGetObjectId(id, e);
            ids.push_back(id);
        }
        acedSSFree(ss);
        return ids;
    }
};

TEST_F(SSGetModes, WindowTakesWhatLiesInsideCrossingAlsoWhatCrossesTheBorder)
{
    const AcDbObjectId inside = LineAt(1, 1, 2, 2);
    const AcDbObjectId crossing = LineAt(5, 5, 20, 5);
    const AcDbObjectId outside = LineAt(30, 30, 40, 40);
    // The line lies on x + y = 22 while the window's nearest corner, (10, 10), gives 20, so a test
    // on boxes alone would wrongly select it.
    const AcDbObjectId nearby = LineAt(9, 13, 13, 9);  // its box overlaps the window, the line misses
    (void)outside;
    (void)nearby;
    const ads_point lo = {0, 0, 0}, hi = {10, 10, 0};
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Select(L"_W", lo, hi));
    // The corners are passed in reverse here, so the rectangle has to be put in order before it is
    // compared.
    EXPECT_EQ((std::vector<AcDbObjectId>{inside, crossing}), Select(L"_C", hi, lo));
    // With "_B" the direction decides: a first corner on the left acts as a window and one on the
    // right as a crossing, so the same two points give different sets.
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Select(L"_B", lo, hi)) << "drawn to the right";
    EXPECT_EQ((std::vector<AcDbObjectId>{inside, crossing}), Select(L"_B", hi, lo)) << "drawn to the left";
    const ads_point far0 = {100, 100, 0}, far1 = {110, 110, 0};
    EXPECT_TRUE(Select(L"_W", far0, far1, RTERROR).empty());
}

TEST_F(SSGetModes, WindowCornersAreInTheCurrentUcs)
{
    // Given in world coordinates. With the UCS origin at x = 100 the line runs from (1, 1) to (2,
    // 2) in the UCS, inside the window from 0 to 10; read as world corners the window would miss
    // it.
    const AcDbObjectId line = LineAt(101, 1, 102, 2);
    const double origin[3] = {100, 0, 0}, x[3] = {1, 0, 0}, y[3] = {0, 1, 0};
    ASSERT_TRUE(host::sim::setUcs(origin, x, y));
    const ads_point lo = {0, 0, 0}, hi = {10, 10, 0};
    EXPECT_EQ(std::vector<AcDbObjectId>{line}, Select(L"W", lo, hi));
}

TEST_F(SSGetModes, LastImpliedPreviousAndAll)
{
    const AcDbObjectId a = LineAt(0, 0, 1, 1), b = LineAt(2, 2, 3, 3);
    EXPECT_EQ(std::vector<AcDbObjectId>{b}, Select(L"_L"));
    // Has to be asked before a pickfirst set is made below, as that is the state being tested.
    EXPECT_TRUE(Select(L"_I", nullptr, nullptr, RTERROR).empty()) << "no pickfirst set";

    ads_name na, pick;
    Name(a, na);
    ASSERT_EQ(RTNORM, acedSSAdd(na, nullptr, pick));
    ASSERT_EQ(RTNORM, acedSSSetFirst(pick, nullptr));
    // The set can be freed at once because the pickfirst set keeps the members on its own.
    acedSSFree(pick);
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Select(L"_I"));
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Select(L"_P")) << "the set made just before";
    EXPECT_EQ((std::vector<AcDbObjectId>{a, b}), Select(L"_A"));
    Erase(a);
    // The "_A" just above became the previous set with a and b. Since a was erased after that, b
    // is what remains of it.
    EXPECT_EQ(std::vector<AcDbObjectId>{b}, Select(L"_P")) << "erased members drop out";
}

}  // namespace

namespace {

class SSGetPolygon : public SSGetModes {
protected:
    // An L-shaped border: its notch (x > 4 and y > 4) is outside.
    static resbuf* LShape()
    {
        // Six corners without repeating the first; the border closes itself from (0, 10) back to
        // (0, 0).
        const ads_point p[] = {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}, {4, 4, 0}, {4, 10, 0}, {0, 10, 0}};
        return acutBuildList(RT3DPOINT, p[0], RT3DPOINT, p[1], RT3DPOINT, p[2], RT3DPOINT, p[3],
                             RT3DPOINT, p[4], RT3DPOINT, p[5], 0);
    }
};

TEST_F(SSGetPolygon, WindowPolygonCrossingPolygonAndFenceFollowTheBorder)
{
    // inside lies within the lower left part. inNotch lies in the bounding box of the border but
    // outside the border itself, so testing against the box would select it. crossing starts
    // inside and leaves at the inner corner (4, 4).
    const AcDbObjectId inside = LineAt(1, 1, 3, 3);
    const AcDbObjectId inNotch = LineAt(6, 6, 8, 8);
    const AcDbObjectId crossing = LineAt(2, 2, 8, 8);
    (void)inNotch;
    resbuf* border = LShape();
    EXPECT_EQ(std::vector<AcDbObjectId>{inside}, Select(L"_WP", border));
    EXPECT_EQ((std::vector<AcDbObjectId>{inside, crossing}),
              Select(L"_CP", border));
    acutRelRb(border);

    // The fence runs along y = 5 and meets crossing at (5, 5). inside stops at y = 3 and inNotch
    // starts at y = 6, so neither touches it.
    const ads_point f0 = {0, 5, 0}, f1 = {10, 5, 0};
    resbuf* fence = acutBuildList(RT3DPOINT, f0, RT3DPOINT, f1, 0);
    EXPECT_EQ(std::vector<AcDbObjectId>{crossing}, Select(L"_F", fence));
    acutRelRb(fence);
}

TEST_F(SSGetPolygon, BordersWithTooFewPointsOrOtherNodesAreRefused)
{
    LineAt(1, 1, 3, 3);
    const ads_point a = {0, 0, 0}, b = {10, 0, 0};
    // Two points enclose no area, so they are too few for a polygon, although the fence above was
    // made of two.
    resbuf* two = acutBuildList(RT3DPOINT, a, RT3DPOINT, b, 0);
    EXPECT_TRUE(Select(L"_WP", two, nullptr, RTERROR).empty());
    // A fence needs no more than these two points, so the refusal is due to the short between
    // them.
    resbuf* mixed = acutBuildList(RT3DPOINT, a, RTSHORT, 3, RT3DPOINT, b, 0);
    EXPECT_TRUE(Select(L"_F", mixed, nullptr, RTERROR).empty());
    acutRelRb(two);
    acutRelRb(mixed);
    EXPECT_TRUE(host::sim::shown(host::sim::Shown::Note).empty()) << "refused, not missing";
}

}  // namespace

namespace {

class SSGetUser : public SSGetModes {
protected:
    void TearDown() override
    {
        EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over";
        // The base check for sets left open would be lost without this call, since this override
        // replaces it.
        SSGetModes::TearDown();
    }
    static std::vector<std::wstring> Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
};

TEST_F(SSGetUser, PicksAndWindowsUntilEnter)
{
    const AcDbObjectId a = LineAt(0, 0, 1, 1), b = LineAt(5, 5, 6, 6), c = LineAt(20, 0, 30, 0);
    host::sim::inputPick(b, 5.5, 5.5);
    host::sim::inputPick(b, 5.5, 5.5);  // again: still one member
    host::sim::inputPoint(-1, -1);      // a window to the right takes a
    // The window from (-1, -1) to (2, 2) holds the whole of a and does not reach b at (5, 5).
    host::sim::inputPoint(2, 2);
    host::sim::inputPoint(25, 5);       // a crossing to the left takes c
    // The box covers x from 24 to 25, while c runs from 20 to 30, so c is crossed but not
    // enclosed. It is found because the second corner lies to the left.
    host::sim::inputPoint(24, -5);
    host::sim::inputEnter();
    // The order is that of selection and not of creation, and b appears once although it was
    // picked twice.
    EXPECT_EQ((std::vector<AcDbObjectId>{b, a, c}), Select(nullptr));
    // Seven prompts: one for each of the two picks, two for each of the two windows, and one that
    // Enter answers.
    EXPECT_EQ((std::vector<std::wstring>{L"\n选择对象: ", L"\n选择对象: ", L"\n选择对象: ", L"\n指定对角点: ",
                                         L"\n选择对象: ", L"\n指定对角点: ", L"\n选择对象: "}),
              Prompts());
}

TEST_F(SSGetUser, EscCancelsAndNothingSelectedIsAnError)
{
    const AcDbObjectId a = LineAt(0, 0, 1, 1);
    host::sim::inputPick(a, 0.5, 0.5);
    host::sim::inputEsc();
    // Esc drops the pick already made and gives RTCAN, which a caller can tell from the RTERROR of
    // an Enter with nothing selected.
    EXPECT_TRUE(Select(L"_", nullptr, nullptr, RTCAN).empty());
    host::sim::inputEnter();
    EXPECT_TRUE(Select(L"_", nullptr, nullptr, RTERROR).empty());
}

TEST_F(SSGetUser, SingleSelectionEndsAfterTheFirstPickAndPromptsCanBeGiven)
{
    const AcDbObjectId a = LineAt(0, 0, 1, 1), b = LineAt(5, 5, 6, 6);
    (void)b;
    // A point that hits nothing opens a window, so the next point is its other corner. The empty
    // window does not count as the single selection.
    host::sim::inputMiss(40, 40);  // a window over nothing: asked again
    host::sim::inputPoint(41, 41);
    host::sim::inputPick(a, 0.5, 0.5);
    // No Enter is scripted: the pick itself ends the selection, and TearDown would report input
    // left over if it did not.
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Select(L"_:S"));

    // With ":$" the first argument carries two prompts instead of a point, one for selecting and
    // one for removing. Nothing is removed here, so the first is the one expected.
    const ACHAR* prompts[2] = {L"\n选择轴线: ", L"\n删除轴线: "};
    host::sim::inputEnter();
    // Drops the prompts of the ":S" selection above, so that the comparison sees those of the next
    // call alone.
    host::sim::clearShown();
    Select(L"_:$", prompts, nullptr, RTERROR);
    EXPECT_EQ(std::vector<std::wstring>{L"\n选择轴线: "}, Prompts());
}

TEST_F(SSGetUser, PointSelectionFindsTheNewestEntityWithinThePickBox)
{
    host::sim::setScreenSize(1000, 1000);
    host::sim::setView(0, 0, 100);  // 0.1 units per pixel, pick box 3 pixels: 0.3
    const AcDbObjectId a = LineAt(0, 0, 10, 0), b = LineAt(0, 0.2, 10, 0.2);
    // onBoth is 0.1 from either line, so both are within 0.3 and the newer one, b, wins. onA is
    // 0.25 from a but 0.45 from b. onNone is nearly 5 away from both.
    const ads_point onBoth = {5, 0.1, 0}, onA = {5, -0.25, 0}, onNone = {5, 5, 0};
    EXPECT_EQ(std::vector<AcDbObjectId>{b}, Select(L"_", onBoth));
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Select(L"_", onA));
    EXPECT_TRUE(Select(L"_", onNone, nullptr, RTERROR).empty());
    resbuf* onlyArcs = acutBuildList(RTDXF0, L"ARC", 0);
    ads_name ss = {-7, -7};
    // The same point found b a moment ago, so the failure comes from the filter and not from the
    // pick.
    EXPECT_EQ(RTERROR, acedSSGet(L"_", onBoth, nullptr, onlyArcs, ss)) << "the filter applies";
    acutRelRb(onlyArcs);
}

}  // namespace

namespace {

TEST_F(SelSet, EntityWalkFollowsCreationOrderAndSkipsErasedEntities)
{
    ads_name none = {-7, -7};
    // Asked before the first line is drawn, since an empty model space is the case under test.
    EXPECT_EQ(RTERROR, acdbEntLast(none)) << "an empty drawing";
    EXPECT_EQ(RTERROR, acdbEntNext(nullptr, none));
    EXPECT_EQ(-7, none[0]);

    const AcDbObjectId a = AddLine(), b = AddLine(), c = AddLine();
    ads_name n, last;
    ASSERT_EQ(RTNORM, acdbEntLast(last));
    AcDbObjectId id;
    acdbGetObjectId(id, last);
    EXPECT_EQ(c, id);

    Erase(b);
    std::vector<AcDbObjectId> walked;
    // n is both the entity to go on from and the output, so the name must be read before it is
    // overwritten. The loop ends on the first status other than RTNORM.
    for (int rc = acdbEntNext(nullptr, n); rc == RTNORM; rc = acdbEntNext(n, n)) {
        acdbGetObjectId(id, n);
        walked.push_back(id);
    }
    EXPECT_EQ((std::vector<AcDbObjectId>{a, c}), walked);

    ads_name nb;
    Name(b, nb);
    // b is erased, yet its name still marks a place in the order, so code that erases entities
    // while it walks can go on from the one just erased.
    ASSERT_EQ(RTNORM, acdbEntNext(nb, n)) << "the walk goes on from an erased entity";
    acdbGetObjectId(id, n);
    EXPECT_EQ(c, id);

    ads_name layer;
    // The id of the layer is valid and converts to a name, so it is the walk that has to refuse
    // it, leaving its output untouched.
    Name(acdbHostApplicationServices()->workingDatabase()->layerZero(), layer);
    ads_name untouched = {-7, -7};
    EXPECT_EQ(RTERROR, acdbEntNext(layer, untouched)) << "a layer is no entity";
    EXPECT_EQ(-7, untouched[0]);
}

}  // namespace

namespace {

// The callbacks are plain function pointers that receive just the typed text, so they share their
// state with the tests through these two globals.
std::vector<std::wstring> g_calls;
// Must be set before a keyword is typed; a null id has no name, and the callback then answers with
// no list.
AcDbObjectId g_handOut;

// Answers a keyword with a new one-member set in a result list. The list and the set pass to the
// selection that called, which adds the member and frees the set.
resbuf* KeywordAnswersASet(const ACHAR* keyword)
{
    g_calls.push_back(std::wstring(L"kw:") + keyword);
    ads_name e, ss;
    if (acdbGetAdsName(e, g_handOut) != Acad::eOk || acedSSAdd(e, nullptr, ss) != RTNORM)
        return nullptr;
    return acutBuildList(RTPICKS, ss, 0);
}

// Answers with a text instead of a set. It adds no member and is shown on the command line.
resbuf* OtherAnswersAText(const ACHAR* text)
{
    g_calls.push_back(std::wstring(L"other:") + text);
    return acutBuildList(RTSTR, L"\n未知输入", 0);
}

class SSGetCallbacks : public SSGetUser {
protected:
    void SetUp() override
    {
        SSGetUser::SetUp();
        // g_calls lives as long as the program, and resetting the session does not touch it, so
        // calls recorded by an earlier test would otherwise still be in it.
        g_calls.clear();
    }
};

TEST_F(SSGetCallbacks, TypedKeywordsAndOtherTextGoToTheCallbacks)
{
    const AcDbObjectId a = LineAt(0, 0, 1, 1);
    g_handOut = a;
    ASSERT_EQ(RTNORM, acedSSSetKwordCallbackPtr(KeywordAnswersASet));
    ASSERT_EQ(RTNORM, acedSSSetOtherCallbackPtr(OtherAnswersAText));
    SelectionCallback got = nullptr;
    // Reads the pointer back to show that the callback was stored before a selection depends on
    // it.
    ASSERT_EQ(RTNORM, acedSSGetKwordCallbackPtr(&got));
    EXPECT_EQ(&KeywordAnswersASet, got);

    host::sim::inputText(L"la");
    host::sim::inputText(L"zz");
    host::sim::inputEnter();
    // The third argument carries the keywords. "la" is short for Last, and the callback receives
    // the full word; "zz" fits no keyword and goes to the other callback as typed.
    EXPECT_EQ(std::vector<AcDbObjectId>{a}, Select(L"_:K:?", nullptr, L"Last Prev"));
    EXPECT_EQ((std::vector<std::wstring>{L"kw:Last", L"other:zz"}), g_calls);
    EXPECT_NE(std::wstring::npos, host::sim::commandLine().find(L"未知输入"));
    EXPECT_EQ(0, host::sim::openSelectionSets()) << "the handed-out set was freed";

    host::sim::inputText(L"la");  // without ":K" the text is refused
    host::sim::inputEnter();
    EXPECT_TRUE(Select(L"_", nullptr, L"Last Prev", RTERROR).empty());
    // Still the two calls from before: the keywords were passed again, but without ":K" the typed
    // text did not reach a callback.
    EXPECT_EQ(2u, g_calls.size());
    // Takes the callbacks out again, so that they are not left registered when the test ends.
    acedSSSetKwordCallbackPtr(nullptr);
    acedSSSetOtherCallbackPtr(nullptr);
}

}  // namespace
