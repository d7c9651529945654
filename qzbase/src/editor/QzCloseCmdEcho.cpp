// CCloseCmdEcho: the command-echo guard.
#include "qzbase/editor/QzCloseCmdEcho.h"

#include "qzbase/frame/QzSysVar.h"

namespace QzCls::cad {

CCloseCmdEcho::CCloseCmdEcho() : m_nCmdEcho(0)
{
    QzFun::cad::getSysVar(kStrCmdEcho, m_nCmdEcho);
    QzFun::cad::setSysVar(kStrCmdEcho, 0);
}

CCloseCmdEcho::~CCloseCmdEcho()
{
    QzFun::cad::setSysVar(kStrCmdEcho, m_nCmdEcho);
}

}  // namespace QzCls::cad
