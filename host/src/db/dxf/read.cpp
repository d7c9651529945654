// The drawing-file reader: AC1024 DXF text (and the DXF of other programs of that
// generation) into an empty database.
//
// Three steps: a first pass reads every pair once and notes where each record (one
// per "0" pair) lies, its kind and its handle, so truncation and bad codes are found
// before anything is built; every record's handle is known before any object is made,
// so references forward and back resolve alike; objects are then made in file order
// (each record's pairs read again into a small scratch) and joined to their owners, and
// every reference to a handle the file does not hold is refused. Records of kinds the
// host has no class for are passed over, and entries and pointers that name them are
// dropped.
#include <algorithm>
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

namespace host::dxf {
namespace {

using host::db::detail::peek;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

enum class Section { None, Header, Classes, Tables, Blocks, Entities, Objects, Other };

struct Record {
    std::string_view type;
    std::size_t byteBegin = 0, byteEnd = 0;  // its pairs in the text
    std::size_t begin = 0;  // its pairs once loaded: begin .. end
    std::size_t end = 0;
    Section section = Section::None;
    std::size_t block = 0;  // BLOCKS: index of the BLOCK record it lies in (+1), else 0
    std::string_view table; // TABLES: the table it lies in
    std::uint64_t handle = 0;
    std::string_view handleText;  // as the file gives it (empty: none)
    bool built = false;     // a record the reader makes an object of
};

// Upper-case key for names compared without regard to case.
std::wstring key(const std::wstring& s)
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
    DrawingReader(std::string_view bytes, AcDbDatabase* db) : m_bytes(bytes), m_db(db) {}

    Acad::ErrorStatus run()
    {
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
    bool toName(std::uint64_t handle, ads_name name) const override
    {
        AcDbObjectId id;
        if (!const_cast<DrawingReader*>(this)->resolve(handle, id))
            return false;
        name[0] = id.asOldId();
        name[1] = 0;
        return true;
    }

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
    static bool looksBinary(std::string_view bytes)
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

    // The first pass: every pair read once, without keeping them, each record placed in
    // its section as soon as it is complete; the text ends at "EOF".
    Acad::ErrorStatus tokenize()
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

    // Reads the pairs of one record into the scratch (its pairs are then 0 .. count).
    void load(const Record& r)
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

    // Places one complete record in its section (and table or block); eOk, or the
    // status that ends the read. The "EOF" record answers eOk only outside every section.
    Acad::ErrorStatus place(const Raw& raw)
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
                // The header is one run of pairs after the section's name, with no "0"
                // pair inside: read as a record whose first pair is that name.
                if (section == Section::Header) {
                    m_header.byteBegin = raw.byteBegin;
                    m_header.byteEnd = raw.byteEnd;
                    m_header.begin = 1;
                    m_header.end = raw.count;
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
            rec.byteBegin = raw.byteBegin;
            rec.byteEnd = raw.byteEnd;
            rec.begin = 0;
            rec.end = raw.count;
            rec.section = section;
            rec.handleText = type == "DIMSTYLE" ? raw.h105 : raw.h5;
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
                    rec.block = block;
                    block = 0;
                    m_records.push_back(rec);
                    return Acad::eOk;
                } else if (block == 0) {
                    return Acad::eDwgObjectImproperlyRead;
                }
                rec.block = type == "BLOCK" ? 0 : block;
            }
            if (section == Section::Header) {
                // A "0" pair inside the header is misplaced.
                return Acad::eBadDwgHeader;
            }
            m_records.push_back(rec);
        }
        return Acad::eOk;
    }

    std::string_view valueOf(const Record& r, int code)
    {
        load(r);
        for (std::size_t k = r.begin; k < r.end && k < m_tags.size(); ++k)
            if (m_tags[k].code == code)
                return trimmed(m_tags[k].value);
        return {};
    }

    // ---- step 2: handles -------------------------------------------------------------

    static bool builds(const Record& r)
    {
        if (r.section == Section::Tables)
            return isTableKind(r.table) && (r.type == "TABLE" || r.type == r.table);
        if (r.section == Section::Blocks || r.section == Section::Entities)
            return r.type != "BLOCK" && r.type != "ENDBLK" ? isEntityType(r.type) : false;
        if (r.section == Section::Objects)
            return r.type == "DICTIONARY" || r.type == "XRECORD" || r.type == "ACDBDICTIONARYWDFLT" ||
                   r.type == "SORTENTSTABLE";
        return false;
    }

    static bool isTableKind(std::string_view k)
    {
        return k == "VPORT" || k == "LTYPE" || k == "LAYER" || k == "STYLE" || k == "VIEW" || k == "UCS" ||
               k == "APPID" || k == "DIMSTYLE" || k == "BLOCK_RECORD";
    }

    static bool isEntityType(std::string_view t)
    {
        return t == "LINE" || t == "RAY" || t == "ARC" || t == "CIRCLE" || t == "TEXT" || t == "LWPOLYLINE" ||
               t == "ELLIPSE" || t == "POINT" || t == "INSERT" || t == "ATTRIB" || t == "ATTDEF" ||
               t == "SOLID" || t == "MTEXT" || t == "POLYLINE" || t == "HATCH";
    }

    Acad::ErrorStatus indexHandles()
    {
        std::uint64_t maxHandle = 0;
        for (Record& r : m_records) {
            std::string_view h = r.handleText;
            if (h.data() == nullptr)
                continue;
            if (!parseHandle(h, r.handle))
                return Acad::eBadNumber;
            maxHandle = std::max(maxHandle, r.handle);
        }
        m_next = maxHandle + 1;
        for (Record& r : m_records) {
            // Records without a handle (files of older programs) get new ones.
            if (r.handle == 0 && (builds(r) || r.type == "BLOCK" || r.type == "ENDBLK"))
                r.handle = m_next++;
            r.built = r.handle != 0 && builds(r);
        }
        passOverDictionariesOfPassedOverObjects();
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

    // A dictionary whose entries all name records passed over (the layouts, plot styles
    // and similar objects of other programs) is passed over as well, with its entry in
    // its own dictionary: kept without its entries it would mislead the readers of a
    // saved file, which expect such a dictionary to hold its standard entries (a plot-
    // style dictionary without "Normal" is refused), while a missing one they make anew.
    void passOverDictionariesOfPassedOverObjects()
    {
        std::unordered_set<std::uint64_t> passed;
        std::vector<Record*> dicts;
        for (Record& r : m_records) {
            if (r.handle != 0 && !r.built)
                passed.insert(r.handle);
            if (r.built && r.section == Section::Objects && (r.type == "DICTIONARY" || r.type == "ACDBDICTIONARYWDFLT"))
                dicts.push_back(&r);
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (Record* d : dicts) {
                if (!d->built)
                    continue;
                std::size_t entries = 0, gone = 0;
                bool key = false;
                load(*d);
                for (std::size_t k = d->begin; k < d->end && k < m_tags.size(); ++k) {
                    const Tag& t = m_tags[k];
                    if (t.code == 3) {
                        key = true;
                    } else if ((t.code == 350 || t.code == 360) && key) {
                        key = false;
                        std::uint64_t h = 0;
                        ++entries;
                        if (parseHandle(t.value, h) && passed.count(h))
                            ++gone;
                    }
                }
                if (entries > 0 && gone == entries) {
                    d->built = false;
                    passed.insert(d->handle);
                    changed = true;
                }
            }
        }
    }

    // The id for a handle: a placeholder until its object is made. False for a handle the
    // file does not hold; handles of records passed over resolve to the null id.
    bool resolve(std::uint64_t handle, AcDbObjectId& id)
    {
        id = AcDbObjectId();
        if (handle == 0 || m_skipped.count(handle))
            return true;
        if (!m_known.count(handle))
            return false;
        return m_db->getAcDbObjectId(id, true, AcDbHandle(handle)) == Acad::eOk;
    }

    bool resolveText(std::string_view text, AcDbObjectId& id)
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

    // ---- step 3: header --------------------------------------------------------------

    struct HeaderValues {
        std::wstring clayer, celtype, textstyle, dimstyle;
        AcCmColor cecolor;
        bool haveColor = false;
    };

    Acad::ErrorStatus readHeader()
    {
        load(m_header);
        std::size_t i = m_header.begin;
        const std::size_t headerEnd = std::min(m_header.end, m_tags.size());
        auto& d = m_db->impl();
        std::uint64_t seed = 0;
        bool sawVersion = false;
        while (i < headerEnd) {
            if (m_tags[i].code != 9)
                return Acad::eBadDwgHeader;
            std::string_view name = trimmed(m_tags[i].value);
            std::size_t j = i + 1;
            while (j < headerEnd && m_tags[j].code != 9)
                ++j;
            const Tag* v = m_tags.data() + i + 1;
            std::size_t n = j - i - 1;
            auto real = [&](double& out) {
                if (n < 1 || !parseDouble(v[0].value, out))
                    m_st.fail(Acad::eBadDwgHeader);
            };
            auto point = [&](AcGePoint3d& p) {
                for (std::size_t k = 0; k < n && k < 3; ++k)
                    if (!parseDouble(v[k].value, p[static_cast<int>(k)]))
                        m_st.fail(Acad::eBadDwgHeader);
            };
            auto text = [&]() { return n >= 1 ? m_text.decode(v[0].value) : std::wstring(); };
            auto shortValue = [&](short& out) {
                if (n < 1 || !parseInt16(v[0].value, out))
                    m_st.fail(Acad::eBadDwgHeader);
            };
            if (name == "$ACADVER") {
                sawVersion = true;
                std::string_view ver = n ? trimmed(v[0].value) : std::string_view();
                // AC1021 and later hold UTF-8 text; older ones the code page's.
                m_text.setUtf8(ver >= "AC1021");
            } else if (name == "$DWGCODEPAGE") {
                if (n)
                    m_text.setCodePage(trimmed(v[0].value));
            } else if (name == "$HANDSEED") {
                if (n < 1 || !parseHandle(v[0].value, seed))
                    m_st.fail(Acad::eBadDwgHeader);
            } else if (name == "$INSBASE") {
                point(d.insbase);
            } else if (name == "$EXTMIN") {
                point(d.extmin);
            } else if (name == "$EXTMAX") {
                point(d.extmax);
            } else if (name == "$LTSCALE") {
                real(d.ltscale);
            } else if (name == "$TEXTSIZE") {
                real(d.textsize);
            } else if (name == "$CELTSCALE") {
                real(d.celtscale);
            } else if (name == "$PDSIZE") {
                real(d.pdsize);
            } else if (name == "$PDMODE") {
                shortValue(d.pdmode);
            } else if (name == "$TILEMODE") {
                short s = 1;
                shortValue(s);
                d.tilemode = s != 0;
            } else if (name == "$CELWEIGHT") {
                short s = -1;
                shortValue(s);
                d.celweight = static_cast<AcDb::LineWeight>(s);
            } else if (name == "$CLAYER") {
                m_hv.clayer = text();
            } else if (name == "$CELTYPE") {
                m_hv.celtype = text();
            } else if (name == "$TEXTSTYLE") {
                m_hv.textstyle = text();
            } else if (name == "$DIMSTYLE") {
                m_hv.dimstyle = text();
            } else if (name == "$CECOLOR") {
                m_hv.haveColor = colorFrom(v, n, m_hv.cecolor);
            }
            if (!m_st.ok())
                return m_st.es;
            i = j;
        }
        if (!sawVersion)
            return Acad::eBadDwgHeader;
        m_seed = seed;
        return Acad::eOk;
    }

    // Colour from a run of pairs holding 62 and maybe 420. False when there is no 62.
    bool colorFrom(const Tag* v, std::size_t n, AcCmColor& c)
    {
        bool have = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (v[k].code == 62) {
                short idx = 0;
                if (!parseInt16(v[k].value, idx)) {
                    m_st.fail(Acad::eBadNumber);
                    return false;
                }
                idx = static_cast<short>(std::abs(idx));
                if (idx > 256)
                    idx = 256;
                c.setColorIndex(static_cast<Adesk::UInt16>(idx));
                have = true;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (v[k].code == 420) {
                std::int32_t rgb = 0;
                if (!parseInt32(v[k].value, rgb)) {
                    m_st.fail(Acad::eBadNumber);
                    return false;
                }
                c.setRGB(static_cast<Adesk::UInt8>((rgb >> 16) & 255), static_cast<Adesk::UInt8>((rgb >> 8) & 255),
                         static_cast<Adesk::UInt8>(rgb & 255));
                have = true;
            }
        }
        return have;
    }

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

    Common common(const Record& r)
    {
        load(r);
        Common c;
        std::size_t k = r.begin;
        std::size_t end = std::min(r.end, m_tags.size());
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
        if (xrecord)
            m_body.insert(m_body.end(), m_tags.begin() + static_cast<std::ptrdiff_t>(k),
                          m_tags.begin() + static_cast<std::ptrdiff_t>(end));
        c.bodyEnd = m_body.size();
        return c;
    }

    resbuf* xdataOf(const Record& r, const Common& c)
    {
        load(r);
        const std::size_t end = std::min(r.end, m_tags.size());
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

    double real(const Tag& t)
    {
        double v = 0.0;
        if (!parseDouble(t.value, v))
            m_st.fail(Acad::eBadNumber);
        return v;
    }

    int integer(const Tag& t)
    {
        std::int32_t v = 0;
        if (!parseInt32(t.value, v))
            m_st.fail(Acad::eBadNumber);
        return v;
    }

    std::wstring text(const Tag& t) { return m_text.decode(t.value); }

    static void coord(AcGePoint3d& p, int code, int base, double v)
    {
        p[(code - base) / 10] = v;
    }

    AcDbObjectId recordNamed(std::map<std::wstring, AcDbObjectId>& names, const std::wstring& name)
    {
        auto it = names.find(key(name));
        return it == names.end() ? AcDbObjectId() : it->second;
    }

    Acad::ErrorStatus build()
    {
        for (std::size_t i = 0; i < m_records.size() && m_st.ok(); ++i) {
            const Record& r = m_records[i];
            if (r.section == Section::Tables && builds(r))
                buildTableRecord(r);
            else if (r.section == Section::Blocks && r.type == "BLOCK")
                m_blocks.push_back(i);
            else if ((r.section == Section::Blocks || r.section == Section::Entities) && builds(r))
                buildEntity(r);
            else if (r.section == Section::Objects && r.built)
                buildObject(r);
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
        host::db::detail::relinkStandardObjects(m_db, &m_nonEntities);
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
        host::db::detail::setHandseed(m_db, AcDbHandle(std::max(m_seed, m_next)));
        return Acad::eOk;
    }

    // Every chain of owners ends at an object owned by the database: a file whose owners
    // run in a circle would make every later walk up the owners run without end.
    bool ownersEndAtTheDatabase()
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

    // Adds a built object under its record's handle and owner; takes ownership of obj.
    bool add(const Record& r, AcDbObject* obj, const Common& c, AcDbObjectId ownerId, resbuf* xdata)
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

    AcDbObjectId ownerOf(const Common& c)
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

    // ---- tables ----------------------------------------------------------------------

    static AcDbObject* newTable(std::string_view k)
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

    void buildTableRecord(const Record& r)
    {
        Common c = common(r);
        if (!m_st.ok())
            return;
        const Tag* b = m_body.data() + c.bodyBegin;
        std::size_t n = c.bodyEnd - c.bodyBegin;
        AcDbObjectId owner = ownerOf(c);
        if (r.type == "TABLE") {
            std::string_view k = r.table;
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
        if (!m_st.ok()) {
            acutRelRb(xd);
            return;
        }
        AcDbSymbolTableRecord* rec = makeRecord(r, b, n, flags, xd);
        if (!rec) {
            acutRelRb(xd);
            if (m_st.ok())
                m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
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
        std::map<std::wstring, AcDbObjectId>* names = r.type == "LAYER"          ? &m_layers
                                                      : r.type == "LTYPE"        ? &m_linetypes
                                                      : r.type == "STYLE"        ? &m_styles
                                                      : r.type == "DIMSTYLE"     ? &m_dimstyles
                                                      : r.type == "BLOCK_RECORD" ? &m_btrs
                                                                                 : nullptr;
        if (names) {
            if (names->count(key(name))) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);  // two records of one name
                return;
            }
            (*names)[key(name)] = rec->objectId();
        }
    }

    // Takes the extended data groups that carry record properties out of xd.
    static resbuf* takeGroup(resbuf*& xd, const wchar_t* app)
    {
        resbuf** link = &xd;
        while (*link) {
            resbuf* g = *link;
            if (g->restype == 1001 && g->resval.rstring && host::db::detail::sameName(g->resval.rstring, app)) {
                resbuf* last = g;
                while (last->rbnext && last->rbnext->restype != 1001)
                    last = last->rbnext;
                *link = last->rbnext;
                last->rbnext = nullptr;
                return g;
            }
            while (*link && ((*link == g) || (*link)->restype != 1001))
                link = &(*link)->rbnext;
        }
        return nullptr;
    }

    AcDbSymbolTableRecord* makeRecord(const Record& r, const Tag* b, std::size_t n, int flags, resbuf*& xd)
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
                    off = v < 0;
                    col.setColorIndex(static_cast<Adesk::UInt16>(std::min(std::abs(v), 255)));
                    break;
                }
                case 420: {
                    int rgb = integer(b[k]);
                    col.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                    break;
                }
                case 6: {
                    AcDbObjectId lt = recordNamed(m_linetypes, text(b[k]));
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
            if (resbuf* g = takeGroup(xd, L"AcCmTransparency")) {
                if (g->rbnext && g->rbnext->restype == 1071) {
                    long v = g->rbnext->resval.rlong;
                    AcCmTransparency tr;
                    if ((v & 0x02000000) != 0)
                        tr.setAlpha(static_cast<Adesk::UInt8>(v & 255));
                    else if ((v & 0x01000000) != 0)
                        tr.setMethod(AcCmTransparency::kByBlock);
                    rec->setTransparency(tr);
                }
                acutRelRb(g);
            }
            if (resbuf* g = takeGroup(xd, L"AcAecLayerStandard")) {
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
            if (dashes.size() > 12) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                delete rec;
                return nullptr;
            }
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
                case 50: rec->setObliquingAngle(real(b[k]) * kDegToRad); break;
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
            rec->setWidth(vp ? height * aspect : width);
            rec->setViewDirection(dir.asVector());
            rec->setTarget(target);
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

    // A BLOCK record gives its block record's origin and comments.
    void applyBlock(const Record& r)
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
            if (!comments.empty())
                btr->setComments(comments.c_str());
            o->close();
        }
    }

    // ---- entities --------------------------------------------------------------------

    AcDbObjectId layerFor(const std::wstring& name)
    {
        AcDbObjectId id = recordNamed(m_layers, name);
        if (!id.isNull() || name.empty())
            return id.isNull() ? recordNamed(m_layers, L"0") : id;
        // A layer the tables do not hold is made, as drawing programs do.
        auto it = m_tableIds.find("LAYER");
        if (it == m_tableIds.end())
            return AcDbObjectId();
        auto* rec = new AcDbLayerTableRecord;
        if (rec->setName(name.c_str()) != Acad::eOk) {
            delete rec;
            return recordNamed(m_layers, L"0");
        }
        AcCmColor col;
        col.setColorIndex(7);
        rec->setColor(col);
        if (host::db::detail::addObjectWithHandle(m_db, rec, AcDbHandle(m_next++), it->second) != Acad::eOk) {
            delete rec;
            return AcDbObjectId();
        }
        host::db::detail::attachToOwner(rec, it->second);
        m_layers[key(name)] = rec->objectId();
        return rec->objectId();
    }

    void buildEntity(const Record& r)
    {
        Common c = common(r);
        if (!m_st.ok())
            return;
        const Tag* b = m_body.data() + c.bodyBegin;
        std::size_t n = c.bodyEnd - c.bodyBegin;
        AcDbObjectId owner = ownerOf(c);
        bool paper = false;
        for (std::size_t k = 0; k < n; ++k)
            if (b[k].code == 67)
                paper = integer(b[k]) != 0;
        if (owner.isNull()) {
            // Files without owners: the block the entity lies in, or the space.
            if (r.block) {
                const Record& blk = m_records[r.block - 1];
                std::uint64_t bh = 0;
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
            if (!AcDbBlockReference::cast(peek(owner))) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                return;
            }
        } else if (owner != m_lastBlock) {
            if (!AcDbBlockTableRecord::cast(peek(owner))) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                return;
            }
            m_lastBlock = owner;
        }
        AcDbEntity* e = r.type == "POLYLINE" ? makePolyline2d(r, b, n)
                        : r.type == "HATCH"  ? makeHatch(b, n)
                                             : makeEntity(r.type, b, n);
        if (!e) {
            if (m_st.ok())
                m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        // Common properties.
        std::string_view layerName = "0";
        // Entities without a line type of their own follow their layer's.
        if (!m_haveByLayer) {
            m_byLayer = recordNamed(m_linetypes, L"BYLAYER");
            m_haveByLayer = true;
        }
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
        haveColor = colorCodesOf(b, n, col);
        if (haveColor)
            e->setColor(col);
        // Entities mostly come in runs on one layer: the name's bytes are compared first.
        if (layerName != m_lastLayerName || m_lastLayer.isNull()) {
            m_lastLayer = layerFor(m_text.decode(layerName));
            m_lastLayerName = layerName;
        }
        AcDbObjectAccess::layer(e) = m_lastLayer;
        resbuf* xd = xdataOf(r, c);
        if (!m_st.ok()) {
            delete e;
            acutRelRb(xd);
            return;
        }
        if (!add(r, e, c, owner, xd))
            return;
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

    // The entity colour: 62 and 420 outside the kind's own use of those codes.
    bool colorCodesOf(const Tag* b, std::size_t n, AcCmColor& col)
    {
        bool have = false;
        for (std::size_t k = 0; k < n; ++k) {
            if (b[k].code == 62) {
                int v = integer(b[k]);
                col.setColorIndex(static_cast<Adesk::UInt16>(std::min(std::abs(v), 256)));
                have = true;
            }
        }
        for (std::size_t k = 0; k < n; ++k) {
            if (b[k].code == 420) {
                int rgb = integer(b[k]);
                col.setRGB((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
                have = true;
            }
        }
        return have;
    }

    // A HATCH: its loops (polyline paths, or edge paths of lines and arcs, which become
    // vertex and bulge paths), style and pattern.
    AcDbEntity* makeHatch(const Tag* b, std::size_t n)
    {
        auto* h = new AcDbHatch;
        std::size_t k = 0;
        bool ok = true;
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
                    for (int v = 0; v < count && ok; ++v) {
                        const Tag *x = nullptr, *y = nullptr, *bu = nullptr;
                        if (!take(10, x) || !take(20, y))
                            break;
                        double bulge = 0.0;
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
                                while (sweep <= 0)
                                    sweep += 2 * 3.14159265358979323846;
                                double rad = real(*r);
                                // Clockwise arcs give their angles counter-clockwise from x
                                // mirrored: the start is at -s0.
                                double start = counter ? s0 : -s0;
                                vertices.append(AcGePoint2d(real(*x0) + rad * std::cos(start),
                                                            real(*y0) + rad * std::sin(start)));
                                bulges.append((counter ? 1.0 : -1.0) * std::tan(sweep / 4));
                            }
                        } else {
                            host::sim::notImplemented("drawing file: hatch edges other than lines and arcs");
                            m_st.fail(Acad::eNotImplementedYet);
                        }
                    }
                }
                const Tag* src = nullptr;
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
                if (ok && m_st.ok() && vertices.length() >= 2 &&
                    h->appendLoop(flags & ~AcDbHatch::kPolyline, vertices, bulges) != Acad::eOk)
                    ok = false;
            }
        }
        if (!ok || !m_st.ok()) {
            delete h;
            if (m_st.ok())
                m_st.fail(Acad::eDwgObjectImproperlyRead);
            return nullptr;
        }
        h->setNormal(nrm.asVector());
        h->setElevation(elevation);
        h->setPattern(static_cast<AcDbHatch::HatchPatternType>(type >= 0 && type <= 2 ? type : 1), name.c_str());
        h->setPatternAngle(angle * kDegToRad);
        if (scale > 0)
            h->setPatternScale(scale);
        if (style >= 0 && style <= 2)
            h->setHatchStyle(static_cast<AcDbHatch::HatchStyle>(style));
        h->setAssociative(assoc);
        return h;
    }

    // A POLYLINE and the VERTEX records that follow it (up to its SEQEND).
    AcDbEntity* makePolyline2d(const Record& r, const Tag* b, std::size_t n)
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
            host::sim::notImplemented("drawing file: 3D polylines and polygon meshes");
            m_st.fail(Acad::eNotImplementedYet);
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
            bulges.append(bulge);
        }
        AcDb::Poly2dType type = (flags & 4) ? (curve == 5 ? AcDb::k2dQuadSplinePoly : AcDb::k2dCubicSplinePoly)
                                : (flags & 2) ? AcDb::k2dFitCurvePoly
                                              : AcDb::k2dSimplePoly;
        auto* pl = new AcDb2dPolyline(type, points, elevation, (flags & 1) != 0, 0.0, 0.0, &bulges);
        pl->setNormal(nrm.asVector());
        pl->setThickness(thick);
        return pl;
    }

    AcDbEntity* makeEntity(std::string_view type, const Tag* b, std::size_t n)
    {
        AcGePoint3d p10, p11;
        AcGePoint3d nrm(0, 0, 1);
        double thick = 0.0, r40 = 0.0;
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
            if (!(r40 > 0.0)) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                return nullptr;
            }
            AcGePoint3d center = Ocs(nrm.asVector()).toWcs(p10);
            AcDbCircle* c;
            if (type == "ARC") {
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
            if (r40 > 0.0)
                t->setHeight(r40);
            t->setRotation(rot * kDegToRad);
            t->setWidthFactor(width);
            t->setOblique(oblique * kDegToRad);
            t->setThickness(thick);
            if (h72 >= 0 && h72 <= 5)
                t->setHorizontalMode(static_cast<AcDb::TextHorzMode>(h72));
            if (vmode >= 0 && vmode <= 3)
                t->setVerticalMode(static_cast<AcDb::TextVertMode>(vmode));
            t->setAlignmentPoint(haveAlign ? ocs.toWcs(p11) : ocs.toWcs(p10));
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
            AcDbObjectId block = recordNamed(m_btrs, name);
            if (block.isNull()) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);  // a reference to no block
                return nullptr;
            }
            auto* r = new AcDbBlockReference;
            r->setBlockTableRecord(block);
            r->setNormal(nrm.asVector());
            r->setPosition(Ocs(nrm.asVector()).toWcs(p10));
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
            auto* pt = new AcDbPoint(p10);
            pt->setThickness(thick);
            pt->setNormal(nrm.asVector());
            pt->setEcsRotation(rotation * kDegToRad);
            return pt;
        }
        if (type == "ELLIPSE") {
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
            double a0 = std::atan2(ratio * std::sin(p41), std::cos(p41));
            double a1 = std::atan2(ratio * std::sin(p42), std::cos(p42));
            if (a0 < 0)
                a0 += twoPi;
            if (a1 < 0)
                a1 += twoPi;
            if (p42 - p41 >= twoPi - 1e-12)
                a1 = a0 + twoPi;
            auto* el = new AcDbEllipse;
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
            struct V {
                double x = 0, y = 0, b = 0, sw = -1, ew = -1;
            };
            std::vector<V> verts;
            for (std::size_t k = 0; k < n; ++k) {
                int code = b[k].code;
                switch (code) {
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
            p->setClosed((flags & 1) != 0);
            p->setPlinegen((flags & 128) != 0);
            if (haveConstant && constant >= 0.0)
                p->setConstantWidth(constant);
            return p;
        }
        return nullptr;
    }

    // ---- objects ---------------------------------------------------------------------

    void buildObject(const Record& r)
    {
        Common c = common(r);
        if (!m_st.ok())
            return;
        const Tag* b = m_body.data() + c.bodyBegin;
        std::size_t n = c.bodyEnd - c.bodyBegin;
        AcDbObjectId owner = ownerOf(c);
        if (!m_st.ok())
            return;
        AcDbObject* obj = nullptr;
        if (r.type == "SORTENTSTABLE") {
            // The block, then pairs of entity handle (331) and sort handle (5).
            DrawOrder d;
            std::uint64_t entity = 0;
            for (std::size_t k = 0; k < n; ++k) {
                std::uint64_t h = 0;
                int code = b[k].code;
                if (code != 330 && code != 331 && code != 5)
                    continue;
                if (!parseHandle(b[k].value, h)) {
                    m_st.fail(Acad::eBadNumber);
                    return;
                }
                if (code == 330)
                    d.block = h;
                else if (code == 331)
                    entity = h;
                else if (entity != 0)
                    d.sortHandles.emplace_back(entity, h), entity = 0;
            }
            if (!m_known.count(d.block)) {
                m_st.fail(Acad::eDanglingHandle);
                return;
            }
            for (const auto& [e, sh] : d.sortHandles)
                if (!m_known.count(e) && !m_skipped.count(e)) {
                    m_st.fail(Acad::eDanglingHandle);
                    return;
                }
            d.table = r.handle;
            m_drawOrders.push_back(std::move(d));
            obj = new AcDbSortentsTable;
        } else if (r.type == "DICTIONARY" || r.type == "ACDBDICTIONARYWDFLT") {
            auto* d = new AcDbDictionary;
            std::wstring entryKey;
            bool haveKey = false;
            for (std::size_t k = 0; k < n; ++k) {
                int code = b[k].code;
                if (code == 280) {
                    d->setTreatElementsAsHard(integer(b[k]) != 0);
                } else if (code == 3) {
                    entryKey = text(b[k]);
                    haveKey = true;
                } else if ((code == 350 || code == 360) && haveKey) {
                    std::uint64_t h = 0;
                    if (!parseHandle(b[k].value, h)) {
                        m_st.fail(Acad::eBadNumber);
                    } else if (!m_skipped.count(h) && h != 0) {
                        if (!m_known.count(h))
                            m_st.fail(Acad::eDanglingHandle);
                        else
                            m_entries.push_back({r.handle, h, entryKey});
                    }
                    haveKey = false;
                }
            }
            obj = d;
        } else {
            auto* x = new AcDbXrecord;
            // The data follows the subclass marker and the cloning flag (the first 280).
            std::size_t k = 0;
            if (k < n && b[k].code == 280)
                ++k;
            resbuf* chain = nullptr;
            Acad::ErrorStatus es = readChain(b + k, n - k, m_text, this, chain);
            if (es != Acad::eOk) {
                delete x;
                m_st.fail(es);
                return;
            }
            if (chain)
                x->setFromRbChain(*chain);
            acutRelRb(chain);
            obj = x;
        }
        resbuf* xd = xdataOf(r, c);
        if (!m_st.ok()) {
            delete obj;
            acutRelRb(xd);
            return;
        }
        add(r, obj, c, owner, xd);
    }

    void finishLinks()
    {
        for (const Entry& e : m_entries) {
            AcDbObjectId dictId, childId;
            resolve(e.dict, dictId);
            resolve(e.child, childId);
            AcDbObject* child = peek(childId);
            if (!child || !AcDbDictionary::cast(peek(dictId))) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                return;
            }
            if (host::db::detail::attachToOwner(child, dictId, e.key.c_str()) != Acad::eOk) {
                m_st.fail(Acad::eDwgObjectImproperlyRead);
                return;
            }
        }
        for (const DrawOrder& d : m_drawOrders)
            applyDrawOrder(d);
        for (const auto& [objId, xdictHandle] : m_xdicts) {
            AcDbObjectId xd;
            if (!resolve(xdictHandle, xd)) {
                m_st.fail(Acad::eDanglingHandle);
                return;
            }
            if (!xd.isNull() && AcDbDictionary::cast(peek(xd)))
                AcDbObjectAccess::setExtDict(peek(objId), xd);
        }
    }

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
    void applyDrawOrder(const DrawOrder& d)
    {
        AcDbObjectId tableId, blockId;
        resolve(d.table, tableId);
        resolve(d.block, blockId);
        auto* btr = AcDbBlockTableRecord::cast(peek(blockId));
        if (!btr) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        std::unordered_map<std::uint64_t, std::uint64_t> sortOf(d.sortHandles.begin(), d.sortHandles.end());
        std::vector<std::pair<std::uint64_t, AcDbObjectId>> keyed;
        const AcDbObjectIdArray& ents = btr->entityIds();
        for (int i = 0; i < ents.length(); ++i) {
            std::uint64_t h = ents[i].handle().value();
            auto it = sortOf.find(h);
            keyed.emplace_back(it == sortOf.end() ? h : it->second, ents[i]);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        AcDbObjectIdArray order;
        for (const auto& k : keyed)
            order.append(k.second);
        AcDbSortentsTable* t = nullptr;
        if (acdbOpenObject(t, tableId, AcDb::kForWrite) != Acad::eOk) {
            m_st.fail(Acad::eDwgObjectImproperlyRead);
            return;
        }
        t->setBlockId(blockId);
        if (order.length() > 0)
            t->setRelativeDrawOrder(order);
        t->close();
    }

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
};

}  // namespace

Acad::ErrorStatus readDrawing(std::string_view bytes, AcDbDatabase* target)
{
    if (!target)
        return Acad::eNullObjectPointer;
    DrawingReader r(bytes, target);
    return r.run();
}

}  // namespace host::dxf
