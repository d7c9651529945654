// Scripted input at the command line: what each prompt answers for points, texts,
// keywords, Enter, Esc and picks, what it refuses and asks again, and the prompts shown.
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Queues answers in a script and then calls the prompt functions, which take those answers in
// order. One call may use up several answers, because a refused answer makes the same call prompt
// again, so the order of the queue has to match the calls and their refusals. Return codes, output
// buffers and the list of shown prompts are then compared. TearDown demands an empty queue, so an
// answer that no prompt took fails the test.
class Input : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over"; }

    static std::vector<std::wstring> Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
};

TEST_F(Input, PointPromptTakesPointsTypedCoordinatesEnterAndEsc)
{
    host::sim::inputPoint(1, 2, 3);
    host::sim::inputText(L"4,5");
    host::sim::inputText(L" 6, 7 ,8");
    host::sim::inputEnter();
    host::sim::inputRightClick();
    host::sim::inputEsc();
    ads_point p = {-1, -1, -1};
    EXPECT_EQ(RTNORM, acedGetPoint(nullptr, L"\n指定点: ", p));
    EXPECT_EQ(3, p[Z]);
    EXPECT_EQ(RTNORM, acedGetPoint(nullptr, L"\n指定点: ", p));
    EXPECT_EQ(4, p[X]);
    // Two typed coordinates give Z = 0. The 3 left in p by the first point is overwritten, not
    // kept.
    EXPECT_EQ(0, p[Z]);
    EXPECT_EQ(RTNORM, acedGetPoint(nullptr, L"\n指定点: ", p));
    EXPECT_EQ(8, p[Z]);
    // A separate point filled with -1 shows that Enter, right-click and Esc write nothing to the
    // output.
    ads_point untouched = {-1, -1, -1};
    EXPECT_EQ(RTNONE, acedGetPoint(nullptr, L"\n指定点: ", untouched));
    EXPECT_EQ(RTNONE, acedGetPoint(nullptr, L"\n指定点: ", untouched)) << "right-click acts as Enter";
    EXPECT_EQ(RTCAN, acedGetPoint(nullptr, L"\n指定点: ", untouched));
    EXPECT_EQ(-1, untouched[X]);
    EXPECT_EQ(6u, Prompts().size());
}

TEST_F(Input, KeywordsMatchAbbreviationsWithoutRegardToCase)
{
    host::sim::inputText(L"c");
    // The leading underscore is ignored and the rest is matched as an abbreviation, so "_ar" finds
    // Arc.
    host::sim::inputText(L"_ar");
    host::sim::inputText(L"xyz");  // neither keyword nor point: asked again
    host::sim::inputPoint(9, 9);
    ads_point p;
    wchar_t kw[kMaxInputLength] = L"";
    acedInitGet(0, L"Close Arc Undo");
    EXPECT_EQ(RTKWORD, acedGetPoint(nullptr, L"\n下一点或 [闭合(C)/圆弧(A)/放弃(U)]: ", p));
    // RTKWORD only says that a keyword was typed. Which one it was has to be fetched with
    // acedGetInput, which gives the full spelling from the list.
    ASSERT_EQ(RTNORM, acedGetInput(kw));
    EXPECT_STREQ(L"Close", kw);
    acedInitGet(0, L"Close Arc Undo");
    EXPECT_EQ(RTKWORD, acedGetPoint(nullptr, L"\n下一点: ", p));
    ASSERT_EQ(RTNORM, acedGetInput(kw));
    EXPECT_STREQ(L"Arc", kw);
    acedInitGet(0, L"Close Arc Undo");
    EXPECT_EQ(RTNORM, acedGetPoint(nullptr, L"\n下一点: ", p));
    EXPECT_EQ(9, p[X]);
    // Three calls give four prompts, since the third call shows its prompt once for "xyz" and
    // again for the point.
    EXPECT_EQ((std::vector<std::wstring>{L"\n下一点或 [闭合(C)/圆弧(A)/放弃(U)]: ", L"\n下一点: ",
                                         L"\n下一点: ", L"\n下一点: "}),
              Prompts())
        << "the refused text is asked again";
}

TEST_F(Input, ConditionsHoldForTheNextCallOnly)
{
    host::sim::inputEnter();  // refused: RSG_NONULL
    host::sim::inputPoint(1, 1);
    host::sim::inputEnter();  // taken: the conditions are gone
    ads_point p;
    // The first acedGetPoint uses up two answers, the refused Enter and the point. The second call
    // has no RSG_NONULL any more, so the same Enter now returns RTNONE.
    acedInitGet(RSG_NONULL, L"Yes");
    EXPECT_EQ(RTNORM, acedGetPoint(nullptr, L"\nP: ", p));
    EXPECT_EQ(RTNONE, acedGetPoint(nullptr, L"\nP: ", p));
}

TEST_F(Input, GetKwordGivesTheWholeKeywordAndEnterAsNone)
{
    host::sim::inputText(L"n");
    host::sim::inputEnter();
    host::sim::inputPoint(0, 0);  // refused at a keyword prompt
    host::sim::inputText(L"Y");
    wchar_t kw[kMaxInputLength] = L"sentinel";
    acedInitGet(0, L"Yes No");
    EXPECT_EQ(RTNORM, acedGetKword(L"\n[是(Y)/否(N)]: ", kw));
    EXPECT_STREQ(L"No", kw);
    // The keyword list is used up by each prompt, so it is set again before the next one.
    acedInitGet(0, L"Yes No");
    EXPECT_EQ(RTNONE, acedGetKword(L"\n[是(Y)/否(N)]: ", kw));
    EXPECT_STREQ(L"No", kw) << "untouched on Enter";
    acedInitGet(0, L"Yes No");
    // This call skips the scripted point, which is no keyword, and takes "Y".
    EXPECT_EQ(RTNORM, acedGetKword(L"\n[是(Y)/否(N)]: ", kw));
    EXPECT_STREQ(L"Yes", kw);
}

TEST_F(Input, LongAnswersAreCutToTheBuffer)
{
    host::sim::inputText(L"abcdefgh");
    wchar_t small[4] = L"";
    // Four characters of room hold three letters and the terminating null, so "abcdefgh" is cut to
    // "abc" and the status tells of the cut.
    EXPECT_EQ(RTINPUTTRUNCATED, acedGetString(1, L"\n名称: ", small, 4));
    EXPECT_STREQ(L"abc", small);
}

TEST_F(Input, StringsAndNumbers)
{
    host::sim::inputText(L"轴网 A");
    host::sim::inputText(L"轴网 A");
    host::sim::inputEnter();
    host::sim::inputText(L"1.5");  // not an integer: asked again
    host::sim::inputText(L"12");
    host::sim::inputText(L"0");  // refused with RSG_NOZERO
    host::sim::inputText(L"-2");  // refused with RSG_NONEG
    host::sim::inputText(L"2.5");
    wchar_t text[kMaxInputLength];
    EXPECT_EQ(RTNORM, acedGetString(1, L"\n名称: ", text));
    EXPECT_STREQ(L"轴网 A", text);
    EXPECT_EQ(RTNORM, acedGetString(0, L"\n名称: ", text));
    EXPECT_STREQ(L"轴网", text) << "without cronly a blank ends the text";
    EXPECT_EQ(RTNORM, acedGetString(0, L"\n名称: ", text));
    EXPECT_STREQ(L"", text);
    int n = 0;
    // "1.5" is refused and "12" is taken within this one call.
    EXPECT_EQ(RTNORM, acedGetInt(L"\n数量: ", &n));
    EXPECT_EQ(12, n);
    ads_real r = 0;
    // One acedInitGet covers the repeated questions of a single call: 0 and then -2 are refused
    // before 2.5 is taken.
    acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
    EXPECT_EQ(RTNORM, acedGetReal(L"\n距离: ", &r));
    EXPECT_EQ(2.5, r);
}

TEST_F(Input, DistanceFromABasePointOrTwoPoints)
{
    host::sim::inputPoint(3, 4, 12);
    host::sim::inputPoint(0, 0);
    host::sim::inputPoint(0, 5);
    host::sim::inputText(L"7");
    const ads_point base = {0, 0, 0};
    ads_real d = 0;
    EXPECT_EQ(RTNORM, acedGetDist(base, L"\n距离: ", &d));
    // The distance is measured in space: the square root of 9 + 16 + 144 is 13.
    EXPECT_DOUBLE_EQ(13, d);
    EXPECT_EQ(RTNORM, acedGetDist(nullptr, L"\n距离: ", &d));
    EXPECT_DOUBLE_EQ(5, d);
    EXPECT_EQ(RTNORM, acedGetDist(nullptr, L"\n距离: ", &d));
    EXPECT_DOUBLE_EQ(7, d);
    // Without a base point, a picked first point leads to a second prompt, from (0, 0) to (0, 5).
    // The typed 7 is the distance itself, so the last call asks only once.
    EXPECT_EQ((std::vector<std::wstring>{L"\n距离: ", L"\n距离: ", L"\n指定第二点: ", L"\n距离: "}), Prompts());
}

TEST_F(Input, EntSelGivesThePickedEntityAndFailsOnAMiss)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTable* table = nullptr;
    ASSERT_EQ(Acad::eOk, db->getBlockTable(table, AcDb::kForRead));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(Acad::eOk, table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite));
    table->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, space->appendAcDbEntity(id, line));
    // After the append the database owns the line, so it is closed and not deleted. Line and space
    // are both closed before the pick.
    line->close();
    space->close();

    host::sim::inputPick(id, 5, 0);
    host::sim::inputMiss(50, 50);
    host::sim::inputEnter();
    ads_name name = {-1, -1};
    ads_point at = {-1, -1, -1};
    ASSERT_EQ(RTNORM, acedEntSel(L"\n选择对象: ", name, at));
    AcDbObjectId back;
    ASSERT_EQ(Acad::eOk, acdbGetObjectId(back, name));
    EXPECT_EQ(id, back);
    EXPECT_EQ(5, at[X]);

    ads_name untouched = {-1, -1};
    EXPECT_EQ(RTERROR, acedEntSel(L"\n选择对象: ", untouched, at));
    // A miss and Enter both return RTERROR, and only ERRNO tells them apart: 7 for the miss, 52
    // for Enter.
    EXPECT_EQ(L"7", host::sim::varText(L"ERRNO"));
    EXPECT_EQ(RTERROR, acedEntSel(L"\n选择对象: ", untouched, at));
    EXPECT_EQ(L"52", host::sim::varText(L"ERRNO"));
    EXPECT_EQ(-1, untouched[0]);
}

TEST_F(Input, PromptWithoutScriptedInputAnswersCancelAndSaysSo)
{
    ads_point p;
    // With an empty script the prompt returns at once instead of waiting, and leaves a note so
    // that a test short of input can be recognised.
    EXPECT_EQ(RTCAN, acedGetPoint(nullptr, L"\n指定点: ", p));
    EXPECT_EQ(1u, host::sim::shown(host::sim::Shown::Note).size());
}

TEST_F(Input, CornerNeedsItsBaseAndResetEmptiesTheScript)
{
    ads_point p;
    // A corner prompt without a base point is an error before any input is needed, so nothing is
    // scripted for it.
    EXPECT_EQ(RTERROR, acedGetCorner(nullptr, L"\n对角点: ", p));
    host::sim::inputPoint(1, 1);
    // The queued point is dropped by the reset, which is also why scripts have to be written after
    // a reset.
    host::sim::resetSession();
    EXPECT_EQ(0, host::sim::pendingInput());
    wchar_t kw[kMaxInputLength];
    EXPECT_EQ(RTERROR, acedGetInput(kw)) << "no keyword in a fresh session";
}

}  // namespace
