// The framework's dialogs on the window model: dialog resources written in code, CDialog
// (modeless creation from a resource, WM_INITDIALOG and OnInitDialog, OK and Cancel),
// data exchange (CDataExchange, DDX_/DDV_ and UpdateData), the dialog controls (static
// texts, buttons, group boxes, list boxes; edit controls are CEdit of host/ui/wnd.h),
// and the resource chain of extension modules (CDynLinkLibrary).
//
// A dialog resource is a list of controls with ids, texts, kinds and rectangles in
// dialog units; a dialog unit is 1.5 pixels both ways here. Dialogs are found by id in
// the current resources (the top of the host's resource stack), then in the modules of
// the resource chain in the order they joined it.
//
//   BEGIN_DIALOG_RESOURCE(myDlg, 1000, L"Caption", 9, L"Font", 164, 206)
//       DIALOG_LTEXT(L"Name:", 7, 7, 40, 8)
//       DIALOG_EDITTEXT(1000, ES_AUTOHSCROLL, 50, 7, 100, 14)
//       DIALOG_DEFPUSHBUTTON(L"OK", IDOK, 7, 180, 50, 14)
//   END_DIALOG_RESOURCE(myDlg)
#pragma once

#include "host/ui/resource.h"
#include "host/ui/wnd.h"
#include "host/win/exception.h"
#include "host/win/msgbox.h"

// ---- dialog resources ------------------------------------------------------------------

// Kinds of dialog items.
#define AFX_DLGITEM_END 0
#define AFX_DLGITEM_STATIC 1
#define AFX_DLGITEM_EDIT 2
#define AFX_DLGITEM_BUTTON 3
#define AFX_DLGITEM_DEFBUTTON 4
#define AFX_DLGITEM_GROUP 5
#define AFX_DLGITEM_LISTBOX 6

#define IDC_STATIC (-1)

// Button styles.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_GROUPBOX 0x00000007L
// List-box styles.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
// Dialog styles.
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L

// List-box messages and answers.
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETCURSEL 0x0186
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_ERR (-1)
// List-box notifications (HIWORD of WM_COMMAND's wParam).
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

struct AFX_DIALOG_ITEM {
    int kind;  // AFX_DLGITEM_*
    int id;    // IDC_STATIC for labels
    LPCWSTR text;
    DWORD style;  // added to the kind's own styles
    short x, y, cx, cy;
};

struct AFX_DIALOG_RESOURCE {
    UINT id;
    LPCWSTR caption;
    WORD pointSize;
    LPCWSTR typeFace;
    short cx, cy;
    const AFX_DIALOG_ITEM* items;  // ends with an item of kind AFX_DLGITEM_END
};

namespace host::ui::detail {
// Enters a dialog of a module's resource script for as long as the object lives; the
// module's resources are bound to its instance handle by AfxInitExtensionModule.
struct DialogResourceEntry {
    DialogResourceEntry(const void* module, const AFX_DIALOG_RESOURCE* dialog);
    ~DialogResourceEntry();
    DialogResourceEntry(const DialogResourceEntry&) = delete;
    DialogResourceEntry& operator=(const DialogResourceEntry&) = delete;

    const void* module;
    const AFX_DIALOG_RESOURCE* dialog;
};
// The dialog resource of that id among the module's resources; null when none.
const AFX_DIALOG_RESOURCE* findDialog(HINSTANCE instance, UINT id);
}  // namespace host::ui::detail

#define BEGIN_DIALOG_RESOURCE(name, resourceId, caption, pointSize, typeFace, cx, cy) \
    static const UINT name##_id = resourceId;                                          \
    static const LPCWSTR name##_caption = caption;                                     \
    static const WORD name##_points = pointSize;                                       \
    static const LPCWSTR name##_face = typeFace;                                       \
    static const short name##_cx = cx, name##_cy = cy;                                 \
    static const AFX_DIALOG_ITEM name##_items[] = {
#define DIALOG_LTEXT(text, x, y, cx, cy) {AFX_DLGITEM_STATIC, IDC_STATIC, text, 0, x, y, cx, cy},
#define DIALOG_EDITTEXT(id, style, x, y, cx, cy) {AFX_DLGITEM_EDIT, id, L"", style, x, y, cx, cy},
#define DIALOG_PUSHBUTTON(text, id, x, y, cx, cy) {AFX_DLGITEM_BUTTON, id, text, 0, x, y, cx, cy},
#define DIALOG_DEFPUSHBUTTON(text, id, x, y, cx, cy) {AFX_DLGITEM_DEFBUTTON, id, text, 0, x, y, cx, cy},
#define DIALOG_GROUPBOX(text, x, y, cx, cy) {AFX_DLGITEM_GROUP, IDC_STATIC, text, 0, x, y, cx, cy},
#define DIALOG_LISTBOX(id, style, x, y, cx, cy) {AFX_DLGITEM_LISTBOX, id, L"", style, x, y, cx, cy},
#define END_DIALOG_RESOURCE(name)                                                                          \
    {AFX_DLGITEM_END, 0, nullptr, 0, 0, 0, 0, 0}};                                                          \
    static const AFX_DIALOG_RESOURCE name = {name##_id,     name##_caption, name##_points, name##_face,    \
                                             name##_cx,     name##_cy,      name##_items};                 \
    static host::ui::detail::DialogResourceEntry name##_entry(&__dso_handle, &name);

// ---- the resource chain ----------------------------------------------------------------

// An extension module's entry in the framework's resource chain: while it lives, the
// module's dialogs are found even when its resources are not the current ones. Made
// with new after AfxInitExtensionModule succeeded; the framework owns it and deletes it
// in AfxTermExtensionModule.
class CDynLinkLibrary : public CCmdTarget {
    DECLARE_DYNAMIC(CDynLinkLibrary)
public:
    explicit CDynLinkLibrary(AFX_EXTENSION_MODULE& state, BOOL bSystem = FALSE);
    ~CDynLinkLibrary() override;
    CDynLinkLibrary(const CDynLinkLibrary&) = delete;
    CDynLinkLibrary& operator=(const CDynLinkLibrary&) = delete;

    HMODULE m_hModule;
    HMODULE m_hResource;
    BOOL m_bSystem;
};

// ---- data exchange ---------------------------------------------------------------------

// Thrown by CDataExchange::Fail after the failure was shown; UpdateData catches it.
class CUserException : public CException {
public:
    CUserException() = default;
};

class CDialog;

// The direction and state of one UpdateData: TRUE reads the controls into the fields
// (and validates them), FALSE writes the fields into the controls.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;

    // The control of that id, remembered as the one a failure gives the focus to.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Gives the focus to the last prepared control and throws CUserException.
    [[noreturn]] void Fail();

    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

// Texts and numbers of edit controls. Reading a number that the text does not hold shows
// "Please enter an integer." (unsigned: "Please enter a positive integer.") and fails.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, __int64& value);
// Validation on reading: out of range shows "Please enter an integer between %u and %u."
// and fails. Does nothing when writing.
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
// Attaches the control object to the dialog's child of that id (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// ---- controls ----------------------------------------------------------------------------

class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic() = default;
};

class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton() = default;
};

// The list box over a window of class "LISTBOX": lines in the order added (no sorting
// here) and at most one selected line.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox() = default;

    // Index of the new line; LB_ERR when there is no window.
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    // Lines left; LB_ERR for an index out of range.
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCount() const;
    // The selected line; LB_ERR when none is.
    int GetCurSel() const;
    // LB_ERR (and no selection) for an index out of range; -1 clears the selection.
    int SetCurSel(int nSelect);
    // The line's text; LB_ERR, text untouched, for an index out of range.
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
};

// ---- dialogs -----------------------------------------------------------------------------

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Creates the modeless dialog from the dialog resource: a top-level window owned by
    // the parent (the host's main frame when null), hidden unless the resource says
    // WS_VISIBLE, with its controls; then WM_INITDIALOG runs OnInitDialog. FALSE, no
    // window, when no current or chained resources hold the dialog.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;

    // Reads the controls into the fields (TRUE) or writes the fields into them (FALSE)
    // through DoDataExchange; FALSE when a field failed (its message was shown).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The base writes the fields into the controls; TRUE.
    virtual BOOL OnInitDialog();
    // Modeless dialogs are hidden by OK (after the fields were read) and Cancel.
    virtual void OnOK();
    virtual void OnCancel();
    void EndDialog(int nResult);

    // The resource the dialog was made from.
    UINT GetTemplateId() const { return m_nIDHelp; }
    // The caption, font and size of the resource it was made from (empty before Create).
    CString GetFontFace() const { return m_fontFace; }
    WORD GetFontSize() const { return m_fontSize; }

    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    void GotoDlgCtrl(CWnd* pWndCtrl);

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT HandleInitDialog(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

protected:
    UINT m_nIDHelp = 0;
    CWnd* m_pParentWnd = nullptr;
    CString m_fontFace;
    WORD m_fontSize = 0;
};

// Hands the keyboard focus to a control of a dialog: the focus moves and an edit
// control's parent hears EN_SETFOCUS (and the one losing it EN_KILLFOCUS).
HWND AfxSetDialogFocus(HWND hWndCtrl);
