// The group-code layer of drawing files: pairs, numbers, handles, text escapes.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "host/db/dxf/tags.h"
#include "host/db/dxf/text.h"

using namespace host::dxf;

namespace {

// Gathers pairs until next() answers anything but eOk and passes that final status out through
// last, so a caller can tell a plain end of file from a refused code.
std::vector<Tag> readAll(std::string_view buf, Acad::ErrorStatus& last)
{
    TagReader r(buf);
    std::vector<Tag> tags;
    Tag t;
    while ((last = r.next(t)) == Acad::eOk)
        tags.push_back(t);
    return tags;
}

}  // namespace

TEST(DxfTagReader, ReadsPairsWithLfAndCrlfLineEnds)
{
    // The third buffer mixes both line ends and has none after its final value; it must still give
    // two whole pairs before eEndOfFile.
    for (std::string buf : {std::string("  0\nSECTION\n  2\nHEADER\n"),
                            std::string("  0\r\nSECTION\r\n  2\r\nHEADER\r\n"),
                            std::string("0\r\nSECTION\n2\r\nHEADER")}) {
        Acad::ErrorStatus last;
        std::vector<Tag> tags = readAll(buf, last);
        ASSERT_EQ(tags.size(), 2u) << buf;
        EXPECT_EQ(tags[0].code, 0);
        EXPECT_EQ(tags[0].value, "SECTION");
        EXPECT_EQ(tags[1].code, 2);
        EXPECT_EQ(tags[1].value, "HEADER");
        EXPECT_EQ(last, Acad::eEndOfFile);
    }
}

TEST(DxfTagReader, KeepsBlanksOfTextValues)
{
    Acad::ErrorStatus last;
    // Blanks are padding on a code line but content on a value line: "  1" reads as code 1, while
    // the value keeps its two leading, two inner and one trailing blank.
    std::vector<Tag> tags = readAll("  1\n  two  words \n", last);
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_EQ(tags[0].value, "  two  words ");
}

TEST(DxfTagReader, RefusesWhatIsNoGroupCode)
{
    // goodTags is the number of pairs read before the first status other than eOk. Leading zeros
    // do not spoil a code, so 01071 and 00010 both count and that case ends as a plain end of
    // file. 1071 passes where 1072 is refused. A code whose value line is missing gives
    // eEndOfFile, not eInvalidDxfCode, and its half pair is not counted.
    struct Case {
        const char* name;
        const char* buf;
        Acad::ErrorStatus status;
        size_t goodTags;
    } cases[] = {
        {"letters", "  0\nLINE\nxx\n1\n", Acad::eInvalidDxfCode, 1},
        {"empty code line", "  0\nLINE\n\n1\n", Acad::eInvalidDxfCode, 1},
        {"blank code line", "  0\nLINE\n  \t\n1\n", Acad::eInvalidDxfCode, 1},
        {"five digits", "01071\nx\n00010\ny\n", Acad::eEndOfFile, 2},
        {"code above range", "1072\nx\n", Acad::eInvalidDxfCode, 0},
        {"negative code", " -1\nx\n", Acad::eInvalidDxfCode, 0},
        {"code with a fraction", "1.5\nx\n", Acad::eInvalidDxfCode, 0},
        {"value line missing", "  0\nLINE\n  8\n", Acad::eEndOfFile, 1},
    };
    for (const Case& c : cases) {
        TagReader r(c.buf);
        Tag t;
        size_t good = 0;
        Acad::ErrorStatus es;
        while ((es = r.next(t)) == Acad::eOk)
            ++good;
        EXPECT_EQ(es, c.status) << c.name;
        EXPECT_EQ(good, c.goodTags) << c.name;
        // In the "letters" case a line "1" still follows the refused "xx". A second call must
        // repeat the refusal instead of taking up reading at that line, where codes and values
        // would be out of step.
        EXPECT_EQ(r.next(t), c.status) << c.name << ": a failed reader stays failed";
    }
}

// After a peek the next read gives the same pair again, so A is seen twice and B once. atEnd()
// turns true as soon as the last pair is taken, without a failing read first.
TEST(DxfTagReader, PeekDoesNotConsume)
{
    TagReader r("  0\nA\n  0\nB\n");
    Tag t;
    ASSERT_EQ(r.peek(t), Acad::eOk);
    EXPECT_EQ(t.value, "A");
    ASSERT_EQ(r.next(t), Acad::eOk);
    EXPECT_EQ(t.value, "A");
    ASSERT_EQ(r.next(t), Acad::eOk);
    EXPECT_EQ(t.value, "B");
    EXPECT_TRUE(r.atEnd());
}

TEST(DxfNumbers, ParseTheFormsFilesHold)
{
    // For refused texts the value column is not used; the check below expects the caller's number
    // to be untouched instead.
    struct Case {
        const char* name;
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"plain", "1.5", true, 1.5},
        {"padded", "   -2.25  ", true, -2.25},
        {"leading plus", "+3", true, 3.0},
        {"exponent", "1e-10", true, 1e-10},
        {"integer form", "42", true, 42.0},
        {"empty", "", false, 0},
        {"blank", "   ", false, 0},
        {"trailing junk", "1.5x", false, 0},
        {"two numbers", "1 2", false, 0},
        {"not a number", "nan", false, 0},
        {"infinity", "inf", false, 0},
        {"overflow", "1e999", false, 0},
        {"only a point", ".", false, 0},
        {"two points", "1.2.3", false, 0},
        {"sign alone", "-", false, 0},
        {"leading point", ".5", true, 0.5},
        {"trailing point", "5.", true, 5.0},
        {"fifteen digits", "0.12345678901234", true, 0.12345678901234},
        {"sixteen digits", "1234567890.123456", true, 1234567890.123456},
        {"negative zero", "-0.0", true, -0.0},
    };
    for (const Case& c : cases) {
        // No case holds -777, so a refused parse that wrote even a partial result, such as 1.5
        // from "1.5x", would show.
        double v = -777.0;
        EXPECT_EQ(parseDouble(c.text, v), c.ok) << c.name;
        // Values are compared without a tolerance, so an accepted text must give the very double
        // the compiler makes of the same literal. Here -0.0 equals 0.0; the sign of zero is
        // checked in RealsReadBackExactly.
        EXPECT_EQ(v, c.ok ? c.value : -777.0) << c.name;
    }
}

TEST(DxfNumbers, IntegersKeepTheirRange)
{
    short s = 99;
    EXPECT_TRUE(parseInt16("  -32768", s));
    EXPECT_EQ(s, -32768);
    // One above the largest short is refused rather than wrapped or clamped, and s still holds the
    // -32768 of the parse before it.
    EXPECT_FALSE(parseInt16("32768", s));
    EXPECT_EQ(s, -32768);
    std::int32_t l = 5;
    EXPECT_TRUE(parseInt32("2147483647", l));
    EXPECT_FALSE(parseInt32("2147483648", l));
    EXPECT_EQ(l, 2147483647);
    // An integer takes no decimal point, even where the fraction is zero.
    EXPECT_FALSE(parseInt32("1.0", l));
}

TEST(DxfNumbers, HandlesAreHexadecimal)
{
    std::uint64_t h = 7;
    EXPECT_TRUE(parseHandle("1F", h));
    EXPECT_EQ(h, 0x1Fu);
    // Sixteen digits fill the 64 bits exactly, so a seventeenth overflows and is refused.
    // Lower-case digits are accepted here, while handleText writes upper case.
    EXPECT_TRUE(parseHandle("ffffffffffffffff", h));
    EXPECT_EQ(h, ~0ull);
    EXPECT_FALSE(parseHandle("10000000000000000", h));
    EXPECT_FALSE(parseHandle("G1", h));
    EXPECT_FALSE(parseHandle("", h));
    // The three refusals above, for overflow, a letter that is no hex digit and an empty text, all
    // left h as it was.
    EXPECT_EQ(h, ~0ull);
    EXPECT_EQ(handleText(0x2A), "2A");
    EXPECT_EQ(handleText(0), "0");
}

TEST(DxfTagWriter, RealsReadBackExactly)
{
    // The values sit where a short or fixed form loses something: 1/3 needs all its digits,
    // 1.7976931348623157e308 is the largest double, 9007199254740992 is 2^53, and
    // 4503599627370495.5 lies just under 2^52, above which a double has no room for a half.
    const double values[] = {0.0, 1.0, -1.0, 0.1, 1.0 / 3.0, 1e-300, 1.7976931348623157e308,
                             123456789.123456789, -0.0, -3.0, 1e15, -1e15, 1e16, 9007199254740992.0,
                             4503599627370495.5};
    TagWriter w;
    for (double v : values)
        w.real(40, v);
    EXPECT_FALSE(w.wroteNonFinite());
    TagReader r(w.buffer());
    // Pairs come back in the order they were written, so running over the same array again matches
    // each one with its source value.
    for (double v : values) {
        Tag t;
        ASSERT_EQ(r.next(t), Acad::eOk);
        EXPECT_EQ(t.code, 40);
        double back = 0;
        ASSERT_TRUE(parseDouble(t.value, back)) << t.value;
        EXPECT_EQ(back, v) << t.value;
        // The comparison above takes 0.0 and -0.0 as equal, so a lost minus sign on zero shows
        // only here.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << t.value;
        // A whole number must keep a point or an exponent: 1.0 written as a bare "1" would parse
        // to the same double but look like an integer.
        EXPECT_NE(t.value.find_first_of(".e"), std::string_view::npos) << t.value << " reads as a real";
    }
}

TEST(DxfTagWriter, WritesCodesRightAlignedWithCrlf)
{
    TagWriter w;
    w.raw(0, "LINE");
    w.integer(1071, -5);
    w.real(10, 2.0);
    w.handle(5, 0xABC);
    // Codes are padded on the left to three columns, and a four-digit one such as 1071 is written
    // whole. Values get no padding, and the real 2.0 keeps its point.
    EXPECT_EQ(w.buffer(), "  0\r\nLINE\r\n1071\r\n-5\r\n 10\r\n2.0\r\n  5\r\nABC\r\n");
}

TEST(DxfTagWriter, FlagsRealsThatCannotBeReadBack)
{
    TagWriter w;
    // Infinity times zero is NaN. The writer returns no status here; it records the trouble in a
    // flag that is asked for afterwards.
    w.real(40, 1.0 / 0.0 * 0.0);
    EXPECT_TRUE(w.wroteNonFinite());
}

TEST(DxfText, WritesUtf8AndEscapesWhatWouldBreakALine)
{
    // A backslash is escaped only where it would otherwise read as an escape: the literal text
    // \U+0041 goes out as \U+005CU+0041, which decodes to the same seven characters and not to
    // "A", while the one in a\b stays as it is.
    struct Case {
        const char* name;
        std::wstring text;
        std::string file;
    } cases[] = {
        {"ascii", L"Layer 0", "Layer 0"},
        {"chinese", L"轴网", "\xE8\xBD\xB4\xE7\xBD\x91"},
        {"newline", L"a\nb", "a\\U+000Ab"},
        {"escape-like text", L"\\U+0041", "\\U+005CU+0041"},
        {"lone backslash", L"a\\b", "a\\b"},
        {"above the BMP", L"\U0001F600", "\xF0\x9F\x98\x80"},
        {"carriage return", L"a\rb", "a\\U+000Db"},
        {"lone surrogate", std::wstring(1, static_cast<wchar_t>(0xD800)), "\\U+D800"},
        {"delete char", L"\x7f", "\\U+007F"},
    };
    TextDecoder dec;
    for (const Case& c : cases) {
        std::string out;
        encodeText(c.text, out);
        EXPECT_EQ(out, c.file) << c.name;
        EXPECT_EQ(dec.decode(out), c.text) << c.name << ": reads back";
    }
}

TEST(DxfText, DecodesUtf8AndCodePageText)
{
    TextDecoder utf8;
    EXPECT_EQ(utf8.decode("\xE8\xBD\xB4\xE7\xBD\x91"), L"轴网");
    // The escape is also read with a small u and small hex digits, and it takes exactly four of
    // them, so the x after 8f74 remains text.
    EXPECT_EQ(utf8.decode("\\u+8f74x"), L"轴x");
    EXPECT_EQ(utf8.decode("\\U+12"), L"\\U+12") << "a short escape stays text";
    // The two escaped halves must be joined into one character; decoding each alone would not
    // equal the literal where wchar_t has 32 bits.
    EXPECT_EQ(utf8.decode("\\U+D83D\\U+DE00"), L"\U0001F600") << "an escaped surrogate pair";

    TextDecoder gbk;
    gbk.setUtf8(false);
    gbk.setCodePage("ANSI_936");
    EXPECT_EQ(gbk.decode("\xD6\xE1\xCD\xF8"), L"轴网");
    // Bytes that are no valid UTF-8 fall back to the code page even in a UTF-8 file.
    TextDecoder mixed;
    // UTF-8 stays switched on in this decoder. D6 opens a two-byte sequence but E1 cannot continue
    // one, so the bytes are not UTF-8 and are read by the code page.
    mixed.setCodePage("ANSI_936");
    EXPECT_EQ(mixed.decode("\xD6\xE1\xCD\xF8"), L"轴网");
}

TEST(DxfNumbers, ShortDecimalsReadExactlyAsTheGeneralConversion)
{
    // Random plain decimals of up to 15 digits against std::from_chars.
    unsigned long long state = 12345;
    // A linear congruential generator from a fixed start, so each run tests the same texts.
    // Unsigned overflow wraps by definition, and the shift drops the low 33 bits, which repeat
    // with short periods in such a generator.
    auto next = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 33;
    };
    for (int i = 0; i < 200000; ++i) {
        int digits = 1 + static_cast<int>(next() % 15);
        // point runs from 0 to digits. With 3 digits, 0 gives a form like ".407", 1 gives "4.07",
        // and 3 is never reached by the digit loop, so the text has no point at all.
        int point = static_cast<int>(next() % (digits + 1));
        std::string text = next() % 2 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == point)
                text += '.';
            text += static_cast<char>('0' + next() % 10);
        }
        double fast = 0, general = 0;
        ASSERT_TRUE(parseDouble(text, fast)) << text;
        // from_chars takes a leading minus but no plus, which is why the sign above is "-" or
        // nothing.
        std::from_chars(text.data(), text.data() + text.size(), general);
        // The results must be the same double, not merely close; the first text that differs ends
        // the test and is printed.
        ASSERT_EQ(fast, general) << text;
    }
}
