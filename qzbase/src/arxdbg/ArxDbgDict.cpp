// Dictionary entries of a known class: making and filling xrecords, sub-dictionaries.
#include "ArxDbgDict.h"

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace QzData::detail {

Acad::ErrorStatus addXrecord(AcDbDictionary* dict, const wchar_t* key, const resbuf* chain)
{
    AcDbXrecord* xrec = QZ_TRACK(new AcDbXrecord);
    Acad::ErrorStatus es = chain ? xrec->setFromRbChain(*chain) : Acad::eOk;
    AcDbObjectId id;
    if (es == Acad::eOk)
        es = dict->setAt(key, xrec, id);
    QZ_UNTRACK(xrec);
    if (es != Acad::eOk) {
        delete xrec;  // still the caller's: not in the database
        return es;
    }
    xrec->close();  // the database owns it now
    return Acad::eOk;
}

Acad::ErrorStatus storeXrecord(AcDbDictionary* dict, const wchar_t* key, const resbuf* chain)
{
    if (!dict->has(key))
        return addXrecord(dict, key, chain);
    AcDbXrecord* xrec = nullptr;
    Acad::ErrorStatus es = openEntry(dict, key, xrec, AcDb::kForWrite);
    if (es != Acad::eOk)
        return es;
    es = chain ? xrec->setFromRbChain(*chain) : Acad::eInvalidInput;
    xrec->close();
    return es;
}

Acad::ErrorStatus openOrAddSubDict(AcDbDictionary* parent, const wchar_t* key, AcDbDictionary*& sub)
{
    sub = nullptr;
    Acad::ErrorStatus es = openEntry(parent, key, sub, AcDb::kForWrite);
    if (es != Acad::eKeyNotFound)
        return es;
    AcDbDictionary* made = QZ_TRACK(new AcDbDictionary);
    if (!parent->isWriteEnabled())
        es = parent->upgradeOpen();
    else
        es = Acad::eOk;
    AcDbObjectId id;
    if (es == Acad::eOk)
        es = parent->setAt(key, made, id);
    QZ_UNTRACK(made);
    if (es != Acad::eOk) {
        QzAcutPrintfErrMsg(L"无法取得实体字典!");
        delete made;
        return es;
    }
    sub = made;  // in the database, left open for write by setAt
    return Acad::eOk;
}

Acad::ErrorStatus removeEntry(AcDbDictionary* dict, const wchar_t* key)
{
    if (!dict->has(key))
        return Acad::eOk;
    AcDbObjectId removed;
    Acad::ErrorStatus es = dict->remove(key, removed);
    if (es != Acad::eOk)
        return es;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, removed, AcDb::kForWrite) == Acad::eOk) {
        obj->erase();
        obj->close();
    }
    return Acad::eOk;
}

}  // namespace QzData::detail
