// Text, ray and colour values as stored and read back.
#include <cmath>

#include "db_fixture.h"

TEST_F(DbTest, TextTakesItsConstructorValuesAndTheCurrentStyleWhenAppended)
{
    auto* text = new AcDbText(AcGePoint3d(1, 2, 0), L"标高 1.5", AcDbObjectId::kNull, 2.5, 0.5);
    EXPECT_EQ(text->position(), AcGePoint3d(1, 2, 0));
    EXPECT_STREQ(text->textStringConst(), L"标高 1.5");
    EXPECT_EQ(text->height(), 2.5);
    EXPECT_EQ(text->rotation(), 0.5);
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextLeft);
    EXPECT_EQ(text->verticalMode(), AcDb::kTextBase);
    // A number outside the enumeration is refused and the earlier mode stays, as the next line
    // checks.
    EXPECT_EQ(text->setHorizontalMode(static_cast<AcDb::TextHorzMode>(9)), Acad::eInvalidInput);
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextLeft);
    EXPECT_EQ(text->setVerticalMode(AcDb::kTextVertMid), Acad::eOk);
    EXPECT_EQ(text->setHorizontalMode(AcDb::kTextMid), Acad::eOk);
    // Pins the numeric values of the two modes, so that a reordered enumeration fails here.
    EXPECT_EQ(static_cast<int>(AcDb::kTextMid), 4);
    EXPECT_EQ(static_cast<int>(AcDb::kTextVertMid), 2);
    // The null style given to the constructor is still null at this point; appending to the
    // database fills in its current text style, which the reopened text answers below.
    EXPECT_TRUE(text->textStyle().isNull());
    const AcDbObjectId id = addToModelSpace(text);
    AcDbText* back = nullptr;
    ASSERT_EQ(acdbOpenObject(back, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(back->textStyle(), db->textstyle());
    // textString() hands out a copy that the caller must free with acutDelString, unlike the
    // textStringConst() used above.
    ACHAR* copy = back->textString();
    EXPECT_STREQ(copy, L"标高 1.5");
    acutDelString(copy);
    back->close();
}

TEST(Entities, TextExtentsFollowJustification)
{
    AcDbText text(AcGePoint3d(0, 0, 0), L"ABCD", AcDbObjectId::kNull, 1.0, 0.0);
    AcDbExtents ext;
    ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 0, 0));
    // Four characters at height 1 measure 4 by 1 here, and left/base text grows right and up from
    // its position.
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(4, 1, 0));
    text.setHorizontalMode(AcDb::kTextRight);
    text.setVerticalMode(AcDb::kTextTop);
    // With right/top justification the box hangs from the alignment point and no longer from the
    // position: its upper right corner is (10, 10), so the lower left is (10 - 4, 10 - 1).
    text.setAlignmentPoint(AcGePoint3d(10, 10, 0));
    ASSERT_EQ(text.getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(6, 9, 0));
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(10, 10, 0));
}

TEST(Entities, RayStoresItsDirectionAsGiven)
{
    AcDbRay ray;
    ray.setBasePoint(AcGePoint3d(1, 1, 0));
    ray.setUnitDir(AcGeVector3d(3, 4, 0));
    // The vector has length 5 and is not normalised on the way in, whatever the setter's name
    // suggests.
    EXPECT_EQ(ray.unitDir(), AcGeVector3d(3, 4, 0));
    AcGePoint3d p;
    // The parameter is a distance, so the stored direction is scaled to unit length when used: (1,
    // 1) + 5 * (3/5, 4/5) = (4, 5). Using the vector as stored would give (16, 21).
    ASSERT_EQ(ray.getPointAtParam(5.0, p), Acad::eOk);
    EXPECT_NEAR(p.x, 4.0, 1e-12);
    EXPECT_NEAR(p.y, 5.0, 1e-12);
    AcDbExtents ext;
    // A ray has no far end and so no box; the extents passed in stay empty.
    EXPECT_EQ(ray.getGeomExtents(ext), Acad::eNullExtents);
    EXPECT_TRUE(ext.isEmpty());
}

TEST(Entities, ColourIndexAndMethods)
{
    struct Case {
        Adesk::UInt16 index;
        Acad::ErrorStatus status;
        bool byLayer, byBlock;
        Adesk::UInt16 back;
    };
    // Index 256 means by layer and 0 by block. The last row is refused, and its expected values
    // are those of a fresh colour, which starts out by layer.
    const Case cases[] = {{256, Acad::eOk, true, false, 256}, {0, Acad::eOk, false, true, 0},
                          {1, Acad::eOk, false, false, 1},    {255, Acad::eOk, false, false, 255},
                          {257, Acad::eInvalidInput, true, false, 256}};
    for (const Case& c : cases) {
        // Each case needs a new colour, or the refused index would leave the result of the case
        // before it.
        AcCmColor color;
        EXPECT_EQ(color.setColorIndex(c.index), c.status) << c.index;
        EXPECT_EQ(color.isByLayer(), c.byLayer) << c.index;
        EXPECT_EQ(color.isByBlock(), c.byBlock) << c.index;
        EXPECT_EQ(color.colorIndex(), c.back) << c.index;
    }
    AcCmColor rgb;
    rgb.setRGB(250, 10, 10);
    EXPECT_EQ(rgb.colorIndex(), 1) << "a true colour answers its nearest basic index";
    // The index is only an answer worked out from the colour; the red component keeps its own 250
    // and is not rounded to that of index 1.
    EXPECT_EQ(rgb.red(), 250);
}

// A frozen layer is refused as the current layer and the current one stays; once thawed
// it is accepted.
TEST_F(DbTest, FrozenLayerIsRefusedAsTheCurrentLayer)
{
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* rec = new AcDbLayerTableRecord;
    rec->setName(L"Frozen");
    rec->setIsFrozen(true);
    AcDbObjectId frozen;
    ASSERT_EQ(table->add(frozen, rec), Acad::eOk);
    rec->close();
    table->close();

    EXPECT_EQ(db->setClayer(frozen), Acad::eInvalidLayer);
    EXPECT_EQ(db->clayer(), db->layerZero());

    // The record was closed above, so it is reached again through its id and not through the old
    // pointer.
    ASSERT_EQ(acdbOpenObject(rec, frozen, AcDb::kForWrite), Acad::eOk);
    rec->setIsFrozen(false);
    rec->close();
    EXPECT_EQ(db->setClayer(frozen), Acad::eOk);
    EXPECT_EQ(db->clayer(), frozen);
}

TEST_F(DbTest, CurrentValuesRefuseRecordsOfOtherKindsOrDatabases)
{
    AcDbDatabase side;
    // Here the kind is right and the database wrong; the next line has the right database and a
    // linetype in place of a layer. Both are refused, and the current layer stays layer zero.
    EXPECT_EQ(db->setClayer(side.layerZero()), Acad::eInvalidInput);
    EXPECT_EQ(db->setClayer(db->continuousLinetype()), Acad::eInvalidInput);
    EXPECT_EQ(db->clayer(), db->layerZero());
    EXPECT_EQ(db->setCeltype(db->continuousLinetype()), Acad::eOk);
    EXPECT_EQ(db->celtype(), db->continuousLinetype());
    AcCmColor red;
    red.setColorIndex(1);
    db->setCecolor(red);
    // The line is given no colour or linetype of its own, so the values read back after appending
    // come from the database's current ones set just before.
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    const AcDbObjectId id = addToModelSpace(line);
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(e->colorIndex(), 1);
    EXPECT_EQ(e->linetypeId(), db->continuousLinetype());
    e->close();
}

TEST(Entities, PointMovesWithItsTransform)
{
    AcDbPoint p(AcGePoint3d(1, 2, 3));
    ASSERT_EQ(p.transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 1))), Acad::eOk);
    EXPECT_EQ(p.position(), AcGePoint3d(2, 3, 4));
    AcDbExtents ext;
    ASSERT_EQ(p.getGeomExtents(ext), Acad::eOk);
    // A single point has extents of zero size, yet they are valid and not reported as null.
    EXPECT_EQ(ext.minPoint(), ext.maxPoint());
    // Makes a point through its class descriptor, known only as an AcRxObject; the cast proves its
    // real type. It belongs to no database, so the test deletes it itself.
    AcRxObject* made = AcDbPoint::desc()->create();
    EXPECT_NE(AcDbPoint::cast(made), nullptr);
    delete made;
}
