// The message board: a small top-level window of the module that shows the debug
// messages as they arrive (the default output of the output manager, QzDebugMsg.h). Its
// menu (resource 3002) copies, pastes and clears the text, chooses the lowest level shown
// (stored in the configuration file) and switches the echo of every message to the host
// command line (COutToCad) on and off.
//
// The board is a singleton, made hidden on first use, shown by ShowMsgBoard; its close
// box only hides it; the module unload destroys it (the frame deletes itself with its
// window, which also clears the singleton).
#pragma once

#include <companion/QzBaseClass.h>
#include <host/arx.h>

#include "qzbase/frame/QzDebugMsg.h"
#include "qzbase/frame/QzExport.h"

// Resource and command ids of the board's menu.
namespace QzMsgBoardIds {
constexpr UINT kMenu = 3002;
constexpr UINT kTextArea = 1000;
constexpr UINT kCopyAll = 32771;
constexpr UINT kLevelLow = 32773;
constexpr UINT kLevelMedium = 32774;
constexpr UINT kLevelHigh = 32775;
constexpr UINT kLevelVeryHigh = 32776;
constexpr UINT kLevelUrgent = 32777;
constexpr UINT kEchoToCommandLine = 32778;
constexpr UINT kCopy = 32779;
constexpr UINT kPaste = 32780;
constexpr UINT kClearAll = 32781;
constexpr UINT kEchoToFile = 32782;
}  // namespace QzMsgBoardIds

class COutToCad;

class QZBASE_API CMsgBoard : public CFrameWnd {
    DECLARE_DYNCREATE(CMsgBoard)
public:
    CMsgBoard();
    // Ends the echo (unregistered when on, the echo singleton released) and forgets the
    // board singleton when it is this one.
    ~CMsgBoard() override;

    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr) override;
    BOOL DestroyWindow() override;

    // Appends the message's text (line ends normalised, CR LF) at the end of the text and
    // scrolls down to it: 5100; -5001 when the message has no text to give.
    int AppendMsg(const QzCls::oth::CDebugInfo& info);

    int m_nLevel;            // the level with the check mark
    CQzEditCtrl m_editCtrl;  // the text, child id 1000
    COutToCad* m_pOutToCad;  // the echo while it is on; null otherwise

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnCopyAll();
    void OnCopy();
    void OnPaste();
    void OnClearAll();
    void OnLevelLow();
    void OnLevelMedium();
    void OnLevelHigh();
    void OnLevelVeryHigh();
    void OnLevelUrgent();
    void OnEchoToCommandLine();

    DECLARE_MESSAGE_MAP()

private:
    void SetLevel(int level);
    void CheckMenus();
};

// The command-line echo: prints every message at or above the stored level on the host
// command line.
class QZBASE_API COutToCad : public QzCls::oth::CPrintMsg {
public:
    COutToCad();
    ~COutToCad() override;
    // The message's text (time prefix included) printed with "%s": the print's result;
    // -5001 when the text cannot be had.
    int Print(const QzCls::oth::CDebugInfo& info) const override;
    int UseErrorLevel() const override;
};

// The board, made (tracked, hidden) when missing, with the module's resources pushed on
// the host's resource stack for the time of the call; null when it cannot be made (the
// stack is balanced and no board is left behind then). The module owns the board.
QZBASE_API CMsgBoard* GetMsgBoard();
// No board: 0. 1 shows it, any other value hides it; it is repainted; 1.
QZBASE_API int SetMsgBoardVisible(int show);
// Destroys the board's window (the board goes with it) and clears the pointer; unload
// step 1.
QZBASE_API void DestroyMsgBoard();
// The echo singleton, made (tracked) on first use / untracked, deleted and forgotten.
QZBASE_API COutToCad* GetOutToCad();
QZBASE_API void ReleaseOutToCad();

namespace QzFun::oth {
// GetMsgBoard and shows it: 1; 0 when there is no board.
QZBASE_API int ShowMsgBoard();
}  // namespace QzFun::oth
