// Extended data of database objects: the store behind AcDbObject::xData and setXData,
// and the registration of application names (acdbRegApp).
//
// An object stores one chain made of groups, one per registered application, each
// starting with its 1001 node (holding the name as registered) and followed by that
// application's values. Setting a group replaces it where it stands, or appends it; a
// lone 1001 node removes it. All groups together take at most kXdataSizeLimit bytes.
#include <cwchar>

#include "dbimpl.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbsymtb.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/rb/xdata.h"
#include "host/rb/xdatastore.h"
#include "host/sim/sim.h"

namespace {

constexpr short kAppCode = 1001;

// The record of db's registered-application table named name (any case), read without
// opening anything; null when there is none.
const AcDbRegAppTableRecord* findRegApp(AcDbDatabase* db, const ACHAR* name)
{
    if (!db || !name)
        return nullptr;
    const auto* table = host::db::detail::peekAs<AcDbRegAppTable>(db->regAppTableId());
    if (!table)
        return nullptr;
    for (const AcDbObjectId& id : table->recordIds()) {
        const auto* rec = host::db::detail::peekAs<AcDbRegAppTableRecord>(id);
        if (rec && !rec->isErased() && host::db::detail::sameName(rec->nameRef(), name))
            return rec;
    }
    return nullptr;
}

bool isXdataCode(int code)
{
    return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) ||
           (code >= 1040 && code <= 1042) || code == 1070 || code == 1071;
}

// The node that ends the group starting at first (the node before the next 1001 node).
resbuf* groupEnd(resbuf* first)
{
    resbuf* last = first;
    while (last->rbnext && last->rbnext->restype != kAppCode)
        last = last->rbnext;
    return last;
}

// The stored group of name: its first node and the node before it (null when first).
resbuf* findGroup(resbuf* chain, const ACHAR* name, resbuf** before)
{
    resbuf* prev = nullptr;
    for (resbuf* rb = chain; rb; prev = rb, rb = rb->rbnext) {
        if (rb->restype == kAppCode && rb->resval.rstring &&
            host::db::detail::sameName(rb->resval.rstring, name)) {
            if (before)
                *before = prev;
            return rb;
        }
    }
    return nullptr;
}

// Puts group (a copy the store owns, starting with its 1001 node) in place of the
// stored group of the same name, or at the end; a lone 1001 node removes the group.
void mergeGroup(resbuf*& chain, resbuf* group)
{
    resbuf* before = nullptr;
    resbuf* old = findGroup(chain, group->resval.rstring, &before);
    resbuf* after = nullptr;     // what follows the group's place
    resbuf** link = &chain;      // the link that will point at the group
    if (old) {
        resbuf* oldEnd = groupEnd(old);
        after = oldEnd->rbnext;
        oldEnd->rbnext = nullptr;
        acutRelRb(old);
        if (before)
            link = &before->rbnext;
    } else {
        while (*link)
            link = &(*link)->rbnext;
    }
    if (!group->rbnext) {  // a lone 1001 node: the application's data goes
        acutRelRb(group);
        *link = after;
        return;
    }
    groupEnd(group)->rbnext = after;
    *link = group;
}

// Checks the chain given to setXData against the rules of extended data.
Acad::ErrorStatus checkInput(const resbuf* xdata, AcDbDatabase* db)
{
    const resbuf* rb = xdata;
    if (rb && rb->restype == -3)
        rb = rb->rbnext;  // the start-of-xdata marker is allowed in front
    if (!rb)
        return Acad::eOk;
    if (rb->restype != kAppCode)
        return Acad::eBadDxfSequence;
    for (; rb; rb = rb->rbnext) {
        if (!isXdataCode(rb->restype))
            return Acad::eInvalidDxfCode;
        if (rb->restype == kAppCode && !findRegApp(db, rb->resval.rstring))
            return Acad::eRegappIdNotFound;
        if (rb->restype == 1004) {
            const ads_binary& bin = rb->resval.rbinary;
            if (bin.clen < 0 || (bin.clen > 0 && !bin.buf))
                return Acad::eInvalidInput;
        }
    }
    return Acad::eOk;
}

}  // namespace

namespace host::db {

const resbuf* XDataAccess::stored(const AcDbObject& obj)
{
    return obj.m_pXData;
}

void XDataAccess::adopt(AcDbObject& obj, resbuf* chain)
{
    if (obj.m_pXData != chain)
        acutRelRb(obj.m_pXData);
    obj.m_pXData = chain;
    host::rb::holdChain(chain);
}

}  // namespace host::db

resbuf* AcDbObject::xData(const ACHAR* regappName) const
{
    if (!isReadEnabled()) {
        host::sim::record(host::sim::Shown::Note, L"xData refused: the object is not open for read");
        return nullptr;
    }
    if (!regappName)
        return host::rb::copyChain(m_pXData);
    resbuf* group = findGroup(m_pXData, regappName, nullptr);
    if (!group)
        return nullptr;
    resbuf* end = groupEnd(group);
    resbuf* after = end->rbnext;
    end->rbnext = nullptr;  // copy just this group
    resbuf* copy = host::rb::copyChain(group);
    end->rbnext = after;
    return copy;
}

Acad::ErrorStatus AcDbObject::setXData(const resbuf* xdata)
{
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    AcDbDatabase* db = database();
    if (!db)
        db = acdbHostApplicationServices()->workingDatabase();
    if (!db)
        return Acad::eNoDatabase;
    Acad::ErrorStatus es = checkInput(xdata, db);
    if (es != Acad::eOk)
        return es;
    if (xdata && xdata->restype == -3)
        xdata = xdata->rbnext;

    // Build the new store on a copy, so a refusal leaves the object as it was.
    resbuf* chain = host::rb::copyChain(m_pXData);
    if (m_pXData && !chain)
        return Acad::eOutOfMemory;
    resbuf* incoming = host::rb::copyChain(xdata);
    if (xdata && !incoming) {
        acutRelRb(chain);
        return Acad::eOutOfMemory;
    }
    while (incoming) {
        resbuf* group = incoming;
        resbuf* end = groupEnd(group);
        incoming = end->rbnext;
        end->rbnext = nullptr;
        // Store the name as it was registered.
        const AcDbRegAppTableRecord* rec = findRegApp(db, group->resval.rstring);
        if (ACHAR* name = acutNewString(rec->nameRef())) {
            acutDelString(group->resval.rstring);
            group->resval.rstring = name;
        }
        mergeGroup(chain, group);
    }
    if (acdbXdSize(chain) > kXdataSizeLimit) {
        acutRelRb(chain);
        return Acad::eXdataSizeExceeded;
    }
    acutRelRb(m_pXData);
    m_pXData = chain;
    host::rb::holdChain(chain);  // the object's own storage, not a caller's chain
    return Acad::eOk;
}

int acdbRegApp(const ACHAR* appName)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (!db || !appName || !*appName)
        return RTERROR;
    if (findRegApp(db, appName))
        return RTNORM;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForWrite) != Acad::eOk)
        return RTERROR;
    auto* rec = new AcDbRegAppTableRecord;
    int result = RTERROR;
    if (rec->setName(appName) == Acad::eOk && table->add(rec) == Acad::eOk) {
        rec->close();
        result = RTNORM;
    } else {
        delete rec;
    }
    table->close();
    return result;
}
