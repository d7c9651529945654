// The log of changed objects that host caches read (see host/db/detail/changes.h).
#include "host/db/detail/changes.h"

namespace host::db::detail {
namespace {

// More changes than this between two reads: the reader starts again instead.
constexpr std::size_t kMaxLogged = 1u << 16;

struct ChangeLog {
    bool on = false;
    bool overflowed = false;
    std::vector<Adesk::IntDbId> numbers;
    std::uint64_t epoch = 1;
};

ChangeLog& log()
{
    static ChangeLog l;
    return l;
}

}  // namespace

void trackChanges(bool on)
{
    ChangeLog& l = log();
    l.on = on;
    l.numbers.clear();
    l.overflowed = false;
}

std::vector<Adesk::IntDbId> takeChanges(bool& overflowed)
{
    ChangeLog& l = log();
    overflowed = l.overflowed;
    l.overflowed = false;
    std::vector<Adesk::IntDbId> out;
    out.swap(l.numbers);
    return out;
}

std::uint64_t databaseEpoch()
{
    return log().epoch;
}

void noteChanged(Adesk::IntDbId number)
{
    ChangeLog& l = log();
    if (!l.on || l.overflowed)
        return;
    if (l.numbers.size() >= kMaxLogged) {
        l.numbers.clear();
        l.overflowed = true;
        return;
    }
    l.numbers.push_back(number);
}

void noteDatabaseEvent()
{
    ++log().epoch;
}

}  // namespace host::db::detail
