// The host clock behind GetLocalTime, GetSystemTime and CTime: a fixed default in a
// fresh session, settable and runnable, and CTime's failure values when the local
// conversion fails.
#include <gtest/gtest.h>

#include "host/afx.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Pins down the simulated clock that the Win32 time calls and CTime both read. The clock, its UTC
// offset and the failure switch are state shared by the whole process, so the fixture resets the
// session before and after each test. Tests then set, advance or run the clock through host::sim
// and read the result back through the public calls. CTime keeps an absolute count of seconds and
// turns it into local fields only when asked.
class Clock : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    void TearDown() override { host::sim::resetSession(); }
};

TEST_F(Clock, FreshSessionReadsTheDefaultLocalTime)
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2024);
    EXPECT_EQ(st.wMonth, 3);
    EXPECT_EQ(st.wDay, 5);
    EXPECT_EQ(st.wDayOfWeek, 2);  // a Tuesday
    EXPECT_EQ(st.wHour, 7);
    EXPECT_EQ(st.wMinute, 8);
    EXPECT_EQ(st.wSecond, 9);
    CTime t = CTime::GetCurrentTime();
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 3);
    EXPECT_EQ(t.GetDay(), 5);
    EXPECT_EQ(t.GetHour(), 7);
    EXPECT_EQ(t.GetMinute(), 8);
    EXPECT_EQ(t.GetSecond(), 9);
    EXPECT_EQ(t.GetDayOfWeek(), 3);  // CTime counts Sunday as 1
}

TEST_F(Clock, SystemTimeIsUtcBehindTheLocalOffset)
{
    SYSTEMTIME st;
    GetSystemTime(&st);
    // 07:08:09 on 5 March less eight hours is 23:08:09 on 4 March, so the day changes as well as
    // the hour.
    EXPECT_EQ(st.wDay, 4);
    EXPECT_EQ(st.wHour, 23);  // UTC+8 in a fresh session
    EXPECT_EQ(CTime::GetCurrentTime().GetTime(), 1709593689);
}

TEST_F(Clock, SetClockFixesAnyLocalDateAndTime)
{
    host::sim::setClock({2031, 12, 31, 23, 59, 58, 999});
    CTime t = CTime::GetCurrentTime();
    EXPECT_EQ(t.GetYear(), 2031);
    EXPECT_EQ(t.GetMonth(), 12);
    EXPECT_EQ(t.GetDay(), 31);
    EXPECT_EQ(t.GetSecond(), 58);
    // The argument is in milliseconds: 58.999 s plus 1.001 s is exactly 60 s, which carries
    // through minute, hour, day, month and year.
    host::sim::advanceClock(1001);
    SYSTEMTIME st;
    GetLocalTime(&st);
    EXPECT_EQ(st.wYear, 2032);
    EXPECT_EQ(st.wMonth, 1);
    EXPECT_EQ(st.wDay, 1);
    EXPECT_EQ(st.wMilliseconds, 0);
    EXPECT_EQ(CTime(2032, 1, 1, 0, 0, 0), CTime::GetCurrentTime());
}

TEST_F(Clock, LeapDaysAndFieldsRoundTrip)
{
    struct Case {
        const char* name;
        int y, mo, d, h, mi, s, dow;
    } cases[] = {
        {"leap day", 2024, 2, 29, 12, 0, 0, 5},
        {"century non-leap", 2100, 3, 1, 0, 0, 0, 2},
        {"epoch local", 1970, 1, 1, 8, 0, 0, 5},
        {"late", 2999, 12, 31, 23, 59, 59, 3},
    };
    // Each case goes from local fields to seconds and back. 2100 has no 29 February, and 08:00 on
    // 1 January 1970 is second 0 at UTC+8.
    for (const Case& c : cases) {
        CTime t(c.y, c.mo, c.d, c.h, c.mi, c.s);
        EXPECT_EQ(t.GetYear(), c.y) << c.name;
        EXPECT_EQ(t.GetMonth(), c.mo) << c.name;
        EXPECT_EQ(t.GetDay(), c.d) << c.name;
        EXPECT_EQ(t.GetHour(), c.h) << c.name;
        EXPECT_EQ(t.GetMinute(), c.mi) << c.name;
        EXPECT_EQ(t.GetSecond(), c.s) << c.name;
        EXPECT_EQ(t.GetDayOfWeek(), c.dow) << c.name;
    }
}

TEST_F(Clock, FailedLocalConversionGivesZeroDateAndMinusOneTime)
{
    // Only the conversion to local fields fails; the clock itself can still be read.
    host::sim::failLocalTime(true);
    CTime t = CTime::GetCurrentTime();
    std::tm tm;
    EXPECT_EQ(t.GetLocalTm(&tm), nullptr);
    CString line;
    line.Format(L"%d.%d.%d %d:%d:%d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                t.GetMinute(), t.GetSecond());
    // Date getters fall back to 0, which no real date contains, and time getters to -1, because 0
    // is a valid hour, minute or second.
    EXPECT_EQ(line, L"0.0.0 -1:-1:-1");
    EXPECT_EQ(t.GetDayOfWeek(), 0);
    EXPECT_EQ(t.Format(L"%Y"), L"");
    // The reset also clears the failure switch, so the default date can be read again.
    host::sim::resetSession();
    EXPECT_EQ(CTime::GetCurrentTime().GetYear(), 2024);
}

TEST_F(Clock, TimesOutsideTheConvertibleRangeFail)
{
    std::tm tm;
    // Adding the eight hour offset gives -100000 + 28800 = -71200, still before 1970.
    EXPECT_EQ(CTime(-100000).GetLocalTm(&tm), nullptr);
    EXPECT_EQ(CTime(-1).GetGmtTm(&tm), nullptr);
    EXPECT_EQ(CTime(32535215999LL + 1).GetGmtTm(&tm), nullptr);
    EXPECT_EQ(CTime(0).GetLocalTm(nullptr), nullptr);
    EXPECT_EQ(CTime(1899, 1, 1, 0, 0, 0).GetTime(), -1);
    // Month 13 is refused and not carried over into January 2025.
    EXPECT_EQ(CTime(2024, 13, 1, 0, 0, 0).GetTime(), -1);
    EXPECT_NE(CTime(0).GetGmtTm(&tm), nullptr);
    // tm_year counts from 1900, so 70 is 1970.
    EXPECT_EQ(tm.tm_year, 70);
}

TEST_F(Clock, RunningClockMovesForward)
{
    host::sim::runClock();
    ULONGLONG a = GetTickCount64();
    CTime start = CTime::GetCurrentTime();
    host::sim::advanceClock(5000);
    // Real time may pass between the readings, so 5 is a lower bound.
    EXPECT_GE(CTime::GetCurrentTime().GetTime() - start.GetTime(), 5);
    EXPECT_GE(GetTickCount64() - a, 5000u);
}

TEST_F(Clock, UtcOffsetMovesLocalTimeOnly)
{
    CTime now = CTime::GetCurrentTime();
    host::sim::setUtcOffsetMinutes(0);
    EXPECT_EQ(CTime::GetCurrentTime(), now);
    // The value taken under UTC+8 now shows 23 instead of 7, because the offset is applied when a
    // field is read.
    EXPECT_EQ(now.GetHour(), 23);
    EXPECT_EQ(now.Format(L"%Y-%m-%d %H:%M:%S"), L"2024-03-04 23:08:09");
}

}  // namespace
