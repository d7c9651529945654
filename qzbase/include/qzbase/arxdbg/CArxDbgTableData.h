// CArxDbgTableData: an in-memory table of typed cells that a calling module keeps in a
// drawing through a storage container (with the table handle, CArxDbgHandle.h).
//
// Columns (fields) are declared in code with the group code of their kind: 1071
// integer, 1040 real, 1000 text, 1002 list of texts, 1004 bytes; the schema is never
// stored. Rows are named records addressed by their position. The table is held as a
// header chain (1001 table name, 1070 version 1, 1070 row counter, one 1001 node per
// row name in row order) plus one row chain per row. A row is named table name + "Row"
// + the counter ("PipesRow0", ...); names keep their numbers until the next save trims
// the table and renumbers them from 0 in row order.
//
// Ownership: the table owns its header, its rows and its schema entries (all registered
// with the allocation tracker while they live).
#pragma once

#include <map>
#include <set>
#include <utility>
#include <vector>

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/arxdbg/ArxDbgRbList.h"
#include "qzbase/frame/QzExport.h"

namespace QzData {

class CArxDbgRowData;
class CArxDbgHandle;

class QZBASE_API CArxDbgTableData {
public:
    typedef std::pair<CString, int> Field;  // field name and group code

    // A table named "CArxDbgTableDataTable" / name, version 1, counter 0, no rows.
    CArxDbgTableData();
    explicit CArxDbgTableData(const wchar_t* name);
    virtual ~CArxDbgTableData();
    CArxDbgTableData(const CArxDbgTableData&) = delete;
    CArxDbgTableData& operator=(const CArxDbgTableData&) = delete;

    // Declares the fields of a derived table; the base declares none. True.
    virtual bool initFields();

    // Deletes the header and every row (the schema stays). Until a new header is
    // installed the table has no name and no rows; adding a row gives it a header again.
    void clearTable();
    // Replaces the header's name (rows keep their names until the next trim).
    void setTableName(const wchar_t* name);
    // The header's name; empty when there is none.
    CString getTableName() const;

    // A new empty row at the end / at index (0 puts it first, an index past the end
    // appends); its index. -1 for a negative index, or when the row counter is used up
    // (32767) even after renumbering.
    int addRow();
    int insertRow(int index);
    // Removes the row at index / the rows from..to (to limited to the last row) as they
    // were numbered before the call. False for an index without row or a negative one.
    bool removeRow(int index);
    bool removeRow(int from, int to);

    // Adds a schema entry; duplicates are not checked.
    void addField(const CString& name, int code);
    int getRowCount() const;
    int getColCount() const;
    // The schema entry at index of the schema's own order (not that of addField); null
    // outside 0..getColCount()-1. The table keeps it.
    const Field* getColName(int index) const;

    // Cells by field and row index. A cell reads false (the value unchanged) when the row
    // or the field is missing, the field's declared code is not the accessor's, or the
    // row holds no value of that kind. A write answers true once row and field match.
    bool getInteger(const CString& field, int row, int& value) const;     // 1071
    bool getDouble(const CString& field, int row, double& value) const;   // 1040
    bool getString(const CString& field, int row, CString& value) const;  // 1000, either form
    bool getBlob(const CString& field, int row, CString& value) const;    // 1000, chunk group
    // Appends the texts to array, which is not emptied first.
    bool getArray(const CString& field, int row, CStringArray& array) const;  // 1002
    // data = a new[] buffer the caller frees with delete[]; null and 0 on failure.
    bool getBinary(const CString& field, int row, void*& data, int& size) const;  // 1004
    int getInteger(const CString& field, int row) const;      // 0 when it cannot be read
    double getDouble(const CString& field, int row) const;    // 0.0 likewise
    CString getString(const CString& field, int row) const;   // empty likewise
    bool setInteger(const CString& field, int row, int value);
    bool setDouble(const CString& field, int row, double value);
    bool setString(const CString& field, int row, const CString& value);
    bool setBlob(const CString& field, int row, const CString& value);
    bool setArray(const CString& field, int row, const CStringArray& array);
    // True also when nothing is written (null data or a size below 1).
    bool setBinary(const CString& field, int row, void* data, int size);

private:
    friend class CArxDbgHandle;
    typedef std::map<CString, CArxDbgRowData*> RowMap;

    void init(const wchar_t* name);
    // A header chain: 1001 name with a text, 1070 1, 1070 counter, then only 1001 nodes.
    static bool checkTableList(const ArxDbgRbList* list);
    // Adopts a sound header (the old header and rows are deleted); false, the caller
    // keeping list, for one that fails checkTableList.
    bool setTableList(ArxDbgRbList* list);
    // names = the row names of the stored header that this header lacks, in stored
    // order; true when there are any. False for a stored chain that is no header.
    bool compareTableList(const ArxDbgRbList* stored, CStringArray& names) const;
    // Renumbers the rows from 0 in header order and drops names without rows; the
    // counter becomes the row count. False, nothing changed, when a row's name cannot be
    // replaced.
    bool trimTableData();
    resbuf* data();
    resbuf* rowInfoNode() const;
    resbuf* rowBegin() const;
    resbuf* getRow(int index) const;
    CArxDbgRowData* getRow(const CString& name) const;
    bool getRowName(int index, CString& name) const;
    CString assignRowName() const;
    // Makes sure the header has its name, version and counter nodes; false when it
    // cannot.
    bool ensureHeader();
    // The name for the next new row, renumbering first when the counter is used up;
    // false when no name can be given.
    bool nextRowName(CString& name);
    void advanceCounter();
    CArxDbgRowData* insertRowData(const CString& name);
    // chain becomes the row of that name (the table owns it; a row of that name is
    // replaced).
    void setRowData(const CString& name, resbuf* chain);
    bool eraseRowData(const CString& name);
    const Field* getField(const CString& name) const;
    int getFieldType(const CString& name) const;
    void clearRowMap();
    void clearFields();
    // The row of that name when the field is declared with code; else null.
    CArxDbgRowData* cell(const CString& field, const CString& rowName, int code) const;
    CArxDbgRowData* cell(const CString& field, int row, int code) const;

    // The header's row-name nodes by index, rebuilt after changes it does not follow.
    const std::vector<resbuf*>& rowIndex() const;
    void invalidateRowIndex() const { m_indexValid = false; }

    RowMap m_rows;
    std::set<Field*> m_fields;  // ordered by address
    ArxDbgRbList* m_header;     // null after clearTable until a header is installed
    mutable std::vector<resbuf*> m_rowIndex;  // the header's nodes; not owned
    mutable bool m_indexValid = false;
};

}  // namespace QzData
