// Filing objects out and back in through a deep-clone filer.
#include "db_fixture.h"

// The copy is made from the source's own runtime class and never joins the database, so it stays
// non-resident and the test must delete it by hand.
TEST_F(DbTest, FilingOutAndIntoANewObjectCopiesIt)
{
    auto* arc = new AcDbArc(AcGePoint3d(1, 2, 0), 3.0, 0.5, 2.0);
    arc->setColorIndex(4);
    const AcDbObjectId id = addToModelSpace(arc);
    AcDbEntity* source = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(source, id, AcDb::kForRead), Acad::eOk);
    AcDbObject* fresh = AcDbObject::cast(source->isA()->create());
    ASSERT_NE(fresh, nullptr);
    AcDbDeepCloneFiler filer;
    ASSERT_EQ(source->dwgOut(&filer), Acad::eOk);
    // By now the filer holds the arc's state, so the source can be closed before the copy is
    // filled from it.
    source->close();
    ASSERT_EQ(filer.seek(0, AcDb::kSeekFromStart), Acad::eOk);
    ASSERT_EQ(fresh->dwgIn(&filer), Acad::eOk);
    auto* copy = AcDbArc::cast(fresh);
    EXPECT_EQ(copy->center(), AcGePoint3d(1, 2, 0));
    EXPECT_EQ(copy->radius(), 3.0);
    EXPECT_EQ(copy->colorIndex(), 4);
    EXPECT_FALSE(copy->isDatabaseResident());
    delete fresh;

    AcDbLine wrong;
    // Rewinding first makes the refusal come from the class of the recorded state, an arc offered
    // to a line, and not from reading past the end.
    ASSERT_EQ(filer.seek(0, AcDb::kSeekFromStart), Acad::eOk);
    EXPECT_EQ(wrong.dwgIn(&filer), Acad::eInvalidInput) << "another class's state is refused";
}

TEST(Filer, TypedValuesReadBackInOrderAndAMismatchSetsTheStatus)
{
    AcDbDeepCloneFiler f;
    EXPECT_EQ(f.filerType(), AcDb::kDeepCloneFiler);
    f.writeInt32(-7);
    f.writeDouble(2.5);
    f.writeString(L"名称");
    f.writePoint3d(AcGePoint3d(1, 2, 3));
    ASSERT_EQ(f.seek(0, AcDb::kSeekFromStart), Acad::eOk);
    Adesk::Int32 i = 0;
    double d = 0;
    ACHAR* s = nullptr;
    AcGePoint3d p;
    EXPECT_EQ(f.readInt32(&i), Acad::eOk);
    EXPECT_EQ(f.readDouble(&d), Acad::eOk);
    EXPECT_EQ(f.readString(&s), Acad::eOk);
    EXPECT_EQ(f.readPoint3d(&p), Acad::eOk);
    EXPECT_EQ(i, -7);
    EXPECT_EQ(d, 2.5);
    EXPECT_STREQ(s, L"名称");
    // readString hands over a string that the caller must release.
    acutDelString(s);
    EXPECT_EQ(p, AcGePoint3d(1, 2, 3));
    // All four values are consumed, so a fifth read fails. d still held 2.5 before it, so the 0.0
    // below shows that a failed read overwrites its target.
    EXPECT_EQ(f.readDouble(&d), Acad::eEndOfFile) << "past the end";
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(f.seek(9, AcDb::kSeekFromStart), Acad::eInvalidInput);
}
