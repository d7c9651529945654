// The allocation tracker, the narrowing casts and the scoped timer.
#include "companion/QZBaseOpr.h"

#include <climits>
#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "host/win/time.h"

// ---- allocation tracker ----------------------------------------------------------------

struct CQZMemoryManager::Impl {
    struct Place {
        unsigned long long order;  // registration order, for a stable listing
        std::string file;
        int line;
    };
    mutable std::mutex lock;
    // Keyed by address alone and never dereferenced, so an entry may outlive its object. An
    // address reused without a removal in between shows up as a duplicate add.
    std::unordered_map<const void*, Place> live;
    unsigned long long nextOrder = 0;
    int strayRemovals = 0;
    int duplicateAdds = 0;
};

CQZMemoryManager::CQZMemoryManager() : m_impl(new Impl) {}

CQZMemoryManager::~CQZMemoryManager() { delete m_impl; }

CQZMemoryManager* CQZMemoryManager::Instance()
{
    // Never destroyed: objects may be unregistered from static destructors of other
    // modules after this one's statics would be gone.
    static CQZMemoryManager* const s_instance = new CQZMemoryManager;
    return s_instance;
}

void* CQZMemoryManager::AddMemoryInfo(void* object, const char* file, int line)
{
    if (object == nullptr)
        return nullptr;
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // The number is drawn under the lock, so no two live entries share one. A null file becomes ""
    // because a std::string cannot be built from a null pointer.
    Impl::Place place{m_impl->nextOrder++, file != nullptr ? file : "", line};
    auto found = m_impl->live.find(object);
    if (found != m_impl->live.end()) {
        // A second add of the same address replaces place and order: adding A, B, A leaves two
        // live entries, listed B then A, and one duplicate add.
        ++m_impl->duplicateAdds;
        found->second = std::move(place);
    } else {
        m_impl->live.emplace(object, std::move(place));
    }
    return object;
}

void CQZMemoryManager::RemoveMemoryInfo(const void* object, const char* /*file*/, int /*line*/)
{
    if (object == nullptr)
        return;
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // Erase returns how many entries went, so 0 means the address was never added, was already
    // removed or was dropped by Clear.
    if (m_impl->live.erase(object) == 0)
        ++m_impl->strayRemovals;
}

int CQZMemoryManager::LiveCount() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return static_cast<int>(m_impl->live.size());
}

std::vector<CQZMemoryManager::Entry> CQZMemoryManager::Entries() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // The hash map has no useful order, so the entries are sorted through a map keyed by
    // registration number. Emplace would drop an entry whose number repeated.
    std::map<unsigned long long, Entry> ordered;
    for (const auto& item : m_impl->live)
        ordered.emplace(item.second.order, Entry{item.first, item.second.file, item.second.line});
    std::vector<Entry> result;
    result.reserve(ordered.size());
    for (auto& item : ordered)
        result.push_back(std::move(item.second));
    return result;
}

bool CQZMemoryManager::Contains(const void* object) const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->live.count(object) != 0;
}

int CQZMemoryManager::StrayRemovals() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->strayRemovals;
}

int CQZMemoryManager::DuplicateAdds() const
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->duplicateAdds;
}

void CQZMemoryManager::Clear()
{
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->live.clear();
    // Restarting at 0 is sound only because the live entries go under the same lock; leftover ones
    // could share numbers with new ones and vanish from Entries.
    m_impl->nextOrder = 0;
    m_impl->strayRemovals = 0;
    m_impl->duplicateAdds = 0;
}

// ---- casts -----------------------------------------------------------------------------

namespace QzCast {
// The comparison is made unsigned, before the cast, so large values saturate instead of turning
// negative: 3000000000 gives 2147483647.
int ToInt(unsigned int value) { return value > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(value); }
int ToInt(unsigned long value) { return value > static_cast<unsigned long>(INT_MAX) ? INT_MAX : static_cast<int>(value); }
int ToInt(unsigned __int64 value)
{
    return value > static_cast<unsigned __int64>(INT_MAX) ? INT_MAX : static_cast<int>(value);
}
}  // namespace QzCast

// ---- scoped timer ----------------------------------------------------------------------

namespace {
struct TimingTotals {
    int count = 0;
    unsigned __int64 milliseconds = 0;
};
std::mutex g_timingLock;
// Callers hold g_timingLock while they use the returned reference. The table is never deleted, so
// it still exists for a timer that ends during program exit.
std::map<std::pair<std::wstring, std::wstring>, TimingTotals>& timingTable()
{
    static auto* table = new std::map<std::pair<std::wstring, std::wstring>, TimingTotals>;
    return *table;
}
}  // namespace

CTiming::CTiming(const CString& name, bool bEnable, const CString& group, bool bDetail)
    : m_name(name), m_group(group), m_enabled(bEnable), m_detail(bDetail),
      m_start(bEnable ? GetTickCount64() : 0)
{
}

CTiming::~CTiming()
{
    if (!m_enabled)
        return;
    // The clock is read before the lock, so waiting for other threads does not count as measured
    // time.
    const unsigned __int64 now = GetTickCount64();
    std::lock_guard<std::mutex> guard(g_timingLock);
    // The first use of a group and name pair creates zeroed totals; later timers with the same
    // pair add to them.
    TimingTotals& totals = timingTable()[{m_group.str(), m_name.str()}];
    ++totals.count;
    // The difference is unsigned, so an end before the start would wrap to a huge value; it counts
    // as 0 instead.
    totals.milliseconds += now >= m_start ? now - m_start : 0;
}

bool CTiming::GetStatistics(const CString& group, const CString& name, int& count,
                            unsigned __int64& totalMilliseconds)
{
    std::lock_guard<std::mutex> guard(g_timingLock);
    // A lookup with find, unlike the brackets in the destructor, creates no entry for an unknown
    // pair; both outputs then keep their values.
    auto found = timingTable().find({group.str(), name.str()});
    if (found == timingTable().end())
        return false;
    count = found->second.count;
    totalMilliseconds = found->second.milliseconds;
    return true;
}

void CTiming::ClearStatistics()
{
    std::lock_guard<std::mutex> guard(g_timingLock);
    timingTable().clear();
}
