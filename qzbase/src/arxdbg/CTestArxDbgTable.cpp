// A sample table of the table store: a text field "Test1" and a list field "Test2",
// in a table named "CTestArxDbgTableTable". Nothing in the library creates it; it
// shows how a calling module derives its own table.
#include "qzbase/arxdbg/CArxDbgTableData.h"

namespace QzData {

namespace {

// The field names, made with the module's statics and destroyed with them.
const CString kTest1 = L"Test1";
const CString kTest2 = L"Test2";

class CTestArxDbgTable : public CArxDbgTableData {
public:
    CTestArxDbgTable() : CArxDbgTableData(L"CTestArxDbgTableTable") { initFields(); }

    // Declares the two fields; the base constructor only ever runs the base version.
    bool initFields() override
    {
        addField(kTest1, 1000);
        addField(kTest2, 1002);
        return true;
    }
};

}  // namespace

}  // namespace QzData
