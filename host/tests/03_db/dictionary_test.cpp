// Dictionaries (keys without regard to case, ownership, replacement), extension
// dictionaries and xrecords.
#include <algorithm>
#include <cwctype>

#include "db_fixture.h"
#include "host/sim/rb.h"

class DictTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    }
    void TearDown() override
    {
        if (nod)
            nod->close();
        DbTest::TearDown();
    }
    AcDbObjectId put(const wchar_t* key)
    {
        auto* x = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(nod->setAt(key, x, id), Acad::eOk);
        x->close();
        return id;
    }
    AcDbDictionary* nod = nullptr;
};

TEST_F(DictTest, KeysMatchWithoutCaseAndKeepTheirCase)
{
    const AcDbObjectId id = put(L"QZ_Data");
    AcDbObjectId found;
    EXPECT_EQ(nod->getAt(L"qz_data", found), Acad::eOk);
    EXPECT_EQ(found, id);
    EXPECT_TRUE(nod->has(L"QZ_DATA"));
    CString key;
    ASSERT_EQ(nod->nameAt(id, key), Acad::eOk);
    EXPECT_EQ(key, CString(L"QZ_Data"));
    AcDbObject* obj = nullptr;
    ASSERT_EQ(nod->getAt(L"QZ_DATA", obj, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(obj->ownerId(), nod->objectId());
    obj->close();
}

TEST_F(DictTest, MissingKeyAnswers22AndLeavesTheIdAlone)
{
    AcDbObjectId sentinel = nod->objectId();
    EXPECT_EQ(nod->getAt(L"none", sentinel), Acad::eKeyNotFound);
    EXPECT_EQ(static_cast<int>(Acad::eKeyNotFound), 22);
    EXPECT_EQ(sentinel, nod->objectId());
    AcDbObject* obj = reinterpret_cast<AcDbObject*>(0x1);
    EXPECT_EQ(nod->getAt(L"none", obj, AcDb::kForRead), Acad::eKeyNotFound);
    EXPECT_EQ(obj, nullptr);
}

TEST_F(DictTest, SetAtReplacesAndErasesTheOldEntry)
{
    const AcDbObjectId first = put(L"K");
    const AcDbObjectId second = put(L"k");
    EXPECT_NE(first, second);
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(nod->numEntries(), 1u);
    AcDbObjectId found;
    nod->getAt(L"K", found);
    EXPECT_EQ(found, second);
}

TEST_F(DictTest, RemoveKeepsTheObjectWithoutOwnerAndIteratorRunsInKeyOrder)
{
    put(L"b");
    put(L"A");
    const AcDbObjectId c = put(L"c");
    AcDbDictionaryIterator* it = nod->newIterator();
    std::vector<std::wstring> keys;
    for (; !it->done(); it->next())
        keys.push_back(it->name());
    delete it;
    EXPECT_EQ(keys, (std::vector<std::wstring>{L"A", L"b", L"c"}));
    AcDbObjectId removed;
    EXPECT_EQ(nod->remove(L"C", removed), Acad::eOk);
    EXPECT_EQ(removed, c);
    EXPECT_FALSE(c.isErased());
    EXPECT_EQ(nod->numEntries(), 2u);
    EXPECT_EQ(nod->remove(L"C"), Acad::eKeyNotFound);
}

// The key and id look-ups follow every change: an object put under a second key leaves
// its first one, a rename moves it, removal by id drops it, and the entries in key order
// show the same state.
TEST_F(DictTest, LookUpsByKeyAndByIdFollowMovesRenamesAndRemovals)
{
    const AcDbObjectId a = put(L"Alpha");
    const AcDbObjectId b = put(L"beta");
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, a, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(L"GAMMA", obj, id), Acad::eOk);
    obj->close();
    EXPECT_EQ(id, a);
    EXPECT_FALSE(nod->has(L"alpha")) << "the object left its former key";
    EXPECT_FALSE(a.isErased());

    EXPECT_EQ(nod->setName(L"Beta", L"Delta"), Acad::eOk);
    EXPECT_EQ(nod->setName(L"gamma", L"DELTA"), Acad::eDuplicateKey);
    CString key;
    ASSERT_EQ(nod->nameAt(b, key), Acad::eOk);
    EXPECT_EQ(key, CString(L"Delta"));
    AcDbObjectId found = nod->objectId();
    EXPECT_EQ(nod->getAt(L"beta", found), Acad::eKeyNotFound);
    EXPECT_EQ(found, nod->objectId());

    EXPECT_EQ(nod->remove(b), Acad::eOk);
    EXPECT_FALSE(nod->has(b));
    EXPECT_EQ(nod->remove(b), Acad::eKeyNotFound);
    EXPECT_EQ(nod->nameAt(b, key), Acad::eKeyNotFound);

    std::vector<std::wstring> keys;
    for (const AcDbDictionary::Entry& e : nod->entries())
        if (!e.id.isErased())
            keys.push_back(e.key.GetString());
    // The named objects dictionary starts with entries of its own; only ours are checked.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"GAMMA"), 1);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Alpha"), 0);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), L"Delta"), 0);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end(), [](const std::wstring& x, const std::wstring& y) {
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(),
                                            [](wchar_t p, wchar_t q) { return std::towupper(p) < std::towupper(q); });
    }));
}

TEST_F(DictTest, SetAtRefusalsLeaveTheObjectWithTheCaller)
{
    AcDbXrecord x;
    AcDbObjectId id;
    EXPECT_EQ(nod->setAt(L"", &x, id), Acad::eInvalidKey);
    EXPECT_FALSE(x.isDatabaseResident());
    nod->downgradeOpen();
    EXPECT_EQ(nod->setAt(L"k", &x, id), Acad::eNotOpenForWrite);
    EXPECT_FALSE(x.isDatabaseResident());
}

TEST_F(DbTest, ExtensionDictionaryIsMadeOnceAndOwnedByTheObject)
{
    const AcDbObjectId lineId = addLine({0, 0, 0}, {1, 0, 0});
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(e, lineId, AcDb::kForWrite), Acad::eOk);
    EXPECT_TRUE(e->extensionDictionary().isNull());
    ASSERT_EQ(e->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId ext = e->extensionDictionary();
    EXPECT_FALSE(ext.isNull());
    EXPECT_EQ(e->createExtensionDictionary(), Acad::eAlreadyInDb);
    EXPECT_EQ(e->extensionDictionary(), ext);
    e->close();
    AcDbDictionary* d = nullptr;
    ASSERT_EQ(acdbOpenObject(d, ext, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(d->ownerId(), lineId);
    EXPECT_EQ(d->numEntries(), 0u);
    d->close();
}

TEST(Xrecord, ChainIsCopiedInAndOut)
{
    AcDbXrecord x;
    resbuf* in = acutBuildList(1, L"text", 40, 2.5, 70, 7, 0);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(x.setFromRbChain(*in), Acad::eOk);
    acutRelRb(in);  // the xrecord keeps its own copy
    resbuf* out = nullptr;
    ASSERT_EQ(x.rbChain(out), Acad::eOk);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->restype, 1);
    EXPECT_STREQ(out->resval.rstring, L"text");
    ASSERT_NE(out->rbnext, nullptr);
    EXPECT_DOUBLE_EQ(out->rbnext->resval.rreal, 2.5);
    ASSERT_NE(out->rbnext->rbnext, nullptr);
    EXPECT_EQ(out->rbnext->rbnext->resval.rint, 7);
    acutRelRb(out);

    resbuf* bad = acutBuildList(RTSTR, L"not a group code", 0);
    EXPECT_EQ(x.setFromRbChain(*bad), Acad::eInvalidInput);
    acutRelRb(bad);
    ASSERT_EQ(x.rbChain(out), Acad::eOk);
    EXPECT_EQ(out->restype, 1) << "a refused chain leaves the stored one";
    acutRelRb(out);
}

// What an xrecord stores is the record's own storage and leaves the live resbuf counts
// alone, in the record and in its copies; the chain rbChain hands out is the caller's and
// counts until the caller releases it.
TEST(Xrecord, StoredChainIsHeldWhileTheHandedOutChainCounts)
{
    const host::sim::RbCounts before = host::sim::rbLive();
    {
        AcDbXrecord x;
        resbuf* in = acutBuildList(1, L"text", 40, 2.5, 0);
        ASSERT_EQ(x.setFromRbChain(*in), Acad::eOk);
        acutRelRb(in);
        EXPECT_EQ(before, host::sim::rbLive()) << "the stored chain was counted as live";

        AcRxObject* copy = x.clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(before, host::sim::rbLive()) << "a copy's stored chain was counted as live";
        delete copy;

        resbuf* out = nullptr;
        ASSERT_EQ(x.rbChain(out), Acad::eOk);
        const host::sim::RbCounts handedOut = host::sim::rbLive();
        EXPECT_EQ(before.nodes + 2, handedOut.nodes);
        EXPECT_EQ(before.strings + 1, handedOut.strings);
        acutRelRb(out);
    }
    EXPECT_EQ(before, host::sim::rbLive());
}

TEST(Copies, CloneAndTransformedCopyAreNewAndOutsideTheDatabase)
{
    host::sim::resetSession();
    AcDbLine line({0, 0, 0}, {1, 0, 0});
    line.setColorIndex(5);
    AcDbEntity* moved = nullptr;
    ASSERT_EQ(line.getTransformedCopy(AcGeMatrix3d::translation({0, 2, 0}), moved), Acad::eOk);
    auto* m = AcDbLine::cast(moved);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->startPoint(), AcGePoint3d(0, 2, 0));
    EXPECT_EQ(m->colorIndex(), 5) << "properties travel with the copy";
    EXPECT_FALSE(m->isDatabaseResident());
    EXPECT_EQ(line.startPoint(), AcGePoint3d(0, 0, 0)) << "the original is untouched";
    delete moved;

    AcDbArc arc({0, 0, 0}, 1.0, 0.0, 1.0);
    AcGeMatrix3d squash;
    squash.entry[1][1] = 0.5;
    AcDbEntity* bad = reinterpret_cast<AcDbEntity*>(0x1);
    EXPECT_EQ(arc.getTransformedCopy(squash, bad), Acad::eCannotScaleNonUniformly);
    EXPECT_EQ(bad, nullptr);
}
