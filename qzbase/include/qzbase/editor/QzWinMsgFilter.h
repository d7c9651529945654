// Window-message input filters of the host's main thread, each owned by a small class:
// a right click in the drawing view as Enter (CRightBtForComplete), the world point of
// the last left click in the view (CGetMousePostionWhenClickLB), keyboard switches of a
// sibling's object selection shown in the status bar (CSelStatus), and the module-wide
// swallowing of Ctrl+Alt+left clicks (CCtrlAltMouse); and SendCompleteCmd.
//
// Counting rule of all four classes: s_ObjCount counts the live instances; the instance
// that raises it from 0 to 1 registers the class's filter and keeps the result (1 for
// success) in its own field, every other instance keeps 0; the instance that lowers it
// from 1 to 0 removes the filter when its field is 1. Guards live on the stack, so the
// one that registered is the one that removes. A copy is a live instance of its own
// that registered nothing, and an assignment leaves the target's field as it was, so a
// copy never removes a filter it did not register.
//
// Filter state is process-wide (statics), main thread only.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

// While one lives, a right click in the drawing view is swallowed and Enter is sent to
// the command line instead; HasClickRightBt tells whether that happened.
class QZBASE_API CRightBtForComplete {
public:
    CRightBtForComplete();
    CRightBtForComplete(const CRightBtForComplete& other);
    CRightBtForComplete& operator=(const CRightBtForComplete& other);
    // The counting rule; every destructor also clears s_bClickRightBt.
    ~CRightBtForComplete();

    // 1 after a right click was turned into Enter (until a guard is destroyed), else 0.
    int HasClickRightBt();

    // WM_RBUTTONUP passing the drawing-view test: s_bClickRightBt = 1, SendCompleteCmd,
    // TRUE (swallowed). Everything else: FALSE.
    static BOOL RightClickFilterProc(MSG* pMsg);

    static int s_ObjCount;
    static int s_bClickRightBt;

private:
    int m_bRegistered;
};

// While one lives, each left click in the drawing view records its world point (z 0);
// the click still reaches the host.
class QZBASE_API CGetMousePostionWhenClickLB {
public:
    CGetMousePostionWhenClickLB();
    CGetMousePostionWhenClickLB(const CGetMousePostionWhenClickLB& other);
    CGetMousePostionWhenClickLB& operator=(const CGetMousePostionWhenClickLB& other);
    ~CGetMousePostionWhenClickLB();

    // The last recorded click (the origin until one is recorded).
    void GetPosition(AcGePoint3d& pt);

    // WM_LBUTTONDOWN passing the drawing-view test records the point; always FALSE.
    static BOOL LeftClickFilterProc(MSG* pMsg);

    static int s_ObjCount;
    static AcGePoint3d s_MousePositonPt;

private:
    int m_bRegistered;
};

// Keyboard switches of a selection while one lives: Shift toggles same name, Tab
// toggles add/remove (both reach the host), S sets same name and same type and T (when
// enabled) same type (both swallowed). Each change is written to the command log and
// the status bar shows the state.
class QZBASE_API CSelStatus {
public:
    CSelStatus();
    CSelStatus(const CSelStatus& other);
    CSelStatus& operator=(const CSelStatus& other);
    // The counting rule; then, whatever the count, every switch, the count and the type
    // text are cleared and the status bar emptied.
    ~CSelStatus();

    int IsSelForRemoveStatus();
    int IsSelForSameSortStatus();
    int IsSelForSameTypeStatus();
    // Store the value; 1. The bar is not refreshed.
    int SetSameSortStatus(int status);
    int SetSameTypeStatus(int status);
    // A negative count: 0, nothing changes. Otherwise the count and the text are kept,
    // the bar refreshed, 1. Any exception: logged, 0.
    int SetHasInfo(int count, const CString& text);

    static void SetSupportT(int support);
    static int GetSupportT();

    static BOOL SelStatusKeyFilterProc(MSG* pMsg);

    static int s_ObjCount;
    static int s_bSupportT;
    static int s_bSelForRemoveStatus;
    static int s_bSelForSameSortStatus;
    static int s_bSelForSameTypeStatus;
    static int s_nSelCount;
    static CString s_strSelType;

private:
    static int FlashBarInfo();
    static CString GetHelpInfo();
    static CString GetHasSelPromp();
    static CString GetStatusInfo();
    static void SelStatusForShift();
    static void SelStatusForTab();
    static void SelStatusForS();
    static void SelStatusForT();
    static void PrintMessageForSameTypeStatus();
    static void PrintMessageForSameSortStatus();
    static void PrintMessageForRemoveStatus();
    static void PrintStr(const CString& text);

    int m_bRegistered;
};

// The module singleton that swallows every left click made while Ctrl and Alt are held,
// from module start to unload.
class QZBASE_API CCtrlAltMouse {
public:
    // Makes the singleton (tracked) on first use; its constructor registers the filter.
    static CCtrlAltMouse* Instance();
    // Untracks and deletes it (its destructor removes the filter); unload, last step.
    static void Release();

    // WM_LBUTTONDOWN while both Ctrl and Alt are down: TRUE; else FALSE.
    static BOOL CtrlAltClickFilterProc(MSG* pMsg);

    static CCtrlAltMouse* m_pInstance;
    static int s_ObjCount;
    static int m_bRegisterOkForCtrlAltMouse;

    CCtrlAltMouse& operator=(const CCtrlAltMouse&) = default;

protected:
    CCtrlAltMouse();
    ~CCtrlAltMouse();
    CCtrlAltMouse(const CCtrlAltMouse&) = delete;
};

}  // namespace QzCls::cad

namespace QzFun::cad {
// Sends WM_CHAR 13 (Enter) to the host's text command line and answers what it gives;
// 0 when the host has no command-line window.
QZBASE_API LRESULT SendCompleteCmd();
}  // namespace QzFun::cad
