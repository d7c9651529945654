// Selection sets: named, ordered sets of entities held by the host.
//
// A set is created by acedSSAdd (or acedSSGet) and lives until acedSSFree; the caller
// owns that obligation. At most 128 sets are open at once: creating one more fails.
// Members are entity names (see entname.h), kept in the order they were added, each
// entity at most once.
#pragma once

#include "host/rb/adsdef.h"
#include "host/rx/adesk.h"

// The greatest number of selection sets open at once.
constexpr int kMaxOpenSelectionSets = 128;

// ename null, ss null: creates an empty set in result. ename given, ss null: creates a
// set holding the entity. Both given: adds the entity to ss (nothing when it is already
// a member) and copies ss into result. RTNORM; RTERROR when ename names no entity, ss
// names no open set, ss is given without an entity, or 128 sets are already open;
// result is untouched on failure. result may be ss itself.
int acedSSAdd(const ads_name ename, const ads_name ss, ads_name result);
// Removes the entity from the set. RTNORM; RTERROR when either is unknown or the entity
// is not a member.
int acedSSDel(const ads_name ename, const ads_name ss);
// Frees the set. RTNORM; RTERROR for a name that names no open set.
int acedSSFree(const ads_name ss);
// Number of members (a 32-bit count). RTNORM; RTERROR for an unknown set, len untouched.
int acedSSLength(const ads_name ss, Adesk::Int32* len);
// The entity name of member i (from 0). RTNORM; RTERROR for an unknown set or an index
// out of range, entres untouched.
int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entres);
// RTNORM when the entity is a member of the set, else RTERROR.
int acedSSMemb(const ads_name ename, const ads_name ss);

// How member i was selected, as a new chain the caller frees with acutRelRb: RTLB,
// RTSHORT the selection method (0: not interactive, as "X", "L", "P" and acedSSAdd
// select; 1 pick; 2 window or window polygon; 3 crossing or crossing polygon; 4 fence),
// RTENAME the member, RTSHORT the graphics marker (0: none; a pick on a lightweight
// polyline gives its segment's number from 1), RTLE. RTNORM; RTERROR, *rbpp
// untouched, for an unknown set or an index out of range.
int acedSSNameX(resbuf** rbpp, const ads_name ss, Adesk::Int32 i);

// Transforms every member by the matrix (genmat[row][col], translation in column 3).
// The matrix must keep angles and scale all axes alike (rotation, uniform scaling,
// mirroring, translation). Either every member is transformed or none is: RTNORM;
// RTERROR for an unknown set, another matrix, or a member that cannot be opened for
// write (erased, or open elsewhere).
int acedXformSS(const ads_name ssname, ads_matrix genmat);

// The pickfirst set: with a set, its members become the pickfirst set; null clears it.
// RTNORM; RTERROR for a name that names no open set (pickfirst unchanged). The host
// keeps its own copy of the members (host::sim::pickfirstSet reads it).
int acedSSSetFirst(const ads_name pset, const ads_name unused);

// A selection callback: given the keyword (or other text) typed during a user
// selection, it answers a chain (or null) that the host releases with acutRelRb: an
// RTPICKS node's set has its members added and is freed, an RTSTR node is shown.
typedef resbuf* (*SelectionCallback)(const ACHAR* text);
// The callbacks of ":K" (keywords passed in pt2 of acedSSGet) and ":?" (any other text).
// Null removes one. RTNORM; the getters RTERROR for a null pointer.
int acedSSSetKwordCallbackPtr(SelectionCallback cbfptr);
int acedSSGetKwordCallbackPtr(SelectionCallback* pcbfptr);
int acedSSSetOtherCallbackPtr(SelectionCallback cbfptr);
int acedSSGetOtherCallbackPtr(SelectionCallback* pcbfptr);

// Selects entities into a new set, without interaction, by the mode (a leading '_' and
// the case do not matter):
//   "X"  every entity of the working database's model and paper spaces;
//   "A"  the same, without entities on frozen layers;
//   "L"  the last entity of the current space;
//   "I"  the pickfirst set (acedSSSetFirst); "P" the previous set acedSSGet made;
//   "W"  pt1 and pt2 (ads_point corners, current UCS, plan view): entities wholly inside
//        (their exact extents, arcs and bulges included, within the box, border included);
//   "C"  the same corners: entities inside or crossing (or touching) the border, the
//        crossing computed on the exact curves;
//   "B"  a window when pt2 lies right of pt1, else a crossing;
//   "WP" pt1 a chain of RTPOINT / RT3DPOINT nodes (at least 3, UCS), a closed polygon:
//        entities inside that neither cross nor touch the border; "CP" the same: inside
//        or crossing the border;
//   "F"  pt1 a chain of at least 2 points, an open fence: entities crossing it.
// A border chain with another node or too few points answers RTERROR.
// With a point and no mode (str null), or an option text with pt1 a point and without
// ":$", the pick box (PICKBOX pixels) at the point selects the newest entity within it
// (":E": every entity within it); nothing there answers RTERROR. Nothing is asked.
// Otherwise (str null, "_", or an option text) the user selects through the scripted
// input (host::sim): a pick adds its entity, so does a point the pick box finds one at;
// another point or a miss starts a window (other corner to the right) or a crossing (to
// the left), typed "W" / "C" ask two corners, "L", "P" and
// "ALL" select as those modes do, "R" turns to removing and "A" back to adding, Enter
// ends, Esc answers RTCAN. Each selection shows "找到 n 个" (with " (k 个重复)" for
// members picked again). Options: ":S" ends after the first selection that adds
// something; ":$" takes pt1 as two prompts (select, remove; null or empty ones keep the
// host's); ":D" a pick of a member counts as a selection (for ":S"); ":E" a pick takes
// every entity in the pick box; ":L" leaves out entities on locked layers ("n 个在锁定的
// 图层上。"); ":C" entities outside the current space; ":P" paper-space viewports; "+."
// only picks (a missed pick finds nothing, no windows or selection keywords); "+L" with
// "+." lets "L" through; ":K" and ":?" as below; ":N", ":U", ":V", ":A", ":R" are taken
// and change nothing here.
// Members come in the order found (creation order within one mode, border or pick);
// acedSSNameX tells how each was selected (1 pick with
// the graphics marker of a polyline's segment, 2 window, 3 crossing, 4 fence).
// The filter is a chain of conditions that must all hold: 0 (or RTDXF0) the entity's type
// name ("LINE", "ARC", ...), 8 the layer name, 6 the line type name (names and types as
// wild-card patterns, see acutWcMatch, without regard to case), 62 the colour index, 67
// the space (0 model, 1 paper); -4 "<AND" "AND>", "<OR" "OR>", "<XOR" "XOR>", "<NOT"
// "NOT>" group them, and a -4 relational operator ("=", "!=", "/=", "<>", "<", "<=", ">",
// ">=", "&", "&=", "*") applies to the next condition. RTNORM with the new set in ss;
// RTERROR, ss untouched, when nothing passes, the filter is malformed, there is no
// working database or 128 sets are open. Other filter codes are not built: RTERROR and a
// note. Text typed during a user selection goes to the keyword callback (":K", an
// abbreviation of a keyword of pt2) or the other callback (":?"); without one it is
// refused ("*无效选择*") and the selection goes on. Window and crossing selections look
// only at entities near the border (a spatial index of the drawing).
int acedSSGet(const ACHAR* str, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss);
