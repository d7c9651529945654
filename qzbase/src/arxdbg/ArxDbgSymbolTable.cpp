// Symbol-table look-ups by record class.
#include "qzbase/arxdbg/ArxDbgSymbolTable.h"

#include "qzbase/arxdbg/ArxDbgUtils.h"

namespace QzData {

namespace {

template <class Table>
Acad::ErrorStatus openTable(AcDbDatabase* db, AcDb::OpenMode mode, AcDbSymbolTable*& out)
{
    Table* table = nullptr;
    Acad::ErrorStatus es = db->getSymbolTable(table, mode);
    out = table;
    return es;
}

}  // namespace

AcDbSymbolTable* OpenSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db)
{
    AcDbSymbolTable* table = nullptr;
    Acad::ErrorStatus es = Acad::eInvalidInput;
    if (!db || !recordClass)
        es = db ? Acad::eInvalidInput : Acad::eNoDatabase;
    else if (recordClass == AcDbBlockTableRecord::desc())
        es = openTable<AcDbBlockTable>(db, mode, table);
    else if (recordClass == AcDbDimStyleTableRecord::desc())
        es = openTable<AcDbDimStyleTable>(db, mode, table);
    else if (recordClass == AcDbLayerTableRecord::desc())
        es = openTable<AcDbLayerTable>(db, mode, table);
    else if (recordClass == AcDbLinetypeTableRecord::desc())
        es = openTable<AcDbLinetypeTable>(db, mode, table);
    else if (recordClass == AcDbTextStyleTableRecord::desc())
        es = openTable<AcDbTextStyleTable>(db, mode, table);
    else if (recordClass == AcDbRegAppTableRecord::desc())
        es = openTable<AcDbRegAppTable>(db, mode, table);
    else if (recordClass == AcDbUCSTableRecord::desc())
        es = openTable<AcDbUCSTable>(db, mode, table);
    else if (recordClass == AcDbViewTableRecord::desc())
        es = openTable<AcDbViewTable>(db, mode, table);
    else if (recordClass == AcDbViewportTableRecord::desc())
        es = openTable<AcDbViewportTable>(db, mode, table);
    if (es != Acad::eOk) {
        PrintArxError(es);
        return nullptr;
    }
    return table;
}

bool SymbolTableHasRecord(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* db)
{
    AcDbSymbolTable* table = OpenSymbolTable(recordClass, AcDb::kForRead, db);
    if (!table)
        return false;
    bool has = name && table->has(name);
    table->close();
    return has;
}

}  // namespace QzData
