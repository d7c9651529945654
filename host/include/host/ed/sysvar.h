// System variables: acedGetVar and acedSetVar over the host's typed variable table.
//
// Names match without regard to case. Each variable has one value type (RTSHORT,
// RTLONG, RTREAL, RTSTR, RTPOINT for 2D points, RT3DPOINT) and may be read-only.
#pragma once

#include "host/rb/adsdef.h"

// Reads the variable into result: restype becomes the variable's type and the value is
// written into resval; a text is a new string from acutNewString that the caller owns
// (free it with acutRelRb on the node, or acutDelString). rbnext is left alone.
// Answers RTNORM; RTERROR for a null argument or an unknown name, or the status of an
// injected fault. On failure result is untouched.
int acedGetVar(const ACHAR* name, resbuf* result);

// Sets the variable from value (only the first node is read; its text is copied).
// The value's type must be the variable's own (RTANG is taken for a real, RTSHORT for
// a long); read-only variables, values out of the variable's range, unknown names and
// null arguments answer RTERROR and change nothing. Answers RTNORM on success.
int acedSetVar(const ACHAR* name, const resbuf* value);
