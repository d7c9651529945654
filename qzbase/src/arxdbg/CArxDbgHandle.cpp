// CArxDbgHandle: shared ownership of a table, and its save into and load from a store.
#include "qzbase/arxdbg/CArxDbgHandle.h"

#include "CArxDbgRowData.h"
#include "qzbase/frame/QzTrack.h"

namespace QzData {

CArxDbgHandle::CArxDbgHandle() : m_table(nullptr), m_count(nullptr) { Init(new CArxDbgTableData); }

CArxDbgHandle::CArxDbgHandle(CArxDbgTableData* table) : m_table(nullptr), m_count(nullptr) { Init(table); }

CArxDbgHandle::CArxDbgHandle(const CArxDbgHandle& other) : m_table(other.m_table), m_count(other.m_count)
{
    if (m_count)
        ++*m_count;
}

CArxDbgHandle& CArxDbgHandle::operator=(const CArxDbgHandle& other)
{
    if (m_table == other.m_table)
        return *this;  // itself, or a copy sharing the same table
    Release();
    m_table = other.m_table;
    m_count = other.m_count;
    if (m_count)
        ++*m_count;
    return *this;
}

CArxDbgHandle::~CArxDbgHandle() { Release(); }

void CArxDbgHandle::Init(CArxDbgTableData* table)
{
    if (!table)
        return;
    m_table = QZ_TRACK(table);
    m_count = QZ_TRACK(new int(1));
}

void CArxDbgHandle::Release()
{
    if (!m_count)
        return;
    if (--*m_count == 0) {
        QZ_UNTRACK(m_table);
        delete m_table;
        QZ_UNTRACK(m_count);
        delete m_count;
    }
    m_table = nullptr;
    m_count = nullptr;
}

bool CArxDbgHandle::SaveDataToDbg(const CConArxDbg* store) const
{
    bool result = false;
    try {
        if (!store || !m_table || !m_table->trimTableData())
            return false;
        if (m_table->rowBegin() && dynamic_cast<const CConArxDbgXData*>(store))
            return false;
        const CString name = m_table->getTableName();

        resbuf* stored = nullptr;
        if (store->getData(name, &stored) == Acad::eOk && stored) {
            ArxDbgRbList storedList(stored);
            CStringArray gone;
            if (m_table->compareTableList(&storedList, gone))
                store->eraseData(gone);
        }

        result = store->setData(name, m_table->data()) == Acad::eOk;
        for (const auto& entry : m_table->m_rows) {
            resbuf* chain = entry.second->data();
            if (chain && store->setData(chain->resval.rstring, chain) != Acad::eOk)
                result = false;
        }
        return result;
    } catch (...) {
        return result;
    }
}

bool CArxDbgHandle::GetDataFromDbg(const CConArxDbg* store)
{
    try {
        if (!store || !m_table)
            return false;
        resbuf* chain = nullptr;
        if (store->getData(m_table->getTableName(), &chain) != Acad::eOk)
            return false;
        ArxDbgRbList* header = QZ_TRACK(new ArxDbgRbList(chain));
        if (!m_table->setTableList(header)) {
            QZ_UNTRACK(header);
            delete header;
            return false;
        }
        for (const resbuf* rb = m_table->rowBegin(); rb; rb = rb->rbnext) {
            resbuf* row = nullptr;
            store->getData(rb->resval.rstring, &row);
            if (CArxDbgRowData::checkRowList(row))
                m_table->setRowData(CString(rb->resval.rstring), row);
            else
                acutRelRb(row);  // malformed: the name stays without data
        }
        return true;
    } catch (...) {
        return false;
    }
}

bool operator>>(const CConArxDbg& store, const CArxDbgHandle& handle)
{
    return handle.SaveDataToDbg(&store);
}

bool operator<<(const CConArxDbg& store, CArxDbgHandle& handle)
{
    return handle.GetDataFromDbg(&store);
}

}  // namespace QzData
