// QzFun::dat: extended data by application name and storage under the named-objects
// dictionary.
#include "qzbase/arxdbg/QzDatFun.h"

#include "ArxDbgDict.h"
#include "ArxDbgNodes.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace QzFun::dat {

namespace {

// Writes the lone 1001 node of appName, which removes that application's data.
Acad::ErrorStatus writeLoneAppNode(AcDbObject* obj, const wchar_t* appName)
{
    resbuf* lone = QzData::detail::newText(1001, appName);
    if (!lone)
        return Acad::eOutOfMemory;
    Acad::ErrorStatus es = obj->setXData(lone);
    acutRelRb(lone);
    return es;
}

}  // namespace

int RegAppName(AcDbDatabase* db, const CString& appName)
{
    if (!db)
        return 0;
    AcDbRegAppTable* table = nullptr;
    if (db->getRegAppTable(table, AcDb::kForRead) != Acad::eOk)
        return 0;
    int result = 1;
    if (!table->has(appName)) {
        result = 0;
        if (table->upgradeOpen() == Acad::eOk) {
            AcDbRegAppTableRecord* rec = QZ_TRACK(new AcDbRegAppTableRecord);
            if (rec->setName(appName) == Acad::eOk && table->add(rec) == Acad::eOk) {
                QZ_UNTRACK(rec);
                rec->close();  // the database owns it now
                result = 1;
            } else {
                QZ_UNTRACK(rec);
                delete rec;
            }
        }
    }
    table->close();
    return result;
}

int SetXdata(const AcDbObjectId& id, const CString& appName, resbuf* chain)
{
    try {
        if (!chain)
            return 0;
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
            return 0;
        AcDbDatabase* db = obj->database();
        obj->close();
        if (!db || RegAppName(db, appName) != 1)
            return 0;
        resbuf* head = QzData::detail::newText(1001, appName);
        if (!head)
            return 0;
        head->rbnext = chain;
        int result = 0;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) == Acad::eOk) {
            result = obj->setXData(head) == Acad::eOk ? 1 : 0;
            obj->close();
        }
        head->rbnext = nullptr;  // the caller keeps its chain
        acutRelRb(head);
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun SetXdata");
        return 0;
    }
}

int GetXdata(const AcDbObjectId& id, const CString& appName, resbuf*& chain)
{
    try {
        chain = nullptr;
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
            return 0;
        chain = obj->xData(appName);
        obj->close();
        return chain ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun GetXdata");
        return 0;
    }
}

int RemoveXdata(AcDbObjectId id)
{
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk)
        return 0;
    resbuf* all = obj->xData(nullptr);
    for (const resbuf* rb = all; rb; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring)
            writeLoneAppNode(obj, rb->resval.rstring);
    acutRelRb(all);
    obj->close();
    return 1;
}

int RemoveXdata(const AcDbObjectId& id, const CString& appName)
{
    try {
        if (!id.isValid())
            return 0;
        AcDbObject* obj = nullptr;
        if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk)
            return 0;
        const int result = RemoveXdata(obj, appName);
        obj->close();
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun RemoveXdata(id)");
        return 0;
    }
}

int RemoveXdata(AcDbObject* obj, const CString& appName)
{
    try {
        if (!obj)
            return 0;
        resbuf* data = obj->xData(appName);
        if (!data)
            return 1;
        acutRelRb(data);
        return writeLoneAppNode(obj, appName) == Acad::eOk ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun RemoveXdata(obj)");
        return 0;
    }
}

int IsExDataExist(const AcDbObjectId& id, CString key)
{
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
        return 0;
    const int result = IsExDataExist(obj, key);
    obj->close();
    return result;
}

int IsExDataExist(const AcDbObject* obj, CString key)
{
    if (!obj || obj->extensionDictionary().isNull())
        return 0;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, obj->extensionDictionary(), AcDb::kForRead) != Acad::eOk)
        return 0;
    AcDbObjectId entry;
    const int result = dict->getAt(key, entry) == Acad::eOk && entry.isValid() ? 1 : 0;
    dict->close();
    return result;
}

void RemoveNamedDirctionary(AcDbDatabase* db, const CString& name)
{
    AcDbDictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) {
        QzAcutPrintfErrMsg(L"无法取得实体字典容器!");
        return;
    }
    if (nod->has(name)) {
        AcDbObject* entry = nullptr;
        if (nod->getAt(name, entry, AcDb::kForWrite) == Acad::eOk) {
            entry->erase();
            entry->close();
        }
    }
    nod->close();
}

int AppendToNamedDirctionary(AcDbDatabase* db, const CString& dictName, const CString& key, AcDbObject* obj,
                             AcDbObjectId& id)
{
    AcDbDictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) {
        QzAcutPrintfErrMsg(L"无法取得实体字典容器!");
        return 0;
    }
    const int result = AppendToNamedDirctionary(nod, dictName, key, obj, id);
    nod->close();
    return result;
}

int AppendToNamedDirctionary(AcDbDictionary* parent, const CString& dictName, const CString& key, AcDbObject* obj,
                             AcDbObjectId& id)
{
    try {
        id = AcDbObjectId();  // the answer tells what this call found or made
        // obj is the caller's again only when the key is taken; otherwise it goes into
        // the database or, on any failure, is deleted here, so the caller never has to
        // tell the cases apart.
        bool keyTaken = false;
        AcDbDictionary* sub = nullptr;
        if (parent && QzData::detail::openOrAddSubDict(parent, dictName, sub) == Acad::eOk) {
            AcDbObjectId existing;
            Acad::ErrorStatus es = sub->getAt(key, existing);
            if (es == Acad::eOk) {
                keyTaken = true;
                id = existing;
            } else if (es == Acad::eKeyNotFound && obj && !obj->isDatabaseResident()) {
                if (sub->setAt(key, obj, id) == Acad::eOk) {
                    QZ_UNTRACK(obj);
                    obj->close();  // the database owns it now
                    obj = nullptr;
                } else {
                    id = AcDbObjectId();
                }
            }
            sub->close();
        }
        if (!keyTaken && obj && !obj->isDatabaseResident()) {
            QZ_UNTRACK(obj);
            delete obj;
        }
        return id.isValid() ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun AppendToNamedDirctionary");
        return 0;
    }
}

int GetFromNamedDirctionary(AcDbDatabase* db, const CString& dictName, const CString& key, AcDbObjectId& id)
{
    AcDbDictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) {
        QzAcutPrintfErrMsg(L"无法取得实体字典容器!");
        return 0;
    }
    const int result = GetFromNamedDirctionary(nod, dictName, key, id);
    nod->close();
    return result;
}

int GetFromNamedDirctionary(AcDbDictionary* parent, const CString& dictName, const CString& key, AcDbObjectId& id)
{
    try {
        AcDbDictionary* sub = nullptr;
        if (!parent || QzData::detail::openOrAddSubDict(parent, dictName, sub) != Acad::eOk)
            return 0;
        AcDbObjectId found;
        const int result = sub->getAt(key, found) == Acad::eOk ? 1 : 0;
        if (result)
            id = found;
        sub->close();
        return result;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzDatFun GetFromNamedDirctionary");
        return 0;
    }
}

}  // namespace QzFun::dat
