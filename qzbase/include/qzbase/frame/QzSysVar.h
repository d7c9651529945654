// Typed reads and writes of host system variables.
//
// Each answers Acad::eOk (0) on success and Acad::eInvalidInput (3) on any failure,
// showing and logging nothing. A read checks the type of the host's answer first: a
// variable of another type than the one asked for is a failure and the value is left
// as it was.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// A 16-bit integer variable (RTSHORT), sign-extended.
QZBASE_API Acad::ErrorStatus getSysVar(const wchar_t* name, int& value);
// A real variable (RTREAL; angles in radians).
QZBASE_API Acad::ErrorStatus getSysVar(const wchar_t* name, double& value);
// A text variable (RTSTR); the host's copy of the text is freed.
QZBASE_API Acad::ErrorStatus getSysVar(const wchar_t* name, CString& value);
// A point variable (RTPOINT or RT3DPOINT): its x and y, or x, y and z (0 for a 2D one).
QZBASE_API Acad::ErrorStatus getSysVar(const wchar_t* name, AcGePoint2d& value);
QZBASE_API Acad::ErrorStatus getSysVar(const wchar_t* name, AcGePoint3d& value);

// Sets the variable to a value of type RTSHORT, RTREAL, RTSTR, RT3DPOINT or RTPOINT (x
// and y of the 2D point). An int outside the 16-bit range is not cut: it fails for a
// 16-bit variable.
QZBASE_API Acad::ErrorStatus setSysVar(const wchar_t* name, int value);
QZBASE_API Acad::ErrorStatus setSysVar(const wchar_t* name, double value);
QZBASE_API Acad::ErrorStatus setSysVar(const wchar_t* name, const wchar_t* value);
QZBASE_API Acad::ErrorStatus setSysVar(const wchar_t* name, const AcGePoint3d& value);
QZBASE_API Acad::ErrorStatus setSysVar(const wchar_t* name, const AcGePoint2d& value);

}  // namespace QzFun::cad
