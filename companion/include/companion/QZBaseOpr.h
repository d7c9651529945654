// The maker's base library: the process-wide allocation tracker, narrowing casts and a
// scoped timer.
//
// Every heap object of the library is registered with the tracker right after it is
// created and unregistered right before it is deleted or handed to a database. The
// tracker only records addresses with a source place; it never owns, frees or touches
// the objects themselves.
#pragma once

#include <string>
#include <vector>

#include "host/win/cstring.h"
#include "host/win/types.h"

class CQZMemoryManager {
public:
    // One registration: the object's address and the source place that made it.
    struct Entry {
        const void* object;
        std::string file;
        int line;
    };

    // The process-wide tracker; never null. It lives until the process ends.
    static CQZMemoryManager* Instance();

    // Records a freshly created object with the caller's source file and line and returns
    // the pointer unchanged. A null object is not recorded and comes back null. Adding an
    // address that is already recorded updates its place (counted in DuplicateAdds).
    void* AddMemoryInfo(void* object, const char* file, int line);
    // Typed form, so that `p = Instance()->AddMemoryInfo(new T, __FILE__, __LINE__)` keeps
    // the type of p.
    template <class T>
    T* AddMemoryInfo(T* object, const char* file, int line)
    {
        AddMemoryInfo(const_cast<void*>(static_cast<const void*>(object)), file, line);
        return object;
    }
    // Forgets an object that is about to be deleted or handed on; the object itself is
    // not touched. A null pointer does nothing; an address that is not recorded changes
    // no entry and is counted in StrayRemovals.
    void RemoveMemoryInfo(const void* object, const char* file, int line);

    // ---- diagnostics ---------------------------------------------------------------------
    // Number of objects recorded now.
    int LiveCount() const;
    // The recorded objects in the order they were added.
    std::vector<Entry> Entries() const;
    // True when the address is recorded now.
    bool Contains(const void* object) const;
    // Removals of addresses that were not recorded, since the last Clear.
    int StrayRemovals() const;
    // Additions of addresses that were already recorded, since the last Clear.
    int DuplicateAdds() const;
    // Forgets every entry and resets the counters (a fresh test session).
    void Clear();

private:
    CQZMemoryManager();
    ~CQZMemoryManager();
    CQZMemoryManager(const CQZMemoryManager&) = delete;
    CQZMemoryManager& operator=(const CQZMemoryManager&) = delete;

    struct Impl;
    Impl* m_impl;  // owned
};

namespace QzCast {
// A count as a signed int: the same value when it fits, INT_MAX (2147483647) when it is
// larger, so that a huge count never turns negative.
int ToInt(unsigned int value);
int ToInt(unsigned long value);
int ToInt(unsigned __int64 value);
}  // namespace QzCast

// A scoped timer: it measures the time from its construction to its destruction on the
// host's clock and adds it to a process-wide table per group and name. It changes nothing
// that the caller sees (no output, no files).
class CTiming {
public:
    // name and group label the measurement; bEnable false makes the timer do nothing;
    // bDetail is accepted and kept (the table records the same either way).
    CTiming(const CString& name, bool bEnable, const CString& group, bool bDetail);
    CTiming(const CTiming&) = delete;
    CTiming& operator=(const CTiming&) = delete;
    virtual ~CTiming();

    // The table: how many timers of that group and name ended, and their total time in
    // milliseconds. False (outputs unchanged) when none has ended.
    static bool GetStatistics(const CString& group, const CString& name, int& count,
                              unsigned __int64& totalMilliseconds);
    // Empties the table.
    static void ClearStatistics();

private:
    CString m_name;
    CString m_group;
    bool m_enabled;
    bool m_detail;
    unsigned __int64 m_start;
};
