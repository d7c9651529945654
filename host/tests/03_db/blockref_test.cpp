// Block references: placement, extents, explode, attributes and transforms.
#include <cmath>

#include "db_fixture.h"

namespace {
constexpr double kPi = 3.14159265358979323846;
}

// The tests share blockId and insert(). The block's origin is off zero, so a placement that
// forgets to subtract it gives visibly different points.
class BlockRefTest : public DbTest {
protected:
    // Block "B" with origin (1,0,0): a line from (1,0,0) to (3,0,0), an arc about (1,0,0)
    // and a non-constant attribute definition.
    void SetUp() override
    {
        // The base set-up has to run first, since db is used on the following lines. If an ASSERT
        // fails in here, GoogleTest does not run the test body.
        DbTest::SetUp();
        AcDbBlockTable* bt = nullptr;
        ASSERT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* block = new AcDbBlockTableRecord;
        block->setName(L"B");
        block->setOrigin(AcGePoint3d(1, 0, 0));
        // add() leaves the block open for write, so the entities can be appended through the same
        // pointer after the table is closed.
        ASSERT_EQ(bt->add(blockId, block), Acad::eOk);
        bt->close();
        // The order line, arc, attribute definition matters: the tests read the exploded pieces by
        // these positions. The casts give the braced list one element type, which the loop needs
        // to deduce it.
        for (AcDbEntity* e : {static_cast<AcDbEntity*>(new AcDbLine(AcGePoint3d(1, 0, 0), AcGePoint3d(3, 0, 0))),
                              static_cast<AcDbEntity*>(new AcDbArc(AcGePoint3d(1, 0, 0), 1.0, 0.0, kPi / 2)),
                              static_cast<AcDbEntity*>(new AcDbAttributeDefinition(AcGePoint3d(1, 1, 0), L"v", L"TAG", L"p"))}) {
            ASSERT_EQ(block->appendAcDbEntity(e), Acad::eOk);
            e->close();
        }
        block->close();
    }
    // Rotation and scale are set while the reference is still outside the database. Callers get an
    // id and open the reference again in the mode they need.
    AcDbObjectId insert(const AcGePoint3d& at, double rotation, double scale)
    {
        auto* ref = new AcDbBlockReference(at, blockId);
        ref->setRotation(rotation);
        ref->setScale(scale, scale, scale);
        return addToModelSpace(ref);
    }
    AcDbObjectId blockId;
};

TEST_F(BlockRefTest, ExplodePlacesTheBlockByOriginPositionRotationAndScale)
{
    // A point p of the block lands at position + rotation * scale * (p - origin). For the line's
    // end, (3,0,0) - (1,0,0) = (2,0,0), doubled (4,0,0), turned by 90 degrees (0,4,0), and placed
    // (10,14,0).
    const AcDbObjectId id = insert(AcGePoint3d(10, 10, 0), kPi / 2, 2.0);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForRead), Acad::eOk);
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(ref->explode(pieces), Acad::eOk);
    ASSERT_EQ(pieces.length(), 3) << "the attribute definition comes along";
    auto* line = AcDbLine::cast(static_cast<AcRxObject*>(pieces[0]));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->startPoint(), AcGePoint3d(10, 10, 0)) << "the block origin lands on the position";
    EXPECT_EQ(line->endPoint(), AcGePoint3d(10, 14, 0));
    auto* arc = AcDbArc::cast(static_cast<AcRxObject*>(pieces[1]));
    ASSERT_NE(arc, nullptr);
    // The arc's radius 1 doubles to 2, and its start angle 0 gains the rotation of pi/2.
    EXPECT_NEAR(arc->radius(), 2.0, 1e-12);
    EXPECT_NEAR(arc->startAngle(), kPi / 2, 1e-12);
    EXPECT_NE(AcDbAttributeDefinition::cast(static_cast<AcRxObject*>(pieces[2])), nullptr);
    // The pieces are new entities outside any database, so the caller deletes them. The block's
    // own entities stay as they are.
    for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);

    AcDbExtents ext;
    ASSERT_EQ(ref->getGeomExtents(ext), Acad::eOk);
    // The placed arc is centred on (10,10,0) with radius 2 and runs from pi/2 to pi, where x is 10
    // - 2 = 8. The largest y comes from the line's end at 14, since the arc reaches no higher than
    // 12.
    EXPECT_NEAR(ext.minPoint().x, 8.0, 1e-12) << "the arc's quarter reaches x = 8";
    EXPECT_NEAR(ext.maxPoint().y, 14.0, 1e-12);
    const AcGeMatrix3d bt = ref->blockTransform();
    // Under this transform the block origin (1,0,0) would go to (10,12,0). Code that places block
    // geometry must subtract the origin itself before applying it.
    EXPECT_EQ(bt * AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0)) << "the block transform leaves the origin out";
    ref->close();
}

TEST_F(BlockRefTest, AttributesBelongToTheReferenceAndFollowItsTransform)
{
    const AcDbObjectId id = insert(AcGePoint3d(0, 0, 0), 0.0, 1.0);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    // A template on the stack that stays outside any database; setAttributeFromBlock() takes the
    // tag and position from it.
    AcDbAttributeDefinition def(AcGePoint3d(1, 1, 0), L"value", L"TAG", L"prompt");
    auto* att = new AcDbAttribute;
    ASSERT_EQ(att->setAttributeFromBlock(&def, ref->blockTransform()), Acad::eOk);
    AcDbObjectId attId;
    ASSERT_EQ(ref->appendAttribute(attId, att), Acad::eOk);
    EXPECT_EQ(att->ownerId(), id);
    EXPECT_STREQ(att->tagConst(), L"TAG");
    // Closed before the reference is transformed, because that transform changes the stored
    // attribute as well.
    att->close();
    ASSERT_EQ(ref->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
    AcDbObjectIterator* it = ref->attributeIterator();
    ASSERT_FALSE(it->done());
    EXPECT_EQ(it->objectId(), attId);
    delete it;
    ref->close();
    AcDbAttribute* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, attId, AcDb::kForRead), Acad::eOk);
    // blockTransform() is the identity for this reference, so the attribute starts at (1,1,0) and
    // moves by 5 to (6,1,0). Subtracting the block origin as well would give (5,1,0).
    EXPECT_EQ(back->position(), AcGePoint3d(6, 1, 0));
    back->close();
}

TEST_F(BlockRefTest, MirroredReferenceStillPlacesTheBlockRight)
{
    const AcDbObjectId id = insert(AcGePoint3d(0, 0, 0), 0.0, 1.0);
    AcDbBlockReference* ref = nullptr;
    ASSERT_EQ(acdbOpenObject(ref, id, AcDb::kForWrite), Acad::eOk);
    // A new matrix is the identity, so negating this one entry gives x -> -x.
    AcGeMatrix3d mirror;
    mirror.entry[0][0] = -1.0;
    ASSERT_EQ(ref->transformBy(mirror), Acad::eOk);
    EXPECT_NEAR(ref->normal().z, 1.0, 1e-12) << "the normal keeps pointing up";
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(ref->explode(pieces), Acad::eOk);
    auto* line = static_cast<AcDbLine*>(pieces[0]);
    // The end point is (2,0,0) relative to the block origin, and the mirror takes it to (-2,0,0).
    EXPECT_EQ(line->endPoint(), AcGePoint3d(-2, 0, 0));
    auto* arc = static_cast<AcDbArc*>(pieces[1]);
    AcGePoint3d s, e;
    arc->getStartPoint(s);
    arc->getEndPoint(e);
    // Without the mirror the arc runs from (1,0,0) to (0,1,0). Mirrored, these become (-1,0,0) and
    // (0,1,0), but an arc with its normal up runs counter-clockwise, so the two ends change
    // places.
    EXPECT_EQ(s, AcGePoint3d(0, 1, 0));
    EXPECT_EQ(e, AcGePoint3d(-1, 0, 0));
    for (void* p : pieces)
        delete static_cast<AcDbEntity*>(p);
    ref->close();
}

TEST_F(BlockRefTest, BlockKnowsItHasAttributeDefinitions)
{
    AcDbBlockTableRecord* block = nullptr;
    ASSERT_EQ(acdbOpenObject(block, blockId, AcDb::kForRead), Acad::eOk);
    // The answer depends on what the block holds: the fixture's third entity makes it true here,
    // while the still empty model space below gives false.
    EXPECT_TRUE(block->hasAttributeDefinitions());
    EXPECT_FALSE(block->isLayout());
    block->close();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    EXPECT_FALSE(ms->hasAttributeDefinitions());
    ms->close();
}
