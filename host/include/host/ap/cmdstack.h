// The command stack: the commands that application modules register with the host,
// by group, with a global and a local name each.
//
// The stack is the system registry's entry "ACAD_REGISTERED_COMMANDS" (acedRegCmds).
// It owns the command records it makes; a record stays valid until its command or group
// is removed. Names match without regard to case. A fresh session starts with no
// registered command.
#pragma once

#include <string>

#include "host/db/errorstatus.h"
#include "host/rx/adesk.h"
#include "host/rx/rxobject.h"
#include "host/win/types.h"

typedef void (*AcRxFunctionPtr)();

#define ACRX_COMMAND_DOCK L"ACAD_REGISTERED_COMMANDS"

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_SESSION 0x00200000

class AcEdUIContext;
namespace host::ap::detail {
struct CommandStackImpl;
}

// One registered command.
class AcEdCommand : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommand);

    // The function the command runs; null when it has none.
    AcRxFunctionPtr functionAddr() const { return m_function; }
    void functionAddr(AcRxFunctionPtr function) { m_function = function; }
    Adesk::Int32 commandFlags() const { return m_flags; }
    const ACHAR* globalName() const { return m_global.c_str(); }
    const ACHAR* localName() const { return m_local.c_str(); }
    const ACHAR* groupName() const { return m_group.c_str(); }
    HINSTANCE resourceHandle() const { return m_resources; }

    // For the command stack only.
    AcEdCommand(const ACHAR* group, const ACHAR* global, const ACHAR* local, Adesk::Int32 flags,
                AcRxFunctionPtr function, HINSTANCE resources);
    ~AcEdCommand() override;
    AcEdCommand(const AcEdCommand&) = delete;
    AcEdCommand& operator=(const AcEdCommand&) = delete;

private:
    std::wstring m_group, m_global, m_local;
    Adesk::Int32 m_flags;
    AcRxFunctionPtr m_function;
    HINSTANCE m_resources;
};

class AcEdCommandStack : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdCommandStack);

    // Registers a command in the group. eOk (the record in *cmdPtrRet when asked);
    // eInvalidInput for a missing group or global name; eDuplicateKey, nothing changed,
    // when the group has a command of that global name already. A missing local name is
    // the global one.
    Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName, const ACHAR* cmdLocalName,
                                 Adesk::Int32 commandFlags, AcRxFunctionPtr functionAddr,
                                 AcEdUIContext* uiContext = nullptr, int fcode = -1,
                                 HINSTANCE hResourceHandle = nullptr, AcEdCommand** cmdPtrRet = nullptr);
    // The command of that global name (lookupLocalCmd: local name) in any group, the
    // most recently registered first; null when there is none.
    AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName);
    AcEdCommand* lookupLocalCmd(const ACHAR* cmdName);
    AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag, bool allGroups = false, bool skipUndefed = false);
    // Removes one command, or a whole group. eOk; eKeyNotFound when there is none.
    Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
    Acad::ErrorStatus removeGroup(const ACHAR* groupName);

    // For the host only.
    AcEdCommandStack();
    ~AcEdCommandStack() override;
    AcEdCommandStack(const AcEdCommandStack&) = delete;
    AcEdCommandStack& operator=(const AcEdCommandStack&) = delete;
    void clear();

private:
    host::ap::detail::CommandStackImpl* m_impl;
};

// The host's command stack (the registry's "ACAD_REGISTERED_COMMANDS"); never null.
AcEdCommandStack* acedRegCmdsPtr();
#define acedRegCmds (acedRegCmdsPtr())
