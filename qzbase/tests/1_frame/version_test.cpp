// The registry of sibling modules: records, the numbered reports, what reaches the
// settings file at unload, and the module reports through the system's file names and
// version side files.
#include <string>

#include <companion/QzBaseClass.h>
#include <host/sim/win.h>
#include <qzbase/frame/QzArxVersion.h>
#include <qzbase/frame/QzBaseConfig.h>

#include "QzTestFixture.h"

namespace {

// Drives the module registry with made-up names and hand-registered host modules and compares its
// text reports with strings built here. Names go into a loaded and an unloaded list, a record per
// name holds date, time and version, and a report is a walk over one list that looks up each
// record. Record() and Numbered() spell out the expected text, so a change of format has to be
// made there too. The registry and the settings are shared single instances, so TearDown()
// releases both and the next test starts numbering from 1 again.
const wchar_t* const kConfigFile = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";

std::wstring Record(const wchar_t* name, const wchar_t* date, const wchar_t* time, const wchar_t* version)
{
    return std::wstring(L"\n 文件名:") + name + L",编译日期:" + date + L",编译时间:" + time + L",\n 版本号:" +
           version + L"\n";
}
// The line carries no line break of its own at the end; the record that follows it starts with
// one. A report entry is therefore Numbered(n) + Record(...) with nothing between them.
std::wstring Numbered(int number)
{
    return L"\n 模块序列号:<<" + std::to_wstring(number) + L">>";
}

class VersionRegistry : public QzLibTest {
protected:
    void TearDown() override
    {
        // Same order as in UnloadAndReadConfig(): registry first, settings second. Tests that used
        // that helper release both a second time here, so Release() has to cope with an instance
        // that is already gone.
        CManageArxVersion::Release();
        QzBaseConfig::Release();
        QzLibTest::TearDown();
    }
    static CManageArxVersion* Registry() { return CManageArxVersion::Instance(); }
    // Builds the text from the live registry at the moment of the call, so a test that needs it
    // after an unload must fetch it before.
    static std::wstring LoadedReport() { return Registry()->GetReport(Registry()->GetLoaded()).str(); }
    static std::wstring UnloadedReport() { return Registry()->GetReport(Registry()->GetUnloaded()).str(); }

    // Unload steps 9 and 12, then the file as a fresh ini store reads it.
    static QzFile::CIniFile UnloadAndReadConfig()
    {
        CManageArxVersion::Release();
        QzBaseConfig::Release();
        std::string narrow;
        QzFile::CString2StdString(kConfigFile, narrow);
        QzFile::CIniFile ini(narrow);
        // EXPECT and not ASSERT: googletest's ASSERT macros return without a value, which does not
        // compile in a function that returns one.
        EXPECT_TRUE(ini.ReadFile());
        return ini;
    }
};

}  // namespace

TEST_F(VersionRegistry, RecordTextAndCopies)
{
    // Five arguments but four parts in the expected text: the fourth, empty here, has no place in
    // the record line.
    CArxVersionInfo info(L"QzA18_x64.arx", L"Jan  2 2025", L"10:11:12", L"", L"1.2.3.4");
    EXPECT_EQ(info.Format().str(), Record(L"QzA18_x64.arx", L"Jan  2 2025", L"10:11:12", L"1.2.3.4"));
    CArxVersionInfo copy(info);
    CArxVersionInfo assigned;
    assigned = info;
    EXPECT_EQ(copy.Format().str(), info.Format().str());
    EXPECT_EQ(assigned.m_strVersion.str(), L"1.2.3.4");
    info.Print();
    EXPECT_EQ(host::sim::commandLine(), info.Format().str());
}

TEST_F(VersionRegistry, AModuleLoadedTwiceIsNumberedTwiceWithItsLatestRecord)
{
    EXPECT_EQ(Registry()->AddLoaded(L"QzA18_x64.arx", L"Jan  2 2025", L"10:11:12"), 1);
    EXPECT_EQ(Registry()->AddLoaded(L"QzB18_x64.arx", L"Feb  3 2025", L"08:00:00"), 1);
    EXPECT_EQ(Registry()->AddLoaded(L"QzA18_x64.arx", L"Mar  4 2025", L"09:30:00"), 1);
    // There is one record per name, but the list keeps an entry per load. The list is A, B, A; the
    // second load of A replaced its date and time, and the version is set once, so numbers 1 and 3
    // both show Mar 4 and 2.0.
    EXPECT_EQ(Registry()->SetVersion(L"QzA18_x64.arx", L"2.0"), 1);
    const std::wstring a = Record(L"QzA18_x64.arx", L"Mar  4 2025", L"09:30:00", L"2.0");
    const std::wstring b = Record(L"QzB18_x64.arx", L"Feb  3 2025", L"08:00:00", L"");
    EXPECT_EQ(LoadedReport(), Numbered(1) + a + Numbered(2) + b + Numbered(3) + a);
}

TEST_F(VersionRegistry, NamesAreComparedExactly)
{
    Registry()->AddLoaded(L"QzA18_x64.arx", L"d", L"t");
    // The lower-case name enters the unloaded list but matches no record, so the report has
    // nothing to print for it.
    Registry()->AddUnloaded(L"qza18_x64.arx");
    EXPECT_EQ(UnloadedReport(), L"") << "another case is another name";
    EXPECT_EQ(Registry()->SetVersion(L"QZA18_X64.ARX", L"1"), 0);
    EXPECT_EQ(Registry()->GetInfo(L"QzA18_x64.arx")->m_strVersion.str(), L"");
}

TEST_F(VersionRegistry, AnUnloadWithoutALoadTakesANumberButAddsNoText)
{
    Registry()->AddLoaded(L"QzA18_x64.arx", L"d", L"t");
    EXPECT_EQ(Registry()->AddUnloaded(L"QzNever18_x64.arx"), 1);
    EXPECT_EQ(Registry()->AddUnloaded(L"QzA18_x64.arx"), 1);
    // The unknown module holds place 1 and is skipped in the text, yet the numbering counts it:
    // the known module appears as <<2>>, not <<1>>.
    EXPECT_EQ(UnloadedReport(), Numbered(2) + Record(L"QzA18_x64.arx", L"d", L"t", L""));
    ASSERT_EQ(Registry()->GetUnloaded().GetSize(), 2);
}

TEST_F(VersionRegistry, RefusedRecordsChangeNothing)
{
    EXPECT_EQ(Registry()->AddLoaded(L"", L"d", L"t"), 0);
    EXPECT_EQ(Registry()->GetLoaded().GetSize(), 0);
    EXPECT_EQ(Registry()->GetInfo(L""), nullptr);

    Registry()->AddLoaded(L"QzA18_x64.arx", L"d", L"t");
    struct Case {
        const char* name;
        const wchar_t* module;
        const wchar_t* version;
        int result;
        const wchar_t* stored;
    };
    // The rows run in order on one registry. After each, the record of QzA18 is read back, so a
    // refused call that changed it would show; the last row needs the 3.1 stored by the row before
    // to have something to clear.
    const Case cases[] = {
        {"empty name, a version: no record has an empty name", L"", L"1.0", 0, L""},
        {"both empty", L"", L"", 0, L""},
        {"unknown name", L"QzB18_x64.arx", L"1.0", 0, L""},
        {"known name", L"QzA18_x64.arx", L"3.1", 1, L"3.1"},
        {"known name, empty version clears it", L"QzA18_x64.arx", L"", 1, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Registry()->SetVersion(c.module, c.version), c.result) << c.name;
        EXPECT_EQ(Registry()->GetInfo(L"QzA18_x64.arx")->m_strVersion.str(), c.stored) << c.name;
    }
    // Setting versions, for known and unknown names alike, must not add to the loaded list.
    EXPECT_EQ(Registry()->GetLoaded().GetSize(), 1);
}

TEST_F(VersionRegistry, WithoutReportsBothKeysAreWrittenEmpty)
{
    // The bare call makes the instance exist before it is released; nothing is added, so both
    // lists stay empty.
    Registry();
    QzFile::CIniFile ini = UnloadAndReadConfig();
    // The default "absent" tells a key written with an empty value from a key that is not in the
    // file.
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strLoad", L"absent").str(), L"");
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strUnLoad", L"absent").str(), L"");
    EXPECT_EQ(FileBytes(kConfigFile), "[DLL_LoadAndUnload]\r\nstrLoad=\r\nstrUnLoad=\r\n");
}

TEST_F(VersionRegistry, ReportsReachTheSettingsFileBesideItsOtherKeys)
{
    // Both report keys start with stale values that must be replaced, while the key in the other
    // section must come through unchanged.
    ASSERT_TRUE(host::sim::writeFile(kConfigFile, "[OutMsg]\r\neErrorLevel=3\r\n"
                                                  "[DLL_LoadAndUnload]\r\nstrLoad=old\r\nstrUnLoad=old\r\n"));
    Registry()->AddLoaded(L"QzA18_x64.arx", L"Jan  2 2025", L"10:11:12");
    Registry()->AddLoaded(L"QzB18_x64.arx", L"Feb  3 2025", L"08:00:00");
    Registry()->AddUnloaded(L"QzB18_x64.arx");
    // Fetched before the helper releases the registry. The reports contain line breaks, so the
    // comparisons below also prove that multi-line text survives being written to the ini file and
    // read back as one value.
    const std::wstring loaded = LoadedReport();
    const std::wstring unloaded = UnloadedReport();
    QzFile::CIniFile ini = UnloadAndReadConfig();
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strLoad").str(), loaded);
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strUnLoad").str(), unloaded);
    EXPECT_EQ(ini.GetValueI(L"OutMsg", L"eErrorLevel", -1), 3);
}

TEST_F(VersionRegistry, PrintShowsTheLoadedReportOnTheCommandLine)
{
    Registry()->AddLoaded(L"QzA18_x64.arx", L"d", L"t");
    Registry()->AddUnloaded(L"QzA18_x64.arx");
    // The module is in both lists, but the command line gets one entry: the unloaded report is not
    // printed.
    QzFun::oth::PrintArxVersionInfo();
    EXPECT_EQ(host::sim::commandLine(), Numbered(1) + Record(L"QzA18_x64.arx", L"d", L"t", L""));
    // commandLine() is compared as a whole, so the first print has to be cleared before the second
    // one.
    host::sim::clearShown();
    EXPECT_EQ(Registry()->PrintLoaded(), 1);
    EXPECT_EQ(host::sim::commandLine(), Numbered(1) + Record(L"QzA18_x64.arx", L"d", L"t", L""));
}

TEST_F(VersionRegistry, ModuleReportsUseTheFileNameAndItsVersionBlock)
{
    const HINSTANCE sibling = host::sim::registerModule(L"D:\\Qz\\bin\\QzSibling18_x64.arx");
    ASSERT_TRUE(host::sim::writeFile(L"D:\\Qz\\bin\\QzSibling18_x64.arx.version",
                                     "[StringFileInfo]\r\nProductVersion=2.3.0.1\r\nFileVersion=2.3.0.0\r\n"));
    const HINSTANCE plain = host::sim::registerModule(L"D:\\Qz\\bin\\QzPlain18_x64.arx");

    QzFun::oth::QzArxVersion(sibling, L"Dec 31 2026", L"01:02:03");
    QzFun::oth::QzArxVersion(plain, L"Dec 30 2026", L"04:05:06");
    // The date and time passed on unload are dropped; the record keeps those given at load, as the
    // last date check confirms.
    QzFun::oth::QzArxUnloadInfo(sibling, L"ignored", L"ignored");

    const CArxVersionInfo* info = Registry()->GetInfo(L"QzSibling18_x64.arx");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->m_strDate.str(), L"Dec 31 2026");
    EXPECT_EQ(info->m_strTime.str(), L"01:02:03");
    EXPECT_EQ(info->m_strReserved.str(), L"");
    EXPECT_EQ(info->m_strVersion.str(), L"2.3.0.1");
    ASSERT_NE(Registry()->GetInfo(L"QzPlain18_x64.arx"), nullptr) << "registered without a version block";
    EXPECT_EQ(Registry()->GetInfo(L"QzPlain18_x64.arx")->m_strVersion.str(), L"");
    ASSERT_EQ(Registry()->GetUnloaded().GetSize(), 1);
    EXPECT_EQ(Registry()->GetUnloaded()[0].str(), L"QzSibling18_x64.arx");
    EXPECT_EQ(Registry()->GetInfo(L"QzSibling18_x64.arx")->m_strDate.str(), L"Dec 31 2026")
        << "an unload report keeps no date";
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(VersionRegistry, TheVersionBlockIsThatOfTheModulesOwnFile)
{
    // A side file of the same name in the current directory must not be taken.
    ASSERT_TRUE(host::sim::writeFile(L"C:\\QzSibling18_x64.arx.version",
                                     "[StringFileInfo]\r\nProductVersion=9.9.9.9\r\n"));
    ASSERT_TRUE(host::sim::writeFile(L"D:\\Qz\\bin\\QzSibling18_x64.arx.version",
                                     "[StringFileInfo]\r\nProductVersion=2.3.0.1\r\n"));
    QzFun::oth::QzArxVersion(host::sim::registerModule(L"D:\\Qz\\bin\\QzSibling18_x64.arx"), L"d", L"t");
    EXPECT_EQ(Registry()->GetInfo(L"QzSibling18_x64.arx")->m_strVersion.str(), L"2.3.0.1");
}

TEST_F(VersionRegistry, AModuleWithoutAFileNameIsNotRegistered)
{
    const HINSTANCE gone = host::sim::registerModule(L"D:\\Qz\\bin\\QzGone18_x64.arx");
    // The handle value is kept but the host no longer knows a file name for it; both calls must
    // then leave their lists empty.
    host::sim::unregisterModule(gone);
    QzFun::oth::QzArxVersion(gone, L"d", L"t");
    QzFun::oth::QzArxUnloadInfo(gone, L"d", L"t");
    EXPECT_EQ(Registry()->GetLoaded().GetSize(), 0);
    EXPECT_EQ(Registry()->GetUnloaded().GetSize(), 0);
}

TEST_F(VersionRegistry, LongModulePathIsNotCut)
{
    std::wstring folder = L"D:\\";
    // Each round adds 9 characters to the initial 3, so 33 rounds reach exactly 300 and the whole
    // path has 316. That is beyond MAX_PATH (260): a fixed buffer of that size would lose the file
    // name at the end.
    while (folder.size() < 300)
        folder += L"很长的文件夹名称\\";
    const std::wstring file = folder + L"QzLong18_x64.arx";
    QzFun::oth::QzArxVersion(host::sim::registerModule(file.c_str()), L"d", L"t");
    ASSERT_EQ(Registry()->GetLoaded().GetSize(), 1);
    EXPECT_EQ(Registry()->GetLoaded()[0].str(), L"QzLong18_x64.arx");
}
