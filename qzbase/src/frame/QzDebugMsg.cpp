// Debug message routing; see QzDebugMsg.h.
#include "qzbase/frame/QzDebugMsg.h"

#include <algorithm>
#include <cstdarg>

#include <companion/QzCADBase.h>

#include "qzbase/frame/MsgBoard.h"
#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// The formatting buffer holds 20480 bytes: 10239 characters and the terminator.
constexpr int kMaxChars = 10239;

// The editor's error code, and its "none".
constexpr int kNoResult = -5001;
constexpr int kNone = 5000;

CString FormatCut(const wchar_t* format, va_list args)
{
    CString text;
    if (format != nullptr)
        text.FormatV(format, args);
    if (text.GetLength() > kMaxChars)
        text = text.Left(kMaxChars);
    return text;
}

}  // namespace

namespace QzCls::oth {

// ---- CDebugInfo --------------------------------------------------------------------------

CDebugInfo::CDebugInfo() : m_nNeedCurTime(0), m_eLevel(QZE::eMedium) {}

CDebugInfo::CDebugInfo(const CDebugInfo& other) = default;

CDebugInfo& CDebugInfo::operator=(const CDebugInfo& other) = default;

void CDebugInfo::SetNeedCurTime(int need)
{
    m_nNeedCurTime = need;
}

int CDebugInfo::GetNeedCurTime() const
{
    return m_nNeedCurTime;
}

void CDebugInfo::SetErrorLevel(QZE::eErrorLevel_T level)
{
    m_eLevel = level;
}

QZE::eErrorLevel_T CDebugInfo::GetErrorMode()
{
    return m_eLevel;
}

QZE::eErrorLevel_T CDebugInfo::GetErrorMode() const
{
    return m_eLevel;
}

void CDebugInfo::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    m_strContext = FormatCut(format, args);
    va_end(args);
}

int CDebugInfo::SetContext(const CString& text)
{
    m_strContext = text;
    return 1;
}

int CDebugInfo::GetContext(CString& text) const
{
    if (m_nNeedCurTime == 1)
        text = strGetCurTime() + L":" + m_strContext;
    else
        text = m_strContext;
    return 1;
}

CString CDebugInfo::strGetCurTime()
{
    const CTime now = CTime::GetCurrentTime();
    CString text;
    text.Format(L"\n 时间:<%d.%d.%d,%d:%d:%d>", now.GetYear(), now.GetMonth(), now.GetDay(), now.GetHour(),
                now.GetMinute(), now.GetSecond());
    return text;
}

// ---- CPrintMsg ---------------------------------------------------------------------------

CPrintMsg::CPrintMsg() = default;

CPrintMsg::CPrintMsg(const CPrintMsg&) {}

CPrintMsg& CPrintMsg::operator=(const CPrintMsg&)
{
    return *this;
}

CPrintMsg::~CPrintMsg() = default;

int CPrintMsg::Print(const CDebugInfo& info) const
{
    CMsgBoard* board = GetMsgBoard();
    if (board == nullptr)
        return kNoResult;
    return board->AppendMsg(info);
}

int CPrintMsg::UseErrorLevel() const
{
    return 1;
}

// ---- CManagerMsgOutType ------------------------------------------------------------------

CManagerMsgOutType* CManagerMsgOutType::s_pManagerMsgOutType = nullptr;

CManagerMsgOutType::CManagerMsgOutType() : m_pDefault(QZ_TRACK(new CPrintMsg)) {}

CManagerMsgOutType::~CManagerMsgOutType()
{
    QZ_UNTRACK(m_pDefault);
    delete m_pDefault;
    m_pDefault = nullptr;
    m_outputs.clear();
}

CManagerMsgOutType* CManagerMsgOutType::Intance()
{
    if (s_pManagerMsgOutType == nullptr)
        s_pManagerMsgOutType = QZ_TRACK(new CManagerMsgOutType);
    return s_pManagerMsgOutType;
}

void CManagerMsgOutType::Release()
{
    if (s_pManagerMsgOutType == nullptr)
        return;
    QZ_UNTRACK(s_pManagerMsgOutType);
    delete s_pManagerMsgOutType;
    s_pManagerMsgOutType = nullptr;
}

int CManagerMsgOutType::Regist(CPrintMsg* output)
{
    if (output == nullptr)
        return 0;
    m_outputs.push_back(output);
    return 1;
}

int CManagerMsgOutType::UnRegist(CPrintMsg* output)
{
    if (output == nullptr)
        return 0;
    m_outputs.erase(std::remove(m_outputs.begin(), m_outputs.end(), output), m_outputs.end());
    return 1;
}

CPrintMsg* CManagerMsgOutType::GetDefault() const
{
    const bool toBoard = QzBaseConfig::Instance()->GetValueB(QzCfg::kSecOutMsg, QzCfg::kKeyOutPutToBoard, true);
    return toBoard ? m_pDefault : nullptr;
}

int CManagerMsgOutType::Print(const CDebugInfo& info) const
{
    int result = kNoResult;
    if (CPrintMsg* def = GetDefault())
        result = Print(def, info);
    // An output may register or unregister others while it prints: the list is read
    // as it was when the message came.
    const std::vector<CPrintMsg*> outputs = m_outputs;
    for (CPrintMsg* output : outputs) {
        if (output == nullptr) {
            AfxMessageBox(L"CManagerMsgOutType::Print 出现空指针,严重错误!");
            continue;
        }
        const int printed = Print(output, info);
        if (result == kNoResult)
            result = printed;
    }
    return result;
}

int CManagerMsgOutType::Print(const CPrintMsg* output, const CDebugInfo& info)
{
    if (output == nullptr)
        return kNone;
    if (output->UseErrorLevel() == 1) {
        const int stored = QzBaseConfig::Instance()->GetMsgBoardLevel();
        if (static_cast<int>(info.GetErrorMode()) < stored)
            return kNone;
    }
    return output->Print(info);
}

}  // namespace QzCls::oth

namespace QzFun::oth {

int QzAcutPrintf_T(QZE::eErrorLevel_T level, const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    const CString text = FormatCut(format, args);
    va_end(args);
    QzCls::oth::CDebugInfo info;
    info.SetNeedCurTime(1);
    info.SetContext(text);
    info.SetErrorLevel(level);
    return QzCls::oth::CManagerMsgOutType::Intance()->Print(info);
}

void Print(const AcGePoint3d& pt, const CString& name)
{
    if (!name.IsEmpty())
        QzAcutPrintf(L"\n %s:AcGePoint3d->(%.3f,%.3f,%.3f)", name.GetString(), pt.x, pt.y, pt.z);
    else
        QzAcutPrintf(L"\n AcGePoint3d->(%.3f,%.3f,%.3f)", pt.x, pt.y, pt.z);
}

void Print(const AcGePoint2d& pt, const CString& name)
{
    if (!name.IsEmpty())
        QzAcutPrintf(L"\n %s:AcGePoint2d->(%.3f,%.3f)", name.GetString(), pt.x, pt.y);
    else
        QzAcutPrintf(L"\n AcGePoint2d->(%.3f,%.3f)", pt.x, pt.y);
}

void Print(const AcGeVector3d& v, const CString& name)
{
    if (!name.IsEmpty())
        QzAcutPrintf(L"\n %s:AcGeVector3d->(%.3f,%.3f,%.3f)", name.GetString(), v.x, v.y, v.z);
    else
        QzAcutPrintf(L"\n AcGeVector3d->(%.3f,%.3f,%.3f)", v.x, v.y, v.z);
}

void Print(const AcGeVector2d& v, const CString& name)
{
    if (!name.IsEmpty())
        QzAcutPrintf(L"\n %s:AcGeVector2d->(%.3f,%.3f)", name.GetString(), v.x, v.y);
    else
        QzAcutPrintf(L"\n AcGeVector2d->(%.3f,%.3f)", v.x, v.y);
}

void Print(double value, const CString& name)
{
    if (!name.IsEmpty())
        QzAcutPrintf(L"\n %s:double->(%.3f)", name.GetString(), value);
    else
        QzAcutPrintf(L"\n double->(%.3f)", value);
}

namespace {
CString ListHead(const CString& name, const wchar_t* title)
{
    CString text = L"\n ";
    if (!name.IsEmpty())
        text += name + L":";
    text += title;
    return text;
}
}  // namespace

void Print(const AcGePoint3dArray& points, const CString& name)
{
    CString text = ListHead(name, L"AcGePoint3dArray->");
    for (int i = 0; i < points.length(); ++i) {
        CString line;
        line.Format(L"\n 第<%d>个->(%.3f,%.3f,%.3f)", i, points[i].x, points[i].y, points[i].z);
        text += line;
    }
    QzAcutPrintf(L"%s", text.GetString());
}

void Print(const AcGePoint2dArray& points, const CString& name)
{
    CString text = ListHead(name, L"AcGePoint2dArray->");
    for (int i = 0; i < points.length(); ++i) {
        CString line;
        line.Format(L"\n 第<%d>个->(%.3f,%.3f)", i, points[i].x, points[i].y);
        text += line;
    }
    QzAcutPrintf(L"%s", text.GetString());
}

void Print(AcDbPolyline* polyline, const CString& name)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (polyline == nullptr || !QzPoly::GetPlPtAndBugle(polyline, points, bulges))
        return;
    CString text = ListHead(name, L"AcDbPolyline->");
    for (int i = 0; i < points.length(); ++i) {
        CString line;
        line.Format(L"\n 第<%d>个顶点->(%.3f,%.3f,%.3f),突度->(%.3f)", i, points[i].x, points[i].y, points[i].z,
                    i < bulges.length() ? bulges[i] : 0.0);
        text += line;
    }
    QzAcutPrintf(L"%s", text.GetString());
}

void Print(AcDbObjectId polylineId, const CString& name)
{
    AcDbPolyline* polyline = nullptr;
    if (acdbOpenObject(polyline, polylineId, AcDb::kForRead) != Acad::eOk || polyline == nullptr)
        return;
    Print(polyline, name);
    polyline->close();
}

}  // namespace QzFun::oth
