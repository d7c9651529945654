// The settings file: defaults, read once at creation, written once at release, what
// survives the round trip, and the cases where no file must be written.
#include <string>

#include <companion/QzBaseClass.h>
#include <host/sim/win.h>
#include <qzbase/frame/QzArxVersion.h>
#include <qzbase/frame/QzBaseConfig.h>
#include <qzbase/frame/QzModule.h>

#include "QzTestFixture.h"

namespace {

const wchar_t* const kConfigFile = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";

class ConfigFile : public QzLibTest {
protected:
    void TearDown() override
    {
        CManageArxVersion::Release();
        QzBaseConfig::Release();
        QzLibTest::TearDown();
    }

    static bool Exists(const wchar_t* path)
    {
        std::string bytes;
        return host::sim::readFile(path, bytes);
    }

    // The file as a fresh ini store reads it.
    static QzFile::CIniFile Reread(const wchar_t* path)
    {
        std::string narrow;
        QzFile::CString2StdString(path, narrow);
        QzFile::CIniFile ini(narrow);
        EXPECT_TRUE(ini.ReadFile()) << "the settings file cannot be read back";
        return ini;
    }
};

}  // namespace

TEST_F(ConfigFile, WithoutAFileEveryReaderGetsItsDefaultAndReleaseCreatesTheFile)
{
    ASSERT_FALSE(Exists(kConfigFile));
    QzBaseConfig* config = QzBaseConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(QzBaseConfig::Instance(), config) << "one singleton";
    EXPECT_EQ(config->GetMsgBoardLevel(), 2);
    EXPECT_TRUE(config->GetValueB(QzCfg::kSecOutMsg, QzCfg::kKeyOutPutToBoard, true));
    EXPECT_TRUE(config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyImmediatelyClear, true));
    EXPECT_TRUE(config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyClearWhenSuccess, true));
    EXPECT_EQ(config->Init(), 0) << "no file to read";

    EXPECT_EQ(config->SetMsgBoardLevel(4), 1);
    EXPECT_FALSE(Exists(kConfigFile)) << "a change is kept in memory until release";
    QzBaseConfig::Release();

    ASSERT_TRUE(Exists(kConfigFile));
    EXPECT_EQ(Reread(kConfigFile).GetValueI(L"OutMsg", L"eErrorLevel", -1), 4);
    EXPECT_TRUE(host::sim::messageBoxes().empty());
    // A reader after release makes the singleton again and reads what was written.
    EXPECT_EQ(QzBaseConfig::Instance()->GetMsgBoardLevel(), 4);
}

TEST_F(ConfigFile, TwoLevelChangesBeforeReleaseLeaveOnlyTheLast)
{
    QzBaseConfig::Instance()->SetMsgBoardLevel(3);
    QzBaseConfig::Instance()->SetMsgBoardLevel(5);
    QzBaseConfig::Release();
    const std::string bytes = FileBytes(kConfigFile);
    EXPECT_EQ(bytes, "[OutMsg]\r\neErrorLevel=5\r\n");
}

TEST_F(ConfigFile, TheFileIsReadOnceAtCreationOnly)
{
    ASSERT_TRUE(host::sim::writeFile(kConfigFile, "[OutMsg]\r\neErrorLevel=1\r\nbOutPutToBoard=0\r\n"
                                                  "[QzAcedGetPoint]\r\nbImmediatelyClear=false\r\n"));
    QzBaseConfig* config = QzBaseConfig::Instance();
    EXPECT_EQ(config->GetMsgBoardLevel(), 1);
    EXPECT_FALSE(config->GetValueB(QzCfg::kSecOutMsg, QzCfg::kKeyOutPutToBoard, true));
    EXPECT_FALSE(config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyImmediatelyClear, true));
    EXPECT_TRUE(config->GetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyClearWhenSuccess, true)) << "absent key";

    ASSERT_TRUE(host::sim::writeFile(kConfigFile, "[OutMsg]\r\neErrorLevel=6\r\n"));
    EXPECT_EQ(config->GetMsgBoardLevel(), 1) << "a later change of the file is not seen";
}

TEST_F(ConfigFile, KeysTheModuleDoesNotKnowSurviveTheRoundTrip)
{
    ASSERT_TRUE(host::sim::writeFile(kConfigFile, "[Other]\r\nname=" + Gbk(L"轴网") +
                                                      "\r\n[OutMsg]\r\nextra=on\r\neErrorLevel=3\r\n"));
    QzBaseConfig::Instance()->SetMsgBoardLevel(0);
    QzBaseConfig::Release();
    QzFile::CIniFile ini = Reread(kConfigFile);
    EXPECT_EQ(ini.GetValue(L"Other", L"name").str(), L"轴网");
    EXPECT_TRUE(ini.GetValueB(L"OutMsg", L"extra", false));
    EXPECT_EQ(ini.GetValueI(L"OutMsg", L"eErrorLevel", -1), 0);
}

TEST_F(ConfigFile, AModuleFolderWithChineseNamesIsFoundInTheAnsiCodePage)
{
    const HINSTANCE other = host::sim::registerModule(L"D:\\软件\\轴网\\QzBase18_x64.arx");
    DllMain(other, 1, nullptr);
    QzBaseConfig::Instance()->SetMsgBoardLevel(6);
    QzBaseConfig::Release();
    DllMain(m_module, 1, nullptr);
    EXPECT_EQ(Reread(L"D:\\软件\\轴网\\QzBaseConfig.ini").GetValueI(L"OutMsg", L"eErrorLevel", -1), 6);
}

TEST_F(ConfigFile, FolderNotFoundShowsTheMessageAndWritesNoFileAnywhere)
{
    host::sim::unregisterModule(m_module);
    QzBaseConfig* config = QzBaseConfig::Instance();
    ASSERT_EQ(host::sim::messageBoxes().size(), 1u);
    EXPECT_EQ(host::sim::messageBoxes()[0].text, L"取得配置文件<QzBaseConfig.ini>路径失败!");
    EXPECT_EQ(config->GetMsgBoardLevel(), 2);
    config->SetMsgBoardLevel(5);
    EXPECT_EQ(config->Save(), 0);
    QzBaseConfig::Release();
    host::sim::registerModule(kModuleFile);
    EXPECT_FALSE(Exists(kConfigFile));
    // Without a folder the bare name would land in the root of the current drive.
    EXPECT_FALSE(Exists(L"C:\\QzBaseConfig.ini"));
    EXPECT_FALSE(Exists(L"QzBaseConfig.ini"));
}

TEST_F(ConfigFile, UnreadableExistingFileIsNotOverwrittenAtRelease)
{
    const std::string before = "[OutMsg]\r\neErrorLevel=1\r\n[Other]\r\nkept=1\r\n";
    ASSERT_TRUE(host::sim::writeFile(kConfigFile, before));
    host::sim::failFileOpen(kConfigFile, host::sim::FileAccess::Read);
    QzBaseConfig* config = QzBaseConfig::Instance();
    host::sim::clearFileFaults();
    EXPECT_EQ(config->GetMsgBoardLevel(), 2) << "nothing was read";
    config->SetMsgBoardLevel(7);
    EXPECT_EQ(config->Save(), 0);
    QzBaseConfig::Release();
    EXPECT_EQ(FileBytes(kConfigFile), before);
    EXPECT_TRUE(host::sim::shown().empty()) << "a refused write is not reported";
}

TEST_F(ConfigFile, AFailedWriteAtReleaseIsNotReported)
{
    QzBaseConfig::Instance()->SetMsgBoardLevel(3);
    host::sim::failFileOpen(kConfigFile, host::sim::FileAccess::Write);
    EXPECT_EQ(QzBaseConfig::Instance()->Save(), 0);
    QzBaseConfig::Release();
    host::sim::clearFileFaults();
    EXPECT_FALSE(Exists(kConfigFile));
    EXPECT_TRUE(host::sim::shown().empty());
    EXPECT_TRUE(host::sim::messageBoxes().empty());
}

// The file used to be truncated in place at release, so a full disk left a fragment of
// the old settings. A write that fails at release leaves the old file whole on disk.
TEST_F(ConfigFile, FullDiskAtReleaseLeavesTheOldFileWhole)
{
    const std::string before = "[OutMsg]\r\neErrorLevel=1\r\n\r\n[Other]\r\nkept=1\r\n\r\n";
    ASSERT_TRUE(host::sim::writeFile(kConfigFile, before));
    QzBaseConfig::Instance()->SetMsgBoardLevel(6);
    host::sim::failFileWrite(L"C:\\QzSoft\\bin\\QzBaseConfig.ini.$qz$");
    QzBaseConfig::Release();
    host::sim::clearFileFaults();
    EXPECT_EQ(FileBytes(kConfigFile), before);
    EXPECT_FALSE(Exists(L"C:\\QzSoft\\bin\\QzBaseConfig.ini.$qz$")) << "temporary file left";
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(ConfigFile, VersionReportsStoredBeforeTheFileIsReleasedReachTheFile)
{
    CManageArxVersion::Instance()->AddLoaded(L"QzA18_x64.arx", L"Jan  2 2025", L"10:11:12");
    CManageArxVersion::Instance()->AddUnloaded(L"QzA18_x64.arx");
    const CString report = CManageArxVersion::Instance()->GetReport(CManageArxVersion::Instance()->GetLoaded());
    // The unload order: the registry (step 9) before the settings file (step 12).
    CManageArxVersion::Release();
    EXPECT_FALSE(Exists(kConfigFile)) << "the registry only stores its reports in memory";
    QzBaseConfig::Release();

    QzFile::CIniFile ini = Reread(kConfigFile);
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strLoad", L"none").str(), report.str()) << "line breaks survive";
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strUnLoad", L"none").str(), report.str());
}
