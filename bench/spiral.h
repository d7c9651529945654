// Scripted input for the drawing-command benchmarks: a square spiral that never crosses
// itself, and the module loaded into a fresh session to draw it in.
#pragma once

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "qzbase/frame/QzModule.h"

// Queues the start point, then picks points of a square spiral outward from the origin
// (leg k has length 10 * (k / 2 + 1)), then Enter.
inline void QueueSpiral(int picks)
{
    host::sim::inputPoint(0, 0);
    double x = 0, y = 0;
    const double dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    for (int k = 0; k < picks; ++k) {
        const double len = 10.0 * (k / 2 + 1);
        x += dx[k % 4] * len;
        y += dy[k % 4] * len;
        host::sim::inputPoint(x, y);
    }
    host::sim::inputEnter();
}

// A fresh session with the module loaded and initialised; answers the module's handle.
inline HINSTANCE LoadModuleSession()
{
    host::sim::resetSession();
    HINSTANCE module = host::sim::registerModule(L"C:\\QzSoft\\bin\\QzBase18_x64.arx");
    DllMain(module, 1, nullptr);
    acrxEntryPoint(AcRx::kInitAppMsg, nullptr);
    return module;
}

// Unloads the module that LoadModuleSession loaded.
inline void UnloadModuleSession(HINSTANCE module)
{
    acrxEntryPoint(AcRx::kUnloadAppMsg, nullptr);
    DllMain(module, 0, nullptr);
}
