// The host's dialog library: CAcUiDialog (a framework dialog of the host frame that can
// step aside for the editor), the keep-focus message the host sends modeless dialogs,
// and InitAcUiDLL.
//
// Code run from a dialog (a button, a double click, ...) runs in the application
// context, outside every command: drawing writes there need a document lock.
// BeginEditorCommand hands the input to the editor (the dialog hides, the drawing view
// takes the focus, the code runs out of the application context as a command does, a
// prompt may run); CompleteEditorCommand brings the dialog back, the focus to it and
// the context as it was; CancelEditorCommand ends the hand-over the same way after the
// editor gave up.
#pragma once

#include "host/ui/dialog.h"

// The host asks each modeless dialog whether it keeps the keyboard focus (the answer,
// non-zero: keep it).
#define WM_ACAD_KEEPFOCUS (WM_USER + 0x6D01)

class CAcUiDialog : public CDialog {
    DECLARE_DYNAMIC(CAcUiDialog)
public:
    CAcUiDialog(UINT idd, CWnd* pParent = nullptr, HINSTANCE hDialogResource = nullptr);
    ~CAcUiDialog() override;

    // Hides the dialog and gives the focus to the drawing view for the editor's input.
    void BeginEditorCommand();
    // Shows the dialog again (when it was shown) and gives it the focus.
    void CompleteEditorCommand(BOOL restoreDialogs = TRUE);
    // Ends the hand-over as CompleteEditorCommand does, after the editor gave up.
    void CancelEditorCommand();
    // Whether the dialog stands aside for the editor now.
    BOOL IsEditorCommandActive() const { return m_editorDepth > 0; }

protected:
    BOOL OnInitDialog() override;

private:
    int m_editorDepth = 0;
    BOOL m_wasVisible = FALSE;
    bool m_wasApplicationContext = false;
};

// Initialises the host's dialog library for the calling module (once per process is
// enough; again does nothing).
void InitAcUiDLL();
