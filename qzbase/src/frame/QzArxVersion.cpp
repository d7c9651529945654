// The registry of loaded and unloaded sibling modules and its reports.
#include "qzbase/frame/QzArxVersion.h"
#include "QzModuleName.h"

#include <vector>

#include <companion/QzBaseClass.h>

#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzTrack.h"

// ---- CArxVersionInfo ---------------------------------------------------------------------

CArxVersionInfo::CArxVersionInfo() = default;

CArxVersionInfo::CArxVersionInfo(const CString& fileName, const CString& date, const CString& time,
                                 const CString& reserved, const CString& version)
    : m_strFileName(fileName), m_strDate(date), m_strTime(time), m_strReserved(reserved), m_strVersion(version)
{
}

CArxVersionInfo::CArxVersionInfo(const CArxVersionInfo& other) = default;

CArxVersionInfo& CArxVersionInfo::operator=(const CArxVersionInfo& other) = default;

CArxVersionInfo::~CArxVersionInfo() = default;

CString CArxVersionInfo::Format() const
{
    CString text;
    text.Format(L"\n 文件名:%s,编译日期:%s,编译时间:%s,\n 版本号:%s\n", m_strFileName, m_strDate, m_strTime,
                m_strVersion);
    return text;
}

void CArxVersionInfo::Print() const
{
    QzAcutPrintfPromp(L"%s", Format().GetString());
}

// ---- CManageArxVersion -------------------------------------------------------------------

CManageArxVersion* CManageArxVersion::s_pInstance = nullptr;

CManageArxVersion::CManageArxVersion() = default;

CManageArxVersion::CManageArxVersion(const CManageArxVersion& other) = default;

CManageArxVersion& CManageArxVersion::operator=(const CManageArxVersion& other) = default;

CManageArxVersion::~CManageArxVersion()
{
    try {
        QzBaseConfig* config = QzBaseConfig::Instance();
        config->SetValue(QzCfg::kSecLoadAndUnload, QzCfg::kKeyLoad, GetReport(m_loaded), true);
        config->SetValue(QzCfg::kSecLoadAndUnload, QzCfg::kKeyUnLoad, GetReport(m_unloaded), true);
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzArxVersion ~CManageArxVersion");
    }
}

CManageArxVersion* CManageArxVersion::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = QZ_TRACK(new CManageArxVersion());
    return s_pInstance;
}

void CManageArxVersion::Release()
{
    CManageArxVersion* registry = s_pInstance;
    if (registry == nullptr)
        return;
    s_pInstance = nullptr;
    QZ_UNTRACK(registry);
    delete registry;
}

int CManageArxVersion::AddLoaded(const CString& name, const CString& date, const CString& time)
{
    if (name.IsEmpty())
        return 0;
    m_records[name.str()] = CArxVersionInfo(name, date, time);
    m_loaded.Add(name);
    return 1;
}

int CManageArxVersion::SetVersion(const CString& name, const CString& version)
{
    if (name.IsEmpty() && version.IsEmpty())
        return 0;
    const auto found = m_records.find(name.str());
    if (found == m_records.end())
        return 0;
    found->second.m_strVersion = version;
    return 1;
}

int CManageArxVersion::AddUnloaded(const CString& name)
{
    m_unloaded.Add(name);
    return 1;
}

int CManageArxVersion::PrintLoaded()
{
    QzAcutPrintfPromp(L"%s", GetReport(m_loaded).GetString());
    return 1;
}

CString CManageArxVersion::GetReport(const CStringArray& list) const
{
    CString report;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CArxVersionInfo* info = GetInfo(list[i]);
        if (info == nullptr)
            continue;
        report.AppendFormat(L"\n 模块序列号:<<%d>>", static_cast<int>(i + 1));
        report += info->Format();
    }
    return report;
}

const CArxVersionInfo* CManageArxVersion::GetInfo(const CString& name) const
{
    const auto found = m_records.find(name.str());
    return found == m_records.end() ? nullptr : &found->second;
}

// ---- reports of the sibling modules ------------------------------------------------------

namespace QzFun::oth {
namespace {

// The part of a full file name after its last backslash.
CString BareName(const CString& fullName)
{
    return fullName.Mid(fullName.ReverseFind(L'\\') + 1);
}

}  // namespace

void QzArxVersion(HINSTANCE module, const CString& date, const CString& time)
{
    try {
        const CString fullName = ModuleFileName(module);
        if (fullName.IsEmpty())
            return;
        const CString name = BareName(fullName);
        CManageArxVersion* registry = CManageArxVersion::Instance();
        if (!registry->AddLoaded(name, date, time))
            return;
        // The full name, so the version block is that of this very file.
        CModuleVersion version;
        if (version.GetFileVersionInfoW(fullName.GetString()))
            registry->SetVersion(name, version.GetValue(CModuleVersion::strProductVersion));
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzArxVersion QzArxVersion");
    }
}

void QzArxUnloadInfo(HINSTANCE module, const CString& date, const CString& time)
{
    (void)date;
    (void)time;
    try {
        const CString fullName = ModuleFileName(module);
        if (fullName.IsEmpty())
            return;
        CManageArxVersion::Instance()->AddUnloaded(BareName(fullName));
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzArxVersion QzArxUnloadInfo");
    }
}

void PrintArxVersionInfo()
{
    try {
        CManageArxVersion::Instance()->PrintLoaded();
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzArxVersion PrintArxVersionInfo");
    }
}

}  // namespace QzFun::oth
