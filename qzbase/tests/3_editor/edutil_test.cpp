// Editor utilities: point and id arrays, the numeric-text test, splitting, files, the
// pauses on a point or an entity, integer-array conversions and the placement helpers.
#include <cmath>
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <qzbase/editor/QzEdUtil.h>
#include <qzbase/entity/QzEntCreate.h>
#include <qzbase/entity/QzEntQuery.h>
#include <qzbase/geometry/QzCurveQuery.h>

#include "QzTestFixture.h"

using host::sim::Shown;

namespace {

// Builds the array from a braced list so the tests can write points as literals. Order and repeats
// are kept, which the duplicate cases rely on.
AcGePoint3dArray Pts(std::initializer_list<AcGePoint3d> list)
{
    AcGePoint3dArray a;
    for (const AcGePoint3d& p : list)
        a.append(p);
    return a;
}

// Copies the points out in order, so that PointsText can render an actual array and an expected
// list by the same route.
std::vector<AcGePoint3d> Vec(const AcGePoint3dArray& a)
{
    std::vector<AcGePoint3d> v;
    for (int i = 0; i < a.length(); ++i)
        v.push_back(a[i]);
    return v;
}

// Copies the pieces into a type that EXPECT_EQ can compare as a whole. Count, order and empty
// pieces all take part in the comparison.
std::vector<std::wstring> Texts(const CStringArray& a)
{
    std::vector<std::wstring> v;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        v.emplace_back(a.GetAt(i).GetString());
    return v;
}

// Renders the points as text so a failed comparison shows both lists in full. std::to_wstring
// prints six decimals: a point at 1e-6 reads 0.000001 and stays apart from the origin, while one
// at 1e-12 reads 0.000000.
std::wstring PointsText(const std::vector<AcGePoint3d>& v)
{
    std::wstring s;
    for (const AcGePoint3d& p : v)
        s += L"(" + std::to_wstring(p.x) + L"," + std::to_wstring(p.y) + L"," + std::to_wstring(p.z) + L")";
    return s;
}

class EdUtil : public QzLibTest {
protected:
    // EXPECT is used because gtest's ASSERT macros return void and can't stand in a function that
    // returns a value. After a failure the test goes on with whatever the id holds.
    static AcDbObjectId Line(double x0, double y0, double x1, double y1)
    {
        AcDbObjectId id;
        EXPECT_EQ(QzFun::ent::CreateLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0), id), 1);
        return id;
    }
    static unsigned short Colour(const AcDbObjectId& id)
    {
        // Colour indexes end at 256, so 9999 can't be mistaken for a colour a test expects if the
        // read leaves it unset.
        unsigned short c = 9999;
        EXPECT_EQ(QzFun::ent::GetEntColor(id, c), 1);
        return c;
    }
    // An entity that can't be opened also answers false, the same as one that is not highlighted.
    static bool Highlighted(const AcDbObjectId& id)
    {
        AcDbEntity* e = nullptr;
        if (acdbOpenAcDbEntity(e, id, AcDb::kForRead) != Acad::eOk)
            return false;
        const bool h = e->isHighlighted();
        // The entity must be closed before returning. Left open for read, it would refuse a later
        // open for write.
        e->close();
        return h;
    }
};

// ---- point arrays ----------------------------------------------------------------------

enum class PtOp { Unique, RemovePt, RemoveSame };

// One row of the table: the array before the call, the expected return value and the whole array
// afterwards. tol reaches RemovePt and RemovePtSamePt only; the Unique rows hold 0 because that
// call takes no tolerance.
struct PtCase {
    const char* name;
    PtOp op;
    std::vector<AcGePoint3d> in;
    double tol;
    int result;
    std::vector<AcGePoint3d> out;
};

TEST_F(EdUtil, PointArrayFiltersKeepTheFirstOccurrencesInOrder)
{
    // The origin o is also the reference point passed to RemovePt in every row of that kind.
    const AcGePoint3d o(0, 0, 0), a(1, 1, 0), h(0.5, 0, 0), f(2, 0, 0);
    // In the chain row, with tolerance 1, the point at 0.8 is dropped because it is 0.8 from the
    // origin. The point at 1.6 is only 0.8 from that dropped point but 1.6 from the origin, the
    // one kept, so it stays. For the two removals a 0 goes with an array that was empty on entry;
    // an array that becomes empty through the call still answers 1.
    const std::vector<PtCase> cases = {
        {"unique drops a later duplicate", PtOp::Unique, {o, a, o}, 0, 1, {o, a}},
        {"unique within the global tolerance", PtOp::Unique, {o, AcGePoint3d(1e-12, 0, 0), a}, 0, 1, {o, a}},
        {"unique keeps points apart by 1e-6", PtOp::Unique, {o, AcGePoint3d(1e-6, 0, 0)}, 0, 1,
         {o, AcGePoint3d(1e-6, 0, 0)}},
        {"unique of an empty array succeeds", PtOp::Unique, {}, 0, 1, {}},
        {"remove near the point", PtOp::RemovePt, {o, h, f}, 1.0, 1, {f}},
        {"remove drops a point exactly at tol", PtOp::RemovePt, {o, AcGePoint3d(1, 0, 0)}, 1.0, 1, {}},
        {"remove measures in space", PtOp::RemovePt, {AcGePoint3d(0, 0, 5)}, 1.0, 1, {AcGePoint3d(0, 0, 5)}},
        {"remove from an empty array", PtOp::RemovePt, {}, 1.0, 0, {}},
        {"same-point removal against kept points", PtOp::RemoveSame, {o, h, f}, 1.0, 1, {o, f}},
        {"same-point removal chains from kept points only", PtOp::RemoveSame,
         {o, AcGePoint3d(0.8, 0, 0), AcGePoint3d(1.6, 0, 0)}, 1.0, 1, {o, AcGePoint3d(1.6, 0, 0)}},
        {"same-point removal of an empty array", PtOp::RemoveSame, {}, 1.0, 0, {}},
    };
    for (const PtCase& c : cases) {
        AcGePoint3dArray arr;
        for (const AcGePoint3d& p : c.in)
            arr.append(p);
        // No row expects -1, so a result that was never assigned fails the comparison.
        int r = -1;
        switch (c.op) {
        case PtOp::Unique: r = QzFun::oth::UniqueArr(arr); break;
        case PtOp::RemovePt: r = QzFun::oth::RemovePt(o, arr, c.tol); break;
        case PtOp::RemoveSame: r = QzFun::oth::RemovePtSamePt(c.tol, arr); break;
        }
        EXPECT_EQ(r, c.result) << c.name;
        EXPECT_EQ(PointsText(Vec(arr)), PointsText(c.out)) << c.name;
    }
}

TEST_F(EdUtil, UniqueOfPlanPointsKeepsFirstOccurrences)
{
    AcGePoint2dArray arr;
    arr.append(AcGePoint2d(0, 0));
    arr.append(AcGePoint2d(1, 1));
    arr.append(AcGePoint2d(0, 0));
    arr.append(AcGePoint2d(1, 1));
    EXPECT_EQ(QzFun::oth::UniqueArr(arr), 1);
    // ASSERT stops the test here if the length is wrong, since the next two lines index into the
    // array.
    ASSERT_EQ(arr.length(), 2);
    EXPECT_EQ(arr[0], AcGePoint2d(0, 0));
    EXPECT_EQ(arr[1], AcGePoint2d(1, 1));
    // An empty plan array answers 1, like the overload for points in space. The overload for ids
    // answers 0.
    AcGePoint2dArray empty;
    EXPECT_EQ(QzFun::oth::UniqueArr(empty), 1);
}

TEST_F(EdUtil, IntersectionOfPointArraysAppendsCommonPointsOnce)
{
    // The point (1,0,0) stands twice in a but is expected once. Its partner in b is 5e-7 away and
    // still counts as the same point, so the match is wider than exact equality. The list b names
    // (2,0,0) first, yet the result has (1,0,0) first: the order follows a.
    const AcGePoint3dArray a = Pts({{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 0}});
    const AcGePoint3dArray b = Pts({{2, 0, 0}, {1 + 5e-7, 0, 0}, {9, 9, 0}});
    AcGePoint3dArray out = Pts({{7, 7, 7}});  // kept: out is appended to
    EXPECT_EQ(QzFun::oth::IntersectPtArr(a, b, out), 1);
    EXPECT_EQ(PointsText(Vec(out)), PointsText({{7, 7, 7}, {1, 0, 0}, {2, 0, 0}}));

    // Nothing in common: the result follows whether out holds anything.
    AcGePoint3dArray none;
    EXPECT_EQ(QzFun::oth::IntersectPtArr(a, Pts({{3, 3, 3}}), none), 0);
    EXPECT_TRUE(none.isEmpty());
    AcGePoint3dArray filled = Pts({{7, 7, 7}});
    EXPECT_EQ(QzFun::oth::IntersectPtArr(a, Pts({{3, 3, 3}}), filled), 1);
    EXPECT_EQ(filled.length(), 1);
}

TEST_F(EdUtil, IntersectionIntoItsOwnFirstArrayAddsNothing)
{
    // The same array is the first input and the output. The common point (1,0,0) is already in it
    // and must not be appended again. The answer is 1 because the output is not empty.
    AcGePoint3dArray a = Pts({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(QzFun::oth::IntersectPtArr(a, Pts({{1, 0, 0}}), a), 1);
    EXPECT_EQ(PointsText(Vec(a)), PointsText({{0, 0, 0}, {1, 0, 0}}));
}

// ---- id arrays -------------------------------------------------------------------------

TEST_F(EdUtil, UniqueOfIdsKeepsLiveIdsOnceInOrder)
{
    // The erased line still has a non-null id, so the filter has to look at the state of the
    // object as well as at null ids.
    const AcDbObjectId l1 = Line(0, 0, 1, 0), l2 = Line(0, 1, 1, 1), gone = Line(0, 2, 1, 2);
    ASSERT_EQ(QzFun::ent::Erase(gone, true), 1);
    AcDbObjectIdArray ids;
    // l2 goes in before l1 although it was created later. The expected order l2, l1 therefore
    // comes from the array and not from creation.
    ids.append(l2);
    ids.append(AcDbObjectId());
    ids.append(gone);
    ids.append(l1);
    ids.append(l2);
    EXPECT_EQ(QzFun::oth::UniqueArr(ids), 1);
    ASSERT_EQ(ids.length(), 2);
    EXPECT_EQ(ids[0], l2);
    EXPECT_EQ(ids[1], l1);

    AcDbObjectIdArray empty;
    EXPECT_EQ(QzFun::oth::UniqueArr(empty), 0);
    // An array that holds only an erased and a null id ends empty and answers 0, the same as one
    // that was empty from the start.
    AcDbObjectIdArray deadOnly;
    deadOnly.append(gone);
    deadOnly.append(AcDbObjectId());
    EXPECT_EQ(QzFun::oth::UniqueArr(deadOnly), 0);
    EXPECT_TRUE(deadOnly.isEmpty());
}

TEST_F(EdUtil, DifferenceOfIdArraysReplacesTheOutput)
{
    const AcDbObjectId l1 = Line(0, 0, 1, 0), l2 = Line(0, 1, 1, 1), l3 = Line(0, 2, 1, 2);
    AcDbObjectIdArray a, b, out;
    a.append(l1);
    a.append(l2);
    a.append(l3);
    b.append(l2);
    // l3 also belongs to the difference, so the length is what tells: appending would give l3, l1,
    // l3, replacing gives l1, l3.
    out.append(l3);  // sentinel: replaced
    EXPECT_EQ(QzFun::oth::SubArr(a, b, out), 1);
    ASSERT_EQ(out.length(), 2);
    EXPECT_EQ(out[0], l1);
    EXPECT_EQ(out[1], l3);

    EXPECT_EQ(QzFun::oth::SubArr(a, AcDbObjectIdArray(), out), 1);
    EXPECT_EQ(out, a);
    // Taking ids from an empty array succeeds with 1 and clears what the previous call left in the
    // output.
    EXPECT_EQ(QzFun::oth::SubArr(AcDbObjectIdArray(), b, out), 1);
    EXPECT_TRUE(out.isEmpty());
}

TEST_F(EdUtil, DifferenceIntoItsOwnInputKeepsTheDifference)
{
    const AcDbObjectId l1 = Line(0, 0, 1, 0), l2 = Line(0, 1, 1, 1);
    AcDbObjectIdArray a, b;
    a.append(l1);
    a.append(l2);
    b.append(l2);
    // The output is also the array being read. If it were emptied before the reading, l1 would be
    // lost and the length would be 0.
    EXPECT_EQ(QzFun::oth::SubArr(a, b, a), 1);
    ASSERT_EQ(a.length(), 1);
    EXPECT_EQ(a[0], l1);
    // Now the output is the array of ids to take away. a holds only l1 by this point and b holds
    // l2, so b must end as l1 alone.
    EXPECT_EQ(QzFun::oth::SubArr(a, b, b), 1);
    ASSERT_EQ(b.length(), 1);
    EXPECT_EQ(b[0], l1);
}

// ---- numbers and texts -----------------------------------------------------------------

// Odd means a remainder of 1: negative numbers, whose remainder is negative, answer 0.
TEST_F(EdUtil, OddNumbersArePositiveRemaindersOfOne)
{
    // In C++ the remainder takes the sign of the dividend: -3 % 2 is -1, not 1. The smallest int
    // is written as -2147483647 - 1 because 2147483648 doesn't fit an int before the minus is
    // applied.
    const struct {
        int n, odd;
    } cases[] = {{3, 1}, {-3, 0}, {0, 0}, {-4, 0}, {8, 0}, {2147483647, 1}, {-2147483647 - 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(QzFun::oth::IsOddNum(c.n), c.odd) << c.n;
}

TEST_F(EdUtil, NumericTextIsAPlainDecimalNumber)
{
    // The rows fix a narrow grammar. A leading zero is refused even in 0.5, while 0 alone passes.
    // One decimal point may follow the digits, with nothing after it as in "5.", but may not come
    // first. A minus is allowed and a plus is not. Blanks, exponents and the full-width digit are
    // refused.
    const struct {
        const wchar_t* text;
        int numeric;
    } cases[] = {
        {L"7", 1},    {L"0", 1},     {L"12.5", 1}, {L"-12", 1},  {L"5.", 1},   {L"-7", 1},
        {L"100", 1},  {L"1.2.3", 0}, {L"0.5", 0},  {L"007", 0},  {L"+5", 0},   {L"", 0},
        {L" 5", 0},   {L"5 ", 0},    {L"1e5", 0},  {L".5", 0},   {L"-0", 0},   {L"a", 0},
        {L"-", 0},    {L"--1", 0},   {L"１", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QzFun::oth::IsNumeric(c.text), c.numeric) << "\"" << CString(c.text) << "\"";
}

TEST_F(EdUtil, NumericTextRefusesALoneMinusSign)
{
    EXPECT_EQ(QzFun::oth::IsNumeric(L"-"), 0);
}

// regular chooses SplitRegularFormat over Split. appended lists only what the call adds, without
// the entry already in the array.
struct SplitCase {
    const char* name;
    bool regular;
    const wchar_t* text;
    const wchar_t* sep;
    int result;
    std::vector<std::wstring> appended;
};

TEST_F(EdUtil, SplittingAppendsThePiecesInOrder)
{
    // In the row "  a;b;  " the outer blanks go and the text left is "a;b;", which would split
    // into a, b and an empty rest; that last piece is dropped. Empty pieces at the front or in the
    // middle stay. The two functions differ on empty text: Split answers 0 and adds nothing,
    // SplitRegularFormat answers 1 and adds one empty piece.
    const std::vector<SplitCase> cases = {
        {"empty pieces kept", false, L"a,,b,", L",", 1, {L"a", L"", L"b", L""}},
        {"no separator", false, L"abc", L";", 1, {L"abc"}},
        {"empty text", false, L"", L";", 0, {}},
        {"separator only", false, L",", L",", 1, {L"", L""}},
        {"separator of several characters", false, L"a<>b<>", L"<>", 1, {L"a", L"b", L""}},
        {"blanks are kept", false, L" a ; b ", L";", 1, {L" a ", L" b "}},
        {"empty separator gives the whole text", false, L"a,b", L"", 1, {L"a,b"}},
        {"trimmed, empty rest dropped", true, L"  a;b;  ", L";", 1, {L"a", L"b"}},
        {"trimmed, inner empty pieces kept", true, L"a;;b", L";", 1, {L"a", L"", L"b"}},
        {"trimmed of tabs and line ends", true, L"\t a;b \r\n", L";", 1, {L"a", L"b"}},
        {"trimmed to nothing", true, L"   ", L";", 1, {L""}},
        {"trimmed empty text", true, L"", L";", 1, {L""}},
        {"trimmed, leading separator", true, L";a", L";", 1, {L"", L"a"}},
        {"trimmed, empty separator", true, L" ab ", L"", 1, {L"ab"}},
    };
    for (const SplitCase& c : cases) {
        CStringArray out;
        out.Add(L"sentinel");  // appended to, never emptied
        const int r = c.regular ? QzFun::oth::SplitRegularFormat(c.text, c.sep, out)
                                : QzFun::oth::Split(c.text, c.sep, out);
        EXPECT_EQ(r, c.result) << c.name;
        // The expected list starts with the sentinel, so a call that clears the array fails as
        // surely as one that adds wrong pieces.
        std::vector<std::wstring> expected{L"sentinel"};
        expected.insert(expected.end(), c.appended.begin(), c.appended.end());
        EXPECT_EQ(Texts(out), expected) << c.name;
    }
}

// ---- files -----------------------------------------------------------------------------

TEST_F(EdUtil, AppendingTextWritesTwoBytesPerCharacterWithoutTruncating)
{
    const CString path = CString(kModuleFolder) + L"append.bin";
    EXPECT_EQ(QzFun::oth::AppendFileContent(path, L"ab"), 1);
    EXPECT_EQ(QzFun::oth::AppendFileContent(path, L"ab"), 1);
    // The length 8 must be given: built from the literal alone, the string would end at the first
    // zero byte. Each letter is stored low byte first, so a is 61 00, and the file starts without
    // a byte order mark.
    EXPECT_EQ(FileBytes(path.GetString()), std::string("a\0b\0a\0b\0", 8));

    // Chinese text and a character beyond the basic plane (a surrogate pair).
    const CString other = CString(kModuleFolder) + L"wide.bin";
    EXPECT_EQ(QzFun::oth::AppendFileContent(other, L"中\U0001F600"), 1);
    // U+4E2D is stored as 2D 4E. U+1F600 becomes the pair D83D DE00, stored as 3D D8 00 DE, which
    // makes six bytes in all.
    EXPECT_EQ(FileBytes(other.GetString()), std::string("\x2D\x4E\x3D\xD8\x00\xDE", 6));
    // Empty text counts as a success and leaves the file at its six bytes.
    EXPECT_EQ(QzFun::oth::AppendFileContent(other, L""), 1);
    EXPECT_EQ(FileBytes(other.GetString()).size(), 6u);
}

TEST_F(EdUtil, AppendingToAFileThatCannotBeOpenedWritesNothing)
{
    const CString path = CString(kModuleFolder) + L"locked.bin";
    // The file needs known content first, so that the refused append can be shown to have changed
    // nothing.
    ASSERT_EQ(QzFun::oth::AppendFileContent(path, L"x"), 1);
    {
        CFile holder;
        // The exclusive share mode makes a second open fail while holder lives. Its block ends
        // before the file is read back, because the CFile destructor closes the handle.
        ASSERT_TRUE(holder.Open(path.GetString(), CFile::modeRead | CFile::shareExclusive));
        EXPECT_EQ(QzFun::oth::AppendFileContent(path, L"yz"), 0);
    }
    EXPECT_EQ(FileBytes(path.GetString()), std::string("x\0", 2));
    // A missing folder is not created; the append answers 0.
    EXPECT_EQ(QzFun::oth::AppendFileContent(L"C:\\NoSuchFolder\\a.bin", L"x"), 0);
}

TEST_F(EdUtil, RemovingAFileAnswersWhetherItWasDeleted)
{
    const CString path = CString(kModuleFolder) + L"gone.bin";
    ASSERT_EQ(QzFun::oth::AppendFileContent(path, L"x"), 1);
    EXPECT_EQ(QzFun::oth::RemoveFile(path), 1);
    EXPECT_EQ(FileBytes(path.GetString()), "");
    // The file is already gone, so the second removal answers 0. The next two checks require that
    // this failure shows neither a command line message nor an alert.
    EXPECT_EQ(QzFun::oth::RemoveFile(path), 0);
    EXPECT_TRUE(host::sim::shown(Shown::CommandLine).empty());
    EXPECT_TRUE(host::sim::shown(Shown::Alert).empty());
}

// ---- pauses ----------------------------------------------------------------------------

TEST_F(EdUtil, PausesShowTheirPromptAndTakeOneAnswer)
{
    // Answers are queued before the call that consumes them. Enter, Esc and a picked point each
    // end a pause, and the empty queue at the end shows that each of the four calls took exactly
    // one.
    host::sim::inputEnter();
    QzFun::oth::Stop(L"");
    host::sim::inputEsc();
    QzFun::oth::Stop(L"看这里");
    host::sim::inputPoint(1, 2);
    QzFun::oth::GoToPt(AcGePoint3d(5, 5, 0), L"");
    host::sim::inputEsc();
    QzFun::oth::GoToPt(AcGePoint3d(5, 5, 0), L"\n 第<0>个点");
    EXPECT_EQ(host::sim::pendingInput(), 0);
    // An empty prompt is replaced by a default, which differs between Stop and GoToPt. Stop puts a
    // line break before the text it is given, while the GoToPt text, which already starts with
    // one, appears as passed.
    EXPECT_EQ(host::sim::shown(Shown::Prompt),
              (std::vector<std::wstring>{L"\n 任意键继续..", L"\n看这里", L"\n 回车继续...", L"\n 第<0>个点"}));
}

TEST_F(EdUtil, ShowingAnEntityRestoresItsColourAndHighlight)
{
    const AcDbObjectId line = Line(0, 0, 10, 0);
    // The line gets colour 3, different from the 1 passed to GoToEnt, so a colour that was not
    // restored would show.
    ASSERT_EQ(QzFun::ent::ChangeEntColor(line, 3), 1);
    // Both ways of ending the pause must restore the entity, since Esc could leave by another path
    // than Enter.
    for (bool esc : {false, true}) {
        if (esc)
            host::sim::inputEsc();
        else
            host::sim::inputEnter();
        QzFun::oth::GoToEnt(line, 1, L"");
        EXPECT_EQ(Colour(line), 3) << (esc ? "Esc" : "Enter");
        EXPECT_FALSE(Highlighted(line)) << (esc ? "Esc" : "Enter");
    }
    EXPECT_EQ(host::sim::shown(Shown::Prompt), (std::vector<std::wstring>{L"\n 回车继续...", L"\n 回车继续..."}));
}

TEST_F(EdUtil, ShowingAnEntityWithoutACurveOrAnIdStillPauses)
{
    // A text is no curve: the pause starts from its extents.
    AcDbText* text = new AcDbText(AcGePoint3d(1, 1, 0), L"abc", AcDbObjectId::kNull, 2.5, 0.0);
    AcDbObjectId id;
    ASSERT_EQ(QzFun::ent::AddToDb(text, id), 1);
    host::sim::inputEnter();
    QzFun::oth::GoToEnt(id, 2, L"\n 第<1>个");
    // The text was never given a colour, so it must come back as 256, which is ByLayer, and not as
    // the 2 used while it was shown.
    EXPECT_EQ(Colour(id), 256);
    EXPECT_FALSE(Highlighted(id));

    host::sim::inputEnter();
    // A null id has no entity to show, yet the call still prompts and takes the queued Enter.
    // Otherwise that answer would be left for the next pause.
    QzFun::oth::GoToEnt(AcDbObjectId(), 1, L"");
    EXPECT_EQ(host::sim::pendingInput(), 0);
    EXPECT_EQ(host::sim::shown(Shown::Prompt), (std::vector<std::wstring>{L"\n 第<1>个", L"\n 回车继续..."}));
}

// ---- integer arrays --------------------------------------------------------------------

// A framework unsigned-integer array of the CUIntArray shape, for the conversions.
class UIntArrayShape {
public:
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_v.size()); }
    // There is no range check: the index must lie between 0 and GetSize() - 1.
    UINT GetAt(INT_PTR i) const { return m_v[static_cast<size_t>(i)]; }
    // Keeps the grow argument so a test can see what the conversion passed. Resizing keeps the
    // existing values up to n and fills new places with 0.
    void SetSize(INT_PTR n, INT_PTR grow)
    {
        m_grow = grow;
        m_v.resize(static_cast<size_t>(n));
    }
    // Returns the index of the new element, as CUIntArray does.
    INT_PTR Add(UINT v)
    {
        m_v.push_back(v);
        return GetSize() - 1;
    }
    std::vector<UINT> m_v;
    // Starts at 0, so the -1 checked after the conversion can only come from a call to SetSize.
    INT_PTR m_grow = 0;
};

TEST_F(EdUtil, IntegerArrayConversionsReplaceTheTargetInOrder)
{
    UIntArrayShape u;
    // 4000000000 is above the largest int, 2147483647. Held in 32 bits as an int it reads
    // -294967296, and the cast back to unsigned gives the first value again.
    u.m_v = {4, 0, 7, 4000000000u};
    AcArray<int> ints;
    ints.append(99);
    QzFun::UIntToAcGeIntArray(u, ints);
    ASSERT_EQ(ints.length(), 4);
    EXPECT_EQ(ints[0], 4);
    EXPECT_EQ(ints[2], 7);
    EXPECT_EQ(static_cast<unsigned int>(ints[3]), 4000000000u);

    UIntArrayShape back;
    // The target starts longer than the source. If it were only overwritten, 5 and 6 would remain
    // after the four converted values.
    back.m_v = {1, 2, 3, 4, 5, 6};
    QzFun::AcGeIntArrayToUint(ints, back);
    EXPECT_EQ(back.m_v, u.m_v);
    EXPECT_EQ(back.m_grow, -1);
}

// ---- placement -------------------------------------------------------------------------

struct ArcCase {
    const char* name;
    AcGeCircArc2d plan;
};

TEST_F(EdUtil, PlanArcToDatabaseArcCoversTheSamePoints)
{
    const double pi = 3.14159265358979323846;
    // The rows cover both directions and three ways of building an arc. A bulge of 1 is a half
    // circle, so the last row has its centre at (2,0) and radius 2. The rotated row measures its
    // angles from the Y axis, so copying them without the reference vector would turn the arc by
    // 90 degrees.
    const std::vector<ArcCase> cases = {
        {"counter-clockwise", AcGeCircArc2d(AcGePoint2d(1, 2), 3, 0.5, 2.0)},
        {"clockwise", AcGeCircArc2d(AcGePoint2d(1, 2), 3, 0.5, 2.0, AcGeVector2d::kXAxis, true)},
        {"through three points, clockwise",
         AcGeCircArc2d(AcGePoint2d(0, 1), AcGePoint2d(1, 0), AcGePoint2d(0, -1))},
        {"rotated reference vector", AcGeCircArc2d(AcGePoint2d(-4, 0), 2, 0.0, pi / 2, AcGeVector2d(0, 1))},
        {"by bulge, counter-clockwise", AcGeCircArc2d(AcGePoint2d(0, 0), AcGePoint2d(4, 0), 1.0, false)},
    };
    for (const ArcCase& c : cases) {
        AcDbArc arc;
        // The rows are const but the function takes a plain pointer, hence the cast.
        GUtility::convertArc2Arc(const_cast<AcGeCircArc2d*>(&c.plan), &arc);
        EXPECT_NEAR(arc.center().x, c.plan.center().x, 1e-9) << c.name;
        EXPECT_NEAR(arc.center().y, c.plan.center().y, 1e-9) << c.name;
        EXPECT_EQ(arc.center().z, 0.0) << c.name;
        EXPECT_NEAR(arc.radius(), c.plan.radius(), 1e-9) << c.name;
        // The database arc runs counter-clockwise: a clockwise plan arc is read backwards.
        AcGePoint3d s, e;
        ASSERT_EQ(arc.getStartPoint(s), Acad::eOk) << c.name;
        ASSERT_EQ(arc.getEndPoint(e), Acad::eOk) << c.name;
        // In the three-point row the plan arc goes from (0,1) through (1,0) to (0,-1), clockwise.
        // The database arc must then start at (0,-1) and end at (0,1).
        const AcGePoint2d ps = c.plan.isClockWise() ? c.plan.endPoint() : c.plan.startPoint();
        const AcGePoint2d pe = c.plan.isClockWise() ? c.plan.startPoint() : c.plan.endPoint();
        EXPECT_TRUE(AcGePoint2d(s.x, s.y).isEqualTo(ps, AcGeTol())) << c.name;
        EXPECT_TRUE(AcGePoint2d(e.x, e.y).isEqualTo(pe, AcGeTol())) << c.name;
        // And through the plan arc's middle.
        const AcGePoint2d mid = c.plan.evalPoint((c.plan.startAng() + c.plan.endAng()) / 2);
        AcGePoint3d onArc;
        ASSERT_EQ(arc.getClosestPointTo(AcGePoint3d(mid.x, mid.y, 0), onArc), Acad::eOk) << c.name;
        EXPECT_NEAR(onArc.distanceTo(AcGePoint3d(mid.x, mid.y, 0)), 0.0, 1e-9) << c.name;
    }
}

TEST_F(EdUtil, PlanArcConversionIgnoresNullPointers)
{
    AcGeCircArc2d plan(AcGePoint2d(1, 2), 3, 0.5, 2.0);
    AcDbArc arc;
    // The plan arc has radius 3, so a 7 that survives both calls shows that the null source left
    // the target alone.
    arc.setRadius(7);
    GUtility::convertArc2Arc(nullptr, &arc);
    GUtility::convertArc2Arc(&plan, nullptr);
    EXPECT_EQ(arc.radius(), 7);
}

TEST_F(EdUtil, LowerRightAlignmentKeepsTheDialogSize)
{
    // The dialog is 300 wide and 200 high. Set against the lower right corner, its left is 1024 -
    // 300 = 724 and its top 768 - 200 = 568; its former position plays no part.
    const CRect placed = GUtility::AlignLowerRight(CRect(10, 20, 310, 220), CRect(0, 0, 1024, 768));
    EXPECT_EQ(placed.left, 724);
    EXPECT_EQ(placed.top, 568);
    EXPECT_EQ(placed.right, 1024);
    EXPECT_EQ(placed.bottom, 768);
}

TEST_F(EdUtil, DialogPlacementWithoutAFrameWindowIsLoggedNotSilent)
{
    const std::wstring log = std::wstring(kModuleFolder) + L"CMD.log";
    // The null call has to come first: the check for an empty log only means something before the
    // next call writes to it.
    GUtility::DlgSetInitPos(nullptr);  // nothing to place, nothing logged
    EXPECT_EQ(FileBytes(log.c_str()), "");
    int stand_in = 0;  // never dereferenced: the host has no dialog windows to move
    GUtility::DlgSetInitPos(reinterpret_cast<CWnd*>(&stand_in));
    EXPECT_NE(FileBytes(log.c_str()).find("DlgSetInitPos"), std::string::npos);
}

}  // namespace
