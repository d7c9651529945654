// Typed reads and writes of host system variables.
#include "qzbase/frame/QzSysVar.h"

#include "QzSysVarValue.h"
#include "qzbase/frame/QzSysVarStack.h"

namespace QzFun::cad {
namespace {

// Reads the variable into rb; true when the host answered RTNORM with one of the two
// types. A text the host handed out is freed whatever the type asked for.
bool readVar(const wchar_t* name, resbuf& rb, short type, short otherType = 0)
{
    rb = resbuf{};
    rb.restype = RTNONE;
    if (!name || acedGetVar(name, &rb) != RTNORM)
        return false;
    const bool ok = rb.restype == type || (otherType != 0 && rb.restype == otherType);
    if (rb.restype == RTSTR && !ok)
        acutDelString(rb.resval.rstring);
    return ok;
}

Acad::ErrorStatus readPoint(const wchar_t* name, double xyz[3])
{
    resbuf rb;
    if (!readVar(name, rb, RT3DPOINT, RTPOINT))
        return Acad::eInvalidInput;
    xyz[0] = rb.resval.rpoint[0];
    xyz[1] = rb.resval.rpoint[1];
    xyz[2] = rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0.0;
    return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus getSysVar(const wchar_t* name, int& value)
{
    resbuf rb;
    // A 16-bit variable, or one the host holds as a 32-bit value (what setSysVar writes
    // for an int outside the 16-bit range), which always fits an int.
    if (!readVar(name, rb, RTSHORT, RTLONG))
        return Acad::eInvalidInput;
    value = rb.restype == RTLONG ? static_cast<int>(rb.resval.rlong) : rb.resval.rint;
    return Acad::eOk;
}

Acad::ErrorStatus getSysVar(const wchar_t* name, double& value)
{
    resbuf rb;
    if (!readVar(name, rb, RTREAL, RTANG))
        return Acad::eInvalidInput;
    value = rb.resval.rreal;
    return Acad::eOk;
}

Acad::ErrorStatus getSysVar(const wchar_t* name, CString& value)
{
    resbuf rb;
    if (!readVar(name, rb, RTSTR))
        return Acad::eInvalidInput;
    value = rb.resval.rstring ? rb.resval.rstring : L"";
    acutDelString(rb.resval.rstring);
    return Acad::eOk;
}

Acad::ErrorStatus getSysVar(const wchar_t* name, AcGePoint2d& value)
{
    double xyz[3];
    const Acad::ErrorStatus es = readPoint(name, xyz);
    if (es == Acad::eOk)
        value.set(xyz[0], xyz[1]);
    return es;
}

Acad::ErrorStatus getSysVar(const wchar_t* name, AcGePoint3d& value)
{
    double xyz[3];
    const Acad::ErrorStatus es = readPoint(name, xyz);
    if (es == Acad::eOk)
        value.set(xyz[0], xyz[1], xyz[2]);
    return es;
}

namespace {

template <class T>
Acad::ErrorStatus setTyped(const wchar_t* name, const T& value)
{
    const resbuf rb = detail::sysVarValue(value);
    return SdSysVarStack::setVar(name, &rb);
}

}  // namespace

Acad::ErrorStatus setSysVar(const wchar_t* name, int value) { return setTyped(name, value); }
Acad::ErrorStatus setSysVar(const wchar_t* name, double value) { return setTyped(name, value); }
Acad::ErrorStatus setSysVar(const wchar_t* name, const wchar_t* value) { return setTyped(name, value); }
Acad::ErrorStatus setSysVar(const wchar_t* name, const AcGePoint3d& value) { return setTyped(name, value); }
Acad::ErrorStatus setSysVar(const wchar_t* name, const AcGePoint2d& value) { return setTyped(name, value); }

}  // namespace QzFun::cad
