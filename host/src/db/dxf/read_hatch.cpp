// The drawing-file reader: HATCH entities.
#include "reader.h"

namespace host::dxf::reading {

// Rebuilds a hatch from its pairs with one cursor, k, that the main loop and the take helper
// share. Pattern and plane settings are accepted in any order, but after code 91 the boundary
// loops must follow an exact sequence, which take enforces. Loops become parallel lists of
// vertices and bulges, whether the file gives a polyline or separate edges. The caller owns the
// new hatch. A null comes either with m_st failed or with m_keepAsRead set, so that buildEntity
// keeps the pairs.
AcDbEntity* DrawingReader::makeHatch(const Tag* b, std::size_t n)
{
    auto* h = new AcDbHatch;
    std::size_t k = 0;
    bool ok = true;
    // Steps past the next pair only if it has the wanted code. Otherwise k stays put and ok turns
    // false, which ends the surrounding loops and leads to the cleanup at the bottom.
    auto take = [&](int code, const Tag*& t) {
        if (k < n && b[k].code == code) {
            t = &b[k++];
            return true;
        }
        ok = false;
        return false;
    };
    const Tag* t = nullptr;
    AcGePoint3d nrm(0, 0, 1);
    double elevation = 0.0;
    std::wstring name = L"SOLID";
    int type = AcDbHatch::kPreDefined, style = 0;
    double angle = 0.0, scale = 1.0;
    bool assoc = false;
    // Settings can stand on both sides of the boundary data, so after the loops of code 91 this
    // loop goes on with the pairs behind them.
    for (; k < n && ok && m_st.ok();) {
        const Tag& c = b[k];
        if (c.code != 91) {
            switch (c.code) {
            case 30: elevation = real(c); break;
            case 210: case 220: case 230: coord(nrm, c.code, 210, real(c)); break;
            case 2: name = text(c); break;
            case 71: assoc = integer(c) != 0; break;
            case 75: style = integer(c); break;
            case 76: type = integer(c); break;
            case 52: angle = real(c); break;
            case 41: scale = real(c); break;
            default: break;
            }
            ++k;
            continue;
        }
        ++k;
        int loops = integer(c);
        for (int l = 0; l < loops && ok && m_st.ok(); ++l) {
            if (!take(92, t))
                break;
            int flags = integer(*t);
            AcGePoint2dArray vertices;
            AcGeDoubleArray bulges;
            if (flags & AcDbHatch::kPolyline) {
                if (!take(72, t))
                    break;
                bool hasBulge = integer(*t) != 0;
                if (!take(73, t) || !take(93, t))
                    break;
                int count = integer(*t);
                // A count larger than the data cannot run past the pairs: take fails at the end
                // and clears ok. Zero or a negative count means no passes.
                for (int v = 0; v < count && ok; ++v) {
                    const Tag *x = nullptr, *y = nullptr, *bu = nullptr;
                    if (!take(10, x) || !take(20, y))
                        break;
                    double bulge = 0.0;
                    // When the loop announces bulges, a vertex without its 42 clears ok and the
                    // hatch is refused.
                    if (hasBulge && take(42, bu))
                        bulge = real(*bu);
                    vertices.append(AcGePoint2d(real(*x), real(*y)));
                    bulges.append(bulge);
                }
            } else {
                if (!take(93, t))
                    break;
                int edges = integer(*t);
                for (int e = 0; e < edges && ok; ++e) {
                    if (!take(72, t))
                        break;
                    int edge = integer(*t);
                    const Tag *x0 = nullptr, *y0 = nullptr, *x1 = nullptr, *y1 = nullptr;
                    if (edge == 1) {
                        if (take(10, x0) && take(20, y0) && take(11, x1) && take(21, y1)) {
                            // The end point is required but not stored, as it is the start of the
                            // next edge: (0,0)-(4,0), (4,0)-(4,3) and (4,3)-(0,0) give three
                            // vertices.
                            vertices.append(AcGePoint2d(real(*x0), real(*y0)));
                            bulges.append(0.0);
                        }
                    } else if (edge == 2) {
                        const Tag *r = nullptr, *a0 = nullptr, *a1 = nullptr, *ccw = nullptr;
                        if (take(10, x0) && take(20, y0) && take(40, r) && take(50, a0) && take(51, a1) &&
                            take(73, ccw)) {
                            double s0 = real(*a0) * kDegToRad, s1 = real(*a1) * kDegToRad;
                            bool counter = integer(*ccw) != 0;
                            double sweep = s1 - s0;
                            // The sweep must be positive: from 350 to 10 degrees the difference is
                            // -340, which becomes 20.
                            while (sweep <= 0)
                                sweep += 2 * 3.14159265358979323846;
                            double rad = real(*r);
                            // Clockwise arcs give their angles counter-clockwise from x
                            // mirrored: the start is at -s0.
                            double start = counter ? s0 : -s0;
                            vertices.append(AcGePoint2d(real(*x0) + rad * std::cos(start),
                                                        real(*y0) + rad * std::sin(start)));
                            // A bulge is the tangent of a quarter of the arc's angle, negative
                            // when clockwise: 90 degrees counter-clockwise gives about 0.414.
                            bulges.append((counter ? 1.0 : -1.0) * std::tan(sweep / 4));
                        }
                    } else {
                        // Ellipse and spline edges: the hatch is kept as read.
                        m_keepAsRead = true;
                        // Clearing ok stops the reading, while the flag set above keeps the exit
                        // below from reporting an error.
                        ok = false;
                    }
                }
            }
            const Tag* src = nullptr;
            // The source count must close the loop even when it is 0; a missing 97 refuses the
            // hatch.
            if (!take(97, src))
                break;
            int sources = integer(*src);
            for (int q = 0; q < sources && ok; ++q) {
                const Tag* ref = nullptr;
                if (take(330, ref)) {
                    // The boundary objects must be in the file; the host keeps the path.
                    AcDbObjectId id;
                    resolveText(ref->value, id);
                }
            }
            // A loop of fewer than two vertices is passed over without an error.
            if (ok && m_st.ok() && vertices.length() >= 2 &&
                h->appendLoop(flags & ~AcDbHatch::kPolyline, vertices, bulges) != Acad::eOk)
                ok = false;
        }
    }
    if (!ok || !m_st.ok()) {
        delete h;
        // An error already in m_st is left as it is, and a hatch to be kept as read is not an
        // error.
        if (m_st.ok() && !m_keepAsRead)
            m_st.fail(Acad::eDwgObjectImproperlyRead);
        return nullptr;
    }
    h->setNormal(nrm.asVector());
    h->setElevation(elevation);
    // A pattern type outside 0 to 2 becomes 1, so a 7 is taken as 1.
    h->setPattern(static_cast<AcDbHatch::HatchPatternType>(type >= 0 && type <= 2 ? type : 1), name.c_str());
    h->setPatternAngle(angle * kDegToRad);
    if (scale > 0)
        h->setPatternScale(scale);
    if (style >= 0 && style <= 2)
        h->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(style));
    h->setAssociative(assoc);
    return h;
}

}  // namespace host::dxf::reading
