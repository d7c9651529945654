// CGData: xrecords in extension dictionaries and extended data by application name.
#include "qzbase/arxdbg/CGData.h"

#include "ArxDbgDict.h"

namespace {

// The id of the object's extension dictionary (null when it has none); false when the
// object does not open for read.
bool extDictOf(AcDbObjectId id, AcDbObjectId& dictId, Acad::ErrorStatus& es)
{
    AcDbObject* obj = nullptr;
    es = acdbOpenAcDbObject(obj, id, AcDb::kForRead);
    if (es != Acad::eOk)
        return false;
    dictId = obj->extensionDictionary();
    obj->close();
    return true;
}

}  // namespace

CGData::~CGData() = default;

int CGData::AddObjExtDict(AcDbObjectId id, const wchar_t* key, resbuf*& chain)
{
    if (!id.isValid() || !chain)
        return 1;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk)
        return 1;
    obj->createExtensionDictionary();  // an existing one stays
    const AcDbObjectId dictId = obj->extensionDictionary();
    obj->close();
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk)
        return 1;
    const Acad::ErrorStatus es = QzData::detail::addXrecord(dict, key, chain);
    dict->close();
    return es == Acad::eOk ? 0 : 1;
}

int CGData::ReadObjExtDict(AcDbObjectId id, const wchar_t* key, resbuf*& chain)
{
    AcDbObjectId dictId;
    Acad::ErrorStatus es = Acad::eOk;
    if (!extDictOf(id, dictId, es))
        return es;
    if (dictId.isNull())
        return -1;
    AcDbDictionary* dict = nullptr;
    es = acdbOpenObject(dict, dictId, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    AcDbXrecord* xrec = nullptr;
    es = QzData::detail::openEntry(dict, key, xrec, AcDb::kForRead);
    dict->close();
    if (es != Acad::eOk)
        return es;
    resbuf* copy = nullptr;
    es = xrec->rbChain(copy);
    xrec->close();
    if (es == Acad::eOk)
        chain = copy;
    return es;
}

int CGData::DeleteObjExtDict(AcDbObjectId id, const wchar_t* key)
{
    AcDbObjectId dictId;
    Acad::ErrorStatus es = Acad::eOk;
    if (!extDictOf(id, dictId, es))
        return 1;
    if (dictId.isNull())
        return 0;
    AcDbDictionary* dict = nullptr;
    if (acdbOpenObject(dict, dictId, AcDb::kForWrite) != Acad::eOk)
        return 1;
    QzData::detail::removeEntry(dict, key);
    dict->close();
    return 0;
}

int CGData::AddObjXdata(AcDbObjectId id, const wchar_t* appName, resbuf*& chain)
{
    if (acdbRegApp(appName) != RTNORM)
        return 1;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForWrite) != Acad::eOk)
        return 1;
    const Acad::ErrorStatus es = obj->setXData(chain);
    obj->close();
    return es == Acad::eOk ? 0 : 1;
}

int CGData::ReadObjXdata(AcDbObjectId id, const wchar_t* appName, resbuf*& chain)
{
    chain = nullptr;
    AcDbObject* obj = nullptr;
    if (acdbOpenAcDbObject(obj, id, AcDb::kForRead) != Acad::eOk)
        return 0;
    chain = obj->xData(appName);
    obj->close();
    return 0;
}
