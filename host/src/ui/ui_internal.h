// Internal state of the window model: the window records behind HWND, menus, the
// clipboard, and the hooks between the windows, the message loop and the editor.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/ui/hostwnd.h"
#include "host/ui/msg.h"
#include "host/ui/resource.h"
#include "host/ui/wnd.h"

namespace host::ed {
struct InputAnswer;
}

namespace host::ui {

// The edit control's state (windows of class "EDIT").
struct EditState {
    int lineCount = 1;  // kept up to date with the text
    int selStart = 0;
    int selEnd = 0;
    int firstVisibleLine = 0;
    bool readOnly = false;
    UINT limit = 0x7FFFFFFE;
};

// The list box's state (windows of class "LISTBOX"): its lines and the selected one.
struct ListState {
    std::vector<std::wstring> lines;
    int current = -1;
    bool notify = false;  // LBS_NOTIFY: clicks are told to the parent
};

}  // namespace host::ui

// A window. Owned by the window model from creation until it is destroyed.
struct HWND__ {
    std::wstring className;
    std::wstring text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{0, 0, 0, 0};  // a child: in the parent's client pixels; else screen pixels
    std::function<RECT()> hostRect;  // host windows: the screen rectangle, computed
    std::function<bool()> hostExists;  // host windows: a window only while this holds
    HWND parent = nullptr;           // a child's parent, or a top-level window's owner
    UINT id = 0;
    HMENU menu = nullptr;
    HICON smallIcon = nullptr;
    HICON bigIcon = nullptr;
    HINSTANCE instance = nullptr;
    CWnd* wnd = nullptr;                // the attached framework object
    std::unique_ptr<CWnd> temporary;    // FromHandle's object for a window without one
    std::unique_ptr<host::ui::EditState> edit;
    std::unique_ptr<host::ui::ListState> list;
    std::vector<HWND> children;         // children and owned windows, in creation order
    unsigned long serial = 0;           // creation order
    int repaints = 0;
    bool hostWindow = false;
    bool destroying = false;
};

struct HMENU__ {
    struct Item {
        UINT flags = 0;  // MF_CHECKED, MF_GRAYED, MF_DISABLED, MF_POPUP, MF_SEPARATOR
        UINT id = 0;
        std::wstring text;
        HMENU sub = nullptr;
    };
    std::vector<Item> items;
    bool popup = false;
    std::unique_ptr<CMenu> temporary;
};

namespace host::ui {

// The record of a live window; null for a handle that names none.
HWND__* record(HWND h);
// The same, also for a host window the host does not show now (for destruction).
HWND__* rawRecord(HWND h);
bool isChild(const HWND__* w);
RECT screenRect(HWND h);
// Every live window, in creation order.
std::vector<HWND> allWindows();
// Creates a window for the framework object (null: none), which is attached before
// WM_CREATE. Null when creation fails; `made` tells whether a window existed (and was
// destroyed again, PostNcDestroy included) or was refused before it was made.
HWND createWindow(const CREATESTRUCTW& cs, CWnd* wnd, bool* made = nullptr);
// The next `count` windows of the class (any case) are refused before they are made.
void failWindowCreation(const std::wstring& className, int count);
// Destroys every window that is not the host's (top-level first), then the host's.
void destroyAllWindows();

// The edit control's processing; answers handled.
bool editProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
void destroyMenuTree(HMENU m);
// The processing of the dialog controls (dialog.cpp): "BUTTON" windows tell their parent
// of a click, "LISTBOX" windows keep lines and a selection; answers handled.
bool controlProc(HWND h, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
// Called on creation of a window of a control class, to set up its state.
void initControl(HWND__* w, const std::wstring& upperClass, DWORD style);
// Offers a message of the loop to the framework windows from the target up to its
// top-level window (PreTranslateMessage); true when one of them handled it.
bool preTranslate(MSG& m);
// A menu made from the items of a resource script; the caller owns it.
HMENU buildMenu(const AFX_MENU_RESOURCE_ITEM* items);
// The language of a module's menu resource; 0 when it holds no such menu.
WORD menuLanguage(HINSTANCE instance, UINT id);

// The clipboard's text (nothing painted, text only).
struct Clipboard {
    bool hasText = false;
    std::wstring text;
};
Clipboard& clipboard();

// Host windows and the message loop (hostwnd.cpp).
// True when the message is one the host keeps in its record of messages seen.
void recordSeen(HWND h, UINT msg, WPARAM wp, LPARAM lp);
// Runs the user event of the scripted input; answers true when it gave the pending
// prompt its answer (written to out; out null: no prompt waits).
bool runUserEvent(int event, host::ed::InputAnswer* out);
// Queues a right click at the centre of the drawing view (the scripted right click).
void queueViewRightClick();
// Delivers the posted messages, oldest first (also those posted meanwhile).
void runPosted();

}  // namespace host::ui
