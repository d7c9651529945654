// Point, corner and keyword prompts: the point offset, the plan result, the clear
// policy of the settings file, keyword lists, the status-bar text and the callback slots.
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <host/sim/win.h>
#include <qzbase/editor/QzPtInput.h>
#include <qzbase/editor/QzPtInputOffset.h>
#include <qzbase/frame/QzBaseConfig.h>

#include "QzTestFixture.h"

using host::sim::Shown;

namespace {

int s_clears = 0;
void CountClear()
{
    ++s_clears;
}
void OtherClear() {}

int s_slotCalls = 0;
int AddOneId(AcDbObjectIdArray& ids)
{
    ++s_slotCalls;
    ids.append(AcDbObjectId());
    return 7;
}
int AnswerMinusOne(AcDbObjectIdArray&)
{
    return -1;
}

// One scripted answer of a prompt.
enum class Answer { Point, Enter, Esc, Keyword };

void Script(Answer answer, double x = 0, double y = 0, double z = 0)
{
    switch (answer) {
    case Answer::Point: host::sim::inputPoint(x, y, z); break;
    case Answer::Enter: host::sim::inputEnter(); break;
    case Answer::Esc: host::sim::inputEsc(); break;
    case Answer::Keyword: host::sim::inputText(L"c"); break;
    }
}

class PtInput : public QzLibTest {
protected:
    void SetUp() override
    {
        QzLibTest::SetUp();
        s_clears = 0;
        s_slotCalls = 0;
    }
    void TearDown() override
    {
        CManagePtOffset::UnRegistClearCallBack();
        CManagePtOffset::UnRegistGetUbUserSelObj();
        CManagePtOffset::UnRegistFilterMvrkObj();
        CManagePtOffset::Release();
        QzBaseConfig::Release();
        QzLibTest::TearDown();
    }

    static void SetPolicy(bool immediately, bool whenSuccess)
    {
        QzBaseConfig::Instance()->SetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyImmediatelyClear, immediately);
        QzBaseConfig::Instance()->SetValueB(QzCfg::kSecGetPoint, QzCfg::kKeyClearWhenSuccess, whenSuccess);
    }
    static void SetOffset(int on, double dx, double dy)
    {
        CManagePtOffset::Instance()->SetDlgVisible(on);
        CManagePtOffset::Instance()->SetPtOffset(dx, dy);
    }
};

}  // namespace

TEST_F(PtInput, EnteredPointsAreMovedByTheOffsetWhileItIsOnAndComeBackInPlan)
{
    struct Case {
        const char* name;
        int on;
        double dx, dy;
        double in[3];
        double out[3];
    };
    const Case cases[] = {
        {"offset on", 1, 10.0, -5.0, {100, 100, 7}, {110, 95, 0}},
        {"offset off", 0, 10.0, -5.0, {100, 100, 7}, {100, 100, 0}},
        {"any non-zero switch is on", -3, 0.5, 0.25, {-1, -2, -3}, {-0.5, -1.75, 0}},
        {"zero offset", 1, 0.0, 0.0, {3, 4, 5}, {3, 4, 0}},
    };
    for (const Case& c : cases) {
        SetOffset(c.on, c.dx, c.dy);
        host::sim::inputPoint(c.in[0], c.in[1], c.in[2]);
        double result[3] = {-99, -99, -99};
        EXPECT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result), RTNORM) << c.name;
        for (int i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(result[i], c.out[i]) << c.name << " coordinate " << i;
    }
}

TEST_F(PtInput, ThePointFormsForwardPromptBaseAndResult)
{
    SetOffset(1, 10.0, -5.0);
    host::sim::inputPoint(1, 2, 3);
    host::sim::inputPoint(4, 5, 6);
    AcGePoint3d withBase(-1, -1, -1), withoutBase(-1, -1, -1);
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(AcGePoint3d(0, 0, 0), CString(L"\n下一点:"), withBase), RTNORM);
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(CString(L"\n起点:"), withoutBase), RTNORM);
    EXPECT_EQ(withBase, AcGePoint3d(11, -3, 0));
    EXPECT_EQ(withoutBase, AcGePoint3d(14, 0, 0));
    EXPECT_EQ(host::sim::shown(Shown::Prompt), (std::vector<std::wstring>{L"\n下一点:", L"\n起点:"}));

    // No point entered: x and y stay, z becomes 0.
    host::sim::inputEsc();
    AcGePoint3d kept(7, 8, 9);
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(CString(L"\n起点:"), kept), RTCAN);
    EXPECT_EQ(kept, AcGePoint3d(7, 8, 0));
}

TEST_F(PtInput, ClearCallbackFollowsTheTwoSettings)
{
    struct Case {
        const char* name;
        bool immediately, whenSuccess;
        Answer answer;
        int code;
        int clears;
    };
    const Case cases[] = {
        {"both on, point", true, true, Answer::Point, RTNORM, 1},
        {"both on, Esc", true, true, Answer::Esc, RTCAN, 0},
        {"both on, Enter", true, true, Answer::Enter, RTNONE, 0},
        {"both on, keyword", true, true, Answer::Keyword, RTKWORD, 0},
        {"not only on success, point", true, false, Answer::Point, RTNORM, 1},
        {"not only on success, Esc", true, false, Answer::Esc, RTCAN, 1},
        {"not only on success, Enter", true, false, Answer::Enter, RTNONE, 1},
        {"not immediately, point", false, true, Answer::Point, RTNORM, 0},
        {"both off, point", false, false, Answer::Point, RTNORM, 0},
        {"both off, Esc", false, false, Answer::Esc, RTCAN, 0},
    };
    ASSERT_EQ(CManagePtOffset::RegistClearCallBack(&CountClear), 1);
    for (const Case& c : cases) {
        SetPolicy(c.immediately, c.whenSuccess);
        s_clears = 0;
        acedInitGet(0, L"Close");
        Script(c.answer, 1, 2, 3);
        double result[3] = {5, 6, 7};
        const int rc = QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result);
        EXPECT_EQ(rc, c.code) << c.name;
        EXPECT_EQ(s_clears, c.clears) << c.name;
        EXPECT_EQ(result[Z], 0.0) << c.name << ": z is set whatever the answer";
        // The same policy applied to a code of another prompt.
        s_clears = 0;
        QzFun::cad::ClearPtData(c.code);
        EXPECT_EQ(s_clears, c.clears) << c.name << " (ClearPtData)";
    }
}

TEST_F(PtInput, ClearPolicyIsReadFromTheSettingsFile)
{
    ASSERT_TRUE(host::sim::writeFile(L"C:\\QzSoft\\bin\\QzBaseConfig.ini",
                                     "[QzAcedGetPoint]\r\nbImmediatelyClear=1\r\nbClearWhenSuccess=0\r\n"));
    CManagePtOffset::RegistClearCallBack(&CountClear);
    host::sim::inputEsc();
    double result[3] = {0, 0, 0};
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result), RTCAN);
    EXPECT_EQ(s_clears, 1) << "a cancelled prompt clears when not only on success";
}

TEST_F(PtInput, WithoutAClearCallbackPointInputStillAnswers)
{
    host::sim::inputPoint(1, 1);
    double result[3] = {0, 0, 0};
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result), RTNORM);
    QzFun::cad::ClearPtData(RTNORM);
}

TEST_F(PtInput, CornerMovesBaseAndResultByTheOffsetAndNeverClears)
{
    CManagePtOffset::RegistClearCallBack(&CountClear);
    SetOffset(1, 10.0, -5.0);
    const double base[3] = {0, 0, 4};
    host::sim::inputPoint(50, 50, 3);
    double result[3] = {-1, -1, -1};
    EXPECT_EQ(QzFun::cad::QzAcedGetCorner(base, L"\n另一角点:", result), RTNORM);
    EXPECT_DOUBLE_EQ(result[X], 60.0);
    EXPECT_DOUBLE_EQ(result[Y], 45.0);
    EXPECT_EQ(result[Z], 0.0);
    EXPECT_EQ(base[X], 0.0) << "the caller's base corner is not changed";
    EXPECT_EQ(s_clears, 0);
    EXPECT_EQ(host::sim::shown(Shown::Prompt), std::vector<std::wstring>{L"\n另一角点:"});

    host::sim::inputEsc();
    double kept[3] = {1, 2, 3};
    EXPECT_EQ(QzFun::cad::QzAcedGetCorner(base, L"\n另一角点:", kept), RTCAN);
    EXPECT_EQ(kept[X], 1.0);
    EXPECT_EQ(kept[Y], 2.0);
    EXPECT_EQ(kept[Z], 0.0);
    EXPECT_EQ(s_clears, 0);
}

TEST_F(PtInput, CornerWithoutABaseIsTheHostsErrorWithoutAPrompt)
{
    double result[3] = {1, 2, 3};
    EXPECT_EQ(QzFun::cad::QzAcedGetCorner(nullptr, L"\n另一角点:", result), RTERROR);
    EXPECT_EQ(result[X], 1.0);
    EXPECT_EQ(result[Y], 2.0);
    EXPECT_TRUE(host::sim::shown(Shown::Prompt).empty());
}

TEST_F(PtInput, KeywordCases)
{
    struct Case {
        const char* name;
        const wchar_t* list;
        std::vector<const wchar_t*> typed;  // nullptr: Enter; L"\x1b": Esc
        int code;
        const wchar_t* keyword;  // expected result; "KEEP" when unchanged
        int prompts;
    };
    const wchar_t* const kEsc = L"\x1b";
    const Case cases[] = {
        {"Enter chooses the first keyword", L"Yes No", {nullptr}, RTNORM, L"YES", 1},
        {"an abbreviation is completed and upper-cased", L"Yes No", {L"n"}, RTNORM, L"NO", 1},
        {"any case", L"Yes No", {L"yES"}, RTNORM, L"YES", 1},
        {"leading blanks are no keyword", L"   Yes No", {nullptr}, RTNORM, L"YES", 1},
        {"unmatched text is asked again", L"Yes No", {L"x", L"N"}, RTNORM, L"NO", 2},
        {"Esc leaves the result", L"Yes No", {kEsc}, RTCAN, L"KEEP", 1},
        {"19 characters are taken", L"Abcdefgh Ijklmnopqr", {L"i"}, RTNORM, L"IJKLMNOPQR", 1},
        {"20 characters are refused", L"Abcdefgh Ijklmnopqrs", {}, RTERROR, L"KEEP", 0},
        {"blanks only", L"    ", {}, RTERROR, L"KEEP", 0},
        {"empty list", L"", {}, RTERROR, L"KEEP", 0},
    };
    for (const Case& c : cases) {
        host::sim::clearShown();
        host::sim::clearInput();
        for (const wchar_t* t : c.typed) {
            if (t == nullptr)
                host::sim::inputEnter();
            else if (std::wstring(t) == kEsc)
                host::sim::inputEsc();
            else
                host::sim::inputText(t);
        }
        CString keyword = L"KEEP";
        EXPECT_EQ(QzFun::cad::QzAcedGetKWord(L"\n是否继续[Yes/No]:", c.list, keyword), c.code) << c.name;
        EXPECT_EQ(keyword.str(), c.keyword) << c.name;
        EXPECT_EQ(static_cast<int>(host::sim::shown(Shown::Prompt).size()), c.prompts) << c.name;
        EXPECT_EQ(host::sim::pendingInput(), 0) << c.name;
    }
}

TEST_F(PtInput, ARefusedKeywordListLeavesNoConditionsForTheNextPrompt)
{
    CString keyword;
    ASSERT_EQ(QzFun::cad::QzAcedGetKWord(L"\n选项:", L"Abcdefgh Ijklmnopqrs", keyword), RTERROR);
    // The next point prompt takes "c" as no keyword: it is refused and asked again.
    host::sim::inputText(L"c");
    host::sim::inputPoint(1, 1);
    double result[3] = {0, 0, 0};
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result), RTNORM);
    EXPECT_EQ(host::sim::shown(Shown::Prompt).size(), 2u);
}

TEST_F(PtInput, ADrawingSessionShowsThePromptsInOrder)
{
    // A rectangle-like command: a first point, the other corner, then an option.
    SetOffset(1, 1.0, 1.0);
    host::sim::inputPoint(0, 0);
    host::sim::inputText(L"x");  // no point and no keyword: refused, asked again
    host::sim::inputPoint(10, 5);
    host::sim::inputText(L"u");
    host::sim::inputText(L"cl");
    double first[3], corner[3], next[3] = {4, 5, 6};
    CString option;
    ASSERT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n第一角点:", first), RTNORM);
    ASSERT_EQ(QzFun::cad::QzAcedGetCorner(first, L"\n另一角点:", corner), RTNORM);
    ASSERT_EQ(QzFun::cad::QzAcedGetKWord(L"\n[撤销(U)/完成(F)]:", L"Undo Finish", option), RTNORM);
    // A keyword at a point prompt is the caller's to read, as the host gives it.
    acedInitGet(0, L"Close Undo");
    ASSERT_EQ(QzFun::cad::QzAcedGetPoint(first, L"\n下一点[闭合(C)]:", next), RTKWORD);
    ACHAR typed[kMaxInputLength] = {0};
    EXPECT_EQ(acedGetInput(typed), RTNORM);
    EXPECT_EQ(std::wstring(typed), L"Close");
    EXPECT_EQ(AcGePoint3d(next[X], next[Y], next[Z]), AcGePoint3d(4, 5, 0)) << "no point: x and y untouched";

    EXPECT_EQ(option.str(), L"UNDO");
    EXPECT_EQ(AcGePoint3d(first[X], first[Y], first[Z]), AcGePoint3d(1, 1, 0));
    EXPECT_EQ(AcGePoint3d(corner[X], corner[Y], corner[Z]), AcGePoint3d(11, 6, 0));
    const std::vector<std::wstring> prompts = {L"\n第一角点:", L"\n另一角点:", L"\n另一角点:",
                                               L"\n[撤销(U)/完成(F)]:", L"\n下一点[闭合(C)]:"};
    EXPECT_EQ(host::sim::shown(Shown::Prompt), prompts);
    EXPECT_EQ(host::sim::commandLine(), L"\n需要点或选项关键字。");
}

TEST_F(PtInput, StatusBarTextIsTheModeMacroVariable)
{
    EXPECT_EQ(QzFun::cad::SetPrompToBar(L"选择对象: 按 Tab 切换"), 1);
    EXPECT_EQ(host::sim::varText(L"MODEMACRO"), L"选择对象: 按 Tab 切换");
    CString text = L"sentinel";
    EXPECT_EQ(QzFun::cad::GetPrompInBar(text), 1);
    EXPECT_EQ(text.str(), L"选择对象: 按 Tab 切换");

    host::sim::failNext(host::sim::Fault::SetVar, RTERROR);
    EXPECT_EQ(QzFun::cad::SetPrompToBar(L"other"), 0);
    EXPECT_EQ(host::sim::varText(L"MODEMACRO"), L"选择对象: 按 Tab 切换") << "unchanged after a refused write";
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
    text = L"sentinel";
    EXPECT_EQ(QzFun::cad::GetPrompInBar(text), 0);
    EXPECT_EQ(text.str(), L"sentinel");

    EXPECT_EQ(QzFun::cad::SetPrompToBar(L""), 1);
    EXPECT_EQ(host::sim::varText(L"MODEMACRO"), L"");
}

TEST_F(PtInput, OffsetQueriesAnswerZeroWhileSwitchedOff)
{
    CManagePtOffset* manager = CManagePtOffset::Instance();
    ASSERT_EQ(CManagePtOffset::Instance(), manager);
    manager->SetPtOffset(2.5, -1.5);
    double dx = -9, dy = -9;
    manager->GetPtOffset(dx, dy);
    EXPECT_EQ(dx, 0.0);
    EXPECT_EQ(dy, 0.0);
    EXPECT_EQ(manager->GetPtOffset(AcGePoint3d(1, 1, 1)), AcGePoint3d(1, 1, 1));
    EXPECT_EQ(manager->GetPtOffset(AcGePoint2d(1, 1)), AcGePoint2d(1, 1));
    double pt[3] = {1, 1, 1};
    manager->GetPtOfSet(pt);
    EXPECT_EQ(pt[X], 1.0);

    manager->SetDlgVisible(1);
    manager->GetPtOffset(dx, dy);
    EXPECT_EQ(dx, 2.5);
    EXPECT_EQ(dy, -1.5);
    EXPECT_EQ(manager->GetPtOffset(AcGePoint3d(1, 1, 1)), AcGePoint3d(3.5, -0.5, 1)) << "z is kept";
    EXPECT_EQ(manager->GetPtOffset(AcGePoint2d(1, 1)), AcGePoint2d(3.5, -0.5));
    manager->GetPtOfSet(pt);
    EXPECT_EQ(AcGePoint3d(pt[X], pt[Y], pt[Z]), AcGePoint3d(3.5, -0.5, 1));
    manager->GetPtOfSet(nullptr);
}

TEST_F(PtInput, OnlyOneClearCallbackIsTaken)
{
    EXPECT_EQ(CManagePtOffset::RegistClearCallBack(nullptr), 0);
    EXPECT_EQ(CManagePtOffset::RegistClearCallBack(&CountClear), 1);
    EXPECT_EQ(CManagePtOffset::RegistClearCallBack(&OtherClear), 0);
    CManagePtOffset::ClearUseCallBack();
    EXPECT_EQ(s_clears, 1) << "the first callback stays registered";
    EXPECT_EQ(CManagePtOffset::UnRegistClearCallBack(), 1);
    CManagePtOffset::ClearUseCallBack();
    EXPECT_EQ(s_clears, 1);
    EXPECT_EQ(CManagePtOffset::RegistClearCallBack(&OtherClear), 1) << "free again after unregistering";
}

TEST_F(PtInput, CallbackSlotsAreReplacedAndSurviveRelease)
{
    AcDbObjectIdArray ids;
    EXPECT_EQ(CManagePtOffset::CallGetUbUserSelObj(ids), 0) << "empty slot";
    EXPECT_EQ(CManagePtOffset::CallFilterMvrkObj(ids), 0) << "empty slot";
    EXPECT_EQ(ids.length(), 0);

    EXPECT_EQ(CManagePtOffset::RegistGetUbUserSelObj(&AnswerMinusOne), 1);
    EXPECT_EQ(CManagePtOffset::RegistGetUbUserSelObj(&AddOneId), 1) << "replaces";
    EXPECT_EQ(CManagePtOffset::RegistFilterMvrkObj(&AnswerMinusOne), 1);
    CManagePtOffset::RegistClearCallBack(&CountClear);
    CManagePtOffset::Instance();
    CManagePtOffset::Release();

    EXPECT_EQ(CManagePtOffset::CallGetUbUserSelObj(ids), 7);
    EXPECT_EQ(ids.length(), 1) << "the array is the caller's, passed through";
    EXPECT_EQ(CManagePtOffset::CallFilterMvrkObj(ids), -1);
    CManagePtOffset::ClearUseCallBack();
    EXPECT_EQ(s_clears, 1);

    EXPECT_EQ(CManagePtOffset::UnRegistGetUbUserSelObj(), 1);
    EXPECT_EQ(CManagePtOffset::UnRegistFilterMvrkObj(), 1);
    EXPECT_EQ(CManagePtOffset::CallGetUbUserSelObj(ids), 0);
    EXPECT_EQ(CManagePtOffset::CallFilterMvrkObj(ids), 0);
    EXPECT_EQ(s_slotCalls, 1);
}

TEST_F(PtInput, ReleaseForgetsTheOffset)
{
    SetOffset(1, 3, 3);
    CManagePtOffset::Release();
    host::sim::inputPoint(1, 1);
    double result[3] = {0, 0, 0};
    EXPECT_EQ(QzFun::cad::QzAcedGetPoint(nullptr, L"\n点:", result), RTNORM);
    EXPECT_EQ(result[X], 1.0) << "a new manager starts switched off";
}
