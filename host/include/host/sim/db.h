// host::sim controls of the drawing database: the working database, the objects left
// open, the live databases, and the paper-space switch.
#pragma once

#include <string>
#include <vector>

#include "host/db/dbdatabase.h"

namespace host::sim {

// Sets the working database (null: none). The database stays its owner's.
void setWorkingDatabase(AcDbDatabase* db);

struct OpenObjectInfo {
    AcDbObjectId id;
    std::wstring className;
    AcDb::OpenMode mode;  // kForWrite, else kForRead, else kForNotify
    int count;            // outstanding opens in that mode
};
// Every object of every live database that is open now.
std::vector<OpenObjectInfo> openObjects();
// Number of live databases.
int liveDatabaseCount();
// Switches the current space of db to paper space (true) or model space (false).
void setPaperSpace(AcDbDatabase* db, bool paper);

// The text of the host's default line-type file, which each session writes as
// "acadiso.lin" into the host program's folder (CENTER, DASHED, HIDDEN, DASHDOT, PHANTOM,
// DOT, BORDER).
const char* defaultLineTypeFileText();

}  // namespace host::sim
