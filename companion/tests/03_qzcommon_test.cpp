// Number and text helpers: three-way comparisons, finite check, look-up, blank
// splitting, decimal and hexadecimal texts.
#include <cmath>
#include <limits>

#include "companion_fixture.h"

namespace {
// Marks a row that is to call the form without a tolerance. No row uses this value as a real
// tolerance, so the two cannot be mixed up.
constexpr double kDefault = std::numeric_limits<double>::lowest();  // the two-argument form
struct CompareCase {
    const char* name;
    double a, b, tol;
    int expected;
};
}  // namespace

// Every row states a, b, the tolerance and the sign expected: 0 within the tolerance, 1 when a is
// greater, -1 when it is smaller.
TEST(CompareDblTest, ThreeWayAnswerWithinTheTolerance)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The rows place the default tolerance between 0.9e-6, still equal, and 2e-6, already
    // different. With tolerance 2.0 the differences are 1.9 and 2.5. The NaN row expects 1 because
    // a NaN is neither equal nor less.
    const CompareCase cases[] = {
        {"equal", 1.0, 1.0, kDefault, 0},
        {"inside default tolerance", 1.0, 1.0 + 5e-7, kDefault, 0},
        {"just outside default tolerance above", 1.0 + 2e-6, 1.0, kDefault, 1},
        {"just outside default tolerance below", 1.0, 1.0 + 2e-6, kDefault, -1},
        {"tiny bulge equals zero", 0.5e-6, 0.0, kDefault, 0},
        {"negative tiny equals zero", -0.9e-6, 0.0, kDefault, 0},
        {"negative smaller", -3.0, 0.0, kDefault, -1},
        {"infinities equal", INFINITY, INFINITY, kDefault, 0},
        {"nan never equal", nan, 0.0, kDefault, 1},
        {"tolerance 2.0 inside", 10.0, 11.9, 2.0, 0},
        {"tolerance 2.0 outside", 10.0, 12.5, 2.0, -1},
        {"tolerance 0.001 inside", 5.0005, 5.0, 0.001, 0},
        {"tolerance 0.001 outside", 5.002, 5.0, 0.001, 1},
        {"negative tolerance counts by size", 1.0, 1.4, -0.5, 0},
        {"zero tolerance exact", 2.0, 2.0, 0.0, 0},
        {"zero tolerance unequal", 2.0, 2.0000001, 0.0, -1},
    };
    for (const CompareCase& c : cases) {
        // An exact comparison is enough here, since the marker was copied into the row and never
        // computed.
        const int got = c.tol == kDefault ? qzcommon::CompareDbl(c.a, c.b) : qzcommon::CompareDbl(c.a, c.b, c.tol);
        EXPECT_EQ(got, c.expected) << c.name;
    }
    EXPECT_DOUBLE_EQ(qzcommon::GetAbs(-0.25), 0.25);
    EXPECT_DOUBLE_EQ(qzcommon::GetAbs(0.25), 0.25);
}

// "Normal" means finite here, not normalised in the floating-point sense: zero and the smallest
// denormal pass, both infinities and NaN do not.
TEST(CheckDoubleIsNormalTest, EveryFiniteNumberIsUsable)
{
    EXPECT_NE(QzMfc::Fun::CheckDoubleIsNormal(0.0), 0);
    EXPECT_NE(QzMfc::Fun::CheckDoubleIsNormal(-1e300), 0);
    EXPECT_NE(QzMfc::Fun::CheckDoubleIsNormal(std::numeric_limits<double>::denorm_min()), 0);
    EXPECT_EQ(QzMfc::Fun::CheckDoubleIsNormal(INFINITY), 0);
    EXPECT_EQ(QzMfc::Fun::CheckDoubleIsNormal(-INFINITY), 0);
    EXPECT_EQ(QzMfc::Fun::CheckDoubleIsNormal(std::numeric_limits<double>::quiet_NaN()), 0);
}

// The repeated name stands at 1 and 3, so the answer 1 shows that the search stops at the first
// match. "wall" must miss "Wall", because case counts.
TEST(LookUpStringArrayTest, FirstExactMatchOrNegative)
{
    CStringArray names;
    names.Add(L"0");
    names.Add(L"墙");
    names.Add(L"Wall");
    names.Add(L"墙");
    EXPECT_EQ(qzcommon::LookUpStringArray(names, L"墙"), 1);
    EXPECT_EQ(qzcommon::LookUpStringArray(names, L"0"), 0);
    EXPECT_LT(qzcommon::LookUpStringArray(names, L"wall"), 0);
    EXPECT_LT(qzcommon::LookUpStringArray(CStringArray(), L"0"), 0);
}

TEST(SplitByBlankTest, WordsInOrderReplacingTheArray)
{
    struct Case {
        const char* name;
        const wchar_t* text;
        std::vector<std::wstring> words;
    };
    const Case cases[] = {
        {"keywords", L"Undo Close Arc", {L"Undo", L"Close", L"Arc"}},
        {"runs of blanks and tabs", L"  A \t  B  ", {L"A", L"B"}},
        {"one word", L"Exit", {L"Exit"}},
        {"empty", L"", {}},
        {"blanks only", L"   ", {}},
        {"chinese words", L"圆弧 直线", {L"圆弧", L"直线"}},
    };
    for (const Case& c : cases) {
        CStringArray words;
        // An old word must disappear even when the text has no words at all; those rows expect an
        // empty array.
        words.Add(L"stale");
        EXPECT_EQ(qzcommon::SplitByBlank(c.text, words), static_cast<int>(c.words.size())) << c.name;
        // Stops the test on a wrong size, so the loop below never asks for a word that is not
        // there.
        ASSERT_EQ(words.GetSize(), static_cast<INT_PTR>(c.words.size())) << c.name;
        for (size_t i = 0; i < c.words.size(); ++i)
            EXPECT_EQ(words[static_cast<INT_PTR>(i)].str(), c.words[i]) << c.name << " word " << i;
    }
}

// IsHex and Hex2Ten are checked on the same texts because they disagree on purpose: the first
// insists on the prefix, the second reads digits without it.
TEST(HexTextTest, IsHexNeedsThePrefixAndHexDigits)
{
    struct Case {
        const wchar_t* text;
        bool hex;
        // Filled in for rows that IsHex refuses too. "123" is 0x123, that is 291, because Hex2Ten
        // takes bare digits as hexadecimal.
        __int64 value;  // Hex2Ten of the text
    };
    // Sixteen F fill all 64 bits and read as -1. The last row has seventeen digits: after sixteen
    // of them the top four bits are in use, so the next digit makes the answer 0.
    const Case cases[] = {
        {L"0x1F", true, 31},
        {L"0X1f", true, 31},
        {L"0x7FFFFFFFFFFFFFFF", true, 0x7FFFFFFFFFFFFFFFLL},
        {L"0xFFFFFFFFFFFFFFFF", true, -1},
        {L"0x0", true, 0},
        {L"123", false, 0x123},  // plain decimal: read as decimal by the caller
        {L"1F", false, 31},      // no prefix: not to be read as hex, Hex2Ten still reads it
        {L"0x", false, 0},
        {L"0xG1", false, 0},
        {L"0x 1", false, 0},
        {L"", false, 0},
        {L"0x10000000000000000", true, 0},  // more than 64 bits: no value
    };
    for (const Case& c : cases) {
        CString text(c.text);
        EXPECT_EQ(qzcommon::IsHex(text) != 0, c.hex) << c.text;
        EXPECT_EQ(qzcommon::Hex2Ten(text), c.value) << c.text;
        // Both functions take the text by non-const reference, so the test makes sure that neither
        // edits it.
        EXPECT_EQ(text, CString(c.text)) << c.text << ": the text is not changed";
    }
}

TEST(HexTextTest, TenToHexGivesUpperCaseDigitsWithoutPrefix)
{
    struct Case {
        long long value;
        const wchar_t* hex32;  // Ten2Hex
        const wchar_t* hex64;  // Ten64ToHex
    };
    // The two columns differ only for -1, which is eight F in the 32-bit form and sixteen in the
    // 64-bit form.
    const Case cases[] = {
        {0, L"0", L"0"},
        {255, L"FF", L"FF"},
        {0x1234ABCD, L"1234ABCD", L"1234ABCD"},
        {-1, L"FFFFFFFF", L"FFFFFFFFFFFFFFFF"},
        {0x7FFFFFFF, L"7FFFFFFF", L"7FFFFFFF"},
        {0xFFFFFFFFLL, L"FFFFFFFF", L"FFFFFFFF"},
        {0x100000000LL, L"100000000", L"100000000"},  // beyond 32 bits nothing is cut off
    };
    for (const Case& c : cases) {
        // Both functions take a non-const reference, which cannot bind to a temporary, hence the
        // named variables.
        long v32 = static_cast<long>(c.value);
        __int64 v64 = c.value;
        EXPECT_EQ(qzcommon::Ten2Hex(v32), CString(c.hex32)) << c.value;
        EXPECT_EQ(qzcommon::Ten64ToHex(v64), CString(c.hex64)) << c.value;
    }
    // Only the top bit is set, so the number is negative; it must still print as sixteen plain
    // digits without a sign.
    __int64 big = static_cast<__int64>(0x8000000000000000ULL);
    EXPECT_EQ(qzcommon::Ten64ToHex(big), CString(L"8000000000000000"));
    // The digits come without a prefix, so it is put in front to form a text that IsHex accepts
    // too.
    CString back = L"0x" + qzcommon::Ten64ToHex(big);
    EXPECT_EQ(qzcommon::Hex2Ten(back), big) << "hexadecimal ids round-trip";
}

TEST(IsNumericTest, DecimalNumbersOnly)
{
    struct Case {
        const wchar_t* text;
        bool numeric;
    };
    // 4294967296 is 2^32 and passes: the form of the text is checked, not its range. A point needs
    // digits on both sides, and blanks, exponents and hexadecimal prefixes are refused.
    const Case cases[] = {
        {L"0", true},      {L"7", true},    {L"-12", true},  {L"+5", true},    {L"12.5", true},
        {L"007", true},    {L"4294967296", true},
        {L"", false},      {L"-", false},   {L".5", false},  {L"5.", false},   {L"1.2.3", false},
        {L" 5", false},    {L"5 ", false},  {L"0x1F", false}, {L"1e5", false}, {L"12a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qzcommon::IsNumeric(c.text) != 0, c.numeric) << c.text;
}
