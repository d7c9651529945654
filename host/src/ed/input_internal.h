// Host side of the editor's input: the scripted answers, session reset and ERRNO.
#pragma once

#include <string>

#include "host/db/dbid.h"
#include "host/win/types.h"

namespace host::ed {

enum class InputKind { Point, Text, Enter, Esc, Pick, Miss };

// One scripted answer; a right-click is queued as Enter.
struct InputAnswer {
    InputKind kind = InputKind::Enter;
    double p[3] = {0, 0, 0};  // current UCS
    std::wstring text;
    AcDbObjectId entity;
};

// Shows the prompt and takes the next scripted answer; false (after a note) when the
// script has none left, which a prompt answers like Esc.
bool nextAnswer(const ACHAR* prompt, InputAnswer& out);
// Empties the scripted input and forgets the input conditions and the last keyword.
void resetInput();
// Sets the system variable ERRNO (the reason of the last failed pick).
void setErrno(short value);
// The last point entered (LASTPOINT, current UCS), and its update by a point input.
void lastPoint(double out[3]);
void setLastPoint(const double p[3]);
// A typed angle in degrees as the direction it names in the current UCS (radians from
// its x axis, counter-clockwise): measured from ANGBASE, clockwise when ANGDIR is 1.
double typedAngle(double degrees);

}  // namespace host::ed
