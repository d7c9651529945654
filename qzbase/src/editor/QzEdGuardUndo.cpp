// The undo guards: host undo groups and switched-off undo recording.
#include "qzbase/editor/QzEdGuardUndo.h"

namespace QzCls::cad {

namespace {

// The undo guard's own name of the command echo.
constexpr wchar_t kStrUndoCmdEcho[] = L"CMDECHO";

// Runs "._UNDO" with the option while CMDECHO is 0. An unreadable CMDECHO is neither
// set nor written back: there is no value to give back.
void RunUndoQuietly(const wchar_t* option)
{
    resbuf saved{};
    const bool haveEcho = acedGetVar(kStrUndoCmdEcho, &saved) == RTNORM;
    if (haveEcho) {
        resbuf quiet{};
        quiet.restype = saved.restype;  // zero of the same type
        acedSetVar(kStrUndoCmdEcho, &quiet);
    }
    acedCommand(RTSTR, L"._UNDO", RTSTR, option, RTNONE);
    if (haveEcho) {
        acedSetVar(kStrUndoCmdEcho, &saved);
        if (saved.restype == RTSTR)
            acutDelString(saved.resval.rstring);
    }
}

}  // namespace

CUndoGroup::CUndoGroup() { RunUndoQuietly(L"BE"); }
CUndoGroup::~CUndoGroup() { RunUndoQuietly(L"E"); }

// ---- CQZUndoGroup -------------------------------------------------------------------

AcEdCommand* CQZUndoGroup::LookupUndo()
{
    AcEdCommandStack* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
    return stack != nullptr ? stack->lookupGlobalCmd(L"Undo") : nullptr;
}

CQZUndoGroup::CQZUndoGroup()
{
    AcEdCommand* undo = LookupUndo();
    if (undo == nullptr)
        return;
    if (AcRxFunctionPtr run = undo->functionAddr())
        run();
    acedCommand(RTSTR, L"BE", RTNONE);
}

CQZUndoGroup::~CQZUndoGroup()
{
    AcEdCommand* undo = LookupUndo();
    if (undo != nullptr && undo->functionAddr() != nullptr)
        acedCommand(RTSTR, L"End", RTNONE);
}

// ---- CDbUndoCtrl --------------------------------------------------------------------

CDbUndoCtrl::CDbUndoCtrl(int nMode, AcDbDatabase* pDb)
    : m_pDb(pDb != nullptr ? pDb : acdbHostApplicationServices()->workingDatabase()), m_nMode(nMode),
      m_bWasRecording(m_pDb != nullptr && m_pDb->undoRecording())
{
    if (m_pDb != nullptr && m_nMode == 1)
        m_pDb->disableUndoRecording(true);
}

CDbUndoCtrl::~CDbUndoCtrl()
{
    if (m_pDb != nullptr && m_nMode == 1)
        m_pDb->disableUndoRecording(!m_bWasRecording);
}

void CDbUndoCtrl::disableUndo(bool bDisable)
{
    if (m_pDb != nullptr)
        m_pDb->disableUndoRecording(bDisable);
}

}  // namespace QzCls::cad
