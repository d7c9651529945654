// Module handles and GetModuleFileNameW's exact count and truncation rules.
#include <gtest/gtest.h>

#include <string>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Each test starts from a reset session, registers a module under a full path and then asks the
// Win32 calls about it. The path goes in through registerModule and comes back through
// GetModuleFileNameW, GetModuleHandleW or, for its folder, GetFileAttributesW. The list of loaded
// modules is shared by the whole process, which is why SetUp empties it; a handle value outlives
// the reset, since registering the same name again gives the same handle.
class Modules : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
};

TEST_F(Modules, FileNameTruncationRules)
{
    const wchar_t* name = L"C:\\Apps\\QzBase.arx";  // 18 characters
    HINSTANCE m = host::sim::registerModule(name);
    struct Case {
        const char* name;
        DWORD size;
        DWORD result;
        DWORD error;
        std::wstring text;
    } cases[] = {
        {"ample buffer", 250, 18, ERROR_SUCCESS, name},
        {"exact fit with terminator", 19, 18, ERROR_SUCCESS, name},
        {"one short: truncated and terminated", 18, 18, ERROR_INSUFFICIENT_BUFFER, L"C:\\Apps\\QzBase.ar"},
        {"tiny buffer", 4, 4, ERROR_INSUFFICIENT_BUFFER, L"C:\\"},
        {"one character holds the terminator only", 1, 1, ERROR_INSUFFICIENT_BUFFER, L""},
    };
    for (const Case& c : cases) {
        // Longer than the largest size passed, 250, so buf[c.size] is a real element in each row
        // and still holds '#' unless the call wrote too far.
        std::wstring buf(300, L'#');
        // A stale error is planted so the success rows prove that the call sets ERROR_SUCCESS
        // itself; otherwise 4242 would remain.
        SetLastError(4242);
        // On truncation the result is the size passed, not the characters copied: size 18 stores
        // 17 characters and a terminator, yet answers 18.
        EXPECT_EQ(GetModuleFileNameW(m, &buf[0], c.size), c.result) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_EQ(std::wstring(buf.c_str()), c.text) << c.name;
        EXPECT_EQ(buf[c.size], L'#') << c.name << ": nothing written past the buffer";
    }
}

TEST_F(Modules, LongNamesAreKeptWhole)
{
    // 3 + 400 + 6 = 409 characters, well beyond MAX_PATH, so a registry that cut names at that
    // limit would be noticed.
    std::wstring longName = L"C:\\" + std::wstring(400, L'd') + L"\\Q.arx";
    HINSTANCE m = host::sim::registerModule(longName.c_str());
    std::wstring buf(250, L'#');
    EXPECT_EQ(GetModuleFileNameW(m, &buf[0], 250), 250u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::wstring(buf.c_str()), longName.substr(0, 249));
}

TEST_F(Modules, UnknownModuleAnswersZeroAndLeavesTheBuffer)
{
    HINSTANCE m = host::sim::registerModule(L"C:\\x\\Gone.arx");
    host::sim::unregisterModule(m);
    wchar_t buf[8] = {L'#'};
    SetLastError(0);
    EXPECT_EQ(GetModuleFileNameW(m, buf, 8), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_EQ(buf[0], L'#');
    // The address of a local buffer is a non-null value that was never registered.
    EXPECT_EQ(GetModuleFileNameW(reinterpret_cast<HMODULE>(&buf), buf, 8), 0u) << "not a module handle";
}

TEST_F(Modules, NullModuleIsTheHostApplication)
{
    wchar_t buf[MAX_PATH];
    DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
    // Building the string from n characters also proves that the count leaves out the terminator.
    EXPECT_EQ(std::wstring(buf, n), host::kHostProgramPath);
    EXPECT_EQ(GetModuleHandleW(nullptr), host::sim::hostModule());
}

TEST_F(Modules, ALoadedModulesFolderExists)
{
    host::sim::registerModule(L"C:\\QzSoft\\bin\\QzBase18_x64.arx");
    EXPECT_EQ(GetFileAttributesW(L"C:\\QzSoft\\bin"), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    const std::wstring program = host::kHostProgramPath;
    EXPECT_EQ(GetFileAttributesW(program.substr(0, program.rfind(L'\\')).c_str()),
              static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(Modules, HandlesByNameAndAcrossResets)
{
    HINSTANCE m = host::sim::registerModule(L"C:\\Apps\\QzBase18_x64.dll");
    EXPECT_EQ(GetModuleHandleW(L"qzbase18_x64.DLL"), m);
    EXPECT_EQ(GetModuleHandleW(L"QzBase18_x64"), m) << ".dll assumed";
    EXPECT_EQ(GetModuleHandleW(L"C:/Apps/QzBase18_x64.dll"), m);
    EXPECT_EQ(GetModuleHandleW(L"Other.dll"), nullptr);
    host::sim::resetSession();
    EXPECT_EQ(GetModuleHandleW(L"QzBase18_x64.dll"), nullptr) << "a fresh session has only the host";
    EXPECT_EQ(host::sim::registerModule(L"c:\\apps\\qzbase18_x64.dll"), m) << "same name, same handle";
}

}  // namespace
