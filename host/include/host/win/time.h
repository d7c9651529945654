// Time: Win32 SYSTEMTIME with GetLocalTime/GetSystemTime, and the framework's CTime.
//
// Every reading comes from the one host clock, which a test can fix, let run or make
// fail its local-time conversion (host::sim, win.h).
#pragma once

#include <ctime>

#include "host/win/cstring.h"
#include "host/win/types.h"

typedef long long __time64_t;

typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;      // 1 to 12
    WORD wDayOfWeek;  // 0 Sunday to 6 Saturday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *PSYSTEMTIME, *LPSYSTEMTIME;

// The clock's reading as local time and as UTC; a null pointer is ignored.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
// Milliseconds of the host clock since the host started (wraps after 49.7 days).
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// A point in time in seconds since 1970-01-01 00:00:00 UTC.
class CTime {
public:
    // The host clock's present reading, to the second.
    static CTime GetCurrentTime();

    CTime() = default;
    CTime(__time64_t time) : m_time(time) {}
    // From local date and time fields; fields out of range (or a time before 1970) give
    // the time -1, as the runtime's mktime answers. nDST is ignored: the host has no
    // summer time.
    CTime(int nYear, int nMonth, int nDay, int nHour, int nMin, int nSec, int nDST = -1);
    CTime(const SYSTEMTIME& st, int nDST = -1);

    __time64_t GetTime() const { return m_time; }

    // Fills *ptm with the local (or UTC) fields and returns ptm; null when ptm is null or
    // the time cannot be converted (the clock's local conversion fails, or the time lies
    // outside 1970 to 3000).
    struct tm* GetLocalTm(struct tm* ptm) const;
    struct tm* GetGmtTm(struct tm* ptm) const;
    // Local fields as a SYSTEMTIME; false when the conversion fails.
    bool GetAsSystemTime(SYSTEMTIME& st) const;

    // Local fields. When the conversion fails, the date fields answer 0 and the time
    // fields -1.
    int GetYear() const;
    int GetMonth() const;      // 1 to 12
    int GetDay() const;        // 1 to 31
    int GetHour() const;       // 0 to 23
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 Sunday to 7 Saturday

    // wcsftime-style text of the local (or UTC) fields; empty when the conversion fails.
    CString Format(LPCTSTR format) const;
    CString FormatGmt(LPCTSTR format) const;

    bool operator==(CTime o) const { return m_time == o.m_time; }
    bool operator!=(CTime o) const { return m_time != o.m_time; }
    bool operator<(CTime o) const { return m_time < o.m_time; }
    bool operator>(CTime o) const { return m_time > o.m_time; }
    bool operator<=(CTime o) const { return m_time <= o.m_time; }
    bool operator>=(CTime o) const { return m_time >= o.m_time; }

private:
    __time64_t m_time = 0;
};
