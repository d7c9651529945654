// The command log: folder rule, line format, code page, file handling, the 10239-
// character cut, and the print functions' results.
#include <string>

#include <companion/Telvance.h>
#include <host/sim/win.h>
#include <qzbase/frame/QzErrLog.h>
#include <qzbase/frame/QzModule.h>

#include "QzTestFixture.h"

using QzCls::oth::CErrLog;

namespace {

// Both logs sit beside the module as long as no folder has been set. CMD.log collects messages,
// while CurCMD.log is emptied whenever the folder is set, so a test that calls SetErrorLogDir must
// name the file it means.
const wchar_t* const kCmdLog = L"C:\\QzSoft\\bin\\CMD.log";
const wchar_t* const kCurCmdLog = L"C:\\QzSoft\\bin\\CurCMD.log";

// The session clock is fixed at 2024-03-05 07:08:09.
const char* const kStamp = "2024.3.5 7:8:9...";

// Gives the exact bytes of one log line. Prefix and message are joined first and converted to GBK
// together, then the fixed tail of a blank and CR LF follows. The blank belongs to the format, so
// "one" ends as "one \r\n".
std::string CmdLine(const wchar_t* message)
{
    return kStamp + QzLibTest::Gbk((std::wstring(L"当前命令:") + message).c_str()) + " \r\n";
}

class CommandLog : public QzLibTest {};

}  // namespace

TEST_F(CommandLog, FirstMessageCreatesTheLogAndLaterOnesAppend)
{
    // Guards the comparison below: with an empty log at the start, the two expected lines can have
    // come from these two calls alone.
    ASSERT_EQ(FileBytes(kCmdLog), "");
    EXPECT_EQ(QzAcutPrintfErrMsg(L"one"), RTNORM);
    EXPECT_EQ(QzAcutPrintfErrMsg(L"two %d", 2), RTNORM);
    EXPECT_EQ(FileBytes(kCmdLog), CmdLine(L"one") + CmdLine(L"two 2"));
    // Nothing is shown to the user.
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(CommandLog, ExistingContentIsNeverTruncated)
{
    ASSERT_TRUE(host::sim::writeFile(kCmdLog, "earlier\r\n"));
    QzAcutPrintfErrMsg(L"later");
    EXPECT_EQ(FileBytes(kCmdLog), "earlier\r\n" + CmdLine(L"later"));
}

TEST_F(CommandLog, ReadProbeFailingOnAnExistingLogDoesNotEmptyIt)
{
    ASSERT_TRUE(host::sim::writeFile(kCmdLog, "earlier\r\n"));
    // Reading fails while writing still works. A logger that took the failed read for a missing
    // file and created it anew would lose "earlier".
    host::sim::failFileOpen(kCmdLog, host::sim::FileAccess::Read);
    QzAcutPrintfErrMsg(L"later");
    host::sim::clearFileFaults();
    EXPECT_EQ(FileBytes(kCmdLog), "earlier\r\n" + CmdLine(L"later"));
}

TEST_F(CommandLog, LineFormatCases)
{
    // The expected value holds bytes, not wide text, because the cases differ in how characters
    // come out of the code page conversion.
    struct Case {
        const char* name;
        const wchar_t* message;
        std::string expected;
    };
    const Case cases[] = {
        {"empty message", L"", std::string(kStamp) + Gbk(L"当前命令:") + " \r\n"},
        {"marker with a leading line feed splits the line",
         L"\n FILE:QzBasePubFun 29/2/2008 16:30",
         std::string(kStamp) + Gbk(L"当前命令:") + "\n FILE:QzBasePubFun 29/2/2008 16:30 \r\n"},
        {"Chinese text in GBK", L"图层", CmdLine(L"图层")},
        {"character the code page lacks becomes its default character", L"a\u0E01b",
         std::string(kStamp) + Gbk(L"当前命令:") + "a?b \r\n"},
    };
    for (const Case& c : cases) {
        // The log is appended to, so without emptying it each case would also see the lines of the
        // cases before it.
        host::sim::writeFile(kCmdLog, "");
        QzAcutPrintfErrMsg(L"%s", c.message);
        EXPECT_EQ(FileBytes(kCmdLog), c.expected) << c.name;
    }
}

TEST_F(CommandLog, UnpaddedDateAndTimeFromTheClock)
{
    // The fields run from year down to second. Minute 5 and second 0 must come out as "5" and "0",
    // without a leading zero.
    host::sim::setClock({2026, 12, 31, 23, 5, 0, 0});
    QzAcutPrintfErrMsg(L"x");
    EXPECT_EQ(FileBytes(kCmdLog), "2026.12.31 23:5:0..." + Gbk(L"当前命令:x") + " \r\n");
}

TEST_F(CommandLog, ClockThatCannotBeConvertedPrintsZeroDateAndMinusOneTime)
{
    // A failed conversion to local time must not cost the message: the line is still written, with
    // zeros for the date and -1 for each part of the time.
    host::sim::failLocalTime(true);
    QzAcutPrintfErrMsg(L"x");
    EXPECT_EQ(FileBytes(kCmdLog), "0.0.0 -1:-1:-1..." + Gbk(L"当前命令:x") + " \r\n");
}

TEST_F(CommandLog, LongOutputIsCutAt10239Characters)
{
    // Nearly twice the limit. The expected line has the whole prefix and the normal tail around
    // 10239 letters, so the limit counts the message text alone and the line end survives the cut.
    const std::wstring longText(20000, L'a');
    QzAcutPrintfErrMsg(L"%s", longText.c_str());
    EXPECT_EQ(FileBytes(kCmdLog), CmdLine(std::wstring(10239, L'a').c_str()));

    host::sim::writeFile(kCmdLog, "");
    // The boundary itself: a text of exactly 10239 characters passes whole, so the limit is
    // inclusive.
    const std::wstring fits(10239, L'b');
    QzAcutPrintfErrMsg(L"%s", fits.c_str());
    EXPECT_EQ(FileBytes(kCmdLog), CmdLine(fits.c_str()));
}

TEST_F(CommandLog, UnwritableLogStillAnswersNormal)
{
    // With both kinds of access refused the line is lost. PrintCmdMsg tells its caller with 0, but
    // QzAcutPrintfErrMsg still answers RTNORM, so its result says nothing about whether the line
    // was written.
    host::sim::failFileOpen(kCmdLog, host::sim::FileAccess::Write);
    host::sim::failFileOpen(kCmdLog, host::sim::FileAccess::Read);
    EXPECT_EQ(QzAcutPrintfErrMsg(L"lost"), RTNORM);
    EXPECT_EQ(CErrLog::Instance()->PrintCmdMsg(L"lost"), 0);
    host::sim::clearFileFaults();
    // The log stays empty after the faults are lifted: lost lines are not held back and written
    // later.
    EXPECT_EQ(FileBytes(kCmdLog), "");
}

TEST_F(CommandLog, LogFolderRule)
{
    struct Case {
        const char* name;
        const wchar_t* folder;
        const wchar_t* cmdLog;
    };
    const Case cases[] = {
        {"no folder: the module's folder", L"", kCmdLog},
        {"a folder", L"D:\\logs", L"D:\\logs\\CMD.log"},
        {"a trailing backslash doubles, which the file system accepts", L"D:\\logs\\", L"D:\\logs\\CMD.log"},
    };
    for (const Case& c : cases) {
        // The folder is state of the singleton and carries over from one case to the next, so
        // every case sets its own.
        CErrLog::Instance()->SetErrorLogDir(c.folder);
        // The last two cases end in the same D:\logs\CMD.log. Without this reset the last one
        // would find two lines there.
        host::sim::writeFile(c.cmdLog, "");
        EXPECT_EQ(CErrLog::Instance()->PrintCmdMsg(L"here"), 1) << c.name;
        EXPECT_EQ(FileBytes(c.cmdLog), CmdLine(L"here")) << c.name;
    }
}

TEST_F(CommandLog, SetErrorLogDirEmptiesCurCmdLogAndKeepsCmdLog)
{
    host::sim::writeFile(L"D:\\logs\\CMD.log", "kept\r\n");
    host::sim::writeFile(L"D:\\logs\\CurCMD.log", "old\r\n");
    CErrLog::Instance()->SetErrorLogDir(L"D:\\logs");
    EXPECT_EQ(FileBytes(L"D:\\logs\\CMD.log"), "kept\r\n");
    EXPECT_EQ(FileBytes(L"D:\\logs\\CurCMD.log"), "");

    // CurCMD.log takes lines of the same format as CMD.log, prefix included.
    EXPECT_EQ(CErrLog::Instance()->PrintCurCmdMsg(L"now"), 1);
    EXPECT_EQ(FileBytes(L"D:\\logs\\CurCMD.log"), CmdLine(L"now"));

    // An empty folder sends the logs back to the module's folder, emptying its CurCMD.log.
    host::sim::writeFile(kCurCmdLog, "old\r\n");
    CErrLog::Instance()->SetErrorLogDir(L"");
    EXPECT_EQ(FileBytes(kCurCmdLog), "");
}

TEST_F(CommandLog, PrintLogMsgWritesAPlainLineToTheNamedFile)
{
    // A bare file name is placed in the log folder, here the module's. The line has the stamp and
    // the tail but not the command prefix, which is why CmdLine cannot build the expected text.
    EXPECT_EQ(CErrLog::Instance()->PrintLogMsg(L"mine.log", L"plain"), 1);
    EXPECT_EQ(CErrLog::Instance()->PrintLogMsg(L"mine.log", L"again"), 1);
    EXPECT_EQ(FileBytes(L"C:\\QzSoft\\bin\\mine.log"),
              std::string(kStamp) + "plain \r\n" + kStamp + "again \r\n");
}

TEST_F(CommandLog, PrintErrorMsgPassesTheErrorLogResultOn)
{
    // The expected value comes from a direct call with the same level, so the test checks that the
    // result is handed through and does not depend on what that result is.
    const int expected = QZERROR::PrintInfo(L"probe", 1);
    EXPECT_EQ(CErrLog::Instance()->PrintErrorMsg(L"message", 1), expected);
}

// A module file name longer than the first 250-character buffer gave a truncated name
// and so a wrong log folder.
TEST_F(CommandLog, LongModuleFileNameGivesTheRightFolder)
{
    // 255 characters: more than the first buffer holds, within what paths allow.
    const std::wstring part(124, L'd');
    // The lengths add up as 3 + 110 + 1 + 124 + 1 = 239 for the folder and 16 for the file name,
    // 255 together.
    const std::wstring folder = L"C:\\" + part.substr(0, 110) + L"\\" + part + L"\\";
    const std::wstring module = folder + L"QzBase18_x64.arx";
    ASSERT_EQ(module.size(), 255u);
    // Attaching under another handle makes the long path the one the log folder is derived from.
    // The message has to be logged before the fixture's module is attached again two lines below.
    DllMain(host::sim::registerModule(module.c_str()), 1, nullptr);
    QzAcutPrintfErrMsg(L"deep");
    DllMain(m_module, 1, nullptr);
    EXPECT_EQ(FileBytes((folder + L"CMD.log").c_str()), CmdLine(L"deep"));
}

TEST_F(CommandLog, ReleasedLogComesBackOnTheNextMessage)
{
    // The folder set here goes away with the released object. The next message makes a new log
    // that starts in the module's folder, so the line is expected in kCmdLog and not under
    // D:\logs.
    CErrLog::Instance()->SetErrorLogDir(L"D:\\logs");
    CErrLog::Release();
    CErrLog::Release();  // nothing when absent
    QzAcutPrintfErrMsg(L"again");
    EXPECT_EQ(FileBytes(kCmdLog), CmdLine(L"again"));
}

TEST(DebugPrint, IsSwitchedOff)
{
    // This test runs without the fixture, so it has to reset the simulated session itself before
    // it can claim that nothing was shown.
    host::sim::resetSession();
    EXPECT_EQ(QzFun::oth::QzAcutPrintf(L"%d", 5), 0);
    // The overload with a level is off as well: even an urgent message answers 0 and shows
    // nothing.
    EXPECT_EQ(QzFun::oth::QzAcutPrintf(QZE::eUrgent, L"%s", L"x"), 0);
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(CommandLog, PrompPrintsOnTheCommandLine)
{
    // The counterpart of QzAcutPrintfErrMsg: the formatted text reaches the user unchanged, with
    // no stamp or prefix, and leaves no trace in the command log.
    EXPECT_EQ(QzAcutPrintfPromp(L"\n%s: %d", L"层", 3), RTNORM);
    EXPECT_EQ(host::sim::commandLine(), L"\n层: 3");
    EXPECT_EQ(FileBytes(kCmdLog), "");
}
