// The command line records what acutPrintf prints and acedAlert shows.
#include <gtest/gtest.h>

#include "host/arx.h"
#include "host/sim/sim.h"

namespace {

// Drives the two text outputs of the host and reads back what the simulation recorded. The
// recorded items live in the session, so the fixture resets it and empties the list before each
// test; otherwise the exact counts would include earlier text.
class CmdLine : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); host::sim::clearShown(); }
};

TEST_F(CmdLine, PrintfFormatsWideAndRecordsCommandLineText)
{
    // 1 << 40 needs more than 32 bits, so a conversion that read only the low half would print 0.
    EXPECT_EQ(RTNORM, acutPrintf(L"\n%s=%d %I64d", L"层", 7, static_cast<long long>(1) << 40));
    EXPECT_EQ(std::wstring(L"\n层=7 1099511627776"), host::sim::commandLine());
    ASSERT_EQ(1u, host::sim::shown().size());
    EXPECT_EQ(host::sim::Shown::CommandLine, host::sim::shown()[0].kind);
}

TEST_F(CmdLine, PrintfWithNullFormatPrintsNothing)
{
    EXPECT_EQ(RTNORM, acutPrintf(nullptr));
    EXPECT_TRUE(host::sim::shown().empty());
}

TEST_F(CmdLine, AlertIsRecordedAsAlertNotOnTheCommandLine)
{
    EXPECT_EQ(RTNORM, acedAlert(L"出错了"));
    EXPECT_EQ(std::vector<std::wstring>{L"出错了"}, host::sim::shown(host::sim::Shown::Alert));
    EXPECT_TRUE(host::sim::commandLine().empty());
}

}  // namespace
