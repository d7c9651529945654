// The entity-information dialog CDlgEntInfo, the delete dialog CCDialog_Delete and
// ShowGoDlg, which opens the four inspection dialogs.
#include <companion/QzBaseClass.h>

#include "QzInspectDlgStart.h"
#include "qzbase/drawing/QzGoTo.h"
#include "qzbase/editor/QzEdGuardDocLock.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/editor/QzViewHandle.h"
#include "qzbase/entity/QzEntQuery.h"
#include "qzbase/entity/QzLayer.h"
#include "qzbase/geometry/QzCurveQuery.h"

namespace {
// The longest class chain listed.
const int kMaxClassLoop = 100;
}  // namespace

// ---- CDlgEntInfo -----------------------------------------------------------------------

CDlgEntInfo* CDlgEntInfo::s_pDlgEntInfo = nullptr;

BEGIN_MESSAGE_MAP(CDlgEntInfo, CQzInspectDlg)
    ON_BN_CLICKED(1010, OnPick)
    ON_EN_CHANGE(1016, OnChangeId)
    ON_EN_CHANGE(1001, OnChangeHandle)
    ON_EN_CHANGE(1002, OnChangeHexId)
    ON_BN_CLICKED(1020, OnLength)
    ON_BN_CLICKED(1021, OnArea)
END_MESSAGE_MAP()

CDlgEntInfo::CDlgEntInfo(CWnd* parent) : CQzInspectDlg(IDD, parent) {}

CDlgEntInfo::~CDlgEntInfo()
{
    // Unhooks the list wrapper from its window handle, so the member's own destructor finds no
    // window left to destroy.
    m_listClass.Detach();
}

BOOL CDlgEntInfo::Create(CWnd* parent)
{
    return CDialog::Create(IDD, parent);
}

int CDlgEntInfo::StartDlg(int show)
{
    // The factory uses nothrow new, so a failed allocation reaches Start as a null pointer instead
    // of an exception.
    return QzInspect::Start(
        s_pDlgEntInfo, show, [] { return new (std::nothrow) CDlgEntInfo(); }, L"Unable to allocate a CDlgEntInfo.",
        L"\n FILE:DlgEntInfo StartDlg");
}

CDlgEntInfo* CDlgEntInfo::Instance()
{
    // The dialog is created on first use with show 0. A caller must still expect null, because the
    // pointer is returned as StartDlg left it.
    if (s_pDlgEntInfo == nullptr)
        StartDlg(0);
    return s_pDlgEntInfo;
}

int CDlgEntInfo::ShowDlg(int show)
{
    // Unlike Instance, this creates nothing: without a dialog the answer is 0.
    return s_pDlgEntInfo != nullptr ? QzInspect::ShowOrHide(s_pDlgEntInfo, show) : 0;
}

int CDlgEntInfo::EndDlg()
{
    return QzInspect::End(s_pDlgEntInfo);
}

void CDlgEntInfo::DoDataExchange(CDataExchange* pDX)
{
    CQzInspectDlg::DoDataExchange(pDX);
    DDX_Control(pDX, 1018, m_listClass);
    DDX_Text(pDX, 1002, m_strHexId);
    DDX_Text(pDX, 1001, m_strHandle);
    DDX_Text(pDX, 1023, m_strArea);
    DDX_Text(pDX, 1019, m_strLayer);
    DDX_Text(pDX, 1022, m_strLength);
    if (m_bQuietRead && pDX->m_bSaveAndValidate) {
        // A text that is no number reads as 0 here, without a message.
        CString text;
        GetDlgItemText(1016, text);
        // wcstoll reads the leading digits, so a half-typed "12a" gives 12 and an empty field
        // gives 0. The return that follows skips DDX_Text, which would put up a message box while
        // the user is still typing.
        m_nId = std::wcstoll(text.GetString(), nullptr, 10);
        return;
    }
    DDX_Text(pDX, 1016, m_nId);
}

BOOL CDlgEntInfo::OnInitDialog()
{
    // Filling the controls during initialisation can raise EN_CHANGE. With the flag set,
    // OnChangeId and OnChangeHandle ignore those notifications instead of treating them as edits.
    m_bWriting = true;
    const BOOL result = CQzInspectDlg::OnInitDialog();
    m_bWriting = false;
    return result;
}

void CDlgEntInfo::WriteFields()
{
    // Remembers whether this call is the one that raises the flag. If a caller has already raised
    // it, as OnInitDialog does, it must stay up after the inner write.
    const bool outer = !m_bWriting;
    m_bWriting = true;
    UpdateData(FALSE);
    if (outer)
        m_bWriting = false;
}

int CDlgEntInfo::SetShowEnt(const AcDbObjectId& id)
{
    try {
        // Emptied first, so an entity whose handle can't be read shows a blank field rather than
        // the previous entity's handle.
        m_strHandle.Empty();
        m_nId = id.asOldId();
        __int64 number = m_nId;
        m_strHexId = L"0x" + qzcommon::Ten64ToHex(number);
        {
            QzCls::cad::CDocLock lock;
            CString handle;
            if (QzInspect::HandleTextOf(id, handle))
                m_strHandle = handle;
        }
        // The new values must be in the controls before RefreshInfo runs, because GetCurEntId
        // reads the controls back and would otherwise resolve the previous entity.
        WriteFields();
        RefreshInfo();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:DlgEntInfo SetShowEnt");
        return 0;
    }
}

// Resolves the dialog's input to an object id. The number is tried first, and the handle text
// counts only when the number names no live object.
int CDlgEntInfo::GetCurEntId(AcDbObjectId& id)
{
    try {
        ReadControls(true);
        if (QzFun::oth::LiveIdOfNumber(m_nId, id))
            return 1;
        QzCls::cad::CDocLock lock;
        AcDbHandle handle;
        if (QzFun::cad::Str2Handle(m_strHandle, handle) == 1 &&
            QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) == 1)
            return 1;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:DlgEntInfo GetCurEntId");
        return 0;
    }
}

// Empties the derived fields but leaves id, handle and hexadecimal text alone, since RefreshInfo
// still needs them. WriteFields sends every member to its control, so m_nId and m_strHandle must
// be up to date before this is called.
void CDlgEntInfo::ClearInfo()
{
    m_listClass.ResetContent();
    m_strLayer.Empty();
    m_strArea.Empty();
    m_strLength.Empty();
    WriteFields();
}

int CDlgEntInfo::RefreshInfo()
{
    try {
        ClearInfo();
        AcDbObjectId id;
        if (GetCurEntId(id) != 1)
            return 0;
        AcRxClass* cls = nullptr;
        AcDbObject* object = nullptr;
        // If the object can't be opened, cls stays null and the class list stays empty. The class
        // descriptor doesn't belong to the object, so the object can be closed before the chain is
        // walked.
        if (acdbOpenObject(object, id, AcDb::kForRead) == Acad::eOk) {
            cls = object->isA();
            object->close();
        }
        int count = 0;
        // Climbs from the entity's own class to the root, whose parent is null. A line gives
        // AcDbLine, AcDbCurve, AcDbEntity, AcDbObject and so on.
        for (; cls != nullptr; cls = cls->myParent()) {
            // The count is compared before it is raised, so exactly 100 names are listed and the
            // message comes at the 101st.
            if (count++ >= kMaxClassLoop) {
                AfxMessageBox(L"nCount > MAX_LOOP 未知错误!");
                break;
            }
            m_listClass.AddString(cls->name());
        }
        QzLayer::GetEntLayer(id, m_strLayer);
        WriteFields();
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:DlgEntInfo RefreshInfo");
        return 0;
    }
}

void CDlgEntInfo::OnPick()
{
    BeginEditorCommand();
    AcDbObjectId id;
    // The result is kept in a variable so that CompleteEditorCommand runs whether or not something
    // was picked; each BeginEditorCommand needs its counterpart.
    const bool picked = QzInspect::PickOne(id);
    CompleteEditorCommand();
    if (picked)
        SetShowEnt(id);
    WriteFields();
}

void CDlgEntInfo::OnChangeId()
{
    if (m_bWriting)
        return;  // the dialog's own writing, not an edit
    ReadControls(true);
    {
        QzCls::cad::CDocLock lock;
        AcDbObjectId id;
        CString handle;
        // An id that names nothing clears the handle, so the old entity is not shown.
        if (QzFun::oth::LiveIdOfNumber(m_nId, id) && QzInspect::HandleTextOf(id, handle))
            m_strHandle = handle;
        else
            m_strHandle.Empty();
    }
    // GetCurEntId falls back to the handle when the number fails, so the emptied handle must reach
    // its control before RefreshInfo reads it again.
    WriteFields();
    RefreshInfo();
}

void CDlgEntInfo::OnChangeHandle()
{
    if (m_bWriting)
        return;
    ReadControls(true);
    {
        QzCls::cad::CDocLock lock;
        AcDbHandle handle;
        AcDbObjectId id;
        // A handle that names nothing clears the id, so the old entity is not shown.
        if (QzFun::cad::Str2Handle(m_strHandle, handle) == 1 &&
            QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) == 1)
            m_nId = id.asOldId();
        else
            m_nId = 0;
    }
    // GetCurEntId prefers the number, so the id found for the new handle has to be in its control
    // before the refresh.
    WriteFields();
    RefreshInfo();
}

void CDlgEntInfo::OnChangeHexId() {}

void CDlgEntInfo::OnLength()
{
    AcDbObjectId id;
    double length = 0.0;
    // On failure the field keeps its text, which is blank after a refresh because ClearInfo
    // empties it.
    if (GetCurEntId(id) != 1 || QzFun::geo::GetLenth(id, length) != 1)
        return;
    // Three decimals, rounded: 12.3456 is shown as 12.346.
    m_strLength.Format(L"%.3f", length);
    WriteFields();
}

void CDlgEntInfo::OnArea()
{
    AcDbObjectId id;
    double area = 0.0;
    if (GetCurEntId(id) != 1 || QzFun::geo::GetArea(id, area) != 1)
        return;
    m_strArea.Format(L"%.3f", area);
    WriteFields();
}

// ---- CCDialog_Delete -------------------------------------------------------------------

CCDialog_Delete* CCDialog_Delete::s_pDlgDelete = nullptr;

BEGIN_MESSAGE_MAP(CCDialog_Delete, CQzInspectDlg)
    ON_BN_CLICKED(201, OnDeleteById)
    ON_BN_CLICKED(202, OnDeleteByHandle)
END_MESSAGE_MAP()

CCDialog_Delete::CCDialog_Delete(CWnd* parent) : CQzInspectDlg(IDD, parent) {}

CCDialog_Delete::~CCDialog_Delete() = default;

BOOL CCDialog_Delete::Create(CWnd* parent)
{
    return CDialog::Create(IDD, parent);
}

int CCDialog_Delete::StartDlg(int show)
{
    return QzInspect::Start(
        s_pDlgDelete, show, [] { return new (std::nothrow) CCDialog_Delete(); },
        L"Unable to allocate a CCDialog_Delete.", L"\n FILE:cdialog_delete StartDlg");
}

CCDialog_Delete* CCDialog_Delete::Instance()
{
    if (s_pDlgDelete == nullptr)
        StartDlg(0);
    return s_pDlgDelete;
}

int CCDialog_Delete::ShowDlg(int show)
{
    return s_pDlgDelete != nullptr ? QzInspect::ShowOrHide(s_pDlgDelete, show) : 0;
}

int CCDialog_Delete::EndDlg()
{
    return QzInspect::End(s_pDlgDelete);
}

void CCDialog_Delete::DoDataExchange(CDataExchange* pDX)
{
    CQzInspectDlg::DoDataExchange(pDX);
    DDX_Text(pDX, 1001, m_strHandle);
    if (m_bQuietRead && pDX->m_bSaveAndValidate) {
        CString text;
        GetDlgItemText(1016, text);
        m_nId = std::wcstoll(text.GetString(), nullptr, 10);
        return;
    }
    DDX_Text(pDX, 1016, m_nId);
}

void CCDialog_Delete::OnDeleteById()
{
    // With m_bQuietRead off, DDX_Text reports a text that is no number and UpdateData returns
    // FALSE, so nothing is erased on bad input.
    if (!UpdateData(TRUE))
        return;
    QzCls::cad::CDocLock lock;
    AcDbObjectId id;
    // Only a number naming a live object of the working database is erased.
    if (QzFun::oth::LiveIdOfNumber(m_nId, id) && QzFun::ent::Erase(id, true) == 1)
        AfxMessageBox(L"删除成功!");
    else
        AfxMessageBox(L"删除失败！");
}

void CCDialog_Delete::OnDeleteByHandle()
{
    if (!UpdateData(TRUE))
        return;
    // Taken before the lookup, so one lock covers both finding the object and erasing it.
    QzCls::cad::CDocLock lock;
    AcDbHandle handle;
    // Each stage has its own message: text that is no handle, a handle that names no object, and
    // an erase that fails.
    if (QzFun::cad::Str2Handle(m_strHandle, handle) != 1) {
        AfxMessageBox(L"字符转handle失败!");
        return;
    }
    AcDbObjectId id;
    if (QzFun::cad::Handle2Id(acdbHostApplicationServices()->workingDatabase(), handle, id) != 1) {
        AfxMessageBox(L"handle转id失败!");
        return;
    }
    if (QzFun::ent::Erase(id, true) == 1)
        AfxMessageBox(L"删除成功!");
    else
        AfxMessageBox(L"删除失败！");
}

// ---- ShowGoDlg -------------------------------------------------------------------------

namespace QzFun::oth {
int ShowGoDlg()
{
    CDlgEntInfo::StartDlg(1);
    ShowGoToArrDlg(1);
    CCDialog_Delete::StartDlg(1);
    // The return value is that of the last dialog alone; the results of the three before it are
    // not passed on.
    return CDlgGoTo::StartDlg(1);
}
}  // namespace QzFun::oth
