// System variables: typed reads that check the host's value type, typed writes, the
// save-and-restore stack and the CQZSystemVar guard.
#include <companion/QZBaseOpr.h>
#include <host/sim/ed.h>
#include <host/sim/win.h>

#include "QzTestFixture.h"
#include "qzbase/frame/QzPath.h"
#include "qzbase/frame/QzSysVar.h"
#include "qzbase/frame/QzSysVarGuard.h"
#include "qzbase/frame/QzSysVarStack.h"

using namespace QzFun::cad;

namespace {

class SysVarTest : public QzLibTest {
protected:
    static int Short(const wchar_t* name)
    {
        int value = -999;
        EXPECT_EQ(Acad::eOk, getSysVar(name, value)) << "reading a 16-bit variable";
        return value;
    }
};

TEST_F(SysVarTest, IntegerReadGivesTheHostValueAndUnknownNamesFail)
{
    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(37)));
    int value = -1;
    EXPECT_EQ(Acad::eOk, getSysVar(L"OSMODE", value));
    EXPECT_EQ(37, value);

    ASSERT_TRUE(host::sim::setVar(L"DELOBJ", short(-2)));
    EXPECT_EQ(Acad::eOk, getSysVar(L"delobj", value));
    EXPECT_EQ(-2, value) << "a negative 16-bit value is sign-extended";

    value = 4242;
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"NOSUCHVARIABLE", value));
    EXPECT_EQ(4242, value);
}

// Each read asks for one type; a variable of another type fails and leaves the output
// alone (a text read of a number must not take the number for a text pointer, and a
// number read of a text must free the host's copy of the text).
TEST_F(SysVarTest, ReadOfAVariableOfAnotherTypeIsRefusedAndChangesNothing)
{
    CString text(L"sentinel");
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"OSMODE", text));
    EXPECT_EQ(CString(L"sentinel"), text);
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"VIEWSIZE", text));
    EXPECT_EQ(CString(L"sentinel"), text);

    int number = 77;
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"CLAYER", number));
    EXPECT_EQ(77, number);
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"VIEWSIZE", number));
    EXPECT_EQ(77, number);

    double real = 1.25;
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"CMDECHO", real));
    EXPECT_EQ(1.25, real);

    AcGePoint3d point(9, 9, 9);
    EXPECT_EQ(Acad::eInvalidInput, getSysVar(L"DWGNAME", point));
    EXPECT_EQ(AcGePoint3d(9, 9, 9), point);
}

TEST_F(SysVarTest, EveryValueTypeRoundTrips)
{
    EXPECT_EQ(Acad::eOk, setSysVar(L"PLINEWID", 2.5));
    EXPECT_EQ(Acad::eOk, setSysVar(L"MODEMACRO", L"轴网 绘制"));
    EXPECT_EQ(Acad::eOk, setSysVar(L"LASTPOINT", AcGePoint3d(1, 2, 3)));
    EXPECT_EQ(Acad::eOk, setSysVar(L"SNAPUNIT", AcGePoint2d(4, 5)));
    EXPECT_EQ(Acad::eOk, setSysVar(L"PICKBOX", 7));

    double real = 0;
    EXPECT_EQ(Acad::eOk, getSysVar(L"PLINEWID", real));
    EXPECT_EQ(2.5, real);
    CString text;
    EXPECT_EQ(Acad::eOk, getSysVar(L"MODEMACRO", text));
    EXPECT_EQ(CString(L"轴网 绘制"), text);
    AcGePoint3d p3;
    EXPECT_EQ(Acad::eOk, getSysVar(L"LASTPOINT", p3));
    EXPECT_EQ(AcGePoint3d(1, 2, 3), p3);
    AcGePoint2d p2;
    EXPECT_EQ(Acad::eOk, getSysVar(L"SNAPUNIT", p2));
    EXPECT_EQ(AcGePoint2d(4, 5), p2);
    EXPECT_EQ(7, Short(L"PICKBOX"));

    // A 2D read takes x and y of a 3D variable; a 3D read of a 2D one has z 0.
    EXPECT_EQ(Acad::eOk, getSysVar(L"LASTPOINT", p2));
    EXPECT_EQ(AcGePoint2d(1, 2), p2);
    EXPECT_EQ(Acad::eOk, getSysVar(L"SNAPUNIT", p3));
    EXPECT_EQ(AcGePoint3d(4, 5, 0), p3);
}

TEST_F(SysVarTest, RefusedWritesAnswerInvalidInput)
{
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"NOSUCHVARIABLE", 1));
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"CMDECHO", 1.0));  // wrong type
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"ACADVER", L"x"));  // read-only
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"MODEMACRO", static_cast<const wchar_t*>(nullptr)));
    host::sim::failNext(host::sim::Fault::SetVar, RTREJ);
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"CMDECHO", 0));
    EXPECT_EQ(1, Short(L"CMDECHO"));
}

// What setSysVar writes for an int outside 16 bits (a 32-bit value) reads back into an int.
TEST_F(SysVarTest, RegressionThirtyTwoBitVariableReadsBackIntoAnInt)
{
    resbuf value{};
    value.restype = RTLONG;
    value.resval.rlong = 5;
    host::sim::defineVar(L"QZLONGVAR", value, false);
    int got = -1;
    EXPECT_EQ(Acad::eOk, getSysVar(L"QZLONGVAR", got));
    EXPECT_EQ(5, got);
    for (int v : {70000, -40000, 2147483647}) {
        ASSERT_EQ(Acad::eOk, setSysVar(L"QZLONGVAR", v)) << v;
        got = -1;
        EXPECT_EQ(Acad::eOk, getSysVar(L"QZLONGVAR", got)) << v;
        EXPECT_EQ(v, got);
    }
    host::sim::removeVar(L"QZLONGVAR");
}

// An int that does not fit in 16 bits must not be set as the wrapped number (70000
// would become 4464).
TEST_F(SysVarTest, IntegerOutsideTheSixteenBitRangeIsNotWrapped)
{
    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(37)));
    EXPECT_EQ(Acad::eInvalidInput, setSysVar(L"OSMODE", 70000));
    EXPECT_EQ(37, Short(L"OSMODE"));
    {
        SdSysVarStack stack;
        stack.push(L"OSMODE", -40000);
        EXPECT_EQ(37, Short(L"OSMODE"));
    }
    EXPECT_EQ(37, Short(L"OSMODE"));
    EXPECT_EQ(Acad::eOk, setSysVar(L"OSMODE", 32767));
    EXPECT_EQ(32767, Short(L"OSMODE"));
}

TEST_F(SysVarTest, StackRestoresNestedPushesNewestFirst)
{
    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(33)));
    {
        SdSysVarStack stack;
        stack.push(L"OSMODE", 5);
        EXPECT_EQ(5, Short(L"OSMODE"));
        stack.push(L"OSMODE", 7);
        EXPECT_EQ(7, Short(L"OSMODE"));
        EXPECT_EQ(2, stack.count());

        stack.pop(L"OSMODE");  // restores what the second push saved
        EXPECT_EQ(5, Short(L"OSMODE"));
        EXPECT_EQ(1, stack.count());
        stack.push(L"OSMODE", 9);
    }
    EXPECT_EQ(33, Short(L"OSMODE"));
}

TEST_F(SysVarTest, PushingTheSameValueTwiceEndsAtTheFirstValue)
{
    {
        SdSysVarStack stack;
        stack.push(L"CMDECHO", 0);
        stack.push(L"CMDECHO", 0);
        EXPECT_EQ(0, Short(L"CMDECHO"));
    }
    EXPECT_EQ(1, Short(L"CMDECHO"));
}

TEST_F(SysVarTest, PopMatchesTheNameExactly)
{
    SdSysVarStack stack;
    stack.push(L"CMDECHO", 0);
    stack.pop(L"cmdecho");
    EXPECT_EQ(1, stack.count());
    EXPECT_EQ(0, Short(L"CMDECHO"));
    stack.pop(L"CMDECHO");
    EXPECT_EQ(0, stack.count());
    EXPECT_EQ(1, Short(L"CMDECHO"));
    stack.pop(L"CMDECHO");  // nothing left: nothing happens
}

TEST_F(SysVarTest, StackSavesAndRestoresTextsAndPointsAndSaveOnlyEntries)
{
    ASSERT_TRUE(host::sim::setVar(L"MODEMACRO", L"原来"));
    {
        SdSysVarStack stack;
        stack.push(L"MODEMACRO", L"临时");
        stack.push(L"LASTPOINT", AcGePoint3d(1, 1, 1));
        stack.push(L"SNAPUNIT", AcGePoint2d(2, 2));
        stack.push(L"PLINEWID", 3.0);
        stack.push(L"PICKBOX");  // saved only
        EXPECT_EQ(Acad::eOk, setSysVar(L"PICKBOX", 9));
        CString text;
        getSysVar(L"MODEMACRO", text);
        EXPECT_EQ(CString(L"临时"), text);
    }
    CString text;
    getSysVar(L"MODEMACRO", text);
    EXPECT_EQ(CString(L"原来"), text);
    AcGePoint3d p3;
    getSysVar(L"LASTPOINT", p3);
    EXPECT_EQ(AcGePoint3d(0, 0, 0), p3);
    AcGePoint2d p2;
    getSysVar(L"SNAPUNIT", p2);
    EXPECT_EQ(AcGePoint2d(10, 10), p2);
    double real = -1;
    getSysVar(L"PLINEWID", real);
    EXPECT_EQ(0.0, real);
    EXPECT_EQ(3, Short(L"PICKBOX"));
}

TEST_F(SysVarTest, EntriesAreTrackedWhileTheyLive)
{
    const int before = CQZMemoryManager::Instance()->LiveCount();
    {
        SdSysVarStack stack;
        stack.push(L"CMDECHO", 0);
        stack.push(L"OSMODE", 0);
        EXPECT_EQ(before + 2, CQZMemoryManager::Instance()->LiveCount());
        stack.pop(L"OSMODE");
        EXPECT_EQ(before + 1, CQZMemoryManager::Instance()->LiveCount());
    }
    EXPECT_EQ(before, CQZMemoryManager::Instance()->LiveCount());
}

TEST_F(SysVarTest, AnEntryThatCouldNotReadItsVariableNeitherSetsNorRestores)
{
    {
        SdSysVarStack stack;
        host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
        stack.push(L"CMDECHO", 0);
        EXPECT_EQ(1, Short(L"CMDECHO")) << "nothing set without a saved value";
        ASSERT_TRUE(host::sim::setVar(L"CMDECHO", short(0)));
        stack.push(L"NOSUCHVARIABLE", 1);
    }
    EXPECT_EQ(0, Short(L"CMDECHO")) << "nothing restored";
}

TEST_F(SysVarTest, GuardRestoresWhatItsSettersChanged)
{
    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(37)));
    ASSERT_TRUE(host::sim::setVar(L"SNAPMODE", short(1)));
    {
        CQZSystemVar guard;
        guard.SetOsMode(0);
        guard.SetSnapMode(0);
        EXPECT_EQ(0, Short(L"OSMODE"));
        EXPECT_EQ(0, Short(L"SNAPMODE"));
    }
    EXPECT_EQ(37, Short(L"OSMODE"));
    EXPECT_EQ(1, Short(L"SNAPMODE"));
}

TEST_F(SysVarTest, GuardWithoutSettersChangesNothing)
{
    {
        CQZSystemVar guard;
        ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(12)));
        guard.SetVar(L"OSMODE", 3);  // saves, but is not restored
    }
    EXPECT_EQ(3, Short(L"OSMODE"));
}

TEST_F(SysVarTest, GuardAfterTwoSetterCallsRestoresTheValueBeforeTheSecond)
{
    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(37)));
    {
        CQZSystemVar guard;
        guard.SetOsMode(1);
        guard.SetOsMode(2);
    }
    EXPECT_EQ(1, Short(L"OSMODE"));
}

TEST_F(SysVarTest, GuardDoesNotRestoreAValueItNeverRead)
{
    {
        CQZSystemVar guard;
        host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
        guard.SetOsMode(0);
        ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(99)));
    }
    EXPECT_EQ(99, Short(L"OSMODE")) << "no value was read, so none is written back";

    ASSERT_TRUE(host::sim::setVar(L"OSMODE", short(37)));
    {
        CQZSystemVar guard;
        guard.SetOsMode(1);
        host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
        guard.SetOsMode(2);
    }
    EXPECT_EQ(37, Short(L"OSMODE")) << "the value read by the first call is kept";
}

TEST_F(SysVarTest, GuardReadsIntegersAndSetsTheStatusBarText)
{
    CQZSystemVar guard;
    int value = -1;
    EXPECT_EQ(1, guard.GetVar(L"cmdecho", value));
    EXPECT_EQ(1, value);
    value = 55;
    EXPECT_EQ(0, guard.GetVar(L"NOSUCHVARIABLE", value));
    EXPECT_EQ(55, value);

    guard.SetModeMacro(L"正在绘制");
    CString text;
    getSysVar(L"MODEMACRO", text);
    EXPECT_EQ(CString(L"正在绘制"), text);
}

TEST_F(SysVarTest, Is3DModeTellsPlanViewsFromOthers)
{
    CQZSystemVar guard;
    EXPECT_EQ(0, guard.Is3DMode());
    const double down[3] = {0, 0, -1}, slanted[3] = {1, 1, 1}, origin[3] = {0, 0, 0};
    ASSERT_TRUE(host::sim::setViewDirection(down, origin, 0));
    EXPECT_EQ(0, guard.Is3DMode());
    ASSERT_TRUE(host::sim::setViewDirection(slanted, origin, 0));
    EXPECT_EQ(1, guard.Is3DMode());
    host::sim::failNext(host::sim::Fault::GetVar, RTERROR);
    EXPECT_EQ(0, guard.Is3DMode());
}

// ---- folders of modules and of the host program ---------------------------------------

TEST_F(SysVarTest, ModelPathIsTheModulesFolderWithItsBackslash)
{
    HINSTANCE module = host::sim::registerModule(L"C:\\app\\x.arx");
    CString folder(L"sentinel");
    EXPECT_EQ(1, GetModelPath(module, folder));
    EXPECT_EQ(CString(L"C:\\app\\"), folder);
    host::sim::unregisterModule(module);
}

TEST_F(SysVarTest, ModelPathOfANullModuleIsTheHostProgramsFolder)
{
    wchar_t name[1024] = {};
    const DWORD length = GetModuleFileNameW(nullptr, name, 1024);
    ASSERT_GT(length, 0u);
    CString expected(name);
    expected = expected.Left(expected.ReverseFind(L'\\') + 1);

    CString folder;
    EXPECT_EQ(1, GetModelPath(nullptr, folder));
    EXPECT_EQ(expected, folder);
    CString cad(L"sentinel");
    EXPECT_EQ(1, GetCadPath(cad));
    EXPECT_EQ(expected, cad);
}

TEST_F(SysVarTest, ModelPathOfAnUnknownModuleIsEmpty)
{
    HINSTANCE module = host::sim::registerModule(L"C:\\gone\\y.arx");
    host::sim::unregisterModule(module);
    CString folder(L"sentinel");
    EXPECT_EQ(0, GetModelPath(module, folder));
    EXPECT_TRUE(folder.IsEmpty());
}

// A file name longer than the first buffer of 250 characters must not be cut: a cut name
// would give a wrong folder for the logs and the configuration file.
TEST_F(SysVarTest, ModelPathOfALongFileNameIsNotCut)
{
    CString deep(L"C:\\");
    for (int i = 0; i < 40; ++i)
        deep += L"文件夹层级abc\\";
    ASSERT_GT(deep.GetLength(), 300);
    HINSTANCE module = host::sim::registerModule(deep + L"QzBase18_x64.arx");
    CString folder;
    EXPECT_EQ(1, GetModelPath(module, folder));
    EXPECT_EQ(deep, folder);
    host::sim::unregisterModule(module);
}

}  // namespace
