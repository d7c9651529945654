// The document manager: documents, the current and the active one, locks, reactors and
// the resource stack, with its host::sim controls.
#include "host/ap/docman.h"

#include <algorithm>
#include <string>
#include <vector>

#include "../db/dbimpl.h"
#include "host/ap/actrans.h"
#include "host/ap/dbapserv.h"
#include "host/rx/detail/define.h"
#include "host/sim/ap.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

// Keeps the open documents in one process-wide State and runs opening, activation, locking and
// closing through it, telling the registered reactors at each stage. The current and the active
// document are tracked separately: making a document current also moves the working database, and
// activation adds its own notices around that step. Calls such as curDocument() and lockDocument()
// first start the session if needed, which creates its first document. Reset and shutdown
// callbacks close what is left, and a check installed in the database layer ties writes from the
// application context to the document locks.
HOST_RX_NO_CONS(AcApDocument, AcRxObject)
HOST_RX_NO_CONS(AcApDocManagerReactor, AcRxObject)
HOST_RX_NO_CONS(AcApDocManager, AcRxObject)

namespace host::ap::detail {

// Created and deleted with its AcApDocument. Deleting it does not free db or inputPoints;
// destroyDocument() does that first, so documents must be closed through that function.
struct DocumentImpl {
    std::wstring fileName;
    std::wstring title;
    AcDbDatabase* db = nullptr;                 // owned
    std::vector<AcAp::DocLockMode> locks;       // innermost last
    std::vector<std::wstring> commands;         // running commands, innermost last
    AcEdInputPointManager* inputPoints = nullptr;  // owned, made by the editor's factory
    AcTransactionManager transactions;
};

// The one place where the free functions here create and destroy documents and reach m_impl.
struct DocAccess {
    static AcApDocument* make() { return new AcApDocument; }
    static void destroy(AcApDocument* doc) { delete doc; }
    static DocumentImpl& impl(const AcApDocument* doc) { return *doc->m_impl; }
    static AcApDocManager* makeManager() { return new AcApDocManager; }
};

}  // namespace host::ap::detail

using host::ap::detail::DocAccess;
using host::ap::detail::DocumentImpl;

namespace {

// Both pointers stay null until setInputPointManagerFactory() supplies them.
struct Factory {
    host::ap::detail::MakeInputPointManager make = nullptr;
    host::ap::detail::DestroyInputPointManager destroy = nullptr;
};

Factory& factory()
{
    static Factory f;
    return f;
}

// cur and active may differ: setCurDocument() moves only cur unless it is asked to activate as
// well.
struct State {
    std::vector<AcApDocument*> docs;  // owned, in the order they were opened
    AcApDocument* cur = nullptr;
    AcApDocument* active = nullptr;
    std::vector<AcApDocManagerReactor*> reactors;  // not owned
    bool started = false;
    int newDrawings = 0;
    bool applicationContext = false;
    bool activationEnabled = true;
    std::vector<HINSTANCE> resources;  // the handles below the current one
    HINSTANCE currentResource = nullptr;
    // False means currentResource has not yet been filled from the host module.
    bool resourceSet = false;
};

State& state()
{
    static State s;
    return s;
}

DocumentImpl& impl(const AcApDocument* doc) { return DocAccess::impl(doc); }

// Compares pointers without dereferencing doc, so callers can use it to test a pointer before they
// call impl().
bool isOpen(const AcApDocument* doc)
{
    const auto& docs = state().docs;
    return doc != nullptr && std::find(docs.begin(), docs.end(), doc) != docs.end();
}

// Calls f on every reactor added now that is still added when its turn comes.
template <class F>
void notify(F f)
{
    // A copy is walked because a callback may add or remove reactors and so invalidate iterators
    // into the live list. With A, B and C registered, if A removes B and adds D, this round calls
    // A and C; D waits for the next notice.
    const std::vector<AcApDocManagerReactor*> snapshot = state().reactors;
    for (AcApDocManagerReactor* r : snapshot) {
        const auto& now = state().reactors;
        if (std::find(now.begin(), now.end(), r) != now.end())
            f(r);
    }
}

// C:\jobs\plan.dwg gives plan.dwg; a name without a separator is returned whole.
std::wstring titleOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

// The document takes over db. It is neither made current nor announced here; the callers do that
// in the order they need.
AcApDocument* makeDocument(AcDbDatabase* db, const std::wstring& fileName)
{
    AcApDocument* doc = DocAccess::make();
    DocumentImpl& d = impl(doc);
    d.db = db;
    d.fileName = fileName;
    d.title = titleOf(fileName);
    state().docs.push_back(doc);
    return doc;
}

// The counter goes up before use, so the first name of a session is Drawing1.dwg. Closing a
// document does not free its number.
std::wstring nextDrawingName() { return L"Drawing" + std::to_wstring(++state().newDrawings) + L".dwg"; }

void makeCurrent(AcApDocument* doc)
{
    State& s = state();
    // Making the current document current again sends no notice and leaves the working database as
    // it is.
    if (s.cur == doc)
        return;
    s.cur = doc;
    if (doc == nullptr)
        return;
    // Set before the notice, so a reactor's documentBecameCurrent already sees the new document's
    // database as the working one.
    acdbHostApplicationServices()->setWorkingDatabase(impl(doc).db);
    notify([&](AcApDocManagerReactor* r) { r->documentBecameCurrent(doc); });
}

// The first half of an activation: the old document hears it goes, the new one becomes
// active and current. documentActivated follows once the caller's work is done.
void beginActivation(AcApDocument* doc)
{
    State& s = state();
    // active changes only after both notices, so a reactor that asks mdiActiveDocument() during
    // them still gets the old document. With no active document the first notice is left out.
    if (s.active != nullptr)
        notify([&](AcApDocManagerReactor* r) { r->documentToBeDeactivated(s.active); });
    notify([&](AcApDocManagerReactor* r) { r->documentToBeActivated(doc); });
    s.active = doc;
    makeCurrent(doc);
}

// The full order is documentToBeDeactivated, documentToBeActivated, documentBecameCurrent if the
// current document changes, then documentActivated.
void activate(AcApDocument* doc)
{
    beginActivation(doc);
    notify([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
}

// A fresh host's first document, on the working database; nobody is told (modules load
// after it exists).
void start()
{
    State& s = state();
    // Set first, so an ensureStarted() reached from the calls below cannot start a second time.
    s.started = true;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // A working database that already exists is adopted: the document owns it from here on and
    // deletes it on closing.
    if (db == nullptr)
        db = new AcDbDatabase;  // owned by the document
    AcApDocument* doc = makeDocument(db, nextDrawingName());
    // Assigned directly because makeCurrent() would notify the reactors; the working database must
    // therefore be set separately below.
    s.active = s.cur = doc;
    acdbHostApplicationServices()->setWorkingDatabase(db);
}

void ensureStarted()
{
    if (!state().started)
        start();
}

// Tells the reactors, deletes the document and its database; the caller picks the next
// current document.
void destroyDocument(AcApDocument* doc)
{
    State& s = state();
    // Sent while the document is still listed and its database still exists, so reactors can use
    // both.
    notify([&](AcApDocManagerReactor* r) { r->documentToBeDestroyed(doc); });
    // The document must be in docs, since erasing the end iterator is undefined. Callers pass
    // docs.back() or check isOpen() first.
    s.docs.erase(std::find(s.docs.begin(), s.docs.end(), doc));
    if (s.cur == doc)
        s.cur = nullptr;
    if (s.active == doc)
        s.active = nullptr;
    DocumentImpl& d = impl(doc);
    // Copied because d is deleted with the document, and the last notice still needs the name.
    const std::wstring name = d.fileName;
    if (d.inputPoints != nullptr && factory().destroy != nullptr)
        factory().destroy(d.inputPoints);
    // A database someone deleted behind the document's back is not deleted again.
    const auto& live = host::db::detail::liveDatabases();
    if (std::find(live.begin(), live.end(), d.db) != live.end())
        delete d.db;
    DocAccess::destroy(doc);
    notify([&](AcApDocManagerReactor* r) { r->documentDestroyed(name.c_str()); });
}

// Runs before impl() is used on a caller's pointer. Null gives eNoDocument; a pointer that is not
// in the open list gives eInvalidInput.
Acad::ErrorStatus checkDocument(const AcApDocument* doc)
{
    if (doc == nullptr)
        return Acad::eNoDocument;
    return isOpen(doc) ? Acad::eOk : Acad::eInvalidInput;
}

// The modes a caller may request; kNone and kNotLocked are not among them.
bool isLockMode(AcAp::DocLockMode mode)
{
    return mode == AcAp::kAutoWrite || mode == AcAp::kWrite || mode == AcAp::kProtectedAutoWrite ||
           mode == AcAp::kRead || mode == AcAp::kXWrite;
}

// Reports the latest lock, not the strongest: after kWrite and then kRead the answer is kRead.
AcAp::DocLockMode innermost(const AcApDocument* doc)
{
    const auto& locks = impl(doc).locks;
    return locks.empty() ? AcAp::kNotLocked : locks.back();
}

// Returns a reference so that push and pop can assign through it. The host module is read on first
// use and again after a reset clears resourceSet.
HINSTANCE& currentResource()
{
    State& s = state();
    if (!s.resourceSet) {
        s.resourceSet = true;
        s.currentResource = host::sim::hostModule();
    }
    return s.currentResource;
}

// A fresh session: the last session's documents close before the database layer
// clears (level 19); the new session's first document wraps the new working database
// (level 25).
const bool s_resetRegistered = [] {
    // The last session's documents and their databases go when the process ends.
    host::sim::onShutdown(19, [] {
        State& s = state();
        // destroyDocument() removes the entry from docs, which is what ends this loop; the newest
        // document goes first.
        while (!s.docs.empty())
            destroyDocument(s.docs.back());
        s.cur = s.active = nullptr;
    });
    // The reactor list is not touched, so registrations carry over into the next session.
    host::sim::onReset(19, [] {
        State& s = state();
        while (!s.docs.empty())
            destroyDocument(s.docs.back());
        s.cur = s.active = nullptr;
        s.started = false;
        s.newDrawings = 0;
        s.applicationContext = false;
        s.activationEnabled = true;
        s.resources.clear();
        s.resourceSet = false;
    });
    // Runs after level 20 has put the host's own services back, because start() gets the working
    // database through the installed services.
    host::sim::onReset(25, [] { start(); });
    return true;
}();

}  // namespace

// ---- AcApDocument ------------------------------------------------------------------------

AcApDocument::AcApDocument() : m_impl(new DocumentImpl) {}
AcApDocument::~AcApDocument() { delete m_impl; }

const ACHAR* AcApDocument::fileName() const { return m_impl->fileName.c_str(); }
const ACHAR* AcApDocument::docTitle() const { return m_impl->title.c_str(); }
AcDbDatabase* AcApDocument::database() const { return m_impl->db; }
AcAp::DocLockMode AcApDocument::myLockMode() const { return innermost(this); }
// The argument is ignored, so this gives the same answer as myLockMode().
AcAp::DocLockMode AcApDocument::lockMode(bool) const { return innermost(this); }
// True while no command begun with beginCommand() is waiting for its endCommand().
bool AcApDocument::isQuiescent() const { return m_impl->commands.empty(); }

// The manager is a member of the document's state, so the pointer is valid only as long as the
// document.
AcTransactionManager* AcApDocument::transactionManager() { return &m_impl->transactions; }

AcEdInputPointManager* AcApDocument::inputPointManager()
{
    // Made on the first request and kept until the document closes. Without a factory nothing is
    // stored, so a later call can succeed once one is set.
    if (m_impl->inputPoints == nullptr) {
        if (factory().make == nullptr) {
            host::sim::notImplemented("AcApDocument::inputPointManager");
            return nullptr;
        }
        m_impl->inputPoints = factory().make(this);
    }
    return m_impl->inputPoints;
}

// The two functions must match: destroyDocument() frees a manager with whichever destroy function
// is set at that moment.
void host::ap::detail::setInputPointManagerFactory(MakeInputPointManager make, DestroyInputPointManager destroy)
{
    factory().make = make;
    factory().destroy = destroy;
}

// ---- AcApDocumentIterator ----------------------------------------------------------------

AcApDocumentIterator::~AcApDocumentIterator() = default;

// Being const, it cannot advance m_at, so it looks ahead for an entry that is still open. Closed
// documents at the end therefore do not hold up the loop.
bool AcApDocumentIterator::done() const
{
    for (std::size_t i = m_at; i < m_docs.size(); ++i)
        if (isOpen(m_docs[i]))
            return false;
    return true;
}

void AcApDocumentIterator::step()
{
    // Closed entries are skipped first, so the step passes the document that document() would have
    // returned. With A, B, C and A closed, a step from 0 skips to B and then lands on C.
    while (m_at < m_docs.size() && !isOpen(m_docs[m_at]))
        ++m_at;
    if (m_at < m_docs.size())
        ++m_at;
}

AcApDocument* AcApDocumentIterator::document()
{
    // Moves m_at past documents closed since the iterator was made; null means none is left.
    while (m_at < m_docs.size() && !isOpen(m_docs[m_at]))
        ++m_at;
    return m_at < m_docs.size() ? m_docs[m_at] : nullptr;
}

// ---- AcApDocManager ----------------------------------------------------------------------

AcApDocManager::AcApDocManager() = default;
AcApDocManager::~AcApDocManager() = default;

AcApDocManager* acDocManagerPtr()
{
    static AcApDocManager* manager = DocAccess::makeManager();  // the host's, for the process
    return manager;
}

// Can return null: once the session has started, closing the last document does not open a new
// one.
AcApDocument* AcApDocManager::curDocument() const
{
    ensureStarted();
    return state().cur;
}

AcApDocument* AcApDocManager::mdiActiveDocument() const
{
    ensureStarted();
    return state().active;
}

// Matches by database pointer; a database that belongs to no open document gives null.
AcApDocument* AcApDocManager::document(const AcDbDatabase* db) const
{
    ensureStarted();
    if (db == nullptr)
        return nullptr;
    for (AcApDocument* doc : state().docs)
        if (impl(doc).db == db)
            return doc;
    return nullptr;
}

int AcApDocManager::documentCount() const
{
    ensureStarted();
    return static_cast<int>(state().docs.size());
}

AcApDocumentIterator* AcApDocManager::newAcApDocumentIterator()
{
    ensureStarted();
    AcApDocumentIterator* it = new AcApDocumentIterator;
    // A copy of the list, so documents opened later are not visited.
    it->m_docs = state().docs;
    return it;
}

bool AcApDocManager::isApplicationContext() const { return state().applicationContext; }

Acad::ErrorStatus AcApDocManager::lockDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, const ACHAR* pGlobalCmdName,
                                               const ACHAR*, bool)
{
    ensureStarted();
    Acad::ErrorStatus es = checkDocument(pDoc);
    if (es != Acad::eOk)
        return es;
    if (!isLockMode(mode))
        return Acad::eInvalidInput;
    int injected = 0;
    // Taken after the argument checks and before the notices, so an injected failure leaves the
    // lock stack unchanged and the reactors untold.
    if (host::sim::takeFault(host::sim::Fault::DocLock, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    // The fourth argument of the notices is the mode in force at that moment. For a first kWrite
    // lock, the will-change notice passes kNotLocked, kWrite, kNotLocked and the changed notice
    // passes kNotLocked, kWrite, kWrite.
    const AcAp::DocLockMode before = innermost(pDoc);
    notify([&](AcApDocManagerReactor* r) {
        r->documentLockModeWillChange(pDoc, before, mode, before, pGlobalCmdName);
    });
    // Locks nest without any conflict test, and each one needs its own unlockDocument().
    impl(pDoc).locks.push_back(mode);
    notify([&](AcApDocManagerReactor* r) {
        r->documentLockModeChanged(pDoc, before, mode, mode, pGlobalCmdName);
    });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::unlockDocument(AcApDocument* pDoc)
{
    ensureStarted();
    Acad::ErrorStatus es = checkDocument(pDoc);
    if (es != Acad::eOk)
        return es;
    auto& locks = impl(pDoc).locks;
    if (locks.empty())
        return Acad::eNotApplicable;
    const AcAp::DocLockMode before = locks.back();
    // The mode that comes back into force: with kRead below kWrite it is kRead, and with a single
    // lock it is kNotLocked.
    const AcAp::DocLockMode after = locks.size() > 1 ? locks[locks.size() - 2] : AcAp::kNotLocked;
    // Unlocking has no command to name, so the reactors get a null name.
    notify([&](AcApDocManagerReactor* r) { r->documentLockModeWillChange(pDoc, before, after, before, nullptr); });
    locks.pop_back();
    notify([&](AcApDocManagerReactor* r) { r->documentLockModeChanged(pDoc, before, after, after, nullptr); });
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::setCurDocument(AcApDocument* pDoc, AcAp::DocLockMode mode, bool activate)
{
    ensureStarted();
    Acad::ErrorStatus es = checkDocument(pDoc);
    if (es != Acad::eOk)
        return es;
    // Comes before the lock, so when the lock fails the document is nevertheless current. kNone
    // skips locking; a lock taken here stays until the caller releases it.
    makeCurrent(pDoc);
    if (mode != AcAp::kNone && (es = lockDocument(pDoc, mode)) != Acad::eOk)
        return es;
    return activate ? activateDocument(pDoc) : Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::activateDocument(AcApDocument* pAcTargetDocument, bool)
{
    ensureStarted();
    Acad::ErrorStatus es = checkDocument(pAcTargetDocument);
    if (es != Acad::eOk)
        return es;
    State& s = state();
    // Tested before the active document is compared, so while activation is disabled even the
    // active document is refused.
    if (!s.activationEnabled)
        return Acad::eInvalidContext;
    // Only cur may need to move back; no activation notices are sent.
    if (s.active == pAcTargetDocument) {
        makeCurrent(pAcTargetDocument);
        return Acad::eOk;
    }
    activate(pAcTargetDocument);
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::disableDocumentActivation()
{
    State& s = state();
    // Reactors hear only real changes. This is a flag, not a counter, so one enable undoes any
    // number of disables.
    if (s.activationEnabled) {
        s.activationEnabled = false;
        notify([](AcApDocManagerReactor* r) { r->documentActivationModified(false); });
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcApDocManager::enableDocumentActivation()
{
    State& s = state();
    if (!s.activationEnabled) {
        s.activationEnabled = true;
        notify([](AcApDocManagerReactor* r) { r->documentActivationModified(true); });
    }
    return Acad::eOk;
}

bool AcApDocManager::isDocumentActivationEnabled() const { return state().activationEnabled; }

// Null and repeated registrations are ignored, so a reactor is called once per notice. The caller
// keeps ownership and must remove the reactor before deleting it.
void AcApDocManager::addReactor(AcApDocManagerReactor* reactor)
{
    auto& rs = state().reactors;
    if (reactor != nullptr && std::find(rs.begin(), rs.end(), reactor) == rs.end())
        rs.push_back(reactor);
}

void AcApDocManager::removeReactor(AcApDocManagerReactor* reactor)
{
    auto& rs = state().reactors;
    rs.erase(std::remove(rs.begin(), rs.end(), reactor), rs.end());
}

bool AcApDocManager::pushResourceHandle(HINSTANCE hNewResourceFile)
{
    // Called first so that the host module is filled in before it is saved. From host module H,
    // pushing A and then B leaves B current with H and A below; a pop brings A back.
    HINSTANCE& current = currentResource();
    state().resources.push_back(current);
    current = hNewResourceFile;
    return true;
}

bool AcApDocManager::pushAcadResourceHandle() { return pushResourceHandle(host::sim::hostModule()); }

bool AcApDocManager::popResourceHandle()
{
    auto& below = state().resources;
    // With nothing pushed, the current handle stays as it is.
    if (below.empty())
        return false;
    currentResource() = below.back();
    below.pop_back();
    return true;
}

Acad::ErrorStatus AcApDocManager::sendStringToExecute(AcApDocument*, const ACHAR*, bool, bool, bool)
{
    host::sim::notImplemented("AcApDocManager::sendStringToExecute");
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcApDocManager::appContextNewDocument(const ACHAR*)
{
    host::sim::notImplemented("AcApDocManager::appContextNewDocument");
    return Acad::eNotImplementedYet;
}

Acad::ErrorStatus AcApDocManager::appContextOpenDocument(const ACHAR*)
{
    host::sim::notImplemented("AcApDocManager::appContextOpenDocument");
    return Acad::eNotImplementedYet;
}

// ---- host::sim -----------------------------------------------------------------------------

namespace host::sim {

namespace {
AcApDocument* openOn(AcDbDatabase* db, const std::wstring& fileName, bool activate)
{
    ensureStarted();
    State& s = state();
    AcApDocument* doc = makeDocument(db, fileName);
    notify([&](AcApDocManagerReactor* r) { r->documentCreateStarted(doc); });
    // With no active document, the new one is activated even if the caller did not ask for it.
    const bool activating = activate || s.active == nullptr;
    if (activating)
        beginActivation(doc);
    // Sent between the two halves of an activation, so a reactor handling documentCreated already
    // finds the document active and current.
    notify([&](AcApDocManagerReactor* r) { r->documentCreated(doc); });
    if (activating)
        notify([&](AcApDocManagerReactor* r) { r->documentActivated(doc); });
    return doc;
}
}  // namespace

AcApDocument* openNewDocument(bool activate)
{
    // Needed although openOn() does the same: the name is computed before openOn() runs. The
    // session's first document must take Drawing1.dwg so that this one gets Drawing2.dwg.
    ensureStarted();
    return openOn(new AcDbDatabase, nextDrawingName(), activate);
}

AcApDocument* openDocument(const wchar_t* fileName, bool activate, Acad::ErrorStatus* status)
{
    AcDbDatabase* db = new AcDbDatabase(false);
    const Acad::ErrorStatus es = db->readDwgFile(fileName);
    if (status != nullptr)
        *status = es;
    if (es != Acad::eOk) {
        // No document owns the database yet, so it is freed here.
        delete db;
        return nullptr;
    }
    const ACHAR* path = nullptr;
    std::wstring name = fileName;
    // The name recorded by the database is preferred; the caller's file name is the fallback when
    // there is none.
    if (db->getFilename(path) == Acad::eOk && path != nullptr && *path != 0)
        name = path;
    return openOn(db, name, activate);
}

Acad::ErrorStatus closeDocument(AcApDocument* doc)
{
    ensureStarted();
    if (!isOpen(doc))
        return Acad::eInvalidInput;
    if (!impl(doc).locks.empty())
        return Acad::eLockViolation;
    State& s = state();
    const bool wasActive = s.active == doc;
    // The index must be taken now, because destroyDocument() removes the entry.
    const auto at = std::find(s.docs.begin(), s.docs.end(), doc) - s.docs.begin();
    destroyDocument(doc);
    if (s.docs.empty())
        return Acad::eOk;
    // The left neighbour takes over, or the new first document. With A, B and C open, closing B
    // activates A, and closing A activates B.
    if (wasActive)
        activate(s.docs[at > 0 ? at - 1 : 0]);
    else if (s.cur == nullptr)
        makeCurrent(s.active);
    return Acad::eOk;
}

int lockCount(const AcApDocument* doc)
{
    return isOpen(doc) ? static_cast<int>(impl(doc).locks.size()) : 0;
}

// Goes to the current document, starting the session if needed. A null name is stored as an empty
// one, so every begin still has an entry for endCommand() to remove.
void beginCommand(const wchar_t* globalName)
{
    if (AcApDocument* doc = acDocManager->curDocument())
        impl(doc).commands.emplace_back(globalName != nullptr ? globalName : L"");
}

// Pops from whichever document is current now, so a begin and its end need the same current
// document. With nothing running it does nothing.
void endCommand()
{
    if (AcApDocument* doc = acDocManager->curDocument())
        if (!impl(doc).commands.empty())
            impl(doc).commands.pop_back();
}

// An empty result means no document, no running command, or a command begun without a name.
std::wstring activeCommand()
{
    AcApDocument* doc = acDocManager->curDocument();
    return doc == nullptr || impl(doc).commands.empty() ? std::wstring() : impl(doc).commands.back();
}

void setApplicationContext(bool applicationContext) { state().applicationContext = applicationContext; }

namespace {
// In the application context a drawing write needs a lock on the drawing's document.
bool WriteAllowed(const AcDbDatabase* db)
{
    if (!state().applicationContext || db == nullptr)
        return true;
    AcApDocument* doc = acDocManager->document(db);
    // A database without a document needs no lock. For the others the presence of a lock decides,
    // not its mode.
    return doc == nullptr || !impl(doc).locks.empty();
}
// Installs the check during static initialization, before any explicit setup call.
const bool writeCheckSet = [] {
    host::db::detail::writeCheck() = &WriteAllowed;
    return true;
}();
}  // namespace

HINSTANCE currentResourceHandle() { return currentResource(); }

int resourceStackDepth() { return static_cast<int>(state().resources.size()); }

int graphicsFlushes(const AcApDocument* doc)
{
    return isOpen(doc) ? impl(doc).transactions.flushes() : 0;
}

}  // namespace host::sim
