// The simulation recorder, session resets and fault injection.
#include "host/sim/sim.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace host::sim {
namespace {

struct Hook {
    int level;
    std::function<void()> fn;
};

struct PendingFault {
    int status;
    int count;
    int skip;
};

struct State {
    std::vector<ShownItem> shown;
    std::vector<Hook> hooks;
    std::vector<Hook> shutdownHooks;
    std::map<Fault, PendingFault> faults;
    unsigned session = 0;
};

State& state()
{
    static State s;
    return s;
}

}  // namespace

void record(Shown kind, std::wstring text)
{
    state().shown.push_back({kind, std::move(text)});
}

const std::vector<ShownItem>& shown()
{
    return state().shown;
}

std::vector<std::wstring> shown(Shown kind)
{
    std::vector<std::wstring> out;
    for (const ShownItem& it : state().shown)
        if (it.kind == kind)
            out.push_back(it.text);
    return out;
}

std::wstring commandLine()
{
    std::wstring out;
    for (const ShownItem& it : state().shown)
        if (it.kind == Shown::CommandLine)
            out += it.text;
    return out;
}

void clearShown()
{
    state().shown.clear();
}

void notImplemented(const char* what)
{
    std::wstring text = L"not implemented: ";
    for (const char* p = what; p && *p; ++p)
        text += static_cast<wchar_t>(static_cast<unsigned char>(*p));
    record(Shown::Note, text);
}

namespace {

void insertByLevel(std::vector<Hook>& hooks, int level, std::function<void()> hook)
{
    Hook h{level, std::move(hook)};
    auto at = std::upper_bound(hooks.begin(), hooks.end(), h,
                               [](const Hook& a, const Hook& b) { return a.level < b.level; });
    hooks.insert(at, std::move(h));
}

void runShutdown()
{
    for (const Hook& h : state().shutdownHooks)
        h.fn();
}

}  // namespace

void onReset(int level, std::function<void()> hook)
{
    insertByLevel(state().hooks, level, std::move(hook));
}

void onShutdown(int level, std::function<void()> hook)
{
    insertByLevel(state().shutdownHooks, level, std::move(hook));
}

void resetSession()
{
    State& s = state();
    s.shown.clear();
    s.faults.clear();
    ++s.session;
    for (const Hook& h : s.hooks)
        h.fn();
    // Registered after the hooks first ran, so it runs before the statics those hooks
    // made are destroyed.
    static const bool shutdownRegistered = (std::atexit(runShutdown), true);
    (void)shutdownRegistered;
}

unsigned sessionNumber()
{
    return state().session;
}

void failNext(Fault kind, int status, int count, int skip)
{
    state().faults[kind] = PendingFault{status, count, skip};
}

bool takeFault(Fault kind, int& status)
{
    auto& faults = state().faults;
    auto it = faults.find(kind);
    if (it == faults.end())
        return false;
    if (it->second.skip > 0) {
        --it->second.skip;
        return false;
    }
    status = it->second.status;
    if (--it->second.count <= 0)
        faults.erase(it);
    return true;
}

void clearFaults()
{
    state().faults.clear();
}

}  // namespace host::sim
