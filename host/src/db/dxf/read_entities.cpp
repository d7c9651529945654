// The drawing-file reader: entities, their common properties and every modelled kind
// but hatches and old-style polylines (read_hatch.cpp, read_polyline.cpp).
#include "reader.h"

namespace host::dxf::reading {

// Turns one entity record into a database object: buildEntity finds the owner, has makeEntity,
// makeHatch, makePolyline2d or makeKeptEntity build the object, sets its common properties and
// extended data, then adds it and links it to its owner. Errors go into m_st rather than being
// returned. The last checked block, last layer and last block reference carry over between calls,
// so entities must be built in file order for attributes to find their reference. layerFor returns
// the named layer's id, makes a missing layer, and gives layer 0 for an empty name.
AcDbObjectId DrawingReader::layerFor(const std::wstring& name)
{
    AcDbObjectId id = recordNamed(m_layers, name);
    // An empty name that is not in the table falls back to layer 0; only a non-empty unknown name
    // goes on to the code that makes a layer.
    if (!id.isNull() || name.empty())
        return id.isNull() ? recordNamed(m_layers, L"0") : id;
    // A layer the tables do not hold is made, as drawing programs do.
    auto it = m_tableIds.find("LAYER");
    // Without a layer table there is nothing to own a new record, so the id stays null.
    if (it == m_tableIds.end())
        return AcDbObjectId();
    auto* rec = new AcDbLayerTableRecord;
    // A record that refuses the name is not in the database yet, so it is deleted here and the
    // entity lands on layer 0 instead.
    if (rec->setName(name.c_str()) != Acad::eOk) {
        delete rec;
        return recordNamed(m_layers, L"0");
    }
    AcCmColor col;
    col.setColorIndex(7);
    rec->setColor(col);
    // The handle comes from m_next, which moves on even when the add fails, so a later object does
    // not get the same one. After a failed add the record is still ours to delete.
    if (host::db::detail::addObjectWithHandle(m_db, rec, AcDbHandle(m_next++), it->second) != Acad::eOk) {
        delete rec;
        return AcDbObjectId();
    }
    host::db::detail::attachToOwner(rec, it->second);
    // Entered in m_layers so that the next entity on this layer finds the record instead of making
    // a second one.
    m_layers[key(name)] = rec->objectId();
    return rec->objectId();
}

// The order matters: the owner is settled first, so a misplaced entity is refused before anything
// is allocated; then the object is made and the file's properties are written over the defaults;
// the add and the link to the owner come last. An early return leaves the entity unlinked.
void DrawingReader::buildEntity(const Record& r)
{
    Common c = common(r);
    if (!m_st.ok())
        return;
    const Tag* b = m_body.data() + c.bodyBegin;
    std::size_t n = c.bodyEnd - c.bodyBegin;
    AcDbObjectId owner = ownerOf(c);
    bool paper = false;
    // Code 67 marks paper space. Its value matters only further down, when the file gave no owner.
    for (std::size_t k = 0; k < n; ++k)
        if (b[k].code == 67)
            paper = integer(b[k]) != 0;
    if (owner.isNull()) {
        // Files without owners: the block the entity lies in, or the space.
        if (r.block) {
            // r.block counts from 1, with 0 for an entity outside a block: 3 means m_records[2].
            const Record& blk = m_records[r.block - 1];
            std::uint64_t bh = 0;
            // The block's 330 names the block record by handle. If it is missing, unreadable or
            // leads nowhere, the record is looked up by the block's name in code 2.
            std::string_view bo = valueOf(blk, 330);
            if (!bo.empty() && parseHandle(bo, bh))
                resolve(bh, owner);
            if (owner.isNull())
                owner = recordNamed(m_btrs, text(Tag{2, valueOf(blk, 2)}));
        } else {
            owner = recordNamed(m_btrs, paper ? L"*PAPER_SPACE" : L"*MODEL_SPACE");
        }
    }
    const bool isAttribute = r.type == "ATTRIB";
    if (isAttribute) {
        // An attribute belongs to the block reference it follows; some writers name
        // the reference's block record as its owner instead.
        if (!AcDbBlockReference::cast(peek(owner)))
            owner = m_lastInsert;
        // Neither the named owner nor the last reference is a block reference, so the attribute
        // has nowhere to go and the read fails.
        if (!AcDbBlockReference::cast(peek(owner))) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
    } else if (owner != m_lastBlock) {
        // m_lastBlock is the owner that last passed this test, so a run of entities in one block
        // is checked once. It must be set after the test, or a bad owner would pass the second
        // time.
        if (!AcDbBlockTableRecord::cast(peek(owner))) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        m_lastBlock = owner;
    }
    // A kind the host models is built as its class; a kind it does not (or a hatch or
    // polyline with parts it does not model) is kept with its pairs as read.
    m_keepAsRead = !isEntityType(r.type);
    // The flag was just reset for this entity, but a maker may still turn it on, as makeHatch does
    // for edges it does not model. A null result therefore has two readings: with the flag set the
    // entity is kept as pairs, without it the entity is bad.
    AcDbEntity* e = m_keepAsRead            ? nullptr
                    : r.type == "POLYLINE" ? makePolyline2d(r, b, n)
                    : r.type == "HATCH"    ? makeHatch(b, n)
                                           : makeEntity(r.type, b, n);
    if (!e && m_keepAsRead && m_st.ok()) {
        e = makeKeptEntity(r, c);
        // The common properties come from the entity's own subclass only: the kind's
        // pairs may use the same codes for other things.
        b = m_keptCommon.data();
        n = m_keptCommon.size();
    }
    // A maker that returned null without an error still has to end as a failure in m_st.
    if (!e) {
        if (m_st.ok())
            m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    // Common properties.
    std::string_view layerName = "0";
    // Entities without a line type of their own follow their layer's.
    if (!m_haveByLayer) {
        // Looked up once, and the flag is set even if the name is not found, so the line types
        // must be in m_linetypes before the first entity is built.
        m_byLayer = recordNamed(m_linetypes, L"BYLAYER");
        m_haveByLayer = true;
    }
    // Set before the pairs are read: a code 6 with a known line type replaces it, and an unknown
    // name leaves BYLAYER in place.
    AcDbObjectAccess::linetype(e) = m_byLayer;
    AcCmColor col;
    bool haveColor = false;
    for (std::size_t k = 0; k < n; ++k) {
        const Tag& t = b[k];
        switch (t.code) {
        case 8: layerName = t.value; break;
        case 6: {
            AcDbObjectId lt = recordNamed(m_linetypes, text(t));
            if (!lt.isNull())
                AcDbObjectAccess::linetype(e) = lt;
            break;
        }
        case 370: e->setLineWeight(static_cast<AcDb::LineWeight>(integer(t))); break;
        case 48: e->setLinetypeScale(real(t)); break;
        case 60: e->setVisibility(integer(t) ? AcDb::kInvisible : AcDb::kVisible); break;
        case 440: {
            // One flag bit says the low byte is an alpha value, another says by block: 0x0200007F
            // gives alpha 127. With neither bit the default transparency is set.
            int v = integer(t);
            AcCmTransparency tr;
            if ((v & 0x02000000) != 0)
                tr.setAlpha(static_cast<Adesk::UInt8>(v & 255));
            else if ((v & 0x01000000) != 0)
                tr.setMethod(AcCmTransparency::kByBlock);
            e->setTransparency(tr);
            break;
        }
        default: break;
        }
    }
    // Colour is read apart from the loop above, because a true colour must win over an index
    // wherever the two stand in the list.
    haveColor = colorCodesOf(b, n, col);
    if (haveColor)
        e->setColor(col);
    // Entities mostly come in runs on one layer: the name's bytes are compared first.
    if (layerName != m_lastLayerName || m_lastLayer.isNull()) {
        // Decoding and lookup run when the raw name differs from the last one or the last lookup
        // gave a null id. An entity without code 8 uses the preset name 0.
        m_lastLayer = layerFor(m_text.decode(layerName));
        m_lastLayerName = layerName;
    }
    AcDbObjectAccess::layer(e) = m_lastLayer;
    resbuf* xd = xdataOf(r, c);
    // One check covers what the steps since building may have reported. The entity is not in the
    // database yet, so it is deleted here together with its xdata chain.
    if (!m_st.ok()) {
        delete e;
        acutRelRb(xd);
        return;
    }
    if (!add(r, e, c, owner, xd))
        return;
    // m_lastInsert is left alone on this branch, so several attributes in a row reach the same
    // reference.
    if (isAttribute) {
        // The reference's list of attributes, which only the reference's own append
        // fills otherwise (and that would give the attribute a new handle).
        auto* ref = AcDbBlockReference::cast(peek(owner));
        const_cast<AcDbObjectIdArray&>(ref->attributeIds()).append(e->objectId());
    } else {
        host::db::detail::attachToOwner(e, owner);
        // Attributes follow their reference directly; any other entity ends the run.
        m_lastInsert = AcDbBlockReference::cast(e) ? e->objectId() : AcDbObjectId();
    }
}

// Fills col from the colour codes and tells whether there were any; if not, col is untouched. The
// 420 pass runs second, so its colour replaces the index even when 420 comes first in the list.
bool DrawingReader::colorCodesOf(const Tag* b, std::size_t n, AcCmColor& col)
{
    bool have = false;
    for (std::size_t k = 0; k < n; ++k) {
        if (b[k].code == 62) {
            int v = integer(b[k]);
            // The sign is dropped and the index capped: -3 gives 3 and 300 gives 256.
            col.setColorIndex(static_cast<Adesk::UInt16>(std::min(std::abs(v), 256)));
            have = true;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        if (b[k].code == 420) {
            int rgb = integer(b[k]);
            // Red, green and blue are packed from high byte to low: 16744448, or 0xFF8000, gives
            // 255, 128, 0.
            col.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
            have = true;
        }
    }
    return have;
}

// Builds one entity but does not add it to the database; the caller owns the result. Null with
// m_st failed means bad data, null with m_st untouched means a type not handled here. Pair order
// matters for the vertices of LWPOLYLINE and the text pieces of MTEXT.
AcDbEntity* DrawingReader::makeEntity(std::string_view type, const Tag* b, std::size_t n)
{
    AcGePoint3d p10, p11;
    AcGePoint3d nrm(0, 0, 1);
    double thick = 0.0, r40 = 0.0;
    // Takes the codes that several kinds share. A kind that reads one of them differently has to
    // test it first: ELLIPSE uses 40 for its axis ratio, which would otherwise land in r40.
    auto geometry = [&](int code, const Tag& t) {
        if (code == 10 || code == 20 || code == 30) coord(p10, code, 10, real(t));
        else if (code == 11 || code == 21 || code == 31) coord(p11, code, 11, real(t));
        else if (code == 210 || code == 220 || code == 230) coord(nrm, code, 210, real(t));
        else if (code == 39) thick = real(t);
        else if (code == 40) r40 = real(t);
        else return false;
        return true;
    };
    if (type == "LINE") {
        for (std::size_t k = 0; k < n; ++k)
            geometry(b[k].code, b[k]);
        // The ends of a line are world coordinates already, so unlike a circle's centre they need
        // no Ocs conversion.
        auto* l = new AcDbLine(p10, p11);
        l->setThickness(thick);
        l->setNormal(nrm.asVector());
        return l;
    }
    if (type == "RAY") {
        for (std::size_t k = 0; k < n; ++k)
            geometry(b[k].code, b[k]);
        auto* r = new AcDbRay;
        r->setBasePoint(p10);
        // For a ray, codes 11, 21 and 31 hold a direction rather than a second point.
        r->setUnitDir(p11.asVector());
        return r;
    }
    if (type == "CIRCLE" || type == "ARC") {
        double a50 = 0.0, a51 = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            if (b[k].code == 50) a50 = real(b[k]);
            else if (b[k].code == 51) a51 = real(b[k]);
            else geometry(b[k].code, b[k]);
        }
        // Written as a negation so that a NaN fails too. r40 starts at 0, so a missing radius is
        // refused as well.
        if (!(r40 > 0.0)) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return nullptr;
        }
        // The file gives the centre in the coordinate system set by the normal, while the object
        // takes world coordinates.
        AcGePoint3d center = Ocs(nrm.asVector()).toWcs(p10);
        AcDbCircle* c;
        if (type == "ARC") {
            // Angles come in degrees and the class takes radians: 90 becomes about 1.5708.
            auto* a = new AcDbArc(center, nrm.asVector(), r40, a50 * kDegToRad, a51 * kDegToRad);
            c = nullptr;
            a->setThickness(thick);
            return a;
        }
        c = new AcDbCircle;
        c->setNormal(nrm.asVector());
        c->setCenter(center);
        c->setRadius(r40);
        c->setThickness(thick);
        return c;
    }
    if (type == "TEXT" || type == "ATTRIB" || type == "ATTDEF") {
        // Attributes keep their vertical mode in 74 and their tag in 2; 73 of an
        // attribute is its field length.
        const bool attribute = type != "TEXT";
        AcDbText* t = type == "ATTRIB"   ? static_cast<AcDbText*>(new AcDbAttribute)
                      : type == "ATTDEF" ? static_cast<AcDbText*>(new AcDbAttributeDefinition)
                                         : new AcDbText;
        bool haveAlign = false;
        int h72 = 0, vmode = 0, mirror = 0, flags = 0;
        double rot = 0, width = 1, oblique = 0;
        std::wstring s, tag, prompt;
        AcDbObjectId style;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            // Noted apart from the chain below, which passes these codes on to geometry for p11.
            // The flag tells an alignment point at the origin from no point at all.
            if (code == 11 || code == 21 || code == 31) haveAlign = true;
            if (code == 1) s = text(b[k]);
            else if (code == 7) style = recordNamed(m_styles, text(b[k]));
            else if (code == 50) rot = real(b[k]);
            else if (code == 41) width = real(b[k]);
            else if (code == 51) oblique = real(b[k]);
            else if (code == 71) mirror = integer(b[k]);
            else if (code == 72) h72 = integer(b[k]);
            else if (code == (attribute ? 74 : 73)) vmode = integer(b[k]);
            else if (attribute && code == 2) tag = text(b[k]);
            else if (attribute && code == 3) prompt = text(b[k]);
            else if (attribute && code == 70) flags = integer(b[k]);
            else geometry(code, b[k]);
        }
        Ocs ocs(nrm.asVector());
        t->setNormal(nrm.asVector());
        t->setPosition(ocs.toWcs(p10));
        t->setTextString(s.c_str());
        // A missing or non-positive height leaves the class's default.
        if (r40 > 0.0)
            t->setHeight(r40);
        t->setRotation(rot * kDegToRad);
        t->setWidthFactor(width);
        t->setOblique(oblique * kDegToRad);
        t->setThickness(thick);
        // Out-of-range values are dropped, so the cast cannot make a mode that does not exist.
        if (h72 >= 0 && h72 <= 5)
            t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(h72));
        if (vmode >= 0 && vmode <= 3)
            t->setVerticalMode(static_cast<AcDb::TextVertMode>(vmode));
        // Text without an alignment point of its own is aligned at its insertion point.
        t->setAlignmentPoint(haveAlign ? ocs.toWcs(p11) : ocs.toWcs(p10));
        // Bit 2 mirrors in x and bit 4 in y, so a 71 of 6 does both.
        t->mirrorInX((mirror & 2) != 0);
        t->mirrorInY((mirror & 4) != 0);
        if (!style.isNull())
            t->setTextStyle(style);
        if (auto* a = AcDbAttribute::cast(t)) {
            // (An attribute's constant flag comes from its definition; the host has
            // no way to set it on its own.)
            a->setTag(tag.c_str());
            a->setInvisible((flags & 1) != 0);
        } else if (auto* d = AcDbAttributeDefinition::cast(t)) {
            d->setTag(tag.c_str());
            d->setPrompt(prompt.c_str());
            // The flag bits add up: 9 makes the definition invisible (1) and preset (8).
            d->setInvisible((flags & 1) != 0);
            d->setConstant((flags & 2) != 0);
            d->setVerifiable((flags & 4) != 0);
            d->setPreset((flags & 8) != 0);
        }
        return t;
    }
    if (type == "INSERT") {
        std::wstring name;
        double sx = 1, sy = 1, sz = 1, rot = 0;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            if (code == 2) name = text(b[k]);
            else if (code == 41) sx = real(b[k]);
            else if (code == 42) sy = real(b[k]);
            else if (code == 43) sz = real(b[k]);
            else if (code == 50) rot = real(b[k]);
            else geometry(code, b[k]);
        }
        // The block's record has to be in m_btrs by now, so block records must be built before the
        // references to them.
        AcDbObjectId block = recordNamed(m_btrs, name);
        if (block.isNull()) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);  // a reference to no block
            return nullptr;
        }
        auto* r = new AcDbBlockReference;
        r->setBlockTableRecord(block);
        r->setNormal(nrm.asVector());
        r->setPosition(Ocs(nrm.asVector()).toWcs(p10));
        // setScale can refuse the factors. The reference is not in the database yet, so it is
        // deleted here.
        if (r->setScale(sx, sy, sz) != Acad::eOk) {
            delete r;
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return nullptr;
        }
        r->setRotation(rot * kDegToRad);
        return r;
    }
    if (type == "SOLID") {
        AcGePoint3d corner[4];
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            // The last digit picks the corner and the tens pick the axis: 12, 22 and 32 are x, y
            // and z of corner[2]. These tests come before geometry, which would take 10 and 11 for
            // p10 and p11.
            if (code >= 10 && code <= 13) corner[code - 10].x = real(b[k]);
            else if (code >= 20 && code <= 23) corner[code - 20].y = real(b[k]);
            else if (code >= 30 && code <= 33) corner[code - 30].z = real(b[k]);
            else geometry(code, b[k]);
        }
        Ocs ocs(nrm.asVector());
        auto* so = new AcDbSolid(ocs.toWcs(corner[0]), ocs.toWcs(corner[1]), ocs.toWcs(corner[2]),
                                 ocs.toWcs(corner[3]));
        so->setNormal(nrm.asVector());
        so->setThickness(thick);
        return so;
    }
    if (type == "MTEXT") {
        std::wstring contents, last;
        AcDbObjectId style;
        double rot = 0, spacing = 1, width = 0;
        int attach = 1;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            // Long text arrives as code 3 pieces with its end in code 1. Keeping the end apart
            // gives the right order wherever code 1 stands: pieces AB and CD with end E give
            // ABCDE.
            if (code == 3) contents += text(b[k]);
            else if (code == 1) last = text(b[k]);
            else if (code == 7) style = recordNamed(m_styles, text(b[k]));
            else if (code == 50) rot = real(b[k]);
            else if (code == 44) spacing = real(b[k]);
            else if (code == 41) width = real(b[k]);
            else if (code == 71) attach = integer(b[k]);
            else geometry(code, b[k]);
        }
        auto* mt = new AcDbMText;
        mt->setNormal(nrm.asVector());
        mt->setLocation(p10);
        if (r40 > 0.0)
            mt->setTextHeight(r40);
        mt->setWidth(width);
        // Attachment points run from 1 to 9. Other values leave the class's default, as does a
        // height or spacing that is not positive.
        if (attach >= 1 && attach <= 9)
            mt->setAttachment(static_cast<AcDbMText::AttachmentPoint>(attach));
        mt->setContents((contents + last).c_str());
        mt->setRotation(rot * kDegToRad);
        if (spacing > 0)
            mt->setLineSpacingFactor(spacing);
        if (!style.isNull())
            mt->setTextStyle(style);
        return mt;
    }
    if (type == "POINT") {
        double rotation = 0.0;
        for (std::size_t k = 0; k < n; ++k) {
            if (b[k].code == 50)
                rotation = real(b[k]);
            else
                geometry(b[k].code, b[k]);
        }
        // A point's location is in world coordinates, so it is used as read.
        auto* pt = new AcDbPoint(p10);
        pt->setThickness(thick);
        pt->setNormal(nrm.asVector());
        pt->setEcsRotation(rotation * kDegToRad);
        return pt;
    }
    if (type == "ELLIPSE") {
        // The defaults 0 and two pi describe a whole ellipse, for a file that leaves the
        // parameters out.
        double ratio = 1.0, p41 = 0.0, p42 = 2 * 3.14159265358979323846;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            if (code == 41) p41 = real(b[k]);
            else if (code == 42) p42 = real(b[k]);
            else if (code == 40) ratio = real(b[k]);
            else geometry(code, b[k]);
        }
        // Parameters to angles from the major axis: p gives major*cos(p) + minor*sin(p).
        const double twoPi = 2 * 3.14159265358979323846;
        // With ratio 0.5 a parameter of pi/4 gives an angle of about 0.4636, while at pi/2 both
        // measures agree. atan2 answers between -pi and pi, hence the shift of negative results
        // below.
        double a0 = std::atan2(ratio * std::sin(p41), std::cos(p41));
        double a1 = std::atan2(ratio * std::sin(p42), std::cos(p42));
        if (a0 < 0)
            a0 += twoPi;
        if (a1 < 0)
            a1 += twoPi;
        // A full turn would otherwise collapse, since both ends give the same angle: parameters 1
        // and 1 + 2 pi yield equal a0 and a1. The small tolerance allows for rounding.
        if (p42 - p41 >= twoPi - 1e-12)
            a1 = a0 + twoPi;
        auto* el = new AcDbEllipse;
        // p11 is the major axis as a vector from the centre, not a point. Values that set rejects
        // fail the read.
        if (el->set(p10, nrm.asVector(), p11.asVector(), ratio, a0, a1) != Acad::eOk) {
            delete el;
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return nullptr;
        }
        return el;
    }
    if (type == "LWPOLYLINE") {
        auto* p = new AcDbPolyline;
        int flags = 0;
        double constant = -1.0, elevation = 0.0;
        bool haveConstant = false;
        // One vertex as read. A width of -1, also addVertexAt's own default, stands for no width
        // given; bulge 0 is a straight segment.
        struct V {
            double x = 0, y = 0, b = 0, sw = -1, ew = -1;
        };
        std::vector<V> verts;
        for (std::size_t k = 0; k < n; ++k) {
            int code = b[k].code;
            switch (code) {
            // Code 10 opens a new vertex and 20, 40, 41 and 42 go to the latest one, so those met
            // before the first 10 are dropped.
            case 10: verts.emplace_back(); verts.back().x = real(b[k]); break;
            case 20: if (!verts.empty()) verts.back().y = real(b[k]); break;
            case 40: if (!verts.empty()) verts.back().sw = real(b[k]); break;
            case 41: if (!verts.empty()) verts.back().ew = real(b[k]); break;
            case 42: if (!verts.empty()) verts.back().b = real(b[k]); break;
            case 43: constant = real(b[k]); haveConstant = true; break;
            case 38: elevation = real(b[k]); break;
            case 70: flags = integer(b[k]); break;
            default: geometry(code, b[k]); break;
            }
        }
        for (std::size_t k = 0; k < verts.size(); ++k)
            p->addVertexAt(static_cast<unsigned>(k), AcGePoint2d(verts[k].x, verts[k].y), verts[k].b,
                           verts[k].sw, verts[k].ew);
        p->setNormal(nrm.asVector());
        p->setElevation(elevation);
        p->setThickness(thick);
        // Bit 1 closes the polyline and bit 128 sets plinegen; 129 means both.
        p->setClosed((flags & 1) != 0);
        p->setPlinegen((flags & 128) != 0);
        // This has to follow the adding of the vertices, because a constant width replaces their
        // own.
        if (haveConstant && constant >= 0.0)
            p->setConstantWidth(constant);
        return p;
    }
    return nullptr;
}

}  // namespace host::dxf::reading
