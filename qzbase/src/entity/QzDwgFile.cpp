// CGUtilDb: procedures on whole drawings - saving a database, copying the model space of a
// drawing file into the working drawing or into another file, clearing a file's or the
// current drawing's model space, activating a document by name, document file names.
#include <memory>

#include <companion/Telvance.h>

#include "qzbase/entity/CGUtilDb.h"
#include "qzbase/frame/QzSysVar.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// File sharing modes for the three roles a drawing file plays here.
const int kShareSource = _SH_DENYNO;   // read while others may read and write
const int kShareDest = _SH_DENYWR;     // read, then saved over
const int kShareClear = _SH_DENYRW;    // read, cleared, saved over

using SideDb = std::unique_ptr<AcDbDatabase>;

// A drawing file read into a database of its own (no default drawing, not a document's),
// or null when the read fails. The caller owns the database.
SideDb ReadSideDb(const CString& path, int shareMode)
{
    SideDb db(new AcDbDatabase(false, false));
    if (db->readDwgFile(path, shareMode, false, nullptr) != Acad::eOk)
        return nullptr;
    return db;
}

// Saves to fileName over the file there, keeping a backup, in the current format.
Acad::ErrorStatus SaveTo(AcDbDatabase* db, const wchar_t* fileName)
{
    return db->saveAs(fileName, true, AcDb::kDHL_2400, nullptr);
}

// Erases every entity of the database's model space; one that does not open is skipped.
// 0 when the model space cannot be walked.
int EraseModelSpace(AcDbDatabase* db)
{
    AcDbBlockTableRecordIterator* it = CGUtilDb::GetModelSpaceRecordIterator(db);
    if (!it)
        return 0;
    for (; !it->done(); it->step()) {
        AcDbEntity* entity = nullptr;
        if (it->getEntity(entity, AcDb::kForWrite) != Acad::eOk)
            continue;
        entity->erase();
        entity->close();
    }
    delete it;
    return 1;
}

// Copies the model-space entities of the source file into a new temporary database
// (base point at the origin), their extension dictionaries hard-owned so that they go
// along. 1 with temp set (owned by the caller); 0 with temp null after a failed read
// (alert), an unwalkable or empty model space (silent) or a failed copy (alert).
int WblockModelSpace(const CString& sourcePath, SideDb& temp)
{
    temp.reset();
    SideDb source = ReadSideDb(sourcePath, kShareSource);
    if (!source) {
        acedAlert(L"Error reading DWG!");
        return 0;
    }
    AcDbBlockTableRecordIterator* it = CGUtilDb::GetModelSpaceRecordIterator(source.get());
    if (!it)
        return 0;
    AcDbObjectIdArray ids;
    for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) != Acad::eOk)
            continue;
        ids.append(id);
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk)
            continue;
        const AcDbObjectId dictId = entity->extensionDictionary();
        AcDbDictionary* dict = nullptr;
        if (!dictId.isNull() && acdbOpenObject(dict, dictId, AcDb::kForWrite) == Acad::eOk) {
            dict->setTreatElementsAsHard(true);
            dict->close();
        }
        entity->close();
    }
    delete it;
    if (ids.isEmpty())
        return 0;
    AcDbDatabase* copy = nullptr;
    if (source->wblock(copy, ids, AcGePoint3d::kOrigin) != Acad::eOk || !copy) {
        delete copy;
        acedAlert(L"wblock failed!");
        return 0;
    }
    temp.reset(copy);
    return 1;
}

// Inserts the temporary database into the target unchanged in place: 1, or 0 with the
// alert "insert failed!" (the target is then unchanged).
int InsertInto(AcDbDatabase* target, AcDbDatabase* temp)
{
    if (target->insert(AcGeMatrix3d::kIdentity, temp, true) != Acad::eOk) {
        acedAlert(L"insert failed!");
        return 0;
    }
    return 1;
}

// Holds the host variable DEMANDLOAD at a value for its life, then puts back the value
// it had (nothing is put back when it could not be read).
class DemandLoadScope {
public:
    explicit DemandLoadScope(int value)
    {
        m_saved = QzFun::cad::getSysVar(L"DEMANDLOAD", m_old) == Acad::eOk;
        if (m_saved)
            QzFun::cad::setSysVar(L"DEMANDLOAD", value);
    }
    ~DemandLoadScope()
    {
        if (m_saved)
            QzFun::cad::setSysVar(L"DEMANDLOAD", m_old);
    }
    DemandLoadScope(const DemandLoadScope&) = delete;
    DemandLoadScope& operator=(const DemandLoadScope&) = delete;

private:
    int m_old = 0;
    bool m_saved = false;
};

}  // namespace

int CGUtilDb::SaveDb(AcDbDatabase* database)
{
    if (!database)
        return 0;
    AcAxDocLock lock(database, AcAxDocLock::kNormal);
    const wchar_t* fileName = database->originalFileName();
    if (!fileName || SaveTo(database, fileName) != Acad::eOk)
        return 0;
    QZERROR::PrintInfo(CString(L"保存图纸: ") + fileName, 1002);
    return 1;
}

void CGUtilDb::SaveCurDb()
{
    SaveDb(acdbHostApplicationServices()->workingDatabase());
}

int CGUtilDb::CloneCurDwg(CString sourcePath)
{
    SideDb temp;
    if (!WblockModelSpace(sourcePath, temp))
        return 0;
    AcDbDatabase* target = acdbHostApplicationServices()->workingDatabase();
    if (!target) {
        acedAlert(L"No database!");
        return 0;
    }
    return InsertInto(target, temp.get());
}

int CGUtilDb::CloneDwg(CString sourcePath, CString destPath)
{
    SideDb temp;
    if (!WblockModelSpace(sourcePath, temp))
        return 0;
    SideDb dest = ReadSideDb(destPath, kShareDest);
    if (!dest) {
        acedAlert(L"Error reading DWG!");
        return 0;
    }
    // A refused insert leaves the destination as it was: nothing to save.
    if (!InsertInto(dest.get(), temp.get()))
        return 0;
    temp.reset();
    return SaveTo(dest.get(), destPath) == Acad::eOk ? 1 : 0;
}

int CGUtilDb::ClearDwgFile(CString path)
{
    DemandLoadScope demandLoad(2);
    SideDb db = ReadSideDb(path, kShareClear);
    if (!db) {
        QZERROR::PrintInfo(CString(L"Error reading DWG!") + path, 1000);
        return 0;
    }
    if (!EraseModelSpace(db.get()))
        return 0;
    return SaveTo(db.get(), path) == Acad::eOk ? 1 : 0;
}

int CGUtilDb::ClearCurDwgFile()
{
    AcApDocument* doc = acDocManager->curDocument();
    if (!doc)
        return 0;
    return EraseModelSpace(doc->database());
}

int CGUtilDb::ActiveDocument(CString name)
{
    if (name.IsEmpty())
        return 0;
    name.MakeUpper();
    AcApDocumentIterator* it = QZ_TRACK(acDocManager->newAcApDocumentIterator());
    if (!it)
        return 0;
    int result = 0;
    for (; !it->done(); it->step()) {
        AcApDocument* doc = it->document();
        if (!doc)
            continue;
        CString title = doc->docTitle();
        title.MakeUpper();
        const CString file = title.Mid(title.ReverseFind(L'\\') + 1);
        const bool withoutExtension = file.GetLength() > 4 && name == file.Left(file.GetLength() - 4);
        if (name == title || name == file || withoutExtension) {
            result = acDocManager->activateDocument(doc, false) == Acad::eOk ? 1 : 0;
            break;
        }
    }
    QZ_UNTRACK(it);
    delete it;
    return result;
}

int CGUtilDb::GetOpenDWGDocFileName(AcDbDatabase* database, const wchar_t*& name)
{
    if (!database)
        return 0;
    AcApDocument* doc = acDocManager->document(database);
    name = doc ? doc->fileName() : database->originalFileName();
    return 1;
}

int CGUtilDb::copyEntities(AcDbDatabase*, AcDbDatabase*)
{
    return 1;
}
