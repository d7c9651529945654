// The host clock and the time functions read from it. The clock keeps UTC in
// milliseconds, either fixed or running from an anchor; local time is UTC plus a fixed
// offset (no summer time).
#include "host/win/time.h"

#include <chrono>
#include <cwchar>

#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// Supplies system time, tick counts and CTime values from one adjustable Clock. A reading in UTC
// milliseconds passes through split, which turns it into calendar fields; local results add the
// offset first, and local input has it taken off in localToUtcMs. The simulation controls change
// the same Clock, so a change shows in the very next reading. A session reset puts back the
// default reading and offset.
constexpr long long kMsPerDay = 86400000LL;
// The range in which the original runtime converts times (local: a half day earlier).
constexpr long long kMaxTime = 32535215999LL;  // 3000-12-31 23:59:59 UTC
constexpr long long kMinLocal = -43200LL;

// Counts days from 1970-01-01 with years that begin in March, so a leap day falls at the year's
// end. For 2024-03-05: era 5, year of era 24, day of year 4, day of era 8770, and 5 * 146097 +
// 8770 - 719468 = 19787.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted by 399 first to land in the
    // era below.
    long long era = (y >= 0 ? y : y - 399) / 400;
    unsigned yoe = static_cast<unsigned>(y - era * 400);
    unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil: 19787 gives era 5, day of era 8770, year of era 24 and day of year
// 4, hence 5 March 2024.
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    z += 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    unsigned doe = static_cast<unsigned>(z - era * 146097);
    unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the year before, so they get their calendar year back
    // here.
    y += m <= 2;
}

// Unaffected by changes to the machine's date. Only the difference between two readings means
// anything.
long long steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

struct Clock {
    long long utcMs = 0;       // the reading when fixed, or at the anchor when running
    bool running = false;
    long long anchor = 0;      // steady clock at the anchor
    long long startUtcMs = 0;  // the reading when the session started (tick count 0)
    int offsetMinutes = 480;
    bool failLocal = false;

    long long now() const { return running ? utcMs + (steadyMs() - anchor) : utcMs; }
};

// Fields are not range-checked. At an offset of 480, 2024-03-05 07:08:09 becomes 2024-03-04
// 23:08:09 UTC.
long long localToUtcMs(const host::sim::LocalDateTime& t, int offsetMinutes)
{
    long long days = daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day));
    long long ms = days * kMsPerDay + ((t.hour * 60LL + t.minute) * 60 + t.second) * 1000 + t.millisecond;
    return ms - offsetMinutes * 60000LL;
}

Clock& hostClock()
{
    static Clock c;
    return c;
}

void resetClock()
{
    Clock& c = hostClock();
    // Comes first so that the conversion below uses the default offset and not one left by
    // setUtcOffsetMinutes.
    c = Clock();
    c.utcMs = localToUtcMs(host::sim::defaultClock(), c.offsetMinutes);
    // Makes the tick count start at 0 for the session.
    c.startUtcMs = c.utcMs;
}

const bool registered = [] {
    // Gives the clock its reading at start-up, before any session reset has run.
    resetClock();
    host::sim::onReset(0, resetClock);
    return true;
}();

// Rounds down where plain division rounds toward zero: -1 over 1000 gives -1, not 0. Times before
// 1970 need this.
long long floorDiv(long long a, long long b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Splits milliseconds since the epoch into calendar fields.
void split(long long ms, std::tm& tm, int& millis)
{
    long long days = floorDiv(ms, kMsPerDay);
    // Always from 0 to kMsPerDay - 1, thanks to the floor: -1 ms is day -1 with 86399999 ms left,
    // that is 1969-12-31 23:59:59.999.
    long long rest = ms - days * kMsPerDay;
    long long y;
    unsigned m, d;
    civilFromDays(days, y, m, d);
    tm = std::tm();
    tm.tm_year = static_cast<int>(y - 1900);
    tm.tm_mon = static_cast<int>(m) - 1;
    tm.tm_mday = static_cast<int>(d);
    tm.tm_hour = static_cast<int>(rest / 3600000);
    tm.tm_min = static_cast<int>(rest / 60000 % 60);
    tm.tm_sec = static_cast<int>(rest / 1000 % 60);
    // days % 7 can be as low as -6; adding 11 (4 + 7) keeps the sum positive. Day 19787 leaves 5,
    // and 16 % 7 = 2, a Tuesday.
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    tm.tm_yday = static_cast<int>(days - daysFromCivil(y, 1, 1));
    tm.tm_isdst = 0;
    millis = static_cast<int>(rest % 1000);
}

void toSystemTime(long long ms, SYSTEMTIME& st)
{
    std::tm tm;
    int millis;
    split(ms, tm, millis);
    st.wYear = static_cast<WORD>(tm.tm_year + 1900);
    st.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    st.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    st.wDay = static_cast<WORD>(tm.tm_mday);
    st.wHour = static_cast<WORD>(tm.tm_hour);
    st.wMinute = static_cast<WORD>(tm.tm_min);
    st.wSecond = static_cast<WORD>(tm.tm_sec);
    st.wMilliseconds = static_cast<WORD>(millis);
}

CString formatTm(const std::tm* tm, LPCTSTR format)
{
    // A failed conversion arrives as a null tm and so becomes an empty text.
    if (!tm || !format)
        return CString();
    std::wstring buf(256, L'\0');
    for (;;) {
        std::size_t n = std::wcsftime(&buf[0], buf.size(), format, tm);
        // wcsftime answers 0 both for a full buffer and for an empty result. The buffer therefore
        // grows from 256 by fours and gives up once past 65536, while an empty format returns at
        // once.
        if (n > 0 || buf.size() > 65536 || !*format)
            return CString(buf.c_str(), static_cast<int>(n));
        buf.resize(buf.size() * 4);
    }
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME lpSystemTime)
{
    if (lpSystemTime)
        toSystemTime(hostClock().now() + hostClock().offsetMinutes * 60000LL, *lpSystemTime);
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime)
{
    if (lpSystemTime)
        toSystemTime(hostClock().now(), *lpSystemTime);
}

ULONGLONG GetTickCount64()
{
    long long ms = hostClock().now() - hostClock().startUtcMs;
    // A clock set back before the session's start would give a negative count; it is held at 0.
    return ms > 0 ? static_cast<ULONGLONG>(ms) : 0;
}

DWORD GetTickCount()
{
    // Keeps the low 32 bits, so it wraps to 0 after 4294967296 ms, about 49.7 days.
    return static_cast<DWORD>(GetTickCount64());
}

// ---- CTime ----------------------------------------------------------------------------

CTime CTime::GetCurrentTime()
{
    return CTime(floorDiv(hostClock().now(), 1000));
}

CTime::CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST)
{
    (void)nDST;
    // Day 31 passes for every month and the day count carries it over: 31 February 2023 becomes 3
    // March.
    if (nYear < 1900 || nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 ||
        nHour > 23 || nMin < 0 || nMin > 59 || nSec < 0 || nSec > 59) {
        m_time = -1;
        return;
    }
    long long t = localToUtcMs({nYear, nMonth, nDay, nHour, nMin, nSec, 0}, hostClock().offsetMinutes) / 1000;
    // Times before the epoch become -1, the same value as for refused fields. Midnight of
    // 1970-01-01 at an offset of 480 is -28800 seconds, hence -1.
    m_time = t < 0 ? -1 : t;
}

CTime::CTime(const SYSTEMTIME& st, int nDST)
    : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, nDST)
{
}

struct tm* CTime::GetLocalTm(struct tm* ptm) const
{
    if (!ptm || hostClock().failLocal || m_time < kMinLocal || m_time > kMaxTime + 43200)
        return nullptr;
    int millis;
    // Shifting by the offset and then splitting as if it were UTC yields the local fields.
    split((m_time + hostClock().offsetMinutes * 60LL) * 1000, *ptm, millis);
    return ptm;
}

struct tm* CTime::GetGmtTm(struct tm* ptm) const
{
    // Neither the offset nor failLocalTime plays a part here.
    if (!ptm || m_time < 0 || m_time > kMaxTime)
        return nullptr;
    int millis;
    split(m_time * 1000, *ptm, millis);
    return ptm;
}

bool CTime::GetAsSystemTime(SYSTEMTIME& st) const
{
    std::tm tm;
    // Called for its checks alone; on failure st is left untouched. The milliseconds come out as 0
    // because CTime holds whole seconds.
    if (!GetLocalTm(&tm))
        return false;
    toSystemTime((m_time + hostClock().offsetMinutes * 60LL) * 1000, st);
    return true;
}

int CTime::GetYear() const
{
    std::tm tm;
    // Year, month, day and weekday answer 0 on failure, as none of them can be 0; hour, minute and
    // second answer -1, because 0 is a valid reading there.
    return GetLocalTm(&tm) ? tm.tm_year + 1900 : 0;
}

int CTime::GetMonth() const
{
    std::tm tm;
    return GetLocalTm(&tm) ? tm.tm_mon + 1 : 0;
}

int CTime::GetDay() const
{
    std::tm tm;
    return GetLocalTm(&tm) ? tm.tm_mday : 0;
}

int CTime::GetHour() const
{
    std::tm tm;
    return GetLocalTm(&tm) ? tm.tm_hour : -1;
}

int CTime::GetMinute() const
{
    std::tm tm;
    return GetLocalTm(&tm) ? tm.tm_min : -1;
}

int CTime::GetSecond() const
{
    std::tm tm;
    return GetLocalTm(&tm) ? tm.tm_sec : -1;
}

int CTime::GetDayOfWeek() const
{
    std::tm tm;
    // Counts from 1 for Sunday, where tm_wday counts from 0.
    return GetLocalTm(&tm) ? tm.tm_wday + 1 : 0;
}

CString CTime::Format(LPCTSTR format) const
{
    std::tm tm;
    return formatTm(GetLocalTm(&tm), format);
}

CString CTime::FormatGmt(LPCTSTR format) const
{
    std::tm tm;
    return formatTm(GetGmtTm(&tm), format);
}

// ---- simulation controls ----------------------------------------------------------------

namespace host::sim {

LocalDateTime defaultClock()
{
    return {2024, 3, 5, 7, 8, 9, 0};
}

void setClock(const LocalDateTime& local)
{
    Clock& c = hostClock();
    // Read with the offset in force now, so a new offset has to be set first. The session's start
    // stays put, which moves the tick count along with the clock.
    c.utcMs = localToUtcMs(local, c.offsetMinutes);
    c.running = false;
}

void runClock()
{
    Clock& c = hostClock();
    // The present reading must be saved before the anchor moves; otherwise a clock already running
    // would lose the time since its old anchor.
    c.utcMs = c.now();
    c.anchor = steadyMs();
    c.running = true;
}

void advanceClock(long long milliseconds)
{
    // Shifts the base reading, so it works for a fixed and a running clock alike.
    hostClock().utcMs += milliseconds;
}

void setUtcOffsetMinutes(int minutes)
{
    // The UTC reading and the tick count stay as they are; only local results shift.
    hostClock().offsetMinutes = minutes;
}

void failLocalTime(bool fail)
{
    // Makes GetLocalTm fail, and with it the local getters, Format and GetAsSystemTime.
    // GetLocalTime and FormatGmt go on working.
    hostClock().failLocal = fail;
}

}  // namespace host::sim
