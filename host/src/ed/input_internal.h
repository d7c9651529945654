// Host side of the editor's input: the scripted answers, session reset and ERRNO.
#pragma once

#include <string>

#include "host/db/dbid.h"
#include "host/win/types.h"

namespace host::ed {

enum class InputKind { Point, Text, Enter, Esc, Pick, Miss, Event };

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
// Empties the scripted input and forgets the input conditions and the last keyword.
void resetInput();
// Sets the system variable ERRNO (the reason of the last failed pick).
void setErrno(short value);

}  // namespace host::ed
