// The leak check every test program installs: a count that grew during a test fails it
// with what was left; a count that stayed or fell does not.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "leak_check.h"

namespace {

long g_count = 0;

TEST(LeakCheck, OnlyACountThatGrewFailsTheTest)
{
    struct Case {
        const char* name;
        long before, after;
        int failures;
    };
    const Case cases[] = {
        {"unchanged", 3, 3, 0},
        {"released more than it made", 3, 1, 0},
        {"left one behind", 3, 4, 1},
    };
    const ::testing::TestInfo* self = ::testing::UnitTest::GetInstance()->current_test_info();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qztest::LeakCheckListener listener({{"things", [] { return g_count; }, [] { return std::string(": a thing"); }}});
        ::testing::TestPartResultArray failures;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
            g_count = c.before;
            listener.OnTestStart(*self);
            g_count = c.after;
            listener.OnTestEnd(*self);
        }
        ASSERT_EQ(failures.size(), c.failures);
        if (c.failures) {
            EXPECT_NE(std::string(failures.GetTestPartResult(0).message())
                          .find("leak check: things left after the test: 1: a thing"),
                      std::string::npos);
        }
    }
    g_count = 0;
}

}  // namespace
