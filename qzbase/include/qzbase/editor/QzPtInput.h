// Point, corner and keyword prompts of the library, and the status-bar prompt text.
//
// The prompts wrap the host's: points and corners get the point offset of
// CManagePtOffset and come back in plan (z = 0); point input calls the clear callback as
// the settings file says ("QzAcedGetPoint": "bImmediatelyClear", "bClearWhenSuccess",
// both true when absent, read at every call). Results are the editor's codes: RTNORM
// 5100, RTNONE 5000 (Enter), RTERROR -5001, RTCAN -5002 (Esc), RTREJ -5003, RTKWORD
// -5005 (a keyword of acedInitGet's list, read with acedGetInput). Points are in the
// current UCS, drawing units.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzFun::cad {

// Asks for a point; `base` (three numbers, may be null: no rubber band) is the start of
// the rubber band. `result` (three numbers) gets the point moved by the offset on
// RTNORM; its z is set to 0.0 whatever the answer, its x and y are written only on
// RTNORM. The host's code; RTERROR after a caught exception (marker logged).
QZBASE_API int QzAcedGetPoint(const double* base, const wchar_t* prompt, double* result);
QZBASE_API int QzAcedGetPoint(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& result);
// Without a base point.
QZBASE_API int QzAcedGetPoint(const CString& prompt, AcGePoint3d& result);

// Asks for the other corner of a window from `base` (three numbers), which is moved by
// the offset first, so the rubber band starts where the moved points lie. `result` as
// for QzAcedGetPoint. The clear callback is not called. A null base gives RTERROR from
// the host.
QZBASE_API int QzAcedGetCorner(const double* base, const wchar_t* prompt, double* result);

// Applies the clear policy of point input to a result code of another prompt: with
// "bClearWhenSuccess" the callback runs only for RTNORM, without it for every code; never
// unless "bImmediatelyClear".
QZBASE_API void ClearPtData(int code);

// Asks for a keyword of `keywords` (blank-separated, fewer than 20 characters). Enter
// chooses the first keyword. On RTNORM `keyword` gets the keyword, in upper case, as the
// list writes it. RTERROR without a prompt for a list of 20 characters or more or one
// without a keyword; Esc and other answers are passed on with `keyword` unchanged.
QZBASE_API int QzAcedGetKWord(const CString& prompt, const CString& keywords, CString& keyword);

// Shows the text in the host's status bar (system variable "MODEMACRO"). 1 when it was
// set, 0 otherwise.
QZBASE_API int SetPrompToBar(const CString& text);
// The status-bar text in `text` (replaced). 1 when it was read, 0 with `text` unchanged
// otherwise.
QZBASE_API int GetPrompInBar(CString& text);

}  // namespace QzFun::cad
