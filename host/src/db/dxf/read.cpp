// The drawing-file reader: AC1024 DXF text (and the DXF of other programs of that
// generation) into an empty database.
//
// Three steps: a first pass reads every pair once and notes where each record (one
// per "0" pair) lies, its kind and its handle, so truncation and bad codes are found
// before anything is built; every record's handle is known before any object is made,
// so references forward and back resolve alike; objects are then made in file order
// (each record's pairs read again into a small scratch) and joined to their owners, and
// every reference to a handle the file does not hold is refused. Entities and objects
// of kinds the host has no class for are kept with their pairs as read (kept.cpp);
// what is passed over is only the records that belong to another (BLOCK and ENDBLK
// markers, the VERTEX records and SEQEND of a polyline) and sections the host does not
// read, and entries and pointers that name them are dropped.
#include "reader.h"

namespace host::dxf::reading {

bool DrawingReader::toName(std::uint64_t handle, ads_name name) const
{
    AcDbObjectId id;
    if (!const_cast<DrawingReader*>(this)->resolve(handle, id))
        return false;
    name[0] = id.asOldId();
    name[1] = 0;
    return true;
}

bool DrawingReader::looksBinary(std::string_view bytes)
{
    std::size_t lineEnds = 0;
    for (char c : bytes) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u == '\n') {
            if (++lineEnds == 2)
                return false;
        } else if (u < 0x20 && u != '\t' && u != '\r') {
            return true;
        }
    }
    return false;
}

Acad::ErrorStatus DrawingReader::tokenize()
{
    if (looksBinary(m_bytes))
        return Acad::eNotADrawingFile;
    TagReader r(m_bytes);
    m_records.reserve(m_bytes.size() / 256 + 16);
    Tag t;
    Acad::ErrorStatus es;
    Raw cur;
    bool haveCur = false;
    std::size_t before = r.position();
    while ((es = r.next(t)) == Acad::eOk) {
        if (t.code == 999) {
            before = r.position();
            continue;  // comments
        }
        if (t.code == 0) {
            if (!haveCur && trimmed(t.value) != "SECTION")
                return Acad::eNotADrawingFile;
            if (haveCur) {
                cur.byteEnd = before;
                progress(before);
                Acad::ErrorStatus placed = place(cur);
                if (placed != Acad::eOk)
                    return placed;
            }
            cur = Raw();
            cur.type = trimmed(t.value);
            cur.byteBegin = cur.byteEnd = r.position();
            haveCur = true;
            if (cur.type == "EOF")
                return place(cur);
        } else {
            if (!haveCur)
                return Acad::eNotADrawingFile;
            if (cur.count++ == 0) {
                cur.firstCode = t.code;
                cur.firstValue = t.value;
            }
            if (t.code == 2 && cur.name2.data() == nullptr)
                cur.name2 = trimmed(t.value);
            else if (t.code == 5 && cur.h5.data() == nullptr)
                cur.h5 = t.value;
            else if (t.code == 105 && cur.h105.data() == nullptr)
                cur.h105 = t.value;
        }
        before = r.position();
    }
    if (!haveCur)
        return Acad::eNotADrawingFile;
    // The text ended (or broke) before its "EOF".
    return es;
}

void DrawingReader::load(const Record& r)
{
    if (m_loaded == &r)
        return;
    m_loaded = &r;
    m_tags.clear();
    TagReader rd(m_bytes.substr(r.byteBegin, r.byteEnd - r.byteBegin));
    Tag t;
    while (rd.next(t) == Acad::eOk)
        if (t.code != 999)
            m_tags.push_back(t);
}

Acad::ErrorStatus DrawingReader::place(const Raw& raw)
{
    Section& section = m_section;
    std::size_t& block = m_block;
    std::string_view& table = m_table;
    {
        std::string_view type = raw.type;
        if (type == "EOF") {
            if (section != Section::None)
                return Acad::eEndOfFile;  // a section left open: the text was cut
            return Acad::eOk;
        }
        if (type == "SECTION") {
            if (section != Section::None || raw.count < 1 || raw.firstCode != 2)
                return Acad::eDwgObjectImproperlyRead;
            std::string_view name = trimmed(raw.firstValue);
            section = name == "HEADER"     ? Section::Header
                      : name == "CLASSES"  ? Section::Classes
                      : name == "TABLES"   ? Section::Tables
                      : name == "BLOCKS"   ? Section::Blocks
                      : name == "ENTITIES" ? Section::Entities
                      : name == "OBJECTS"  ? Section::Objects
                                           : Section::Other;
            if (section != Section::Entities && section != Section::Classes && section != Section::Other)
                m_entitiesOnly = false;  // a drawing with its own tables, blocks or objects
            // The header is one run of pairs after the section's name, with no "0"
            // pair inside: read as a record whose first pair is that name.
            if (section == Section::Header) {
                m_header.byteBegin = static_cast<std::uint32_t>(raw.byteBegin);
                m_header.byteEnd = static_cast<std::uint32_t>(raw.byteEnd);
                m_header.begin = 1;
                m_header.end = static_cast<std::uint32_t>(raw.count);
            }
            block = 0;
            table = {};
            return Acad::eOk;
        }
        if (type == "ENDSEC") {
            if (section == Section::None)
                return Acad::eDwgObjectImproperlyRead;
            section = Section::None;
            return Acad::eOk;
        }
        if (section == Section::None)
            return Acad::eDwgObjectImproperlyRead;
        Record rec;
        rec.type = type;
        rec.byteBegin = static_cast<std::uint32_t>(raw.byteBegin);
        rec.byteEnd = static_cast<std::uint32_t>(raw.byteEnd);
        rec.begin = 0;
        rec.end = static_cast<std::uint32_t>(raw.count);
        rec.section = section;
        if (std::string_view h = type == "DIMSTYLE" ? raw.h105 : raw.h5; h.data() != nullptr) {
            rec.hasHandle = true;
            rec.badHandle = !parseHandle(h, rec.handle);
        }
        if (section == Section::Tables) {
            if (type == "TABLE") {
                table = raw.name2;
                rec.table = table;
            } else if (type == "ENDTAB") {
                table = {};
                return Acad::eOk;
            } else {
                if (table.empty())
                    return Acad::eDwgObjectImproperlyRead;
                rec.table = table;
            }
        } else if (section == Section::Blocks) {
            if (type == "BLOCK") {
                if (block != 0)
                    return Acad::eDwgObjectImproperlyRead;
                block = m_records.size() + 1;
            } else if (type == "ENDBLK") {
                if (block == 0)
                    return Acad::eDwgObjectImproperlyRead;
                rec.block = static_cast<std::uint32_t>(block);
                block = 0;
                m_records.push_back(rec);
                return Acad::eOk;
            } else if (block == 0) {
                return Acad::eDwgObjectImproperlyRead;
            }
            rec.block = type == "BLOCK" ? 0 : static_cast<std::uint32_t>(block);
        }
        if (section == Section::Header) {
            // A "0" pair inside the header is misplaced.
            return Acad::eBadDwgHeader;
        }
        m_records.push_back(rec);
    }
    return Acad::eOk;
}

std::string_view DrawingReader::valueOf(const Record& r, int code)
{
    load(r);
    for (std::size_t k = r.begin; k < r.end && k < m_tags.size(); ++k)
        if (m_tags[k].code == code)
            return trimmed(m_tags[k].value);
    return {};
}

bool DrawingReader::builds(const Record& r)
{
    if (r.section == Section::Tables)
        return isTableKind(r.table) && (r.type == "TABLE" || r.type == r.table);
    if (r.section == Section::Blocks || r.section == Section::Entities)
        // Every entity is built (kinds the host does not model are kept as read), but
        // for the markers of blocks and the records that belong to the entity before them.
        return r.type != "BLOCK" && r.type != "ENDBLK" && r.type != "VERTEX" && r.type != "SEQEND";
    if (r.section == Section::Objects)
        return true;
    return false;
}

bool DrawingReader::isTableKind(std::string_view k)
{
    return k == "VPORT" || k == "LTYPE" || k == "LAYER" || k == "STYLE" || k == "VIEW" || k == "UCS" ||
           k == "APPID" || k == "DIMSTYLE" || k == "BLOCK_RECORD";
}

bool DrawingReader::isEntityType(std::string_view t)
{
    return t == "LINE" || t == "RAY" || t == "ARC" || t == "CIRCLE" || t == "TEXT" || t == "LWPOLYLINE" ||
           t == "ELLIPSE" || t == "POINT" || t == "INSERT" || t == "ATTRIB" || t == "ATTDEF" ||
           t == "SOLID" || t == "MTEXT" || t == "POLYLINE" || t == "HATCH";
}

Acad::ErrorStatus DrawingReader::indexEntitiesOnly()
{
    // A drawing of only entities (as other programs write for exchange): the default
    // drawing holds them, every entity takes a new handle, and handles and owners the
    // file may give are not read (they name nothing the drawing holds).
    host::db::detail::buildDefaultObjects(m_db);
    auto& d = m_db->impl();
    m_next = d.handseed;
    for (AcDbObjectId table : {d.layerTable, d.linetypeTable, d.textStyleTable, d.dimStyleTable, d.blockTable}) {
        auto* t = AcDbSymbolTable::cast(peek(table));
        if (!t)
            return Acad::eDwgObjectImproperlyRead;
        std::map<std::wstring, AcDbObjectId>& names = table == d.layerTable       ? m_layers
                                                      : table == d.linetypeTable  ? m_linetypes
                                                      : table == d.textStyleTable ? m_styles
                                                      : table == d.dimStyleTable  ? m_dimstyles
                                                                                  : m_btrs;
        const AcDbObjectIdArray& ids = t->recordIds();
        for (int i = 0; i < ids.length(); ++i)
            if (auto* rec = AcDbSymbolTableRecord::cast(peek(ids[i])))
                names[key(rec->nameRef().GetString())] = ids[i];
    }
    m_tableIds["LAYER"] = d.layerTable;
    for (Record& r : m_records) {
        r.hasHandle = false;
        r.handle = builds(r) ? m_next++ : 0;
        r.built = r.handle != 0;
        if (r.built)
            m_known.add(r.handle);
    }
    m_known.seal();
    m_skipped.seal();
    return Acad::eOk;
}

Acad::ErrorStatus DrawingReader::indexHandles()
{
    if (m_entitiesOnly)
        return indexEntitiesOnly();
    std::uint64_t maxHandle = 0;
    for (Record& r : m_records) {
        if (!r.hasHandle)
            continue;
        if (r.badHandle)
            return Acad::eBadNumber;
        maxHandle = std::max(maxHandle, r.handle);
    }
    // Every object the file holds keeps its handle and later objects take handles above
    // them: a file that uses the last handles leaves none for them (nor for the markers a
    // save numbers), so it is refused rather than wrapped round to handles in use.
    if (maxHandle > ~std::uint64_t(0) - 2 * (m_records.size() + 16))
        return Acad::eHandleInUse;
    m_next = maxHandle + 1;
    for (Record& r : m_records) {
        // Records without a handle (files of older programs) get new ones.
        if (r.handle == 0 && (builds(r) || r.type == "BLOCK" || r.type == "ENDBLK"))
            r.handle = m_next++;
        r.built = r.handle != 0 && builds(r);
    }
    for (const Record& r : m_records)
        if (r.handle != 0)
            (r.built ? m_known : m_skipped).add(r.handle);
    m_known.seal();
    m_skipped.seal();
    // Two objects under one handle, or an object under the handle of a record passed
    // over: no reference could tell them apart.
    if (m_known.hasDuplicates())
        return Acad::eDwgObjectImproperlyRead;
    for (std::uint64_t h : m_skipped.values())
        if (m_known.count(h))
            return Acad::eDwgObjectImproperlyRead;
    return Acad::eOk;
}

bool DrawingReader::resolve(std::uint64_t handle, AcDbObjectId& id)
{
    id = AcDbObjectId();
    if (handle == 0 || m_skipped.count(handle))
        return true;
    if (!m_known.count(handle))
        return false;
    return m_db->getAcDbObjectId(id, true, AcDbHandle(handle)) == Acad::eOk;
}

bool DrawingReader::resolveText(std::string_view text, AcDbObjectId& id)
{
    std::uint64_t h = 0;
    if (!parseHandle(text, h)) {
        m_st.fail(Acad::eBadNumber);
        return false;
    }
    if (!resolve(h, id)) {
        m_st.fail(Acad::eDanglingHandle);
        return false;
    }
    return true;
}

DrawingReader::Common DrawingReader::common(const Record& r)
{
    load(r);
    Common c;
    std::size_t k = r.begin;
    std::size_t end = std::min<std::size_t>(r.end, m_tags.size());
    const bool xrecord = r.type == "XRECORD";
    c.xdataBegin = end;
    for (std::size_t q = r.begin; q < end && !xrecord; ++q)
        if (m_tags[q].code == 1001) {
            c.xdataBegin = q;
            break;
        }
    // The scratch holds one record's body at a time.
    m_body.clear();
    bool sawHandle = false;
    c.bodyBegin = 0;
    for (; k < c.xdataBegin; ++k) {
        const Tag& t = m_tags[k];
        if (t.code == 102) {
            std::string_view g = trimmed(t.value);
            bool xd = g == "{ACAD_XDICTIONARY";
            // A 102 group runs to its closing "}".
            ++k;
            for (; k < c.xdataBegin && !(m_tags[k].code == 102 && trimmed(m_tags[k].value) == "}"); ++k)
                if (xd && m_tags[k].code == 360 && !parseHandle(m_tags[k].value, c.xdict))
                    m_st.fail(Acad::eBadNumber);
            if (k >= c.xdataBegin) {
                // The group never closed: the record is malformed, and nothing of it is
                // left to read as the record's own data.
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                break;
            }
            continue;
        }
        // The record's own handle is its first 5 (105 for dimension styles); later 5
        // pairs belong to the kind (the sort handles of a draw-order table).
        if (!sawHandle && ((t.code == 5 && r.type != "DIMSTYLE") || (t.code == 105 && r.type == "DIMSTYLE"))) {
            sawHandle = true;
            continue;
        }
        if (t.code == 100) {
            if (xrecord) {
                ++k;
                break;
            }
            continue;
        }
        if (t.code == 330 && !c.haveOwner) {
            if (!parseHandle(t.value, c.owner))
                m_st.fail(Acad::eBadNumber);
            c.haveOwner = true;
            continue;
        }
        if (xrecord)
            break;
        m_body.push_back(t);
    }
    if (xrecord && k < end)
        m_body.insert(m_body.end(), m_tags.begin() + static_cast<std::ptrdiff_t>(k),
                      m_tags.begin() + static_cast<std::ptrdiff_t>(end));
    c.bodyEnd = m_body.size();
    if (m_entitiesOnly) {
        c.haveOwner = false;
        c.xdict = 0;
    }
    return c;
}

resbuf* DrawingReader::xdataOf(const Record& r, const Common& c)
{
    load(r);
    const std::size_t end = std::min<std::size_t>(r.end, m_tags.size());
    if (c.xdataBegin >= end)
        return nullptr;
    resbuf* chain = nullptr;
    Acad::ErrorStatus es = readChain(m_tags.data() + c.xdataBegin, end - c.xdataBegin, m_text, nullptr, chain);
    if (es != Acad::eOk) {
        m_st.fail(es);
        return nullptr;
    }
    // Extended data holds extended-data codes only, and no more than an object may
    // carry: the store's own rules, which a file cannot bend.
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        if (rb->restype < 1000 || rb->restype > 1071) {
            acutRelRb(chain);
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return nullptr;
        }
    if (acdbXdSize(chain) > kXdataSizeLimit) {
        acutRelRb(chain);
        m_st.fail(Acad::eXdataSizeExceeded);
        return nullptr;
    }
    return chain;
}

double DrawingReader::real(const Tag& t)
{
    double v = 0.0;
    if (!parseDouble(t.value, v))
        m_st.fail(Acad::eBadNumber);
    return v;
}

int DrawingReader::integer(const Tag& t)
{
    std::int32_t v = 0;
    if (!parseInt32(t.value, v))
        m_st.fail(Acad::eBadNumber);
    return v;
}

AcDbObjectId DrawingReader::recordNamed(std::map<std::wstring, AcDbObjectId>& names, const std::wstring& name)
{
    auto it = names.find(key(name));
    return it == names.end() ? AcDbObjectId() : it->second;
}

Acad::ErrorStatus DrawingReader::build()
{
    m_nextRelease = 0;
    for (std::size_t i = 0; i < m_records.size() && m_st.ok(); ++i) {
        const Record& r = m_records[i];
        progress(r.byteBegin);
        if (r.section == Section::Tables && builds(r))
            buildTableRecord(r);
        else if (r.section == Section::Blocks && r.type == "BLOCK")
            m_blocks.push_back(i);
        else if ((r.section == Section::Blocks || r.section == Section::Entities) && builds(r))
            buildEntity(r);
        else if (r.section == Section::Objects && r.built)
            buildObject(r);
        else if (r.section == Section::Classes && r.type == "CLASS")
            keepClass(r);
    }
    if (!m_st.ok())
        return m_st.es;
    for (std::size_t b : m_blocks)
        applyBlock(m_records[b]);
    finishLinks();
    if (!m_st.ok())
        return m_st.es;
    // References resolve only to handles of records that are built, and every such
    // record was built: no placeholder is left without its object.
    if (m_added != m_known.size())
        return Acad::eDwgObjectImproperlyRead;
    if (!ownersEndAtTheDatabase())
        return Acad::eDwgObjectImproperlyRead;
    host::db::detail::relinkStandardObjects(m_db, m_entitiesOnly ? nullptr : &m_nonEntities);
    auto& d = m_db->impl();
    if (d.blockTable.isNull() || d.modelSpace.isNull() || d.layerTable.isNull() || d.layerZero.isNull())
        return Acad::eDwgObjectImproperlyRead;
    auto pick = [&](std::map<std::wstring, AcDbObjectId>& names, const std::wstring& n, AcDbObjectId& out) {
        AcDbObjectId id = recordNamed(names, n);
        if (!id.isNull())
            out = id;
    };
    pick(m_layers, m_hv.clayer, d.clayer);
    pick(m_linetypes, m_hv.celtype, d.celtype);
    pick(m_styles, m_hv.textstyle, d.textstyle);
    pick(m_dimstyles, m_hv.dimstyle, d.dimstyle);
    if (m_hv.haveColor)
        d.cecolor = m_hv.cecolor;
    // New objects must not take a handle that a kept record points at (one the file
    // does not hold: such a pointer would come to name the new object).
    host::db::detail::setHandseed(m_db, AcDbHandle(std::max({m_seed, m_next, m_keptPointerCeiling})));
    return Acad::eOk;
}

bool DrawingReader::ownersEndAtTheDatabase()
{
    enum : char { kUnknown = 0, kWalking = 1, kEnds = 2 };
    std::unordered_map<const AcDbStub*, char> state;
    state.reserve(2 * m_nonEntities.size() + 16);
    std::vector<const AcDbStub*> path;
    // Entities hang from their block records, whose owners the reader sets itself;
    // only the other objects can close a circle, so the walks start from them.
    for (const AcDbStub* start : m_nonEntities) {
        const AcDbStub* s = start;
        path.clear();
        while (s && s->object) {
            char& st = state[s];
            if (st == kEnds)
                break;
            if (st == kWalking)
                return false;
            st = kWalking;
            path.push_back(s);
            s = s->object->ownerId().stub();
        }
        for (const AcDbStub* p : path)
            state[p] = kEnds;
    }
    return true;
}

bool DrawingReader::add(const Record& r, AcDbObject* obj, const Common& c, AcDbObjectId ownerId, resbuf* xdata)
{
    if (xdata) {
        AcDbObjectAccess::xdata(obj) = xdata;
    }
    Acad::ErrorStatus es = host::db::detail::addObjectWithHandle(m_db, obj, AcDbHandle(r.handle), ownerId);
    if (es != Acad::eOk) {
        delete obj;
        m_st.fail(Acad::eDwgObjectImproperlyRead);
        return false;
    }
    ++m_added;
    if (!AcDbEntity::cast(obj))
        m_nonEntities.push_back(obj->stub());
    if (c.xdict)
        m_xdicts.push_back({obj->objectId(), c.xdict});
    return true;
}

AcDbObjectId DrawingReader::ownerOf(const Common& c)
{
    if (!c.haveOwner)
        return AcDbObjectId();
    // Runs of records share their owner (the entities of one block).
    if (c.owner == m_lastOwnerHandle && !m_lastOwner.isNull())
        return m_lastOwner;
    AcDbObjectId id;
    if (!resolve(c.owner, id))
        m_st.fail(Acad::eDanglingHandle);
    m_lastOwnerHandle = c.owner;
    m_lastOwner = id;
    return id;
}

}  // namespace host::dxf::reading

namespace host::dxf {

Acad::ErrorStatus readDrawing(std::string_view bytes, AcDbDatabase* target)
{
    return readDrawing(bytes, target, {});
}

Acad::ErrorStatus readDrawing(std::string_view bytes, AcDbDatabase* target,
                              const std::function<void(std::size_t)>& doneBefore)
{
    if (!target)
        return Acad::eNullObjectPointer;
    reading::DrawingReader r(bytes, target, doneBefore);
    return r.run();
}

}  // namespace host::dxf
