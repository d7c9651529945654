// CNewEntByCmd: runs a host command and collects the entities it created.
//
// Typical use: make the guard, build the command's resbuf list, ExcuteCmd, GetNewEnt,
// let the guard go (the command echo comes back).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

class QZBASE_API CNewEntByCmd {
public:
    // Closes the command echo when asked (SetCloseEcho) and remembers the drawing's last
    // entity; in an empty drawing none is remembered and GetNewEnt collects every entity.
    explicit CNewEntByCmd(bool bCloseEcho = true);
    // Gives CMDECHO back the value saved when the echo was closed.
    ~CNewEntByCmd();
    CNewEntByCmd(const CNewEntByCmd&) = delete;
    CNewEntByCmd& operator=(const CNewEntByCmd&) = default;

    // true: saves CMDECHO and sets it to 0 (a second call keeps the first saved value;
    // an unreadable CMDECHO is left alone and nothing is restored later). false: gives
    // CMDECHO back at once when it was closed, and the destructor does nothing.
    void SetCloseEcho(bool bCloseEcho);
    // Runs the command list (it stays the caller's) with acedCmd; its result code,
    // RTNORM (5100) when the command ran.
    int ExcuteCmd(const resbuf* pCmd);
    // Appends (never clears) the ids of the entities after the remembered one, in
    // creation order. 1 when ids then holds at least one id (those the caller put there
    // count), else 0; 0 when an entity name does not convert (logged; the ids appended
    // so far stay) or on a caught exception (logged). Each call starts again from the
    // remembered entity.
    int GetNewEnt(AcDbObjectIdArray& ids);

private:
    // Remembers the last entity: 1 when the host answered RTNORM, else 0 (0 and logged
    // after an exception).
    int SetFlag();

    bool m_bCloseEcho;
    int m_nCmdEcho;
    ads_name m_lastEnt;  // {0, 0} when no entity was there
};

}  // namespace QzCls::cad
