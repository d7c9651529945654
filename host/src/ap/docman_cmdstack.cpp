// The command stack of registered commands, kept in the system registry.
#include "host/ap/cmdstack.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

// Keeps registered commands in one process-wide stack that owns them and is published in the
// system registry during static initialization. Commands are identified by group and global name
// together, compared without regard to case, while lookups use the global or the local name alone.
// A session reset empties the stack but keeps the object, so pointers to the stack stay valid
// while pointers to its commands do not.
HOST_RX_NO_CONS(AcEdCommand, AcRxObject)
HOST_RX_NO_CONS(AcEdCommandStack, AcRxObject)

namespace host::ap::detail {
struct CommandStackImpl {
    std::vector<AcEdCommand*> commands;  // owned, in the order registered
};
}  // namespace host::ap::detail

namespace {

// Both names must end together, so LINE matches line but not LINES. b must not be null; callers
// test it with isEmpty() first.
bool sameName(const std::wstring& a, const ACHAR* b)
{
    std::size_t i = 0;
    for (; i < a.size() && b[i] != 0; ++i)
        if (std::towupper(static_cast<wint_t>(a[i])) != std::towupper(static_cast<wint_t>(b[i])))
            return false;
    return i == a.size() && b[i] == 0;
}

bool isEmpty(const ACHAR* s) { return s == nullptr || *s == 0; }

// The host's stack, put into the system registry when the host starts.
AcEdCommandStack* hostStack()
{
    // The initializer runs once, on the first call, so the stack is registered a single time.
    static AcEdCommandStack* stack = [] {
        auto* s = new AcEdCommandStack;  // lives for the process
        acrxSysRegistry()->atPut(ACRX_COMMAND_DOCK, s);
        return s;
    }();
    return stack;
}

const bool s_registered = [] {
    hostStack();
    host::sim::onReset(25, [] { hostStack()->clear(); });
    return true;
}();

}  // namespace

// An empty or null local name falls back to the global one, so a local lookup finds the command
// too. group and global must not be null.
AcEdCommand::AcEdCommand(const ACHAR* group, const ACHAR* global, const ACHAR* local, Adesk::Int32 flags,
                         AcRxFunctionPtr function, HINSTANCE resources)
    : m_group(group), m_global(global), m_local(isEmpty(local) ? global : local), m_flags(flags),
      m_function(function), m_resources(resources)
{
}

AcEdCommand::~AcEdCommand() = default;

AcEdCommandStack::AcEdCommandStack() : m_impl(new host::ap::detail::CommandStackImpl) {}

AcEdCommandStack::~AcEdCommandStack()
{
    clear();
    delete m_impl;
}

void AcEdCommandStack::clear()
{
    for (AcEdCommand* c : m_impl->commands)
        delete c;
    m_impl->commands.clear();
}

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                               const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                               AcRxFunctionPtr functionAddr, AcEdUIContext*, int,
                                               HINSTANCE hResourceHandle, AcEdCommand** cmdPtrRet)
{
    if (isEmpty(cmdGroupName) || isEmpty(cmdGlobalName))
        return Acad::eInvalidInput;
    // The same global name may exist in another group; only the pair has to be unique. Local names
    // are not compared.
    for (AcEdCommand* c : m_impl->commands)
        if (sameName(c->groupName(), cmdGroupName) && sameName(c->globalName(), cmdGlobalName))
            return Acad::eDuplicateKey;
    auto* c = new AcEdCommand(cmdGroupName, cmdGlobalName, cmdLocalName, commandFlags, functionAddr, hResourceHandle);
    m_impl->commands.push_back(c);
    // The stack keeps ownership; the pointer is good until the command is removed or the stack is
    // cleared.
    if (cmdPtrRet != nullptr)
        *cmdPtrRet = c;
    return Acad::eOk;
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* cmdName, bool globalFlag, bool, bool)
{
    if (isEmpty(cmdName))
        return nullptr;
    auto& cs = m_impl->commands;
    // Searched from the newest, so a later registration hides an earlier one. If groups A and B
    // both register LINE in that order, B's is found; removing it brings A's back.
    for (auto it = cs.rbegin(); it != cs.rend(); ++it)
        if (sameName(globalFlag ? (*it)->globalName() : (*it)->localName(), cmdName))
            return *it;
    return nullptr;
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* cmdName) { return lookupCmd(cmdName, true); }
AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* cmdName) { return lookupCmd(cmdName, false); }

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName)
{
    if (isEmpty(cmdGroupName) || isEmpty(cmdGlobalName))
        return Acad::eKeyNotFound;
    auto& cs = m_impl->commands;
    for (auto it = cs.begin(); it != cs.end(); ++it)
        if (sameName((*it)->groupName(), cmdGroupName) && sameName((*it)->globalName(), cmdGlobalName)) {
            // Returning at once is enough, since addCommand() allows one such pair, and necessary,
            // since erase() invalidates the iterator.
            delete *it;
            cs.erase(it);
            return Acad::eOk;
        }
    return Acad::eKeyNotFound;
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName)
{
    if (isEmpty(groupName))
        return Acad::eKeyNotFound;
    auto& cs = m_impl->commands;
    const auto before = cs.size();
    cs.erase(std::remove_if(cs.begin(), cs.end(),
                            [&](AcEdCommand* c) {
                                // The predicate runs once for each command, so each match is
                                // deleted once; the leftover tail is then erased without being
                                // read.
                                if (!sameName(c->groupName(), groupName))
                                    return false;
                                delete c;
                                return true;
                            }),
             cs.end());
    // An unchanged size means that no command belonged to the group.
    return cs.size() == before ? Acad::eKeyNotFound : Acad::eOk;
}

AcEdCommandStack* acedRegCmdsPtr() { return hostStack(); }
