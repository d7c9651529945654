// The go-to facade and the go-to dialogs: CGoTo, CQzInspectDlg, CDlgGoTo, CDlgGoToArr.
#include "qzbase/drawing/QzGoTo.h"

#include <cwchar>

#include <companion/QzBaseClass.h>

#include "QzInspectDlgStart.h"
#include "qzbase/editor/QzEdGuardDocLock.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzEdUtil.h"
#include "qzbase/editor/QzViewHandle.h"

// ---- a typed number as an object id ---------------------------------------------------

namespace QzFun::oth {
// Turns a number into an id of the working database. The output is nulled first and set only after
// the checks pass, so a caller that gets false holds a null id.
bool LiveIdOfNumber(__int64 number, AcDbObjectId& id)
{
    id = AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (number == 0 || db == nullptr)
        return false;
    AcDbObjectId found;
    found.setFromOldId(number);
    // The database comparison turns away an id that belongs to another open drawing.
    if (found.isNull() || found.database() != db)
        return false;
    id = found;
    return true;
}
}  // namespace QzFun::oth

namespace {

// An id text read as a number: hexadecimal when it is one ("0x..."), else decimal.
__int64 IdNumberOfText(CString text)
{
    // The text is passed by value, so trimming leaves the caller's string as typed.
    text.Trim();
    if (qzcommon::IsHex(text))
        return qzcommon::Hex2Ten(text);
    // wcstoll stops at the first character that is no digit and gives 0 when there are no digits,
    // a value LiveIdOfNumber rejects.
    return std::wcstoll(text.GetString(), nullptr, 10);
}

// OnDblclkId reads this text back with base 10, so the format has to stay plain decimal.
CString DecimalOf(__int64 number)
{
    CString text;
    text.Format(L"%I64d", number);
    return text;
}

// The comma-separated form is also an input format: OnGoPoint and OnDblclkPt split it again. A
// point (1, 2.5, 0) becomes "1.000,2.500,0.000", so a position that went through the text is
// rounded to three decimals.
CString PointText(const AcGePoint3d& point)
{
    CString text;
    text.Format(L"%.3f,%.3f,%.3f", point.x, point.y, point.z);
    return text;
}

}  // namespace

// ---- CGoTo ---------------------------------------------------------------------------

namespace QzCls::oth {

// The single instance, made on first use by Instance and ended by Release. It holds no points or
// ids itself: each request either moves the view at once or is handed to one of the two dialogs,
// depending on m_bShowInmediately.
CGoTo* CGoTo::s_pGoto = nullptr;

CGoTo::CGoTo() = default;
CGoTo::CGoTo(const CGoTo& other) = default;
CGoTo::~CGoTo() = default;
CGoTo& CGoTo::operator=(const CGoTo& other) = default;

CGoTo* CGoTo::Instance()
{
    if (s_pGoto == nullptr)
        s_pGoto = QZ_TRACK(new CGoTo());
    return s_pGoto;
}

void CGoTo::Release()
{
    CGoTo* p = s_pGoto;
    if (p == nullptr)
        return;
    // The slot is emptied before the delete, so a later Instance makes a fresh object with default
    // settings. Pointers obtained earlier must not be used after this call.
    s_pGoto = nullptr;
    QZ_UNTRACK(p);
    delete p;
}

// Both getters create their dialog hidden when it does not exist yet, so clearing can create
// windows. They give null only when creation fails.
void CGoTo::ClearAllData()
{
    if (CDlgGoTo* dlg = CDlgGoTo::Instance())
        dlg->Clear();
    if (CDlgGoToArr* arr = GetGoToArrDlg())
        arr->ClearAll();
}

// In immediate mode the view moves now. Otherwise the point only fills the dialog's field, and
// nothing moves until the user presses the go button.
void CGoTo::ShowMe(const AcGePoint3d& point)
{
    if (m_bShowInmediately) {
        QzFun::oth::GoToPt(point, L"");
        return;
    }
    if (CDlgGoTo* dlg = CDlgGoTo::Instance())
        dlg->SetShowPt(point);
}

void CGoTo::ShowMe(const AcGePoint2d& point)
{
    ShowMe(AcGePoint3d(point.x, point.y, 0.0));
}

void CGoTo::ShowMe(const AcDbObjectId& id)
{
    if (m_bShowInmediately) {
        QzFun::oth::GoToEnt(id, m_nColor, L"");
        return;
    }
    if (CDlgGoTo* dlg = CDlgGoTo::Instance())
        dlg->SetShowEnt(id);
}

// Resolves the handle in the working database and passes the id on. A handle that cannot be
// resolved ends the call silently. The inner block ends the lock before the id overload runs,
// which takes its own lock if it fills the dialog.
void CGoTo::ShowMe(const AcDbHandle& handle)
{
    AcDbObjectId id;
    {
        QzCls::cad::CDocLock lock;
        if (QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) != 1)
            return;
    }
    ShowMe(id);
}

// Immediate mode visits the points one after another, with prompts counted from 0. Otherwise the
// points replace the whole content of the list dialog, ids and numbers included.
void CGoTo::ShowMe(const AcGePoint3dArray& points)
{
    if (m_bShowInmediately) {
        for (int i = 0; i < points.length(); ++i) {
            CString prompt;
            prompt.Format(L"\n 第<%d>个点", i);
            QzFun::oth::GoToPt(points[i], prompt);
        }
        return;
    }
    if (CDlgGoToArr* arr = GetGoToArrDlg()) {
        arr->ClearAll();
        arr->AddPts(points);
    }
}

void CGoTo::ShowMe(const AcGePoint2dArray& points)
{
    AcGePoint3dArray points3d;
    for (int i = 0; i < points.length(); ++i)
        points3d.append(AcGePoint3d(points[i].x, points[i].y, 0.0));
    ShowMe(points3d);
}

void CGoTo::ShowMe(const AcDbObjectIdArray& ids)
{
    if (m_bShowInmediately) {
        for (int i = 0; i < ids.length(); ++i) {
            CString prompt;
            prompt.Format(L"\n 第<%d>个", i);
            QzFun::oth::GoToEnt(ids[i], m_nColor, prompt);
        }
        return;
    }
    if (CDlgGoToArr* arr = GetGoToArrDlg()) {
        arr->ClearAll();
        arr->AddIds(ids);
    }
}

// Unlike ShowMe for one point, this goes to the list dialog and does not clear it, so repeated
// calls collect entries.
void CGoTo::AppendShow(const AcGePoint3d& point)
{
    if (m_bShowInmediately) {
        QzFun::oth::GoToPt(point, L"");
        return;
    }
    if (CDlgGoToArr* arr = GetGoToArrDlg())
        arr->AddPt(point);
}

void CGoTo::AppendShow(const AcGePoint2d& point)
{
    AppendShow(AcGePoint3d(point.x, point.y, 0.0));
}

void CGoTo::AppendShow(const AcDbObjectId& id)
{
    if (m_bShowInmediately) {
        QzFun::oth::GoToEnt(id, m_nColor, L"");
        return;
    }
    if (CDlgGoToArr* arr = GetGoToArrDlg())
        arr->AddId(id);
}

void CGoTo::AppendShow(const AcDbHandle& handle)
{
    AcDbObjectId id;
    {
        QzCls::cad::CDocLock lock;
        if (QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) != 1)
            return;
    }
    AppendShow(id);
}

}  // namespace QzCls::oth

// ---- CQzInspectDlg ---------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CQzInspectDlg, CAcUiDialog)
    ON_MESSAGE(WM_ACAD_KEEPFOCUS, OnAcadKeepFocus)
END_MESSAGE_MAP()

CQzInspectDlg::CQzInspectDlg(UINT idd, CWnd* parent) : CAcUiDialog(idd, parent) {}

// The flag is up only for this one exchange, so a derived DoDataExchange can tell a background
// read from a command's read and skip fields that could raise a message box.
void CQzInspectDlg::ReadControls(bool quiet)
{
    m_bQuietRead = quiet;
    UpdateData(TRUE);
    m_bQuietRead = false;
}

// The host asks here whether the dialog wants to keep the focus. The answer is the state stored
// before this call; the cursor test then prepares the next one. If the cursor has just left the
// client area, this call still answers 1 and the next answers 0.
LRESULT CQzInspectDlg::OnAcadKeepFocus(WPARAM, LPARAM)
{
    const LRESULT answer = m_nKeepFocus;
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    CRect client;
    GetClientRect(&client);
    // GetCursorPos gives screen coordinates, so the client rectangle must be converted before the
    // two are compared.
    ClientToScreen(&client);
    m_nKeepFocus = ::PtInRect(&client, cursor) ? 1 : 0;
    // Keeps the members in step with what is typed, so a later UpdateData(FALSE) does not bring
    // back old text.
    ReadControls(true);
    return answer;
}

BOOL CQzInspectDlg::PreTranslateMessage(MSG* pMsg)
{
    // Takes the focus back when the mouse moves over the dialog. Setting the flag to 1 keeps
    // SetFocus from running again on each further move until OnAcadKeepFocus clears it.
    if (pMsg->message == WM_MOUSEMOVE && m_nKeepFocus == 0) {
        SetFocus();
        m_nKeepFocus = 1;
    }
    return CAcUiDialog::PreTranslateMessage(pMsg);
}

// ---- CDlgGoTo --------------------------------------------------------------------------

CDlgGoTo* CDlgGoTo::s_pDlgGoTo = nullptr;

BEGIN_MESSAGE_MAP(CDlgGoTo, CQzInspectDlg)
    ON_BN_CLICKED(1002, OnGoId)
    ON_BN_CLICKED(1003, OnGoHandle)
    ON_BN_CLICKED(1007, OnGoPoint)
    ON_BN_CLICKED(1005, OnToId)
    ON_BN_CLICKED(1009, OnToHandle)
    ON_BN_CLICKED(204, OnBuildHandle)
    ON_BN_CLICKED(1010, OnPick)
    ON_CONTROL(EN_SETFOCUS, 1000, OnSetFocusId)
END_MESSAGE_MAP()

CDlgGoTo::CDlgGoTo(CWnd* parent) : CQzInspectDlg(IDD, parent) {}

CDlgGoTo::~CDlgGoTo() = default;

BOOL CDlgGoTo::Create(CWnd* parent)
{
    return CDialog::Create(IDD, parent);
}

// Start receives the slot by reference and fills it only once the window exists. The nothrow new
// returns null on failure, which Start reports with the given text.
int CDlgGoTo::StartDlg(int show)
{
    return QzInspect::Start(
        s_pDlgGoTo, show, [] { return new (std::nothrow) CDlgGoTo(); }, L"Unable to allocate a CDlgGoTo.",
        L"\n FILE:DlgGoTo StartDlg");
}

// Creates the dialog hidden if needed, so its fields can be filled before it is shown. Null when
// creation failed.
CDlgGoTo* CDlgGoTo::Instance()
{
    if (s_pDlgGoTo == nullptr)
        StartDlg(0);
    return s_pDlgGoTo;
}

// Never creates the dialog; returns 0 when there is none.
int CDlgGoTo::ShowDlg(int show)
{
    return s_pDlgGoTo != nullptr ? QzInspect::ShowOrHide(s_pDlgGoTo, show) : 0;
}

int CDlgGoTo::EndDlg()
{
    return QzInspect::End(s_pDlgGoTo);
}

void CDlgGoTo::DoDataExchange(CDataExchange* pDX)
{
    CQzInspectDlg::DoDataExchange(pDX);
    DDX_Text(pDX, 1000, m_strId);
    DDX_Text(pDX, 1001, m_strHandle);
    DDX_Text(pDX, 1004, m_strConvert);
    DDX_Text(pDX, 1006, m_strPoint);
    DDX_Text(pDX, 203, m_strLow);
    DDX_Text(pDX, 205, m_strHigh);
    DDX_Text(pDX, 207, m_strHandleResult);
    // The early return leaves m_nColor at its last value, so a half-typed colour does not
    // interrupt the user.
    if (m_bQuietRead && pDX->m_bSaveAndValidate)
        return;  // the colour is read, and validated, only by the commands
    DDX_Text(pDX, 1008, m_nColor);
    DDV_MinMaxUInt(pDX, m_nColor, 0, 256);
}

BOOL CDlgGoTo::OnInitDialog()
{
    CQzInspectDlg::OnInitDialog();
    // The base call has already written the members to the controls, so the default colour needs a
    // second transfer to appear.
    m_nColor = 1;
    UpdateData(FALSE);
    return TRUE;
}

// UpdateData(FALSE) rewrites all fields from the members, not just the point.
void CDlgGoTo::SetShowPt(const AcGePoint3d& point)
{
    m_strPoint = PointText(point);
    UpdateData(FALSE);
}

void CDlgGoTo::SetShowEnt(const AcDbObjectId& id)
{
    m_strId = DecimalOf(id.asOldId());
    {
        QzCls::cad::CDocLock lock;
        CString handle;
        if (QzInspect::HandleTextOf(id, handle))
            m_strHandle = handle;
    }
    UpdateData(FALSE);
}

// The handle-building fields and the colour keep their values.
void CDlgGoTo::Clear()
{
    m_strId.Empty();
    m_strHandle.Empty();
    m_strConvert.Empty();
    m_strPoint.Empty();
    UpdateData(FALSE);
}

// The dialog is modeless, so the editor work has to be bracketed: BeginEditorCommand hands control
// to the editor and CompleteEditorCommand gives it back.
void CDlgGoTo::GoToEnt(const AcDbObjectId& id)
{
    BeginEditorCommand();
    QzFun::oth::GoToEnt(id, static_cast<int>(m_nColor), L"");
    CompleteEditorCommand();
}

void CDlgGoTo::OnGoId()
{
    // False means a field such as the colour failed validation. MFC has already told the user, so
    // the handler just leaves.
    if (!UpdateData(TRUE))
        return;
    QzCls::cad::CDocLock lock;
    AcDbObjectId id;
    if (!QzFun::oth::LiveIdOfNumber(IdNumberOfText(m_strId), id)) {
        AfxMessageBox(L"id无效!");
        return;
    }
    GoToEnt(id);
}

// Goes from text to handle to id, with a separate message for each step so the user sees which one
// failed.
void CDlgGoTo::OnGoHandle()
{
    if (!UpdateData(TRUE))
        return;
    QzCls::cad::CDocLock lock;
    AcDbHandle handle;
    if (QzFun::cad::Str2Handle(m_strHandle, handle) != 1) {
        AfxMessageBox(L"字符转handle失败!");
        return;
    }
    AcDbObjectId id;
    if (QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) != 1) {
        AfxMessageBox(L"handle转id失败!");
        return;
    }
    GoToEnt(id);
}

void CDlgGoTo::OnGoPoint()
{
    if (!UpdateData(TRUE) || m_strPoint.IsEmpty())
        return;
    CStringArray pieces;
    QzFun::oth::Split(m_strPoint, L",", pieces);
    AcGePoint3d point;
    // Two pieces mean a flat point: "1.5, 2" gives (1.5, 2, 0). wcstod skips leading blanks and
    // yields 0 for a piece that is no number.
    if (pieces.GetSize() == 2 || pieces.GetSize() == 3) {
        point.x = std::wcstod(pieces[0].GetString(), nullptr);
        point.y = std::wcstod(pieces[1].GetString(), nullptr);
        point.z = pieces.GetSize() == 3 ? std::wcstod(pieces[2].GetString(), nullptr) : 0.0;
    } else {
        AfxMessageBox(L"无效数据,正确数据格式:\" 0.0, 0.0,0.0 \"或者 \" 0.0,0.0 \"");
        return;
    }
    BeginEditorCommand();
    QzFun::oth::GoToPt(point, L"");
    CompleteEditorCommand();
}

// Converts in place: the handle text in the convert field is replaced by the decimal id. Each
// failure returns before the member is written, so the typed text stays.
void CDlgGoTo::OnToId()
{
    if (!UpdateData(TRUE))
        return;
    {
        QzCls::cad::CDocLock lock;
        AcDbHandle handle;
        if (QzFun::cad::Str2Handle(m_strConvert, handle) != 1) {
            AfxMessageBox(L"字符串转handle失败!");
            return;
        }
        AcDbObjectId id;
        if (QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) != 1) {
            AfxMessageBox(L"handle转id失败!");
            return;
        }
        m_strConvert = DecimalOf(id.asOldId());
    }
    UpdateData(FALSE);
}

void CDlgGoTo::OnToHandle()
{
    if (!UpdateData(TRUE))
        return;
    {
        QzCls::cad::CDocLock lock;
        AcDbObjectId id;
        AcDbHandle handle;
        // The short circuit matters: Id2Handle runs only with an id that LiveIdOfNumber accepted.
        if (!QzFun::oth::LiveIdOfNumber(IdNumberOfText(m_strConvert), id) ||
            QzFun::cad::Id2Handle(id, handle) != 1) {
            AfxMessageBox(L"id转handle失败!");
            return;
        }
        CString text;
        if (QzFun::cad::Handle2Str(handle, text) != 1) {
            AfxMessageBox(L"handle转字符串失败!");
            return;
        }
        m_strConvert = text;
    }
    UpdateData(FALSE);
}

// Joins two decimal halves into one 64-bit handle value. Low 5 and high 1 give 5 + 4294967296 =
// 4294967301, which is 100000005 in hexadecimal.
void CDlgGoTo::OnBuildHandle()
{
    if (!UpdateData(TRUE))
        return;
    // Each half is a 32-bit number; anything else counts as 0, so the halves never
    // overlap.
    auto half = [](CString text) -> unsigned long long {
        text.Trim();
        if (text.IsEmpty() || !qzcommon::IsNumeric(text) || text.Find(L'.') >= 0 || text.Find(L'-') >= 0)
            return 0;
        const unsigned long long v = static_cast<unsigned long long>(std::wcstoll(text.GetString(), nullptr, 10));
        // 4294967295 is the largest half accepted; 4294967296 counts as 0. wcstoll caps longer
        // numbers at its maximum, so they end as 0 too.
        return v <= 0xFFFFFFFFull ? v : 0;
    };
    // The shift is done on an unsigned 64-bit value, so no bit of the high half is lost. From a
    // high half of 2147483648 the signed value is negative but keeps the same bits.
    __int64 value = static_cast<__int64>(half(m_strLow) + (half(m_strHigh) << 32));
    m_strHandleResult = qzcommon::Ten64ToHex(value);
    UpdateData(FALSE);
}

void CDlgGoTo::OnPick()
{
    // Reads the controls first, so the final UpdateData(FALSE) does not overwrite text typed in
    // the other fields.
    if (!UpdateData(TRUE))
        return;
    BeginEditorCommand();
    AcDbObjectId id;
    const bool picked = QzInspect::PickOne(id);
    // Runs before the result is tested, so control returns to the dialog after a cancelled pick as
    // well.
    CompleteEditorCommand();
    if (!picked)
        return;
    m_strId = DecimalOf(id.asOldId());
    CString handle;
    if (QzInspect::HandleTextOf(id, handle))
        m_strHandle = handle;
    UpdateData(FALSE);
}

// Selects the whole id text when the field gets the focus, so typing or pasting replaces it.
void CDlgGoTo::OnSetFocusId()
{
    if (CWnd* edit = GetDlgItem(1000)) {
        edit->SendMessage(EM_SETSEL, 0, -1);
        edit->SendMessage(EM_SCROLLCARET, 0, 0);
    }
}

// ---- CDlgGoToArr -----------------------------------------------------------------------

CDlgGoToArr* CDlgGoToArr::s_pDlgGoToArr = nullptr;

BEGIN_MESSAGE_MAP(CDlgGoToArr, CQzInspectDlg)
    ON_CONTROL(LBN_DBLCLK, 1011, OnDblclkId)
    ON_CONTROL(LBN_DBLCLK, 1012, OnDblclkPt)
    ON_CONTROL(LBN_DBLCLK, 1013, OnDblclkNum)
    ON_BN_CLICKED(1014, OnClear)
END_MESSAGE_MAP()

CDlgGoToArr::CDlgGoToArr(CWnd* parent) : CQzInspectDlg(IDD, parent) {}

// Detaching leaves the list wrappers without a window handle, so their destructors have no window
// to act on.
CDlgGoToArr::~CDlgGoToArr()
{
    m_listPt.Detach();
    m_listNum.Detach();
    m_listId.Detach();
}

BOOL CDlgGoToArr::Create(CWnd* parent)
{
    return CDialog::Create(IDD, parent);
}

// The first exchange, during OnInitDialog, binds the list members to their controls. Filling or
// clearing the lists needs that binding, which holds for a dialog taken from GetGoToArrDlg.
void CDlgGoToArr::DoDataExchange(CDataExchange* pDX)
{
    CQzInspectDlg::DoDataExchange(pDX);
    DDX_Control(pDX, 1012, m_listPt);
    DDX_Control(pDX, 1013, m_listNum);
    DDX_Control(pDX, 1011, m_listId);
}

BOOL CDlgGoToArr::OnInitDialog()
{
    return CQzInspectDlg::OnInitDialog();
}

void CDlgGoToArr::ClearAll()
{
    m_listPt.ResetContent();
    m_listNum.ResetContent();
    m_listId.ResetContent();
}

void CDlgGoToArr::AddPts(const AcGePoint3dArray& points)
{
    for (int i = 0; i < points.length(); ++i)
        AddPt(points[i]);
}

// The line of text is all that is stored; a double-click parses it to get the point back.
void CDlgGoToArr::AddPt(const AcGePoint3d& point)
{
    m_listPt.AddString(PointText(point).GetString());
}

void CDlgGoToArr::AddIds(const AcDbObjectIdArray& ids)
{
    for (int i = 0; i < ids.length(); ++i)
        AddId(ids[i]);
}

void CDlgGoToArr::AddId(const AcDbObjectId& id)
{
    m_listId.AddString(DecimalOf(id.asOldId()).GetString());
}

void CDlgGoToArr::AddNums(const AcGeDoubleArray& numbers)
{
    for (int i = 0; i < numbers.length(); ++i)
        AddNum(numbers[i]);
}

void CDlgGoToArr::AddNum(double number)
{
    CString text;
    text.Format(L"%.3f", number);
    m_listNum.AddString(text.GetString());
}

void CDlgGoToArr::OnDblclkId()
{
    const int line = m_listId.GetCurSel();
    // GetCurSel returns a negative value when no line is selected.
    if (line < 0)
        return;
    CString text;
    m_listId.GetText(line, text);
    AcDbObjectId id;
    // The id is checked again because the working database may have changed since the line was
    // added.
    if (!QzFun::oth::LiveIdOfNumber(std::wcstoll(text.GetString(), nullptr, 10), id)) {
        AfxMessageBox(L"id无效!");
        return;
    }
    BeginEditorCommand();
    // The colour is fixed at 1 here; the setting in CDlgGoTo has no effect on this list.
    QzFun::oth::GoToEnt(id, 1, L"");
    CompleteEditorCommand();
}

void CDlgGoToArr::OnDblclkPt()
{
    const int line = m_listPt.GetCurSel();
    if (line < 0)
        return;
    CString text;
    m_listPt.GetText(line, text);
    CStringArray pieces;
    QzFun::oth::Split(text, L",", pieces);
    // PointText writes three coordinates, so the two-piece form that OnGoPoint takes is not
    // accepted here.
    if (pieces.GetSize() != 3) {
        AfxMessageBox(L"数据格式有误!");
        return;
    }
    const AcGePoint3d point(std::wcstod(pieces[0].GetString(), nullptr), std::wcstod(pieces[1].GetString(), nullptr), std::wcstod(pieces[2].GetString(), nullptr));
    BeginEditorCommand();
    QzFun::oth::GoToPt(point, L"");
    CompleteEditorCommand();
}

void CDlgGoToArr::OnDblclkNum() {}

void CDlgGoToArr::OnClear()
{
    ClearAll();
}

int ShowGoToArrDlg(int show)
{
    return QzInspect::Start(
        CDlgGoToArr::s_pDlgGoToArr, show, [] { return new (std::nothrow) CDlgGoToArr(); },
        L"Unable to allocate a CDlgGoToArr.", L"\n FILE:GoToArr ShowGoToArrDlg");
}

// Creates the list dialog hidden on first use; null only when that fails.
CDlgGoToArr* GetGoToArrDlg()
{
    if (CDlgGoToArr::s_pDlgGoToArr == nullptr)
        ShowGoToArrDlg(0);
    return CDlgGoToArr::s_pDlgGoToArr;
}

// Acts only on an existing dialog and returns 0 otherwise, while ShowGoToArrDlg would create one.
int ShowGoToArrDlgWnd(int show)
{
    return CDlgGoToArr::s_pDlgGoToArr != nullptr ? QzInspect::ShowOrHide(CDlgGoToArr::s_pDlgGoToArr, show) : 0;
}

// Can be called repeatedly: End returns 1 when there is no dialog, and the emptied slot lets
// GetGoToArrDlg build a new one later.
int ReleaseGoToArrDlg()
{
    return QzInspect::End(CDlgGoToArr::s_pDlgGoToArr);
}
