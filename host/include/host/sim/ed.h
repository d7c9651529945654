// host::sim controls of the editor: system variables, the view and UCS model, the
// drawing window, scripted user input, the host commands run, and the selection sets.
//
// Tests and the runner use these; library code never does. Everything here is reset
// to a just-started host by host::sim::resetSession (editor level 30).
#pragma once

#include <string>
#include <vector>

#include "host/db/dbid.h"
#include "host/rb/adsdef.h"

namespace host::sim {

// ---- system variables ----------------------------------------------------------------

// Sets a variable whatever its read-only flag (ranges are not checked; the type must
// still be the variable's own). Variables of the view and UCS model change the model.
// False for an unknown name or a wrong type.
bool setVar(const wchar_t* name, const resbuf& value);
bool setVar(const wchar_t* name, short value);
bool setVar(const wchar_t* name, double value);
bool setVar(const wchar_t* name, const wchar_t* value);
// Adds a stored variable (or replaces an existing one) with its type and first value.
void defineVar(const wchar_t* name, const resbuf& value, bool readOnly);
// Removes a variable, so that it reads as unknown.
void removeVar(const wchar_t* name);
// True when the name is a variable of the table (any case).
bool hasVar(const wchar_t* name);
// The value as text for messages in tests ("37", "1.5", "(1,2,0)", the text).
std::wstring varText(const wchar_t* name);

// ---- host folders --------------------------------------------------------------------

// The host application's install folder, ending in a backslash (ACADPREFIX's first
// entry and the folder of the host program).
std::wstring hostInstallFolder();

// ---- view and UCS model --------------------------------------------------------------

// The current view: centre in display coordinates, height in drawing units, size of the
// drawing window's client area in pixels (width and height at least 1).
void setView(double centreX, double centreY, double height);
void setScreenSize(int widthPx, int heightPx);
// View direction (world, from the target toward the viewer; a zero vector is refused),
// target point (world) and twist angle (radians).
bool setViewDirection(const double dir[3], const double target[3], double twist);
// The current UCS: origin and x and y axes in world coordinates (the axes are
// normalised; y is made perpendicular to x). False when the axes are parallel or zero.
bool setUcs(const double origin[3], const double xAxis[3], const double yAxis[3]);

// What the last acedSetCurrentView call was given (calls counts them this session), so a
// test can check the record a caller built, before the host fitted it to the window.
struct ViewRecordSeen {
    int calls = 0;
    double centre[2] = {0, 0};  // display coordinates
    double height = 0, width = 0;
    double dir[3] = {0, 0, 0}, target[3] = {0, 0, 0};
    double twist = 0, lensLength = 0, frontClip = 0, backClip = 0;
    bool paperspace = false, perspective = false, frontClipOn = false, backClipOn = false;
};
ViewRecordSeen lastSetCurrentView();

// ---- drawing window ------------------------------------------------------------------

// Whether the host has a document window (adsw_acadDocWnd answers null without one),
// and the screen position of its client area's top-left corner in pixels.
void setDocWindow(bool exists);
void setDocWindowOrigin(int left, int top);
// Moves the mouse cursor to the screen pixel (GetCursorPos).
void setCursorPos(int x, int y);

// ---- scripted input ------------------------------------------------------------------

// Queues the next answers of the input prompts, in order. Points are in the current UCS.
void inputPoint(double x, double y, double z = 0);
// Typed text followed by Enter (a keyword, a number, "x,y", a string).
void inputText(const wchar_t* text);
void inputEnter();
void inputEsc();
// A right-click in the drawing view: a prompt takes it as Enter.
void inputRightClick();
// A pick on the entity at the point (a pick point for a point prompt too).
void inputPick(AcDbObjectId entity, double x, double y, double z = 0);
// A pick on empty space at the point.
void inputMiss(double x, double y, double z = 0);
// Answers not used yet.
int pendingInput();
void clearInput();

// ---- host commands -------------------------------------------------------------------

// Depth of the undo groups open now (UNDO BEGIN less UNDO END), and the number of UNDO
// MARKs made this session.
int undoGroupDepth();
int undoMarks();
// Every host command run this session, as "NAME item item ..." (name in upper case).
std::vector<std::wstring> commandsRun();

// ---- selection sets ------------------------------------------------------------------

// Number of selection sets created and not yet freed.
int openSelectionSets();
// The members of the pickfirst set (acedSSSetFirst), in order.
std::vector<AcDbObjectId> pickfirstSet();
// How many entities the spatial index handed to the last border or pick selection for
// the exact test (the others were never looked at).
std::size_t selectionCandidatesLooked();
// The mode text of the last acedSSGet call ("(null)" for none), so a test can check the
// option text a caller built.
std::wstring lastSelectionMode();

}  // namespace host::sim
