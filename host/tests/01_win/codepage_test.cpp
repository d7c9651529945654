// Code-page conversions follow the Win32 result rules: size queries, terminator counts,
// too-small buffers, and the code page's default character for what it lacks.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

class CodePage : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
};

std::string toAnsi(const wchar_t* text, UINT cp = CP_THREAD_ACP, BOOL* used = nullptr)
{
    int n = WideCharToMultiByte(cp, 0, text, -1, nullptr, 0, nullptr, used);
    std::string out(static_cast<std::size_t>(n), '\0');
    EXPECT_EQ(WideCharToMultiByte(cp, 0, text, -1, &out[0], n, nullptr, used), n);
    out.resize(out.size() - 1);  // the terminator was counted
    return out;
}

std::wstring fromBytes(const std::string& bytes, UINT cp = CP_THREAD_ACP, DWORD flags = 0)
{
    int n = MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    if (n > 0) {
        EXPECT_EQ(MultiByteToWideChar(cp, flags, bytes.data(), static_cast<int>(bytes.size()), &out[0], n), n);
    }
    return out;
}

TEST_F(CodePage, FreshSessionUses936)
{
    EXPECT_EQ(GetACP(), 936u);
    EXPECT_EQ(GetOEMCP(), 936u);
}

TEST_F(CodePage, WideToAnsiKnownBytes)
{
    struct Case {
        const char* name;
        UINT cp;
        const wchar_t* text;
        std::string bytes;
        bool usedDefault;
    } cases[] = {
        {"ascii in 936", 936, L"CMD.log", "CMD.log", false},
        {"chinese in 936", 936, L"当前命令:", "\xB5\xB1\xC7\xB0\xC3\xFC\xC1\xEE:", false},
        {"euro in 936", 936, L"\u20AC", "\x80", false},
        {"hangul lacks in 936", 936, L"a\uD55Cb", "a?b", true},
        {"emoji lacks in 936", 936, L"\U0001F600", "?", true},
        {"e acute in 1252", 1252, L"caf\u00E9", "caf\xE9", false},
        {"chinese lacks in 1252", 1252, L"中", "?", true},
        {"box drawing in 437", 437, L"\u2550", "\xCD", false},
        {"utf8", CP_UTF8, L"中\u00E9\U0001F600", "\xE4\xB8\xAD\xC3\xA9\xF0\x9F\x98\x80", false},
        {"utf8 lone surrogate", CP_UTF8, L"a\xD800z", "a\xEF\xBF\xBDz", false},
    };
    for (const Case& c : cases) {
        BOOL used = 77;
        BOOL* usedArg = c.cp == CP_UTF8 ? nullptr : &used;
        EXPECT_EQ(toAnsi(c.text, c.cp, usedArg), c.bytes) << "case: " << c.name;
        if (usedArg) {
            EXPECT_EQ(used, c.usedDefault ? TRUE : FALSE) << "case: " << c.name;
        }
    }
}

TEST_F(CodePage, AnsiToWideKnownText)
{
    struct Case {
        const char* name;
        UINT cp;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"chinese in 936", 936, "\xD6\xD0\xCE\xC4", L"中文"},
        {"euro in 936", 936, "\x80", L"\u20AC"},
        {"lone lead byte at end", 936, "a\xD6", L"a\u30FB"},
        {"lead byte before a blank keeps the blank", 936, "\xD6 ", L"\u30FB "},
        {"undefined pair is one default character", 936, "\xD6\x7F", L"\u30FB"},
        {"1252 undefined byte maps to itself", 1252, "\x81", L"\u0081"},
        {"1252 smart quote", 1252, "\x93", L"\u201C"},
        {"utf8 invalid byte", CP_UTF8, "a\xFFz", L"a\uFFFDz"},
        {"utf8 truncated sequence", CP_UTF8, "\xE4\xB8", L"\uFFFD"},
        {"utf8 overlong", CP_UTF8, "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"utf8 four bytes", CP_UTF8, "\xF0\x9F\x98\x80", L"\U0001F600"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fromBytes(c.bytes, c.cp), c.text) << "case: " << c.name;
}

TEST_F(CodePage, MinusOneCountsTheTerminator)
{
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"中a", -1, nullptr, 0, nullptr, nullptr), 4);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"中a", 2, nullptr, 0, nullptr, nullptr), 3);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "\xD6\xD0" "a", -1, nullptr, 0), 3);
    wchar_t w[4] = {L'#', L'#', L'#', L'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "ab", -1, w, 4), 3);
    EXPECT_EQ(std::wstring(w, 3), std::wstring(L"ab\0", 3));
    EXPECT_EQ(w[3], L'#');
}

TEST_F(CodePage, TooSmallBufferFailsAndWritesNothing)
{
    char out[3] = {'#', '#', '#'};
    SetLastError(0);
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, L"中文", -1, out, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::string(out, 3), "###");
    wchar_t w[2] = {L'#', L'#'};
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 3, w, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(w[0], L'#');
}

TEST_F(CodePage, RefusedArgumentsAnswerZeroWithTheirError)
{
    char out[8] = {'#'};
    BOOL used = FALSE;
    struct Case {
        const char* name;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"null input", [&] { return WideCharToMultiByte(CP_ACP, 0, nullptr, 1, out, 8, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"zero count", [&] { return WideCharToMultiByte(CP_ACP, 0, L"a", 0, out, 8, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"unknown code page", [&] { return WideCharToMultiByte(12345, 0, L"a", 1, out, 8, nullptr, nullptr); }, ERROR_INVALID_PARAMETER},
        {"utf8 with used-default", [&] { return WideCharToMultiByte(CP_UTF8, 0, L"a", 1, out, 8, nullptr, &used); }, ERROR_INVALID_PARAMETER},
        {"utf8 with best-fit flag", [&] { return WideCharToMultiByte(CP_UTF8, WC_NO_BEST_FIT_CHARS, L"a", 1, out, 8, nullptr, nullptr); }, ERROR_INVALID_FLAGS},
        {"strict flag on ansi", [&] { return WideCharToMultiByte(CP_ACP, WC_ERR_INVALID_CHARS, L"a", 1, out, 8, nullptr, nullptr); }, ERROR_INVALID_FLAGS},
        {"strict utf8 lone surrogate", [&] { return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, L"\xDC00", 1, out, 8, nullptr, nullptr); }, ERROR_NO_UNICODE_TRANSLATION},
        {"strict utf8 decode", [&] { return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xFF", 1, nullptr, 0); }, ERROR_NO_UNICODE_TRANSLATION},
        {"strict 936 lone lead", [&] { return MultiByteToWideChar(936, MB_ERR_INVALID_CHARS, "\xD6", 1, nullptr, 0); }, ERROR_NO_UNICODE_TRANSLATION},
        {"negative output size", [&] { return MultiByteToWideChar(CP_ACP, 0, "a", 1, nullptr, -1); }, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << "case: " << c.name;
        EXPECT_EQ(GetLastError(), c.error) << "case: " << c.name;
        EXPECT_EQ(out[0], '#') << "case: " << c.name;
    }
    EXPECT_EQ(used, FALSE);
}

TEST_F(CodePage, CallerDefaultCharReplacesMissingCharacters)
{
    char out[8] = {};
    BOOL used = FALSE;
    EXPECT_EQ(WideCharToMultiByte(936, 0, L"\uD55Cx", 2, out, 8, "*", &used), 2);
    EXPECT_EQ(std::string(out, 2), "*x");
    EXPECT_EQ(used, TRUE);
}

TEST_F(CodePage, ThreadCodePageIsAHostSetting)
{
    EXPECT_TRUE(host::sim::setAnsiCodePage(1252));
    EXPECT_EQ(GetACP(), 1252u);
    EXPECT_EQ(toAnsi(L"\u00E9"), "\xE9");
    EXPECT_EQ(CString("\xE9"), L"\u00E9");
    EXPECT_FALSE(host::sim::setAnsiCodePage(4242));
    EXPECT_EQ(GetACP(), 1252u);
    host::sim::resetSession();
    EXPECT_EQ(GetACP(), 936u);
}

TEST_F(CodePage, NarrowTextInCStringAndFormatUsesTheAnsiCodePage)
{
    EXPECT_EQ(CString("\xD6\xD0"), L"中");
    CString s;
    s.Format(L"%hs|%S|%hc", "\xCE\xC4", "\xD6\xD0", 'A');
    EXPECT_EQ(s, L"文|中|A");
}

TEST_F(CodePage, Utf8RoundTripsEveryPlaneSample)
{
    const wchar_t* samples[] = {L"a", L"\u07FF", L"\u0800", L"\uFFFD", L"\U00010000", L"\U0010FFFF"};
    for (const wchar_t* w : samples)
        EXPECT_EQ(fromBytes(toAnsi(w, CP_UTF8), CP_UTF8), std::wstring(w));
}

}  // namespace
