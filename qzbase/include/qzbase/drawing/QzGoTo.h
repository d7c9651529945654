// The go-to facade CGoTo and the modeless inspection dialogs: the go-to dialog CDlgGoTo
// (resource 1000), the go-to-array dialog CDlgGoToArr (1001), the entity-information
// dialog CDlgEntInfo (1002) and the delete dialog CCDialog_Delete (200).
//
// Each dialog is a singleton made on first use on the host's main frame, with the
// module's resources pushed on the host's resource stack while its window is made; it
// lives shown or hidden until its EndDlg (module unload). The facade and the dialogs
// are registered with the allocation tracker for as long as they live. Numbers typed
// into an object-id field are used only when they name a live object of the working
// database.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::oth {

// Shows points, ids and handles at once in the drawing (show immediately), or collects
// them in the go-to dialogs (the default). Singleton: Instance() / Release().
class QZBASE_API CGoTo {
public:
    static CGoTo* Instance();
    static void Release();
    static CGoTo* s_pGoto;

    CGoTo& operator=(const CGoTo& other);

    void SetShowInmediately(bool immediately) { m_bShowInmediately = immediately; }
    void SetShowColor(int colour) { m_nColor = colour; }
    bool GetShowInmediately() const { return m_bShowInmediately; }
    int GetShowColor() const { return m_nColor; }

    // Empties the go-to dialog's texts and the array dialog's lists (each made hidden
    // when absent).
    void ClearAllData();
    void ShowMe(const AcGePoint3d& point);
    void ShowMe(const AcGePoint2d& point);
    void ShowMe(const AcDbObjectId& id);
    // Nothing happens for a handle the working database does not hold.
    void ShowMe(const AcDbHandle& handle);
    void ShowMe(const AcGePoint3dArray& points);
    void ShowMe(const AcGePoint2dArray& points);
    void ShowMe(const AcDbObjectIdArray& ids);
    void AppendShow(const AcGePoint3d& point);
    void AppendShow(const AcGePoint2d& point);
    void AppendShow(const AcDbObjectId& id);
    void AppendShow(const AcDbHandle& handle);

protected:
    CGoTo();
    CGoTo(const CGoTo& other);
    ~CGoTo();

private:
    bool m_bShowInmediately = false;
    int m_nColor = 1;
};

}  // namespace QzCls::oth

// The keep-focus behaviour shared by the inspection dialogs: the WM_ACAD_KEEPFOCUS
// answer and activation on a mouse move.
class QZBASE_API CQzInspectDlg : public CAcUiDialog {
public:
    CQzInspectDlg(UINT idd, CWnd* parent);
    int GetKeepFocus() const { return m_nKeepFocus; }

protected:
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Answers the flag as it was, then sets it from where the cursor is; the controls
    // are read into the fields without validation messages.
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM);
    // Reads the controls into the fields; quiet: no validation (and no message box).
    void ReadControls(bool quiet);
    bool m_bQuietRead = false;
    int m_nKeepFocus = 0;
    DECLARE_MESSAGE_MAP()
};

class QZBASE_API CDlgGoTo : public CQzInspectDlg {
public:
    enum { IDD = 1000 };
    static CDlgGoTo* s_pDlgGoTo;

    static int StartDlg(int show);
    static CDlgGoTo* Instance();
    static int ShowDlg(int show);
    static int EndDlg();

    BOOL Create(CWnd* parent);
    ~CDlgGoTo() override;

    void SetShowPt(const AcGePoint3d& point);
    void SetShowEnt(const AcDbObjectId& id);
    void Clear();

    CString m_strId;
    CString m_strHandle;
    CString m_strConvert;
    CString m_strPoint;
    UINT m_nColor = 0;
    CString m_strLow;
    CString m_strHigh;
    CString m_strHandleResult;

protected:
    explicit CDlgGoTo(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void GoToEnt(const AcDbObjectId& id);

    void OnGoId();
    void OnGoHandle();
    void OnGoPoint();
    void OnToId();
    void OnToHandle();
    void OnBuildHandle();
    void OnPick();
    void OnSetFocusId();
    DECLARE_MESSAGE_MAP()
};

class QZBASE_API CDlgGoToArr : public CQzInspectDlg {
public:
    enum { IDD = 1001 };
    static CDlgGoToArr* s_pDlgGoToArr;

    BOOL Create(CWnd* parent);
    ~CDlgGoToArr() override;

    void ClearAll();
    void AddPts(const AcGePoint3dArray& points);
    void AddPt(const AcGePoint3d& point);
    void AddIds(const AcDbObjectIdArray& ids);
    void AddId(const AcDbObjectId& id);
    void AddNums(const AcGeDoubleArray& numbers);
    void AddNum(double number);

    CListBox m_listPt;
    CListBox m_listNum;
    CListBox m_listId;

protected:
    explicit CDlgGoToArr(CWnd* parent = nullptr);
    friend int ShowGoToArrDlg(int);
    friend int ReleaseGoToArrDlg();

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnDblclkId();
    void OnDblclkPt();
    void OnDblclkNum();
    void OnClear();
    DECLARE_MESSAGE_MAP()
};

// The go-to-array dialog's singleton: start (show 1: shown, else hidden; 1 when the
// window exists), the instance (made hidden when absent), show, end (always 1).
QZBASE_API int ShowGoToArrDlg(int show);
QZBASE_API CDlgGoToArr* GetGoToArrDlg();
QZBASE_API int ShowGoToArrDlgWnd(int show);
QZBASE_API int ReleaseGoToArrDlg();

class QZBASE_API CDlgEntInfo : public CQzInspectDlg {
public:
    enum { IDD = 1002 };
    static CDlgEntInfo* s_pDlgEntInfo;

    static int StartDlg(int show);
    static CDlgEntInfo* Instance();
    static int ShowDlg(int show);
    static int EndDlg();

    BOOL Create(CWnd* parent);
    ~CDlgEntInfo() override;

    int SetShowEnt(const AcDbObjectId& id);
    // The entity the fields name: the object id when it names a live object of the
    // working database, else the handle's; 1, or 0 when neither does.
    int GetCurEntId(AcDbObjectId& id);
    int RefreshInfo();
    void ClearInfo();

    CListBox m_listClass;
    __int64 m_nId = 0;
    CString m_strHexId;
    CString m_strHandle;
    CString m_strArea;
    CString m_strLayer;
    CString m_strLength;

protected:
    explicit CDlgEntInfo(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPick();
    void OnChangeId();
    void OnChangeHandle();
    void OnChangeHexId();
    // Writes the fields into the controls; the changes that makes are not edits.
    void WriteFields();
    bool m_bWriting = false;
    void OnLength();
    void OnArea();
    DECLARE_MESSAGE_MAP()
};

class QZBASE_API CCDialog_Delete : public CQzInspectDlg {
public:
    enum { IDD = 200 };
    static CCDialog_Delete* s_pDlgDelete;

    static int StartDlg(int show);
    static CCDialog_Delete* Instance();
    static int ShowDlg(int show);
    static int EndDlg();

    BOOL Create(CWnd* parent);
    ~CCDialog_Delete() override;

    __int64 m_nId = 0;
    CString m_strHandle;

protected:
    explicit CCDialog_Delete(CWnd* parent = nullptr);

    void DoDataExchange(CDataExchange* pDX) override;
    void OnDeleteById();
    void OnDeleteByHandle();
    DECLARE_MESSAGE_MAP()
};

namespace QzFun::oth {
// Starts (shown) the entity-information, go-to-array, delete and go-to dialogs, in this
// order; the go-to dialog's result.
QZBASE_API int ShowGoDlg();
// The object of the working database that a typed number names; false (id null) when
// the number names no live object of it.
QZBASE_API bool LiveIdOfNumber(__int64 number, AcDbObjectId& id);
}  // namespace QzFun::oth
