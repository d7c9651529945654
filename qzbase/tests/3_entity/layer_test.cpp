// Layer services: the own-layer rule, creating and refreshing layers, entities on
// layers, layer properties and states, the current layer, layer lists, the objects on
// layers and the scoped current-layer switch.
#include <memory>
#include <string>
#include <vector>

#include <companion/QZBaseOpr.h>
#include <host/sim/ap.h>
#include <host/sim/db.h>
#include <host/sim/sim.h>
#include <qzbase/entity/QzLayer.h>
#include <qzbase/entity/QzLayerScope.h>
#include <qzbase/frame/QzSysVar.h>

#include "QzTestFixture.h"

namespace {

// Wraps a colour index as a host colour, so that a test can pass it inline and read it back
// through colorIndex(). The cast narrows to 16 bits, so the caller keeps the index in range.
AcCmColor Aci(int index)
{
    AcCmColor c;
    c.setColorIndex(static_cast<Adesk::UInt16>(index));
    return c;
}

// The state of one layer record as the host holds it.
struct LayerState {
    // Stays false when the record could not be opened for reading, so a test closes a record it
    // holds for writing before it asks for the state.
    bool found = false;
    int color = -1;
    AcDbObjectId lineType;
    // A layer that was not found also reads as on, thawed and unlocked, so only a true flag proves
    // by itself that a record was read.
    bool off = false, frozen = false, locked = false;
    // -1 means that the layer has no transparency by alpha, or that no record was read.
    int alpha = -1;
};

// The helpers that make and read records go straight to the host's tables, so a QzLayer call is
// checked against the drawing and not against itself. Where a helper takes a database, null stands
// for Db().
class LayerTest : public QzLibTest {
protected:
    static LayerState State(const wchar_t* name, AcDbDatabase* db = nullptr)
    {
        LayerState s;
        AcDbLayerTable* table = nullptr;
        // Nothing is open yet at this point, so the early return has nothing to close.
        if ((db ? db : Db())->getLayerTable(table, AcDb::kForRead) != Acad::eOk)
            return s;
        AcDbLayerTableRecord* r = nullptr;
        // When getAt fails no record is open, so only the table is closed below.
        if (table->getAt(name, r, AcDb::kForRead) == Acad::eOk) {
            s.found = true;
            s.color = r->color().colorIndex();
            s.lineType = r->linetypeObjectId();
            s.off = r->isOff();
            s.frozen = r->isFrozen();
            s.locked = r->isLocked();
            // The alpha value is read only when the transparency is given by alpha. A new layer
            // gives -1 here, which the percent table further down relies on.
            s.alpha = r->transparency().isByAlpha() ? r->transparency().alpha() : -1;
            r->close();
        }
        table->close();
        return s;
    }
    // Counts by listing the names into an empty array, so a layer added under an unexpected name
    // would still change the result.
    static int LayerCount(AcDbDatabase* db = nullptr)
    {
        CStringArray names;
        QzLayer::GetAllLayersName(db ? db : Db(), names);
        return static_cast<int>(names.GetSize());
    }
    // A layer made through the host, with the states given.
    static AcDbObjectId Layer(const wchar_t* name, int color = 1, bool off = false, bool frozen = false,
                              bool locked = false, AcDbDatabase* db = nullptr)
    {
        AcDbLayerTable* table = nullptr;
        // EXPECT and not ASSERT: the ASSERT macros return without a value and cannot be used in a
        // function that returns an id.
        EXPECT_EQ(Acad::eOk, (db ? db : Db())->getLayerTable(table, AcDb::kForWrite));
        auto* r = new AcDbLayerTableRecord;
        r->setName(name);
        r->setColor(Aci(color));
        r->setIsOff(off);
        r->setIsFrozen(frozen);
        r->setIsLocked(locked);
        AcDbObjectId id;
        // After add the table owns the record, but the record is still open. It is closed and not
        // deleted.
        EXPECT_EQ(Acad::eOk, table->add(id, r));
        r->close();
        table->close();
        return id;
    }
    // The record gets a name and no dash pattern, which is enough because the tests compare line
    // types by id only.
    static AcDbObjectId LineType(const wchar_t* name, AcDbDatabase* db = nullptr)
    {
        AcDbLinetypeTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, (db ? db : Db())->getLinetypeTable(table, AcDb::kForWrite));
        auto* r = new AcDbLinetypeTableRecord;
        r->setName(name);
        AcDbObjectId id;
        EXPECT_EQ(Acad::eOk, table->add(id, r));
        r->close();
        table->close();
        return id;
    }
    // A line appended to model space (or paper space) on the layer.
    static AcDbObjectId Line(const wchar_t* layer, const wchar_t* space = ACDB_MODEL_SPACE)
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Acad::eOk, Db()->getBlockTable(table, AcDb::kForRead));
        AcDbBlockTableRecord* btr = nullptr;
        EXPECT_EQ(Acad::eOk, table->getAt(space, btr, AcDb::kForWrite));
        // The table can go as soon as the block record is open; the record stays open on its own
        // until the line is appended.
        table->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
        // The line has no database yet, so the name is looked up in the working one. The layer has
        // to exist, so tests create it before they call Line.
        EXPECT_EQ(Acad::eOk, line->setLayer(layer));
        AcDbObjectId id;
        // Lines land in the block in the order of the calls, and the tests of objects on layers
        // rely on that order.
        EXPECT_EQ(Acad::eOk, btr->appendAcDbEntity(id, line));
        line->close();
        btr->close();
        return id;
    }
    // Copies the names into a type that compares as a whole, so one expectation covers content,
    // order and length.
    static std::vector<std::wstring> Names(const CStringArray& a)
    {
        std::vector<std::wstring> v;
        for (INT_PTR i = 0; i < a.GetSize(); ++i)
            v.emplace_back(static_cast<const wchar_t*>(a[i]));
        return v;
    }
    // Reads the system variable without going through QzLayer::GetCurLayer, which gives that
    // function something independent to be compared with.
    static CString CurLayer()
    {
        CString name;
        QzFun::cad::getSysVar(L"CLAYER", name);
        return name;
    }
};

using Strings = std::vector<std::wstring>;

// ---- own layers ------------------------------------------------------------------------

struct OwnCase {
    const char* name;
    const wchar_t* layer;
    int expected;
};

// A name counts when it starts with the prefix in any case and has at least one more character:
// "qz_wall" gives 1, "qz_" gives 0. The other accepted name has to match as a whole, so one
// character more gives 0.
TEST_F(LayerTest, IsQzLayerKnowsTheProductsOwnLayers)
{
    const OwnCase cases[] = {
        {"qz_ prefix", L"qz_wall", 1},       {"upper-case prefix", L"QZ_轴网", 1},
        {"mixed-case prefix", L"Qz_a", 1},   {"prefix alone", L"qz_", 0},
        {"tamsell in capitals", L"TAMSELL", 1}, {"tamsell and more", L"tamsell1", 0},
        {"hyphen instead", L"qz-wall", 0},   {"user layer", L"Wall", 0},
        {"empty", L"", 0},
    };
    for (const OwnCase& c : cases)
        EXPECT_EQ(c.expected, QzLayer::IsQzLayer(c.layer)) << c.name;
}

// ---- creating layers -------------------------------------------------------------------

TEST_F(LayerTest, CreateNewLayerTrimsLeadingBlanksAndRefusesBlankNames)
{
    const AcDbObjectId dashed = LineType(L"DASHED");
    // The last argument decides about the current layer: 0 leaves it, 1 makes the new layer
    // current. The blanks go before the lookup, so the record is found as "Wall".
    EXPECT_EQ(1, QzLayer::CreateNewLayer(L"  Wall", Aci(3), dashed, Db(), 0));
    const LayerState wall = State(L"Wall");
    EXPECT_TRUE(wall.found);
    EXPECT_EQ(3, wall.color);
    EXPECT_EQ(dashed, wall.lineType);
    EXPECT_EQ(CString(L"0"), CurLayer()) << "not made current";

    // Counting before and after shows that the refused calls added no layer under any name at all.
    const int before = LayerCount();
    EXPECT_EQ(0, QzLayer::CreateNewLayer(L"   ", Aci(3), dashed, Db(), 0));
    // A null database is refused here; it does not fall back to the working one.
    EXPECT_EQ(0, QzLayer::CreateNewLayer(L"Wall2", Aci(3), dashed, nullptr, 0));
    EXPECT_EQ(before, LayerCount());
}

// Creating a layer that exists is an update: it thaws the layer and sets the colour, and leaves
// the off and locked flags as they were.
TEST_F(LayerTest, CreateNewLayerRefreshesAnExistingLayer)
{
    const AcDbObjectId dashed = LineType(L"DASHED");
    ASSERT_EQ(1, QzLayer::CreateNewLayer(L"Wall", Aci(1), dashed, Db(), 0));
    // The layer was created without being made current, which matters because the host does not
    // freeze the current layer.
    ASSERT_EQ(1, QzLayer::FreezeLayer(L"Wall", 1));
    ASSERT_EQ(1, QzLayer::LockLayer(L"Wall", 1));
    ASSERT_EQ(1, QzLayer::HideLayer(L"Wall", 1, Db()));

    // Every argument differs from the first call: other case, other colour, a null line type and
    // the switch to current. The name has to find the old record, or State(L"Wall") would still
    // show colour 1.
    EXPECT_EQ(1, QzLayer::CreateNewLayer(L"WALL", Aci(5), AcDbObjectId::kNull, Db(), 1));
    const LayerState s = State(L"Wall");
    EXPECT_FALSE(s.frozen) << "thawed";
    EXPECT_EQ(5, s.color);
    EXPECT_EQ(dashed, s.lineType) << "a null line type keeps the old one";
    EXPECT_TRUE(s.off && s.locked) << "other states kept";
    EXPECT_EQ(CString(L"Wall"), CurLayer()) << "made current";
}

TEST_F(LayerTest, CreateNewLayerWithIdHandsOutTheLayer)
{
    AcDbObjectId id;
    EXPECT_EQ(1, QzLayer::CreateNewLayer(L"Wall", Aci(2), AcDbObjectId::kNull, id, 0));
    EXPECT_EQ(QzLayer::GetLayerId(L"Wall"), id);
    EXPECT_FALSE(id.isNull());

    // An existing record open elsewhere cannot be refreshed: the layer is still there.
    AcDbLayerTableRecord* busy = nullptr;
    // A record open for writing cannot be opened a second time, which makes the refresh below fail
    // while the layer exists.
    ASSERT_EQ(Acad::eOk, acdbOpenObject(busy, id, AcDb::kForWrite));
    // Starts from a valid id of another layer, so both an overwrite and a reset to null would be
    // noticed.
    AcDbObjectId untouched = QzLayer::GetLayerId(L"0");
    // This overload answers whether the layer exists afterwards, hence 1. The overload without an
    // id, called below in the same situation, answers 0 because nothing was refreshed.
    EXPECT_EQ(1, QzLayer::CreateNewLayer(Db(), L"Wall", Aci(4), AcDbObjectId::kNull, untouched, 0));
    EXPECT_EQ(QzLayer::GetLayerId(L"0"), untouched) << "id unchanged when nothing was refreshed";
    EXPECT_EQ(0, QzLayer::CreateNewLayer(L"Wall", Aci(4), AcDbObjectId::kNull, Db(), 0));
    // Has to come before State, which could not open the record otherwise and would report colour
    // -1.
    busy->close();
    EXPECT_EQ(2, State(L"Wall").color);
}

TEST_F(LayerTest, CreateNewLayerWithIdAnswers0WhenNoLayerExistsAfterwards)
{
    // The table refuses the name: there is no such layer, whatever the table did.
    const int before = LayerCount();
    AcDbObjectId id = QzLayer::GetLayerId(L"0");
    // The host does not allow '<' in a symbol name, so adding the record fails.
    EXPECT_EQ(0, QzLayer::CreateNewLayer(Db(), L"a<b", Aci(2), AcDbObjectId::kNull, id, 0));
    EXPECT_EQ(QzLayer::GetLayerId(L"0"), id);
    EXPECT_EQ(before, LayerCount());
}

// The overload with parameters only creates. For a layer that is there, found without regard to
// case, it answers 1 and writes nothing: the colour stays 1 and does not become 6.
TEST_F(LayerTest, CreateNewLayerWithParametersLeavesAnExistingLayerAlone)
{
    const AcDbObjectId dashed = LineType(L"DASHED");
    Layer(L"Wall", 1);
    const QzCls::cad::LayerParam_T param(Aci(6), L"DASHED");
    EXPECT_EQ(1, QzLayer::CreateNewLayer(CString(L"wall"), param));
    EXPECT_EQ(1, State(L"Wall").color);

    EXPECT_EQ(1, QzLayer::CreateNewLayer(CString(L"Door"), param));
    const LayerState door = State(L"Door");
    EXPECT_EQ(6, door.color);
    EXPECT_EQ(dashed, door.lineType);

    EXPECT_EQ(1, QzLayer::CreateNewLayer(CString(L"Plain"), QzCls::cad::LayerParam_T(Aci(2), L"NOSUCH")));
    EXPECT_TRUE(State(L"Plain").found) << "a missing line type leaves the host's default";

    EXPECT_EQ(0, QzLayer::CreateNewLayer(CString(L"X"), param, nullptr));
    // Covers the whole test: neither the unknown line type nor the null database brings up a
    // message.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(LayerTest, CreateNewLayerWithParametersLoadsAMissingLineType)
{
    // CENTER is not in a new drawing; the host's default line-type file has it.
    AcDbObjectId center;
    // Checks the precondition first, since a drawing that already had the line type would prove
    // nothing about loading. The lambda closes the table before the assertion can leave the test.
    ASSERT_NE(Acad::eOk, [&] {
        AcDbLinetypeTable* table = nullptr;
        Db()->getLinetypeTable(table, AcDb::kForRead);
        const Acad::ErrorStatus es = table->getAt(L"CENTER", center);
        table->close();
        return es;
    }());
    EXPECT_EQ(1, QzLayer::CreateNewLayer(CString(L"Axis"), QzCls::cad::LayerParam_T(Aci(1), L"CENTER")));
    AcDbObjectId loaded;
    // The lookup succeeds only because creating the layer has loaded the line type. The cast is
    // there because the parameter is a pointer to non-const characters.
    ASSERT_EQ(1, QzLayer::GetNewLyrLtId(loaded, const_cast<wchar_t*>(L"CENTER")));
    EXPECT_EQ(loaded, State(L"Axis").lineType);
}

TEST_F(LayerTest, CreateNewLayerInAnotherDatabaseTakesThatDatabasesLineType)
{
    // A layer must not point at a record of another drawing.
    LineType(L"DASHED");
    // Builds a default drawing that belongs to no document and never becomes the working database,
    // so the call has to use the pointer it is given.
    std::unique_ptr<AcDbDatabase> other(new AcDbDatabase(true, true));
    // Both drawings now hold a line type of the same name with different ids, so the id shows
    // which one the layer took.
    const AcDbObjectId otherDashed = LineType(L"DASHED", other.get());
    const QzCls::cad::LayerParam_T param(Aci(6), L"DASHED");
    EXPECT_EQ(1, QzLayer::CreateNewLayer(CString(L"Door"), param, other.get()));
    EXPECT_EQ(otherDashed, State(L"Door", other.get()).lineType);
    EXPECT_FALSE(State(L"Door").found);
}

// All three lookups are counted, the failing ones included, so the timing has to start before the
// database is checked.
TEST_F(LayerTest, GetLayerIdIsTimed)
{
    // The count is a running total, so it is cleared first. Layer() goes to the host directly and
    // adds nothing to it.
    CTiming::ClearStatistics();
    Layer(L"Wall");
    EXPECT_FALSE(QzLayer::GetLayerId(Db(), L"wall").isNull());
    EXPECT_TRUE(QzLayer::GetLayerId(Db(), L"Nope").isNull());
    EXPECT_TRUE(QzLayer::GetLayerId(nullptr, L"Wall").isNull());
    int count = 0;
    unsigned __int64 ms = 0;
    ASSERT_TRUE(CTiming::GetStatistics(L"QzLayer", L"QzLayer::GetLayerId", count, ms));
    EXPECT_EQ(3, count);
}

// ---- entities on layers ----------------------------------------------------------------

TEST_F(LayerTest, SetLayerCreatesAMissingLayerWithTheColour)
{
    const AcDbObjectId line = Line(L"0");
    EXPECT_EQ(1, QzLayer::SetLayer(line, L"Pipe", Aci(4)));
    EXPECT_EQ(4, State(L"Pipe").color);
    // A value no layer has, so the check below cannot pass on a name that was left over.
    CString name = L"sentinel";
    EXPECT_EQ(1, QzLayer::GetEntLayer(line, name));
    EXPECT_EQ(CString(L"Pipe"), name);

    EXPECT_EQ(1, QzLayer::SetLayer(line, L"Duct"));
    EXPECT_EQ(7, State(L"Duct").color) << "colour index 7 without a colour";
    // An existing layer keeps its colour.
    EXPECT_EQ(1, QzLayer::SetLayer(line, L"pipe", Aci(1)));
    EXPECT_EQ(4, State(L"Pipe").color);

    // The cast selects the overload for an open entity; the next line goes through the one that
    // takes an id.
    EXPECT_EQ(0, QzLayer::SetLayer(static_cast<AcDbEntity*>(nullptr), L"Pipe", Aci(1)));
    EXPECT_EQ(0, QzLayer::SetLayer(AcDbObjectId::kNull, L"Pipe"));
}

// The line lives on the stack and is never appended, so it has no database of its own in which the
// layer could be found or created.
TEST_F(LayerTest, SetLayerOnAnEntityOutsideADatabaseUsesTheWorkingOne)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    EXPECT_EQ(1, QzLayer::SetLayer(&line, L"Free", Aci(3)));
    EXPECT_EQ(QzLayer::GetLayerId(L"Free"), line.layerId());
}

// On failure the caller's string is left as it was and not emptied, so the answer has to be
// checked before the name is used.
TEST_F(LayerTest, GetEntLayerOfAnInvalidOrErasedIdLeavesTheName)
{
    CString name = L"sentinel";
    EXPECT_EQ(0, QzLayer::GetEntLayer(AcDbObjectId::kNull, name));
    EXPECT_EQ(CString(L"sentinel"), name);
    const AcDbObjectId line = Line(L"0");
    AcDbEntity* ent = nullptr;
    // An erased object keeps its id, but a normal open refuses it. That is a different failure
    // from the null id above.
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbEntity(ent, line, AcDb::kForWrite));
    ent->erase();
    ent->close();
    EXPECT_EQ(0, QzLayer::GetEntLayer(line, name));
    EXPECT_EQ(CString(L"sentinel"), name);
}

// ---- properties ------------------------------------------------------------------------

TEST_F(LayerTest, ColourLineTypeAndLineweightOfALayer)
{
    Layer(L"Wall", 1);
    EXPECT_EQ(1, QzLayer::SetLayerColor(L"wall", Aci(3)));
    AcCmColor got = Aci(200);
    EXPECT_EQ(1, QzLayer::GetLayerColor(L"Wall", got));
    EXPECT_EQ(3, got.colorIndex());

    // Set back to 200, so that the two failing reads are shown to leave the colour alone.
    got = Aci(200);
    EXPECT_EQ(0, QzLayer::GetLayerColor(L"Nope", got));
    EXPECT_EQ(0, QzLayer::GetLayerColor(nullptr, L"Wall", got));
    EXPECT_EQ(200, got.colorIndex());
    EXPECT_EQ(0, QzLayer::SetLayerColor(nullptr, L"Wall", Aci(5)));
    EXPECT_EQ(0, QzLayer::SetLayerColor(L"Nope", Aci(5)));
    EXPECT_EQ(3, State(L"Wall").color);

    const AcDbObjectId dashed = LineType(L"DASHED");
    EXPECT_EQ(1, QzLayer::SetLayerLineType(L"Wall", dashed, Db()));
    EXPECT_EQ(dashed, State(L"Wall").lineType);
    // A null line type is refused here, while CreateNewLayer accepts it and keeps the old one.
    EXPECT_EQ(0, QzLayer::SetLayerLineType(L"Wall", AcDbObjectId::kNull, Db()));
    EXPECT_EQ(0, QzLayer::SetLayerLineType(L"Wall", dashed, nullptr));
    EXPECT_EQ(dashed, State(L"Wall").lineType);

    EXPECT_EQ(1, QzLayer::SetLayerLineWeight(L"Wall", AcDb::kLnWt050, Db()));
    // ByLayer is a value for entities; a layer has nothing above it to take the weight from, so
    // the call answers 0.
    EXPECT_EQ(0, QzLayer::SetLayerLineWeight(L"Wall", AcDb::kLnWtByLayer, Db()));
    EXPECT_EQ(0, QzLayer::SetLayerLineWeight(L"Wall", AcDb::kLnWt050, nullptr));
}

struct AlphaCase {
    const char* name;
    int percent;
    // In the form State gives: -1 when no alpha was written to the layer.
    int alpha;
};

// The alpha is 255 * (100 - percent) / 100 with the fraction dropped: 30 gives 178.5 and so 178,
// 90 gives 25.5 and so 25. All cases share one layer, so "solid" has to run first, while no alpha
// has been written yet.
TEST_F(LayerTest, TransparencyPercentBecomesAlpha)
{
    const AlphaCase cases[] = {
        {"solid", 0, -1},  // alpha 255 is what a layer shows already: nothing written
        {"thirty", 30, 178},
        {"half", 50, 127},
        {"ninety", 90, 25},
        {"clear", 100, 0},
    };
    Layer(L"Glass");
    for (const AlphaCase& c : cases) {
        QzLayer::Transparency(Db(), L"Glass", c.percent);
        EXPECT_EQ(c.alpha, State(L"Glass").alpha) << c.name;
    }
    // The loop ended at 100 percent with alpha 0, so 178 can only come from this call.
    QzLayer::Transparency(nullptr, L"Glass", 30);
    EXPECT_EQ(178, State(L"Glass").alpha) << "a null database is the working one";
    // There is no return value to check; the call only has to come back when the layer is missing.
    QzLayer::Transparency(Db(), L"Nope", 30);
}

TEST_F(LayerTest, TransparencyClampsThePercentTo0To100)
{
    // Outside 0..100 the alpha would wrap around in 8 bits (150 % giving 129).
    Layer(L"Glass");
    QzLayer::Transparency(Db(), L"Glass", 150);
    EXPECT_EQ(0, State(L"Glass").alpha) << "above 100 is clear";
    // The layer is at alpha 0 now, so solid is a real change and 255 is written. On an untouched
    // layer the same percent would leave -1.
    QzLayer::Transparency(Db(), L"Glass", -20);
    EXPECT_EQ(255, State(L"Glass").alpha) << "below 0 is solid";
}

TEST_F(LayerTest, GetNewLyrLtIdFindsLineTypesOfTheWorkingDatabase)
{
    const AcDbObjectId dashed = LineType(L"DASHED");
    AcDbObjectId id;
    EXPECT_EQ(1, QzLayer::GetNewLyrLtId(id, const_cast<wchar_t*>(L"dashed")));
    EXPECT_EQ(dashed, id);
    AcDbObjectId continuous;
    // A null name asks for the default line type and yields a valid id.
    EXPECT_EQ(1, QzLayer::GetNewLyrLtId(continuous, nullptr));
    EXPECT_FALSE(continuous.isNull());
    id = dashed;
    EXPECT_EQ(0, QzLayer::GetNewLyrLtId(id, const_cast<wchar_t*>(L"NOSUCH")));
    EXPECT_EQ(dashed, id);
}

// ---- states ----------------------------------------------------------------------------

struct SwitchCase {
    const char* name;
    bool before;
    // -1 inverts the state, 0 clears it and 1 sets it; other values leave it as it is.
    int mode;
    bool after;
};

TEST_F(LayerTest, LockFreezeAndHideFollowTheThreeWaySwitch)
{
    const SwitchCase cases[] = {
        {"toggle on", false, -1, true}, {"toggle off", true, -1, false}, {"clear", true, 0, false},
        {"clear when clear", false, 0, false}, {"set", false, 1, true}, {"other mode", true, 2, true},
        {"other mode when clear", false, 2, false},
    };
    for (const SwitchCase& c : cases) {
        // Each case starts from a new session, because Layer() adds a record "L" and the one from
        // the previous case must be gone.
        host::sim::resetSession();
        Layer(L"L", 1, c.before, c.before, c.before);
        CStringArray names;
        names.Add(L"L");
        // In the list overloads a missing layer is skipped and the answer stays 1. HideLayer takes
        // a single name and answers 0 for a missing one.
        names.Add(L"Missing");
        EXPECT_EQ(1, QzLayer::LockLayer(Db(), names, c.mode)) << c.name;
        EXPECT_EQ(1, QzLayer::FreezeLayer(Db(), names, c.mode)) << c.name;
        EXPECT_EQ(1, QzLayer::HideLayer(L"L", c.mode, Db())) << c.name;
        const LayerState s = State(L"L");
        EXPECT_EQ(c.after, s.locked) << c.name;
        EXPECT_EQ(c.after, s.frozen) << c.name;
        EXPECT_EQ(c.after, s.off) << c.name;
        EXPECT_EQ(c.after ? 1 : 0, QzLayer::IsLayerLocked(L"L")) << c.name;
        EXPECT_EQ(c.after ? 1 : 0, QzLayer::IsLayerHide(L"L")) << c.name;
    }
}

TEST_F(LayerTest, SwitchesWithoutADatabaseOrLayer)
{
    CStringArray names;
    names.Add(L"0");
    EXPECT_EQ(0, QzLayer::LockLayer(nullptr, names, 1));
    EXPECT_EQ(0, QzLayer::FreezeLayer(nullptr, names, 1));
    EXPECT_EQ(0, QzLayer::IsLayerLocked(nullptr, L"0"));
    // Compared before the HideLayer calls, so those two are checked for their answer only.
    EXPECT_EQ(Alerts(), (Strings{L"No database!", L"No database!", L"No database!"}));
    EXPECT_EQ(0, QzLayer::HideLayer(L"Missing", 1, Db()));
    EXPECT_EQ(0, QzLayer::HideLayer(L"0", 1, nullptr));
    // Shows that the null database was not replaced by the working one, where layer 0 would have
    // been locked.
    EXPECT_FALSE(State(L"0").locked);
}

TEST_F(LayerTest, HideLayerReportsARecordThatDoesNotOpen)
{
    const AcDbObjectId id = Layer(L"Busy");
    AcDbLayerTableRecord* busy = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(busy, id, AcDb::kForWrite));
    EXPECT_EQ(0, QzLayer::HideLayer(L"Busy", 1, Db()));
    busy->close();
    const Strings boxes = host::sim::shown(host::sim::Shown::MessageBox);
    ASSERT_EQ(1u, boxes.size());
    // Position 0 means that the text starts this way; what follows the comma is left open.
    EXPECT_EQ(0u, boxes[0].find(L"HideLayer 崩溃(Busy) , ")) << boxes[0];
    EXPECT_FALSE(State(L"Busy").off);
}

TEST_F(LayerTest, ShowLayersAndOnlyShowLayerOf)
{
    Layer(L"Wall", 1, true);
    Layer(L"wall2", 1, true);
    Layer(L"Door", 1, false);
    CStringArray names;
    names.Add(L"Wall");
    names.Add(L"Nope");
    // 1 turns the listed layers on and 0 turns them off. The unknown name in the list is passed
    // over.
    QzLayer::ShowLayers(names, 1);
    EXPECT_FALSE(State(L"Wall").off);
    QzLayer::ShowLayers(names, 0);
    EXPECT_TRUE(State(L"Wall").off);

    // Exactly this name: a layer whose name differs only in case is turned off.
    EXPECT_EQ(1, QzLayer::OnlyShowLayerOf(L"Door"));
    EXPECT_FALSE(State(L"Door").off);
    // Layer 0 is the current layer and is turned off like the others.
    EXPECT_TRUE(State(L"0").off && State(L"Wall").off && State(L"wall2").off);
    // No layer is spelled "door", so every layer ends up off, and the answer is still 1.
    EXPECT_EQ(1, QzLayer::OnlyShowLayerOf(L"door"));
    EXPECT_TRUE(State(L"Door").off);
}

// ---- the current layer -----------------------------------------------------------------

TEST_F(LayerTest, CurrentLayerFollowsClayer)
{
    Layer(L"Wall");
    EXPECT_EQ(CString(L"0"), QzLayer::GetCurLayer());
    EXPECT_EQ(1, QzLayer::SetCurLayer(L"wall"));
    // The variable gives the name as the record spells it, not as it was passed in.
    EXPECT_EQ(CString(L"Wall"), QzLayer::GetCurLayer());
    EXPECT_EQ(0, QzLayer::SetCurLayer(L"Nope"));
    EXPECT_EQ(CString(L"Wall"), CurLayer());
    // The fault hits the next variable read only, so nothing that reads CLAYER, such as
    // CurLayer(), may come between this line and the call. Wall is still current, which shows that
    // "0" is a fallback.
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
    EXPECT_EQ(CString(L"0"), QzLayer::GetCurLayer()) << "CLAYER unreadable";
}

// ---- lists -----------------------------------------------------------------------------

TEST_F(LayerTest, LayerListsAppendTheLayersInEachState)
{
    Layer(L"Off", 1, true);
    Layer(L"Frozen", 1, false, true);
    Layer(L"Locked", 1, false, false, true);
    CStringArray names;
    // An entry that is already there shows that the lists are appended to and not cleared, which
    // is why the array is emptied before each later call.
    names.Add(L"kept");
    EXPECT_EQ(1, QzLayer::GetLayersHide(Db(), names));
    EXPECT_EQ(Names(names), (Strings{L"kept", L"Off"}));
    names.RemoveAll();
    EXPECT_EQ(1, QzLayer::GetLayersShow(names));
    // Shown means not turned off: a frozen layer is in this list although the host does not
    // display it.
    EXPECT_EQ(Names(names), (Strings{L"0", L"Frozen", L"Locked"}));
    names.RemoveAll();
    EXPECT_EQ(1, QzLayer::GetLayersFreeze(names));
    EXPECT_EQ(Names(names), Strings{L"Frozen"});
    names.RemoveAll();
    EXPECT_EQ(1, QzLayer::GetLayersLocked(Db(), names));
    EXPECT_EQ(Names(names), Strings{L"Locked"});
    names.RemoveAll();
    EXPECT_EQ(1, QzLayer::GetLayersAll(Db(), names));
    EXPECT_EQ(Names(names), (Strings{L"0", L"Off", L"Frozen", L"Locked"}));

    EXPECT_EQ(0, QzLayer::GetLayersFreeze(nullptr, names));
    EXPECT_EQ(0, QzLayer::GetLayersLocked(nullptr, names));
    EXPECT_EQ(0, QzLayer::GetLayersShow(nullptr, names));
    // All three calls answer 0 for the null database, but only two of them bring up a message.
    EXPECT_EQ(Alerts(), (Strings{L"No database!", L"No database!"}));
}

TEST_F(LayerTest, NoFrozenLayersAppendsNothing)
{
    CStringArray names;
    // 1 says that the layers could be read, not that one was found.
    EXPECT_EQ(1, QzLayer::GetLayersFreeze(Db(), names));
    EXPECT_EQ(0, names.GetSize());
}

// ---- objects on layers -----------------------------------------------------------------

TEST_F(LayerTest, ObjectsOnLayerBySelectionAndInModelSpace)
{
    Layer(L"Wall");
    Layer(L"Door");
    // The Door line is drawn between the two Wall lines, so that a result sorted by layer differs
    // from one in drawing order.
    const AcDbObjectId w1 = Line(L"Wall"), d1 = Line(L"Door"), w2 = Line(L"Wall");
    const AcDbObjectId wPaper = Line(L"Wall", ACDB_PAPER_SPACE);

    AcDbObjectIdArray ids;
    ids.append(d1);
    // Without a database the lines are found by selection, which reaches paper space. The overload
    // with a database looks through model space only.
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"Wall", ids));
    ASSERT_EQ(4, ids.length()) << "appended, and paper space included";
    EXPECT_EQ(d1, ids[0]);
    EXPECT_EQ(w1, ids[1]);
    EXPECT_EQ(w2, ids[2]);
    EXPECT_EQ(wPaper, ids[3]);

    ids.setLogicalLength(0);
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"Wall", Db(), ids));
    ASSERT_EQ(2, ids.length()) << "model space only";

    ids.setLogicalLength(0);
    CStringArray names;
    names.Add(L"Door");
    names.Add(L"Wall");
    names.Add(L"Nope");
    // The list names Door first, yet the Wall line comes first in the result. The missing name
    // does not fail the call, since other names in the list exist.
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(names, Db(), ids));
    ASSERT_EQ(3, ids.length());
    EXPECT_EQ(w1, ids[0]) << "in model-space order";
    EXPECT_EQ(d1, ids[1]);

    ids.setLogicalLength(0);
    EXPECT_EQ(0, QzLayer::GetObjectsOnLayer(L"Nope", Db(), ids)) << "missing layer";
    EXPECT_EQ(0, QzLayer::GetObjectsOnLayer(L"Nope", ids)) << "nothing selected";
    EXPECT_EQ(0, QzLayer::GetObjectsOnLayer(names, nullptr, ids));
    EXPECT_EQ(0, ids.length());
    EXPECT_EQ(Alerts(), Strings{L"No database!"});
}

TEST_F(LayerTest, GetObjectsOnLayerMatchesWildcardCharactersLiterally)
{
    // '#' is a digit and '.' a non-alphanumeric character in a pattern: the layer
    // "A#1" must not pick up "A11", and "B.x" must not pick up "B-x".
    Layer(L"A#1");
    Layer(L"A11");
    Layer(L"B.x");
    Layer(L"B-x");
    const AcDbObjectId a = Line(L"A#1");
    Line(L"A11");
    const AcDbObjectId b = Line(L"B.x");
    Line(L"B-x");
    AcDbObjectIdArray ids;
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"A#1", ids));
    ASSERT_EQ(1, ids.length());
    // The id is needed as well as the length: read as a pattern, "A#1" would select the line on
    // "A11" and not its own, which is also one object.
    EXPECT_EQ(a, ids[0]);
    ids.setLogicalLength(0);
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"B.x", ids));
    // Here the length is what tells: as a pattern "B.x" would match both layers and give two
    // objects.
    ASSERT_EQ(1, ids.length());
    EXPECT_EQ(b, ids[0]);
}

// Checks both ways of searching, the walk through model space and the selection, because each
// compares names on its own path.
TEST_F(LayerTest, GetObjectsOnLayerComparesNamesWithoutRegardToCase)
{
    Layer(L"Wall");
    const AcDbObjectId w = Line(L"Wall");
    AcDbObjectIdArray ids;
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"WALL", Db(), ids));
    ASSERT_EQ(1, ids.length());
    EXPECT_EQ(w, ids[0]);
    ids.setLogicalLength(0);
    EXPECT_EQ(1, QzLayer::GetObjectsOnLayer(L"wall", ids));
    EXPECT_EQ(1, ids.length());
}

TEST_F(LayerTest, IsAllLayerOkFindsARecordThatDoesNotOpen)
{
    const AcDbObjectId id = Layer(L"Busy");
    EXPECT_EQ(1, QzLayer::IsAllLayerOk());
    AcDbLayerTableRecord* busy = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(busy, id, AcDb::kForWrite));
    EXPECT_EQ(0, QzLayer::IsAllLayerOk());
    busy->close();
    // The last check took the failing path, so the lock has to be released there too.
    EXPECT_EQ(0, host::sim::lockCount(curDoc())) << "the document lock is released";
}

// ---- without a working database --------------------------------------------------------

TEST_F(LayerTest, FunctionsWithoutAWorkingDatabaseFailInsteadOfCrashing)
{
    // From here on State, Layer and Line cannot be used, since they work on the database; the test
    // looks at answers and messages only.
    host::sim::setWorkingDatabase(nullptr);
    CStringArray names;
    names.Add(L"0");
    EXPECT_EQ(0, QzLayer::HasLayer(CString(L"0")));
    EXPECT_TRUE(QzLayer::GetLayerId(L"0").isNull());
    EXPECT_EQ(0, QzLayer::IsAllLayerOk());
    QzLayer::Transparency(nullptr, L"0", 50);
    // The silent functions come first, so that the messages counted at the end belong to the calls
    // below.
    EXPECT_TRUE(Alerts().empty()) << "these say nothing";

    QzLayer::ShowLayers(names, 1);
    EXPECT_EQ(0, QzLayer::SetCurLayer(L"0"));
    EXPECT_EQ(0, QzLayer::IsLayerHide(L"0"));
    EXPECT_EQ(0, QzLayer::OnlyShowLayerOf(L"0"));
    EXPECT_EQ(0, QzLayer::GetLayersShow(names));
    AcCmColor c;
    EXPECT_EQ(0, QzLayer::GetLayerColor(L"0", c));
    AcDbObjectId id;
    EXPECT_EQ(0, QzLayer::CreateNewLayer(L"X", Aci(1), AcDbObjectId::kNull, id, 0));
    EXPECT_EQ(0, QzLayer::GetNewLyrLtId(id, nullptr));
    // One message for each of the eight calls since the previous check.
    EXPECT_EQ(8u, Alerts().size());
    {
        // Both ends of the scope run without a database. The block has no expectation: it passes
        // when neither the constructor nor the destructor crashes.
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"X", QzCls::cad::LayerParam_T()));
    }
}

// ---- the scoped current layer ----------------------------------------------------------

// Counts the lock changes of the documents while it is added.
class LockCounter : public AcApDocManagerReactor {
public:
    // The host reports a lock and its release separately, so one locked section adds 2.
    void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode, AcAp::DocLockMode,
                                 const ACHAR*) override
    {
        ++changes;
    }
    int changes = 0;
};

TEST_F(LayerTest, CSetMyLayerSwitchesForItsScope)
{
    Layer(L"Wall");
    // Starts on a layer other than 0, so the end shows that the earlier layer comes back and not
    // just the default.
    ASSERT_EQ(1, QzLayer::SetCurLayer(L"Wall"));
    {
        // The layer does not exist yet, so the constructor creates it with colour 4 before it
        // makes it current.
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"Pipe", QzCls::cad::LayerParam_T(Aci(4), L"")));
        EXPECT_EQ(CString(L"Pipe"), CurLayer());
        EXPECT_EQ(4, State(L"Pipe").color);
    }
    EXPECT_EQ(CString(L"Wall"), CurLayer());
}

TEST_F(LayerTest, CSetMyLayerTurnsTheLayerOnAndRestoresTheCurrentOneAlready)
{
    Layer(L"Off", 2, true);
    {
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"Off", QzCls::cad::LayerParam_T()));
        EXPECT_FALSE(State(L"Off").off);
        EXPECT_EQ(CString(L"Off"), CurLayer());
        EXPECT_EQ(2, State(L"Off").color) << "an existing layer is not changed";
    }
    EXPECT_EQ(CString(L"0"), CurLayer());

    // The layer was current already: it is still made current again at the end.
    ASSERT_EQ(1, QzLayer::SetCurLayer(L"Off"));
    {
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"Off", QzCls::cad::LayerParam_T()));
        // Moves the current layer away inside the scope; without this the destructor's work could
        // not be seen.
        ASSERT_EQ(1, QzLayer::SetCurLayer(L"0"));
    }
    EXPECT_EQ(CString(L"Off"), CurLayer());
}

TEST_F(LayerTest, CSetMyLayerWithAnEmptyNameRestoresNothing)
{
    Layer(L"Wall");
    {
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"", QzCls::cad::LayerParam_T()));
        // If the destructor restored the layer from before the scope, layer 0 would be current
        // again below.
        ASSERT_EQ(1, QzLayer::SetCurLayer(L"Wall"));
    }
    EXPECT_EQ(CString(L"Wall"), CurLayer());
}

TEST_F(LayerTest, CSetMyLayerRestoresUnderADocumentLock)
{
    LockCounter counter;
    // The manager keeps a pointer to this local object, so it must be removed before the test
    // ends. An ASSERT between here and removeReactor could leave early and skip that.
    acDocManager->addReactor(&counter);
    {
        RvPubCls::CSetMyLayer layer(RvPubCls::GjLayerParam_T(L"Pipe", QzCls::cad::LayerParam_T()));
        EXPECT_EQ(2, counter.changes) << "the constructor locks and unlocks";
        // Set to zero inside the scope, so that the count after it belongs to the destructor
        // alone.
        counter.changes = 0;
    }
    acDocManager->removeReactor(&counter);
    EXPECT_EQ(2, counter.changes) << "the destructor locks and unlocks";
    EXPECT_EQ(CString(L"0"), CurLayer());
    EXPECT_EQ(0, host::sim::lockCount(curDoc()));
}

}  // namespace
