// Symbol tables and line types: record ids and names, look-ups by record class, and line
// types found in the drawing or loaded from a line-type file.
#include "qzbase/entity/QzDwgFile.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzPath.h"

namespace QzFun::cad {
namespace {

const wchar_t kDefaultLineTypeFile[] = L"acadiso.lin";


template <class Table>
AcDbSymbolTable* OpenTable(AcDbDatabase* database, AcDb::OpenMode mode)
{
    Table* table = nullptr;
    if (database->getSymbolTable(table, mode) != Acad::eOk)
        return nullptr;
    return table;
}

}  // namespace

Acad::ErrorStatus symbolIdToName(const AcDbObjectId& symbolId, CString& name)
{
    if (symbolId.isNull()) {
        name = L"AcDbObjectId::kNull";
        return Acad::eNullObjectId;
    }
    AcDbSymbolTableRecord* record = nullptr;
    if (acdbOpenObject(record, symbolId, AcDb::kForRead) != Acad::eOk)
        return Acad::eInvalidInput;
    const wchar_t* text = nullptr;
    const Acad::ErrorStatus es = record->getName(text);
    if (es == Acad::eOk && text)
        name = text;
    record->close();
    return es == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
}

Acad::ErrorStatus nameToSymbolId(AcRxClass* recordClass, const wchar_t* name, AcDbObjectId& recordId,
                                 AcDbDatabase* database)
{
    if (!name)
        return Acad::eInvalidInput;
    AcDbSymbolTable* table = openSymbolTable(recordClass, AcDb::kForRead, database);
    if (!table)
        return Acad::eInvalidInput;
    const Acad::ErrorStatus es = table->getAt(name, recordId, false);
    table->close();
    return es;
}

bool symbolExists(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* database)
{
    if (!name)
        return false;
    AcDbSymbolTable* table = openSymbolTable(recordClass, AcDb::kForRead, database);
    if (!table)
        return false;
    const bool found = table->has(name);
    table->close();
    return found;
}

AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* database)
{
    if (!recordClass || !database)
        return nullptr;
    if (recordClass->isDerivedFrom(AcDbBlockTableRecord::desc()))
        return OpenTable<AcDbBlockTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbDimStyleTableRecord::desc()))
        return OpenTable<AcDbDimStyleTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbLayerTableRecord::desc()))
        return OpenTable<AcDbLayerTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbLinetypeTableRecord::desc()))
        return OpenTable<AcDbLinetypeTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbTextStyleTableRecord::desc()))
        return OpenTable<AcDbTextStyleTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbRegAppTableRecord::desc()))
        return OpenTable<AcDbRegAppTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbUCSTableRecord::desc()))
        return OpenTable<AcDbUCSTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbViewTableRecord::desc()))
        return OpenTable<AcDbViewTable>(database, mode);
    if (recordClass->isDerivedFrom(AcDbViewportTableRecord::desc()))
        return OpenTable<AcDbViewportTable>(database, mode);
    return nullptr;
}

int CreateLineTypeBySysPath(const CString& name, AcDbObjectId& id)
{
    try {
        if (name.IsEmpty())
            return 0;
        return CreateLineTypeBySysPath(acdbHostApplicationServices()->workingDatabase(), name, id);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile CreateLineTypeBySysPath 1");
        return 0;
    }
}

int CreateLineTypeBySysPath(AcDbDatabase* database, const CString& name, AcDbObjectId& id)
{
    try {
        if (name.IsEmpty())
            return 0;
        id = AcDbObjectId::kNull;
        if (!database)
            return 0;
        AcRxClass* recordClass = AcDbLinetypeTableRecord::desc();
        if (!symbolExists(recordClass, name, database) && LoadLineTypeFromDefaultFile(database, name) != 1)
            return 0;
        return nameToSymbolId(recordClass, name, id, database) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile CreateLineTypeBySysPath 2");
        return 0;
    }
}

int LoadLineTypeFromDefaultFile(const CString& name)
{
    try {
        if (name.IsEmpty())
            return 0;
        return LoadLineTypeFromDefaultFile(acdbHostApplicationServices()->workingDatabase(), name);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile LoadLineTypeFromDefaultFile 1");
        return 0;
    }
}

int LoadLineTypeFromDefaultFile(AcDbDatabase* database, const CString& name)
{
    try {
        if (name.IsEmpty() || !database)
            return 0;
        // A line type the drawing has already is what the callers want: no load.
        if (symbolExists(AcDbLinetypeTableRecord::desc(), name, database))
            return 1;
        CString folder;
        if (!GetCadPath(folder) || folder.IsEmpty())
            return 0;
        return LoadLineTypeFromFile(database, name, folder + kDefaultLineTypeFile);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile LoadLineTypeFromDefaultFile 2");
        return 0;
    }
}

int LoadLineTypeFromFile(const CString& name, const CString& fileName)
{
    try {
        if (name.IsEmpty() || fileName.IsEmpty())
            return 0;
        return LoadLineTypeFromFile(acdbHostApplicationServices()->workingDatabase(), name, fileName);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile LoadLineTypeFromFile 1");
        return 0;
    }
}

int LoadLineTypeFromFile(AcDbDatabase* database, const CString& name, const CString& fileName)
{
    try {
        if (name.IsEmpty() || fileName.IsEmpty() || !database)
            return 0;
        return database->loadLineTypeFile(name, fileName) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDwgFile LoadLineTypeFromFile 2");
        return 0;
    }
}

}  // namespace QzFun::cad
