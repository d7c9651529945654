// The module's unload message releases the singletons in their fixed order: the version
// registry's reports reach the configuration file before that file is written back.
#include <host/sim/win.h>
#include <qzbase/frame/QzArxVersion.h>
#include <qzbase/frame/QzBaseConfig.h>
#include <qzbase/frame/QzErrLog.h>
#include <qzbase/frame/QzModule.h>

#include "QzTestFixture.h"

namespace {

class ModuleUnload : public QzLibTest {};

const wchar_t* const kConfigFile = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";

}  // namespace

TEST_F(ModuleUnload, RightAfterLoadLeavesNoFiles)
{
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    EXPECT_EQ(FileBytes(kConfigFile), "");
    EXPECT_EQ(FileBytes(L"C:\\QzSoft\\bin\\CMD.log"), "");
}

TEST_F(ModuleUnload, WritesTheVersionReportsIntoTheConfigurationFile)
{
    const HINSTANCE sibling = host::sim::registerModule(L"D:\\Qz\\bin\\QzSibling18_x64.arx");
    QzFun::oth::QzArxVersion(sibling, L"Dec 31 2026", L"01:02:03");
    QzFun::oth::QzArxUnloadInfo(sibling, L"Dec 31 2026", L"01:02:04");
    QzAcutPrintfErrMsg(L"logged before the unload");
    EXPECT_EQ(acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr), AcRx::kRetOK);

    const std::string text = FileBytes(kConfigFile);
    EXPECT_NE(text.find("[DLL_LoadAndUnload]"), std::string::npos);
    EXPECT_NE(text.find("QzSibling18_x64.arx"), std::string::npos) << text;
    EXPECT_NE(text.find("strLoad="), std::string::npos);
    EXPECT_NE(text.find("strUnLoad="), std::string::npos);
}
