// host::sim controls of the host's windows and message loop: scripted user events
// (clicks and keys that become window messages), the record of the messages the host's
// windows saw, the filters, the clipboard, menus as a person uses them, the status bar.
//
// A fresh session (resetSession, windows level 40) destroys every window, makes the
// host's windows anew (frame, drawing view, palette, command line, status bar), gives
// the focus to the drawing view, empties the clipboard, the filters and the record.
#pragma once

#include <string>
#include <vector>

#include "host/ui/msg.h"

namespace host::sim {

// ---- user events ---------------------------------------------------------------------
// Each is queued with the scripted input (host/sim/ed.h) and runs when a prompt takes
// its next answer (or at runUserEvents): its messages pass through the registered
// filters in order; what no filter swallows reaches the window. The host acts on what
// reaches it: in the drawing view a left click answers a point prompt with the point
// under the cursor and takes the focus, a right click answers Enter; a character that
// reaches the view or the frame goes on to the command line, where 13 ends the prompt
// (with the text typed there, or as Enter when none was), 27 as Esc.

// Moves the cursor to the screen pixel; WM_LBUTTONDOWN, WM_LBUTTONUP to the window under it.
void inputLeftClickAt(int x, int y);
// WM_RBUTTONDOWN, WM_RBUTTONUP to the window under the screen pixel.
void inputRightClickAt(int x, int y);
// A key pressed and let go: WM_KEYDOWN, the character it types (WM_CHAR, when the key
// down was not swallowed: Enter 13, Esc 27, Tab 9, Backspace 8, space, digits, letters
// in lower case or upper case with Shift held), WM_KEYUP; to the focus window (the
// frame when none has it). The key reads as down while its messages are handled.
void inputKey(int vKey);
// WM_CHAR with the character to the focus window.
void inputChar(wchar_t ch);
// Runs the user events at the front of the scripted input while no prompt waits (the
// host's idle message loop); an answer they give is dropped. Answers the number run.
int runUserEvents();
// Delivers the messages posted with PostMessage.
void runPostedMessages();

// The centre of a window's screen rectangle.
POINT centreOf(HWND hWnd);

// ---- what the host's windows saw -----------------------------------------------------

struct SeenMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool swallowed;  // a filter answered TRUE: the window never got it
};
// In order: every message of a user event (swallowed or not), and every other message
// that reached one of the host's own windows.
const std::vector<SeenMessage>& messagesSeen();
void clearMessagesSeen();

// ---- filters -------------------------------------------------------------------------

int filterCount();
// The next `count` registrations with acedRegisterFilterWinMsg fail (answer false).
void failFilterRegistration(int count = 1);

// ---- clipboard -----------------------------------------------------------------------

bool clipboardHasText();
std::wstring clipboardText();
void setClipboardText(const wchar_t* text);
void clearClipboard();

// ---- windows and menus as a person uses them -----------------------------------------

// The close box: WM_CLOSE to the window.
void closeWindow(HWND hWnd);
// Opens the window's menu (its frame brings the items up to date) and reads an item's
// state: MF_CHECKED, MF_GRAYED, ...; -1 when the menu has no such item.
UINT menuItemState(HWND hWnd, UINT id);
// Opens the menu and chooses the item: WM_COMMAND with its id. false (nothing sent) when
// the item is missing or disabled.
bool chooseMenuItem(HWND hWnd, UINT id);
// The caption of a menu item; empty when there is none.
std::wstring menuItemText(HWND hWnd, UINT id);
// The language of a module's menu resource; 0 when it holds no such menu.
WORD menuResourceLanguage(HINSTANCE module, UINT id);
// Repaints asked for the window so far (nothing is drawn).
int repaintCount(HWND hWnd);
// Windows that are not the host's own.
int moduleWindowCount();
// The next `count` windows of the class (any case; "EDIT", "AfxFrameOrView", ...) are
// refused before they are made, as when the system runs out of window resources.
void failWindowCreation(const wchar_t* className, int count = 1);
// Whether the host has a command line (acedGetAcadTextCmdLine answers null without).
void setCommandLine(bool exists);

// ---- status bar ----------------------------------------------------------------------

// The text a module shows in the status bar (MODEMACRO).
std::wstring statusBarText();

}  // namespace host::sim
