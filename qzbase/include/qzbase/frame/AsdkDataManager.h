// The per-document data of the module: AsdkDataManager<T>, a document-manager reactor
// that keeps one T per open document and forgets a document's entry when the document
// is destroyed, and CDocData, the module's per-document value.
#pragma once

#include <map>

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

// The module's per-document value; nothing in the module stores or reads one yet.
struct QZBASE_API CDocData {
    AcGePoint3d m_ptFirst;   // the origin at first
    AcGePoint3d m_ptSecond;  // the origin at first
};

template <class T>
class AsdkDataManager : public AcApDocManagerReactor {
public:
    // Added as a reactor to the host's document manager when there is one.
    AsdkDataManager()
    {
        if (acDocManager != nullptr)
            acDocManager->addReactor(this);
    }
    ~AsdkDataManager() override
    {
        if (acDocManager != nullptr)
            acDocManager->removeReactor(this);
        m_dataMap.clear();
    }
    AsdkDataManager(const AsdkDataManager&) = delete;
    AsdkDataManager& operator=(const AsdkDataManager&) = delete;

    void documentToBeDestroyed(AcApDocument* pDoc) override { m_dataMap.erase(pDoc); }

    // The document's entry, made on first use (the current document's for null); null
    // without a document.
    T* docData(AcApDocument* pDoc = nullptr)
    {
        if (pDoc == nullptr && acDocManager != nullptr)
            pDoc = acDocManager->curDocument();
        return pDoc != nullptr ? &m_dataMap[pDoc] : nullptr;
    }
    int count() const { return static_cast<int>(m_dataMap.size()); }

private:
    std::map<AcApDocument*, T> m_dataMap;
};

namespace QzFun::oth {
// The module's document data manager, alive from the module's static construction to its
// static destruction.
QZBASE_API AsdkDataManager<CDocData>& DocDataManager();
}  // namespace QzFun::oth
