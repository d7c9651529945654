// CString::Format follows the wide printf rules of the original platform: argument
// widths, wide and narrow strings, and the runtime's texts for special values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "host/afx.h"
#include "host/sim/sim.h"

namespace {

template <class... A>
std::wstring fmt(const wchar_t* f, A... args)
{
    CString s;
    s.Format(f, args...);
    return s.str();
}

struct Case {
    const char* name;
    std::wstring got;
    std::wstring expected;
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << "case: " << c.name;
}

TEST(Format, IntegersTakeTheirWindowsWidths)
{
    long long big = 0x123456789ALL;
    check({
        {"plain d", fmt(L"%d", 42), L"42"},
        {"negative i", fmt(L"%i", -7), L"-7"},
        {"u of -1 is 32-bit", fmt(L"%u", -1), L"4294967295"},
        {"x and X", fmt(L"%x %X", 255, 255), L"ff FF"},
        {"octal with #", fmt(L"%#o", 8), L"010"},
        {"hex with #", fmt(L"%#x", 255), L"0xff"},
        {"ld reads 32 bits then next arg", fmt(L"%ld|%d", 5, 6), L"5|6"},
        {"lu of -1 is 32-bit", fmt(L"%lu", -1), L"4294967295"},
        {"lx", fmt(L"%lx", 0xABCD), L"abcd"},
        {"I64d", fmt(L"%I64d", big), L"78187493530"},
        {"I64u of -1", fmt(L"%I64u", -1LL), L"18446744073709551615"},
        {"I64X", fmt(L"%I64X", big), L"123456789A"},
        {"lld then int", fmt(L"%lld|%d", big, 3), L"78187493530|3"},
        {"llx", fmt(L"%llx", big), L"123456789a"},
        {"I32d", fmt(L"%I32d", -3), L"-3"},
        {"Id pointer-sized", fmt(L"%Id", static_cast<INT_PTR>(-9000000000LL)), L"-9000000000"},
        {"Iu pointer-sized", fmt(L"%Iu", static_cast<UINT_PTR>(9000000000ULL)), L"9000000000"},
        {"hd truncates to short", fmt(L"%hd", 70000), L"4464"},
        {"hu", fmt(L"%hu", -1), L"65535"},
        {"width and zero", fmt(L"%05d", -42), L"-0042"},
        {"left width", fmt(L"[%-5d]", 42), L"[42   ]"},
        {"plus and space", fmt(L"%+d % d", 5, 5), L"+5  5"},
        {"precision", fmt(L"%.3d", 7), L"007"},
        {"zero precision of zero", fmt(L"[%.0d]", 0), L"[]"},
        {"star width", fmt(L"[%*d]", 4, 1), L"[   1]"},
        {"negative star width is left", fmt(L"[%*d]", -4, 1), L"[1   ]"},
        {"star precision", fmt(L"%.*d", 3, 1), L"001"},
        {"negative star precision is none", fmt(L"%.*d", -1, 5), L"5"},
        {"left wins over zero", fmt(L"[%-05d]", 7), L"[7    ]"},
        {"precision drops the zero flag", fmt(L"[%06.3d]", 7), L"[   007]"},
        {"upper hex prefix", fmt(L"%#X", 255), L"0XFF"},
        {"hex of zero has no prefix", fmt(L"%#x", 0), L"0"},
        {"hhd", fmt(L"%hhd", 200), L"-56"},
        {"zu pointer-sized", fmt(L"%zu", static_cast<std::size_t>(1) << 40), L"1099511627776"},
    });
}

TEST(Format, FloatsMatchTheOriginalRuntime)
{
    double inf = std::numeric_limits<double>::infinity();
    double nan = std::numeric_limits<double>::quiet_NaN();
    check({
        {"f default", fmt(L"%f", 1.5), L"1.500000"},
        {"f precision", fmt(L"%.2f", 3.14159), L"3.14"},
        {"lf is double", fmt(L"%lf", 2.0), L"2.000000"},
        {"Lf is double", fmt(L"%Lf", 2.0), L"2.000000"},
        {"e two exponent digits", fmt(L"%e", 1.0), L"1.000000e+00"},
        {"E", fmt(L"%E", 12345.678), L"1.234568E+04"},
        {"g", fmt(L"%g", 0.0001), L"0.0001"},
        {"G large", fmt(L"%G", 1e20), L"1E+20"},
        {"width precision star", fmt(L"[%*.*f]", 8, 2, 3.14159), L"[    3.14]"},
        {"a default all digits", fmt(L"%a", 1.0), L"0x1.0000000000000p+0"},
        {"inf", fmt(L"%f", inf), L"inf"},
        {"minus inf", fmt(L"%f", -inf), L"-inf"},
        {"upper INF", fmt(L"%F", inf), L"INF"},
        {"nan", fmt(L"%f", nan), L"nan"},
        {"indefinite nan", fmt(L"%f", -nan), L"-nan(ind)"},
        {"inf padded", fmt(L"[%6f]", inf), L"[   inf]"},
        {"float then int", fmt(L"%.1f|%d", 0.25, 9), L"0.2|9"},
        {"e of zero", fmt(L"%e", 0.0), L"0.000000e+00"},
        {"g small", fmt(L"%g", 1e-5), L"1e-05"},
        {"plus e", fmt(L"%+.2e", 1234.5), L"+1.23e+03"},
        {"alt keeps the point", fmt(L"%#.0f", 3.0), L"3."},
        {"width and precision", fmt(L"[%10.4f]", -3.14159), L"[   -3.1416]"},
        {"zero padded negative", fmt(L"%08.2f", -1.5), L"-0001.50"},
        {"three exponent digits", fmt(L"%e", 1e100), L"1.000000e+100"},
    });
}

TEST(Format, StringsAndCharsAreWideUnlessMarkedNarrow)
{
    const wchar_t* nullWide = nullptr;
    const char* nullNarrow = nullptr;
    char unterminated[3] = {'a', 'b', 'c'};
    check({
        {"s is wide", fmt(L"%s", L"宽字"), L"宽字"},
        {"ls is wide", fmt(L"%ls", L"abc"), L"abc"},
        {"ws is wide", fmt(L"%ws", L"abc"), L"abc"},
        {"hs is narrow", fmt(L"%hs", "abc"), L"abc"},
        {"S is narrow", fmt(L"%S", "abc"), L"abc"},
        {"null wide", fmt(L"%s", nullWide), L"(null)"},
        {"null narrow", fmt(L"%hs", nullNarrow), L"(null)"},
        {"precision cuts", fmt(L"%.2s", L"abcdef"), L"ab"},
        {"precision bounds a narrow array", fmt(L"%.3hs", unterminated), L"abc"},
        {"width pads", fmt(L"[%5s]", L"ab"), L"[   ab]"},
        {"left width", fmt(L"[%-5s]", L"ab"), L"[ab   ]"},
        {"zero flag pads strings with zeros", fmt(L"[%05s]", L"ab"), L"[000ab]"},
        {"star width on a string", fmt(L"[%*s]", 3, L"a"), L"[  a]"},
        {"c is wide", fmt(L"%c", L'中'), L"中"},
        {"lc is wide", fmt(L"%lc", L'x'), L"x"},
        {"hc is narrow", fmt(L"%hc", 'y'), L"y"},
        {"C is narrow", fmt(L"%C", 'z'), L"z"},
        {"percent", fmt(L"100%%"), L"100%"},
        {"p is 16 upper-case digits", fmt(L"%p", reinterpret_cast<void*>(0xABCDEF)), L"0000000000ABCDEF"},
        {"unknown directive copied", fmt(L"%y|%d", 1), L"%y|1"},
        {"trailing percent dropped", fmt(L"ab%"), L"ab"},
    });
}

TEST(Format, PercentNIsRefusedAndItsArgumentSkipped)
{
    host::sim::resetSession();
    int target = 12345;
    EXPECT_EQ(fmt(L"a%nb%d", &target, 7), L"ab7");
    EXPECT_EQ(target, 12345);
    EXPECT_FALSE(host::sim::shown(host::sim::Shown::Note).empty());
}

TEST(Format, OutputLengthIsUnbounded)
{
    std::wstring big(100000, L'x');
    EXPECT_EQ(fmt(L"%s!", big.c_str()).size(), 100001u);
    EXPECT_EQ(fmt(L"%5000d", 1).size(), 5000u);
    EXPECT_EQ(fmt(L"%.400f", 1.0).size(), 402u);
}

TEST(Format, AnArgumentMayBeTheStringItself)
{
    CString s(L"abc");
    s.Format(L"%s-%s", s.GetString(), s.GetString());
    EXPECT_EQ(s, L"abc-abc");
    s.AppendFormat(L"+%s", s.GetString());
    EXPECT_EQ(s, L"abc-abc+abc-abc");
}

TEST(Format, CStringArgumentsPassAsTheirText)
{
    CString name(L"图层0");
    std::wstring other(L"w");
    CString s;
    s.Format(L"[%s|%s|%d]", name, other, 3);
    EXPECT_EQ(s, L"[图层0|w|3]");
    s.AppendFormat(L"%s", name);
    EXPECT_EQ(s, L"[图层0|w|3]图层0");
}

TEST(Format, ArraysFloatsAndEnumsPassAsInC)
{
    wchar_t buf[8] = L"buf";
    char narrow[4] = "nar";
    enum Kind { kSeven = 7 };
    float f = 0.5f;
    CString s;
    s.Format(L"%s %hs %s %.2f %d %d %s", buf, narrow, L"lit", f, kSeven, true, static_cast<const wchar_t*>(nullptr));
    EXPECT_EQ(s, L"buf nar lit 0.50 7 1 (null)");
}

TEST(Format, FormatReplacesAndAppendFormatAppends)
{
    CString s(L"old");
    s.Format(L"%d", 1);
    EXPECT_EQ(s, L"1");
    s.AppendFormat(L"%d", 2);
    EXPECT_EQ(s, L"12");
}

}  // namespace
