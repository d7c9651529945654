// CQZSystemVar: saves and restores the object-snap, snap and undo variables.
#include "qzbase/frame/QzSysVarGuard.h"

#include "qzbase/frame/QzSysVar.h"

namespace {
const wchar_t* const kOsMode = L"OSMODE";
const wchar_t* const kSnapMode = L"SNAPMODE";
const wchar_t* const kUndoCtl = L"UNDOCTL";
const wchar_t* const kUndoMarks = L"UNDOMARKS";
}  // namespace

CQZSystemVar::CQZSystemVar()
    : m_nOsMode(0), m_nSnapMode(0), m_nUndoCtl(0), m_nUndoMarks(0),
      m_bOsModeSet(0), m_bSnapModeSet(0), m_bUndoCtlSet(0), m_bUndoMarksSet(0)
{
}

CQZSystemVar::~CQZSystemVar()
{
    if (m_bSnapModeSet)
        SetShort(kSnapMode, m_nSnapMode);
    if (m_bOsModeSet)
        SetShort(kOsMode, m_nOsMode);
    if (m_bUndoCtlSet)
        SetShort(kUndoCtl, m_nUndoCtl);
    if (m_bUndoMarksSet)
        SetShort(kUndoMarks, m_nUndoMarks);
}

void CQZSystemVar::SetShort(const wchar_t* name, int value)
{
    QzFun::cad::setSysVar(name, value);
}

int* CQZSystemVar::SlotOf(const CString& name, int*& flag)
{
    if (name == kOsMode) {
        flag = &m_bOsModeSet;
        return &m_nOsMode;
    }
    if (name == kSnapMode) {
        flag = &m_bSnapModeSet;
        return &m_nSnapMode;
    }
    if (name == kUndoCtl) {
        flag = &m_bUndoCtlSet;
        return &m_nUndoCtl;
    }
    if (name == kUndoMarks) {
        flag = &m_bUndoMarksSet;
        return &m_nUndoMarks;
    }
    flag = nullptr;
    return nullptr;
}

int CQZSystemVar::SaveVar(CString name)
{
    int* flag = nullptr;
    int* slot = SlotOf(name, flag);
    int value = 0;
    if (!slot || !GetVar(name, value))
        return 0;
    *slot = value;
    return 1;
}

void CQZSystemVar::SetVar(CString name, int value)
{
    SaveVar(name);
    SetShort(name, value);
}

int CQZSystemVar::GetVar(CString name, int& value) const
{
    return QzFun::cad::getSysVar(name, value) == Acad::eOk ? 1 : 0;
}

// The setters restore only what they read: a slot whose value the host never gave is
// not written back (its flag stays as it was).
void CQZSystemVar::SetOsMode(int value)
{
    if (SaveVar(kOsMode))
        m_bOsModeSet = 1;
    SetShort(kOsMode, value);
}

void CQZSystemVar::SetSnapMode(int value)
{
    if (SaveVar(kSnapMode))
        m_bSnapModeSet = 1;
    SetShort(kSnapMode, value);
}

void CQZSystemVar::SetUndoCtl(int value)
{
    if (SaveVar(kUndoCtl))
        m_bUndoCtlSet = 1;
    SetShort(kUndoCtl, value);
}

void CQZSystemVar::SetUndoMarks(int value)
{
    if (SaveVar(kUndoMarks))
        m_bUndoMarksSet = 1;
    SetShort(kUndoMarks, value);
}

void CQZSystemVar::SetModeMacro(CString text)
{
    QzFun::cad::setSysVar(L"MODEMACRO", static_cast<const wchar_t*>(text));
}

int CQZSystemVar::Is3DMode() const
{
    AcGePoint3d dir;
    if (QzFun::cad::getSysVar(L"viewdir", dir) != Acad::eOk)
        return 0;
    if (dir.isEqualTo(AcGePoint3d(0, 0, 1)) || dir.isEqualTo(AcGePoint3d(0, 0, -1)))
        return 0;
    return 1;
}
