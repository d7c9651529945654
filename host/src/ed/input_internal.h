// Host side of the editor's input: the scripted answers, session reset and ERRNO.
#pragma once

#include <string>
#include <vector>

#include "host/db/dbid.h"
#include "host/win/types.h"

namespace host::ed {

// Sample: the cursor moved there while a jig drags (other prompts skip it).
enum class InputKind { Point, Text, Enter, Esc, Pick, Miss, Event, Sample };

// One scripted answer, or a user event (clicks, keys) that the message loop runs.
struct InputAnswer {
    InputKind kind = InputKind::Enter;
    double p[3] = {0, 0, 0};  // current UCS
    std::wstring text;
    AcDbObjectId entity;
    int event = 0;  // InputKind::Event: the window layer's event number
};

// Shows the prompt and takes the next scripted answer; false (after a note) when the
// script has none left, which a prompt answers like Esc.
bool nextAnswer(const ACHAR* prompt, InputAnswer& out);
// Appends to the scripted input.
void queueAnswer(InputAnswer answer);
// True when the next scripted item is a user event; takes it into `event` then.
bool takeUserEvent(InputAnswer& event);
// Takes the next scripted answer without showing a prompt (user events pass the message
// loop first, as at a prompt); false when none is left.
bool takeAnswer(InputAnswer& out);
// The parsing of typed answers that every prompt shares: a number, "x,y[,z]", and the
// index of the first keyword the text abbreviates (any case, a leading '_' ignored; -1
// for none).
bool parseRealText(const std::wstring& text, double& value);
bool parsePointText(const std::wstring& text, double p[3]);
int keywordIndex(const std::vector<std::wstring>& keywords, const std::wstring& typed);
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
