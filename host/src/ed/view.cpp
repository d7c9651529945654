// The view and UCS model, acedTrans and the pixel/world conversions.
#include "host/ed/coords.h"

#include <cmath>

#include "editor_state.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace host::ed {
namespace {

double dot(const double a[3], const double b[3])
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The product is built in r first, so out may be the same array as a or b.
void cross(const double a[3], const double b[3], double out[3])
{
    const double r[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                         a[0] * b[1] - a[1] * b[0]};
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

bool normalise(const double in[3], double out[3])
{
    const double len = std::sqrt(dot(in, in));
    // Written as a negated comparison so that a NaN length is refused along with a near-zero one.
    // On refusal out is left as it was.
    if (!(len > 1e-12) || !std::isfinite(len))
        return false;
    for (int i = 0; i < 3; ++i)
        out[i] = in[i] / len;
    return true;
}

// An origin and three axes, all given in world coordinates. fromWorld undoes toWorld only while
// the axes are of unit length and perpendicular to each other, because it uses plain dot products
// instead of a matrix inverse.
struct Frame {
    double origin[3];
    double x[3], y[3], z[3];
};

Frame userFrame()
{
    const Ucs& u = editor().ucs;
    Frame f{};
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = u.origin[i];
        f.x[i] = u.x[i];
        f.y[i] = u.y[i];
    }
    cross(f.x, f.y, f.z);
    return f;
}

// Display coordinates: origin at the target, z toward the viewer, x and y the
// arbitrary axes of the view direction turned back by the twist (a twisted view shows
// the drawing turned counter-clockwise by the twist).
Frame displayFrame()
{
    const View& v = editor().view;
    Frame f{};
    double ax[3], ay[3];
    ecsAxes(v.dir, ax, ay, f.z);
    // With a plan view and a twist of 90 degrees, c is 0 and s is 1, so x becomes (0,-1,0) and y
    // becomes (1,0,0). The world point (1,0,0) then reads as (0,1,0) from the target, a quarter
    // turn counter-clockwise.
    const double c = std::cos(v.twist), s = std::sin(v.twist);
    for (int i = 0; i < 3; ++i) {
        f.origin[i] = v.target[i];
        f.x[i] = c * ax[i] - s * ay[i];
        f.y[i] = s * ax[i] + c * ay[i];
    }
    return f;
}

// With disp set, in is a displacement: the frame's origin is left out and the vector is only
// turned. The sum goes through r so that in and out may be one array.
void toWorld(const Frame& f, const double in[3], bool disp, double out[3])
{
    double r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = (disp ? 0.0 : f.origin[i]) + in[0] * f.x[i] + in[1] * f.y[i] + in[2] * f.z[i];
    out[0] = r[0];
    out[1] = r[1];
    out[2] = r[2];
}

void fromWorld(const Frame& f, const double in[3], bool disp, double out[3])
{
    double d[3];
    for (int i = 0; i < 3; ++i)
        d[i] = in[i] - (disp ? 0.0 : f.origin[i]);
    out[0] = dot(d, f.x);
    out[1] = dot(d, f.y);
    out[2] = dot(d, f.z);
}

bool frameOf(int code, Frame& f)
{
    switch (code) {
    case kWorld:
        f = Frame{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        return true;
    case kUser:
        f = userFrame();
        return true;
    case kDisplay:
        f = displayFrame();
        return true;
    default:
        return false;
    }
}

// A resbuf naming a coordinate system: RTSHORT code, or RT3DPOINT extrusion (ECS).
bool frameOf(const resbuf* rb, Frame& f, bool& known)
{
    // known separates the two kinds of failure: it turns false only for a system that is
    // recognised but not built, which acedTrans reports before it fails. A null or malformed
    // resbuf leaves it true.
    known = true;
    if (!rb)
        return false;
    if (rb->restype == RTSHORT) {
        if (frameOf(rb->resval.rint, f))
            return true;
        known = rb->resval.rint != 3;  // 3, paper-space display, is not built
        return false;
    }
    if (rb->restype == RT3DPOINT) {
        // An ECS shares the world origin, so the extrusion direction alone fixes the frame. A zero
        // extrusion makes ecsAxes fail.
        f.origin[0] = f.origin[1] = f.origin[2] = 0;
        return ecsAxes(rb->resval.rpoint, f.x, f.y, f.z);
    }
    known = rb->restype != RTENAME;
    return false;
}

}  // namespace

// The one editor state, made on the first call. resetEditor assigns into this same object, so
// references to it stay valid across a reset.
EditorState& editor()
{
    static EditorState s;
    return s;
}

void resetEditor()
{
    editor() = EditorState{};
}

// Copies the view as it stands, so call it before changing the view. Once the list exceeds
// kPreviousViews, the oldest entry at the front is dropped.
void rememberView()
{
    auto& e = editor();
    e.previousViews.push_back(e.view);
    if (e.previousViews.size() > kPreviousViews)
        e.previousViews.erase(e.previousViews.begin());
}

// Derives a full set of axes from a normal of any usable length. Normal (0,0,2) gives x (1,0,0)
// and y (0,1,0); normal (1,0,0) gives x (0,1,0) and y (0,0,1). A zero normal returns false and
// writes nothing.
bool ecsAxes(const double normal[3], double x[3], double y[3], double z[3])
{
    if (!normalise(normal, z))
        return false;
    const double wy[3] = {0, 1, 0}, wz[3] = {0, 0, 1};
    double a[3];
    // Near the world z axis the product with wz would shrink towards zero and give no dependable
    // direction, so wy is used there instead.
    if (std::fabs(z[0]) < 1.0 / 64 && std::fabs(z[1]) < 1.0 / 64)
        cross(wy, z, a);
    else
        cross(wz, z, a);
    normalise(a, x);
    cross(z, x, y);
    return true;
}

// Goes through world coordinates, so each system needs only its own frame and not a rule for every
// pair.
bool convert(const double in[3], int from, int to, bool disp, double out[3])
{
    Frame a, b;
    if (!frameOf(from, a) || !frameOf(to, b))
        return false;
    double w[3];
    toWorld(a, in, disp, w);
    fromWorld(b, w, disp, out);
    return true;
}

void pixelToDisplay(double px, double py, double out[3])
{
    const View& v = editor().view;
    // Drawing units per pixel, taken from the height and used for both directions. With height
    // 100, a window of 800 by 500 pixels and centre (0,0), the scale is 0.2: pixel (400,250) gives
    // (0,0) and pixel (0,0) gives (-80,50). Pixel y grows downwards, hence the reversed
    // subtraction.
    const double scale = v.height / v.heightPx;
    out[0] = v.centre[0] + (px - v.widthPx / 2.0) * scale;
    out[1] = v.centre[1] + (v.heightPx / 2.0 - py) * scale;
    out[2] = 0;
}

void displayToPixel(const double dcs[3], double& px, double& py)
{
    const View& v = editor().view;
    const double scale = v.height / v.heightPx;
    px = v.widthPx / 2.0 + (dcs[0] - v.centre[0]) / scale;
    py = v.heightPx / 2.0 - (dcs[1] - v.centre[1]) / scale;
}

}  // namespace host::ed

using namespace host::ed;

int acedTrans(const ads_point pt, const resbuf* from, const resbuf* to, int disp, ads_point result)
{
    if (!pt || !result)
        return RTERROR;
    Frame a, b;
    bool knownA = true, knownB = true;
    // Both systems are examined before either failure is acted on, so an unbuilt one is reported
    // even when the other is invalid.
    const bool okA = frameOf(from, a, knownA);
    const bool okB = frameOf(to, b, knownB);
    if (!okA || !okB) {
        if (!knownA || !knownB)
            host::sim::notImplemented("acedTrans: paper-space display or entity coordinates");
        return RTERROR;
    }
    double w[3];
    toWorld(a, pt, disp != 0, w);
    fromWorld(b, w, disp != 0, result);
    return RTNORM;
}

namespace {

bool currentViewport(int windnum)
{
    // 0 and -1 stand for the current viewport, as does its own number (CVPORT 2 in the
    // model space of this host).
    return windnum == 0 || windnum == -1 || windnum == 2;
}

}  // namespace

BOOL acedCoordFromPixelToWorld(const CPoint& ptIn, AcGePoint3d& ptOut)
{
    return acedCoordFromPixelToWorld(-1, ptIn, ptOut);
}

BOOL acedCoordFromPixelToWorld(int windnum, CPoint ptIn, AcGePoint3d& ptOut)
{
    if (!currentViewport(windnum))
        return FALSE;
    double d[3];
    pixelToDisplay(ptIn.x, ptIn.y, d);
    ptOut.set(d[0], d[1], d[2]);
    return TRUE;
}

BOOL acedCoordFromWorldToPixel(int windnum, const AcGePoint3d& ptIn, CPoint& ptOut)
{
    if (!currentViewport(windnum))
        return FALSE;
    const double w[3] = {ptIn.x, ptIn.y, ptIn.z};
    double d[3];
    // The result needs no check, since frameOf accepts both of these codes.
    convert(w, kWorld, kDisplay, false, d);
    double px, py;
    displayToPixel(d, px, py);
    // Tested before rounding, because a value outside the 32-bit range of LONG could not be
    // stored; 2e9 lies just under that limit. ptOut is left unchanged on failure.
    if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 2e9 || std::fabs(py) > 2e9)
        return FALSE;
    ptOut.x = static_cast<LONG>(std::lround(px));
    ptOut.y = static_cast<LONG>(std::lround(py));
    return TRUE;
}
