// CArxDbgTableData: the header chain, rows by name, the field schema and cell access.
#include "qzbase/arxdbg/CArxDbgTableData.h"

#include <climits>

#include <companion/QZBaseOpr.h>

#include "ArxDbgNodes.h"
#include "CArxDbgRowData.h"
#include "qzbase/arxdbg/ArxDbgXdataList.h"
#include "qzbase/frame/QzTrack.h"

namespace QzData {

namespace {

const wchar_t kDefaultName[] = L"CArxDbgTableDataTable";

const wchar_t* textOf(const resbuf* rb) { return rb && rb->resval.rstring ? rb->resval.rstring : L""; }

bool isNameNode(const resbuf* rb) { return rb && rb->restype == 1001 && rb->resval.rstring; }

// Replaces a node's text; false when memory runs out.
bool replaceText(resbuf* rb, const wchar_t* text)
{
    ACHAR* copy = nullptr;
    if (!detail::copyText(text, copy))
        return false;
    acutDelString(rb->resval.rstring);
    rb->resval.rstring = copy;
    return true;
}

}  // namespace

CArxDbgTableData::CArxDbgTableData() : m_header(nullptr) { init(kDefaultName); }

CArxDbgTableData::CArxDbgTableData(const wchar_t* name) : m_header(nullptr) { init(name); }

CArxDbgTableData::~CArxDbgTableData()
{
    clearTable();
    clearFields();
}

bool CArxDbgTableData::initFields() { return true; }

void CArxDbgTableData::init(const wchar_t* name)
{
    m_header = QZ_TRACK(new ArxDbgRbList);
    m_header->addTail(detail::newText(1001, name));
    m_header->addTail(detail::newShort(1070, 1));
    m_header->addTail(detail::newShort(1070, 0));
    initFields();  // in the constructor this is always the base version
}

void CArxDbgTableData::clearTable()
{
    invalidateRowIndex();
    QZ_UNTRACK(m_header);
    delete m_header;
    m_header = nullptr;
    clearRowMap();
}

void CArxDbgTableData::setTableName(const wchar_t* name)
{
    resbuf* head = data();
    if (!head)
        m_header->addHead(detail::newText(1001, name));
    else if (head->restype == 1001)
        replaceText(head, name);
}

CString CArxDbgTableData::getTableName() const
{
    const resbuf* head = m_header ? m_header->data() : nullptr;
    return head && head->restype == 1001 ? CString(textOf(head)) : CString();
}

resbuf* CArxDbgTableData::data()
{
    invalidateRowIndex();  // the caller may change the chain
    if (!m_header)
        m_header = QZ_TRACK(new ArxDbgRbList);
    return m_header->data();
}

resbuf* CArxDbgTableData::rowInfoNode() const
{
    const resbuf* head = m_header ? m_header->data() : nullptr;
    const resbuf* version = head ? head->rbnext : nullptr;
    if (!version || version->restype != 1070 || version->resval.rint != 1)
        return nullptr;
    resbuf* counter = version->rbnext;
    return counter && counter->restype == 1070 ? counter : nullptr;
}

resbuf* CArxDbgTableData::rowBegin() const
{
    const resbuf* counter = rowInfoNode();
    return counter ? counter->rbnext : nullptr;
}

const std::vector<resbuf*>& CArxDbgTableData::rowIndex() const
{
    if (!m_indexValid) {
        m_rowIndex.clear();
        for (resbuf* rb = rowBegin(); rb; rb = rb->rbnext)
            m_rowIndex.push_back(rb);
        m_indexValid = true;
    }
    return m_rowIndex;
}

resbuf* CArxDbgTableData::getRow(int index) const
{
    const std::vector<resbuf*>& rows = rowIndex();
    return index >= 0 && static_cast<std::size_t>(index) < rows.size() ? rows[static_cast<std::size_t>(index)] : nullptr;
}

CArxDbgRowData* CArxDbgTableData::getRow(const CString& name) const
{
    RowMap::const_iterator it = m_rows.find(name);
    return it == m_rows.end() ? nullptr : it->second;
}

bool CArxDbgTableData::getRowName(int index, CString& name) const
{
    const resbuf* rb = getRow(index);
    if (!rb)
        return false;
    name = textOf(rb);
    return true;
}

int CArxDbgTableData::getRowCount() const
{
    return static_cast<int>(rowIndex().size());
}

CString CArxDbgTableData::assignRowName() const
{
    const resbuf* counter = rowInfoNode();
    CString name;
    name.Format(L"%sRow%d", getTableName().GetString(), counter ? static_cast<int>(counter->resval.rint) : 0);
    return name;
}

bool CArxDbgTableData::ensureHeader()
{
    if (rowInfoNode())
        return true;
    invalidateRowIndex();
    if (!m_header)
        m_header = QZ_TRACK(new ArxDbgRbList);
    if (!m_header->data())
        m_header->addTail(detail::newText(1001, L""));
    const resbuf* head = m_header->data();
    if (!head || head->restype != 1001)
        return false;
    if (!head->rbnext)
        m_header->addTail(detail::newShort(1070, 1));
    const resbuf* version = head->rbnext;
    if (!version || version->restype != 1070 || version->resval.rint != 1)
        return false;
    if (!version->rbnext)
        m_header->addTail(detail::newShort(1070, 0));
    return rowInfoNode() != nullptr;
}

bool CArxDbgTableData::nextRowName(CString& name)
{
    if (!ensureHeader())
        return false;
    // The counter is a 16-bit number: rather than let it wrap round to names already
    // given, the rows are renumbered from 0 first.
    if (rowInfoNode()->resval.rint == SHRT_MAX && (!trimTableData() || rowInfoNode()->resval.rint == SHRT_MAX))
        return false;
    name = assignRowName();
    return true;
}

void CArxDbgTableData::advanceCounter()
{
    resbuf* counter = rowInfoNode();
    ++counter->resval.rint;
}

CArxDbgRowData* CArxDbgTableData::insertRowData(const CString& name)
{
    eraseRowData(name);
    CArxDbgRowData* row = QZ_TRACK(new CArxDbgRowData(name.GetString()));
    m_rows[name] = row;
    return row;
}

void CArxDbgTableData::setRowData(const CString& name, resbuf* chain)
{
    eraseRowData(name);
    m_rows[name] = QZ_TRACK(new CArxDbgRowData(chain));
}

bool CArxDbgTableData::eraseRowData(const CString& name)
{
    RowMap::iterator it = m_rows.find(name);
    if (it == m_rows.end())
        return false;
    QZ_UNTRACK(it->second);
    delete it->second;
    m_rows.erase(it);
    return true;
}

int CArxDbgTableData::addRow()
{
    CString name;
    if (!nextRowName(name))
        return -1;
    resbuf* node = detail::newText(1001, name);
    if (!node)
        return -1;
    const int count = getRowCount();  // the index before this change
    m_header->addTail(node);
    m_rowIndex.push_back(node);
    advanceCounter();
    insertRowData(name);
    return count;
}

int CArxDbgTableData::insertRow(int index)
{
    CString name;
    if (index < 0 || !nextRowName(name))
        return -1;
    resbuf* node = detail::newText(1001, name);
    if (!node)
        return -1;
    const int count = getRowCount();  // the index before this change
    const int at = index > count ? count : index;
    resbuf* before = at == 0 ? rowInfoNode() : getRow(at - 1);
    if (before == m_header->last()) {
        m_header->addTail(node);
    } else {
        node->rbnext = before->rbnext;
        before->rbnext = node;
    }
    m_rowIndex.insert(m_rowIndex.begin() + at, node);
    advanceCounter();
    insertRowData(name);
    return at;
}

bool CArxDbgTableData::removeRow(int index)
{
    resbuf* node = getRow(index);
    if (!node)
        return false;
    const CString name = textOf(node);
    // The node before it is known from the index, so unlinking needs no walk.
    resbuf* before = index == 0 ? rowInfoNode() : getRow(index - 1);
    if (node == m_header->last()) {
        m_header->removeTail();
    } else {
        before->rbnext = node->rbnext;
        node->rbnext = nullptr;
        acutRelRb(node);
    }
    m_rowIndex.erase(m_rowIndex.begin() + index);
    return eraseRowData(name);
}

bool CArxDbgTableData::removeRow(int from, int to)
{
    if (from < 0)
        return false;
    const int last = getRowCount() - 1;
    if (to > last)
        to = last;
    bool all = true;
    for (int i = from; i <= to; ++i)
        all = removeRow(from) && all;  // the later rows move up
    return all;
}

void CArxDbgTableData::addField(const CString& name, int code)
{
    m_fields.insert(QZ_TRACK(new Field(name, code)));
}

int CArxDbgTableData::getColCount() const
{
    return QzCast::ToInt(static_cast<unsigned long>(m_fields.size()));
}

const CArxDbgTableData::Field* CArxDbgTableData::getColName(int index) const
{
    if (index < 0 || index >= getColCount())
        return nullptr;
    std::set<Field*>::const_iterator it = m_fields.begin();
    std::advance(it, index);
    return *it;
}

const CArxDbgTableData::Field* CArxDbgTableData::getField(const CString& name) const
{
    for (const Field* field : m_fields)
        if (field->first == name)
            return field;
    return nullptr;
}

int CArxDbgTableData::getFieldType(const CString& name) const
{
    const Field* field = getField(name);
    return field ? field->second : -1;
}

void CArxDbgTableData::clearRowMap()
{
    for (RowMap::value_type& entry : m_rows) {
        QZ_UNTRACK(entry.second);
        delete entry.second;
    }
    m_rows.clear();
}

void CArxDbgTableData::clearFields()
{
    for (Field* field : m_fields) {
        QZ_UNTRACK(field);
        delete field;
    }
    m_fields.clear();
}

bool CArxDbgTableData::checkTableList(const ArxDbgRbList* list)
{
    const resbuf* rb = list ? list->data() : nullptr;
    if (!isNameNode(rb))
        return false;
    rb = rb->rbnext;
    if (!rb || rb->restype != 1070 || rb->resval.rint != 1)
        return false;
    rb = rb->rbnext;
    if (!rb || rb->restype != 1070)
        return false;
    for (rb = rb->rbnext; rb; rb = rb->rbnext)
        if (!isNameNode(rb))
            return false;
    return true;
}

bool CArxDbgTableData::setTableList(ArxDbgRbList* list)
{
    if (!checkTableList(list))
        return false;
    clearTable();
    m_header = list;
    invalidateRowIndex();
    return true;
}

bool CArxDbgTableData::compareTableList(const ArxDbgRbList* stored, CStringArray& names) const
{
    names.RemoveAll();
    if (!checkTableList(stored))
        return false;
    std::set<CString> mine;
    for (const resbuf* rb = rowBegin(); rb; rb = rb->rbnext)
        mine.insert(CString(textOf(rb)));
    for (const resbuf* rb = stored->data()->rbnext->rbnext->rbnext; rb; rb = rb->rbnext)
        if (mine.find(CString(textOf(rb))) == mine.end())
            names.Add(CString(textOf(rb)));
    return !names.IsEmpty();
}

bool CArxDbgTableData::trimTableData()
{
    resbuf* counter = rowInfoNode();
    if (!counter)
        return false;
    // Every row that keeps its place must take its new name, or nothing is renamed.
    for (const resbuf* rb = counter->rbnext; rb; rb = rb->rbnext) {
        const CArxDbgRowData* row = getRow(CString(textOf(rb)));
        if (row && !isNameNode(row->data()))
            return false;
    }
    invalidateRowIndex();
    const CString table = getTableName();
    RowMap renamed;
    std::set<const CArxDbgRowData*> taken;
    int n = 0;
    resbuf* rb = counter->rbnext;
    while (rb) {
        resbuf* next = rb->rbnext;
        CArxDbgRowData* row = getRow(CString(textOf(rb)));
        // A name without row, or a second name of a row already placed, is dropped.
        if (!row || !taken.insert(row).second) {
            m_header->remove(rb);
        } else {
            CString name;
            name.Format(L"%sRow%d", table.GetString(), n++);
            replaceText(rb, name);
            row->setRowName(name);
            renamed[name] = row;
        }
        rb = next;
    }
    // Rows that no header name lists are unreachable: they go.
    for (RowMap::value_type& entry : m_rows) {
        if (taken.find(entry.second) == taken.end()) {
            QZ_UNTRACK(entry.second);
            delete entry.second;
        }
    }
    m_rows.swap(renamed);
    counter->resval.rint = static_cast<short>(n);
    return true;
}

// ---- cells -----------------------------------------------------------------------------

CArxDbgRowData* CArxDbgTableData::cell(const CString& field, const CString& rowName, int code) const
{
    CArxDbgRowData* row = getRow(rowName);
    return row && getFieldType(field) == code ? row : nullptr;
}

CArxDbgRowData* CArxDbgTableData::cell(const CString& field, int row, int code) const
{
    CString name;
    return getRowName(row, name) ? cell(field, name, code) : nullptr;
}

bool CArxDbgTableData::getInteger(const CString& field, int row, int& value) const
{
    const CArxDbgRowData* r = cell(field, row, 1071);
    return r && r->getLong(field, value);
}

bool CArxDbgTableData::getDouble(const CString& field, int row, double& value) const
{
    const CArxDbgRowData* r = cell(field, row, 1040);
    return r && r->getReal(field, value);
}

bool CArxDbgTableData::getString(const CString& field, int row, CString& value) const
{
    const CArxDbgRowData* r = cell(field, row, 1000);
    return r && r->getString(field, value);
}

bool CArxDbgTableData::getBlob(const CString& field, int row, CString& value) const
{
    const CArxDbgRowData* r = cell(field, row, 1000);
    return r && r->getBlob(field, value);
}

bool CArxDbgTableData::getArray(const CString& field, int row, CStringArray& array) const
{
    const CArxDbgRowData* r = cell(field, row, 1002);
    ArxDbgXdataList list;
    if (!r || !r->getGroup(field, list))
        return false;
    for (const resbuf* rb = list.data(); rb; rb = rb->rbnext)
        if (host::rb::valueKind(rb->restype) == host::rb::ValueKind::Text)
            array.Add(CString(textOf(rb)));
    return true;
}

bool CArxDbgTableData::getBinary(const CString& field, int row, void*& data, int& size) const
{
    data = nullptr;
    size = 0;
    const CArxDbgRowData* r = cell(field, row, 1004);
    return r && r->getBinary(field, data, size);
}

int CArxDbgTableData::getInteger(const CString& field, int row) const
{
    int value = 0;
    return getInteger(field, row, value) ? value : 0;
}

double CArxDbgTableData::getDouble(const CString& field, int row) const
{
    double value = 0.0;
    return getDouble(field, row, value) ? value : 0.0;
}

CString CArxDbgTableData::getString(const CString& field, int row) const
{
    CString value;
    return getString(field, row, value) ? value : CString();
}

bool CArxDbgTableData::setInteger(const CString& field, int row, int value)
{
    CArxDbgRowData* r = cell(field, row, 1071);
    if (r)
        r->setLong(field, value);
    return r != nullptr;
}

bool CArxDbgTableData::setDouble(const CString& field, int row, double value)
{
    CArxDbgRowData* r = cell(field, row, 1040);
    if (r)
        r->setReal(field, value);
    return r != nullptr;
}

bool CArxDbgTableData::setString(const CString& field, int row, const CString& value)
{
    CArxDbgRowData* r = cell(field, row, 1000);
    if (r)
        r->setString(field, value.GetString());
    return r != nullptr;
}

bool CArxDbgTableData::setBlob(const CString& field, int row, const CString& value)
{
    CArxDbgRowData* r = cell(field, row, 1000);
    if (r)
        r->setBlob(field, value.GetString(), value.GetLength());
    return r != nullptr;
}

bool CArxDbgTableData::setArray(const CString& field, int row, const CStringArray& array)
{
    CArxDbgRowData* r = cell(field, row, 1002);
    if (!r)
        return false;
    ArxDbgXdataList list;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        list.appendString(array.GetAt(i).GetString());
    r->setGroup(field, list);
    return true;
}

bool CArxDbgTableData::setBinary(const CString& field, int row, void* data, int size)
{
    CArxDbgRowData* r = cell(field, row, 1004);
    if (r)
        r->setBinary(field, data, size);
    return r != nullptr;
}

}  // namespace QzData
