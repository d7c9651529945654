// Internal state of the host's editor: the view and UCS model and the drawing window,
// with the coordinate conversions every editor entry point shares.
#pragma once

#include <cstddef>
#include <vector>

namespace host::ed {

struct View {
    double target[3] = {0, 0, 0};  // world
    double dir[3] = {0, 0, 1};     // world, from the target toward the viewer
    double twist = 0;              // radians
    double centre[2] = {0, 0};     // display coordinates
    double height = 297;           // drawing units
    double lensLength = 50;        // millimetres
    int widthPx = 1600;
    int heightPx = 900;
};

struct Ucs {
    double origin[3] = {0, 0, 0};
    double x[3] = {1, 0, 0};
    double y[3] = {0, 1, 0};
};

struct DocWindow {
    bool exists = true;
    int left = 40;  // screen pixels of the client area's top-left corner
    int top = 120;
};


struct EditorState {
    View view;
    Ucs ucs;
    DocWindow window;
    std::vector<View> previousViews;  // newest last, at most kPreviousViews
};

constexpr std::size_t kPreviousViews = 10;

// Keeps the current view for ZOOM PREVIOUS (before a zoom or acedSetCurrentView).
void rememberView();

// The editor of the current session.
EditorState& editor();
// Back to a just-started host: the view, UCS and window, and the variable table.
void resetEditor();
void resetSysVars();
void resetCommands();
void resetViewRecordSeen();

// Coordinate systems by acedTrans code.
enum Cs { kWorld = 0, kUser = 1, kDisplay = 2 };

// Converts a position (disp false) or a displacement (disp true) between world, user and
// display coordinates; out may alias in. False for another code.
bool convert(const double in[3], int from, int to, bool disp, double out[3]);
// The axes of the entity coordinate system of a normal (arbitrary-axis rule); false for
// a zero normal.
bool ecsAxes(const double normal[3], double x[3], double y[3], double z[3]);

// Pixel of the drawing window's client area <-> display point on the view plane (z 0).
void pixelToDisplay(double px, double py, double out[3]);
void displayToPixel(const double dcs[3], double& px, double& py);

}  // namespace host::ed
