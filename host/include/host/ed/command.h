// Host commands run from a program: acedCommand (a value list as arguments) and acedCmd
// (a resbuf chain).
//
// The first item names the command; leading '.' and '_' are ignored and the case does
// not matter. Items are texts (RTSTR), points (RTPOINT, RT3DPOINT, in the current UCS),
// numbers (RTREAL, RTSHORT, RTLONG, RTANG) and entity or set names (RTENAME, RTPICKS).
// While CMDECHO is 1 the command line echoes "命令: " and the items. Built commands:
//   UNDO   "BE"/"BEGIN", "E"/"END" (undo groups, nested), "M"/"MARK"; UNDO "BACK" and
//          numbers are not built;
//   ZOOM   "E"/"EXTENTS" (the working database's extents, or its limits when it has no
//          entity), "A"/"ALL", "P"/"PREVIOUS" (up to 10 earlier views), "W"/"WINDOW" with
//          two corners, "C"/"CENTER" with a centre and a height;
//   PEDIT  "M"/"MULTIPLE", entity and set names up to "", the answer to "convert lines and
//          arcs?" ("Y", "N", "" for yes; asked only when the selection holds one), then
//          options up to "": "J"/"JOIN" with a fuzz distance (drawing units; "" for 0)
//          preceded by any "J"/"JOINTYPE" "E"/"A"/"B" answers. Every chain of selected
//          lines, arcs (normal +Z) and open lightweight polylines whose ends meet within
//          the fuzz becomes one new polyline of the current space, with the first piece's
//          layer and properties; the pieces are erased; a chain whose last end meets its
//          first is closed. A lone line or arc becomes a polyline too; a lone polyline
//          stays. Gaps within the fuzz: Add puts a straight segment in; Both and Extend
//          stretch lines that run in line and put a segment in elsewhere (Extend does
//          not extend lines to their crossing point). A text matching no keyword
//          is refused on the command line and the prompt asked again; other PEDIT
//          options and a single picked entity are not built.
//   OFFSET, -BOUNDARY, REGION: see host/src/ed/construct.cpp (offsets to the side of a
//          point, boundary polylines around internal points with islands, regions of
//          closed curves and chains with DELOBJ).
// RTNORM when the command ran; RTERROR for an unknown or unfinished command (missing or
// wrong items; nothing changed then); an injected host::sim Fault::HostCommand answers its
// status and runs nothing. Commands the host does not have answer RTERROR with a note.
#pragma once

#include "host/rb/adsdef.h"

// Items as (type, value) pairs ended by 0 or RTNONE.
int acedCommand(int rtype, ...);
// Items as a chain; the chain stays the caller's.
int acedCmd(const resbuf* rbp);
