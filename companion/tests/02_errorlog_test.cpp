// The error log: lines really written, to the folder set last.
#include <string>

#include "companion_fixture.h"
#include "host/win/fileapi.h"

using ErrorLogTest = CompanionTest;

namespace {
std::string fileBytes(const wchar_t* path)
{
    std::string bytes;
    host::sim::readFile(path, bytes);
    return bytes;
}
}  // namespace

// The two messages are compared as whole bytes, which shows that the second is appended and does
// not replace the first.
TEST_F(ErrorLogTest, WritesTimeStampedLinesInTheCurrentDirectoryByDefault)
{
    QZERROR::SetErrorLogDir(L"");
    // A fixed clock makes the stamp predictable. The single digits chosen here also show that the
    // fields are not padded with zeros.
    host::sim::setClock({2025, 1, 2, 3, 4, 5, 0});
    EXPECT_EQ(QZERROR::PrintInfo(L"Error reading DWG!C:\\a.dwg", 1000), 1);
    EXPECT_EQ(QZERROR::PrintInfo(L"second", 1), 1);
    EXPECT_EQ(fileBytes(L"C:\\QzError.log"),
              "2025.1.2 3:4:5 [1000] Error reading DWG!C:\\a.dwg\r\n"
              "2025.1.2 3:4:5 [1] second\r\n");
}

TEST_F(ErrorLogTest, LaterMessagesGoToTheFolderSetLast)
{
    ASSERT_TRUE(CreateDirectoryW(L"C:\\logs", nullptr));
    // A folder is accepted with or without the closing backslash; both spellings must lead to the
    // same log path.
    QZERROR::SetErrorLogDir(L"C:\\logs\\");
    EXPECT_EQ(QZERROR::GetErrorLogPath(), CString(L"C:\\logs\\QzError.log"));
    EXPECT_EQ(QZERROR::PrintInfo(L"保存图纸: a.dwg", 1002), 1);
    QZERROR::SetErrorLogDir(L"C:\\logs");
    EXPECT_EQ(QZERROR::GetErrorLogPath(), CString(L"C:\\logs\\QzError.log"));
    QZERROR::SetErrorLogDir(L"");

    const std::string bytes = fileBytes(L"C:\\logs\\QzError.log");
    // The text is stored in the ANSI code page (936).
    EXPECT_NE(bytes.find("[1002] \xB1\xA3\xB4\xE6\xCD\xBC\xD6\xBD: a.dwg\r\n"), std::string::npos) << bytes;
    // The message went to the chosen folder alone; no second copy lies in the default place.
    EXPECT_FALSE(PathFileExistsW(L"C:\\QzError.log"));
}

TEST_F(ErrorLogTest, AnswersZeroWhenTheFileCannotBeWritten)
{
    // This folder is never created, so the log cannot be made there. The second case has a usable
    // folder and fails through an injected write fault.
    QZERROR::SetErrorLogDir(L"C:\\missing folder");
    EXPECT_EQ(QZERROR::PrintInfo(L"lost", 1), 0);
    QZERROR::SetErrorLogDir(L"");
    host::sim::failFileWrite(L"C:\\QzError.log");
    EXPECT_EQ(QZERROR::PrintInfo(L"disk full", 1), 0);
    // Neither failure may leave the log open.
    EXPECT_EQ(host::sim::openFileCount(), 0);
}

TEST_F(ErrorLogTest, AFreshSessionSendsTheLogBackToTheCurrentDirectory)
{
    QZERROR::SetErrorLogDir(L"D:\\logs");
    // Triggers the reset action registered in sim_hooks.cpp, which sets an empty log folder.
    host::sim::resetSession();
    // With no folder set the path is the bare file name, which resolves against the current
    // directory.
    EXPECT_EQ(QZERROR::GetErrorLogPath(), CString(L"QzError.log"));
}
