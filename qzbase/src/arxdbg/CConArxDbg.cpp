// Storage containers: xrecords in an extension dictionary, extended data by
// application, xrecords in a sub-dictionary of the named-objects dictionary.
#include "qzbase/arxdbg/CConArxDbg.h"

#include <vector>

#include "ArxDbgDict.h"
#include "ArxDbgNodes.h"
#include "qzbase/frame/QzErrLog.h"

namespace QzData {

namespace {

// Runs a data operation; any exception inside answers kQzDataFailed, and nothing is
// logged.
template <class Fn>
Acad::ErrorStatus guarded(Fn fn)
{
    try {
        return fn();
    } catch (...) {
        return kQzDataFailed;
    }
}

std::vector<const wchar_t*> keyTexts(const CStringArray& keys)
{
    std::vector<const wchar_t*> texts;
    texts.reserve(static_cast<std::size_t>(keys.GetSize()));
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        texts.push_back(keys.GetAt(i).GetString());
    return texts;
}

// A copy of the xrecord key in dict (open for read); the caller releases it.
Acad::ErrorStatus copyXrecord(const AcDbDictionary* dict, const wchar_t* key, resbuf*& chain)
{
    AcDbXrecord* xrec = nullptr;
    Acad::ErrorStatus es = detail::openEntry(dict, key, xrec, AcDb::kForRead);
    if (es != Acad::eOk)
        return es;
    es = xrec->rbChain(chain);
    xrec->close();
    return es;
}

}  // namespace

CConArxDbg::~CConArxDbg() = default;

// ---- xrecords in an extension dictionary ------------------------------------------------

CConArxDbgXrecond::~CConArxDbgXrecond() = default;

Acad::ErrorStatus CConArxDbgXrecond::setData(const wchar_t* key, resbuf* data) const
{
    return guarded([&] {
        if (!m_id.isValid() || !data)
            return kQzDataFailed;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, m_id, AcDb::kForRead);
        if (es != Acad::eOk)
            return es;
        if (obj->extensionDictionary().isNull()) {
            es = obj->upgradeOpen();
            if (es == Acad::eOk)
                es = obj->createExtensionDictionary();
        }
        const AcDbObjectId dictId = obj->extensionDictionary();
        obj->close();
        if (es != Acad::eOk)
            return es;
        AcDbDictionary* dict = nullptr;
        es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        es = detail::storeXrecord(dict, key, data);
        dict->close();
        return es;
    });
}

Acad::ErrorStatus CConArxDbgXrecond::getData(const wchar_t* key, resbuf** data) const
{
    return guarded([&] {
        if (!data)
            return kQzDataFailed;
        const AcDbObject* obj = m_obj;
        AcDbObject* opened = nullptr;
        if (!obj) {
            if (!m_id.isValid())
                return kQzDataFailed;
            Acad::ErrorStatus es = acdbOpenAcDbObject(opened, m_id, AcDb::kForRead);
            if (es != Acad::eOk)
                return es;
            obj = opened;
        }
        const AcDbObjectId dictId = obj->extensionDictionary();
        if (opened)
            opened->close();
        if (dictId.isNull())
            return kQzDataNoEntry;
        AcDbDictionary* dict = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForRead);
        if (es != Acad::eOk)
            return es;
        resbuf* copy = nullptr;
        es = dict->has(key) ? copyXrecord(dict, key, copy) : kQzDataNoEntry;
        dict->close();
        if (es == Acad::eOk)
            *data = copy;
        return es;
    });
}

Acad::ErrorStatus CConArxDbgXrecond::eraseKeys(const wchar_t* const* keys, int count) const
{
    return guarded([&] {
        if (!m_id.isValid())
            return kQzDataFailed;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, m_id, AcDb::kForRead);
        if (es != Acad::eOk)
            return es;
        if (obj->extensionDictionary().isNull()) {
            es = obj->upgradeOpen();
            if (es == Acad::eOk)
                es = obj->createExtensionDictionary();
            obj->close();
            return es;
        }
        const AcDbObjectId dictId = obj->extensionDictionary();
        obj->close();
        AcDbDictionary* dict = nullptr;
        es = acdbOpenObject(dict, dictId, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        Acad::ErrorStatus last = Acad::eOk;
        for (int i = 0; i < count; ++i)
            if (dict->has(keys[i]))
                last = detail::removeEntry(dict, keys[i]);
        dict->close();
        return last;
    });
}

Acad::ErrorStatus CConArxDbgXrecond::eraseData(const CStringArray& keys) const
{
    const std::vector<const wchar_t*> texts = keyTexts(keys);
    return eraseKeys(texts.data(), static_cast<int>(texts.size()));
}

Acad::ErrorStatus CConArxDbgXrecond::eraseData(const wchar_t* key) const
{
    return eraseKeys(&key, 1);
}

// ---- extended data by application --------------------------------------------------------

CConArxDbgXData::~CConArxDbgXData() = default;

Acad::ErrorStatus CConArxDbgXData::setData(const wchar_t* key, resbuf* data) const
{
    return guarded([&] {
        if (!m_id.isValid() || !data)
            return kQzDataFailed;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, m_id, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        resbuf* existing = obj->xData(key);
        if (existing) {
            acutRelRb(existing);
        } else if (acdbRegApp(key) != RTNORM) {
            acutPrintf(L"Can't register XDATA for %s.", key ? key : L"");
            obj->close();
            return kQzDataFailed;
        }
        es = obj->setXData(data);
        obj->close();
        return es;
    });
}

Acad::ErrorStatus CConArxDbgXData::getData(const wchar_t* key, resbuf** data) const
{
    return guarded([&] {
        if (!data)
            return kQzDataFailed;
        if (m_obj) {
            *data = m_obj->xData(key);
            return Acad::eOk;
        }
        if (!m_id.isValid())
            return kQzDataFailed;
        AcDbObject* obj = nullptr;
        Acad::ErrorStatus es = acdbOpenAcDbObject(obj, m_id, AcDb::kForRead);
        if (es != Acad::eOk)
            return es;
        *data = obj->xData(key);
        obj->close();
        return Acad::eOk;
    });
}

Acad::ErrorStatus CConArxDbgXData::eraseData(const CStringArray& keys) const
{
    return guarded([&] {
        Acad::ErrorStatus result = kQzDataFailed;
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            result = eraseData(keys.GetAt(i).GetString());
        return result;
    });
}

Acad::ErrorStatus CConArxDbgXData::eraseData(const wchar_t* key) const
{
    return guarded([&] {
        resbuf* lone = detail::newText(1001, key);
        if (!lone)
            return kQzDataFailed;
        const Acad::ErrorStatus es = setData(key, lone);
        acutRelRb(lone);
        return es;
    });
}

// ---- xrecords under the named-objects dictionary -----------------------------------------

CConArxDbgNamedDict::CConArxDbgNamedDict(AcDbDatabase* db, CString dictName)
{
    AcDbDictionary* nod = nullptr;
    if (!db || db->getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk) {
        QzAcutPrintfErrMsg(L"无法取得命名字典!");
        return;
    }
    m_nod.reset(nod, [](AcDbDictionary* dict) { dict->close(); });
    m_dictName = dictName;
}

CConArxDbgNamedDict::~CConArxDbgNamedDict() = default;

Acad::ErrorStatus CConArxDbgNamedDict::setData(const wchar_t* key, resbuf* data) const
{
    return guarded([&] {
        if (!m_nod || !data)
            return kQzDataFailed;
        AcDbDictionary* sub = nullptr;
        Acad::ErrorStatus es = detail::openOrAddSubDict(m_nod.get(), m_dictName, sub);
        if (es != Acad::eOk)
            return es;
        es = detail::storeXrecord(sub, key, data);
        sub->close();
        return es;
    });
}

Acad::ErrorStatus CConArxDbgNamedDict::getData(const wchar_t* key, resbuf** data) const
{
    return guarded([&] {
        if (!m_nod || !data)
            return kQzDataFailed;
        AcDbDictionary* sub = nullptr;
        Acad::ErrorStatus es = detail::openEntry(m_nod.get(), m_dictName, sub, AcDb::kForRead);
        if (es != Acad::eOk)
            return es;
        resbuf* copy = nullptr;
        es = copyXrecord(sub, key, copy);
        sub->close();
        if (es == Acad::eOk)
            *data = copy;
        return es;
    });
}

Acad::ErrorStatus CConArxDbgNamedDict::eraseKeys(const wchar_t* const* keys, int count) const
{
    return guarded([&] {
        if (!m_nod)
            return kQzDataFailed;
        AcDbDictionary* sub = nullptr;
        Acad::ErrorStatus es = detail::openEntry(m_nod.get(), m_dictName, sub, AcDb::kForWrite);
        if (es != Acad::eOk)
            return es;
        Acad::ErrorStatus result = Acad::eOk;
        for (int i = 0; i < count; ++i) {
            const Acad::ErrorStatus removed = detail::removeEntry(sub, keys[i]);
            if (removed != Acad::eOk)
                result = removed;
        }
        sub->close();
        return result;
    });
}

Acad::ErrorStatus CConArxDbgNamedDict::eraseData(const CStringArray& keys) const
{
    const std::vector<const wchar_t*> texts = keyTexts(keys);
    return eraseKeys(texts.data(), static_cast<int>(texts.size()));
}

Acad::ErrorStatus CConArxDbgNamedDict::eraseData(const wchar_t* key) const
{
    return eraseKeys(&key, 1);
}

}  // namespace QzData
