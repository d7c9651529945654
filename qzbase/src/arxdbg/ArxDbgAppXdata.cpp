// Tagged extended data of one application, the per-application split of an object's
// extended data, and its iterator.
#include "qzbase/arxdbg/ArxDbgAppXdata.h"

#include <utility>

#include "qzbase/arxdbg/ArxDbgSymbolTable.h"
#include "qzbase/arxdbg/ArxDbgUtils.h"
#include "qzbase/frame/QzTrack.h"

#include "ArxDbgNodes.h"

namespace QzData {

namespace {

using namespace detail;

// 1070 marks both a tag and an integer value, so only a node's position in the chain tells the two
// apart; walkNode makes that choice. 1001 carries an application name and 1002 a brace.
constexpr int kTagCode = 1070;
constexpr int kAppCode = 1001;
constexpr int kControlCode = 1002;

// The range of a signed 16-bit group 1070 value. Tag 40000, for instance, would come back as 40000
// - 65536 = -25536, and a look-up of 40000 would miss it.
bool tagInRange(int tag)
{
    return tag >= -32768 && tag <= 32767;
}

// Adds the name to db's registered-application table when it is missing there. True
// when the table opened (whether or not the name had to be added).
bool registerApp(const wchar_t* name, AcDbDatabase* db)
{
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
        return false;
    // Write access is asked for only when the name is missing, so a table that already holds it
    // stays open for read.
    if (!table->has(name) && table->upgradeOpen() == Acad::eOk) {
        AcDbRegAppTableRecord* rec = QZ_TRACK(new AcDbRegAppTableRecord);
        // On either failure the record is not in the table, so this function still owns it and has
        // to delete it. A failed setName skips the add.
        if (rec->setName(name) != Acad::eOk || table->add(rec) != Acad::eOk) {
            QZ_UNTRACK(rec);
            delete rec;
        } else {
            // Once added, the record is database-resident: it must be closed and must not be
            // deleted here.
            rec->close();
            QZ_UNTRACK(rec);  // the database owns it now
        }
    }
    table->close();
    return true;
}

}  // namespace

void malformedXdataTagError(int tag)
{
    acutPrintf(L"\nERROR: malfomed Xdata tag: %d", tag);
}

void missingXdataTagWarning(int tag)
{
    acutPrintf(L"\nWARNING: Xdata tag missing: %d", tag);
}

// ---- ArxDbgAppXdata: construction and chain access ------------------------------------

ArxDbgAppXdata::ArxDbgAppXdata() : m_appNameNode(nullptr) {}

ArxDbgAppXdata::ArxDbgAppXdata(const wchar_t* appName, AcDbDatabase* db) : m_appNameNode(nullptr)
{
    // Without a name the record stays unnamed: getXdata then reads nothing, setXdata answers
    // eInvalidInput and allocResbufChain null, until SetAppName gives it one.
    if (!appName)
        return;
    if (db)
        registerApp(appName, db);
    m_appNameNode = newText(kAppCode, appName);
}

ArxDbgAppXdata::~ArxDbgAppXdata()
{
    // acutRelRb frees everything linked behind the node. setXdata resets rbnext to null after use,
    // so this frees the name node alone and not the items of m_xdata.
    if (m_appNameNode)
        acutRelRb(m_appNameNode);
}

int ArxDbgAppXdata::SetAppName(CString appName, AcDbDatabase* db)
{
    // Without a database the old name stays. With one, the name is replaced even when the table
    // could not be opened, and only the return value of 0 tells the caller so. The items are kept
    // in both cases.
    if (!db)
        return 0;
    bool opened = registerApp(appName, db);
    if (m_appNameNode)
        acutRelRb(m_appNameNode);
    m_appNameNode = newText(kAppCode, appName);
    return opened ? 1 : 0;
}

const wchar_t* ArxDbgAppXdata::getAppName() const
{
    return m_appNameNode ? m_appNameNode->resval.rstring : nullptr;
}

void ArxDbgAppXdata::getXdata(const AcDbObject* obj)
{
    // The index points into the chain, so it goes before the nodes do. Clearing first also means
    // that a null object, a missing name or an object without data leaves the record empty.
    dropIndex();
    m_xdata.removeAll();
    // Without a name, xData would answer every application's data.
    if (!obj || !getAppName())
        return;
    if (resbuf* chain = obj->xData(getAppName()))
        adoptResbufChain(chain);
}

Acad::ErrorStatus ArxDbgAppXdata::setXdata(AcDbObject* obj)
{
    Acad::ErrorStatus es = Acad::eInvalidInput;
    if (obj && m_appNameNode) {
        // The host expects the 1001 name node followed by its items, so the items are linked
        // behind the name just for this call. The link is cut again whatever the result; otherwise
        // the name node and m_xdata would both lead to the same nodes and release them twice.
        m_appNameNode->rbnext = m_xdata.data();
        es = obj->setXData(m_appNameNode);
        m_appNameNode->rbnext = nullptr;
    }
    if (es != Acad::eOk)
        acutPrintf(L"\nERROR: could not set Xdata (%s)", ArxErrorText(es));
    return es;
}

void ArxDbgAppXdata::adoptResbufChain(resbuf* chain)
{
    // The record takes over the chain and keeps only the items. A leading -3 node comes before the
    // 1001 node, so it is stripped first: -3, 1001 A, 1070 5, 1040 2.5 becomes 1070 5, 1040 2.5.
    // The name in the chain is dropped without being compared with the record's own.
    dropIndex();
    m_xdata.adoptData(chain);
    if (m_xdata.data() && m_xdata.data()->restype == -3)
        m_xdata.removeHead();
    if (m_xdata.data() && m_xdata.data()->restype == kAppCode)
        m_xdata.removeHead();
}

resbuf* ArxDbgAppXdata::allocResbufChain() const
{
    if (!m_appNameNode)
        return nullptr;
    // The result is a copy that shares no node with the record; the caller owns it. It starts with
    // the name node, as setXData expects.
    resbuf* head = DuplicateResbufNode(m_appNameNode);
    if (head)
        head->rbnext = DuplicateResbufChain(m_xdata.data());
    return head;
}

// ---- finding items --------------------------------------------------------------------

bool ArxDbgAppXdata::isBeginList(const resbuf* rb) { return isControl(rb, L"{"); }
bool ArxDbgAppXdata::isEndList(const resbuf* rb) { return isControl(rb, L"}"); }

// One node of the walk over the items, in chain order. A 1002 node opens or closes a
// brace group (a stray "}" does not go below the top level); a 1070 node at the top
// level is a tag, and the node after it is its value (passed over, so that a 1070 value
// is not taken for a tag) unless it is the "{" of its list. The first node of a tag is
// the one kept.
void ArxDbgAppXdata::walkNode(resbuf* rb) const
{
    // In the chain 1070 5, 1070 7, 1070 8, 1040 2.0 the 5 is a tag, the 7 its value and the 8 the
    // next tag. A brace in the value's place is not skipped but goes on to the depth count below,
    // so the tags inside a list stay hidden from the top level.
    if (m_walk.valueNext) {
        m_walk.valueNext = false;
        if (rb->restype != kControlCode)
            return;
    }
    if (rb->restype == kControlCode) {
        if (isBeginList(rb))
            ++m_walk.depth;
        else if (isEndList(rb) && m_walk.depth > 0)
            --m_walk.depth;
    } else if (rb->restype == kTagCode && m_walk.depth == 0) {
        // emplace leaves an existing entry alone, which keeps the first node of a repeated tag.
        // valueNext is set for the repeated one as well, so its value is still passed over.
        m_tagIndex.emplace(rb->resval.rint, rb);
        m_walk.valueNext = true;
    }
}

void ArxDbgAppXdata::indexAppended(resbuf* first) const
{
    // m_walk still holds the state after the last node walked, so the walk can go on from there: a
    // tag appended in one call leaves valueNext set for the value appended in the next. Nodes must
    // therefore be passed once each, in chain order, right after they join the tail.
    if (!m_indexed)
        return;  // made whole by the next look-up
    for (resbuf* rb = first; rb; rb = rb->rbnext)
        walkNode(rb);
}

void ArxDbgAppXdata::dropIndex() const
{
    // Has to run whenever nodes leave the chain or the chain is replaced, since the map holds bare
    // node pointers. The next findItemStart builds everything again.
    m_indexed = false;
    m_tagIndex.clear();
    m_walk = TagWalk{};
}

resbuf* ArxDbgAppXdata::findItemStart(int tag) const
{
    // The index is built at the first look-up and then kept. The full walk leaves m_walk at the
    // end of the chain, where indexAppended takes over.
    if (!m_indexed) {
        dropIndex();
        for (resbuf* rb = m_xdata.data(); rb; rb = rb->rbnext)
            walkNode(rb);
        m_indexed = true;
    }
    const auto it = m_tagIndex.find(tag);
    return it == m_tagIndex.end() ? nullptr : it->second;
}

resbuf* ArxDbgAppXdata::findItemEnd(resbuf* tagNode) const
{
    // The last node of an item is its value node, or for a list the brace that closes it. For 1070
    // 5, {, 1040 1.0, {, }, } the depth after the tag runs 1, 1, 2, 1, 0, so the outer closing
    // brace is returned. A list that is never closed gives null. A tag at the end of the chain
    // gives the tag node itself, which is why detach tests rbnext first.
    int depth = 0;
    for (resbuf* rb = tagNode->rbnext ? tagNode->rbnext : tagNode; rb; rb = rb->rbnext) {
        if (isBeginList(rb))
            ++depth;
        else if (isEndList(rb) && depth > 0)
            --depth;
        if (depth == 0)
            return rb;
    }
    return nullptr;
}

void ArxDbgAppXdata::addTagNode(int tag)
{
    // The caller must append the value next, because the walk takes the node after a tag as its
    // value.
    if (resbuf* rb = newShort(kTagCode, tag)) {
        m_xdata.addTail(rb);
        indexAppended(rb);
    }
}

resbuf* ArxDbgAppXdata::detach(int tag)
{
    resbuf* tagNode = findItemStart(tag);
    if (!tagNode)
        return nullptr;
    // A tag without a value, or with an unclosed list, is reported and stays in the chain.
    resbuf* end = tagNode->rbnext ? findItemEnd(tagNode) : nullptr;
    if (!end) {
        malformedXdataTagError(tag);
        return nullptr;
    }
    // The whole index goes, not just one entry: a later node with the same tag may now become the
    // first, and the walk state at the tail may have changed.
    dropIndex();
    return m_xdata.detach(tagNode, end);
}

bool ArxDbgAppXdata::remove(int tag)
{
    resbuf* run = detach(tag);
    // False stands for a missing tag as well as a malformed item; setList looks the tag up first
    // to tell them apart.
    if (!run)
        return false;
    acutRelRb(run);
    return true;
}

// ---- typed reads ----------------------------------------------------------------------

const resbuf* ArxDbgAppXdata::valueNode(int tag, int code, bool warn, bool malformedOnlyWithWarn) const
{
    const resbuf* tagNode = findItemStart(tag);
    if (!tagNode) {
        if (warn)
            missingXdataTagWarning(tag);
        return nullptr;
    }
    const resbuf* value = tagNode->rbnext;
    if (value && value->restype == code)
        return value;
    // getInteger and getLong pass malformedOnlyWithWarn as true, so a value of another type is
    // silent unless warn is set. The real, string and point readers pass false and report it in
    // any case.
    if (warn || !malformedOnlyWithWarn)
        malformedXdataTagError(tag);
    return nullptr;
}

bool ArxDbgAppXdata::getInteger(int tag, int& value, bool warn) const
{
    const resbuf* rb = valueNode(tag, 1070, warn, true);
    // The caller's value is written only when a node of the right type was found, so a default set
    // beforehand survives a failure. The other readers keep this rule too.
    if (rb)
        value = rb->resval.rint;
    return rb != nullptr;
}

bool ArxDbgAppXdata::getLong(int tag, LONG& value, bool warn) const
{
    const resbuf* rb = valueNode(tag, 1071, warn, true);
    if (rb)
        value = rb->resval.rlong;
    return rb != nullptr;
}

bool ArxDbgAppXdata::getGenericReal(int tag, double& value, bool warn, int code) const
{
    const resbuf* rb = valueNode(tag, code, warn, false);
    if (rb)
        value = rb->resval.rreal;
    return rb != nullptr;
}

bool ArxDbgAppXdata::getGenericString(int tag, CString& value, bool warn, int code) const
{
    const resbuf* rb = valueNode(tag, code, warn, false);
    if (rb)
        value = rb->resval.rstring ? rb->resval.rstring : L"";
    return rb != nullptr;
}

bool ArxDbgAppXdata::getGenericPoint(int tag, AcGePoint3d& value, bool warn, int code) const
{
    const resbuf* rb = valueNode(tag, code, warn, false);
    if (rb)
        value.set(rb->resval.rpoint[X], rb->resval.rpoint[Y], rb->resval.rpoint[Z]);
    return rb != nullptr;
}

bool ArxDbgAppXdata::getReal(int tag, double& v, bool warn) const { return getGenericReal(tag, v, warn, 1040); }
bool ArxDbgAppXdata::getDistance(int tag, double& v, bool warn) const { return getGenericReal(tag, v, warn, 1041); }
bool ArxDbgAppXdata::getScale(int tag, double& v, bool warn) const { return getGenericReal(tag, v, warn, 1042); }
bool ArxDbgAppXdata::getString(int tag, CString& v, bool warn) const { return getGenericString(tag, v, warn, 1000); }
bool ArxDbgAppXdata::getLayer(int tag, CString& v, bool warn) const { return getGenericString(tag, v, warn, 1003); }
bool ArxDbgAppXdata::getPoint(int tag, AcGePoint3d& v, bool warn) const { return getGenericPoint(tag, v, warn, 1010); }
bool ArxDbgAppXdata::getPosition(int tag, AcGePoint3d& v, bool warn) const { return getGenericPoint(tag, v, warn, 1011); }
bool ArxDbgAppXdata::getDisplacement(int tag, AcGePoint3d& v, bool warn) const { return getGenericPoint(tag, v, warn, 1012); }

bool ArxDbgAppXdata::getHandle(int tag, AcDbHandle& value, bool warn) const
{
    CString text;
    if (!getGenericString(tag, text, warn, 1005))
        return false;
    value = AcDbHandle(static_cast<const wchar_t*>(text));
    return true;
}

bool ArxDbgAppXdata::getDirection(int tag, AcGeVector3d& value, bool warn) const
{
    // Read through a local point, so the caller's vector is untouched on failure.
    AcGePoint3d p;
    if (!getGenericPoint(tag, p, warn, 1013))
        return false;
    value.set(p.x, p.y, p.z);
    return true;
}

// ---- typed writes ---------------------------------------------------------------------

void ArxDbgAppXdata::setValueNode(int tag, resbuf* node)
{
    // This function owns the node from here on: it ends up in the chain or is released on every
    // path.
    if (!node)
        return;
    if (!tagInRange(tag)) {
        // Stored by its low 16 bits, such a tag could never be found again.
        malformedXdataTagError(tag);
        acutRelRb(node);
        return;
    }
    resbuf* tagNode = findItemStart(tag);
    if (!tagNode) {
        // The tag has to go in before its value, both for the chain order and for the walk state
        // that indexAppended carries over.
        addTagNode(tag);
        m_xdata.addTail(node);
        indexAppended(node);
        return;
    }
    resbuf* old = tagNode->rbnext;
    // Swapping the contents keeps the old node in place, so the item holds its position and the
    // index stays valid. An item keeps its type: setInteger on a tag that holds a 1040 real, or
    // setString on a list, reports the tag and leaves the old item as it was.
    if (old && old->restype == node->restype)
        std::swap(old->resval, node->resval);  // the old value leaves with node
    else
        malformedXdataTagError(tag);
    acutRelRb(node);
}

void ArxDbgAppXdata::setGenericReal(int tag, double value, int code) { setValueNode(tag, newReal(code, value)); }
void ArxDbgAppXdata::setGenericString(int tag, const wchar_t* value, int code) { setValueNode(tag, newText(code, value)); }
void ArxDbgAppXdata::setGenericPoint(int tag, const AcGePoint3d& p, int code) { setValueNode(tag, newPoint(code, p.x, p.y, p.z)); }

void ArxDbgAppXdata::setInteger(int tag, int value) { setValueNode(tag, newShort(1070, value)); }
void ArxDbgAppXdata::setLong(int tag, LONG value) { setValueNode(tag, newLong(1071, value)); }
void ArxDbgAppXdata::setReal(int tag, double value) { setGenericReal(tag, value, 1040); }
void ArxDbgAppXdata::setDistance(int tag, double value) { setGenericReal(tag, value, 1041); }
void ArxDbgAppXdata::setScale(int tag, double value) { setGenericReal(tag, value, 1042); }
void ArxDbgAppXdata::setString(int tag, const wchar_t* value) { setGenericString(tag, value, 1000); }
void ArxDbgAppXdata::setHandle(int tag, const AcDbHandle& value) { setGenericString(tag, HandleText(value).text, 1005); }
void ArxDbgAppXdata::setPoint(int tag, const AcGePoint3d& value) { setGenericPoint(tag, value, 1010); }
void ArxDbgAppXdata::setPosition(int tag, const AcGePoint3d& value) { setGenericPoint(tag, value, 1011); }
void ArxDbgAppXdata::setDisplacement(int tag, const AcGePoint3d& value) { setGenericPoint(tag, value, 1012); }

void ArxDbgAppXdata::setDirection(int tag, const AcGeVector3d& v)
{
    setGenericPoint(tag, AcGePoint3d(v.x, v.y, v.z), 1013);
}

void ArxDbgAppXdata::setLayer(int tag, const wchar_t* value)
{
    // The layer is looked up in the working database, whatever database the record was registered
    // in. An unknown name leaves the item as it was.
    if (!SymbolTableHasRecord(AcDbLayerTableRecord::desc(), value,
                              acdbHostApplicationServices()->workingDatabase())) {
        acutPrintf(L"\nERROR: Invalid layer %s", value ? value : L"");
        return;
    }
    setGenericString(tag, value, 1003);
}

// ---- lists ----------------------------------------------------------------------------

bool ArxDbgAppXdata::getList(int tag, ArxDbgXdataList& list) const
{
    // Emptied first, so the caller's list is empty after every failure.
    list.removeAll();
    resbuf* tagNode = findItemStart(tag);
    if (!tagNode)
        return false;
    resbuf* open = tagNode->rbnext;
    resbuf* end = isBeginList(open) ? findItemEnd(tagNode) : nullptr;
    // An item that is a single value, or a list without its closing brace, ends here with a
    // message.
    if (!isEndList(end)) {
        malformedXdataTagError(tag);
        return false;
    }
    // The copied range runs from brace to brace, so exactly one node comes off each end; an empty
    // list leaves nothing. The record's chain is not changed and the index stays valid.
    ArxDbgRbList copy(DuplicateResbufRange(open, end));
    copy.removeHead();  // the "{" copy
    copy.removeTail();  // the "}" copy
    list.adoptResbufChain(copy.orphanData());
    return true;
}

bool ArxDbgAppXdata::detachList(int tag, ArxDbgXdataList& list)
{
    resbuf* tagNode = findItemStart(tag);
    if (!tagNode)
        return false;
    // Checked before anything is unlinked, so an item that is not a list stays.
    resbuf* end = isBeginList(tagNode->rbnext) ? findItemEnd(tagNode) : nullptr;
    if (!isEndList(end)) {
        malformedXdataTagError(tag);
        return false;
    }
    // From here the nodes themselves move to the caller's list instead of copies. The index still
    // points at the tag node, so it is dropped before the unlinking. Up to this point neither the
    // record nor the caller's list has been touched, unlike getList, which empties the list at
    // once.
    dropIndex();
    ArxDbgRbList run(m_xdata.detach(tagNode, end));
    run.removeHead();  // the tag
    run.removeHead();  // "{"
    run.removeTail();  // "}"
    list.adoptResbufChain(run.orphanData());
    return true;
}

void ArxDbgAppXdata::setList(int tag, const ArxDbgXdataList& list)
{
    if (!tagInRange(tag)) {
        malformedXdataTagError(tag);
        return;
    }
    // A malformed old item that stayed would keep hiding the new one.
    if (findItemStart(tag) && !remove(tag))
        return;
    // The item is put together apart from the chain and joined in one step: 1070 tag, {, copies of
    // the items, }. The caller keeps its own list. A replaced list moves to the end of the chain,
    // whereas setValueNode keeps an item's place.
    ArxDbgRbList run;
    run.addTail(newShort(kTagCode, tag));
    run.addTail(newText(kControlCode, L"{"));
    run.addTail(DuplicateResbufChain(list.data()));
    run.addTail(newText(kControlCode, L"}"));
    resbuf* first = run.orphanData();
    m_xdata.addTail(first);
    // One call covers the whole run, since indexAppended follows rbnext to the end. After a
    // replacement remove has already dropped the index, so the call does nothing and the next
    // look-up rebuilds it.
    indexAppended(first);
}

// ---- ArxDbgAppXdataList ---------------------------------------------------------------

ArxDbgAppXdataList::ArxDbgAppXdataList(AcDbObject* obj)
    : m_xdataApps(0, 8), m_obj(obj), m_xdataStart(nullptr)
{
    if (!obj)
        return;
    // A null name asks the host for the data of all applications in one chain. Each pass of the
    // loop takes at least one node off its head, so it ends when the chain is used up.
    ArxDbgRbList rest(obj->xData(nullptr));
    AcDbDatabase* db = obj->database();
    while (resbuf* rb = rest.data()) {
        if (rb->restype == -3) {
            resbuf* start = rest.detachHead();
            // The first -3 node is kept until the destructor; further ones are released.
            if (m_xdataStart)
                acutRelRb(start);
            else
                m_xdataStart = start;
            continue;
        }
        if (rb->restype != kAppCode || !rb->resval.rstring) {
            rest.removeHead();  // nothing before the first application belongs to one
            continue;
        }
        // The run of this application: up to the node before the next 1001 node.
        resbuf* last = rb;
        // For 1001 A, 1070 1, 1070 2, 1001 B, 1040 3.0 the first run has three nodes and the
        // second two.
        while (last->rbnext && last->rbnext->restype != kAppCode)
            last = last->rbnext;
        resbuf* run = rest.detach(rb, last);
        // The record must be built before it adopts the run, because adopting removes the 1001
        // node that the name is read from.
        ArxDbgAppXdata* record = QZ_TRACK(new ArxDbgAppXdata(run->resval.rstring, db));
        record->adoptResbufChain(run);
        m_xdataApps.append(record);
    }
}

ArxDbgAppXdataList::~ArxDbgAppXdataList()
{
    if (m_xdataStart)
        acutRelRb(m_xdataStart);
    removeAndDestroy();
}

int ArxDbgAppXdataList::find(const wchar_t* appName) const
{
    if (!appName)
        return -1;
    for (int i = 0; i < m_xdataApps.length(); ++i) {
        const wchar_t* name = m_xdataApps[i]->getAppName();
        // The comparison ignores case, and records without a name are passed over. When several
        // records match, the one nearest the front is found.
        if (name && CString(name).CompareNoCase(appName) == 0)
            return i;
    }
    return -1;
}

bool ArxDbgAppXdataList::contains(const wchar_t* appName) const
{
    return find(appName) >= 0;
}

void ArxDbgAppXdataList::append(ArxDbgAppXdata* record)
{
    // The list deletes its records, so a record must come from new, be added only once and not be
    // deleted by the caller. Names are not checked for duplicates.
    if (record)
        m_xdataApps.append(record);
}

void ArxDbgAppXdataList::prepend(ArxDbgAppXdata* record)
{
    // Placed in front, this record is found before any later one of the same name.
    if (record)
        m_xdataApps.insertAt(0, record);
}

void ArxDbgAppXdataList::removeAndDestroy(const wchar_t* appName)
{
    int i = find(appName);
    if (i < 0)
        return;
    // Removes the first match only. The pointer leaves the array before the delete, so the array
    // never holds a dead record.
    ArxDbgAppXdata* record = m_xdataApps[i];
    m_xdataApps.removeAt(i);
    QZ_UNTRACK(record);
    delete record;
}

void ArxDbgAppXdataList::removeAndDestroy()
{
    for (ArxDbgAppXdata* record : m_xdataApps) {
        QZ_UNTRACK(record);
        delete record;
    }
    m_xdataApps.removeAll();
}

// ---- ArxDbgAppXdataListIterator -------------------------------------------------------

ArxDbgAppXdataListIterator::ArxDbgAppXdataListIterator(const ArxDbgAppXdataList& list)
    : m_index(-1), m_xdataList(list)
{
    toFirst();
}

ArxDbgAppXdataListIterator::~ArxDbgAppXdataListIterator() = default;

void ArxDbgAppXdataListIterator::toFirst()
{
    // An index of -1 means there is no current item, which is what done tests.
    m_index = m_xdataList.isEmpty() ? -1 : 0;
}

void ArxDbgAppXdataListIterator::toLast()
{
    // An empty list gives 0 - 1 = -1, the same mark that toFirst sets.
    m_index = m_xdataList.entries() - 1;
}

void ArxDbgAppXdataListIterator::previous()
{
    // Stepping back from index 0 gives -1 and ends the walk. From there neither previous nor next
    // moves; only toFirst or toLast starts again.
    if (m_index >= 0)
        --m_index;
}

void ArxDbgAppXdataListIterator::next()
{
    if (m_index < 0)
        return;
    // With three entries the index goes 0, 1, 2 and then from 3 straight to -1, so a loop that
    // tests done stops after the last record.
    if (++m_index >= m_xdataList.entries())
        m_index = -1;
}

ArxDbgAppXdata* ArxDbgAppXdataListIterator::item() const
{
    return m_index < 0 || m_index >= m_xdataList.entries() ? nullptr : m_xdataList.at(m_index);
}

bool ArxDbgAppXdataListIterator::done() const
{
    return m_index < 0;
}

}  // namespace QzData
