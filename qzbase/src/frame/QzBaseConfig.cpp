// QzBaseConfig: the module's settings file, read at creation and written at release.
#include "qzbase/frame/QzBaseConfig.h"

#include <string>

#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzModule.h"
#include "qzbase/frame/QzPath.h"
#include "qzbase/frame/QzTrack.h"

QzBaseConfig* QzBaseConfig::s_pInstance = nullptr;

QzBaseConfig::QzBaseConfig() : QzFile::CIniFile(std::string())
{
    Init();
}

QzBaseConfig::QzBaseConfig(const QzBaseConfig& other) = default;

QzBaseConfig& QzBaseConfig::operator=(const QzBaseConfig& other) = default;

QzBaseConfig::~QzBaseConfig()
{
    Save();
}

QzBaseConfig* QzBaseConfig::Instance()
{
    if (s_pInstance == nullptr)
        s_pInstance = QZ_TRACK(new QzBaseConfig());
    return s_pInstance;
}

void QzBaseConfig::Release()
{
    QzBaseConfig* config = s_pInstance;
    if (config == nullptr)
        return;
    // Cleared first, so that nothing reached from the save finds a half-deleted store.
    s_pInstance = nullptr;
    QZ_UNTRACK(config);
    delete config;
}

int QzBaseConfig::Init()
{
    try {
        m_keepFile = false;
        SetPath(std::string());
        CString folder;
        if (!QzFun::cad::GetModelPath(QzFun::oth::GetModuleInstance(), folder)) {
            AfxMessageBox(L"取得配置文件<QzBaseConfig.ini>路径失败!");
            Reset();
            return 0;
        }
        // The folder ends in a backslash already; the doubled one is harmless.
        const CString file = folder + L"\\" + QzCfg::kFileName;
        std::string narrow;
        QzFile::CString2StdString(file, narrow);
        SetPath(narrow);
        if (ReadFile())
            return 1;
        // A file that is there but could not be read must not be replaced by a store
        // that never held its content.
        if (GetFileAttributesW(file) != INVALID_FILE_ATTRIBUTES)
            m_keepFile = true;
        return 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBaseConfig Init");
        return 0;
    }
}

int QzBaseConfig::Save()
{
    try {
        if (m_keepFile)
            return 0;
        return WriteFile() ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzBaseConfig Save");
        return 0;
    }
}

int QzBaseConfig::GetMsgBoardLevel() const
{
    return GetValueI(QzCfg::kSecOutMsg, QzCfg::kKeyErrorLevel, QzCfg::kDefErrorLevel);
}

int QzBaseConfig::SetMsgBoardLevel(int level)
{
    SetValueI(QzCfg::kSecOutMsg, QzCfg::kKeyErrorLevel, level, true);
    return 1;
}
