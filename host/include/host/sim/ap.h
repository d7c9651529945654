// host::sim controls of the document manager: opening and closing documents, the
// command state of a document, the application context, lock counts and the resource
// stack.
//
// A fresh session (resetSession) closes every document of the last session (reactors
// hear documentToBeDestroyed and documentDestroyed) before the database layer clears,
// then opens "Drawing1.dwg" on the new working database (level 25). Reactors stay added
// across sessions: they belong to whoever added them.
#pragma once

#include <string>

#include "host/ap/docman.h"

namespace host::sim {

// Opens a document on a new default drawing, named "DrawingN.dwg" (N counts the
// session's new drawings from 1). With activate it becomes the active and current
// document; otherwise it opens behind the others. The manager owns it.
AcApDocument* openNewDocument(bool activate = true);
// Opens a document on a drawing file read with AcDbDatabase::readDwgFile. Null, with
// the read's status in *status and nothing opened or notified, when the read fails.
AcApDocument* openDocument(const wchar_t* fileName, bool activate = true, Acad::ErrorStatus* status = nullptr);
// Closes the document: reactors hear documentToBeDestroyed, its database is deleted,
// then documentDestroyed with its file name. When it was active, the document opened
// before it (else the first one) is activated; with none left there is no current
// document. eOk; eInvalidInput for a document that is not open; eLockViolation, nothing
// changed, while it is locked.
Acad::ErrorStatus closeDocument(AcApDocument* doc);

// Number of locks held on the document (0 for one that is not open).
int lockCount(const AcApDocument* doc);

// A command starts or ends in the current document (isQuiescent answers false while
// one runs). Commands nest; ending with none running does nothing.
void beginCommand(const wchar_t* globalName);
void endCommand();
// The global name of the innermost command running in the current document, empty when
// none.
std::wstring activeCommand();

// Whether code runs in the application context (a fresh session: false).
void setApplicationContext(bool applicationContext);

// The resources current now (the host's own module at the bottom of the stack), and
// the number of pushes not popped yet.
HINSTANCE currentResourceHandle();
int resourceStackDepth();

// Number of graphics flushes of the document's transaction manager this session (0 for
// a document that is not open).
int graphicsFlushes(const AcApDocument* doc);

}  // namespace host::sim
