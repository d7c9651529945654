// Host side of the editor's input: session reset and the ERRNO variable.
#pragma once

namespace host::ed {

// Empties the scripted input and forgets the input conditions and the last keyword.
void resetInput();
// Sets the system variable ERRNO (the reason of the last failed pick).
void setErrno(short value);

}  // namespace host::ed
