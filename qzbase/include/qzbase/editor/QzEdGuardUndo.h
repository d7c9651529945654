// The undo guards: a host undo group around a piece of editor work (CUndoGroup), the
// same through a registered "Undo" command (CQZUndoGroup), and undo recording of a
// database switched off for the guard's life (CDbUndoCtrl).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

// Runs the host command UNDO "BE" when made and UNDO "E" when destroyed, with the
// command echo off during each (CMDECHO 0, then its value before). Nested groups nest
// in the host. When CMDECHO cannot be read the command still runs and CMDECHO is left
// alone. Results of the host calls are not looked at.
class QZBASE_API CUndoGroup {
public:
    CUndoGroup();
    ~CUndoGroup();
    CUndoGroup(const CUndoGroup&) = delete;
    CUndoGroup& operator=(const CUndoGroup&) = default;
};

// Looks up the command registered under the global name "Undo" (of the host or of a
// sibling module). When made: calls its function when it has one, then answers "BE";
// when destroyed, if the command has a function: answers "End". Without such a command
// nothing happens. What the answers do is that command's business.
class QZBASE_API CQZUndoGroup {
public:
    CQZUndoGroup();
    ~CQZUndoGroup();
    CQZUndoGroup(const CQZUndoGroup&) = delete;
    CQZUndoGroup& operator=(const CQZUndoGroup&) = default;

private:
    // The registered "Undo" command; null when there is none. Owned by the host.
    static AcEdCommand* LookupUndo();
};

// With mode 1, switches undo recording of the database (the working database when null;
// it stays its owner's and must outlive the guard) off for the guard's life, and brings
// back the recording state it found. Other modes change nothing by themselves. Without
// any database the guard does nothing.
class QZBASE_API CDbUndoCtrl {
public:
    explicit CDbUndoCtrl(int nMode = 1, AcDbDatabase* pDb = nullptr);
    ~CDbUndoCtrl();
    CDbUndoCtrl(const CDbUndoCtrl&) = delete;
    CDbUndoCtrl& operator=(const CDbUndoCtrl&) = default;

    // Switches recording off (true) or on (false) now.
    void disableUndo(bool bDisable);

private:
    AcDbDatabase* m_pDb;
    int m_nMode;
    bool m_bWasRecording;  // the recording state found when the guard was made
};

}  // namespace QzCls::cad
