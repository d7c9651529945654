// The counts the host reports for the leak check (leak_check.h), by area: files and
// resbufs (the Win32 layer), open objects (the database) and selection sets (the
// editor); and the allocation tracker of the companion libraries. A test program takes
// the areas it links (QZ_LEAK_CHECK_DB, _ED and _TRACKER, set by the build).
#pragma once

#include <string>
#include <vector>

#include "leak_check.h"

#ifdef QZ_LEAK_CHECK_DB
#include "host/sim/db.h"
#endif
#ifdef QZ_LEAK_CHECK_ED
#include "host/sim/ed.h"
#endif
#ifdef QZ_LEAK_CHECK_TRACKER
#include "companion/QZBaseOpr.h"
#endif
#include "host/sim/rb.h"
#include "host/sim/win.h"

namespace qztest {

inline std::vector<LeakProbe> hostProbes()
{
    std::vector<LeakProbe> probes = {
        {"open files", [] { return static_cast<long>(host::sim::openFileCount()); }},
        {"resbuf nodes", [] { return host::sim::rbLive().nodes; }},
        {"resbuf strings", [] { return host::sim::rbLive().strings; }},
        {"resbuf chunks", [] { return host::sim::rbLive().chunks; }},
    };
#ifdef QZ_LEAK_CHECK_DB
    probes.push_back({"open database objects",
                      [] { return static_cast<long>(host::sim::openObjects().size()); },
                      [] {
                          std::string list;
                          for (const host::sim::OpenObjectInfo& o : host::sim::openObjects())
                              list += "\n  " + std::string(o.className.begin(), o.className.end()) +
                                      " (opens: " + std::to_string(o.count) + ")";
                          return list;
                      }});
#endif
#ifdef QZ_LEAK_CHECK_ED
    probes.push_back({"open selection sets", [] { return static_cast<long>(host::sim::openSelectionSets()); }});
#endif
#ifdef QZ_LEAK_CHECK_TRACKER
    probes.push_back({"objects registered with the allocation tracker",
                      [] { return static_cast<long>(CQZMemoryManager::Instance()->LiveCount()); },
                      [] {
                          std::string list;
                          for (const auto& entry : CQZMemoryManager::Instance()->Entries())
                              list += "\n  " + entry.file + ":" + std::to_string(entry.line);
                          return list;
                      }});
#endif
    return probes;
}

}  // namespace qztest
