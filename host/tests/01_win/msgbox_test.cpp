// Message boxes and debugger output are recorded; box answers are scripted or the
// box's default button.
#include <gtest/gtest.h>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

using host::sim::Shown;

// Boxes and debug text go into one record per session, which the tests read back by kind through
// shown, or through messageBoxes for caption, type and answer. A box returns at once, so a
// scripted answer has to be queued before the call that is to receive it; with none queued, the
// type flags decide. SetUp resets the session so that no record or queued answer comes from an
// earlier test.
class Boxes : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
};

TEST_F(Boxes, RecordedInOrderWithTheirAnswers)
{
    EXPECT_EQ(AfxMessageBox(L"逻辑错误!"), IDOK);
    // Queued after the first box has returned, so it goes to the Yes/No box below, whose default
    // would have been IDYES.
    host::sim::answerMessageBox(IDNO);
    EXPECT_EQ(MessageBoxW(nullptr, L"继续?", L"QzBase", MB_YESNO | MB_ICONQUESTION), IDNO);
    OutputDebugStringW(L"当前共有 2 个实体没有关闭!\n");
    EXPECT_EQ(host::sim::shown(Shown::MessageBox), (std::vector<std::wstring>{L"逻辑错误!", L"继续?"}));
    EXPECT_EQ(host::sim::shown(Shown::DebugOutput), (std::vector<std::wstring>{L"当前共有 2 个实体没有关闭!\n"}));
    const auto& boxes = host::sim::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].caption, L"QzBase");
    EXPECT_EQ(boxes[1].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(boxes[1].answer, IDNO);
}

TEST_F(Boxes, DefaultAnswerIsTheDefaultButton)
{
    struct Case {
        const char* name;
        UINT type;
        int answer;
    } cases[] = {
        {"ok", MB_OK, IDOK},
        {"ok cancel", MB_OKCANCEL, IDOK},
        {"yes no", MB_YESNO, IDYES},
        {"yes no, second default", MB_YESNO | MB_DEFBUTTON2, IDNO},
        {"yes no cancel, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {"retry cancel", MB_RETRYCANCEL, IDRETRY},
    };
    // Nothing is scripted here, so the type alone decides: MB_YESNO with MB_DEFBUTTON2 picks the
    // second button, which gives IDNO.
    for (const Case& c : cases)
        EXPECT_EQ(MessageBoxW(nullptr, L"t", nullptr, c.type), c.answer) << c.name;
}

TEST_F(Boxes, ResetForgetsScriptedAnswers)
{
    host::sim::answerMessageBox(IDCANCEL);
    host::sim::resetSession();
    EXPECT_EQ(AfxMessageBox(L"x", MB_OKCANCEL), IDOK);
    EXPECT_EQ(host::sim::messageBoxes().size(), 1u);
}

TEST_F(Boxes, NarrowDebugTextIsConverted)
{
    // Two bytes that form one character in code page 936, the code page of a reset session.
    OutputDebugStringA("\xD6\xD0");
    // A null text adds no entry, so the list below still has one element.
    OutputDebugStringW(nullptr);
    EXPECT_EQ(host::sim::shown(Shown::DebugOutput), (std::vector<std::wstring>{L"中"}));
}

TEST_F(Boxes, ResourceStringBoxIsNotBuiltAndSaysSo)
{
    // The unsigned argument selects the overload that takes a resource id. Its answer 0 is no
    // button's id, and a note is recorded in place of a box.
    EXPECT_EQ(AfxMessageBox(1000u), 0);
    EXPECT_EQ(host::sim::shown(Shown::Note).size(), 1u);
    EXPECT_TRUE(host::sim::shown(Shown::MessageBox).empty());
}

}  // namespace
