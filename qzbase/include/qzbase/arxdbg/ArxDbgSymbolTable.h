// Symbol-table look-ups by record class, as the typed extended-data writers use them
// to check a layer name.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzData {

// The symbol table whose records are of recordClass (block, dimension style, layer,
// line type, text style, registered application, UCS, view or viewport), opened in
// mode; the caller closes it. Null on failure, after printing the status
// (eInvalidInput for any other class).
QZBASE_API AcDbSymbolTable* OpenSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* db);
// True when that table of db holds a record named name; false when it cannot be opened.
QZBASE_API bool SymbolTableHasRecord(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* db);

}  // namespace QzData
