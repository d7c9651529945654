// The window-message input filters and their owner classes; see QzWinMsgFilter.h.
#include "qzbase/editor/QzWinMsgFilter.h"

#include <cctype>

#include "qzbase/editor/QzPtInput.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// The counting rule's two halves for one filter procedure.
int RegisterFirst(int& count, AcedFilterWinMsgFn proc)
{
    if (++count != 1)
        return 0;
    return acedRegisterFilterWinMsg(proc) ? 1 : 0;
}

void RemoveLast(int& count, int& registered, AcedFilterWinMsgFn proc)
{
    if (--count == 0 && registered == 1)
        acedRemoveFilterWinMsg(proc);
    registered = 0;
}

bool SameClassName(const char* name, const char* wanted)
{
    if (name == nullptr)
        return false;
    for (; *name != '\0' && *wanted != '\0'; ++name, ++wanted)
        if (std::tolower(static_cast<unsigned char>(*name)) != std::tolower(static_cast<unsigned char>(*wanted)))
            return false;
    return *name == '\0' && *wanted == '\0';
}

// The window with the focus is the drawing view and the cursor lies inside the view.
bool InDrawingView()
{
    CWnd* focus = CWnd::GetFocus();
    if (focus == nullptr || !SameClassName(focus->GetRuntimeClass()->m_lpszClassName, "CDwgView"))
        return false;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    CView* view = acedGetAcadDwgView();
    if (view == nullptr)
        return false;
    CRect rect;
    view->GetWindowRect(&rect);
    return PtInRect(&rect, cursor) != FALSE;
}

}  // namespace

namespace QzCls::cad {

// ---- CRightBtForComplete -----------------------------------------------------------------

int CRightBtForComplete::s_ObjCount = 0;
int CRightBtForComplete::s_bClickRightBt = 0;

CRightBtForComplete::CRightBtForComplete() : m_bRegistered(RegisterFirst(s_ObjCount, RightClickFilterProc)) {}

CRightBtForComplete::CRightBtForComplete(const CRightBtForComplete&)
    : m_bRegistered(RegisterFirst(s_ObjCount, RightClickFilterProc))
{
}

CRightBtForComplete& CRightBtForComplete::operator=(const CRightBtForComplete&)
{
    return *this;  // the registration stays with the instance that made it
}

CRightBtForComplete::~CRightBtForComplete()
{
    RemoveLast(s_ObjCount, m_bRegistered, RightClickFilterProc);
    s_bClickRightBt = 0;
}

int CRightBtForComplete::HasClickRightBt()
{
    return s_bClickRightBt;
}

BOOL CRightBtForComplete::RightClickFilterProc(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_RBUTTONUP || !InDrawingView())
        return FALSE;
    s_bClickRightBt = 1;
    QzFun::cad::SendCompleteCmd();
    return TRUE;
}

// ---- CGetMousePostionWhenClickLB ---------------------------------------------------------

int CGetMousePostionWhenClickLB::s_ObjCount = 0;
AcGePoint3d CGetMousePostionWhenClickLB::s_MousePositonPt(0, 0, 0);

CGetMousePostionWhenClickLB::CGetMousePostionWhenClickLB()
    : m_bRegistered(RegisterFirst(s_ObjCount, LeftClickFilterProc))
{
}

CGetMousePostionWhenClickLB::CGetMousePostionWhenClickLB(const CGetMousePostionWhenClickLB&)
    : m_bRegistered(RegisterFirst(s_ObjCount, LeftClickFilterProc))
{
}

CGetMousePostionWhenClickLB& CGetMousePostionWhenClickLB::operator=(const CGetMousePostionWhenClickLB&)
{
    return *this;
}

CGetMousePostionWhenClickLB::~CGetMousePostionWhenClickLB()
{
    RemoveLast(s_ObjCount, m_bRegistered, LeftClickFilterProc);
}

void CGetMousePostionWhenClickLB::GetPosition(AcGePoint3d& pt)
{
    pt = s_MousePositonPt;
}

BOOL CGetMousePostionWhenClickLB::LeftClickFilterProc(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_LBUTTONDOWN || !InDrawingView())
        return FALSE;
    CPoint cursor;
    GetCursorPos(&cursor);
    acedGetAcadDwgView()->ScreenToClient(&cursor);
    AcGePoint3d display;
    acedCoordFromPixelToWorld(cursor, display);
    ads_point pt = {display.x, display.y, display.z};
    resbuf from{}, to{};
    from.restype = RTSHORT;
    from.resval.rint = 2;
    to.restype = RTSHORT;
    to.resval.rint = 0;
    if (acedTrans(pt, &from, &to, 0, pt) != RTNORM)
        QzAcutPrintfErrMsg(L"坐标点转换出错!");
    s_MousePositonPt.set(pt[X], pt[Y], 0.0);
    return FALSE;
}

// ---- CSelStatus --------------------------------------------------------------------------

int CSelStatus::s_ObjCount = 0;
int CSelStatus::s_bSupportT = 0;
int CSelStatus::s_bSelForRemoveStatus = 0;
int CSelStatus::s_bSelForSameSortStatus = 0;
int CSelStatus::s_bSelForSameTypeStatus = 0;
int CSelStatus::s_nSelCount = 0;
CString CSelStatus::s_strSelType;

CSelStatus::CSelStatus() : m_bRegistered(RegisterFirst(s_ObjCount, SelStatusKeyFilterProc)) {}

CSelStatus::CSelStatus(const CSelStatus&) : m_bRegistered(RegisterFirst(s_ObjCount, SelStatusKeyFilterProc)) {}

CSelStatus& CSelStatus::operator=(const CSelStatus&)
{
    return *this;
}

CSelStatus::~CSelStatus()
{
    RemoveLast(s_ObjCount, m_bRegistered, SelStatusKeyFilterProc);
    s_bSelForRemoveStatus = 0;
    s_bSelForSameSortStatus = 0;
    s_bSelForSameTypeStatus = 0;
    s_bSupportT = 0;
    s_strSelType = L"";
    s_nSelCount = 0;
    QzFun::cad::SetPrompToBar(L"");
}

int CSelStatus::IsSelForRemoveStatus()
{
    return s_bSelForRemoveStatus;
}

int CSelStatus::IsSelForSameSortStatus()
{
    return s_bSelForSameSortStatus;
}

int CSelStatus::IsSelForSameTypeStatus()
{
    return s_bSelForSameTypeStatus;
}

int CSelStatus::SetSameSortStatus(int status)
{
    s_bSelForSameSortStatus = status;
    return 1;
}

int CSelStatus::SetSameTypeStatus(int status)
{
    s_bSelForSameTypeStatus = status;
    return 1;
}

int CSelStatus::SetHasInfo(int count, const CString& text)
{
    try {
        if (count < 0)
            return 0;
        s_nSelCount = count;
        s_strSelType = text;
        FlashBarInfo();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzWinMsgFilter CSelStatus::SetHasInfo");
        return 0;
    }
}

void CSelStatus::SetSupportT(int support)
{
    s_bSupportT = support;
}

int CSelStatus::GetSupportT()
{
    return s_bSupportT;
}

int CSelStatus::FlashBarInfo()
{
    QzFun::cad::SetPrompToBar(GetHelpInfo() + L"，" + GetHasSelPromp() + L"，" + GetStatusInfo());
    return 1;
}

CString CSelStatus::GetHelpInfo()
{
    return s_bSupportT ? CString(L"T：同类型，S：同名称，Tab：切换[增加/移除]") : CString(L"S：同名称，Tab：切换[增加/移除]");
}

CString CSelStatus::GetHasSelPromp()
{
    CString count;
    count.Format(L"%d", s_nSelCount);
    return CString(L"已选") + count + L"个";
}

CString CSelStatus::GetStatusInfo()
{
    const CString addRemove = s_bSelForRemoveStatus == 1 ? L"移除" : L"增加";
    const CString name = s_bSelForSameSortStatus == 1 ? L"同名" : L"异名";
    const CString type = s_bSelForSameTypeStatus == 1 ? L"同型" : L"异型";
    if (s_bSupportT)
        return CString(L"<<") + addRemove + L"-" + type + L"-" + name + L">>";
    return CString(L"<<") + addRemove + L"-" + name + L">>";
}

void CSelStatus::SelStatusForShift()
{
    s_bSelForSameSortStatus = s_bSelForSameSortStatus == 1 ? 0 : 1;
    PrintMessageForSameSortStatus();
}

void CSelStatus::SelStatusForTab()
{
    s_bSelForRemoveStatus = s_bSelForRemoveStatus == 1 ? 0 : 1;
    PrintMessageForRemoveStatus();
}

void CSelStatus::SelStatusForS()
{
    s_bSelForSameSortStatus = 1;
    PrintMessageForSameSortStatus();
}

void CSelStatus::SelStatusForT()
{
    s_bSelForSameTypeStatus = 1;
    PrintMessageForSameTypeStatus();
}

void CSelStatus::PrintMessageForSameTypeStatus()
{
    PrintStr(s_bSelForSameTypeStatus == 1 ? L"状态切换:<<相同>>类型构件选择!" : L"状态切换:<<不同>>类型构件选择!");
}

void CSelStatus::PrintMessageForSameSortStatus()
{
    PrintStr(s_bSelForSameSortStatus == 1 ? L"状态切换:<<相同>>名称构件选择!" : L"状态切换:<<不同>>名称构件选择!");
}

void CSelStatus::PrintMessageForRemoveStatus()
{
    PrintStr(s_bSelForRemoveStatus == 1 ? L"状态切换:从当前选择中<<移除>>构件!" : L"状态切换:从当前选择中<<增加>>构件!");
}

void CSelStatus::PrintStr(const CString& text)
{
    QzAcutPrintfErrMsg(L"\n %s \n", text.GetString());
    FlashBarInfo();
}

BOOL CSelStatus::SelStatusKeyFilterProc(MSG* pMsg)
{
    if (pMsg == nullptr || pMsg->message != WM_KEYDOWN)
        return FALSE;
    switch (pMsg->wParam) {
    case VK_SHIFT:
        SelStatusForShift();
        return FALSE;
    case VK_TAB:
        SelStatusForTab();
        return FALSE;
    case 0x53:  // S
        SelStatusForS();
        SelStatusForT();
        return TRUE;
    case 0x54:  // T
        if (s_bSupportT == 0)
            return FALSE;
        SelStatusForT();
        return TRUE;
    default:
        return FALSE;
    }
}

// ---- CCtrlAltMouse -----------------------------------------------------------------------

CCtrlAltMouse* CCtrlAltMouse::m_pInstance = nullptr;
int CCtrlAltMouse::s_ObjCount = 0;
int CCtrlAltMouse::m_bRegisterOkForCtrlAltMouse = 0;

CCtrlAltMouse::CCtrlAltMouse()
{
    if (++s_ObjCount == 1)
        m_bRegisterOkForCtrlAltMouse = acedRegisterFilterWinMsg(CtrlAltClickFilterProc) ? 1 : 0;
}

CCtrlAltMouse::~CCtrlAltMouse()
{
    RemoveLast(s_ObjCount, m_bRegisterOkForCtrlAltMouse, CtrlAltClickFilterProc);
}

CCtrlAltMouse* CCtrlAltMouse::Instance()
{
    if (m_pInstance == nullptr)
        m_pInstance = QZ_TRACK(new CCtrlAltMouse);
    return m_pInstance;
}

void CCtrlAltMouse::Release()
{
    if (m_pInstance == nullptr)
        return;
    QZ_UNTRACK(m_pInstance);
    delete m_pInstance;
    m_pInstance = nullptr;
}

BOOL CCtrlAltMouse::CtrlAltClickFilterProc(MSG* pMsg)
{
    // Only the keys held now count: the low bit of GetAsyncKeyState tells of a press
    // since the last query, which may be long over.
    if (pMsg == nullptr || pMsg->message != WM_LBUTTONDOWN)
        return FALSE;
    const bool ctrl = (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0;
    const bool alt = (GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    return ctrl && alt ? TRUE : FALSE;
}

}  // namespace QzCls::cad

namespace QzFun::cad {

LRESULT SendCompleteCmd()
{
    CWnd* commandLine = acedGetAcadTextCmdLine();
    if (commandLine == nullptr || commandLine->GetSafeHwnd() == nullptr)
        return 0;
    return ::SendMessage(commandLine->GetSafeHwnd(), WM_CHAR, 13, 0);
}

}  // namespace QzFun::cad
