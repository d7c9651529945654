// host::sim controls of the editor and its session reset.
#include "host/sim/ed.h"

#include <cmath>
#include <vector>

#include "editor_state.h"
#include "host/sim/sim.h"
#include "host/win/module.h"
#include "input_internal.h"
#include "selset_internal.h"

namespace {

void resetEditorSession()
{
    host::ed::resetEditor();
    host::ed::resetSelectionSets();
    host::ed::resetPickfirst();
    host::ed::resetPreviousSelection();
    host::ed::resetInput();
    host::ed::resetCommands();
    host::ed::resetViewRecordSeen();
    host::ed::resetSysVars();
}

// Registered at static construction, so every session starts from the defaults.
const bool registered = [] {
    host::sim::onReset(30, resetEditorSession);
    resetEditorSession();
    return true;
}();

}  // namespace

namespace host::sim {

std::wstring hostInstallFolder()
{
    // The folder of the host program, as the system names it.
    std::vector<wchar_t> name(32768);
    const DWORD n = GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    std::wstring folder(name.data(), n);
    const auto cut = folder.find_last_of(L'\\');
    return cut == std::wstring::npos ? std::wstring() : folder.substr(0, cut + 1);
}

void setView(double centreX, double centreY, double height)
{
    auto& v = host::ed::editor().view;
    v.centre[0] = centreX;
    v.centre[1] = centreY;
    if (height > 0 && std::isfinite(height))
        v.height = height;
}

void setScreenSize(int widthPx, int heightPx)
{
    auto& v = host::ed::editor().view;
    v.widthPx = widthPx < 1 ? 1 : widthPx;
    v.heightPx = heightPx < 1 ? 1 : heightPx;
}

bool setViewDirection(const double dir[3], const double target[3], double twist)
{
    double x[3], y[3], z[3];
    if (!host::ed::ecsAxes(dir, x, y, z))
        return false;
    auto& v = host::ed::editor().view;
    for (int i = 0; i < 3; ++i) {
        v.dir[i] = dir[i];
        v.target[i] = target[i];
    }
    v.twist = twist;
    return true;
}

bool setUcs(const double origin[3], const double xAxis[3], const double yAxis[3])
{
    double x[3], y[3];
    const double lx = std::sqrt(xAxis[0] * xAxis[0] + xAxis[1] * xAxis[1] + xAxis[2] * xAxis[2]);
    if (!(lx > 1e-12))
        return false;
    for (int i = 0; i < 3; ++i)
        x[i] = xAxis[i] / lx;
    // y made perpendicular to x (Gram-Schmidt), then normalised.
    const double d = yAxis[0] * x[0] + yAxis[1] * x[1] + yAxis[2] * x[2];
    for (int i = 0; i < 3; ++i)
        y[i] = yAxis[i] - d * x[i];
    const double ly = std::sqrt(y[0] * y[0] + y[1] * y[1] + y[2] * y[2]);
    if (!(ly > 1e-12))
        return false;
    auto& u = host::ed::editor().ucs;
    for (int i = 0; i < 3; ++i) {
        u.origin[i] = origin[i];
        u.x[i] = x[i];
        u.y[i] = y[i] / ly;
    }
    return true;
}

void setDocWindow(bool exists)
{
    host::ed::editor().window.exists = exists;
}

void setDocWindowOrigin(int left, int top)
{
    host::ed::editor().window.left = left;
    host::ed::editor().window.top = top;
}

int openSelectionSets()
{
    return host::ed::openSelectionSetCount();
}

}  // namespace host::sim
