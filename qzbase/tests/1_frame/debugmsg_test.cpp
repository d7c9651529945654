// Debug message routing: the message value, the output manager's order, results and
// level rule, registration, and QzAcutPrintf_T end to end.
#include <host/sim/ui.h>
#include <host/sim/win.h>

#include "QzTestFixture.h"
#include "qzbase/frame/MsgBoard.h"
#include "qzbase/frame/QzBaseConfig.h"
#include "qzbase/frame/QzDebugMsg.h"

using QzCls::oth::CDebugInfo;
using QzCls::oth::CManagerMsgOutType;
using QzCls::oth::CPrintMsg;
using host::sim::Shown;

namespace {

// An output that keeps what it receives.
class CRecorder : public CPrintMsg {
public:
    explicit CRecorder(int useLevel = 1, int answer = 77) : m_useLevel(useLevel), m_answer(answer) {}
    int Print(const CDebugInfo& info) const override
    {
        CString text;
        info.GetContext(text);
        received.push_back(text.str());
        return m_answer;
    }
    int UseErrorLevel() const override { return m_useLevel; }
    mutable std::vector<std::wstring> received;

private:
    int m_useLevel;
    int m_answer;
};

class DebugMsg : public QzLibTest {
protected:
    static void BoardOff() { QzBaseConfig::Instance()->SetValueB(QzCfg::kSecOutMsg, QzCfg::kKeyOutPutToBoard, false); }
    static CDebugInfo Message(const wchar_t* text, QZE::eErrorLevel_T level)
    {
        CDebugInfo info;
        info.SetContext(text);
        info.SetErrorLevel(level);
        return info;
    }
};

TEST_F(DebugMsg, AMessageStartsAtMediumWithoutTimeAndCopiesWhole)
{
    CDebugInfo info;
    EXPECT_EQ(info.GetNeedCurTime(), 0);
    EXPECT_EQ(info.GetErrorMode(), QZE::eMedium);
    CString text = L"sentinel";
    EXPECT_EQ(info.GetContext(text), 1);
    EXPECT_TRUE(text.IsEmpty());
    info.Format(L"%d-%s", 7, L"x");
    info.SetErrorLevel(QZE::eUrgent);
    info.SetNeedCurTime(1);
    CDebugInfo copy(info);
    CDebugInfo assigned;
    assigned = info;
    for (const CDebugInfo* c : {&copy, &assigned}) {
        EXPECT_EQ(c->GetNeedCurTime(), 1);
        EXPECT_EQ(c->GetErrorMode(), QZE::eUrgent);
    }
}

TEST_F(DebugMsg, TheTimePrefixIsTheLocalTimeUnpadded)
{
    host::sim::setClock({2009, 2, 4, 14, 5, 9, 0});
    CDebugInfo info;
    info.SetContext(L"abc");
    info.SetNeedCurTime(1);
    CString text;
    info.GetContext(text);
    EXPECT_EQ(text.str(), L"\n 时间:<2009.2.4,14:5:9>:abc");
}

TEST_F(DebugMsg, FormattedTextIsCutAfter10239Characters)
{
    const std::wstring longText(12000, L'y');
    CDebugInfo info;
    info.Format(L"%s", longText.c_str());
    CString text;
    info.GetContext(text);
    EXPECT_EQ(text.GetLength(), 10239);

    BoardOff();
    CRecorder recorder(0);
    CManagerMsgOutType::Intance()->Regist(&recorder);
    QzFun::oth::QzAcutPrintf_T(QZE::eHigh, L"%s", longText.c_str());
    ASSERT_EQ(recorder.received.size(), 1u);
    const std::wstring& got = recorder.received[0];
    const std::size_t colon = got.find(L">:");
    ASSERT_NE(colon, std::wstring::npos) << "the time flag is set";
    EXPECT_EQ(got.size() - colon - 2, 10239u) << "the cut holds for QzAcutPrintf_T too";
    CManagerMsgOutType::Intance()->UnRegist(&recorder);
}

TEST_F(DebugMsg, LevelsBelowTheStoredOneAreDroppedByOutputsThatRespectLevels)
{
    QzBaseConfig::Instance()->SetMsgBoardLevel(3);
    CRecorder respecting(1), everything(0);
    CManagerMsgOutType* manager = CManagerMsgOutType::Intance();
    manager->Regist(&respecting);
    manager->Regist(&everything);
    struct Case {
        QZE::eErrorLevel_T level;
        std::size_t respectingGets;
    } cases[] = {{QZE::eLow, 0}, {QZE::eMedium, 0}, {QZE::eHigh, 1}, {QZE::eUrgent, 2}};
    std::size_t everythingGets = 0;
    for (const Case& c : cases) {
        manager->Print(Message(L"m", c.level));
        EXPECT_EQ(respecting.received.size(), c.respectingGets) << "level " << c.level;
        EXPECT_EQ(everything.received.size(), ++everythingGets) << "level " << c.level;
    }
    manager->UnRegist(&respecting);
    manager->UnRegist(&everything);
}

TEST_F(DebugMsg, RegisteringTwicePrintsTwiceAndOneUnRegistRemovesBoth)
{
    BoardOff();
    CRecorder recorder(0);
    CManagerMsgOutType* manager = CManagerMsgOutType::Intance();
    EXPECT_EQ(manager->Regist(nullptr), 0);
    EXPECT_EQ(manager->UnRegist(nullptr), 0);
    EXPECT_EQ(manager->Regist(&recorder), 1);
    EXPECT_EQ(manager->Regist(&recorder), 1);
    EXPECT_EQ(manager->Print(Message(L"twice", QZE::eLow)), 77);
    EXPECT_EQ(recorder.received, (std::vector<std::wstring>{L"twice", L"twice"}));
    EXPECT_EQ(manager->UnRegist(&recorder), 1);
    EXPECT_EQ(manager->UnRegist(&recorder), 1) << "also when not registered";
    EXPECT_EQ(manager->Print(Message(L"none", QZE::eLow)), -5001);
    EXPECT_EQ(recorder.received.size(), 2u);
}

TEST_F(DebugMsg, TheResultIsTheDefaultOutputsElseTheFirstRegisteredOnes)
{
    CRecorder first(0, 11), second(0, 22);
    CManagerMsgOutType* manager = CManagerMsgOutType::Intance();
    manager->Regist(&first);
    manager->Regist(&second);
    EXPECT_EQ(manager->Print(Message(L"to the board", QZE::eHigh)), RTNORM) << "the board's result";
    EXPECT_EQ(manager->Print(Message(L"below the board's level", QZE::eLow)), 5000)
        << "the board dropped it: its 'none' stands";
    BoardOff();
    EXPECT_EQ(manager->Print(Message(L"m", QZE::eHigh)), 11);
    manager->UnRegist(&first);
    manager->UnRegist(&second);
}

TEST_F(DebugMsg, WithTheBoardSwitchedOffAndNoOutputNothingIsShown)
{
    BoardOff();
    EXPECT_EQ(QzFun::oth::QzAcutPrintf_T(QZE::eUrgent, L"%s", L"lost"), -5001);
    EXPECT_EQ(host::sim::moduleWindowCount(), 0) << "no board was made";
    EXPECT_TRUE(host::sim::shown(Shown::CommandLine).empty());
}

TEST_F(DebugMsg, ReleaseLeavesRegisteredOutputsToTheirOwners)
{
    auto* recorder = new CRecorder(0);
    CManagerMsgOutType::Intance()->Regist(recorder);
    CManagerMsgOutType::Release();
    EXPECT_EQ(CManagerMsgOutType::s_pManagerMsgOutType, nullptr);
    recorder->Print(Message(L"still here", QZE::eLow));
    EXPECT_EQ(recorder->received.size(), 1u);
    delete recorder;
}

TEST_F(DebugMsg, GeometryDumpsPrintNothing)
{
    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(1, 2, 3));
    QzFun::oth::Print(AcGePoint3d(1, 2, 3), L"p");
    QzFun::oth::Print(AcGeVector2d(1, 2), L"");
    QzFun::oth::Print(2.5, L"d");
    QzFun::oth::Print(pts, L"pts");
    QzFun::oth::Print(static_cast<AcDbPolyline*>(nullptr), L"pl");
    QzFun::oth::Print(AcDbObjectId(), L"pl");
    EXPECT_TRUE(host::sim::shown().empty());
}

}  // namespace
