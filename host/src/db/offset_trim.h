// Clean-up of a polyline's raw offset: the joined offset pieces are split where they
// cross one another, the parts that come nearer to the original than the offset
// distance are dropped (they belong to loops that fold back over the original), and the
// parts that are left are chained again into as few paths as they allow.
#pragma once

#include <vector>

#include "curvegeom.h"

namespace host::db::geom {

// A vertex of an offset path: the point and the bulge and widths of the segment that
// starts there (the last vertex of an open path carries no segment).
struct OffVertex {
    AcGePoint2d pt;
    double bulge = 0.0;
    double startWidth = 0.0, endWidth = 0.0;
};

struct OffPath {
    std::vector<OffVertex> v;
    bool closed = false;
};

// original: the segments of the source polyline (plane coordinates); raw: the joined
// offset path, closed when the source is; dist: the offset distance (its size counts).
// Fills out (emptied first) with the paths left, in the order of the raw path; a raw path
// that neither crosses itself nor comes too near the original comes back unchanged as
// the only path. False when nothing is left.
bool trimOffset(const std::vector<Seg2>& original, const std::vector<OffVertex>& raw, bool closed, double dist,
                std::vector<OffPath>& out);

}  // namespace host::db::geom
