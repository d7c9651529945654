// Storage containers: xrecords in an extension dictionary, extended data by
// application, xrecords in a sub-dictionary of the named-objects dictionary.
#include <functional>
#include <memory>

#include <qzbase/arxdbg/CConArxDbg.h>

#include "storage_fixture.h"

using namespace QzData;

namespace {

// Drives three storage containers through their common CConArxDbg interface: shared rules run in
// loops over a table of kinds, and separate tests pin where the kinds differ. The fixture builds a
// container and a chain to fit the kind, then turns what getData returns into text for comparison.
// Chains stay the caller's: setData is given one and the test releases it afterwards. Order
// matters with the named-dictionary container, which keeps the named-objects dictionary open while
// it or a copy lives, so tests limit its lifetime before they open that dictionary themselves.
enum class Kind { Xrecond, XData, NamedDict };

struct KindCase {
    const char* name;
    Kind kind;
    Acad::ErrorStatus missing;  // getData of a key that holds nothing
};

// Extended data answers eOk with a null chain for a key without data, so callers must check the
// chain as well as the status. The other two kinds report a missing key by status, each with its
// own code.
const KindCase kKinds[] = {
    {"xrecords in the extension dictionary", Kind::Xrecond, kQzDataNoEntry},
    {"extended data", Kind::XData, Acad::eOk},
    {"xrecords under the named-objects dictionary", Kind::NamedDict, Acad::eKeyNotFound},
};

class Containers : public StorageTest {
protected:
    // The id matters for the first two kinds alone; the named-dictionary container works on db_
    // and ignores it. Such a container must be destroyed before another one is made or the
    // named-objects dictionary is opened for write.
    std::unique_ptr<CConArxDbg> Make(Kind kind, AcDbObjectId id) const
    {
        switch (kind) {
        case Kind::Xrecond: return std::make_unique<CConArxDbgXrecond>(id);
        case Kind::XData: return std::make_unique<CConArxDbgXData>(id);
        default: return std::make_unique<CConArxDbgNamedDict>(db_, L"QZ_SUB");
        }
    }
    // The chain to store under key: extended data begins with its application node.
    static resbuf* Chain(Kind kind, const wchar_t* key, int value)
    {
        // The caller owns the result and frees it with a single acutRelRb, since for extended data
        // the 1001 node is linked in front of the values. Chain(Kind::XData, L"QZ_A", 3) reads
        // "1001:QZ_A 1000:v 1070:3"; the other kinds give "1000:v 1070:3".
        resbuf* values = acutBuildList(1000, L"v", 1070, value, 0);
        if (kind != Kind::XData)
            return values;
        resbuf* head = acutBuildList(1001, key, 0);
        head->rbnext = values;
        return head;
    }
    static std::string Read(const CConArxDbg& store, const wchar_t* key, Acad::ErrorStatus* es = nullptr)
    {
        // Starts as null so that a getData that leaves its output alone reads as "". Pass es where
        // the reason for an empty result matters.
        resbuf* got = nullptr;
        const Acad::ErrorStatus status = store.getData(key, &got);
        if (es)
            *es = status;
        return Take(got);
    }
    // Raw bytes of the log, so a search text has to be converted to the log's encoding first, as
    // Gbk does.
    std::string CmdLog() const { return FileBytes(L"C:\\QzSoft\\bin\\CMD.log"); }
};

TEST_F(Containers, StoreReplaceReadAndEraseOnEveryKind)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CConArxDbg> store = Make(c.kind, line_);
        // Differs from the second chain in length and group codes, so a real or a long left over
        // from it would show up in the comparison.
        resbuf* first = acutBuildList(1000, L"old", 1040, 1.5, 1071, 9, 0);
        if (c.kind == Kind::XData) {
            resbuf* head = acutBuildList(1001, L"K", 0);
            head->rbnext = first;
            first = head;
        }
        EXPECT_EQ(Acad::eOk, store->setData(L"K", first));
        acutRelRb(first);
        resbuf* second = Chain(c.kind, L"K", 2);
        EXPECT_EQ(Acad::eOk, store->setData(L"K", second));
        // Taken before the release, because ChainText walks the nodes. For extended data it is
        // "1001:K 1000:v 1070:2", for the others "1000:v 1070:2".
        const std::string expected = ChainText(second);
        acutRelRb(second);
        // Seeded with an error so that eOk below can come only from getData.
        Acad::ErrorStatus es = Acad::eInvalidInput;
        EXPECT_EQ(expected, Read(*store, L"K", &es)) << "nothing of the old chain survives";
        EXPECT_EQ(Acad::eOk, es);

        EXPECT_EQ(Acad::eOk, store->eraseData(L"K"));
        EXPECT_EQ("", Read(*store, L"K", &es));
        EXPECT_EQ(c.missing, es);
        store.reset();  // the named-dictionary container closes its dictionary
    }
}

TEST_F(Containers, EveryKindRefusesANullChainAndAnInvalidId)
{
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CConArxDbg> store = Make(c.kind, line_);
        EXPECT_EQ(kQzDataFailed, store->setData(L"K", nullptr));
        EXPECT_EQ(kQzDataFailed, store->getData(L"K", nullptr));
    }
    resbuf* chain = Chain(Kind::Xrecond, L"K", 1);
    // NamedDict is left out because its container takes no object id.
    for (Kind kind : {Kind::Xrecond, Kind::XData}) {
        std::unique_ptr<CConArxDbg> store = Make(kind, AcDbObjectId());
        // An address that is compared and never dereferenced. It shows that a refused getData
        // leaves the caller's pointer as it was, so callers should initialise it.
        resbuf* const sentinel = reinterpret_cast<resbuf*>(0x5EED);
        resbuf* got = sentinel;
        EXPECT_EQ(kQzDataFailed, store->setData(L"K", chain));
        EXPECT_EQ(kQzDataFailed, store->getData(L"K", &got));
        EXPECT_EQ(sentinel, got);
        EXPECT_EQ(kQzDataFailed, store->eraseData(L"K"));
    }
    acutRelRb(chain);
    // The refusals must leave no trace on the line. "(none)" means that there is no extension
    // dictionary at all, while "" would mean an empty one.
    EXPECT_EQ("", XdataOf(line_));
    EXPECT_EQ("(none)", ExtDictKeys(line_));
}

TEST_F(Containers, EraseOfAnEmptyListDiffersByKind)
{
    const CStringArray none;
    // Extended data treats an empty list as a failure, while the xrecord container has nothing to
    // do and answers eOk.
    EXPECT_EQ(kQzDataFailed, CConArxDbgXData(line_).eraseData(none));
    EXPECT_EQ(Acad::eOk, CConArxDbgXrecond(line_).eraseData(none));
    CConArxDbgNamedDict named(db_, L"QZ_SUB");
    EXPECT_EQ(Acad::eKeyNotFound, named.eraseData(none)) << "no sub-dictionary yet";
    resbuf* chain = Chain(Kind::NamedDict, L"K", 1);
    // The first setData creates the sub-dictionary, which turns the answer for the same empty list
    // from eKeyNotFound into eOk.
    named.setData(L"K", chain);
    acutRelRb(chain);
    EXPECT_EQ(Acad::eOk, named.eraseData(none));
}

TEST_F(Containers, EraseOfAListRemovesThePresentKeys)
{
    CStringArray keys;
    keys.Add(L"A");
    // Placed between two present keys: if a missing key ended the loop, B would survive. The
    // missing key does not spoil the eOk result either.
    keys.Add(L"MISSING");
    keys.Add(L"B");
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CConArxDbg> store = Make(c.kind, line_);
        for (const wchar_t* key : {L"A", L"B", L"C"}) {
            resbuf* chain = Chain(c.kind, key, 1);
            ASSERT_EQ(Acad::eOk, store->setData(key, chain));
            acutRelRb(chain);
        }
        EXPECT_EQ(Acad::eOk, store->eraseData(keys));
        EXPECT_EQ("", Read(*store, L"A"));
        EXPECT_EQ("", Read(*store, L"B"));
        // C was stored but not listed, so it must remain.
        EXPECT_NE("", Read(*store, L"C"));
    }
}

TEST_F(Containers, XrecondWithoutExtensionDictionary)
{
    CConArxDbgXrecond store(line_);
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ("", Read(store, L"K", &es));
    EXPECT_EQ(kQzDataNoEntry, es);
    // Erasing a key that was never there counts as success, although reading it gives
    // kQzDataNoEntry.
    EXPECT_EQ(Acad::eOk, store.eraseData(L"K"));
    EXPECT_EQ("", ExtDictKeys(line_)) << "an empty extension dictionary is left behind";
}

TEST_F(Containers, XrecondEraseErasesTheRemovedXrecord)
{
    CConArxDbgXrecond store(line_);
    resbuf* chain = Chain(Kind::Xrecond, L"K", 1);
    store.setData(L"K", chain);
    acutRelRb(chain);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, line_, AcDb::kForRead));
    // The xrecord's id has to be fetched before the erase, since afterwards the dictionary no
    // longer leads to it. Object and dictionary are closed again so that the container can open
    // them for write.
    const AcDbObjectId dictId = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, dictId, AcDb::kForRead));
    AcDbObjectId xrecId;
    ASSERT_EQ(Acad::eOk, dict->getAt(L"K", xrecId));
    dict->close();

    EXPECT_EQ(Acad::eOk, store.eraseData(L"K"));
    // Removing just the dictionary entry would leave an xrecord that still opens; eWasErased
    // proves that the object itself went too.
    EXPECT_EQ(Acad::eWasErased, acdbOpenAcDbObject(obj, xrecId, AcDb::kForRead)) << "no ownerless xrecord stays";
}

TEST_F(Containers, XrecondSetDataReportsAChainTheHostRefuses)
{
    CConArxDbgXrecond store(line_);
    resbuf* bad = acutBuildList(RTSTR, L"a value type, not a group code", 0);
    EXPECT_EQ(Acad::eInvalidInput, store.setData(L"K", bad));
    acutRelRb(bad);
    EXPECT_EQ("", ExtDictKeys(line_)) << "no empty xrecord under the key";

    // Second half: the same refusal with a chain already stored. A setData that cleared the
    // xrecord before checking the new chain would lose "1000:v 1070:1".
    resbuf* good = Chain(Kind::Xrecond, L"K", 1);
    store.setData(L"K", good);
    bad = acutBuildList(RTSTR, L"x", 0);
    EXPECT_EQ(Acad::eInvalidInput, store.setData(L"K", bad));
    EXPECT_EQ(ChainText(good), Read(store, L"K")) << "the stored chain stays";
    acutRelRb(bad);
    acutRelRb(good);
}

TEST_F(Containers, XrecondLeavesAnEntryOfAnotherClassAlone)
{
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, line_, AcDb::kForWrite));
    // Needs the line open for write. The dictionary is built by hand here because the container
    // itself would only put xrecords into it.
    obj->createExtensionDictionary();
    const AcDbObjectId dictId = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(dict, dictId, AcDb::kForWrite));
    auto* inner = new AcDbDictionary;
    AcDbObjectId innerId;
    ASSERT_EQ(Acad::eOk, dict->setAt(L"K", inner, innerId));
    // After setAt the database owns the new dictionary, so it is closed and not deleted. It must
    // be closed before the container tries to open entry K.
    inner->close();
    dict->close();

    CConArxDbgXrecond store(line_);
    resbuf* chain = Chain(Kind::Xrecond, L"K", 1);
    // An entry of another class is neither replaced nor read; both directions give
    // eNotThatKindOfClass, not the status of a missing key.
    EXPECT_EQ(Acad::eNotThatKindOfClass, store.setData(L"K", chain));
    acutRelRb(chain);
    Acad::ErrorStatus es = Acad::eOk;
    EXPECT_EQ("", Read(store, L"K", &es));
    EXPECT_EQ(Acad::eNotThatKindOfClass, es);
}

TEST_F(Containers, XDataReadOfAnApplicationWithoutDataGivesNull)
{
    CConArxDbgXData store(line_);
    // Non-null on purpose: null afterwards proves that getData wrote the output, unlike the
    // refusals for an invalid id, which leave it untouched.
    resbuf* got = reinterpret_cast<resbuf*>(0x1);
    EXPECT_EQ(Acad::eOk, store.getData(L"QZ_NONE", &got));
    EXPECT_EQ(nullptr, got);
}

TEST_F(Containers, XDataEraseOfAnApplicationWithoutDataRegistersIt)
{
    CConArxDbgXData store(line_);
    // Erasing has a side effect on the drawing: the application name is in the registration table
    // afterwards, even though the line had no data under it and gets none.
    EXPECT_EQ(Acad::eOk, store.eraseData(L"QZ_FRESH"));
    AcDbRegAppTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getRegAppTable(table, AcDb::kForRead));
    EXPECT_TRUE(table->has(L"QZ_FRESH"));
    table->close();
    EXPECT_EQ("", XdataOf(line_));
}

TEST_F(Containers, XDataNameThatCannotBeRegisteredIsReportedOnTheCommandLine)
{
    CConArxDbgXData store(line_);
    resbuf* chain = acutBuildList(1001, L"", 1070, 1, 0);
    // A failed registration shows in two places, the returned kQzDataFailed and the text on the
    // command line. The text is compared whole, so rewording the message breaks this test.
    EXPECT_EQ(kQzDataFailed, store.setData(L"", chain));
    acutRelRb(chain);
    EXPECT_EQ(L"Can't register XDATA for .", host::sim::commandLine());
}

TEST_F(Containers, AContainerOnAnOpenObjectReadsButNeverWrites)
{
    resbuf* xr = Chain(Kind::Xrecond, L"K", 1);
    // Stored through the id before the line is opened below, because a container made from an open
    // object refuses to write.
    CConArxDbgXrecond(line_).setData(L"K", xr);
    acutRelRb(xr);
    resbuf* xd = Chain(Kind::XData, L"QZ_A", 3);
    CConArxDbgXData(line_).setData(L"QZ_A", xd);
    AcDbObject* obj = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(obj, line_, AcDb::kForRead));
    CConArxDbgXrecond xrecs(obj);
    CConArxDbgXData xdata(obj);
    EXPECT_EQ("1000:v 1070:1", Read(xrecs, L"K"));
    EXPECT_EQ("1001:QZ_A 1000:v 1070:3", Read(xdata, L"QZ_A"));
    CStringArray keys;
    keys.Add(L"K");
    // The casts give both pointers one type, without which the braced list could not be deduced.
    for (const CConArxDbg* store : {static_cast<const CConArxDbg*>(&xrecs), static_cast<const CConArxDbg*>(&xdata)}) {
        // xd is used again here, so it is released only after the loop.
        EXPECT_EQ(kQzDataFailed, store->setData(L"K", xd));
        EXPECT_EQ(kQzDataFailed, store->eraseData(L"K"));
        EXPECT_EQ(kQzDataFailed, store->eraseData(keys));
    }
    obj->close();
    acutRelRb(xd);
    // The refused erase calls left entry K in place.
    EXPECT_EQ("K", ExtDictKeys(line_));
}

TEST_F(Containers, NamedDictReadsTheLookUpStatusOfAMissingSubDictionary)
{
    CConArxDbgNamedDict store(db_, L"QZ_SUB");
    Acad::ErrorStatus es = Acad::eOk;
    // The container passes on the status of the failed sub-dictionary lookup; the xrecord
    // container answers kQzDataNoEntry in the comparable case.
    EXPECT_EQ("", Read(store, L"K", &es));
    EXPECT_EQ(Acad::eKeyNotFound, es) << "not 335";
    EXPECT_EQ(Acad::eKeyNotFound, store.eraseData(L"K"));
}

TEST_F(Containers, NamedDictEraseTouchesOnlyItsSubDictionary)
{
    {
        // The sub-dictionary is named K like the key erased below. An erase that looked in the
        // named-objects dictionary itself would remove this whole sub-dictionary. The braces end
        // this container before the next one needs the same dictionary for write.
        CConArxDbgNamedDict outer(db_, L"K");  // an entry K of the named-objects dictionary itself
        resbuf* chain = Chain(Kind::NamedDict, L"X", 1);
        outer.setData(L"X", chain);
        acutRelRb(chain);
    }
    {
        CConArxDbgNamedDict store(db_, L"QZ_SUB");
        resbuf* chain = Chain(Kind::NamedDict, L"K", 1);
        store.setData(L"K", chain);
        acutRelRb(chain);
        EXPECT_EQ(Acad::eOk, store.eraseData(L"K"));
        EXPECT_EQ("", Read(store, L"K"));
    }
    EXPECT_EQ("", DictKeys(NodEntry(L"QZ_SUB")));
    EXPECT_EQ("X", DictKeys(NodEntry(L"K"))) << "the named-objects dictionary's own entry K stays";
}

TEST_F(Containers, NamedDictSetDataDoesNotReplaceAnEntryThatIsNoDictionary)
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(nod, AcDb::kForWrite));
    auto* xrec = new AcDbXrecord;
    resbuf* payload = acutBuildList(1000, L"keep me", 0);
    xrec->setFromRbChain(*payload);
    acutRelRb(payload);
    AcDbObjectId xrecId;
    ASSERT_EQ(Acad::eOk, nod->setAt(L"QZ_SUB", xrec, xrecId));
    xrec->close();
    // Both objects must be closed before the container is built, since it opens the named-objects
    // dictionary for write.
    nod->close();

    {
        CConArxDbgNamedDict store(db_, L"QZ_SUB");
        resbuf* chain = Chain(Kind::NamedDict, L"K", 1);
        EXPECT_EQ(Acad::eNotThatKindOfClass, store.setData(L"K", chain));
        acutRelRb(chain);
    }
    // The same id under the name shows that the entry was not swapped; the chain read below shows
    // that its content was not changed either.
    EXPECT_EQ(xrecId, NodEntry(L"QZ_SUB"));
    ASSERT_EQ(Acad::eOk, acdbOpenObject(xrec, xrecId, AcDb::kForRead));
    resbuf* kept = nullptr;
    xrec->rbChain(kept);
    xrec->close();
    EXPECT_EQ("1000:keep me", Take(kept));
}

TEST_F(Containers, NamedDictHoldsTheDictionaryOpenUntilItsLastCopyGoes)
{
    // Probes whether someone holds the dictionary open. A successful open is closed at once, so
    // the probe does not disturb the next one.
    auto nodOpensForWrite = [this] {
        AcDbDictionary* nod = nullptr;
        if (db_->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
            return false;
        nod->close();
        return true;
    };
    auto first = std::make_unique<CConArxDbgNamedDict>(db_, L"QZ_SUB");
    EXPECT_FALSE(nodOpensForWrite());
    auto copy = std::make_unique<CConArxDbgNamedDict>(*first);
    CConArxDbgNamedDict assigned;
    // Covers assignment next to copy construction; both must share the one open dictionary.
    assigned = *first;
    first.reset();
    EXPECT_FALSE(nodOpensForWrite()) << "the copies still hold it";
    resbuf* chain = Chain(Kind::NamedDict, L"K", 4);
    EXPECT_EQ(Acad::eOk, copy->setData(L"K", chain));
    acutRelRb(chain);
    // Written through one copy and read through another, which shows that they work on the same
    // dictionary.
    EXPECT_EQ("1000:v 1070:4", Read(assigned, L"K"));
    copy.reset();
    // Assigning an empty container drops the last share. After copy.reset() alone, assigned would
    // still keep the dictionary open.
    assigned = CConArxDbgNamedDict();
    EXPECT_TRUE(nodOpensForWrite()) << "closed exactly once, with the last copy";
}

TEST_F(Containers, NamedDictWithoutDictionaryAnswersFailedToEverything)
{
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db_->getNamedObjectsDictionary(nod, AcDb::kForRead));  // blocks the open for write
    CConArxDbgNamedDict store(db_, L"QZ_SUB");
    // Closed before the calls below, which still fail: the container gets its dictionary when it
    // is constructed and does not try again.
    nod->close();
    EXPECT_NE(std::string::npos, CmdLog().find(Gbk(L"无法取得命名字典!")));
    CConArxDbgNamedDict none;
    resbuf* chain = Chain(Kind::NamedDict, L"K", 1);
    for (const CConArxDbgNamedDict* s : {&store, &none}) {
        resbuf* got = nullptr;
        EXPECT_EQ(kQzDataFailed, s->setData(L"K", chain));
        EXPECT_EQ(kQzDataFailed, s->getData(L"K", &got));
        EXPECT_EQ(kQzDataFailed, s->eraseData(L"K"));
        // Without a dictionary even an empty list is a failure, unlike eKeyNotFound for an absent
        // sub-dictionary or eOk for an existing one.
        EXPECT_EQ(kQzDataFailed, s->eraseData(CStringArray()));
    }
    acutRelRb(chain);
    EXPECT_TRUE(NodEntry(L"QZ_SUB").isNull());
}

}  // namespace
