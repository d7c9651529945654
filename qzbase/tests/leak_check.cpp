// The leak check after every test of the library's test programs: no database object,
// selection set or file open, no resbuf left, nothing left registered with the allocation tracker.
#define QZ_LEAK_CHECK_DB
#define QZ_LEAK_CHECK_ED
#include <companion/QZBaseOpr.h>
#include "host_probes.h"

namespace {

std::vector<qztest::LeakProbe> probes()
{
    std::vector<qztest::LeakProbe> all = qztest::hostProbes();
    all.push_back({"objects registered with the allocation tracker",
                   [] { return static_cast<long>(CQZMemoryManager::Instance()->LiveCount()); },
                   [] {
                       std::string list;
                       for (const auto& entry : CQZMemoryManager::Instance()->Entries())
                           list += "\n  " + entry.file + ":" + std::to_string(entry.line);
                       return list;
                   }});
    return all;
}

const bool installed = qztest::installLeakCheck(probes());

}  // namespace
