// The message board and the command-line echo; see MsgBoard.h.
#include "qzbase/frame/MsgBoard.h"

#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzModule.h"
#include "qzbase/frame/QzTrack.h"

using QzCls::oth::CDebugInfo;
using QzCls::oth::CManagerMsgOutType;
namespace Ids = QzMsgBoardIds;

namespace {

constexpr int kNoResult = -5001;
constexpr DWORD kBoardStyle = 0xCF8000;     // overlapped window adding the document title
constexpr DWORD kTextAreaStyle = 0x50B000C4;  // visible child, border, both scroll bars, multi-line, auto-scroll

CMsgBoard* s_pMsgBoard = nullptr;
COutToCad* s_pOutToCad = nullptr;

bool IsBlank(wchar_t c)
{
    return c == L' ';
}

// The line-end rule of the board, in two passes (see AppendMsg).
std::wstring NormaliseLineEnds(std::wstring text)
{
    if (text.find(L'\n') == std::wstring::npos)
        return text;
    // Pass 1: a CR before each LF, unless only blanks lie between the last CR before it
    // and the LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\n')
            continue;
        const std::size_t cr = i == 0 ? std::wstring::npos : text.rfind(L'\r', i - 1);
        bool insert = cr == std::wstring::npos;
        for (std::size_t k = cr == std::wstring::npos ? i : cr + 1; !insert && k < i; ++k)
            insert = !IsBlank(text[k]);
        if (insert) {
            text.insert(i, 1, L'\r');
            ++i;  // past the LF
        }
    }
    // Pass 2: nothing between a CR and the next LF.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\r')
            continue;
        const std::size_t lf = text.find(L'\n', i + 1);
        if (lf == std::wstring::npos)
            break;
        text.erase(i + 1, lf - i - 1);
        ++i;  // onto the LF
    }
    return text;
}

}  // namespace

// ---- CMsgBoard -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CMsgBoard, CFrameWnd)

BEGIN_MESSAGE_MAP(CMsgBoard, CFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_CLOSE()
ON_COMMAND(QzMsgBoardIds::kCopyAll, OnCopyAll)
ON_COMMAND(QzMsgBoardIds::kCopy, OnCopy)
ON_COMMAND(QzMsgBoardIds::kPaste, OnPaste)
ON_COMMAND(QzMsgBoardIds::kClearAll, OnClearAll)
ON_COMMAND(QzMsgBoardIds::kLevelLow, OnLevelLow)
ON_COMMAND(QzMsgBoardIds::kLevelMedium, OnLevelMedium)
ON_COMMAND(QzMsgBoardIds::kLevelHigh, OnLevelHigh)
ON_COMMAND(QzMsgBoardIds::kLevelVeryHigh, OnLevelVeryHigh)
ON_COMMAND(QzMsgBoardIds::kLevelUrgent, OnLevelUrgent)
ON_COMMAND(QzMsgBoardIds::kEchoToCommandLine, OnEchoToCommandLine)
END_MESSAGE_MAP()

CMsgBoard::CMsgBoard() : m_nLevel(2), m_pOutToCad(nullptr) {}

CMsgBoard::~CMsgBoard()
{
    if (m_pOutToCad != nullptr && CManagerMsgOutType::s_pManagerMsgOutType != nullptr)
        CManagerMsgOutType::s_pManagerMsgOutType->UnRegist(m_pOutToCad);
    m_pOutToCad = nullptr;
    if (s_pMsgBoard != this)
        return;  // a board object that is not the module's board owns no echo
    // The echo singleton goes with the board; no manager entry may outlive it.
    if (s_pOutToCad != nullptr) {
        if (CManagerMsgOutType::s_pManagerMsgOutType != nullptr)
            CManagerMsgOutType::s_pManagerMsgOutType->UnRegist(s_pOutToCad);
        ReleaseOutToCad();
    }
    QZ_UNTRACK(this);
    s_pMsgBoard = nullptr;
}

BOOL CMsgBoard::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    return CFrameWnd::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, lpszMenuName, dwExStyle,
                             pContext);
}

BOOL CMsgBoard::DestroyWindow()
{
    return CFrameWnd::DestroyWindow();
}

int CMsgBoard::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    if (!m_editCtrl.Create(kTextAreaStyle, client, this, Ids::kTextArea))
        return -1;
    m_nLevel = QzBaseConfig::Instance()->GetMsgBoardLevel();
    CheckMenus();
    return 0;
}

void CMsgBoard::OnSize(UINT nType, int cx, int cy)
{
    CFrameWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || m_editCtrl.GetSafeHwnd() == nullptr)
        return;
    CRect client, area;
    GetClientRect(&client);
    m_editCtrl.GetWindowRect(&area);
    ScreenToClient(&area);
    m_editCtrl.MoveWindow(area.left, area.top, client.Width(), client.Height());
}

void CMsgBoard::OnClose()
{
    ShowWindow(SW_HIDE);  // only the module unload destroys the board
}

void CMsgBoard::OnCopyAll()
{
    m_editCtrl.CopyAll();
}

void CMsgBoard::OnCopy()
{
    m_editCtrl.SendMessage(WM_COPY);
}

void CMsgBoard::OnPaste()
{
    m_editCtrl.SendMessage(WM_PASTE);
}

void CMsgBoard::OnClearAll()
{
    m_editCtrl.SetWindowText(L"");
    m_editCtrl.SetSel(0, -1);
    m_editCtrl.Clear();
    RedrawWindow();
}

void CMsgBoard::OnLevelLow()
{
    SetLevel(QZE::eLow);
}

void CMsgBoard::OnLevelMedium()
{
    SetLevel(QZE::eMedium);
}

void CMsgBoard::OnLevelHigh()
{
    SetLevel(QZE::eHigh);
}

void CMsgBoard::OnLevelVeryHigh()
{
    SetLevel(QZE::eVeryHigh);
}

void CMsgBoard::OnLevelUrgent()
{
    SetLevel(QZE::eUrgent);
}

void CMsgBoard::SetLevel(int level)
{
    m_nLevel = level;
    QzBaseConfig::Instance()->SetMsgBoardLevel(level);
    CheckMenus();
}

void CMsgBoard::OnEchoToCommandLine()
{
    if (m_pOutToCad != nullptr) {
        CManagerMsgOutType::Intance()->UnRegist(m_pOutToCad);
        m_pOutToCad = nullptr;
    } else {
        m_pOutToCad = GetOutToCad();
        CManagerMsgOutType::Intance()->Regist(m_pOutToCad);
    }
    CheckMenus();
}

void CMsgBoard::CheckMenus()
{
    CMenu* menu = GetMenu();
    if (menu == nullptr)
        return;
    const UINT levels[] = {Ids::kLevelLow, Ids::kLevelMedium, Ids::kLevelHigh, Ids::kLevelVeryHigh, Ids::kLevelUrgent};
    for (int i = 0; i < 5; ++i)
        menu->CheckMenuItem(levels[i], MF_BYCOMMAND | (m_nLevel == i + 1 ? MF_CHECKED : MF_UNCHECKED));
    menu->CheckMenuItem(Ids::kEchoToCommandLine, MF_BYCOMMAND | (m_pOutToCad != nullptr ? MF_CHECKED : MF_UNCHECKED));
}

int CMsgBoard::AppendMsg(const CDebugInfo& info)
{
    CString text;
    if (info.GetContext(text) != 1 || m_editCtrl.GetSafeHwnd() == nullptr)
        return kNoResult;
    const std::wstring normalised = NormaliseLineEnds(text.str());
    // The new text goes at the end of the old: what the board holds is the old text
    // followed by the new one, and only the new part is written.
    const int end = m_editCtrl.GetWindowTextLength();
    m_editCtrl.SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
    m_editCtrl.SendMessage(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(normalised.c_str()));
    m_editCtrl.Invalidate();
    m_editCtrl.UpdateWindow();
    m_editCtrl.LineScroll(m_editCtrl.GetLineCount());
    return RTNORM;
}

// ---- COutToCad -----------------------------------------------------------------------------

COutToCad::COutToCad() = default;

COutToCad::~COutToCad() = default;

int COutToCad::Print(const CDebugInfo& info) const
{
    CString text;
    if (info.GetContext(text) != 1)
        return kNoResult;
    return QzAcutPrintfPromp(L"%s", text.GetString());
}

int COutToCad::UseErrorLevel() const
{
    return 1;
}

// ---- singletons ----------------------------------------------------------------------------

CMsgBoard* GetMsgBoard()
{
    acDocManager->pushResourceHandle(QzFun::oth::GetModuleInstance());
    if (s_pMsgBoard == nullptr) {
        s_pMsgBoard = QZ_TRACK(new CMsgBoard);
        // A frame that cannot be loaded deletes itself, and with it the singleton.
        if (!s_pMsgBoard->LoadFrame(Ids::kMenu, kBoardStyle, acedGetAcadFrame())) {
            if (s_pMsgBoard != nullptr) {
                QZ_UNTRACK(s_pMsgBoard);
                s_pMsgBoard = nullptr;
            }
            acDocManager->popResourceHandle();
            return nullptr;
        }
        s_pMsgBoard->SetIcon(acedGetAcadFrame()->GetIcon(FALSE), FALSE);
        s_pMsgBoard->SetWindowText(L"调试信息板");
    }
    acDocManager->popResourceHandle();
    return s_pMsgBoard;
}

int SetMsgBoardVisible(int show)
{
    if (s_pMsgBoard == nullptr)
        return 0;
    s_pMsgBoard->ShowWindow(show == 1 ? SW_SHOW : SW_HIDE);
    s_pMsgBoard->RedrawWindow();
    return 1;
}

void DestroyMsgBoard()
{
    if (s_pMsgBoard == nullptr)
        return;
    CMsgBoard* board = s_pMsgBoard;
    board->DestroyWindow();  // the board deletes itself and clears the pointer
    if (s_pMsgBoard == board)
        delete board;  // it had no window to go with
}

COutToCad* GetOutToCad()
{
    if (s_pOutToCad == nullptr)
        s_pOutToCad = QZ_TRACK(new COutToCad);
    return s_pOutToCad;
}

void ReleaseOutToCad()
{
    if (s_pOutToCad == nullptr)
        return;
    COutToCad* echo = s_pOutToCad;
    s_pOutToCad = nullptr;
    QZ_UNTRACK(echo);
    delete echo;
}

namespace QzFun::oth {

int ShowMsgBoard()
{
    CMsgBoard* board = GetMsgBoard();
    if (board == nullptr)
        return 0;
    board->ShowWindow(SW_SHOW);
    return 1;
}

}  // namespace QzFun::oth
