// CString and CStringArray keep the framework's clamping and search rules: counts out of
// range are clamped, searches answer -1, buffers hand text back through ReleaseBuffer.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "host/afx.h"

namespace {

TEST(CStringText, ExtractionClampsCounts)
{
    const CString s(L"abcdef");
    struct Case {
        const char* name;
        CString got;
        const wchar_t* expected;
    } cases[] = {
        {"left in range", s.Left(2), L"ab"},
        {"left negative", s.Left(-1), L""},
        {"left past the end", s.Left(99), L"abcdef"},
        {"right in range", s.Right(2), L"ef"},
        {"right past the end", s.Right(99), L"abcdef"},
        {"mid from", s.Mid(4), L"ef"},
        {"mid negative first", s.Mid(-3, 2), L"ab"},
        {"mid past the end", s.Mid(6), L""},
        {"mid count clamped", s.Mid(3, 99), L"def"},
        {"mid negative count", s.Mid(1, -2), L""},
        {"span including", CString(L"aabxa").SpanIncluding(L"a"), L"aa"},
        {"span excluding", CString(L"key=value").SpanExcluding(L"=;"), L"key"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(CStringText, SearchesAnswerMinusOneWhenAbsent)
{
    const CString s(L"a.b.c");
    struct Case {
        const char* name;
        int got;
        int expected;
    } cases[] = {
        {"char", s.Find(L'.'), 1},
        {"char from", s.Find(L'.', 2), 3},
        {"char start past end", s.Find(L'.', 5), -1},
        {"char negative start", s.Find(L'.', -1), -1},
        {"text", s.Find(L"b.c"), 2},
        {"text absent", s.Find(L"x"), -1},
        {"empty text at start", s.Find(L"", 2), 2},
        {"text start at length", s.Find(L"", 5), 5},
        {"reverse", s.ReverseFind(L'.'), 3},
        {"reverse absent", s.ReverseFind(L'x'), -1},
        {"one of", s.FindOneOf(L"cb"), 2},
        {"one of none", s.FindOneOf(L"xyz"), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(CStringText, TokenizeWalksFieldsAndEndsWithMinusOne)
{
    CString s(L"  ab, c,,d ");
    int pos = 0;
    std::vector<std::wstring> words;
    for (CString t = s.Tokenize(L" ,", pos); pos != -1; t = s.Tokenize(L" ,", pos))
        words.push_back(t.str());
    EXPECT_EQ(words, (std::vector<std::wstring>{L"ab", L"c", L"d"}));
    int bad = -5;
    EXPECT_EQ(s.Tokenize(L",", bad), L"");
    EXPECT_EQ(bad, -1) << "a negative start ends at once";
}

TEST(CStringText, InPlaceEditsReturnTheirCounts)
{
    CString s(L"a-b-c");
    EXPECT_EQ(s.Replace(L'-', L'+'), 2);
    EXPECT_EQ(s, L"a+b+c");
    EXPECT_EQ(s.Replace(L"+", L"--"), 2);
    EXPECT_EQ(s, L"a--b--c");
    EXPECT_EQ(s.Replace(L"", L"x"), 0);
    EXPECT_EQ(s.Replace(L"--", nullptr), 2);
    EXPECT_EQ(s, L"abc");
    EXPECT_EQ(s.Remove(L'b'), 1);
    EXPECT_EQ(s.Insert(99, L'z'), 3) << "index clamped to the end";
    EXPECT_EQ(s, L"acz");
    EXPECT_EQ(s.Insert(-1, L"<<"), 5);
    EXPECT_EQ(s, L"<<acz");
    EXPECT_EQ(s.Delete(1, 99), 1);
    EXPECT_EQ(s, L"<");
    EXPECT_EQ(s.Delete(5, 1), 1) << "index past the end deletes nothing";
}

TEST(CStringText, ReplaceWithItsOwnText)
{
    CString s(L"ab");
    s.Replace(s.GetString(), L"[ab]");
    EXPECT_EQ(s, L"[ab]");
    s = s.GetString() + 1;
    EXPECT_EQ(s, L"ab]");
}

TEST(CStringText, TrimCaseAndCompare)
{
    CString s(L" \t Ab c\r\n");
    EXPECT_EQ(s.Trim(), L"Ab c");
    EXPECT_EQ(CString(L"xxAxx").Trim(L'x'), L"A");
    EXPECT_EQ(CString(L"-=A=-").TrimLeft(L"-=").TrimRight(L"-"), L"A=");
    EXPECT_EQ(CString(L"aBc").MakeUpper(), L"ABC");
    EXPECT_EQ(CString(L"aBc").MakeLower(), L"abc");
    EXPECT_EQ(CString(L"abc").MakeReverse(), L"cba");
    EXPECT_EQ(CString(L"Layer").CompareNoCase(L"LAYER"), 0);
    EXPECT_LT(CString(L"a").CompareNoCase(L"B"), 0);
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
    EXPECT_TRUE(CString(L"a") < CString(L"b"));
    EXPECT_TRUE(L"x" == CString(L"x"));
}

TEST(CStringText, BuffersHandTextBack)
{
    CString s(L"abc");
    wchar_t* p = s.GetBuffer(10);
    std::wcscpy(p, L"0123456789");
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"0123456789");
    p = s.GetBuffer();
    p[2] = L'\0';
    s.ReleaseBuffer();
    EXPECT_EQ(s, L"01");
    s.GetBufferSetLength(4)[3] = L'z';
    s.ReleaseBuffer(4);
    EXPECT_EQ(s.GetLength(), 4);
    EXPECT_EQ(s.GetAt(3), L'z');
    CString unchanged(L"keep");
    const wchar_t* read = unchanged.GetBuffer();
    EXPECT_EQ(std::wstring(read), L"keep");
    EXPECT_EQ(unchanged.GetLength(), 4) << "a read-only GetBuffer changes nothing";
}

TEST(CStringText, ConstructionAndAppending)
{
    EXPECT_EQ(CString(static_cast<const wchar_t*>(nullptr)), L"");
    EXPECT_EQ(CString(L"abcdef", 3), L"abc");
    EXPECT_EQ(CString(L'x', 3), L"xxx");
    EXPECT_EQ(CString(L'x', -1), L"");
    CString s;
    s.Append(L"ab\0cd", 5);
    EXPECT_EQ(s.GetLength(), 2) << "append stops at a terminator";
    s += L'c';
    s += CString(L"d");
    EXPECT_EQ(s + L"e", L"abcde");
    EXPECT_EQ(L'<' + s + L'>', L"<abcd>");
}

TEST(CStringText, IndexOutOfRangeThrows)
{
    CString s(L"ab");
    EXPECT_EQ(s.GetAt(2), L'\0') << "the terminator may be read";
    EXPECT_THROW(s.GetAt(3), std::out_of_range);
    EXPECT_THROW(s.GetAt(-1), std::out_of_range);
    EXPECT_THROW(s.SetAt(2, L'x'), std::out_of_range);
    EXPECT_EQ(s, L"ab");
}

TEST(CStringArrayTest, AddInsertRemove)
{
    CStringArray a;
    EXPECT_EQ(a.Add(L"a"), 0);
    EXPECT_EQ(a.Add(L"c"), 1);
    a.InsertAt(1, L"b");
    a.InsertAt(5, L"z");
    ASSERT_EQ(a.GetSize(), 6);
    EXPECT_EQ(a[1], L"b");
    EXPECT_EQ(a[3], L"") << "the gap is filled with empty strings";
    EXPECT_EQ(a.GetUpperBound(), 5);
    a.RemoveAt(3, 2);
    EXPECT_EQ(a.GetSize(), 4);
    EXPECT_EQ(a[3], L"z");
    EXPECT_THROW(a.RemoveAt(3, 2), std::invalid_argument);
    EXPECT_EQ(a.GetSize(), 4) << "a refused removal changes nothing";
    EXPECT_THROW(a.GetAt(4), std::out_of_range);
    EXPECT_EQ(a.Append(a), 4) << "appending to itself";
    EXPECT_EQ(a.GetSize(), 8);
    a.SetSize(1);
    EXPECT_EQ(a.GetSize(), 1);
    a.RemoveAll();
    EXPECT_TRUE(a.IsEmpty());
}

}  // namespace
