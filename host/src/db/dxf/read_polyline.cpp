// The drawing-file reader: POLYLINE entities and their VERTEX records.
#include "reader.h"

namespace host::dxf::reading {

// Builds a 2D polyline from a POLYLINE record's own pairs and the run of VERTEX records directly
// after it, loading each vertex in turn into the shared scratch m_tags. The walk starts at &r + 1,
// so r must be an element of m_records, not a copy.
AcDbEntity* DrawingReader::makePolyline2d(const Record& r, const Tag* b, std::size_t n)
{
    int flags = 0, curve = 0;
    double elevation = 0.0, thick = 0.0;
    AcGePoint3d nrm(0, 0, 1);
    for (std::size_t k = 0; k < n; ++k) {
        int code = b[k].code;
        if (code == 70) flags = integer(b[k]);
        else if (code == 75) curve = integer(b[k]);
        else if (code == 30) elevation = real(b[k]);
        else if (code == 39) thick = real(b[k]);
        else if (code == 210 || code == 220 || code == 230) coord(nrm, code, 210, real(b[k]));
    }
    if (flags & (8 | 16 | 64)) {
        // 3D polylines, polygon and polyface meshes: kept as read.
        m_keepAsRead = true;
        return nullptr;
    }
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    for (const Record* v = &r + 1; v < m_records.data() + m_records.size() && v->type == "VERTEX"; ++v) {
        load(*v);
        AcGePoint3d p;
        double bulge = 0.0;
        for (const Tag& t : m_tags) {
            if (t.code == 10) p.x = real(t);
            else if (t.code == 20) p.y = real(t);
            else if (t.code == 42) bulge = real(t);
        }
        points.append(p);
        // Appended even when the vertex has no 42, so that bulges stays parallel to points, index
        // for index.
        bulges.append(bulge);
    }
    // Bit 4 is tested before bit 2: flags 6 with curve 5 gives the quadratic spline, not the fit
    // curve.
    AcDb::Poly2dType type = (flags & 4) ? (curve == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
                            : (flags & 2) ? AcDb::k2dFitCurvePoly
                                          : AcDb::k2dSimplePoly;
    auto* pl = new AcDb2dPolyline(type, points, elevation, (flags & 1) != 0, 0.0, 0.0, &bulges);
    pl->setNormal(nrm.asVector());
    pl->setThickness(thick);
    return pl;
}

}  // namespace host::dxf::reading
