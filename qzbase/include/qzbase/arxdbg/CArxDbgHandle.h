// CArxDbgHandle: a reference-counted handle to a table of the table store, and the
// operators that save a table into a storage container and load it back.
//
//   store >> handle   writes the table: the header under the table's name, every row
//                     under its row name (the table is trimmed first)
//   store << handle   fills the table from the store
//
// Ownership: the handles that share a table own it together; the last one to go deletes
// it. The table and the counter are registered with the allocation tracker while they
// live. Host main thread only: the count is a plain integer.
#pragma once

#include "qzbase/arxdbg/CArxDbgTableData.h"
#include "qzbase/arxdbg/CConArxDbg.h"
#include "qzbase/frame/QzExport.h"

namespace QzData {

class QZBASE_API CArxDbgHandle {
public:
    // A new table named "CArxDbgTableDataTable".
    CArxDbgHandle();
    // Takes over table (made with new; the handles own it from now on). A null table
    // gives an empty handle.
    CArxDbgHandle(CArxDbgTableData* table);
    CArxDbgHandle(const CArxDbgHandle& other);
    CArxDbgHandle& operator=(const CArxDbgHandle& other);
    virtual ~CArxDbgHandle();

    // The same table (pointer identity).
    bool operator==(const CArxDbgHandle& other) const { return m_table == other.m_table; }
    bool operator==(const CArxDbgTableData* table) const { return m_table == table; }
    // The table; null for an empty handle. The handles keep it.
    CArxDbgTableData* operator->() { return m_table; }
    const CArxDbgTableData* operator->() const { return m_table; }

private:
    friend QZBASE_API bool operator>>(const CConArxDbg& store, const CArxDbgHandle& handle);
    friend QZBASE_API bool operator<<(const CConArxDbg& store, CArxDbgHandle& handle);

    void Init(CArxDbgTableData* table);
    void Release();
    // Trims the table, erases from the store the rows it no longer has, writes the
    // header and every row. True when the header and every row were stored; the store
    // may hold a partly written table otherwise. An extended-data store takes no table
    // that has rows (each row name would start an application group of its own): false,
    // nothing written.
    bool SaveDataToDbg(const CConArxDbg* store) const;
    // Replaces header and rows by those stored under the table's name (the schema
    // stays). False, the table unchanged, when nothing sound is stored there. A stored
    // row that is missing or malformed leaves its name without data (dropped at the next
    // save).
    bool GetDataFromDbg(const CConArxDbg* store);

    CArxDbgTableData* m_table;  // shared; null for an empty handle
    int* m_count;               // shared; null exactly when m_table is
};

// Saves the handle's table into store; true when everything was stored.
QZBASE_API bool operator>>(const CConArxDbg& store, const CArxDbgHandle& handle);
// Loads the handle's table from store; true when a sound header was found.
QZBASE_API bool operator<<(const CConArxDbg& store, CArxDbgHandle& handle);

}  // namespace QzData
