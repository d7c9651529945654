// The drawing-file reader: the TABLES section (each table and its records) and the
// BLOCK records, which give their block records an origin and comments.
#include "reader.h"

namespace host::dxf::reading {

// Turns TABLES records into database objects and copies BLOCK data onto block records already
// built. A TABLE record creates its table and enters the id in m_tableIds; the records of that
// table look their parent up there, so the TABLE record has to come first. makeRecord fills a
// record from its pairs, then the record is named, added and attached, and for five kinds its id
// goes into a map by name. applyBlock falls back on one of those maps, m_btrs, so the block
// records must be built before it runs. The first failure stays in m_st.
AcDbObject* DrawingReader::newTable(std::string_view k)
{
    if (k == "VPORT") return new AcDbViewportTable;
    if (k == "LTYPE") return new AcDbLinetypeTable;
    if (k == "LAYER") return new AcDbLayerTable;
    if (k == "STYLE") return new AcDbTextStyleTable;
    if (k == "VIEW") return new AcDbViewTable;
    if (k == "UCS") return new AcDbUCSTable;
    if (k == "APPID") return new AcDbRegAppTable;
    if (k == "DIMSTYLE") return new AcDbDimStyleTable;
    if (k == "BLOCK_RECORD") return new AcDbBlockTable;
    return nullptr;
}

void DrawingReader::buildTableRecord(const Record& r)
{
    Common c = common(r);
    if (!m_st.ok())
        return;
    const Tag* b = m_body.data() + c.bodyBegin;
    std::size_t n = c.bodyEnd - c.bodyBegin;
    AcDbObjectId owner = ownerOf(c);
    if (r.type == "TABLE") {
        std::string_view k = r.table;
        // A second table of a kind already read: its records would go nowhere the
        // writer looks, and pointers to them would be saved without their objects.
        if (m_tableIds.count(std::string(k))) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        AcDbObject* t = newTable(k);
        if (!t) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        resbuf* xd = xdataOf(r, c);
        if (add(r, t, c, AcDbObjectId(), xd))
            m_tableIds[std::string(k)] = t->objectId();
        return;
    }
    auto tableIt = m_tableIds.find(std::string(r.table));
    // A record must follow its TABLE record and be of that table's kind: a LAYER record inside the
    // LTYPE table fails here.
    if (tableIt == m_tableIds.end() || r.type != r.table) {
        m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    AcDbObjectId tableId = tableIt->second;
    std::wstring name;
    int flags = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (b[k].code == 2)
            name = text(b[k]);
        else if (b[k].code == 70)
            flags = integer(b[k]);
    }
    resbuf* xd = xdataOf(r, c);
    // xdataOf can fail and still hand back a chain, so the chain is released before leaving.
    if (!m_st.ok()) {
        acutRelRb(xd);
        return;
    }
    // xd goes in by reference because makeRecord may unlink groups from it; what is left
    // afterwards is the extended data that add receives.
    AcDbSymbolTableRecord* rec = makeRecord(r, b, n, flags, xd);
    if (!rec) {
        acutRelRb(xd);
        if (m_st.ok())
            m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    // Until add is called, the record and its extended data belong to this method, so a refused
    // name has to free both. add takes the record over.
    if (rec->setName(name.c_str()) != Acad::eOk) {
        delete rec;
        acutRelRb(xd);
        m_st.fail(Acad::eDwgObjectImproperlyRead);
        return;
    }
    (void)owner;
    if (!add(r, rec, c, tableId, xd))
        return;
    host::db::detail::attachToOwner(rec, tableId);
    // VPORT, VIEW, UCS and APPID records get no map, so the check for repeated names below does
    // not apply to them.
    std::map<std::wstring, AcDbObjectId>* names = r.type == "LAYER"          ? &m_layers
                                                  : r.type == "LTYPE"        ? &m_linetypes
                                                  : r.type == "STYLE"        ? &m_styles
                                                  : r.type == "DIMSTYLE"     ? &m_dimstyles
                                                  : r.type == "BLOCK_RECORD" ? &m_btrs
                                                                             : nullptr;
    if (names) {
        // The key is upper-cased, so layers "Walls" and "WALLS" count as one name and end the
        // read.
        if (names->count(key(name))) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);  // two records of one name
            return;
        }
        (*names)[key(name)] = rec->objectId();
    }
}

// Unlinks the first group registered under app and returns it as a chain of its own, which the
// caller must release. xd itself changes when that group stood at the head, and becomes null when
// it was the only one. Null is returned when no group matches.
resbuf* DrawingReader::takeGroup(resbuf*& xd, const wchar_t* app)
{
    // link points at the pointer that leads to the current node, so a group at the head is cut out
    // the same way as one further on.
    resbuf** link = &xd;
    while (*link) {
        resbuf* g = *link;
        if (g->restype == 1001 && g->resval.rstring && host::db::detail::sameName(g->resval.rstring, app)) {
            // A group runs from its 1001 node to the node before the next 1001, or to the end of
            // the chain.
            resbuf* last = g;
            while (last->rbnext && last->rbnext->restype != 1001)
                last = last->rbnext;
            *link = last->rbnext;
            last->rbnext = nullptr;
            return g;
        }
        // Moves on to the next 1001 node. The test against g is needed because g may itself be a
        // 1001 node, and the loop would otherwise never leave it.
        while (*link && ((*link == g) || (*link)->restype != 1001))
            link = &(*link)->rbnext;
    }
    return nullptr;
}

// Returns a new record, not yet named or added, that the caller owns. Null means an unknown type,
// or a linetype with too many dashes, for which m_st is already set. Pairs with codes a kind does
// not list are passed over.
AcDbSymbolTableRecord* DrawingReader::makeRecord(const Record& r, const Tag* b, std::size_t n, int flags, resbuf*& xd)
{
    std::string_view t = r.type;
    if (t == "LAYER") {
        auto* rec = new AcDbLayerTableRecord;
        AcCmColor col;
        col.setColorIndex(7);
        bool off = false;
        for (std::size_t k = 0; k < n; ++k) {
            switch (b[k].code) {
            case 62: {
                int v = integer(b[k]);
                // The sign carries the on/off state and the size the colour: -3 is colour 3 with
                // the layer off. Sizes above 255 are held at 255.
                off = v < 0;
                col.setColorIndex(static_cast<Adesk::UInt16>(std::min(std::abs(v), 255)));
                break;
            }
            case 420: {
                int rgb = integer(b[k]);
                // The three parts are packed into one integer, red highest: 16744448 (0xFF8000)
                // gives 255, 128, 0.
                col.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                break;
            }
            case 6: {
                AcDbObjectId lt = recordNamed(m_linetypes, text(b[k]));
                // A name that yields no id leaves the linetype the record was constructed with.
                if (!lt.isNull())
                    rec->setLinetypeObjectId(lt);
                break;
            }
            case 290: rec->setIsPlottable(integer(b[k]) != 0); break;
            case 370: rec->setLineWeight(static_cast<AcDb::LineWeight>(integer(b[k]))); break;
            default: break;
            }
        }
        rec->setColor(col);
        rec->setIsOff(off);
        rec->setIsFrozen((flags & 1) != 0);
        rec->setIsLocked((flags & 4) != 0);
        // The group is taken out of xd whether or not its value can be used, so it is not also
        // stored as plain extended data.
        if (resbuf* g = takeGroup(xd, L"AcCmTransparency")) {
            if (g->rbnext && g->rbnext->restype == 1071) {
                long v = g->rbnext->resval.rlong;
                AcCmTransparency tr;
                // With this bit set the low byte is the alpha: 0x0200007F gives 127. With neither
                // bit set, tr keeps its default.
                if ((v & 0x02000000) != 0)
                    tr.setAlpha(static_cast<Adesk::UInt8>(v & 255));
                else if ((v & 0x01000000) != 0)
                    tr.setMethod(AcCmTransparency::kByBlock);
                rec->setTransparency(tr);
            }
            acutRelRb(g);
        }
        if (resbuf* g = takeGroup(xd, L"AcAecLayerStandard")) {
            // The description is the third node of the group, after the application name and one
            // more value; a shorter group is ignored.
            if (g->rbnext && g->rbnext->rbnext && g->rbnext->rbnext->restype == 1000)
                rec->setDescription(g->rbnext->rbnext->resval.rstring);
            acutRelRb(g);
        }
        return rec;
    }
    if (t == "LTYPE") {
        auto* rec = new AcDbLinetypeTableRecord;
        std::vector<double> dashes;
        for (std::size_t k = 0; k < n; ++k) {
            switch (b[k].code) {
            case 3: rec->setComments(text(b[k]).c_str()); break;
            case 72: rec->setIsScaledToFit(integer(b[k]) == 83); break;
            case 40: rec->setPatternLength(real(b[k])); break;
            case 49: dashes.push_back(real(b[k])); break;
            default: break;
            }
        }
        // Twelve dashes are accepted, thirteen end the read. The record has no other owner yet, so
        // it is deleted here.
        if (dashes.size() > 12) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            delete rec;
            return nullptr;
        }
        // The count is set before the lengths, because setDashLengthAt addresses dashes by index;
        // that is why they are collected first.
        rec->setNumDashes(static_cast<int>(dashes.size()));
        for (std::size_t k = 0; k < dashes.size(); ++k)
            rec->setDashLengthAt(static_cast<int>(k), dashes[k]);
        return rec;
    }
    if (t == "STYLE") {
        auto* rec = new AcDbTextStyleTableRecord;
        rec->setIsShapeFile((flags & 1) != 0);
        rec->setIsVertical((flags & 4) != 0);
        for (std::size_t k = 0; k < n; ++k) {
            switch (b[k].code) {
            case 40: rec->setTextSize(real(b[k])); break;
            case 41: rec->setXScale(real(b[k])); break;
            // The file holds degrees and the record radians: 15 becomes about 0.2618.
            case 50: rec->setObliquingAngle(real(b[k]) * kDegToRad); break;
            // Only bits 2 and 4 pass, so a value of 7 is stored as 6.
            case 71: rec->setFlagBits(static_cast<Adesk::UInt8>(integer(b[k]) & 6)); break;
            case 42: rec->setPriorSize(real(b[k])); break;
            case 3: rec->setFileName(text(b[k]).c_str()); break;
            case 4: rec->setBigFontFileName(text(b[k]).c_str()); break;
            default: break;
            }
        }
        return rec;
    }
    if (t == "APPID")
        return new AcDbRegAppTableRecord;
    if (t == "DIMSTYLE") {
        auto* rec = new AcDbDimStyleTableRecord;
        for (std::size_t k = 0; k < n; ++k) {
            switch (b[k].code) {
            case 40: rec->setDimscale(real(b[k])); break;
            case 41: rec->setDimasz(real(b[k])); break;
            case 140: rec->setDimtxt(real(b[k])); break;
            case 340: {
                AcDbObjectId id;
                // A pointer that does not resolve, or resolves to the null id, is left out without
                // failing the read.
                if (resolveText(b[k].value, id) && !id.isNull())
                    rec->setDimtxsty(id);
                break;
            }
            default: break;
            }
        }
        return rec;
    }
    if (t == "UCS") {
        auto* rec = new AcDbUCSTableRecord;
        // An axis the file leaves out keeps its world direction. Within a point, coord derives the
        // component from the code: 21 with base 11 gives index 1, the y value.
        AcGePoint3d o, x(1, 0, 0), y(0, 1, 0);
        for (std::size_t k = 0; k < n; ++k) {
            int c = b[k].code;
            if (c == 10 || c == 20 || c == 30) coord(o, c, 10, real(b[k]));
            else if (c == 11 || c == 21 || c == 31) coord(x, c, 11, real(b[k]));
            else if (c == 12 || c == 22 || c == 32) coord(y, c, 12, real(b[k]));
        }
        rec->setOrigin(o);
        rec->setXAxis(x.asVector());
        rec->setYAxis(y.asVector());
        return rec;
    }
    if (t == "VIEW" || t == "VPORT") {
        bool vp = t == "VPORT";
        AcDbAbstractViewTableRecord* rec = vp ? static_cast<AcDbAbstractViewTableRecord*>(new AcDbViewportTableRecord)
                                              : new AcDbViewTableRecord;
        AcGePoint3d ll, ur(1, 1, 0), center, dir(0, 0, 1), target;
        double height = 1.0, aspect = 1.0, width = 1.0;
        int mode = 0;
        // The two kinds use the same codes for different things: 12 is the centre of a VPORT but
        // the target of a VIEW, and 11 is a corner or the view direction. The corner tests below
        // are therefore limited to vp.
        int dirCode = vp ? 16 : 11, targetCode = vp ? 17 : 12, centerCode = vp ? 12 : 10, twist = vp ? 51 : 50;
        for (std::size_t k = 0; k < n; ++k) {
            int c = b[k].code;
            if (vp && (c == 10 || c == 20)) coord(ll, c, 10, real(b[k]));
            else if (vp && (c == 11 || c == 21)) coord(ur, c, 11, real(b[k]));
            else if (c == centerCode || c == centerCode + 10) coord(center, c, centerCode, real(b[k]));
            else if (c == dirCode || c == dirCode + 10 || c == dirCode + 20) coord(dir, c, dirCode, real(b[k]));
            else if (c == targetCode || c == targetCode + 10 || c == targetCode + 20) coord(target, c, targetCode, real(b[k]));
            else if (c == 40) height = real(b[k]);
            else if (c == 41) (vp ? aspect : width) = real(b[k]);
            else if (c == 42) rec->setLensLength(real(b[k]));
            else if (c == 43) rec->setFrontClipDistance(real(b[k]));
            else if (c == 44) rec->setBackClipDistance(real(b[k]));
            else if (c == twist) rec->setViewTwist(real(b[k]) * kDegToRad);
            else if (c == 71) mode = integer(b[k]);
        }
        rec->setCenterPoint(AcGePoint2d(center.x, center.y));
        rec->setHeight(height);
        // Worked out after the loop, since height and aspect may come in either order: height 10
        // with aspect 1.5 gives width 15. A VIEW states its width directly.
        rec->setWidth(vp ? height * aspect : width);
        rec->setViewDirection(dir.asVector());
        rec->setTarget(target);
        // One integer holds four switches: mode 5 turns on perspective and back clipping and
        // leaves front clipping off.
        rec->setPerspectiveEnabled((mode & 1) != 0);
        rec->setFrontClipEnabled((mode & 2) != 0);
        rec->setBackClipEnabled((mode & 4) != 0);
        rec->setFrontClipAtEye((mode & 16) != 0);
        if (vp) {
            auto* v = static_cast<AcDbViewportTableRecord*>(rec);
            v->setLowerLeftCorner(AcGePoint2d(ll.x, ll.y));
            v->setUpperRightCorner(AcGePoint2d(ur.x, ur.y));
        } else {
            static_cast<AcDbViewTableRecord*>(rec)->setIsPaperspaceView((flags & 1) != 0);
        }
        return rec;
    }
    if (t == "BLOCK_RECORD") {
        auto* rec = new AcDbBlockTableRecord;
        for (std::size_t k = 0; k < n; ++k)
            if (b[k].code == 340) {
                AcDbObjectId id;
                if (resolveText(b[k].value, id) && !id.isNull())
                    rec->setLayoutId(id);
            }
        return rec;
    }
    return nullptr;
}

void DrawingReader::applyBlock(const Record& r)
{
    Common c = common(r);
    const Tag* b = m_body.data() + c.bodyBegin;
    std::size_t n = c.bodyEnd - c.bodyBegin;
    std::wstring name;
    AcGePoint3d origin;
    std::wstring comments;
    for (std::size_t k = 0; k < n; ++k) {
        int code = b[k].code;
        if (code == 2) name = text(b[k]);
        else if (code == 10 || code == 20 || code == 30) coord(origin, code, 10, real(b[k]));
        else if (code == 4) comments = text(b[k]);
    }
    AcDbObjectId id;
    // The owner handle is preferred, and only if the file holds it; the block name is the fallback
    // when that gives no id.
    if (c.haveOwner && m_known.count(c.owner))
        resolve(c.owner, id);
    if (id.isNull())
        id = recordNamed(m_btrs, name);
    auto* btr = AcDbBlockTableRecord::cast(peek(id));
    if (!btr)
        return;  // a block without a record: nothing to keep it in
    AcDbObject* o = nullptr;
    if (acdbOpenAcDbObject(o, id, AcDb::kForWrite) == Acad::eOk) {
        btr->setOrigin(origin);
        // The origin is set in any case, at zero if the file gives none, whereas an empty comment
        // leaves the record's comments alone.
        if (!comments.empty())
            btr->setComments(comments.c_str());
        o->close();
    }
}

}  // namespace host::dxf::reading
