// Loops of a planar arrangement of lines and circular arcs: the boundary commands' core.
#pragma once

#include <vector>

namespace host::ed::bnd {

// A piece of a boundary candidate in plan: a straight piece from (x0, y0) to (x1, y1), an
// arc with that chord and bulge (tan of a quarter of its signed sweep), or a whole circle
// (circle true: centre (x0, y0), radius x1).
struct Piece {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double bulge = 0;
    bool circle = false;
};

// A vertex of a found loop: the point and the bulge of the segment that starts there.
struct LoopVertex {
    double x = 0, y = 0, bulge = 0;
};
using Loop = std::vector<LoopVertex>;

// The pieces are split where they cross or touch; the smallest area bounded by them that
// holds the point gives its outer loop (counter-clockwise), followed, when islands is
// true, by the outer loop of every island inside that area (pieces not connected to the
// outer loop). Segments that belong to neither side of a loop (dangling ends, bridges)
// are left out; straight pieces that run on along one line, and arcs that run on along
// one circle, are merged. Arcs stay exact arcs. loops is emptied first; false when the
// point lies on a piece or in no bounded area.
bool findLoops(const std::vector<Piece>& pieces, double px, double py, bool islands, std::vector<Loop>& loops);

}  // namespace host::ed::bnd
