// AcTransactionManager: a document's transaction manager, here its graphics queue only:
// entities queued for a graphics update and flushed to the screen.
//
// Each document owns its transaction manager (AcApDocument::transactionManager);
// actrTransactionManager is the current document's. The host keeps no pixels: a flush
// only counts (host::sim::graphicsFlushes) and empties the queue. Transactions
// themselves (startTransaction, getObject, ...) are not built here.
#pragma once

#include "host/rx/rxobject.h"

class AcApDocument;

class AcTransactionManager : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcTransactionManager);

    // Queues the document's changed entities for the next flush.
    Acad::ErrorStatus queueForGraphicsFlush();
    // Draws what is queued (nothing to draw here) and empties the queue; while flushing
    // is disabled it does nothing. eOk.
    Acad::ErrorStatus flushGraphics();
    // Enables or disables flushing. eOk.
    Acad::ErrorStatus enableGraphicsFlush(bool doEnable);

    // For the document only.
    AcTransactionManager() = default;
    ~AcTransactionManager() override;
    AcTransactionManager(const AcTransactionManager&) = delete;
    AcTransactionManager& operator=(const AcTransactionManager&) = delete;

    int queued() const { return m_queued; }
    int flushes() const { return m_flushes; }

private:
    int m_queued = 0;
    int m_flushes = 0;
    bool m_enabled = true;
};

// The current document's transaction manager; null when no document is open.
AcTransactionManager* acTransactionManagerPtr();
#define actrTransactionManager (acTransactionManagerPtr())
