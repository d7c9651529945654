// Block-reference extents measured from the definition's entities placed where the
// reference shows them, nested references included, with the visible attributes.
#include <cmath>
#include <vector>

#include <qzbase/entity/CEntityAction.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/frame/QzTrack.h>

#include "QzTestFixture.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A line whose extents query answers the status it was given (0: the line's own box).
class CExtentsAnswer : public AcDbLine {
public:
    ACRX_DECLARE_MEMBERS(CExtentsAnswer);
    CExtentsAnswer() = default;
    CExtentsAnswer(const AcGePoint3d& a, const AcGePoint3d& b, int status) : AcDbLine(a, b), m_status(status) {}
    Acad::ErrorStatus getGeomExtents(AcDbExtents& box) const override
    {
        return m_status != 0 ? static_cast<Acad::ErrorStatus>(m_status) : AcDbLine::getGeomExtents(box);
    }
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override
    {
        if (auto* o = CExtentsAnswer::cast(other))
            m_status = o->m_status;
        return AcDbLine::copyFrom(other);
    }

private:
    int m_status = 0;
};
ACRX_CONS_DEFINE_MEMBERS(CExtentsAnswer, AcDbLine, 1)

class BlockExtents : public QzLibTest {
protected:
    static AcDbObjectId MakeBlock(const AcGePoint3d& origin, const std::vector<AcDbEntity*>& entities)
    {
        static int serial = 0;
        CString name;
        name.Format(L"BLK%d", serial++);
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(Db()->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(name);
        block->setOrigin(origin);
        AcDbObjectId id;
        EXPECT_EQ(table->add(id, block), Acad::eOk);
        table->close();
        for (AcDbEntity* e : entities) {
            EXPECT_EQ(block->appendAcDbEntity(e), Acad::eOk);
            e->close();
        }
        block->close();
        return id;
    }
    static AcDbObjectId Insert(AcDbObjectId block, const AcGePoint3d& at, double rotation = 0.0, double scale = 1.0)
    {
        auto* ref = QZ_TRACK(new AcDbBlockReference(at, block));
        ref->setRotation(rotation);
        ref->setScaleFactors(AcGeScale3d(scale));
        AcDbObjectId id;
        EXPECT_EQ(CGUtilDb::append(Db(), ref, id), 1);
        return id;
    }
    static void AddAttribute(AcDbObjectId ref, const wchar_t* text, const AcGePoint3d& at, bool invisible = false)
    {
        AcDbBlockReference* r = nullptr;
        ASSERT_EQ(acdbOpenObject(r, ref, AcDb::kForWrite), Acad::eOk);
        auto* a = new AcDbAttribute(at, text, L"TAG");
        a->setHeight(1.0);
        a->setInvisible(invisible);
        EXPECT_EQ(r->appendAttribute(a), Acad::eOk);
        a->close();
        r->close();
    }
    // Measures the reference of id into box (added to) with the extra transform.
    static Acad::ErrorStatus Measure(AcDbObjectId id, AcDbExtents& box,
                                     const AcGeMatrix3d& xform = AcGeMatrix3d::kIdentity)
    {
        AcDbBlockReference* ref = nullptr;
        EXPECT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
        const Acad::ErrorStatus es = CEntityAction::GetBlockRefGeomExtents(ref, box, xform);
        ref->close();
        return es;
    }
    static void ExpectBox(const AcDbExtents& box, const AcGePoint3d& lo, const AcGePoint3d& hi, const char* what)
    {
        ASSERT_FALSE(box.isEmpty()) << what;
        EXPECT_LT(box.minPoint().distanceTo(lo), 1e-9)
            << what << ": min " << box.minPoint().x << ", " << box.minPoint().y << ", " << box.minPoint().z;
        EXPECT_LT(box.maxPoint().distanceTo(hi), 1e-9)
            << what << ": max " << box.maxPoint().x << ", " << box.maxPoint().y << ", " << box.maxPoint().z;
    }
    static AcDbEntity* Line(double x0, double y0, double x1, double y1)
    {
        return new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    }
};

}  // namespace

TEST_F(BlockExtents, DefinitionsBlankTextsAndHiddenOrBlankAttributesAddNothing)
{
    auto* constant = new AcDbAttributeDefinition(AcGePoint3d(100, 100, 0), L"常量", L"C", L"");
    constant->setConstant(true);
    constant->setHeight(1.0);
    auto* blank = new AcDbText(AcGePoint3d(50, 50, 0), L"   ", AcDbObjectId::kNull, 1.0);
    auto* empty = new AcDbText(AcGePoint3d(-50, 50, 0), L"", AcDbObjectId::kNull, 1.0);
    const AcDbObjectId ref = Insert(MakeBlock(AcGePoint3d::kOrigin, {Line(0, 0, 4, 2), constant, blank, empty}),
                                    AcGePoint3d(10, 0, 0));
    AddAttribute(ref, L"hidden", AcGePoint3d(-100, -100, 0), true);
    AddAttribute(ref, L"  ", AcGePoint3d(-50, -50, 0));

    AcDbExtents box;
    EXPECT_EQ(Measure(ref, box), Acad::eOk);
    ExpectBox(box, AcGePoint3d(10, 0, 0), AcGePoint3d(14, 2, 0), "the line alone");

    AcDbExtents host;
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ref, AcDb::kForRead), Acad::eOk);
    e->getGeomExtents(host);
    e->close();
    EXPECT_GT(host.maxPoint().x, 100.0) << "the host's own box takes in the constant definition";
}

TEST_F(BlockExtents, VisibleAttributesCountWhereTheyStand)
{
    const AcDbObjectId ref = Insert(MakeBlock(AcGePoint3d::kOrigin, {Line(0, 0, 4, 2)}), AcGePoint3d(0, 0, 0));
    AddAttribute(ref, L"AB", AcGePoint3d(-10, -5, 0));
    AcDbExtents box;
    EXPECT_EQ(Measure(ref, box, AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0))), Acad::eOk);
    // The extra transform moves the block's line, not the attribute.
    ExpectBox(box, AcGePoint3d(-10, -5, 0), AcGePoint3d(104, 2, 0), "line moved, attribute in place");
}

TEST_F(BlockExtents, FailuresOfDefinitionEntities)
{
    CExtentsAnswer::rxInit();
    const int kNone = 312, kOther = Acad::eInvalidInput;
    struct Case {
        const char* name;
        std::vector<int> statuses;  // per line of the block, 0 for a plain box; line i runs (i,i)-(i+1,i+1)
        bool attribute;             // a visible attribute at (-3,-3)-ish
        Acad::ErrorStatus result;
        double maxX;  // the box's right edge
    };
    const Case cases[] = {
        {"no extents in the middle: skipped", {0, kNone, 0}, false, Acad::eOk, 3},
        {"no extents last: complete box, status kept", {0, 0, kNone}, false, Acad::eNullExtents, 2},
        {"no extents last, then an attribute: eOk", {0, 0, kNone}, true, Acad::eOk, 2},
        {"another failure stops the walk", {0, kOther, 0}, false, Acad::eInvalidInput, 1},
    };
    for (const Case& c : cases) {
        std::vector<AcDbEntity*> lines;
        for (size_t i = 0; i < c.statuses.size(); ++i) {
            const double d = static_cast<double>(i);
            lines.push_back(new CExtentsAnswer(AcGePoint3d(d, d, 0), AcGePoint3d(d + 1, d + 1, 0), c.statuses[i]));
        }
        const AcDbObjectId ref = Insert(MakeBlock(AcGePoint3d::kOrigin, lines), AcGePoint3d(0, 0, 0));
        if (c.attribute)
            AddAttribute(ref, L"X", AcGePoint3d(-3, -3, 0));
        AcDbExtents box;
        EXPECT_EQ(Measure(ref, box), c.result) << c.name;
        ASSERT_FALSE(box.isEmpty()) << c.name;
        EXPECT_NEAR(box.maxPoint().x, c.maxX, 1e-9) << c.name;
        EXPECT_NEAR(box.minPoint().x, c.attribute ? -3.0 : 0.0, 1e-9) << c.name;
    }
}

TEST_F(BlockExtents, NestedReferencesArePlacedAndAFailingOneIsOnlySkipped)
{
    CExtentsAnswer::rxInit();
    const AcDbObjectId inner = MakeBlock(AcGePoint3d::kOrigin, {Line(0, 0, 1, 1)});
    const AcDbObjectId bad =
        MakeBlock(AcGePoint3d::kOrigin,
                  {new CExtentsAnswer(AcGePoint3d(0, 0, 0), AcGePoint3d(50, 50, 0), Acad::eInvalidInput)});
    const AcDbObjectId outer =
        MakeBlock(AcGePoint3d::kOrigin, {new AcDbBlockReference(AcGePoint3d(5, 5, 0), inner),
                                         new AcDbBlockReference(AcGePoint3d(0, 0, 0), bad), Line(0, 0, 2, 0)});
    const AcDbObjectId ref = Insert(outer, AcGePoint3d(10, 0, 0), kPi / 2, 2.0);
    AcDbExtents box;
    EXPECT_EQ(Measure(ref, box), Acad::eOk);
    // Block point (x, y) lands at (10 - 2y, 2x): the line gives (10,0)-(10,4), the inner
    // reference's line (5,5)-(6,6) gives (-2,10)-(0,12).
    ExpectBox(box, AcGePoint3d(-2, 0, 0), AcGePoint3d(10, 12, 0), "nested and placed");
}

TEST_F(BlockExtents, CurvesAndTextsAreMeasuredByTheirPieces)
{
    auto* polyline = new AcDbPolyline;
    polyline->addVertexAt(0, AcGePoint2d(0, 0), 1.0);  // half circle below (0,0)-(2,0)
    polyline->addVertexAt(1, AcGePoint2d(2, 0));
    AcGePoint3dArray vertices;
    vertices.append(AcGePoint3d(10, 0, 0));
    vertices.append(AcGePoint3d(12, 0, 0));
    AcGeDoubleArray bulges;
    bulges.append(-1.0);  // half circle above (10,0)-(12,0)
    bulges.append(0.0);
    auto* old = new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 0.0, false, 0.0, 0.0, &bulges);
    auto* mtext = new AcDbMText;
    mtext->setLocation(AcGePoint3d(20, 0, 0));
    mtext->setTextHeight(1.0);
    mtext->setContents(L"AB");
    struct Case {
        const char* name;
        AcDbEntity* entity;
    };
    const Case cases[] = {{"lightweight polyline with an arc", polyline},
                          {"2D polyline with an arc", old},
                          {"multi-line text", mtext}};
    for (const Case& c : cases) {
        // The expected box: the entity's own pieces, placed by the same reference.
        AcDbVoidPtrArray pieces;
        ASSERT_EQ(c.entity->explode(pieces), Acad::eOk) << c.name;
        const AcGeMatrix3d place = AcGeMatrix3d::translation(AcGeVector3d(0, 100, 0)) * AcGeMatrix3d::scaling(3.0);
        AcDbExtents expected;
        for (void* p : pieces) {
            auto* piece = static_cast<AcDbEntity*>(p);
            piece->transformBy(place);
            AcDbExtents part;
            piece->getGeomExtents(part);
            expected.addExt(part);
            delete piece;
        }
        const AcDbObjectId ref = Insert(MakeBlock(AcGePoint3d::kOrigin, {c.entity}), AcGePoint3d(0, 100, 0), 0.0, 3.0);
        AcDbExtents box;
        EXPECT_EQ(Measure(ref, box), Acad::eOk) << c.name;
        ExpectBox(box, expected.minPoint(), expected.maxPoint(), c.name);
    }
    // The arcs' extreme points count, not the vertices alone.
    AcDbExtents both;
    const AcDbObjectId arcs = Insert(MakeBlock(AcGePoint3d::kOrigin, {
        [] {
            auto* p = new AcDbPolyline;
            p->addVertexAt(0, AcGePoint2d(0, 0), 1.0);
            p->addVertexAt(1, AcGePoint2d(2, 0));
            return p;
        }()}), AcGePoint3d(0, 0, 0));
    EXPECT_EQ(Measure(arcs, both), Acad::eOk);
    ExpectBox(both, AcGePoint3d(0, -1, 0), AcGePoint3d(2, 0, 0), "half circle below its chord");
}

TEST_F(BlockExtents, BoxIsAddedToNeverReset)
{
    const AcDbObjectId block = MakeBlock(AcGePoint3d::kOrigin, {Line(0, 0, 1, 1)});
    const AcDbObjectId a = Insert(block, AcGePoint3d(0, 0, 0));
    const AcDbObjectId b = Insert(block, AcGePoint3d(10, 10, 0));
    AcDbExtents box;
    EXPECT_EQ(Measure(a, box), Acad::eOk);
    EXPECT_EQ(Measure(a, box), Acad::eOk);
    ExpectBox(box, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), "measured twice: unchanged");
    EXPECT_EQ(Measure(b, box), Acad::eOk);
    ExpectBox(box, AcGePoint3d(0, 0, 0), AcGePoint3d(11, 11, 0), "two references: their union");
}

// The block's base point once was left out of the placement, so a block whose base point
// is not the world origin was measured off by the base point.
TEST_F(BlockExtents, BlockBasePointLandsOnTheReferencePosition)
{
    const AcDbObjectId ref =
        Insert(MakeBlock(AcGePoint3d(1, 2, 3), {new AcDbLine(AcGePoint3d(1, 2, 3), AcGePoint3d(3, 2, 3))}),
               AcGePoint3d(10, 10, 0), 0.0, 2.0);
    AcDbExtents box;
    EXPECT_EQ(Measure(ref, box), Acad::eOk);
    ExpectBox(box, AcGePoint3d(10, 10, 0), AcGePoint3d(14, 10, 0), "placed from the base point");
}

TEST_F(BlockExtents, EntityExtentsGoByKind)
{
    AcDbCircle circle(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, 1.0);
    AcDbExtents box;
    EXPECT_EQ(CEntityAction::GetEntityGeomExtents(&circle, box), Acad::eOk);
    ExpectBox(box, AcGePoint3d(0, 0, 0), AcGePoint3d(2, 2, 0), "a circle: the host's box");

    auto* constant = new AcDbAttributeDefinition(AcGePoint3d(100, 100, 0), L"C", L"C", L"");
    constant->setConstant(true);
    const AcDbObjectId ref = Insert(MakeBlock(AcGePoint3d::kOrigin, {Line(0, 0, 1, 1), constant}), AcGePoint3d(0, 0, 0));
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, ref, AcDb::kForRead), Acad::eOk);
    AcDbExtents refBox;
    EXPECT_EQ(CEntityAction::GetEntityGeomExtents(e, refBox), Acad::eOk);
    e->close();
    ExpectBox(refBox, AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), "a reference: by its geometry");
}
