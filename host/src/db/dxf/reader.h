// The drawing-file reader's shared state: the records the first pass finds, the
// handles they hold, and the builder of every section and kind. Each part of the reader
// is in a file named after it: read.cpp (the passes, handles, the common pairs of a
// record), read_header.cpp, read_tables.cpp (symbol tables and BLOCK records),
// read_entities.cpp (the entity kinds), read_hatch.cpp, read_polyline.cpp,
// read_objects.cpp (dictionaries, xrecords, draw order) and kept.cpp (the kinds the
// host does not model, kept with their pairs as read).
//
// Private to the reader: nothing outside host/src/db/dxf includes it.
#pragma once
#include <algorithm>
#include <functional>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "../dbimpl.h"
#include "host/db/dbblkref.h"
#include "host/db/dbdict.h"
#include "host/db/dbelipse.h"
#include "host/db/dbhatch.h"
#include "host/db/dbents.h"
#include "host/db/dbmtext.h"
#include "host/db/dbpl.h"
#include "host/db/dbproxy.h"
#include "host/db/dbsolid.h"
#include "host/db/dbsort.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/chain.h"
#include "host/db/dxf/drawing.h"
#include "host/db/dxf/tags.h"
#include "host/db/dxf/text.h"
#include "host/rb/resbuf.h"
#include "host/rb/xdata.h"
#include "host/sim/sim.h"
#include "ocs.h"

namespace host::dxf::reading {

using host::db::detail::peek;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

enum class Section : std::uint8_t { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

// One record of the file. A drawing has one per object, so it is kept small: offsets and
// counts fit 32 bits (the reader refuses texts of 4 GB and more).
struct Record {
    std::string_view type;
    std::string_view table;  // TABLES: the table it lies in
    std::uint64_t handle = 0;
    std::uint32_t byteBegin = 0, byteEnd = 0;  // its pairs in the text
    std::uint32_t begin = 0;  // its pairs once loaded: begin .. end
    std::uint32_t end = 0;
    std::uint32_t block = 0;  // BLOCKS: index of the BLOCK record it lies in (+1), else 0
    Section section = Section::None;
    bool hasHandle = false;  // the file gives it a handle (in `handle`, once read)
    bool badHandle = false;  // ... that is no handle
    bool built = false;      // a record the reader makes an object of
};

// Upper-case key for names compared without regard to case.
inline std::wstring key(const std::wstring& s)
{
    return host::db::detail::upper(s.c_str());
}

class Status {
public:
    Acad::ErrorStatus es = Acad::eOk;
    bool ok() const { return es == Acad::eOk; }
    void fail(Acad::ErrorStatus s)
    {
        if (es == Acad::eOk)
            es = s;
    }
};

class DrawingReader : public NameMap {
public:
    DrawingReader(std::string_view bytes, AcDbDatabase* db, std::function<void(std::size_t)> doneBefore = {})
        : m_bytes(bytes), m_db(db), m_doneBefore(std::move(doneBefore))
    {
    }

    Acad::ErrorStatus run()
    {
        if (m_bytes.size() >= 0xFFFFFFFFull)
            return Acad::eOutOfMemory;  // no drawing of the host is that large
        Acad::ErrorStatus es = tokenize();
        if (es == Acad::eOk)
            es = indexHandles();
        if (es == Acad::eOk)
            es = readHeader();
        if (es == Acad::eOk)
            es = build();
        return es;
    }

    // NameMap: pointers in xrecords.
    bool toHandle(const ads_name, std::uint64_t&) const override { return false; }
    bool toName(std::uint64_t handle, ads_name name) const override;

private:
    // ---- step 1: pairs and records ---------------------------------------------------

    // One "0" pair and the pairs after it, found by the first pass: where they lie in
    // the text and the few values the passes after it need without reading them again.
    struct Raw {
        std::string_view type;
        std::size_t byteBegin = 0, byteEnd = 0;  // the pairs after the "0" pair
        std::size_t count = 0;                   // how many (comments not counted)
        int firstCode = -1;
        std::string_view firstValue;
        std::string_view name2;                  // the first code-2 value
        std::string_view h5, h105;               // the first code-5 and code-105 values
    };

    // A binary drawing file: a NUL or control byte (tab and line ends aside) in its first
    // two lines. A binary file's banner line is followed at once by an end-of-text byte
    // and a NUL; a text file's first pair (a group code and its value) has none.
    static bool looksBinary(std::string_view bytes);

    // The first pass: every pair read once, without keeping them, each record placed in
    // its section as soon as it is complete; the text ends at "EOF".
    Acad::ErrorStatus tokenize();

    // Reads the pairs of one record into the scratch (its pairs are then 0 .. count).
    void load(const Record& r);

    // Places one complete record in its section (and table or block); eOk, or the
    // status that ends the read. The "EOF" record answers eOk only outside every section.
    Acad::ErrorStatus place(const Raw& raw);

    std::string_view valueOf(const Record& r, int code);

    // ---- step 2: handles -------------------------------------------------------------

    static bool builds(const Record& r);

    static bool isTableKind(std::string_view k);

    static bool isEntityType(std::string_view t);

    Acad::ErrorStatus indexHandles();
    Acad::ErrorStatus indexEntitiesOnly();

    // The id for a handle: a placeholder until its object is made. False for a handle the
    // file does not hold; handles of records passed over resolve to the null id.
    bool resolve(std::uint64_t handle, AcDbObjectId& id);

    bool resolveText(std::string_view text, AcDbObjectId& id);

    // ---- step 3: header --------------------------------------------------------------

    struct HeaderValues {
        std::wstring clayer, celtype, textstyle, dimstyle;
        AcCmColor cecolor;
        bool haveColor = false;
    };

    Acad::ErrorStatus readHeader();

    // Colour from a run of pairs holding 62 and maybe 420. False when there is no 62.
    bool colorFrom(const Tag* v, std::size_t n, AcCmColor& c);

    // ---- step 4: objects -------------------------------------------------------------

    // The common pairs of a record: handle, owner, extension dictionary, extended data.
    // An xrecord's data may hold any group code, extended-data codes included (chains
    // that begin with an application name are common there), so an xrecord has no
    // extended data in a file: its common pairs end at its subclass marker (or at the
    // first pair that is none of them), and every later pair is data.
    struct Common {
        std::uint64_t owner = 0;
        bool haveOwner = false;
        std::uint64_t xdict = 0;
        std::size_t bodyBegin = 0, bodyEnd = 0;  // pairs left for the kind
        std::size_t xdataBegin = 0;               // first 1001 pair (== end when none)
    };

    Common common(const Record& r);

    resbuf* xdataOf(const Record& r, const Common& c);

    double real(const Tag& t);

    int integer(const Tag& t);

    std::wstring text(const Tag& t) { return m_text.decode(t.value); }

    static void coord(AcGePoint3d& p, int code, int base, double v)
    {
        p[(code - base) / 10] = v;
    }

    AcDbObjectId recordNamed(std::map<std::wstring, AcDbObjectId>& names, const std::wstring& name);

    Acad::ErrorStatus build();

    // Every chain of owners ends at an object owned by the database: a file whose owners
    // run in a circle would make every later walk up the owners run without end.
    bool ownersEndAtTheDatabase();

    // Adds a built object under its record's handle and owner; takes ownership of obj.
    bool add(const Record& r, AcDbObject* obj, const Common& c, AcDbObjectId ownerId, resbuf* xdata);

    AcDbObjectId ownerOf(const Common& c);

    // ---- tables ----------------------------------------------------------------------

    static AcDbObject* newTable(std::string_view k);

    void buildTableRecord(const Record& r);

    // Takes the extended data groups that carry record properties out of xd.
    static resbuf* takeGroup(resbuf*& xd, const wchar_t* app);

    AcDbSymbolTableRecord* makeRecord(const Record& r, const Tag* b, std::size_t n, int flags, resbuf*& xd);

    // A BLOCK record gives its block record's origin and comments.
    void applyBlock(const Record& r);

    // ---- entities --------------------------------------------------------------------

    AcDbObjectId layerFor(const std::wstring& name);

    void buildEntity(const Record& r);

    // The entity colour: 62 and 420 outside the kind's own use of those codes.
    bool colorCodesOf(const Tag* b, std::size_t n, AcCmColor& col);

    // A HATCH: its loops (polyline paths, or edge paths of lines and arcs, which become
    // vertex and bulge paths), style and pattern.
    AcDbEntity* makeHatch(const Tag* b, std::size_t n);

    // A POLYLINE and the VERTEX records that follow it (up to its SEQEND).
    AcDbEntity* makePolyline2d(const Record& r, const Tag* b, std::size_t n);

    AcDbEntity* makeEntity(std::string_view type, const Tag* b, std::size_t n);

    // ---- kinds kept as read (kept.cpp) -----------------------------------------------

    // An entity or object of a kind the host does not model: its pairs up to its
    // extended data, with the parts the database keeps itself (handle, owner, extension
    // dictionary, an entity's common properties) marked; an entity's common pairs are left
    // in m_keptCommon for buildEntity. A POLYLINE takes its VERTEX records and SEQEND along.
    AcDbEntity* makeKeptEntity(const Record& r, const Common& c);
    AcDbObject* makeKeptObject(const Record& r, const Common& c);
    // Raises m_keptPointerCeiling past a pointer pair's handle.
    void notePointer(const Tag& t);
    std::uint64_t m_keptPointerCeiling = 0;
    // A record of the CLASSES section, kept for the next save.
    void keepClass(const Record& r);
    std::vector<host::db::KeptPair> keptPairs(const Record& r, const Common& c, bool entity);

    // ---- objects ---------------------------------------------------------------------

    void buildObject(const Record& r);

    void finishLinks();

    struct Entry {
        std::uint64_t dict, child;
        std::wstring key;
    };

    struct DrawOrder {
        std::uint64_t table = 0, block = 0;
        std::vector<std::pair<std::uint64_t, std::uint64_t>> sortHandles;  // entity, sort handle
    };

    // Orders the block's entities by sort handle (their own handle when not listed) and
    // gives the table that order.
    void applyDrawOrder(const DrawOrder& d);

    std::string_view m_bytes;
    AcDbDatabase* m_db;
    Section m_section = Section::None;  // where the first pass stands
    std::size_t m_block = 0;
    std::string_view m_table;
    std::vector<Tag> m_tags;  // scratch: the pairs of the record loaded last
    const Record* m_loaded = nullptr;
    std::vector<Tag> m_body;  // scratch: the pairs of records left for their kind
    std::vector<Record> m_records;
    Record m_header;
    // A set of handles filled once, then sealed (sorted) and only searched.
    class HandleSet {
    public:
        void add(std::uint64_t h) { m_v.push_back(h); }
        void seal()
        {
            if (!std::is_sorted(m_v.begin(), m_v.end()))
                std::sort(m_v.begin(), m_v.end());
        }
        bool count(std::uint64_t h) const { return std::binary_search(m_v.begin(), m_v.end(), h); }
        bool hasDuplicates() const { return std::adjacent_find(m_v.begin(), m_v.end()) != m_v.end(); }
        std::size_t size() const { return m_v.size(); }
        const std::vector<std::uint64_t>& values() const { return m_v; }

    private:
        std::vector<std::uint64_t> m_v;
    };
    HandleSet m_known, m_skipped;
    std::uint64_t m_next = 1, m_seed = 0;
    TextDecoder m_text;
    HeaderValues m_hv;
    Status m_st;
    std::map<std::string, AcDbObjectId> m_tableIds;
    std::map<std::wstring, AcDbObjectId> m_layers, m_linetypes, m_styles, m_dimstyles, m_btrs;
    std::vector<std::size_t> m_blocks;
    std::vector<Entry> m_entries;
    std::vector<DrawOrder> m_drawOrders;
    std::vector<std::pair<AcDbObjectId, std::uint64_t>> m_xdicts;
    // Caches of the entity loop.
    AcDbObjectId m_lastBlock, m_lastLayer, m_byLayer, m_lastOwner, m_lastInsert;
    std::uint64_t m_lastOwnerHandle = 0;
    std::string_view m_lastLayerName;
    bool m_haveByLayer = false;
    std::size_t m_added = 0;
    std::vector<const AcDbStub*> m_nonEntities;
    // Set by a kind's builder that meets what it does not model: the record is kept as read.
    bool m_keepAsRead = false;
    // No HEADER, TABLES, BLOCKS or OBJECTS section: entities into the default drawing.
    bool m_entitiesOnly = true;
    // Told, now and then, the offset before which a pass is done with the bytes.
    std::function<void(std::size_t)> m_doneBefore;
    std::size_t m_nextRelease = 0;
    void progress(std::size_t offset)
    {
        if (!m_doneBefore || offset < m_nextRelease)
            return;
        constexpr std::size_t kStep = std::size_t(1) << 20, kSlack = std::size_t(1) << 16;
        m_doneBefore(offset > kSlack ? offset - kSlack : 0);
        m_nextRelease = offset + kStep;
    }
    std::vector<Tag> m_keptCommon;  // the common pairs of the entity kept last
};

}  // namespace host::dxf::reading
