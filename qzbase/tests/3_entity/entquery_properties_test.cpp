// Entity queries by object id: kind tests, selection by kind, validity, erasing, colour,
// visibility, text strings and the start / end classification of a point.
#include <host/sim/db.h>
#include <host/sim/ed.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/entity/QzEntQuery.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

// Puts closed entities into the drawing and hands tests nothing but ids, which is what the queries
// work with. Many tests fill an output with a value that the call would not produce, so they can
// tell whether it was emptied, appended to or left alone. Erased objects and null ids run through
// nearly all groups as the inputs to be refused.
class EntityQuery : public QzLibTest {
public:
    static AcDbObjectId Add(AcDbEntity* entity)
    {
        AcDbObjectId id;
        // EXPECT is used because ASSERT only works in functions that return void. After a failure
        // there is nothing to free here, as AddToDb deletes the entity itself.
        EXPECT_EQ(QzFun::ent::AddToDb(QZ_TRACK(entity), id), 1);
        return id;
    }
    // The line lies on the X axis, so x1 - x0 is its length.
    static AcDbObjectId Line(double x0 = 0, double x1 = 10)
    {
        return Add(new AcDbLine(AcGePoint3d(x0, 0, 0), AcGePoint3d(x1, 0, 0)));
    }
    static AcDbObjectId Arc() { return Add(new AcDbArc(AcGePoint3d(0, 0, 0), 5, 0, 1)); }
    static AcDbObjectId Text(const wchar_t* s) { return Add(new AcDbText(AcGePoint3d(0, 0, 0), s)); }
    static void EraseIt(AcDbObjectId id)
    {
        AcDbObject* obj = nullptr;
        ASSERT_EQ(acdbOpenObject(obj, id, AcDb::kForWrite), Acad::eOk);
        obj->erase();
        obj->close();
    }
    template <class F>
    static auto Read(AcDbObjectId id, F f)
    {
        // The open accepts erased objects too, so a test can look at an entity after erasing it.
        // The value is copied before the entity is closed, so f should return a plain value and
        // not a pointer into the entity.
        AcDbEntity* e = nullptr;
        EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead, true), Acad::eOk);
        auto value = f(e);
        e->close();
        return value;
    }
};

}  // namespace

// ---- kinds and selection ---------------------------------------------------------------

TEST_F(EntityQuery, IsKindOfFollowsTheClassTreeAndSkipsErasedObjects)
{
    const AcDbObjectId line = Line(), arc = Arc(), erased = Line();
    EraseIt(erased);
    // Each row gives the expected answer for one id and class. The class test accepts base
    // classes, so a line passes as line, curve and entity.
    struct Case { const char* name; AcDbObjectId id; const AcRxClass* cls; int expected; };
    const Case cases[] = {
        {"line is a line", line, AcDbLine::desc(), 1},
        {"line is a curve", line, AcDbCurve::desc(), 1},
        {"line is an entity", line, AcDbEntity::desc(), 1},
        {"line is no arc", line, AcDbArc::desc(), 0},
        {"null class", line, nullptr, 0},
        {"erased line", erased, AcDbLine::desc(), 0},
        {"null id", AcDbObjectId::kNull, AcDbLine::desc(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::ent::IsKindOf(c.id, c.cls), c.expected) << c.name;

    // The output already holds the arc, which is also the first input. Without emptying there
    // would be four entries instead of three.
    AcDbObjectIdArray out{arc};
    QzFun::ent::GetObjsOfKind(AcDbObjectIdArray{arc, line, erased, Line()}, AcDbCurve::desc(), out);
    ASSERT_EQ(out.length(), 3) << "emptied first, erased skipped";
    EXPECT_EQ(out[0], arc);
    EXPECT_EQ(out[1], line);
}

TEST_F(EntityQuery, IsSameClassAsksWhetherTheFirstDerivesFromTheSecond)
{
    const AcDbObjectId a = Line(), b = Line(), arc = Arc();
    EXPECT_EQ(QzFun::ent::IsSameClass(a, b), 1);
    // Line and arc are both curves, but neither derives from the other, so a shared base class is
    // not enough.
    EXPECT_EQ(QzFun::ent::IsSameClass(a, arc), 0);
    EXPECT_EQ(QzFun::ent::IsSameClass(a, a), 1);
    EXPECT_EQ(QzFun::ent::IsSameClass(a, AcDbObjectId::kNull), 0);
}

TEST_F(EntityQuery, GetObjectsOfKindAppendsEveryEntityOfTheKindInEverySpace)
{
    const AcDbObjectId first = Line();
    Arc();
    host::sim::setPaperSpace(Db(), true);
    const AcDbObjectId onPaper = Line();
    // The model space is current again before the query, so finding the paper line proves that the
    // search is not limited to the current space.
    host::sim::setPaperSpace(Db(), false);

    // A layer's id can never be a query result, so it marks what was in the array before.
    const AcDbObjectId kept = Db()->layerZero();
    AcDbObjectIdArray ids{kept};
    ASSERT_EQ(QzFun::ent::GetObjectsOfKind(CString(L"LINE"), ids), RTNORM);
    EXPECT_EQ(ids, (AcDbObjectIdArray{kept, first, onPaper}));

    AcDbObjectIdArray none{kept};
    // Finding nothing is reported by a code other than RTNORM, and the array keeps its content.
    EXPECT_NE(QzFun::ent::GetObjectsOfKind(CString(L"CIRCLE"), none), RTNORM);
    EXPECT_EQ(none, AcDbObjectIdArray{kept});
}

TEST_F(EntityQuery, QzAcedSSGetPrintsThePromptAsPlainTextAndAppendsThePicks)
{
    const AcDbObjectId a = Line(0, 10), b = Add(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
    // Input is queued before the call that reads it. The picks hit b at y = 5 and then a at y = 0,
    // against the order of creation, so the result shows the order of picking. Enter ends the
    // selection.
    host::sim::inputPick(b, 5, 5);
    host::sim::inputPick(a, 5, 0);
    host::sim::inputEnter();
    AcDbObjectIdArray ids{Db()->layerZero()};
    // The prompt contains %d and %s on purpose. Used as a format string it would read arguments
    // that do not exist, so it has to be printed as it stands.
    ASSERT_EQ(QzFun::ent::QzAcedSSGet(CString(L"\n选择 %d %s:"), ids), RTNORM);
    EXPECT_EQ(ids, (AcDbObjectIdArray{b, a})) << "emptied first, then the picks in order";
    EXPECT_NE(host::sim::commandLine().find(L"\n选择 %d %s:"), std::wstring::npos);
}

TEST_F(EntityQuery, QzAcedSSGetCancelledAnswersTheHostsCodeWithAnEmptyArray)
{
    // There is something to select, so the empty result comes from the cancelling alone.
    Line();
    host::sim::inputEsc();
    AcDbObjectIdArray ids{Db()->layerZero()};
    EXPECT_EQ(QzFun::ent::QzAcedSSGet(CString(L"pick:"), ids), RTCAN);
    // The array is emptied even when the user cancels, unlike in GetObjectsOfKind.
    EXPECT_TRUE(ids.isEmpty());
}

// ---- validity and erasing ---------------------------------------------------------------

TEST_F(EntityQuery, ValidIdsAreLiveOnes)
{
    const AcDbObjectId live = Line(), erased = Line();
    EraseIt(erased);
    EXPECT_EQ(QzFun::ent::IsObjectValid(live), 1);
    EXPECT_EQ(QzFun::ent::IsObjectValid(erased), 0);
    EXPECT_EQ(QzFun::ent::IsObjectValid(AcDbObjectId::kNull), 0);
    // The output begins with an erased id and keeps it: only the input ids are filtered.
    AcDbObjectIdArray out{erased};
    QzFun::ent::GetObjectValid(AcDbObjectIdArray{erased, live, AcDbObjectId::kNull}, out);
    EXPECT_EQ(out, (AcDbObjectIdArray{erased, live})) << "appended, not emptied";
}

TEST_F(EntityQuery, EraseErasesLiveObjects)
{
    const AcDbObjectId a = Line(), b = Line(), c = Line();
    EXPECT_EQ(QzFun::ent::Erase(a, true), 1);
    EXPECT_TRUE(a.isErased());
    EXPECT_EQ(QzFun::ent::Erase(Db(), b.handle(), true), 1);
    EXPECT_TRUE(b.isErased());
    // No object has this handle, so the lookup fails and nothing is erased.
    EXPECT_EQ(QzFun::ent::Erase(Db(), AcDbHandle(L"FFFFF"), true), 0);
    EXPECT_EQ(QzFun::ent::Erase(c, false), 0) << "a live object is not erased";
    EXPECT_FALSE(c.isErased());
}

TEST_F(EntityQuery, EraseWithFalseNeverBringsBackAnErasedObject)
{
    const AcDbObjectId erased = Line();
    EraseIt(erased);
    // In ObjectARX, erase(false) restores an erased object. Passing the flag on unchecked would
    // revive the line, so false has to be a no-op for both the id and the handle overload.
    EXPECT_EQ(QzFun::ent::Erase(erased, false), 0);
    EXPECT_TRUE(erased.isErased());
    EXPECT_EQ(QzFun::ent::Erase(Db(), erased.handle(), false), 0);
    EXPECT_TRUE(erased.isErased());
}

TEST_F(EntityQuery, EraseOfAnArray)
{
    EXPECT_EQ(QzFun::ent::Erase(AcDbObjectIdArray{}), 0);
    const AcDbObjectId erased = Line(), live = Line();
    EraseIt(erased);
    // The answer 1 means that the array was not empty. Here its only id was erased before and
    // nothing changes.
    EXPECT_EQ(QzFun::ent::Erase(AcDbObjectIdArray{erased}), 1);
    EXPECT_TRUE(erased.isErased());
    EXPECT_EQ(ModelSpaceIds(), AcDbObjectIdArray{live});
    EXPECT_EQ(QzFun::ent::Erase(AcDbObjectIdArray{erased, live}), 1);
    EXPECT_TRUE(ModelSpaceIds().isEmpty());
}

TEST_F(EntityQuery, ErasePermanenceErasesLiveObjects)
{
    const AcDbObjectId a = Line(), b = Line(), c = Line();
    EXPECT_EQ(QzFun::ent::ErasePermanence(a), 1);
    EXPECT_TRUE(a.isErased());
    // The second call finds the object already erased and answers 0.
    EXPECT_EQ(QzFun::ent::ErasePermanence(a), 0);
    QzFun::ent::ErasePermanence(AcDbObjectIdArray{b, c});
    EXPECT_TRUE(b.isErased());
    EXPECT_TRUE(c.isErased());
}

// ---- colour, visibility, text --------------------------------------------------------------

TEST_F(EntityQuery, ColourIndexChangesHandBackThePreviousOne)
{
    const AcDbObjectId line = Line();
    // Colour indexes end at 256, so 999 cannot come from an entity and marks an output that was
    // not written.
    unsigned short previous = 999, colour = 999;
    ASSERT_EQ(QzFun::ent::ChangeEntColor(line, 1, previous), 1);
    EXPECT_EQ(previous, 256) << "by layer at first";
    // This overload does not hand back the previous colour.
    ASSERT_EQ(QzFun::ent::ChangeEntColor(line, 3), 1);
    ASSERT_EQ(QzFun::ent::GetEntColor(line, colour), 1);
    EXPECT_EQ(colour, 3);

    const AcDbObjectId erased = Line();
    EraseIt(erased);
    previous = colour = 999;
    EXPECT_EQ(QzFun::ent::ChangeEntColor(erased, 5, previous), 0);
    EXPECT_EQ(QzFun::ent::ChangeEntColor(AcDbObjectId::kNull, 5, previous), 0);
    EXPECT_EQ(QzFun::ent::GetEntColor(erased, colour), 0);
    EXPECT_EQ(previous, 999);
    EXPECT_EQ(colour, 999);
    // The erased line is read back to make sure that the refused call did not recolour it behind
    // its answer of 0.
    EXPECT_EQ(Read(erased, [](AcDbEntity* e) { return e->colorIndex(); }), 256);
}

TEST_F(EntityQuery, SetEntVisibleShowsOnlyForOne)
{
    const AcDbObjectId a = Line(), b = Line();
    const auto visibility = [](AcDbObjectId id) { return Read(id, [](AcDbEntity* e) { return e->visibility(); }); };
    // A new line is visible, so the value 2 must really hide it. Only exactly 1 shows an entity;
    // it is not a test for non-zero.
    EXPECT_EQ(QzFun::ent::SetEntVisible(a, 2), 1);
    EXPECT_EQ(visibility(a), AcDb::kInvisible);
    EXPECT_EQ(QzFun::ent::SetEntVisible(a, 1), 1);
    EXPECT_EQ(visibility(a), AcDb::kVisible);
    EXPECT_EQ(QzFun::ent::SetEntVisible(a, 0), 1);
    EXPECT_EQ(visibility(a), AcDb::kInvisible);
    // At this point a is hidden and b is visible, so the array call covers both a change and a
    // repeat.
    QzFun::ent::SetEntVisible(AcDbObjectIdArray{a, b}, 1);
    EXPECT_EQ(visibility(a), AcDb::kVisible);
    EXPECT_EQ(visibility(b), AcDb::kVisible);
    EXPECT_EQ(QzFun::ent::SetEntVisible(AcDbObjectId::kNull, 1), 0);
}

TEST_F(EntityQuery, TextStringsOfSingleLineTexts)
{
    const AcDbObjectId text = Text(L"轴线 A"), line = Line();
    CString s(L"sentinel");
    ASSERT_EQ(QzFun::ent::GetContextOfText(text, s), 1);
    EXPECT_EQ(s, CString(L"轴线 A"));
    ASSERT_EQ(QzFun::ent::SetContextOfText(text, CString(L"B-2")), 1);
    ASSERT_EQ(QzFun::ent::GetContextOfText(text, s), 1);
    EXPECT_EQ(s, CString(L"B-2"));

    // The string is reset, so the refused reads can be seen to leave it alone.
    s = L"sentinel";
    EXPECT_EQ(QzFun::ent::GetContextOfText(line, s), 0);
    EXPECT_EQ(QzFun::ent::GetContextOfText(AcDbObjectId::kNull, s), 0);
    EXPECT_EQ(s, CString(L"sentinel"));
    EXPECT_EQ(QzFun::ent::SetContextOfText(line, CString(L"x")), 0);
}

// ---- end classification ------------------------------------------------------------------

TEST_F(EntityQuery, GetPtOfCurveClassifiesPointsWithinOneUnitOfAnEnd)
{
    const AcDbObjectId line = Line(0, 1.5), two = Line(0, 2);
    struct Case { const char* name; AcDbObjectId id; AcGePoint3d p; int result; QZE::EPointType_T type; };
    // The distance is measured in space and must be below 1.0, and the start is tested first. At
    // (0.999, 0, 0) the end is nearer, at 0.501, yet the start wins. At (1.5, 0.999, 0) the start
    // is about 1.80 away, so the end answers. On the line of length 2 the midpoint is exactly 1.0
    // from both ends and gets neither.
    const Case cases[] = {
        {"0.999 from the start (and 0.501 from the end)", line, {0.999, 0, 0}, 1, QZE::ePointStart},
        {"0.999 from the end and 1.2 from the start", line, {1.5, 0.999, 0}, 1, QZE::ePointEnd},
        {"in space: 0.999 above the start", line, {0, 0, 0.999}, 1, QZE::ePointStart},
        {"exactly 1.0 from both ends", two, {1, 0, 0}, 0, QZE::ePointNone},
        {"far away", line, {50, 0, 0}, 0, QZE::ePointNone},
    };
    for (const Case& c : cases) {
        // Both functions must agree on each row. The list of pointers compiles only while their
        // signatures are the same.
        for (auto* f : {&QzFun::ent::GetPtOfCurve, &QzFun::ent::GetPointTypeOfLine}) {
            // The type is reset for each call, so a result left from the previous row cannot pass.
            QZE::EPointType_T type = QZE::EPointType_T(0);
            EXPECT_EQ(f(c.p, c.id, type), c.result) << c.name;
            EXPECT_EQ(type, c.type) << c.name;
        }
    }
}

TEST_F(EntityQuery, GetPtOfCurveRefusals)
{
    QZE::EPointType_T type = QZE::EPointType_T(0);
    EXPECT_EQ(QzFun::ent::GetPtOfCurve(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull, type), 0);
    // An id that is refused at once leaves the type alone, whereas an entity that opens but does
    // not qualify sets it to ePointNone, as the text and the ray below show. Callers should
    // therefore look at the answer before the type.
    EXPECT_EQ(type, QZE::EPointType_T(0)) << "an invalid id leaves the type as passed";
    EXPECT_EQ(QzFun::ent::GetPointTypeOfLine(AcGePoint3d(0, 0, 0), AcDbObjectId::kNull, type), 0);
    EXPECT_EQ(type, QZE::EPointType_T(0));
    EXPECT_EQ(QzFun::ent::GetPtOfCurve(AcGePoint3d(0, 0, 0), Text(L"t"), type), 0);
    EXPECT_EQ(type, QZE::ePointNone) << "not a curve";
    // A ray is a curve, so it passes the class test, but it runs on without end and asking for its
    // end point fails.
    const AcDbObjectId ray = Add(new AcDbRay());
    type = QZE::EPointType_T(0);
    EXPECT_EQ(QzFun::ent::GetPtOfCurve(AcGePoint3d(0, 0, 0), ray, type), 0);
    EXPECT_EQ(type, QZE::ePointNone) << "a curve without an end point";
}

TEST_F(EntityQuery, BTestFunSetsTwentyTwoAndAnswersZero)
{
    // The value comes back through the reference, while the return value stays 0 and says nothing
    // about it.
    int value = 0;
    EXPECT_EQ(QzFun::ent::BTestFun(value), 0);
    EXPECT_EQ(value, 22);
}
