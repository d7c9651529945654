// QzFun::dat, CGData and CEntData: extended data by application name, xrecords in
// extension dictionaries, objects under sub-dictionaries of the named-objects
// dictionary, and the base of the callers' entity data.
#include <memory>

#include <qzbase/arxdbg/CEntData.h>
#include <qzbase/arxdbg/CGData.h>
#include <qzbase/arxdbg/QzDatFun.h>
#include <qzbase/frame/QzTrack.h>

#include "storage_fixture.h"

using namespace QzFun::dat;

namespace {

// The fixture behind these tests. Most of them change line_ or db_ through a library call and then
// look at the result with text helpers such as XdataOf, ExtDictKeys and NodEntry, so a writer is
// not confirmed by its own reader alone. Mind the two result conventions: the QzFun::dat functions
// answer 1 for done and 0 for not done, while the CGData functions tested here answer 0 for done
// and another number for a failure.
class DatFun : public StorageTest {
protected:
    // Builds a fresh chain on each call, which the caller releases with acutRelRb. The closing 0
    // only ends the argument list, so the chain has two nodes and reads "1000:x 1070:5". It has no
    // 1001 node, because SetXdata supplies that one.
    static resbuf* Values() { return acutBuildList(1000, L"x", 1070, 5, 0); }
};

TEST_F(DatFun, SetXdataPutsTheApplicationNodeInFrontAndLeavesTheCallersChain)
{
    resbuf* chain = Values();
    EXPECT_EQ(1, SetXdata(line_, L"QZ_A", chain));
    // Read after the write, this shows that the call neither released nor changed the nodes, so
    // the caller still releases the chain exactly once.
    EXPECT_EQ("1000:x 1070:5", ChainText(chain)) << "the caller's chain is its own again";
    acutRelRb(chain);

    // The bogus start address shows that GetXdata overwrites its output without following or
    // releasing what was there.
    resbuf* got = reinterpret_cast<resbuf*>(0x1);
    EXPECT_EQ(1, GetXdata(line_, L"QZ_A", got));
    // The chain read back has three nodes where two were passed in, as the 1001 node is part of
    // what is stored.
    EXPECT_EQ("1001:QZ_A 1000:x 1070:5", Take(got));
}

TEST_F(DatFun, SetXdataWithoutChainWritesNothing)
{
    EXPECT_EQ(0, SetXdata(line_, L"QZ_A", nullptr));
    // The line starts without extended data, so the empty text shows that not even a bare 1001
    // node was written for the application.
    EXPECT_EQ("", XdataOf(line_));
    resbuf* got = nullptr;
    EXPECT_EQ(0, GetXdata(line_, L"QZ_A", got));
    EXPECT_EQ(nullptr, got);
}

TEST_F(DatFun, SetXdataOnAnObjectThatDoesNotOpenAnswersZero)
{
    // Two ways to fail give the same answer: a null id, and a valid id whose open is refused by
    // the injected fault. The chain is checked after both, because the caller has to release it
    // whatever the answer.
    resbuf* chain = Values();
    EXPECT_EQ(0, SetXdata(AcDbObjectId(), L"QZ_A", chain));
    host::sim::failNext(host::sim::Fault::Open, Acad::eWasOpenForWrite, 1, 1);  // the open for write
    EXPECT_EQ(0, SetXdata(line_, L"QZ_A", chain));
    EXPECT_EQ("1000:x 1070:5", ChainText(chain));
    EXPECT_EQ("", XdataOf(line_));
    acutRelRb(chain);
}

TEST_F(DatFun, RemoveXdataOfOneApplicationKeepsTheOthers)
{
    resbuf* chain = Values();
    SetXdata(line_, L"QZ_A", chain);
    // The same chain is passed a second time, which works only because the first call left it
    // without an application node.
    SetXdata(line_, L"QZ_B", chain);
    acutRelRb(chain);

    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, line_, AcDb::kForWrite));
    // Nothing to remove counts as success (1), while a missing object is a failure (0).
    EXPECT_EQ(1, RemoveXdata(obj, L"QZ_C")) << "no data of that application: nothing to do";
    EXPECT_EQ(0, RemoveXdata(static_cast<AcDbObject*>(nullptr), L"QZ_A"));
    // The object must be closed first: the overload that takes an id opens the object itself, and
    // that would be refused while it is open for write here.
    obj->close();
    EXPECT_EQ("1001:QZ_A 1000:x 1070:5 1001:QZ_B 1000:x 1070:5", XdataOf(line_));

    EXPECT_EQ(1, RemoveXdata(line_, CString(L"QZ_A")));
    EXPECT_EQ("1001:QZ_B 1000:x 1070:5", XdataOf(line_));
    EXPECT_EQ(0, RemoveXdata(AcDbObjectId(), CString(L"QZ_B")));
}

TEST_F(DatFun, RemoveXdataOfAllApplicationsRemovesEveryGroup)
{
    resbuf* chain = Values();
    // Three groups are stored so that a removal that stops after the first 1001 group would show
    // in the text below.
    for (const wchar_t* app : {L"QZ_A", L"QZ_B", L"QZ_C"})
        ASSERT_EQ(1, SetXdata(line_, app, chain));
    acutRelRb(chain);
    // Called without an application name, RemoveXdata clears the groups of all applications on the
    // object.
    EXPECT_EQ(1, RemoveXdata(line_));
    EXPECT_EQ("", XdataOf(line_));
    EXPECT_EQ(0, RemoveXdata(AcDbObjectId()));
}

TEST_F(DatFun, RegAppNameWithoutDatabaseAnswersZero)
{
    EXPECT_EQ(0, RegAppName(nullptr, L"QZ_A"));
    EXPECT_EQ(1, RegAppName(db_, L"QZ_A"));
    // A name that is already registered also answers 1, so callers may register before each write
    // without looking first.
    EXPECT_EQ(1, RegAppName(db_, L"qz_a")) << "names match without regard to case";
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getRegAppTable(table, AcDb::kForRead));
    EXPECT_TRUE(table->has(L"QZ_A"));
    table->close();
}

// A key that is already taken is not an error: the answer is 1, but the id returned is that of the
// object already there. A caller has to compare ids or ask isDatabaseResident to learn whether its
// own object went in, because if not, it still has to delete it.
TEST_F(DatFun, AppendToNamedDirctionaryKeepsTheFirstObjectUnderAKey)
{
    AcDbXrecord* first = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId firstId;
    EXPECT_EQ(1, AppendToNamedDirctionary(db_, L"QZ_DICT", L"K", first, firstId));
    EXPECT_TRUE(firstId.isValid());
    EXPECT_FALSE(NodEntry(L"QZ_DICT").isNull());

    AcDbXrecord* second = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId secondId;
    EXPECT_EQ(1, AppendToNamedDirctionary(db_, L"QZ_DICT", L"K", second, secondId));
    EXPECT_EQ(firstId, secondId);
    EXPECT_FALSE(second->isDatabaseResident()) << "the second object stays the caller's";
    // The object did not go into the database, so the test ends its tracking and deletes it
    // itself.
    QZ_UNTRACK(second);
    delete second;

    AcDbObjectId found;
    EXPECT_EQ(1, GetFromNamedDirctionary(db_, L"QZ_DICT", L"K", found));
    EXPECT_EQ(firstId, found);
}

// The lookup has a side effect: it answers 0 for the missing key, yet leaves a new, empty
// sub-dictionary behind. A plain read can therefore need write access to the named-objects
// dictionary.
TEST_F(DatFun, GetFromNamedDirctionaryMakesTheMissingSubDictionary)
{
    AcDbObjectId id;
    EXPECT_EQ(0, GetFromNamedDirctionary(db_, L"QZ_NEW", L"K", id));
    EXPECT_TRUE(id.isNull());
    const AcDbObjectId sub = NodEntry(L"QZ_NEW");
    ASSERT_FALSE(sub.isNull());
    EXPECT_EQ("", DictKeys(sub));
}

TEST_F(DatFun, AppendToNamedDirctionaryUnderAnEntryThatIsNoDictionaryDeletesTheObject)
{
    AcDbXrecord* blocker = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId blockerId;
    // Sets up the obstacle: QZ_DICT/K now holds an xrecord, and the call below uses that same K as
    // the name of a sub-dictionary.
    ASSERT_EQ(1, AppendToNamedDirctionary(db_, L"QZ_DICT", L"K", blocker, blockerId));
    // The sub-dictionary's entry K is an xrecord, not a dictionary: nothing goes into it.
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(nod, AcDb::kForRead));
    AcDbDictionary* sub = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(sub, NodEntry(L"QZ_DICT"), AcDb::kForRead));
    AcDbXrecord* obj = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId id;
    // On this failure the callee deletes the object, unlike the taken key, where the answer is 1
    // and the object stays with the caller. After a 0 here, obj must not be used or deleted again.
    EXPECT_EQ(0, AppendToNamedDirctionary(sub, L"K", L"X", obj, id));  // obj is gone now
    EXPECT_TRUE(id.isNull());
    sub->close();
    nod->close();
    AcDbObject* blocking = nullptr;
    // The open succeeds, so the failed append neither erased the blocking xrecord nor left it open
    // for write.
    EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(blocking, blockerId, AcDb::kForRead));
    EXPECT_EQ(Acad::eOk, blocking->close());
}

TEST_F(DatFun, RemoveNamedDirctionaryErasesTheEntry)
{
    AcDbXrecord* obj = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId id;
    ASSERT_EQ(1, AppendToNamedDirctionary(db_, L"QZ_DICT", L"K", obj, id));
    // No result is taken from this function, so success is judged by looking for the entry. The
    // repeated call and the null database below must simply pass.
    RemoveNamedDirctionary(db_, L"QZ_DICT");
    EXPECT_TRUE(NodEntry(L"QZ_DICT").isNull());
    RemoveNamedDirctionary(db_, L"QZ_DICT");  // absent: nothing
    RemoveNamedDirctionary(nullptr, L"QZ_DICT");
}

TEST_F(DatFun, IsExDataExistTellsWhetherTheKeyIsInTheExtensionDictionary)
{
    EXPECT_EQ(0, IsExDataExist(line_, L"K")) << "no extension dictionary";
    resbuf* chain = Values();
    ASSERT_EQ(0, CGData::AddObjExtDict(line_, L"K", chain));
    acutRelRb(chain);
    EXPECT_EQ(1, IsExDataExist(line_, L"K"));
    // Now the extension dictionary exists, so this 0 comes from the missing key and not, as at the
    // start, from a missing dictionary.
    EXPECT_EQ(0, IsExDataExist(line_, L"OTHER"));
    EXPECT_EQ(0, IsExDataExist(AcDbObjectId(), L"K"));
}

// ---- CGData ----------------------------------------------------------------------------

TEST_F(DatFun, ObjExtDictStoresReplacesReadsAndDeletes)
{
    resbuf* chain = Values();
    EXPECT_EQ(0, CGData::AddObjExtDict(line_, L"K", chain));
    // The second chain differs in length and type, so reading back just "1040:2.5" proves that the
    // entry was replaced and not extended.
    resbuf* other = acutBuildList(1040, 2.5, 0);
    EXPECT_EQ(0, CGData::AddObjExtDict(line_, L"K", other)) << "replaces the entry";
    acutRelRb(other);
    // Replacing the entry did not touch the first chain, which still belongs to the test.
    EXPECT_EQ("1000:x 1070:5", ChainText(chain));
    acutRelRb(chain);
    EXPECT_EQ("K", ExtDictKeys(line_));

    resbuf* got = nullptr;
    EXPECT_EQ(0, CGData::ReadObjExtDict(line_, L"K", got));
    EXPECT_EQ("1040:2.5", Take(got));

    EXPECT_EQ(0, CGData::DeleteObjExtDict(line_, L"K"));
    // Empty text means a dictionary without entries; a missing dictionary would read "(none)".
    // Deleting the last key thus leaves the dictionary in place.
    EXPECT_EQ("", ExtDictKeys(line_));
    EXPECT_EQ(0, CGData::DeleteObjExtDict(line_, L"K")) << "absent key";
}

TEST_F(DatFun, ReadObjExtDictWithoutDictionaryOrKeyLeavesTheChain)
{
    // An address that is compared but not followed. If it survives a call, the output was left
    // alone, so a caller must look at the result before using the chain.
    resbuf* const sentinel = reinterpret_cast<resbuf*>(0x5EED);
    resbuf* got = sentinel;
    // The three failures can be told apart: -1 for no extension dictionary, eKeyNotFound for a
    // missing key, eNullObjectId for a null id.
    EXPECT_EQ(-1, CGData::ReadObjExtDict(line_, L"K", got));
    EXPECT_EQ(sentinel, got);
    resbuf* chain = Values();
    CGData::AddObjExtDict(line_, L"K", chain);
    acutRelRb(chain);
    EXPECT_EQ(Acad::eKeyNotFound, CGData::ReadObjExtDict(line_, L"OTHER", got));
    EXPECT_EQ(sentinel, got);
    EXPECT_EQ(Acad::eNullObjectId, CGData::ReadObjExtDict(AcDbObjectId(), L"K", got));
    EXPECT_EQ(sentinel, got);
}

TEST_F(DatFun, ReadObjExtDictDoesNotReadAnEntryOfAnotherClass)
{
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, line_, AcDb::kForWrite));
    // The dictionary is built by hand because AddObjExtDict would store an xrecord, and this test
    // needs an entry of another class under K.
    ASSERT_EQ(Acad::eOk, obj->createExtensionDictionary());
    const AcDbObjectId dictId = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, dictId, AcDb::kForWrite));
    auto* inner = new AcDbDictionary;
    AcDbObjectId innerId;
    ASSERT_EQ(Acad::eOk, dict->setAt(L"K", inner, innerId));
    // After setAt the database owns the new dictionary, so it is closed and not deleted. Both
    // dictionaries are closed before the call, since one still open for write could not be opened
    // for read.
    inner->close();
    dict->close();

    resbuf* got = nullptr;
    EXPECT_EQ(Acad::eNotThatKindOfClass, CGData::ReadObjExtDict(line_, L"K", got));
    EXPECT_EQ(nullptr, got);
}

TEST_F(DatFun, AddObjExtDictRefusesAMissingChainOrObject)
{
    resbuf* none = nullptr;
    EXPECT_EQ(1, CGData::AddObjExtDict(line_, L"K", none));
    // "(none)" shows that the null chain is refused before an extension dictionary is made for it.
    EXPECT_EQ("(none)", ExtDictKeys(line_));
    resbuf* chain = Values();
    EXPECT_EQ(1, CGData::AddObjExtDict(AcDbObjectId(), L"K", chain));
    acutRelRb(chain);
}

TEST_F(DatFun, AddObjExtDictWithAChainTheHostRefusesLeavesNoXrecord)
{
    resbuf* chain = acutBuildList(RTSTR, L"not a group code", 0);
    EXPECT_EQ(1, CGData::AddObjExtDict(line_, L"K", chain));
    acutRelRb(chain);
    // The dictionary was created on the way, but the key is absent: a failed write leaves no empty
    // xrecord under K.
    EXPECT_EQ("", ExtDictKeys(line_));
}

TEST_F(DatFun, ObjXdataStoresTheChainAsGivenAndReportsAFailedWrite)
{
    // Unlike SetXdata, AddObjXdata does not supply the application node. The chain has to begin
    // with its own 1001 node, as the refused chain without one shows below.
    resbuf* chain = acutBuildList(1001, L"QZ_X", 1070, 7, 0);
    EXPECT_EQ(0, CGData::AddObjXdata(line_, L"QZ_X", chain));
    resbuf* got = nullptr;
    EXPECT_EQ(0, CGData::ReadObjXdata(line_, L"QZ_X", got));
    EXPECT_EQ("1001:QZ_X 1070:7", Take(got));

    EXPECT_EQ(1, CGData::AddObjXdata(AcDbObjectId(), L"QZ_X", chain)) << "no object";
    resbuf* bare = acutBuildList(1070, 7, 0);
    EXPECT_EQ(1, CGData::AddObjXdata(line_, L"QZ_X", bare)) << "the host refuses data without its 1001 node";
    acutRelRb(bare);
    acutRelRb(chain);

    got = reinterpret_cast<resbuf*>(0x1);
    // For a null id the answer is still 0, and only the null chain tells that nothing was read.
    // Callers must test the chain, not the result.
    EXPECT_EQ(0, CGData::ReadObjXdata(AcDbObjectId(), L"QZ_X", got));
    EXPECT_EQ(nullptr, got);
}

TEST_F(DatFun, DeleteObjExtDictReportsAnObjectThatDoesNotOpen)
{
    // An object that cannot be opened is an error (1), but a missing dictionary is not (0), since
    // the key is gone either way.
    EXPECT_EQ(1, CGData::DeleteObjExtDict(AcDbObjectId(), L"K"));
    EXPECT_EQ(0, CGData::DeleteObjExtDict(line_, L"K")) << "no dictionary: nothing to delete";
}

TEST_F(DatFun, AMissingSubDictionaryThatCannotBeAddedIsLoggedAndTheObjectDeleted)
{
    AcDbDictionary* reader = nullptr;  // a second reader: the named-objects dictionary cannot be upgraded
    ASSERT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(reader, AcDb::kForRead));
    AcDbXrecord* obj = QZ_TRACK(new AcDbXrecord);
    AcDbObjectId id;
    // With a second reader open, the dictionary can be read but not upgraded to write, so the
    // sub-dictionary cannot be added. The lookup below fails in the same way because it too tries
    // to add it.
    EXPECT_EQ(0, AppendToNamedDirctionary(db_, L"QZ_DICT", L"K", obj, id));  // obj is gone now
    EXPECT_EQ(0, GetFromNamedDirctionary(db_, L"QZ_DICT", L"K", id));
    reader->close();
    EXPECT_TRUE(id.isNull());
    EXPECT_TRUE(NodEntry(L"QZ_DICT").isNull());
    const std::string log = FileBytes(L"C:\\QzSoft\\bin\\CMD.log");
    // The log is compared as bytes, so the message is converted to GBK first. It is searched for,
    // not matched whole, as the log may hold other text.
    EXPECT_NE(std::string::npos, log.find(Gbk(L"无法取得实体字典!")));
}

TEST_F(DatFun, ANamedObjectsDictionaryThatDoesNotOpenIsLogged)
{
    AcDbDictionary* writer = nullptr;
    // An object open for write cannot be opened again, so both calls below fail at the
    // named-objects dictionary itself, before any sub-dictionary is looked for.
    ASSERT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(writer, AcDb::kForWrite));
    RemoveNamedDirctionary(db_, L"QZ_DICT");
    AcDbObjectId id;
    EXPECT_EQ(0, GetFromNamedDirctionary(db_, L"QZ_DICT", L"K", id));
    writer->close();
    const std::string log = FileBytes(L"C:\\QzSoft\\bin\\CMD.log");
    EXPECT_NE(std::string::npos, log.find(Gbk(L"无法取得实体字典容器!")));
}

// ---- CEntData ---------------------------------------------------------------------------

struct ChainCase {
    const char* name;
    // A function and not a ready chain, so that a row is built only when its turn comes and is
    // released right after its check.
    resbuf* (*make)();
    int valid;
};

TEST_F(DatFun, EntDataTakesAChainWhoseFirstTwoNodesHoldCode90)
{
    // The rule needs code 90 in both of the first two nodes, and later nodes do not matter. "70
    // then 90" fails at the first node, "90 alone" at the missing second one.
    const ChainCase cases[] = {
        {"90, 90 and more", [] { return acutBuildList(90, 1, 90, 2, 1000, L"x", 0); }, 1},
        {"90, 90", [] { return acutBuildList(90, 1, 90, 2, 0); }, 1},
        {"90 alone", [] { return acutBuildList(90, 1, 0); }, 0},
        {"70 then 90", [] { return acutBuildList(70, 1, 90, 2, 0); }, 0},
        {"null", []() -> resbuf* { return nullptr; }, 0},
    };
    std::unique_ptr<CObject> made(CEntData::CreateObject());
    CEntData* data = dynamic_cast<CEntData*>(made.get());
    ASSERT_NE(nullptr, data);
    for (const ChainCase& c : cases) {
        resbuf* chain = c.make();
        EXPECT_EQ(c.valid, data->CheckExDictIsValid(chain)) << c.name;
        acutRelRb(chain);
    }
    EXPECT_EQ(0, data->GetComID());
    data->InitData();
    // The base versions answer 1 although they do nothing, so the result alone does not prove that
    // data was stored. The two checks on the line below do.
    for (int result : {data->AddToExDict(line_), data->ReadFromExDict(line_), data->AddToXData(line_),
                       data->ReadFromXData(line_), data->CheckIsValid(line_)})
        EXPECT_EQ(1, result);
    EXPECT_EQ("", XdataOf(line_)) << "the base class stores nothing";
    EXPECT_EQ("(none)", ExtDictKeys(line_));
}

}  // namespace

// A data class of a calling module, made by name as the host's class list finds it.
class QzTestWallData : public CEntData {
    // The macro pair lets the framework create the class from its runtime class, which needs a
    // constructor without arguments.
    DECLARE_DYNCREATE(QzTestWallData)

public:
    // 7 differs from the base's 1, so the test can tell which class answered a call through a
    // CEntData pointer.
    int AddToXData(AcDbObjectId) override { return 7; }
};
IMPLEMENT_DYNCREATE(QzTestWallData, CEntData)

namespace {

TEST_F(DatFun, EntDataIsADynamicallyCreatedFrameworkClass)
{
    CRuntimeClass* cls = RUNTIME_CLASS(CEntData);
    ASSERT_NE(nullptr, cls);
    EXPECT_STREQ("CEntData", cls->m_lpszClassName);
    // 0xFFFF is the schema MFC gives to classes that can be created dynamically but not
    // serialized, which is why IsSerializable is false below.
    EXPECT_EQ(0xFFFFu, cls->m_wSchema);
    // Compares the size recorded inside the library with the one the test is compiled with; a
    // difference would mean that the two disagree on the class layout.
    EXPECT_EQ(static_cast<int>(sizeof(CEntData)), cls->m_nObjectSize);
    EXPECT_EQ(RUNTIME_CLASS(CObject), cls->m_pBaseClass);
    EXPECT_EQ(cls, CEntData::GetThisClass());

    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CEntData"));
    ASSERT_NE(nullptr, byName) << "the library's class is in the host's class list";
    EXPECT_EQ(cls, byName->GetRuntimeClass());
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(byName->IsSerializable());
    EXPECT_EQ(0, static_cast<CEntData*>(byName.get())->GetComID());

    // A derived class of a calling module answers its own class and is a CEntData.
    std::unique_ptr<CObject> derived(RUNTIME_CLASS(QzTestWallData)->CreateObject());
    ASSERT_NE(nullptr, derived);
    EXPECT_TRUE(derived->IsKindOf(RUNTIME_CLASS(CEntData)));
    EXPECT_TRUE(RUNTIME_CLASS(QzTestWallData)->IsDerivedFrom(cls));
    EXPECT_FALSE(cls->IsDerivedFrom(RUNTIME_CLASS(QzTestWallData)));
    CEntData* data = static_cast<CEntData*>(derived.get());
    EXPECT_EQ(7, data->AddToXData(line_));
    EXPECT_EQ(1, data->ReadFromXData(line_)) << "what the derived class leaves is the base's";
}

TEST_F(DatFun, EntDataSerializesNothingAndDumpsItsClassName)
{
    CEntData data;
    CMemFile file;
    {
        // The inner scope matters: the archive is flushed when it is destroyed, so the file length
        // is final only after the closing brace.
        CArchive ar(&file, CArchive::store);
        data.Serialize(ar);
    }
    EXPECT_EQ(0u, file.GetLength()) << "the base class has no data of its own to store";
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        data.Serialize(ar);
    }
    data.AssertValid();

    host::sim::clearShown();
    afxDump << &data;
    const std::vector<std::wstring> lines = host::sim::shown(host::sim::Shown::DebugOutput);
    // The dump may arrive in several pieces, so they are joined before the comparison.
    std::wstring dumped;
    for (const std::wstring& line : lines)
        dumped += line;
    // A find result of 0 means the text begins this way. The address after the $ changes from run
    // to run and is left out.
    EXPECT_EQ(0u, dumped.find(L"a CEntData at $")) << std::string(dumped.begin(), dumped.end());
}

}  // namespace
