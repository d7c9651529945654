// Multi-line text: plain text from format codes, extents and explode into texts.
#include "db_fixture.h"

// MText is tested without a database: contents with format codes go in, and plain text,
// single-line texts or extents come out. Codes that only change the look disappear, while
// paragraph breaks, stacks and escaped characters turn into characters. Explode and extents share
// one layout, measured from the location according to the attachment.
TEST(MText, FormatCodesGiveThePlainText)
{
    struct Case {
        const wchar_t* contents;
        const wchar_t* plain;
    };
    const Case cases[] = {
        {L"abc", L"abc"},
        {L"one\\Ptwo", L"one\ntwo"},
        {L"{\\fArial|b1|i0;bold} text", L"bold text"},
        {L"\\H2.5x;big\\C1;red", L"bigred"},
        {L"\\Lunder\\l line", L"under line"},
        {L"1\\S1^2;", L"11/2"},
        {L"a\\\\b\\{c\\}", L"a\\b{c}"},
        {L"90%%d \\~x", L"90\u00B0  x"},
        {L"标高\\P±0.000", L"标高\n±0.000"},
    };
    for (const Case& c : cases) {
        AcDbMText m;
        m.setContents(c.contents);
        EXPECT_EQ(m.text(), CString(c.plain)) << std::wstring(c.contents).size();
    }
}

TEST(MText, ExplodeGivesOneTextPerLineBelowTheLocation)
{
    AcDbMText m;
    m.setLocation(AcGePoint3d(0, 10, 0));
    m.setTextHeight(3.0);
    m.setContents(L"first\\Psecond");
    AcDbVoidPtrArray parts;
    ASSERT_EQ(m.explode(parts), Acad::eOk);
    ASSERT_EQ(parts.length(), 2);
    auto* a = static_cast<AcDbText*>(parts[0]);
    auto* b = static_cast<AcDbText*>(parts[1]);
    EXPECT_STREQ(a->textStringConst(), L"first");
    // The location is the top left corner, so the first baseline is at 10 - 3 = 7 and the second
    // at 7 - 5 = 2.
    EXPECT_EQ(a->position(), AcGePoint3d(0, 7, 0)) << "the first baseline one height below the top";
    EXPECT_EQ(b->position(), AcGePoint3d(0, 2, 0)) << "lines 5/3 of the height apart";
    EXPECT_EQ(a->height(), 3.0);
    // Exploded texts belong to the caller and are in no database, so plain delete is right.
    delete a;
    delete b;

    AcDbExtents ext;
    ASSERT_EQ(m.getGeomExtents(ext), Acad::eOk);
    // The width comes from the longer line: six characters of "second" at 3 each make 18. The box
    // ends at the last baseline, so it is 8 high.
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(18, 10, 0));
    EXPECT_EQ(ext.minPoint(), AcGePoint3d(0, 2, 0));

    // With the bottom right corner at (0, 10), the same box reaches up to 10 + 8 = 18 and ends at
    // x = 0.
    m.setAttachment(AcDbMText::kBottomRight);
    ASSERT_EQ(m.getGeomExtents(ext), Acad::eOk);
    EXPECT_EQ(ext.maxPoint(), AcGePoint3d(0, 18, 0)) << "the location is the bottom right corner";
}
