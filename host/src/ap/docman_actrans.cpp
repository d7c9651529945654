// AcTransactionManager: a document's graphics queue.
#include "host/ap/actrans.h"

#include "host/ap/docman.h"
#include "host/rx/detail/define.h"

// Counts queued requests and flushes for one document; the free accessor returns the current
// document's manager, or null when there is none.
HOST_RX_NO_CONS(AcTransactionManager, AcRxObject)

AcTransactionManager::~AcTransactionManager() = default;

Acad::ErrorStatus AcTransactionManager::queueForGraphicsFlush()
{
    ++m_queued;
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::flushGraphics()
{
    // While disabled, a flush still reports eOk but keeps the queued count for a later one.
    if (m_enabled) {
        ++m_flushes;
        m_queued = 0;
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcTransactionManager::enableGraphicsFlush(bool doEnable)
{
    m_enabled = doEnable;
    return Acad::eOk;
}

AcTransactionManager* acTransactionManagerPtr()
{
    AcApDocument* doc = acDocManager->curDocument();
    return doc != nullptr ? doc->transactionManager() : nullptr;
}
