// The ini store through the host's files, the path conversion and the version reader.
#include <string>

#include "companion_fixture.h"
#include "host/win/fileapi.h"

using IniFileTest = CompanionTest;

namespace {
std::string fileBytes(const wchar_t* path)
{
    std::string bytes;
    host::sim::readFile(path, bytes);
    return bytes;
}
// Gives the bytes that a saved text should have on disk, so it can be compared with fileBytes.
std::string companionAnsi(const std::wstring& text)
{
    std::string out;
    QzFile::CString2StdString(CString(text.c_str()), out);
    return out;
}
std::string narrow(const CString& text)
{
    std::string out;
    QzFile::CString2StdString(text, out);
    return out;
}
}  // namespace

TEST_F(IniFileTest, AnEmptyPathIsAnEmptyStoreThatNeitherReadsNorWrites)
{
    // Without a path both file operations answer false, and every getter falls back on the default
    // it was handed.
    QzFile::CIniFile ini("");
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_FALSE(ini.WriteFile());
    EXPECT_EQ(ini.GetValueI(L"OutMsg", L"eErrorLevel", 2), 2);
    // Asked with both defaults, since a getter that always gave the same truth value would pass
    // one of the two checks.
    EXPECT_TRUE(ini.GetValueB(L"QzAcedGetPoint", L"bImmediatelyClear", true));
    EXPECT_FALSE(ini.GetValueB(L"QzAcedGetPoint", L"bImmediatelyClear", false));
    EXPECT_EQ(ini.GetValue(L"DLL_LoadAndUnload", L"strLoad", L"none"), CString(L"none"));
}

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile)
{
    QzFile::CIniFile out;
    // The path is taken as a narrow string, so the wide literal is converted first.
    out.SetPath(narrow(L"C:\\QzBaseConfig.ini"));
    EXPECT_TRUE(out.SetValueI(L"OutMsg", L"eErrorLevel", -3, true));
    EXPECT_TRUE(out.SetValueB(L"OutMsg", L"bOutPutToBoard", false, true));
    // Stored as a word although SetValueB writes digits; GetValueB has to understand "true" as
    // well as 1.
    EXPECT_TRUE(out.SetValue(L"QzAcedGetPoint", L"bImmediatelyClear", L"true", true));
    // The backslashes before n and t must come back as they are, and not be taken for a line break
    // and a tab.
    EXPECT_TRUE(out.SetValue(L"Paths", L"dir", L"C:\\new\\table", true));
    EXPECT_TRUE(out.SetValue(L"Paths", L"名称", L"轴网", true));
    // Replacing a value keeps the key in its old place: eErrorLevel is still the first line of its
    // section in the bytes below.
    EXPECT_TRUE(out.SetValueI(L"OutMsg", L"eErrorLevel", 4, true));  // replaces
    ASSERT_TRUE(out.WriteFile());
    // A search backwards from position 0 can only match at the very start, so this tests how the
    // file begins.
    EXPECT_EQ(fileBytes(L"C:\\QzBaseConfig.ini").rfind("[OutMsg]\r\neErrorLevel=4\r\nbOutPutToBoard=0\r\n\r\n", 0), 0u)
        << "sections in creation order, truth values as 1 and 0";

    // A second object is used so that the values can only come from the file.
    QzFile::CIniFile in("C:\\QzBaseConfig.ini");
    ASSERT_TRUE(in.ReadFile());
    EXPECT_EQ(in.GetValueI(L"OutMsg", L"eErrorLevel", 2), 4);
    EXPECT_FALSE(in.GetValueB(L"OutMsg", L"bOutPutToBoard", true));
    EXPECT_TRUE(in.GetValueB(L"QzAcedGetPoint", L"bImmediatelyClear", false));
    EXPECT_EQ(in.GetValue(L"Paths", L"dir"), CString(L"C:\\new\\table"));
    EXPECT_EQ(in.GetValue(L"Paths", L"名称"), CString(L"轴网"));
    EXPECT_EQ(in.GetValue(L"paths", L"DIR"), CString(L"C:\\new\\table")) << "names match without case";
    // Reading the file and writing it out again must give the same text, order included.
    EXPECT_EQ(in.SaveText(), out.SaveText());
}

TEST_F(IniFileTest, AMissingFileReadsAsEmpty)
{
    QzFile::CIniFile ini("C:\\absent.ini");
    // Creation is the default when the last argument is left out, so the store holds a value
    // before the failed read.
    ini.SetValueI(L"S", L"k", 1);
    EXPECT_FALSE(ini.ReadFile());
    EXPECT_TRUE(ini.GetSectionNames().empty());
    // A failed read still empties the store: the 1 set above is gone and the default 9 comes back.
    EXPECT_EQ(ini.GetValueI(L"S", L"k", 9), 9);
}

TEST_F(IniFileTest, ReadsHandWrittenTextWithCommentsBlanksAndKeysBeforeAnySection)
{
    // The text mixes plain line feeds, blanks around names and values, both comment signs and a
    // line without "=". None of these may disturb the keys around them.
    ASSERT_TRUE(host::sim::writeFile(L"C:\\hand.ini",
                                     "top = 1\n; comment\n\n [ OutMsg ] \n eErrorLevel = 5 \n"
                                     "bOutPutToBoard = Yes\nnot a key line\n# other\nbad=x1\n"
                                     "[OutMsg]\nextra=on\n"));
    QzFile::CIniFile ini("C:\\hand.ini");
    ASSERT_TRUE(ini.ReadFile());
    // Keys that stand before the first header belong to the section with the empty name.
    EXPECT_EQ(ini.GetValueI(L"", L"top", 0), 1);
    EXPECT_EQ(ini.GetValueI(L"OutMsg", L"eErrorLevel", 0), 5);
    EXPECT_TRUE(ini.GetValueB(L"OutMsg", L"bOutPutToBoard", false));
    EXPECT_TRUE(ini.GetValueB(L"OutMsg", L"extra", false)) << "a repeated section continues the first";
    EXPECT_EQ(ini.GetValueI(L"OutMsg", L"bad", 7), 7) << "no integer: the default";
    EXPECT_EQ(ini.GetValueB(L"OutMsg", L"bad", true), true) << "no truth value: the default";
    // The nameless section and OutMsg; the second [OutMsg] header adds no section of its own.
    EXPECT_EQ(ini.GetSectionNames().size(), 2u);
}

TEST_F(IniFileTest, SetWithoutCreateChangesOnlyExistingKeys)
{
    QzFile::CIniFile ini;
    // A refused set leaves nothing behind, not even an empty section.
    EXPECT_FALSE(ini.SetValue(L"S", L"k", L"v", false));
    EXPECT_TRUE(ini.GetSectionNames().empty());
    EXPECT_TRUE(ini.SetValue(L"S", L"k", L"v", true));
    // Names match without case, so this finds the key made above and needs no permission to
    // create.
    EXPECT_TRUE(ini.SetValue(L"s", L"K", L"w", false));
    EXPECT_EQ(ini.GetValue(L"S", L"k"), CString(L"w"));
    EXPECT_TRUE(ini.DeleteValue(L"S", L"k"));
    // The first call removed the key, so a second one has nothing to delete and answers false.
    EXPECT_FALSE(ini.DeleteValue(L"S", L"k"));
}

TEST_F(IniFileTest, NamesThatWouldNotReadBackAreRefused)
{
    QzFile::CIniFile ini;
    // Each key would be misread from a file: an empty name, a "=" that moves the split, a line
    // break, a leading blank that is trimmed, a comment sign, and the start of a section header.
    const wchar_t* badKeys[] = {L"", L"a=b", L"a\nb", L" a", L";a", L"[a"};
    for (const wchar_t* key : badKeys)
        EXPECT_FALSE(ini.SetValue(L"S", key, L"v", true)) << key;
    // The "]" would close the section header too early, and the line break in the next name would
    // begin a header of its own.
    EXPECT_FALSE(ini.SetValue(L"a]b", L"k", L"v", true));
    EXPECT_FALSE(ini.SetValue(L"a\r\n[b", L"k", L"v", true));
    EXPECT_TRUE(ini.GetSectionNames().empty());
}

// A module report is a multi-line text; written as it stands it would break into lines
// that read back as other keys or vanish.
TEST_F(IniFileTest, MultiLineValuesReadBackUnchanged)
{
    const CString report = L"\n 模块序列号:<<1>>\n 文件名:a.arx,编译日期:Jan  1 2024,编译时间:10:00:00,\n 版本号:1.0\n";
    // Each value loses something if written or read carelessly: line breaks, outer blanks, its own
    // quotes, a backslash followed by a real letter n, a tab, and a second "=" on the line.
    const CString tricky[] = {report, L"  padded  ", L"\"quoted\"", L"a\\nb", L"tab\there", L"x=y"};
    QzFile::CIniFile out("C:\\report.ini");
    // The bound must match the number of values in the array above.
    for (int i = 0; i < 6; ++i) {
        CString key;
        key.Format(L"k%d", i);
        out.SetValue(L"DLL_LoadAndUnload", key, tricky[i], true);
    }
    // A plain key after the difficult ones: it is read correctly only if none of them spilled over
    // into the following lines.
    out.SetValue(L"DLL_LoadAndUnload", L"injected", L"kept", true);
    ASSERT_TRUE(out.WriteFile());

    QzFile::CIniFile in("C:\\report.ini");
    ASSERT_TRUE(in.ReadFile());
    for (int i = 0; i < 6; ++i) {
        CString key;
        key.Format(L"k%d", i);
        EXPECT_EQ(in.GetValue(L"DLL_LoadAndUnload", key), tricky[i]) << i;
    }
    EXPECT_EQ(in.GetValue(L"DLL_LoadAndUnload", L"injected"), CString(L"kept"));
    // The report contains several lines; none of them may turn up as a section.
    EXPECT_EQ(in.GetSectionNames().size(), 1u);
    EXPECT_EQ(fileBytes(L"C:\\report.ini").find("C:\\\\"), std::string::npos);
}

TEST_F(IniFileTest, AFailedWriteAnswersFalseAndLeavesNoFileOpen)
{
    QzFile::CIniFile ini("C:\\locked.ini");
    ini.SetValueI(L"S", L"k", 1);
    // Refuses the target itself, which stops the save before a temporary file is made.
    host::sim::failFileOpen(L"C:\\locked.ini", host::sim::FileAccess::Write);
    EXPECT_FALSE(ini.WriteFile());
    // Removes the first fault, so that the next failure comes from the write alone.
    host::sim::clearFileFaults();
    // The text goes to the temporary file first, so the write fault has to be set on that name and
    // not on the ini file.
    host::sim::failFileWrite(L"C:\\locked.ini.$qz$");
    EXPECT_FALSE(ini.WriteFile());
    EXPECT_EQ(host::sim::openFileCount(), 0);
    EXPECT_EQ(ini.GetValueI(L"S", L"k", 0), 1) << "the store is kept";
}

// Saving used to truncate the file in place, so a full disk left a fragment of the old
// settings. A failure at any step of the save now leaves the old file whole on disk.
TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWholeOnDisk)
{
    const wchar_t* path = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";
    // Must match the suffix that replaceBytes adds to the path; otherwise the faults would miss
    // the file and the check for leftovers would prove nothing.
    const wchar_t* temp = L"C:\\QzSoft\\bin\\QzBaseConfig.ini.$qz$";
    const std::string old = "[OutMsg]\r\neErrorLevel=2\r\nbOutPutToBoard=1\r\n\r\n";
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they receive
        // both paths and use the one their fault belongs to.
        void (*inject)(const wchar_t* path, const wchar_t* temp);
    };
    // One row for each step of replaceBytes that can fail: writing, flushing, renaming, and the
    // trial opening of the old file. The rename fault is set on the target path, the write and
    // flush faults on the temporary one.
    const Case cases[] = {
        {"disk full while writing", [](const wchar_t*, const wchar_t* t) { host::sim::failFileWrite(t); }},
        {"flush to disk fails",
         [](const wchar_t*, const wchar_t* t) {
             host::sim::failFileStep(host::sim::FileStep::Flush, t, 1117 /*ERROR_IO_DEVICE*/);
         }},
        {"rename over the old file fails",
         [](const wchar_t* p, const wchar_t*) {
             host::sim::failFileStep(host::sim::FileStep::Move, p, 112 /*ERROR_DISK_FULL*/);
         }},
        {"old file may not be written",
         [](const wchar_t* p, const wchar_t*) { host::sim::failFileOpen(p, host::sim::FileAccess::Write); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends with a successful save, so the old content has to be put back for the
        // next one.
        ASSERT_TRUE(host::sim::writeFile(path, old));
        QzFile::CIniFile ini("C:\\QzSoft\\bin\\QzBaseConfig.ini");
        ASSERT_TRUE(ini.ReadFile());
        ini.SetValueI(L"OutMsg", L"eErrorLevel", 5, true);
        // Makes the new text longer than the old one, so a partly written file could not pass for
        // the old content.
        ini.SetValue(L"Paths", L"dir", L"C:\\a long value that makes the file longer", true);
        c.inject(path, temp);
        EXPECT_FALSE(ini.WriteFile());
        // The faults are lifted before the checks so that they cannot disturb the reading of the
        // file.
        host::sim::clearFileFaults();
        EXPECT_EQ(fileBytes(path), old);
        // After a failed write, flush or rename the temporary file has to be deleted; in the last
        // row it is never created.
        EXPECT_FALSE(PathFileExistsW(temp)) << "temporary file left";
        EXPECT_EQ(host::sim::openFileCount(), 0);
        EXPECT_EQ(ini.GetValueI(L"OutMsg", L"eErrorLevel", 0), 5) << "the store is kept";
        // Once the fault is gone the same store is saved whole.
        ASSERT_TRUE(ini.WriteFile());
        // The bytes on disk must equal the complete text of the store, the value set before the
        // failure included.
        EXPECT_EQ(fileBytes(path), companionAnsi(ini.SaveText()));
    }
}

TEST_F(IniFileTest, IniFileVirtualsFollowTheDestructorInOrder)
{
    // A derived class overrides the two operations and is destroyed through the base.
    struct Derived : QzFile::CIniFile {
        int* calls;
        explicit Derived(int* c) : calls(c) {}
        // Each call adds its own power of ten, so the sum shows which calls were made and how
        // often.
        ~Derived() override { *calls += 100; }
        bool ReadFile() override { *calls += 1; return true; }
        bool WriteFile() override { *calls += 10; return true; }
    };
    int calls = 0;
    QzFile::CIniFile* base = new Derived(&calls);
    base->ReadFile();
    base->WriteFile();
    // Reaches the derived destructor only because the base destructor is virtual.
    delete base;
    // 1 + 10 + 100: each override ran exactly once.
    EXPECT_EQ(calls, 111);
}

TEST(CString2StdStringTest, GivesTheAnsiBytes)
{
    // This test does not use the fixture, so it starts a fresh session itself.
    host::sim::resetSession();
    // Old content shows that the output is replaced and not appended to.
    std::string out = "stale";
    EXPECT_EQ(QzFile::CString2StdString(L"C:\\轴网\\QzBaseConfig.ini", out), 1);
    EXPECT_EQ(out, "C:\\\xD6\xE1\xCD\xF8\\QzBaseConfig.ini");
    // An empty text is a success too: the answer is 1 and the output is emptied.
    EXPECT_EQ(QzFile::CString2StdString(L"", out), 1);
    EXPECT_TRUE(out.empty());
}

using ModuleVersionTest = CompanionTest;

TEST_F(ModuleVersionTest, ReadsTheSideFileOfTheModule)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\apps", nullptr));
    // The version is read from a text file named after the module with ".version" added; the
    // module file itself is not created here.
    ASSERT_TRUE(host::sim::writeFile(L"C:\\apps\\QzTool.arx.version",
                                     "[StringFileInfo]\r\nProductVersion=2.3.0.7\r\nFileVersion=2.3\r\n"));
    CModuleVersion version;
    EXPECT_EQ(version.GetFileVersionInfoW(L"C:\\apps\\QzTool.arx"), 1);
    EXPECT_EQ(version.GetValue(CModuleVersion::strProductVersion), CString(L"2.3.0.7"));
    EXPECT_EQ(version.GetValue(L"FileVersion"), CString(L"2.3"));
    // A name the block does not contain gives an empty text.
    EXPECT_EQ(version.GetValue(L"Comments"), CString());
    EXPECT_EQ(CModuleVersion::strProductVersion, CString(L"ProductVersion"));
}

TEST_F(ModuleVersionTest, AModuleWithoutVersionBlockAnswersZeroAndForgetsTheLastOne)
{
    ASSERT_TRUE(host::sim::writeFile(L"C:\\a.arx.version", "[StringFileInfo]\nProductVersion=1\n"));
    // This side file exists but lacks the [StringFileInfo] section, which counts the same as
    // having no version.
    ASSERT_TRUE(host::sim::writeFile(L"C:\\b.arx.version", "[Other]\nProductVersion=9\n"));
    CModuleVersion version;
    ASSERT_EQ(version.GetFileVersionInfoW(L"C:\\a.arx"), 1);
    EXPECT_EQ(version.GetFileVersionInfoW(L"C:\\b.arx"), 0);
    // The 1 read from a.arx must not survive the failed call, or it would be taken for the version
    // of b.arx.
    EXPECT_EQ(version.GetValue(CModuleVersion::strProductVersion), CString());
    EXPECT_EQ(version.GetFileVersionInfoW(L"C:\\none.arx"), 0);
    EXPECT_EQ(version.GetFileVersionInfoW(nullptr), 0);
    EXPECT_EQ(version.GetFileVersionInfoW(L""), 0);
}

TEST_F(ModuleVersionTest, ABareNameFindsTheLoadedModule)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\apps", nullptr));
    ASSERT_TRUE(host::sim::writeFile(L"C:\\apps\\QzTool.arx.version", "[StringFileInfo]\r\nProductVersion=4.5\r\n"));
    CModuleVersion version;
    // The same call is made before and after the module is registered; nothing else changes, so
    // the loaded module must be what supplies the folder.
    EXPECT_EQ(version.GetFileVersionInfoW(L"QzTool.arx"), 0) << "not loaded, not in the current directory";
    host::sim::registerModule(L"C:\\apps\\QzTool.arx");
    EXPECT_EQ(version.GetFileVersionInfoW(L"QzTool.arx"), 1);
    EXPECT_EQ(version.GetValue(CModuleVersion::strProductVersion), CString(L"4.5"));
}
