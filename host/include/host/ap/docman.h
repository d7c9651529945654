// The document manager: the host's open documents, the current and the active one,
// document locks, document-manager reactors and the resource stack.
//
// The manager owns its documents and each document owns its database: a closed
// document deletes its database. Pointers to documents stay valid until the document is
// closed (reactors hear documentToBeDestroyed first). A fresh host has one document,
// "Drawing1.dwg", whose database is the working database; the current document's
// database is made the working database whenever the current document changes.
//
// Locks are counted per document: every successful lockDocument needs one
// unlockDocument; nested locks stack, and myLockMode answers the innermost one held.
#pragma once

#include <vector>

#include "host/db/dbdatabase.h"
#include "host/db/errorstatus.h"
#include "host/rx/rxobject.h"
#include "host/win/types.h"

class AcEdInputPointManager;
class AcTransactionManager;

namespace AcAp {
enum DocLockMode {
    kNone = 0x00,
    kAutoWrite = 0x01,
    kNotLocked = 0x02,
    kWrite = 0x04,
    kProtectedAutoWrite = 0x14,
    kRead = 0x20,
    kXWrite = 0x40,
};
}  // namespace AcAp

namespace host::ap::detail {
struct DocumentImpl;
struct DocAccess;
}  // namespace host::ap::detail

// One open drawing. Created and deleted by the document manager only.
class AcApDocument : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocument);

    // The drawing file's full Windows path, or "DrawingN.dwg" for a drawing never read
    // from a file. Valid while the document lives.
    const ACHAR* fileName() const;
    // The name shown in the window title: the file name without its folder.
    const ACHAR* docTitle() const;
    // The document's database (owned by the document); never null while it is open.
    AcDbDatabase* database() const;
    // The mode of the innermost lock held on the document, kNotLocked when none.
    AcAp::DocLockMode myLockMode() const;
    // The same; no other execution context holds locks in this host.
    AcAp::DocLockMode lockMode(bool bIncludeMyLocks = true) const;
    // True when no command is in progress in the document.
    bool isQuiescent() const;
    // True when the drawing was opened read-only (never, in this host).
    bool isReadOnly() const { return false; }
    // The document's transaction manager (owned by the document); never null.
    AcTransactionManager* transactionManager();
    // The document's input point manager (owned by the document), made on first use by
    // the editor; null, with a note, when no editor provides one.
    AcEdInputPointManager* inputPointManager();

private:
    friend struct host::ap::detail::DocAccess;
    AcApDocument();
    ~AcApDocument() override;
    AcApDocument(const AcApDocument&) = delete;
    AcApDocument& operator=(const AcApDocument&) = delete;

    host::ap::detail::DocumentImpl* m_impl;
};

// Walks the documents open when it was made, in the order they were opened. The caller
// owns it and deletes it; documents closed meanwhile are skipped.
class AcApDocumentIterator {
public:
    virtual ~AcApDocumentIterator();
    virtual bool done() const;
    virtual void step();
    // The document at the iterator; null when done.
    virtual AcApDocument* document();

private:
    friend class AcApDocManager;
    AcApDocumentIterator() = default;

    std::vector<AcApDocument*> m_docs;
    std::size_t m_at = 0;
};

// Receives the document manager's notifications. The manager does not own reactors:
// the caller keeps a reactor alive while it is added and removes it before deleting it.
// Every notification does nothing by default.
class AcApDocManagerReactor : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManagerReactor);
    AcApDocManagerReactor() = default;

    // A document is being made (before it is current), and once it is made.
    virtual void documentCreateStarted(AcApDocument*) {}
    virtual void documentCreated(AcApDocument*) {}
    // A document is about to close; its database is still there.
    virtual void documentToBeDestroyed(AcApDocument*) {}
    // A document has closed; only its file name is left.
    virtual void documentDestroyed(const ACHAR* /*fileName*/) {}
    virtual void documentCreateCanceled(AcApDocument*) {}
    // Before and after a lock or an unlock: the modes of this context's innermost lock
    // before and after, and the document's mode as a whole.
    virtual void documentLockModeWillChange(AcApDocument*, AcAp::DocLockMode /*myCurrentMode*/,
                                            AcAp::DocLockMode /*myNewMode*/, AcAp::DocLockMode /*currentMode*/,
                                            const ACHAR* /*pGlobalCmdName*/)
    {
    }
    virtual void documentLockModeChanged(AcApDocument*, AcAp::DocLockMode /*myPreviousMode*/,
                                         AcAp::DocLockMode /*myCurrentMode*/, AcAp::DocLockMode /*currentMode*/,
                                         const ACHAR* /*pGlobalCmdName*/)
    {
    }
    virtual void documentLockModeChangeVetoed(AcApDocument*, const ACHAR* /*pGlobalCmdName*/) {}
    // The current document changed.
    virtual void documentBecameCurrent(AcApDocument*) {}
    // The active (MDI) document is about to change, and has changed.
    virtual void documentToBeActivated(AcApDocument*) {}
    virtual void documentToBeDeactivated(AcApDocument*) {}
    virtual void documentActivated(AcApDocument*) {}
    // Document activation was enabled (true) or disabled (false).
    virtual void documentActivationModified(bool /*bActivation*/) {}
};

class AcApDocManager : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcApDocManager);

    // The document whose context is current; null when no document is open.
    AcApDocument* curDocument() const;
    // The document whose window is active; null when no document is open.
    AcApDocument* mdiActiveDocument() const;
    // The document of the database; null for a database no document holds.
    AcApDocument* document(const AcDbDatabase* db) const;
    int documentCount() const;
    // A new iterator over the open documents; the caller deletes it.
    AcApDocumentIterator* newAcApDocumentIterator();
    // True while code runs in the application's context rather than a document's.
    bool isApplicationContext() const;

    // Locks the document in the mode (kAutoWrite, kWrite, kProtectedAutoWrite, kRead or
    // kXWrite). eOk with one more lock counted; eNoDocument for null, eInvalidInput for a
    // document that is not open or another mode, or the status of an injected
    // host::sim Fault::DocLock; nothing changes on failure. The command names and the
    // prompt flag are accepted and not used.
    Acad::ErrorStatus lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kWrite,
                                   const ACHAR* pGlobalCmdName = nullptr, const ACHAR* pLocalCmdName = nullptr,
                                   bool prompt = true);
    // Releases the innermost lock. eOk; eNoDocument for null, eInvalidInput for a
    // document that is not open, eNotApplicable (nothing changed) when it holds no lock.
    Acad::ErrorStatus unlockDocument(AcApDocument* pDoc);

    // Makes the document current (its database the working database), then locks it
    // when mode is not kNone and activates it when activate is set. eOk, or the first
    // failure (eNoDocument, eInvalidInput, the lock's or activation's status).
    Acad::ErrorStatus setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode = AcAp::kNone,
                                     bool activate = false);
    // Makes the document active and current. eOk (nothing happens for the active one);
    // eNoDocument, eInvalidInput as above, eInvalidContext while activation is disabled.
    Acad::ErrorStatus activateDocument(AcApDocument* pAcTargetDocument, bool bPassScript = false);
    Acad::ErrorStatus disableDocumentActivation();
    Acad::ErrorStatus enableDocumentActivation();
    bool isDocumentActivationEnabled() const;

    // Adds a reactor (once; adding it again does nothing) or removes it. Reactors hear
    // notifications in the order they were added.
    void addReactor(AcApDocManagerReactor* reactor);
    void removeReactor(AcApDocManagerReactor* reactor);

    // The resource stack: push makes the module's resources current and remembers the
    // ones before; pop brings those back (false when nothing is pushed). The host's own
    // resources are current at the bottom.
    bool pushResourceHandle(HINSTANCE hNewResourceFile);
    bool pushAcadResourceHandle();
    bool popResourceHandle();

    // Not built in this host: each answers eNotImplementedYet with a note.
    Acad::ErrorStatus sendStringToExecute(AcApDocument* pAcTargetDocument, const ACHAR* pszExecute,
                                          bool bActivate = true, bool bWrapUpInactiveDoc = false,
                                          bool bEchoString = true);
    Acad::ErrorStatus appContextNewDocument(const ACHAR* pszTemplateName);
    Acad::ErrorStatus appContextOpenDocument(const ACHAR* pszDrawingName);

private:
    friend struct host::ap::detail::DocAccess;
    AcApDocManager();
    ~AcApDocManager() override;
    AcApDocManager(const AcApDocManager&) = delete;
    AcApDocManager& operator=(const AcApDocManager&) = delete;
};

// The host's document manager; never null. Owned by the host for the process.
AcApDocManager* acDocManagerPtr();
#define acDocManager (acDocManagerPtr())

// The current document; null when none is open.
inline AcApDocument* curDoc()
{
    return acDocManager->curDocument();
}

namespace host::ap::detail {
// The editor installs how a document's input point manager is made and destroyed; the
// document makes it on the first inputPointManager() call and destroys it when it closes.
using MakeInputPointManager = AcEdInputPointManager* (*)(AcApDocument* doc);
using DestroyInputPointManager = void (*)(AcEdInputPointManager* manager);
void setInputPointManagerFactory(MakeInputPointManager make, DestroyInputPointManager destroy);
}  // namespace host::ap::detail
