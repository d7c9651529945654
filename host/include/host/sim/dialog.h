// host::sim controls of dialogs and of the module services of the host: driving dialog
// controls as a person does, the keep-focus question, the record of editor hand-overs,
// the resource chain, the dialog library and the dynamic linker's flags.
#pragma once

#include <string>
#include <vector>

#include "host/ui/msg.h"

namespace host::sim {

// ---- a person at a dialog --------------------------------------------------------------
// Each acts at once (not through the scripted input), so prompts that the dialog's code
// starts take their answers from the scripted input. Messages pass the dialog's
// PreTranslateMessage first, as in the message loop.

// Moves the cursor to the screen pixel and sends WM_MOUSEMOVE to the window under it.
void mouseMoveTo(int x, int y);
// A left click on the dialog's control (its centre): WM_LBUTTONDOWN, WM_LBUTTONUP. A
// button tells its dialog BN_CLICKED; a list box selects the line clicked. false when
// the dialog has no such control or it is disabled or hidden.
bool clickControl(HWND dialog, int id);
// Double click on line `line` of a list box: the line becomes selected and the dialog
// hears LBN_DBLCLK. false when there is no such list or line.
bool doubleClickListLine(HWND dialog, int id, int line);
// Focus to the edit control (EN_SETFOCUS), its whole text selected and deleted, then the
// text typed character by character (EN_CHANGE after each real change). false without the control.
bool typeInto(HWND dialog, int id, const wchar_t* text);
// Focus to the edit control, its whole text selected and replaced by the text at once
// (a paste: one EN_CHANGE when the text changes).
bool pasteInto(HWND dialog, int id, const wchar_t* text);
// The host asks the dialog whether it keeps the focus (WM_ACAD_KEEPFOCUS); its answer.
LRESULT askKeepFocus(HWND dialog);
// A control's text; empty when there is none.
std::wstring controlText(HWND dialog, int id);
// The lines of a list box.
std::vector<std::wstring> listLines(HWND dialog, int id);

// The next `count` dialog creations (CDialog::Create) fail: no window, FALSE.
void failDialogCreation(int count = 1);

// ---- editor hand-overs -------------------------------------------------------------------

// "begin", "complete" and "cancel" in the order dialogs called BeginEditorCommand,
// CompleteEditorCommand and CancelEditorCommand.
std::vector<std::wstring>& editorHandOvers();

// ---- module services ---------------------------------------------------------------------

// Entries of the framework's resource chain (CDynLinkLibrary objects alive).
int resourceChainLength();
// Whether InitAcUiDLL ran in this process.
bool acUiInitialised();
// The dynamic linker's flags of a module by its appId: locked (the default for a module
// never unlocked), aware of several documents (false until declared).
bool appLocked(const void* appId);
bool appMDIAware(const void* appId);
void forgetApp(const void* appId);

}  // namespace host::sim
