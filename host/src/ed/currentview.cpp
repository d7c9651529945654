// acedSetCurrentView and acedUpdateDisplay over the editor's view model.
#include "host/ed/currentview.h"

#include <algorithm>
#include <cmath>

#include "editor_state.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

host::sim::ViewRecordSeen& seen()
{
    static host::sim::ViewRecordSeen s;
    return s;
}

// Starts from a fresh record on each call, so no field of an earlier view lingers; only the call
// count is carried over.
void remember(const AcDbViewTableRecord& view)
{
    host::sim::ViewRecordSeen& s = seen();
    const int calls = s.calls + 1;
    s = host::sim::ViewRecordSeen{};
    s.calls = calls;
    const AcGePoint2d c = view.centerPoint();
    s.centre[0] = c.x;
    s.centre[1] = c.y;
    s.height = view.height();
    s.width = view.width();
    const AcGeVector3d d = view.viewDirection();
    const AcGePoint3d t = view.target();
    s.dir[0] = d.x, s.dir[1] = d.y, s.dir[2] = d.z;
    s.target[0] = t.x, s.target[1] = t.y, s.target[2] = t.z;
    s.twist = view.viewTwist();
    s.lensLength = view.lensLength();
    s.frontClip = view.frontClipDistance();
    s.backClip = view.backClipDistance();
    s.paperspace = view.isPaperspaceView();
    s.perspective = view.perspectiveEnabled();
    s.frontClipOn = view.frontClipEnabled();
    s.backClipOn = view.backClipEnabled();
}

}  // namespace

namespace host::ed {

void resetViewRecordSeen()
{
    seen() = host::sim::ViewRecordSeen{};
}

}  // namespace host::ed

host::sim::ViewRecordSeen host::sim::lastSetCurrentView()
{
    return seen();
}

Acad::ErrorStatus acedSetCurrentView(AcDbViewTableRecord* view, AcDbViewport* viewport)
{
    // Recorded before any check, so a view refused below is still counted and shown by
    // lastSetCurrentView.
    if (view)
        remember(*view);
    if (viewport) {
        host::sim::notImplemented("acedSetCurrentView of another viewport");
        return Acad::eNotImplementedYet;
    }
    if (!view)
        return Acad::eInvalidInput;
    const double height = view->height(), width = view->width();
    // Written as negated comparisons so that a NaN size is refused along with zero and negative
    // ones.
    if (!(height > 0) || !(width > 0) || !std::isfinite(height) || !std::isfinite(width))
        return Acad::eInvalidInput;
    const AcGeVector3d d = view->viewDirection();
    const AcGePoint3d t = view->target();
    const double dir[3] = {d.x, d.y, d.z}, target[3] = {t.x, t.y, t.z};
    double ax[3], ay[3], az[3];
    // Only the result matters here, not the axes: a zero direction is refused while the editor's
    // view is still unchanged.
    if (!host::ed::ecsAxes(dir, ax, ay, az))
        return Acad::eInvalidInput;
    // Has to follow the last check and precede the first change, so that a refused call adds
    // nothing to the previous views.
    host::ed::rememberView();
    host::sim::setViewDirection(dir, target, view->viewTwist());
    auto& v = host::ed::editor().view;
    // Picks the height that shows the whole record in the window. In a 1600 by 900 window a view
    // 100 high and 400 wide needs max(100, 400 * 900 / 1600) = 225.
    const double fit = std::max(height, width * v.heightPx / v.widthPx);
    const AcGePoint2d c = view->centerPoint();
    host::sim::setView(c.x, c.y, fit);
    v.lensLength = view->lensLength();
    return Acad::eOk;
}

void acedUpdateDisplay()
{
}
