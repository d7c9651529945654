// Resbuf values for system variables, one per value type the setters take.
#pragma once

#include <host/arx.h>

namespace QzFun::cad::detail {

// A 16-bit value; an int outside the 16-bit range is passed whole as a 32-bit value,
// which the host refuses for a 16-bit variable instead of taking a wrapped number.
inline resbuf sysVarValue(int value)
{
    resbuf rb{};
    if (value >= -32768 && value <= 32767) {
        rb.restype = RTSHORT;
        rb.resval.rint = static_cast<short>(value);
    } else {
        rb.restype = RTLONG;
        rb.resval.rlong = static_cast<LONG>(value);
    }
    return rb;
}

inline resbuf sysVarValue(double value)
{
    resbuf rb{};
    rb.restype = RTREAL;
    rb.resval.rreal = value;
    return rb;
}

// The node points at the caller's text, which the host copies when it sets the value.
inline resbuf sysVarValue(const wchar_t* text)
{
    resbuf rb{};
    rb.restype = RTSTR;
    rb.resval.rstring = const_cast<wchar_t*>(text);
    return rb;
}

inline resbuf sysVarValue(const AcGePoint3d& value)
{
    resbuf rb{};
    rb.restype = RT3DPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    rb.resval.rpoint[2] = value.z;
    return rb;
}

inline resbuf sysVarValue(const AcGePoint2d& value)
{
    resbuf rb{};
    rb.restype = RTPOINT;
    rb.resval.rpoint[0] = value.x;
    rb.resval.rpoint[1] = value.y;
    return rb;
}

}  // namespace QzFun::cad::detail
