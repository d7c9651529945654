// Whole drawings on real files in the sandbox (save, copy the model space into the working
// drawing or into another file, clear a file or the working drawing), document activation
// by name, document file names, symbol-table look-ups and line types.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/wait.h>

#include <host/sim/ap.h>
#include <host/sim/db.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>
#include <qzbase/entity/CGUtilDb.h>
#include <qzbase/entity/QzDwgFile.h>
#include <qzbase/frame/QzSysVar.h>

#include "QzTestFixture.h"

namespace {

// Runs the whole-drawing services of CGUtilDb and the symbol and line-type helpers of QzFun::cad
// on real files in a sandbox. Drawings are written with WriteDrawing, changed by the service under
// test, then read back with Reload and reduced to plain values by Lines, so the checks concern
// what reached the disk. Where it is installed, an independent reader confirms the entity count.
// Faults are injected right before a call to reach its failure paths, and alerts and the error log
// show how a failure was reported.
const wchar_t kSource[] = L"C:\\dwg\\source.dwg";
const wchar_t kDest[] = L"C:\\dwg\\dest.dwg";
const wchar_t kMissing[] = L"C:\\dwg\\missing.dwg";

using DbPtr = std::unique_ptr<AcDbDatabase>;

// Appends a line on the layer (created when missing) to the model space of db.
AcDbObjectId AddLine(AcDbDatabase* db, double y, const wchar_t* layer = L"0")
{
    AcDbObjectId layerId;
    AcDbLayerTable* layers = nullptr;
    // Opened for write because a record may have to be added, and closed again before the line is
    // given its layer.
    if (db->getLayerTable(layers, AcDb::kForWrite) == Acad::eOk) {
        if (layers->getAt(layer, layerId) != Acad::eOk) {
            auto* rec = new AcDbLayerTableRecord;
            rec->setName(layer);
            layers->add(layerId, rec);
            rec->close();
        }
        layers->close();
    }
    auto* line = new AcDbLine(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0));
    // The database defaults include the current layer, so they have to come before setLayer. In
    // the other order the requested layer would be overwritten.
    line->setDatabaseDefaults(db);
    line->setLayer(layerId);
    AcDbBlockTable* table = nullptr;
    AcDbBlockTableRecord* ms = nullptr;
    AcDbObjectId id;
    db->getBlockTable(table, AcDb::kForRead);
    table->getAt(ACDB_MODEL_SPACE, ms, AcDb::kForWrite);
    // The table is needed just to reach the model-space record, which stays open on its own.
    table->close();
    ms->appendAcDbEntity(id, line);
    ms->close();
    // After appending, the database owns the line; it is closed, not deleted.
    line->close();
    return id;
}

// Gives the entity an extension dictionary holding an empty dictionary under key.
void AddExtensionEntry(AcDbObjectId entityId, const wchar_t* key)
{
    AcDbEntity* e = nullptr;
    ASSERT_EQ(acdbOpenObject(e, entityId, AcDb::kForWrite), Acad::eOk);
    // Creating the dictionary changes the entity, hence the write access. The id is fetched while
    // the entity is still open, and the dictionary is then opened separately by that id.
    e->createExtensionDictionary();
    const AcDbObjectId dictId = e->extensionDictionary();
    e->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    auto* entry = new AcDbDictionary;
    AcDbObjectId entryId;
    // setAt makes the entry part of the database, so it is closed below and not deleted.
    dict->setAt(key, entry, entryId);
    entry->close();
    dict->close();
}

// Writes a drawing with `lines` lines on layer `layer`, the first with an extension
// dictionary entry named after the layer.
void WriteDrawing(const wchar_t* path, int lines, const wchar_t* layer, double y0 = 0.0)
{
    // The first argument asks for a complete default drawing with its tables, which AddLine needs;
    // the second keeps the database apart from any document.
    DbPtr db(new AcDbDatabase(true, true));
    for (int i = 0; i < lines; ++i) {
        // With y0 = 50 and two lines the y values are 50 and 51. They let a test recognise which
        // file a line came from and in which order.
        const AcDbObjectId id = AddLine(db.get(), y0 + i, layer);
        if (i == 0)
            AddExtensionEntry(id, layer);
    }
    ASSERT_EQ(db->saveAs(path, false, AcDb::kDHL_2400, nullptr), Acad::eOk);
}

// The drawing file read back (null when it does not read).
DbPtr Reload(const wchar_t* path)
{
    // A database that is about to be filled by readDwgFile must be created without the default
    // contents, unlike the one in WriteDrawing.
    DbPtr db(new AcDbDatabase(false, true));
    if (db->readDwgFile(path, _SH_DENYNO) != Acad::eOk)
        return nullptr;
    return db;
}

// The ids of the live model-space entities of db, in order.
AcDbObjectIdArray ModelSpaceIdsOf(AcDbDatabase* db)
{
    AcDbObjectIdArray ids;
    // A null database yields an empty list. Lines passes its argument through to here, so a
    // drawing that did not read shows up as a wrong count and not as a crash.
    AcDbBlockTableRecordIterator* it = db ? CGUtilDb::GetModelSpaceRecordIterator(db) : nullptr;
    if (!it)
        return ids;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk)
            ids.append(id);
    }
    // The iterator belongs to the caller and is freed here, after the loop.
    delete it;
    return ids;
}

// Holds copies of the values and no pointers or ids, so it stays valid after the database it came
// from is closed.
struct LineInfo {
    double y;
    std::wstring layer;
    std::wstring extensionKey;  // the first key of its extension dictionary, "" for none
};

// The lines of the database's model space in order.
std::vector<LineInfo> Lines(AcDbDatabase* db)
{
    std::vector<LineInfo> out;
    const AcDbObjectIdArray ids = ModelSpaceIdsOf(db);
    for (int i = 0; i < ids.length(); ++i) {
        AcDbLine* line = nullptr;
        // Opening through an AcDbLine pointer fails for entities of another class, so those are
        // passed over. The result counts lines, not whatever else the model space holds.
        if (acdbOpenObject(line, ids[i], AcDb::kForRead) != Acad::eOk)
            continue;
        CString layer;
        QzFun::cad::symbolIdToName(line->layerId(), layer);
        LineInfo info{line->startPoint().y, layer.GetString(), L""};
        // The id is taken before the line is closed; the dictionary is opened afterwards and
        // independently of it.
        const AcDbObjectId dictId = line->extensionDictionary();
        line->close();
        AcDbDictionary* dict = nullptr;
        if (!dictId.isNull() && acdbOpenObject(dict, dictId, AcDb::kForRead) == Acad::eOk) {
            AcDbDictionaryIterator* it = dict->newIterator();
            if (it && !it->done())
                info.extensionKey = it->name();
            delete it;
            dict->close();
        }
        out.push_back(info);
    }
    return out;
}

std::string RealPath(const wchar_t* windowsPath)
{
    // Turns a path such as C:\dwg\source.dwg into <sandbox>/C/dwg/source.dwg. It expects a path on
    // drive C, and the narrowing to char fits plain ASCII names.
    std::wstring w(windowsPath + 3);  // past "C:\"
    std::string p = host::sim::sandboxDir() + "/C/";
    for (wchar_t c : w)
        p += c == L'\\' ? '/' : static_cast<char>(c);
    return p;
}

// Opens the file with the independent reader, audits it and prints the number of
// model-space entities; -1 when it does not open clean, -2 when the reader is missing.
int EzdxfModelSpaceCount(const wchar_t* windowsPath)
{
    // Probes for the Python module first, so that a machine without it gives -2 and callers can
    // leave out the cross-check instead of failing.
    if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0)
        return -2;
    // The script sits in double quotes and the path in single quotes as its argument, so the
    // script reads the path from sys.argv[1] and its own text never changes.
    const std::string cmd = "/usr/bin/python3 -c \"import sys, ezdxf\n"
                            "doc = ezdxf.readfile(sys.argv[1])\n"
                            "a = doc.audit()\n"
                            "print(len(doc.modelspace()) if not a.has_errors else -1)\" '" +
                            RealPath(windowsPath) + "' 2>/dev/null";
    std::FILE* p = ::popen(cmd.c_str(), "r");
    if (!p)
        return -2;
    char buf[64] = {0};
    // The output is read before pclose, which waits for the process and gives its exit status.
    const bool got = std::fgets(buf, sizeof buf, p) != nullptr;
    const int status = ::pclose(p);
    // An exception in the script ends Python with a non-zero status, so a file that cannot be
    // parsed gives -1, just as one with audit errors does. Callers treat that as a failure, not as
    // a missing reader.
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::atoi(buf);
}

// The sandbox needs the dwg folder before any test saves there; writing a small text file in it
// during set-up takes care of that.
class DwgFile : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        ASSERT_TRUE(host::sim::writeFile(L"C:\\dwg\\readme.txt", "drawings"));  // makes the folder
    }
    // The error log's text.
    std::string ErrorLog() { return FileBytes(L"C:\\QzError.log"); }
};

}  // namespace

// ---- saving ---------------------------------------------------------------------------

TEST_F(DwgFile, SaveDbOfNullAnswersZeroAndLogsNothing)
{
    EXPECT_EQ(CGUtilDb::SaveDb(nullptr), 0);
    EXPECT_TRUE(ErrorLog().empty());
}

TEST_F(DwgFile, SaveDbWritesOverTheFileReadAndLogsTheSave)
{
    WriteDrawing(kSource, 2, L"A");
    DbPtr db = Reload(kSource);
    ASSERT_TRUE(db);
    // Appended behind the two lines read from the file, so after saving it is expected at index 2,
    // on layer B.
    AddLine(db.get(), 7.0, L"B");
    ASSERT_EQ(CGUtilDb::SaveDb(db.get()), 1);
    // The saved database is dropped before the file is read again, so the check sees the file's
    // contents and nothing held in memory.
    db.reset();

    DbPtr back = Reload(kSource);
    ASSERT_TRUE(back);
    const std::vector<LineInfo> lines = Lines(back.get());
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].layer, L"B");
    const std::string log = ErrorLog();
    // The log holds bytes in GBK, so the expected text is converted before searching. The test
    // looks for a part of the log and does not fix what surrounds it.
    EXPECT_NE(log.find("[1002] " + Gbk(L"保存图纸: C:\\dwg\\source.dwg")), std::string::npos) << log;
    const int ez = EzdxfModelSpaceCount(kSource);
    // Just -2 skips the comparison. A result of -1 is still compared with 3 and fails the test.
    if (ez != -2) {
        EXPECT_EQ(ez, 3);
    }
}

TEST_F(DwgFile, SaveDbThatFailsAnswersZeroAndLogsNothing)
{
    WriteDrawing(kSource, 1, L"A");
    DbPtr db = Reload(kSource);
    ASSERT_TRUE(db);
    // Armed after the drawing has been written and read, because WriteDrawing saves too and would
    // use up the fault itself.
    host::sim::failNext(host::sim::Fault::Save, Acad::eFileAccessErr);
    EXPECT_EQ(CGUtilDb::SaveDb(db.get()), 0);
    EXPECT_TRUE(ErrorLog().empty());
    // A drawing never read nor saved has no file name to save to.
    DbPtr fresh(new AcDbDatabase(true, true));
    EXPECT_EQ(CGUtilDb::SaveDb(fresh.get()), 0);
}

TEST_F(DwgFile, SaveDbOfADocumentsDatabaseLocksItOnlyForTheSave)
{
    WriteDrawing(kSource, 1, L"A");
    AcApDocument* doc = host::sim::openDocument(kSource, false);
    ASSERT_TRUE(doc);
    AddLine(doc->database(), 5.0, L"B");
    // Counts lock changes. One lock and one unlock give 2; a lock that was never released would
    // give 1, and a second round would give 4.
    struct LockWatch : AcApDocManagerReactor {
        int changes = 0;
        void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode, AcAp::DocLockMode, AcAp::DocLockMode,
                                     const ACHAR*) override
        {
            ++changes;
        }
    } watch;
    // The reactor is attached just around the save, so opening the document and adding the line do
    // not count. It is removed before the first check, since a failed ASSERT leaves the function
    // and would otherwise leave a pointer to a destroyed stack object registered.
    acDocManager->addReactor(&watch);
    const int saved = CGUtilDb::SaveDb(doc->database());
    acDocManager->removeReactor(&watch);
    ASSERT_EQ(saved, 1);
    EXPECT_EQ(watch.changes, 2) << "locked and unlocked once";
    EXPECT_EQ(host::sim::lockCount(doc), 0);
    EXPECT_EQ(Lines(Reload(kSource).get()).size(), 2u);
}

// ---- copying the model space ----------------------------------------------------------

TEST_F(DwgFile, CloneCurDwgCopiesEntitiesLayersAndExtensionDictionaries)
{
    WriteDrawing(kSource, 3, L"SRC");
    // A line at y = 100 is already in the working drawing, so the test can tell appending from
    // replacing.
    AddLine(Db(), 100.0);
    ASSERT_EQ(CGUtilDb::CloneCurDwg(kSource), 1);
    const std::vector<LineInfo> lines = Lines(Db());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_DOUBLE_EQ(lines[0].y, 100.0);
    for (int i = 1; i < 4; ++i) {
        // Index 0 is the line that was there; the copies at 1, 2 and 3 have y = 0, 1 and 2, the
        // order of the source file.
        EXPECT_DOUBLE_EQ(lines[i].y, i - 1.0);
        EXPECT_EQ(lines[i].layer, L"SRC");
    }
    // WriteDrawing gave an extension entry to its first line, which is now at index 1.
    EXPECT_EQ(lines[1].extensionKey, L"SRC");
    EXPECT_TRUE(QzFun::cad::symbolExists(AcDbLayerTableRecord::desc(), L"src", Db()));
    EXPECT_TRUE(Alerts().empty());
    // The source file is only read.
    DbPtr source = Reload(kSource);
    ASSERT_TRUE(source);
    EXPECT_EQ(Lines(source.get()).size(), 3u);
}

TEST_F(DwgFile, CloneCurDwgRefusals)
{
    // In this test the source path holds the drawing without entities, and the destination path is
    // merely a drawing with something to copy.
    WriteDrawing(kSource, 0, L"A");
    WriteDrawing(kDest, 2, L"A");
    struct Case {
        const char* name;
        const wchar_t* path;
        host::sim::Fault fault;
        int skip;
        std::vector<std::wstring> alerts;
    };
    // A skip of -1 means that no fault is armed. With 0 the first deep clone fails, which is the
    // copy out of the source; with 1 that one passes and the second fails, which is the insert
    // into the working drawing. An empty source answers 0 without an alert.
    const Case cases[] = {
        {"missing file", kMissing, host::sim::Fault::Alloc, -1, {L"Error reading DWG!"}},
        {"empty model space", kSource, host::sim::Fault::Alloc, -1, {}},
        {"copy refused", kDest, host::sim::Fault::DeepClone, 0, {L"wblock failed!"}},
        {"insert refused", kDest, host::sim::Fault::DeepClone, 1, {L"insert failed!"}},
    };
    for (const Case& c : cases) {
        // Alerts pile up over the loop, so they are cleared before the call to leave just this
        // row's messages.
        host::sim::clearShown();
        if (c.skip >= 0)
            host::sim::failNext(c.fault, Acad::eOutOfMemory, 1, c.skip);
        EXPECT_EQ(CGUtilDb::CloneCurDwg(c.path), 0) << c.name;
        EXPECT_EQ(Alerts(), c.alerts) << c.name;
        EXPECT_EQ(ModelSpaceIds().length(), 0) << c.name;
        // Removes a fault that the row did not use up, so that it cannot strike in the next one.
        host::sim::clearFaults();
    }
}

TEST_F(DwgFile, CloneCurDwgWithoutWorkingDatabaseAlertsNoDatabase)
{
    WriteDrawing(kSource, 1, L"A");
    AcDbDatabase* working = Db();
    // The working database is taken away just for the call and put back before the checks, so that
    // they and the tear-down run with it in place. The source file is good, so the alert has to
    // come from the absent database.
    host::sim::setWorkingDatabase(nullptr);
    EXPECT_EQ(CGUtilDb::CloneCurDwg(kSource), 0);
    host::sim::setWorkingDatabase(working);
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"No database!"});
}

TEST_F(DwgFile, CloneDwgAddsTheSourceToTheDestinationFile)
{
    WriteDrawing(kSource, 3, L"SRC");
    WriteDrawing(kDest, 2, L"DST", 50.0);
    ASSERT_EQ(CGUtilDb::CloneDwg(kSource, kDest), 1);
    DbPtr dest = Reload(kDest);
    ASSERT_TRUE(dest);
    const std::vector<LineInfo> lines = Lines(dest.get());
    // The two destination lines come first, then the three copies. Index 2 is thus the first
    // source line, the one with the extension entry, and index 4 the last, at y = 2.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].layer, L"DST");
    EXPECT_EQ(lines[0].extensionKey, L"DST");
    EXPECT_EQ(lines[2].layer, L"SRC");
    EXPECT_EQ(lines[2].extensionKey, L"SRC");
    EXPECT_DOUBLE_EQ(lines[4].y, 2.0);
    const int ez = EzdxfModelSpaceCount(kDest);
    if (ez != -2) {
        EXPECT_EQ(ez, 5);
    }
    // Frees the database read from the destination before that file is rewritten.
    dest.reset();
    // Cloning again appends again.
    ASSERT_EQ(CGUtilDb::CloneDwg(kSource, kDest), 1);
    dest = Reload(kDest);
    // 5 + 3 = 8: lines that were copied earlier are not recognised and are added a second time.
    EXPECT_EQ(Lines(dest.get()).size(), 8u);
}

TEST_F(DwgFile, CloneDwgWithFailedInsertAnswersZeroAndLeavesTheDestinationAsItWas)
{
    WriteDrawing(kSource, 3, L"SRC");
    WriteDrawing(kDest, 2, L"DST");
    const std::string before = FileBytes(kDest);
    // Fails one deep clone after letting one pass, so the copy succeeds and the insert is refused.
    // Comparing the file byte by byte then shows that it was not even rewritten with the same
    // contents.
    host::sim::failNext(host::sim::Fault::DeepClone, Acad::eOutOfMemory, 1, 1);
    EXPECT_EQ(CGUtilDb::CloneDwg(kSource, kDest), 0);
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"insert failed!"});
    EXPECT_EQ(FileBytes(kDest), before);
}

TEST_F(DwgFile, CloneDwgWithFailedSaveAnswersZero)
{
    WriteDrawing(kSource, 1, L"SRC");
    WriteDrawing(kDest, 1, L"DST");
    // Set after both files exist, as their creation also goes through a save. The copy itself
    // succeeds in memory, yet the file must still hold its single line.
    host::sim::failNext(host::sim::Fault::Save, Acad::eFileAccessErr);
    EXPECT_EQ(CGUtilDb::CloneDwg(kSource, kDest), 0);
    EXPECT_EQ(Lines(Reload(kDest).get()).size(), 1u);
}

TEST_F(DwgFile, CloneDwgWithMissingDestinationAlerts)
{
    WriteDrawing(kSource, 1, L"SRC");
    EXPECT_EQ(CGUtilDb::CloneDwg(kSource, kMissing), 0);
    EXPECT_EQ(Alerts(), std::vector<std::wstring>{L"Error reading DWG!"});
    // The refusal must not leave a new file at the destination path.
    EXPECT_TRUE(FileBytes(kMissing).empty());
}

// ---- clearing -------------------------------------------------------------------------

TEST_F(DwgFile, ClearDwgFileErasesTheModelSpaceKeepsTheRecordsAndRestoresDemandLoad)
{
    WriteDrawing(kSource, 4, L"KEEP");
    // The variable is set to 1 here and to 3 in the next test, so a service that restored some
    // fixed value would fail one of them.
    ASSERT_EQ(QzFun::cad::setSysVar(L"DEMANDLOAD", 1), Acad::eOk);
    ASSERT_EQ(CGUtilDb::ClearDwgFile(kSource), 1);
    // Starts at -1 so that a read that did not succeed is not taken for a restored value.
    int demandLoad = -1;
    QzFun::cad::getSysVar(L"DEMANDLOAD", demandLoad);
    EXPECT_EQ(demandLoad, 1);
    DbPtr back = Reload(kSource);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Lines(back.get()).empty());
    // Clearing concerns entities: the layer they were on is still in the saved file, although
    // nothing uses it any more.
    EXPECT_TRUE(QzFun::cad::symbolExists(AcDbLayerTableRecord::desc(), L"KEEP", back.get()));
    const int ez = EzdxfModelSpaceCount(kSource);
    if (ez != -2) {
        EXPECT_EQ(ez, 0);
    }
}

TEST_F(DwgFile, ClearDwgFileOfMissingFileLogsThePathAndRestoresDemandLoad)
{
    ASSERT_EQ(QzFun::cad::setSysVar(L"DEMANDLOAD", 3), Acad::eOk);
    EXPECT_EQ(CGUtilDb::ClearDwgFile(kMissing), 0);
    int demandLoad = -1;
    QzFun::cad::getSysVar(L"DEMANDLOAD", demandLoad);
    EXPECT_EQ(demandLoad, 3);
    const std::string log = ErrorLog();
    // Here the failure goes to the log together with the path, and no alert is shown, unlike the
    // clone services for the same kind of error.
    EXPECT_NE(log.find("[1000] Error reading DWG!C:\\dwg\\missing.dwg"), std::string::npos) << log;
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(DwgFile, ClearDwgFileWithFailedSaveAnswersZeroAndKeepsTheFile)
{
    WriteDrawing(kSource, 2, L"A");
    // The entities are erased in memory before the save is refused, so the two lines read back
    // show that the file was left alone.
    host::sim::failNext(host::sim::Fault::Save, Acad::eFileAccessErr);
    EXPECT_EQ(CGUtilDb::ClearDwgFile(kSource), 0);
    EXPECT_EQ(Lines(Reload(kSource).get()).size(), 2u);
}

TEST_F(DwgFile, ClearCurDwgFileErasesTheCurrentDrawingWithoutSaving)
{
    AddLine(Db(), 1.0);
    AddLine(Db(), 2.0);
    ASSERT_EQ(CGUtilDb::ClearCurDwgFile(), 1);
    EXPECT_EQ(ModelSpaceIds().length(), 0);
    // Nothing was written under the drawing's name: the change stays in memory.
    EXPECT_TRUE(FileBytes(L"C:\\Drawing1.dwg").empty());
}

// ---- documents ------------------------------------------------------------------------

TEST_F(DwgFile, ActiveDocumentMatchesTitleFilePartOrNameWithoutExtension)
{
    WriteDrawing(kSource, 1, L"A");
    WriteDrawing(kDest, 1, L"B");
    AcApDocument* first = acDocManager->curDocument();
    AcApDocument* source = host::sim::openDocument(kSource, false);
    AcApDocument* dest = host::sim::openDocument(kDest, false);
    ASSERT_TRUE(source && dest);
    struct Case {
        const wchar_t* name;
        AcApDocument* expected;
    };
    // Neighbouring rows expect different documents, so a row cannot pass merely because the right
    // document was still active from the one before. The spellings also vary in case.
    const Case cases[] = {
        {L"source.dwg", source}, {L"DEST.DWG", dest}, {L"Source", source}, {L"drawing1", first}, {L"dEsT", dest},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CGUtilDb::ActiveDocument(c.name), 1) << c.name;
        EXPECT_EQ(acDocManager->mdiActiveDocument(), c.expected) << c.name;
    }
}

TEST_F(DwgFile, ActiveDocumentMatchingNothingAnswersZeroAndChangesNothing)
{
    WriteDrawing(kSource, 1, L"A");
    // Read before the second document is opened; the checks in the loop therefore also rely on
    // opening it without making it active.
    AcApDocument* before = acDocManager->mdiActiveDocument();
    ASSERT_TRUE(host::sim::openDocument(kSource, false));
    // Beginnings of a name, a cut-off extension, the extension alone and the full path do not
    // count as matches: a name has to fit completely.
    for (const wchar_t* name : {L"", L"sour", L"source.dw", L"C:\\dwg\\source.dwg", L".dwg"}) {
        EXPECT_EQ(CGUtilDb::ActiveDocument(name), 0) << name;
        EXPECT_EQ(acDocManager->mdiActiveDocument(), before);
    }
}

TEST_F(DwgFile, ActiveDocumentWhileActivationIsDisabledAnswersZero)
{
    WriteDrawing(kSource, 1, L"A");
    AcApDocument* before = acDocManager->mdiActiveDocument();
    ASSERT_TRUE(host::sim::openDocument(kSource, false));
    ASSERT_EQ(acDocManager->disableDocumentActivation(), Acad::eOk);
    // The name would match an open document, so the 0 comes from the disabled activation alone. It
    // is enabled again right afterwards, because the setting would otherwise outlast this test.
    EXPECT_EQ(CGUtilDb::ActiveDocument(L"source"), 0);
    acDocManager->enableDocumentActivation();
    EXPECT_EQ(acDocManager->mdiActiveDocument(), before);
}

TEST_F(DwgFile, GetOpenDWGDocFileNameGivesTheDocumentsElseTheDatabasesFileName)
{
    WriteDrawing(kSource, 1, L"A");
    AcApDocument* doc = host::sim::openDocument(kSource, false);
    ASSERT_TRUE(doc);
    const wchar_t* name = nullptr;
    ASSERT_EQ(CGUtilDb::GetOpenDWGDocFileName(doc->database(), name), 1);
    EXPECT_STREQ(name, L"C:\\dwg\\source.dwg");

    WriteDrawing(kDest, 1, L"A");
    // This database belongs to no document, so the answer has to come from the file name the
    // database itself keeps.
    DbPtr side = Reload(kDest);
    ASSERT_EQ(CGUtilDb::GetOpenDWGDocFileName(side.get(), name), 1);
    EXPECT_STREQ(name, L"C:\\dwg\\dest.dwg");

    const wchar_t sentinel[] = L"unchanged";
    name = sentinel;
    EXPECT_EQ(CGUtilDb::GetOpenDWGDocFileName(nullptr, name), 0);
    // Compares addresses, not text: the pointer must not have been touched at all.
    EXPECT_EQ(name, sentinel);
}

// ---- symbol tables --------------------------------------------------------------------

TEST_F(DwgFile, SymbolIdToName)
{
    CString name = L"sentinel";
    // The three outcomes treat the text differently: a null id writes a fixed label although it
    // reports an error, an id that is no symbol record leaves the text as it was, and a record
    // gives its name.
    EXPECT_EQ(QzFun::cad::symbolIdToName(AcDbObjectId::kNull, name), Acad::eNullObjectId);
    EXPECT_EQ(name, L"AcDbObjectId::kNull");

    name = L"sentinel";
    EXPECT_EQ(QzFun::cad::symbolIdToName(AddLine(Db(), 0.0), name), Acad::eInvalidInput);
    EXPECT_EQ(name, L"sentinel");

    EXPECT_EQ(QzFun::cad::symbolIdToName(Db()->layerZero(), name), Acad::eOk);
    EXPECT_EQ(name, L"0");
    EXPECT_EQ(QzFun::cad::symbolIdToName(Db()->continuousLinetype(), name), Acad::eOk);
    EXPECT_EQ(name, L"Continuous");
}

TEST_F(DwgFile, OpenSymbolTableChoosesTheTableByRecordClass)
{
    struct Case {
        AcRxClass* record;
        AcRxClass* table;  // null: no table
    };
    // Pairs a record class with the table that holds it. The last two rows, a class that is no
    // symbol record and a null class, must give no table.
    const Case cases[] = {
        {AcDbBlockTableRecord::desc(), AcDbBlockTable::desc()},
        {AcDbDimStyleTableRecord::desc(), AcDbDimStyleTable::desc()},
        {AcDbLayerTableRecord::desc(), AcDbLayerTable::desc()},
        {AcDbLinetypeTableRecord::desc(), AcDbLinetypeTable::desc()},
        {AcDbTextStyleTableRecord::desc(), AcDbTextStyleTable::desc()},
        {AcDbRegAppTableRecord::desc(), AcDbRegAppTable::desc()},
        {AcDbUCSTableRecord::desc(), AcDbUCSTable::desc()},
        {AcDbViewTableRecord::desc(), AcDbViewTable::desc()},
        {AcDbViewportTableRecord::desc(), AcDbViewportTable::desc()},
        {AcDbLine::desc(), nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* label = c.record ? "record class" : "null class";
        AcDbSymbolTable* table = QzFun::cad::openSymbolTable(c.record, AcDb::kForWrite, Db());
        if (!c.table) {
            EXPECT_EQ(table, nullptr) << label;
            continue;
        }
        ASSERT_NE(table, nullptr) << c.table->name();
        // isA gives the exact class, so a table of another kind cannot pass. Each table is closed
        // before the next row, as it was opened for write.
        EXPECT_EQ(table->isA(), c.table);
        EXPECT_TRUE(table->isWriteEnabled());
        table->close();
    }
    EXPECT_EQ(QzFun::cad::openSymbolTable(AcDbLayerTableRecord::desc(), AcDb::kForRead, nullptr), nullptr);
}

TEST_F(DwgFile, NameToSymbolIdAndSymbolExists)
{
    AcRxClass* layer = AcDbLayerTableRecord::desc();
    AddLine(Db(), 0.0, L"Walls");
    AcDbObjectId id;
    EXPECT_EQ(QzFun::cad::nameToSymbolId(layer, L"WALLS", id, Db()), Acad::eOk);
    CString name;
    QzFun::cad::symbolIdToName(id, name);
    // The look-up ignores case, but the stored spelling is kept: asked for as WALLS, the record
    // still answers Walls.
    EXPECT_EQ(name, L"Walls");
    EXPECT_TRUE(QzFun::cad::symbolExists(layer, L"walls", Db()));

    const AcDbObjectId before = id;
    // An unknown name gives eKeyNotFound, while a null name or an unfitting class gives
    // eInvalidInput. None of the three may change the id, which one comparison afterwards
    // confirms.
    EXPECT_EQ(QzFun::cad::nameToSymbolId(layer, L"Doors", id, Db()), Acad::eKeyNotFound);
    EXPECT_EQ(QzFun::cad::nameToSymbolId(layer, nullptr, id, Db()), Acad::eInvalidInput);
    EXPECT_EQ(QzFun::cad::nameToSymbolId(AcDbLine::desc(), L"Walls", id, Db()), Acad::eInvalidInput);
    EXPECT_EQ(id, before);
    EXPECT_FALSE(QzFun::cad::symbolExists(layer, L"Doors", Db()));
    EXPECT_FALSE(QzFun::cad::symbolExists(layer, nullptr, Db()));
    EXPECT_FALSE(QzFun::cad::symbolExists(AcDbLine::desc(), L"Walls", Db()));
}

// ---- line types -----------------------------------------------------------------------

int LineTypeCount(AcDbDatabase* db)
{
    // Counts the records so that a test can tell a line type that was found from one that was
    // loaded. It gives -1 if the table does not open, and it frees the iterator before closing the
    // table.
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return -1;
    AcDbLinetypeTableIterator* it = nullptr;
    table->newIterator(it);
    int n = 0;
    for (; !it->done(); it->step())
        ++n;
    delete it;
    table->close();
    return n;
}

TEST_F(DwgFile, CreateLineTypeBySysPathFindsOrLoadsFromTheDefaultFile)
{
    const int before = LineTypeCount(Db());
    AcDbObjectId id;
    // Already in the drawing under another spelling, so it is found and the count stays the same.
    ASSERT_EQ(QzFun::cad::CreateLineTypeBySysPath(CString(L"continuous"), id), 1);
    EXPECT_EQ(id, Db()->continuousLinetype());
    EXPECT_EQ(LineTypeCount(Db()), before);

    ASSERT_EQ(QzFun::cad::CreateLineTypeBySysPath(CString(L"Center"), id), 1);
    CString name;
    EXPECT_EQ(QzFun::cad::symbolIdToName(id, name), Acad::eOk);
    // The record takes the spelling of the definition file, not that of the request.
    EXPECT_EQ(name, L"CENTER");
    EXPECT_EQ(LineTypeCount(Db()), before + 1);
    AcDbLinetypeTableRecord* rec = nullptr;
    ASSERT_EQ(acdbOpenObject(rec, id, AcDb::kForRead), Acad::eOk);
    // Checks the pattern too, as a record that had the right name but no dashes would pass the
    // name check.
    EXPECT_EQ(rec->numDashes(), 4);
    EXPECT_DOUBLE_EQ(rec->patternLength(), 45.0);
    rec->close();

    EXPECT_EQ(QzFun::cad::CreateLineTypeBySysPath(CString(L"NoSuchType"), id), 0);
    // An unknown name clears the id, whereas a call without a name, tested next, leaves it alone.
    // The id is therefore set to a non-null marker in between.
    EXPECT_TRUE(id.isNull());

    const AcDbObjectId sentinel = Db()->layerZero();
    id = sentinel;
    EXPECT_EQ(QzFun::cad::CreateLineTypeBySysPath(CString(), id), 0);
    EXPECT_EQ(id, sentinel);
}

TEST_F(DwgFile, CreateLineTypeBySysPathLoadsIntoTheGivenDatabase)
{
    DbPtr side(new AcDbDatabase(true, true));
    AcDbObjectId id;
    ASSERT_EQ(QzFun::cad::CreateLineTypeBySysPath(side.get(), CString(L"HIDDEN"), id), 1);
    EXPECT_TRUE(QzFun::cad::symbolExists(AcDbLinetypeTableRecord::desc(), L"hidden", side.get()));
    // The working drawing must not receive the line type when another database was passed.
    EXPECT_FALSE(QzFun::cad::symbolExists(AcDbLinetypeTableRecord::desc(), L"hidden", Db()));
    EXPECT_EQ(QzFun::cad::CreateLineTypeBySysPath(nullptr, CString(L"HIDDEN"), id), 0);
}

TEST_F(DwgFile, LoadLineTypeFromFile)
{
    // The file defines a single type: a header with name and description, then a pattern of a dash
    // of 2 and a gap of 1.
    ASSERT_TRUE(host::sim::writeFile(L"C:\\lin\\mine.lin", "*RAIL,Rail\nA,2,-1\n"));
    struct Case {
        const char* name;
        const wchar_t* lineType;
        const wchar_t* file;
        int expected;
    };
    // The order of the rows matters. The first four load nothing, the fifth loads RAIL under a
    // lower-case name, and the sixth answers 0 because the fifth has already put it there.
    const Case cases[] = {
        {"empty name", L"", L"C:\\lin\\mine.lin", 0},
        {"empty file", L"RAIL", L"", 0},
        {"missing file", L"RAIL", L"C:\\lin\\none.lin", 0},
        {"not in the file", L"TRACK", L"C:\\lin\\mine.lin", 0},
        {"loaded", L"rail", L"C:\\lin\\mine.lin", 1},
        {"already there", L"RAIL", L"C:\\lin\\mine.lin", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QzFun::cad::LoadLineTypeFromFile(CString(c.lineType), CString(c.file)), c.expected) << c.name;
    EXPECT_TRUE(QzFun::cad::symbolExists(AcDbLinetypeTableRecord::desc(), L"RAIL", Db()));
    // A null database is refused even though the name and the file are good.
    EXPECT_EQ(QzFun::cad::LoadLineTypeFromFile(nullptr, CString(L"RAIL"), CString(L"C:\\lin\\mine.lin")), 0);
    // The default-file form counts a line type already there as had.
    EXPECT_EQ(QzFun::cad::LoadLineTypeFromDefaultFile(CString(L"RAIL")), 1);
    EXPECT_EQ(QzFun::cad::LoadLineTypeFromDefaultFile(CString(L"DASHDOT")), 1);
    EXPECT_EQ(QzFun::cad::LoadLineTypeFromDefaultFile(CString()), 0);
}
