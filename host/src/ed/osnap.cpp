// Custom object snaps: the host's manager of custom modes, the snap of a cursor point
// through the active modes and the current point filter, the glyph placed and drawn,
// and the host::sim controls of hovering and clicking with object snap.
#include "host/db/dbosnap.h"

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "editor_state.h"
#include "host/ap/docman.h"
#include "host/db/dbentity.h"
#include "host/db/dbobject.h"
#include "host/ed/inputpoint.h"
#include "host/ed/sysvar.h"
#include "host/gi/acgi.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/osnap.h"
#include "host/sim/sim.h"
#include "osnap_internal.h"

// Works out what one cursor point over an entity snaps to. The manager holds the registered custom
// modes; runCursorPoint asks the active ones for points, keeps the nearest, lets the document's
// point filter change the outcome, draws the glyph and stores the result as the last try. Prompts
// reach it through osnapPickAtPrompt and simulated hovering through hover(), both supplying the
// last point in world coordinates. Modes are borrowed, so they must be removed, or dropped by a
// reset, before they are deleted.
HOST_RX_NO_CONS(AcDbCustomOsnapInfo, AcRxObject)

AcDbCustomOsnapMode::~AcDbCustomOsnapMode() = default;
AcDbCustomOsnapManager::~AcDbCustomOsnapManager() = default;

namespace {

bool sameText(const ACHAR* a, const ACHAR* b)
{
    // Null matches nothing, not even another null.
    if (a == nullptr || b == nullptr)
        return false;
    for (; *a && *b; ++a, ++b)
        if (std::towupper(static_cast<wint_t>(*a)) != std::towupper(static_cast<wint_t>(*b)))
            return false;
    // The loop stops at the end of the shorter text, so this separates "END" from "ENDP".
    return *a == *b;
}

struct ModeEntry {
    AcDbCustomOsnapMode* mode = nullptr;  // not owned
    bool active = false;
};

class HostOsnapManager : public AcDbCustomOsnapManager {
public:
    Acad::ErrorStatus addCustomOsnapMode(AcDbCustomOsnapMode* pMode) override
    {
        if (pMode == nullptr || pMode->globalModeString() == nullptr || pMode->localModeString() == nullptr)
            return Acad::eInvalidInput;
        // Global names are compared with global names and local with local, ignoring case. One
        // clash is enough to turn the mode down.
        for (const ModeEntry& e : m_modes)
            if (e.mode == pMode || sameText(e.mode->globalModeString(), pMode->globalModeString()) ||
                sameText(e.mode->localModeString(), pMode->localModeString()))
                return Acad::eDuplicateKey;
        // A new mode starts inactive and offers no points until activateOsnapMode is called.
        m_modes.push_back({pMode, false});
        return Acad::eOk;
    }
    Acad::ErrorStatus removeCustomOsnapMode(AcDbCustomOsnapMode* pMode) override
    {
        auto it = std::find_if(m_modes.begin(), m_modes.end(), [&](const ModeEntry& e) { return e.mode == pMode; });
        if (pMode == nullptr || it == m_modes.end())
            return Acad::eKeyNotFound;
        // The active flag goes with the entry, so a mode that is added again starts inactive.
        m_modes.erase(it);
        return Acad::eOk;
    }
    Acad::ErrorStatus activateOsnapMode(const ACHAR* modeStr) override { return setActive(modeStr, true); }
    Acad::ErrorStatus deactivateOsnapMode(const ACHAR* modeStr) override { return setActive(modeStr, false); }
    Adesk::Boolean modeIsActive(const ACHAR* modeStr) override
    {
        ModeEntry* e = find(modeStr);
        return e != nullptr && e->active;
    }

    std::vector<ModeEntry>& modes() { return m_modes; }
    void clear() { m_modes.clear(); }

private:
    ModeEntry* find(const ACHAR* modeStr)
    {
        if (modeStr == nullptr || *modeStr == 0)
            return nullptr;
        for (ModeEntry& e : m_modes) {
            // The underscore selects the global name but stays part of the comparison: "_Foo"
            // finds a mode whose global name is "_Foo", not one named "Foo".
            const ACHAR* name = modeStr[0] == L'_' ? e.mode->globalModeString() : e.mode->localModeString();
            if (sameText(name, modeStr))
                return &e;
        }
        return nullptr;
    }
    Acad::ErrorStatus setActive(const ACHAR* modeStr, bool active)
    {
        ModeEntry* e = find(modeStr);
        if (e == nullptr)
            return Acad::eKeyNotFound;
        e->active = active;
        return Acad::eOk;
    }

    std::vector<ModeEntry> m_modes;
};

HostOsnapManager& manager()
{
    static HostOsnapManager m;
    return m;
}

// The drawing context of a cursor point: records the circles drawn into it.
class RecordingGeometry : public AcGiViewportGeometry {
public:
    Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override
    {
        // Written as a negated test so that a NaN radius is turned away along with zero and
        // negative ones.
        if (!(radius > 0) || normal.isZeroLength())
            return false;
        host::sim::GlyphCircle c;
        c.center[0] = center.x, c.center[1] = center.y, c.center[2] = center.z;
        c.radius = radius;
        c.normal[0] = normal.x, c.normal[1] = normal.y, c.normal[2] = normal.z;
        circles.push_back(c);
        return true;
    }
    // Mutable because circle() is const in the interface yet has to store what was drawn.
    mutable std::vector<host::sim::GlyphCircle> circles;
};

class RecordingDraw : public AcGiViewportDraw {
public:
    AcGiViewportGeometry& geometry() const override { return m_geometry; }
    std::vector<host::sim::GlyphCircle>& circles() { return m_geometry.circles; }

private:
    mutable RecordingGeometry m_geometry;
};

host::sim::PointTry& lastTry()
{
    static host::sim::PointTry t;
    return t;
}

const bool kResetHooked = [] {
    host::sim::onReset(30, [] {
        // Only the registrations go; the mode objects are left alone and must be added and
        // activated again after a reset.
        manager().clear();
        lastTry() = host::sim::PointTry{};
    });
    return true;
}();

void toArray(const AcGePoint3d& p, double out[3])
{
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
}

AcGePoint3d fromArray(const double p[3])
{
    return AcGePoint3d(p[0], p[1], p[2]);
}

// World to display coordinates of the current view.
AcGeMatrix3d worldToDisplay()
{
    AcGeMatrix3d m;
    m.setToIdentity();
    double o[3] = {0, 0, 0};
    // The same array is input and output here and for the axes below, so convert() must cope with
    // that.
    host::ed::convert(o, host::ed::kWorld, host::ed::kDisplay, false, o);
    for (int c = 0; c < 3; ++c) {
        double axis[3] = {0, 0, 0};
        axis[c] = 1;
        host::ed::convert(axis, host::ed::kWorld, host::ed::kDisplay, true, axis);
        for (int r = 0; r < 3; ++r)
            m(r, c) = axis[r];
    }
    for (int r = 0; r < 3; ++r)
        m(r, 3) = o[r];
    return m;
}

void lastPointWorld(double out[3])
{
    resbuf rb;
    // Set first, so that the result is the world origin when LASTPOINT cannot be read or is not a
    // point.
    out[0] = out[1] = out[2] = 0;
    if (acedGetVar(L"LASTPOINT", &rb) == RTNORM && (rb.restype == RT3DPOINT || rb.restype == RTPOINT)) {
        // A 2D point carries no usable z, so 0 is taken in its place.
        double p[3] = {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.restype == RT3DPOINT ? rb.resval.rpoint[2] : 0};
        host::ed::convert(p, host::ed::kUser, host::ed::kWorld, false, out);
    }
}

}  // namespace

AcDbCustomOsnapManager* acdbCustomOsnapManager()
{
    return &manager();
}

// Takes the cursor in the UCS but the last point in world coordinates. In the result, raw,
// snapPoint and point are world points, and glyphLocation is in display coordinates.
host::sim::PointTry host::ed::runCursorPoint(AcDbObjectId entity, const double rawUcs[3], const double lastWorld[3])
{
    host::sim::PointTry t;
    convert(rawUcs, kUser, kWorld, false, t.raw);
    const AcGePoint3d raw = fromArray(t.raw);
    const AcGePoint3d last = fromArray(lastWorld);

    // A separate list, so a mode that is switched on or off during the callbacks below does not
    // disturb the loop.
    AcArray<AcDbCustomOsnapMode*> active;
    for (const ModeEntry& e : manager().modes())
        if (e.active)
            active.append(e.mode);

    AcArray<AcDbObjectId> aperture;
    AcArray<Adesk::GsMarker> markers;
    // Without a usable entity nothing can snap, but the point filter still runs on the raw cursor
    // point.
    if (!entity.isNull() && entity.isValid() && !entity.isErased()) {
        aperture.append(entity);
        // Markers run parallel to the aperture ids, one for each entity.
        markers.append(0);
    }

    // Every active mode whose snap information is attached to the entity's class offers
    // its points; the one nearest the cursor wins, the first of equals.
    AcDbCustomOsnapMode* winner = nullptr;
    AcGePoint3d snap;
    if (!aperture.isEmpty() && !active.isEmpty()) {
        AcDbEntity* ent = nullptr;
        if (acdbOpenAcDbEntity(ent, entity, AcDb::kForRead) == Acad::eOk) {
            const AcGeMatrix3d view = worldToDisplay();
            double best = 0;
            for (int i = 0; i < active.length(); ++i) {
                // The snap information is looked up on the entity under the class the mode names;
                // null means the mode does not apply to this entity.
                AcDbCustomOsnapInfo* info = AcDbCustomOsnapInfo::cast(ent->x(active[i]->entityOsnapClass()));
                if (info == nullptr)
                    continue;
                AcArray<AcGePoint3d> points;
                AcArray<int> pointIds, curveIds;
                AcArray<AcGeCurve3d*> curves;
                const Acad::ErrorStatus es =
                    info->getOsnapInfo(ent, 0, raw, last, view, points, pointIds, curves, curveIds);
                // Returned curves are freed here and not used for snapping. This comes before the
                // status test so that a failed call does not leak them.
                for (int k = 0; k < curves.length(); ++k)
                    delete curves[k];
                if (es != Acad::eOk)
                    continue;
                // Counts the points of all modes that answered, not just the winner's.
                t.offered += points.length();
                for (int k = 0; k < points.length(); ++k) {
                    const double d = points[k].distanceTo(raw);
                    // While there is no winner, best holds no real distance, so the first point is
                    // taken whatever its distance. The strict comparison then keeps the earlier of
                    // equals: distances 5, 2, 2 select the second point.
                    if (winner == nullptr || d < best) {
                        winner = active[i];
                        snap = points[k];
                        best = d;
                    }
                }
            }
            ent->close();
        }
    }

    t.snapped = winner != nullptr;
    AcGePoint3d computed = t.snapped ? snap : raw;
    // With no snap hit the host has no object-snapped point to give: the origin.
    const AcGePoint3d osnapped = t.snapped ? snap : AcGePoint3d::kOrigin;
    if (t.snapped) {
        toArray(snap, t.snapPoint);
        t.snapMode = winner->globalModeString();
        if (winner->tooltipString() != nullptr)
            t.tooltip = winner->tooltipString();
    }

    RecordingDraw draw;
    // Without a filter, a snap is enough to show the glyph.
    bool showGlyph = t.snapped;
    AcGePoint3d kept = computed;
    AcApDocument* doc = curDoc();
    AcEdInputPointManager* points = doc ? doc->inputPointManager() : nullptr;
    AcEdInputPointFilter* filter = points ? points->currentPointFilter() : nullptr;
    if (filter != nullptr) {
        t.filtered = true;
        bool changedPoint = false, displayGlyph = false, changedTooltip = false, retry = false;
        // Starts as the computed point, so the filter sees the snap result, or the cursor position
        // when nothing snapped.
        AcGePoint3d newPoint = computed;
        ACHAR* newTooltip = nullptr;
        const AcArray<AcDbCustomOsnapMode*> overrides;
        const AcDbObjectIdArrayArray nested;
        const AcArray<AcDbObjectId> keyPoints;
        const AcArray<Adesk::GsMarker> keyMarkers;
        const AcArray<AcGeCurve3d*> paths;
        // The filter gets the same drawing context as the glyph, so circles it draws are also
        // reported in glyphCircles if a glyph is shown afterwards.
        filter->processInputPoint(changedPoint, newPoint, displayGlyph, changedTooltip, newTooltip, retry, &draw, doc,
                                  true, 0, last, raw, raw, raw, osnapped, static_cast<AcDb::OsnapMask>(0), active,
                                  static_cast<AcDb::OsnapMask>(0), overrides, aperture, nested, markers, keyPoints,
                                  nested, keyMarkers, paths, computed, t.tooltip.c_str());
        t.retry = retry;
        // The filter's point counts only when it also sets the changed flag; writing newPoint
        // alone has no effect.
        if (changedPoint)
            kept = newPoint;
        // The filter can hide the glyph but cannot create one without a snap. The glyph code below
        // relies on this, because winner is null when nothing snapped.
        showGlyph = t.snapped && displayGlyph;
        // A changed tooltip that is null clears the mode's own text.
        if (changedTooltip)
            t.tooltip = newTooltip ? newTooltip : L"";
    }
    toArray(kept, t.point);

    if (showGlyph) {
        if (AcGiGlyph* glyph = winner->glyph()) {
            // The glyph marks the snap point even when the filter moved the final point elsewhere.
            // Its location must be set before it is drawn.
            convert(t.snapPoint, kWorld, kDisplay, false, t.glyphLocation);
            glyph->setLocation(fromArray(t.glyphLocation));
            glyph->viewportDraw(&draw);
            t.glyphShown = true;
            t.glyphCircles = draw.circles();
        }
    }
    // Stored for every call, including one where the filter asked for a retry.
    lastTry() = t;
    return t;
}

// Returns false when the filter wants another pick, leaving outUcs untouched. A prompt without a
// base point falls back to LASTPOINT as the last point for the snap modes.
bool host::ed::osnapPickAtPrompt(AcDbObjectId entity, const double rawUcs[3], const double* baseUcs, double outUcs[3])
{
    double last[3];
    if (baseUcs != nullptr)
        convert(baseUcs, kUser, kWorld, false, last);
    else
        lastPointWorld(last);
    const host::sim::PointTry t = runCursorPoint(entity, rawUcs, last);
    if (t.retry)
        return false;
    convert(t.point, kWorld, kUser, false, outUcs);
    return true;
}

namespace host::sim {

// Runs the same snap and filter steps as a pick at a prompt, but answers no prompt: a retry
// request is only reported in the result.
PointTry hover(AcDbObjectId entity, double x, double y, double z)
{
    const double raw[3] = {x, y, z};
    double last[3];
    lastPointWorld(last);
    return host::ed::runCursorPoint(entity, raw, last);
}

PointTry lastPointTry()
{
    return lastTry();
}

// Gives the global names in the order the modes were added, which is also the order that settles
// equal distances.
std::vector<std::wstring> customOsnapModes()
{
    std::vector<std::wstring> names;
    for (const ModeEntry& e : manager().modes())
        names.emplace_back(e.mode->globalModeString());
    return names;
}

std::vector<std::wstring> activeCustomOsnapModes()
{
    std::vector<std::wstring> names;
    for (const ModeEntry& e : manager().modes())
        if (e.active)
            names.emplace_back(e.mode->globalModeString());
    return names;
}

// Counts documents that have a filter, so one filter registered in two documents counts twice.
int registeredPointFilters()
{
    int count = 0;
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; !it->done(); it->step())
        if (AcEdInputPointManager* m = it->document()->inputPointManager())
            count += m->currentPointFilter() != nullptr ? 1 : 0;
    // The caller owns the iterator.
    delete it;
    return count;
}

}  // namespace host::sim
