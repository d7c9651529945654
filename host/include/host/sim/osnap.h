// host::sim controls of the object snap and the point filter: the cursor hovering over
// an entity, a click with object snap at a point prompt, and what the host computed and
// drew for the last of them.
//
// Both run what the host runs for a cursor point: the active custom snap modes ask the
// snap information attached to the entity's class for snap points, the one nearest the
// cursor is taken, the current document's point filter decides, and the glyph of the
// mode is placed and drawn when asked for. A fresh session has no custom mode.
#pragma once

#include <string>
#include <vector>

#include "host/db/dbid.h"

namespace host::sim {

struct GlyphCircle {
    double center[3] = {0, 0, 0};  // world
    double radius = 0;
    double normal[3] = {0, 0, 1};
};

// One cursor point as the host handled it.
struct PointTry {
    double raw[3] = {0, 0, 0};         // the cursor point, world
    bool snapped = false;              // an active custom mode offered a point
    double snapPoint[3] = {0, 0, 0};   // the offered point nearest the cursor, world
    std::wstring snapMode;             // global name of the mode that offered it
    int offered = 0;                   // snap points offered by every active mode
    bool filtered = false;             // the current document had a point filter
    bool retry = false;                // the filter made the host discard the point
    double point[3] = {0, 0, 0};       // the point the host keeps (unless retry), world
    bool glyphShown = false;           // the mode's glyph was placed and drawn
    double glyphLocation[3] = {0, 0, 0};  // where it was placed, display coordinates
    std::vector<GlyphCircle> glyphCircles;
    std::wstring tooltip;              // the tooltip shown (empty when none)
};

// The cursor rests at (x, y, z) of the current UCS over the entity (null: an empty
// aperture). The last point is LASTPOINT. Answers what the host did.
PointTry hover(AcDbObjectId entity, double x, double y, double z = 0);
// Queues a click with object snap over the entity (null: over nothing) at (x, y, z) of
// the current UCS. A point prompt takes the point the filter leaves, in the UCS, or
// discards it and takes the next answer when the filter asks for a retry; the prompt's
// base point (else LASTPOINT) is the last point. Other prompts take it as a plain pick.
void inputOsnapPick(AcDbObjectId entity, double x, double y, double z = 0);
// The last hover or click with object snap of the session.
PointTry lastPointTry();

// The custom snap modes added to the host, by global name, and the active ones.
std::vector<std::wstring> customOsnapModes();
std::vector<std::wstring> activeCustomOsnapModes();
// Number of documents whose input point manager holds a filter now.
int registeredPointFilters();

}  // namespace host::sim
