// Symbol tables and line types of a drawing database: record ids and names, record
// look-ups, opening a table by the class of its records, and line types found in the
// drawing or loaded from a line-type file.
//
// The drawing-file procedures on whole drawings (save, clone, clear, documents) are
// static members of CGUtilDb (qzbase/entity/CGUtilDb.h).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// The name of the symbol-table record into name. A null id: name becomes
// "AcDbObjectId::kNull", eNullObjectId. An id that does not open as a symbol-table
// record (an entity, an erased record, ...): eInvalidInput, name unchanged. Else eOk.
QZBASE_API Acad::ErrorStatus symbolIdToName(const AcDbObjectId& symbolId, CString& name);

// The id of the record named name (any letter case, erased records not found) in the
// table whose records are of recordClass. eInvalidInput (id unchanged) for a null name,
// a null database or a class with no table; else the table look-up's status
// (eKeyNotFound with id unchanged when there is no such record).
QZBASE_API Acad::ErrorStatus nameToSymbolId(AcRxClass* recordClass, const wchar_t* name, AcDbObjectId& recordId,
                                            AcDbDatabase* database);

// Whether the table of recordClass has a record named name (any letter case). False for
// a null name, a null database or a class with no table.
QZBASE_API bool symbolExists(AcRxClass* recordClass, const wchar_t* name, AcDbDatabase* database);

// The symbol table whose records are of recordClass (block, dimension style, layer, line
// type, text style, registered application, UCS, view or viewport records), opened in
// mode; null for any other class, a null database or a failed open. The caller closes
// the table.
QZBASE_API AcDbSymbolTable* openSymbolTable(AcRxClass* recordClass, AcDb::OpenMode mode, AcDbDatabase* database);

// The id of the line type named name into id, loading it from the default line-type file
// when the drawing lacks it: 1 once the drawing has it, else 0. An empty name answers 0
// with id as passed; otherwise id is cleared first. The first form works on the working
// database, the second on the given one (a null database answers 0).
QZBASE_API int CreateLineTypeBySysPath(const CString& name, AcDbObjectId& id);
QZBASE_API int CreateLineTypeBySysPath(AcDbDatabase* database, const CString& name, AcDbObjectId& id);

// Loads the line type from the host's default line-type file "acadiso.lin" in the host
// program's folder: 1 when the drawing has the line type afterwards (already there
// counts), 0 for an empty name, no folder, no database or a failed load. The first form
// loads into the working database, the second into the given one.
QZBASE_API int LoadLineTypeFromDefaultFile(const CString& name);
QZBASE_API int LoadLineTypeFromDefaultFile(AcDbDatabase* database, const CString& name);

// Loads the line type from the line-type file (a Windows path): 1 when the host's load
// answered eOk, 0 for an empty text, no database or any other answer (a line type the
// drawing has already answers 0). The first form loads into the working database.
QZBASE_API int LoadLineTypeFromFile(const CString& name, const CString& fileName);
QZBASE_API int LoadLineTypeFromFile(AcDbDatabase* database, const CString& name, const CString& fileName);

}  // namespace QzFun::cad
