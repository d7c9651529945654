// The drawing-file writer: a whole database as AC1024 DXF text.
//
// Sections in the order readers expect: HEADER, TABLES (VPORT, LTYPE, LAYER, STYLE, VIEW,
// UCS, APPID, DIMSTYLE, BLOCK_RECORD), BLOCKS, ENTITIES (model space, then paper space),
// OBJECTS (the named-objects dictionary first, then every other object by handle).
// Erased objects, and objects owned by erased ones, are left out. BLOCK and ENDBLK
// markers, which the database has no objects for, take handles from the seed upwards,
// and the file's $HANDSEED lies past them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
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
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/sim/sim.h"
#include "ocs.h"

namespace host::dxf {
namespace {

// Angles are taken in radians and most are written in degrees: a rotation of pi / 2 goes out as
// 90. The ellipse parameters are the exception and are written unconverted.
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Reads an object's fields without an open, so the writer never conflicts with the
// caller's own opens.
using ReadAccess = host::db::detail::InternalRead;

// True for an object the file holds: in memory and not (effectively) erased.
bool isLive(AcDbObjectId id)
{
    // The stub is tested before its object, so an id without a stub simply counts as not live.
    AcDbStub* stub = id.stub();
    return stub && stub->object && !id.isEffectivelyErased();
}

// Pointers in xrecords name objects by entity name (the id's number).
class IdNames : public NameMap {
public:
    // Keeps the database only to compare ids with it; it must outlive this object.
    explicit IdNames(AcDbDatabase* db) : m_db(db) {}
    // Fails, leaving handle untouched, when the second half of the name is not zero or the object
    // is erased or belongs to another database. writeXrecordData turns such a failure into a null
    // pointer.
    bool toHandle(const ads_name name, std::uint64_t& handle) const override
    {
        AcDbObjectId id;
        id.setFromOldId(name[0]);
        if (name[1] != 0 || !isLive(id) || id.database() != m_db)
            return false;
        handle = id.handle().value();
        return true;
    }
    // Writing only goes from names to handles, so the opposite direction always fails.
    bool toName(std::uint64_t, ads_name) const override { return false; }

private:
    AcDbDatabase* m_db;
};

// Writes one database once. writeAll fixes the handle budget, collects the objects and runs the
// sections in order, all through m_w. The lists, caches and counters build up during a run and are
// not reset, so each save needs a new writer. The objects are borrowed from the database and must
// stay in place until the run ends.
class DrawingWriter {
public:
    // Dereferences db at once, so it must not be null; both writeDrawing functions test for that
    // first.
    explicit DrawingWriter(AcDbDatabase* db) : m_db(db), m_impl(db->impl()) {}

    // out receives the text only after the whole save has succeeded; on an error it is not
    // touched.
    Acad::ErrorStatus run(std::string& out)
    {
        // A size estimate to limit regrowth, not a limit: 1,000 objects ask for 204,096.
        m_w.reserve(200 * m_impl.byHandle.size() + 4096);
        Acad::ErrorStatus es = writeAll();
        if (es != Acad::eOk)
            return es;
        m_w.take(out);
        return Acad::eOk;
    }

    // The text goes to `sink` through a buffer of a fixed size.
    Acad::ErrorStatus run(TagWriter::Sink sink, void* context)
    {
        // The buffer size is 262,144. Since text leaves as the buffer fills, the sink may already
        // hold part of a file when an error is returned.
        m_w.setSink(sink, context, 1 << 18);
        Acad::ErrorStatus es = writeAll();
        // Sends what is still in the buffer; without this the end of the file would be lost. An
        // earlier error is kept and skips the flush.
        if (es == Acad::eOk && !m_w.flush())
            es = Acad::eFileAccessErr;
        return es;
    }

private:
    Acad::ErrorStatus writeAll()
    {
        // Marker handles start at the database's own seed, above the handles it has given out. The
        // database's seed itself is not moved by a save.
        m_nextExtra = m_impl.handseed;
        // The header goes first and holds the seed past the handles the markers of this
        // save take, so they are counted first (an upper bound is enough).
        m_seedOut = m_nextExtra + extraHandlesNeeded();
        // The sum is unsigned and wraps round, so a result below its start means overflow. With a
        // seed of 0x100 and three blocks, 16 + 3 * 2 = 22 handles are set aside and $HANDSEED
        // becomes 0x116.
        if (m_seedOut < m_nextExtra)
            return Acad::eHandleInUse;  // no handles left above the database's own
        // Must run before writeObjectsSection, which walks the list this fills.
        collect();
        writeHeader(m_w);
        writeTables();
        Acad::ErrorStatus es = writeBlocks();
        if (es == Acad::eOk)
            es = writeEntitiesSection();
        if (es == Acad::eOk)
            es = writeObjectsSection();
        if (es != Acad::eOk)
            return es;
        m_w.raw(0, "EOF");
        // Tested once here rather than at each number, so a value that is not finite fails the
        // save only after all the text has been produced.
        if (m_w.wroteNonFinite())
            return Acad::eInvalidInput;
        if (m_w.sinkFailed())
            return Acad::eFileAccessErr;
        // m_nextExtra is one past the last handle taken, so being equal to the seed is still fine.
        if (m_nextExtra > m_seedOut)
            return Acad::eDwgObjectImproperlyRead;  // the seed written would lie below a handle
        return Acad::eOk;
    }

    // BLOCK and ENDBLK of every block, the SEQEND after attributes, the VERTEX records
    // and SEQEND of old-style polylines, the records that follow a kept entity.
    std::uint64_t extraHandlesNeeded()
    {
        // Starts with 16 to spare. Slots are counted whether or not their object is erased, which
        // can only make the bound larger. Code that takes a new extra handle must be counted here
        // too.
        std::uint64_t n = 16;
        for (const auto& slot : m_impl.slots) {
            AcDbObject* obj = slot->object;
            if (!obj)
                continue;
            switch (kindOf(obj)) {  // looked up once per class
            case Kind::Record:
                // One handle for BLOCK and one for ENDBLK. Records of other tables, such as
                // layers, share Kind::Record and add nothing.
                n += AcDbBlockTableRecord::cast(obj) ? 2 : 0;
                break;
            case Kind::BlockReference:
                // Counts one SEQEND as soon as there is an attribute id, even if the attributes
                // turn out to be erased and no SEQEND is written.
                n += static_cast<AcDbBlockReference*>(obj)->attributeIds().length() > 0 ? 1 : 0;
                break;
            case Kind::Polyline2d:
                // One handle per VERTEX and one for the SEQEND, matching the calls in
                // writePolyline2d.
                n += static_cast<AcDb2dPolyline*>(obj)->shape().numVerts() + 1;
                break;
            case Kind::Kept:
                // writeKept takes an extra handle at each kKeptSubHandle pair of such an entity.
                n += static_cast<std::uint64_t>(static_cast<AcDbProxyEntity*>(obj)->kept().subRecords());
                break;
            default:
                break;
            }
        }
        return n;
    }

    // ---- which objects go where ------------------------------------------------------

    // The kind of an object's class, looked up once per class.
    enum class Kind { Other, Table, Record, Line, Ray, Arc, Circle, Text, Attribute, AttributeDefinition, BlockReference, Polyline, Polyline2d, Ellipse, Point, Solid, MText, Hatch, Kept, OtherEntity, KeptObject };

    // The result belongs to the class, not the object, and is cached twice: m_lastClass serves
    // runs of one class without a hash lookup, m_kinds serves the rest. The static_casts in
    // writeEntity and extraHandlesNeeded rely on the casts made here.
    Kind kindOf(const AcDbObject* obj)
    {
        AcRxClass* cls = obj->isA();
        // Objects mostly come in runs of one class.
        if (cls == m_lastClass)
            return m_lastKind;
        auto it = m_kinds.find(cls);
        if (it != m_kinds.end()) {
            m_lastClass = cls;
            m_lastKind = it->second;
            return it->second;
        }
        // The order matters because cast also accepts derived classes. Attributes and attribute
        // definitions are tested before the text class they derive from, and the general
        // AcDbEntity comes after every specific entity, or it would claim them all.
        Kind k = AcDbLine::cast(obj)         ? Kind::Line
                 : AcDbRay::cast(obj)        ? Kind::Ray
                 : AcDbArc::cast(obj)        ? Kind::Arc
                 : AcDbCircle::cast(obj)     ? Kind::Circle
                 : AcDbAttribute::cast(obj)  ? Kind::Attribute
                 : AcDbAttributeDefinition::cast(obj) ? Kind::AttributeDefinition
                 : AcDbText::cast(obj)       ? Kind::Text
                 : AcDbBlockReference::cast(obj) ? Kind::BlockReference
                 : AcDbPolyline::cast(obj)   ? Kind::Polyline
                 : AcDbEllipse::cast(obj)    ? Kind::Ellipse
                 : AcDbPoint::cast(obj)      ? Kind::Point
                 : AcDbSolid::cast(obj)      ? Kind::Solid
                 : AcDbHatch::cast(obj)      ? Kind::Hatch
                 : AcDb2dPolyline::cast(obj) ? Kind::Polyline2d
                 : AcDbMText::cast(obj)      ? Kind::MText
                 : AcDbProxyEntity::cast(obj) ? Kind::Kept
                 : AcDbEntity::cast(obj)     ? Kind::OtherEntity
                 : AcDbSymbolTable::cast(obj) ? Kind::Table
                 : AcDbSymbolTableRecord::cast(obj) ? Kind::Record
                 : AcDbProxyObject::cast(obj) ? Kind::KeptObject
                                              : Kind::Other;
        m_kinds.emplace(cls, k);
        return k;
    }

    // The objects of the OBJECTS section, in handle order.
    void collect()
    {
        // Tables and records are written by writeTables and entities with their blocks, so only
        // the two remaining kinds are taken.
        for (const auto& slot : m_impl.slots) {
            AcDbObject* obj = slot->object;
            if (obj && (kindOf(obj) == Kind::Other || kindOf(obj) == Kind::KeptObject) && isLive(obj->objectId()))
                m_objects.push_back(obj);
        }
        // Handles are unique within a database, so this order is fixed and the same content gives
        // the same sequence on each save.
        std::sort(m_objects.begin(), m_objects.end(),
                  [](const AcDbObject* a, const AcDbObject* b) { return a->handle() < b->handle(); });
    }

    // The handle a reference is written with: 0 for an object the file does not hold.
    static std::uint64_t handleOf(AcDbObjectId id)
    {
        // The same test as isLive, written out so that the stub is fetched once and can also
        // supply the handle.
        AcDbStub* stub = id.stub();
        return stub && stub->object && !id.isEffectivelyErased() ? stub->handle.value() : 0;
    }

    // Each call uses up part of the amount counted by extraHandlesNeeded. Taking more than that
    // makes writeAll fail at its end.
    std::uint64_t extraHandle() { return m_nextExtra++; }

    // ---- common parts ----------------------------------------------------------------

    // 0 TYPE, the handle, reactors (the owner when it is a dictionary), the extension
    // dictionary and the owner.
    // ownerHandle: the owner's handle when the caller knows it (entities of one block),
    // else 0 (looked up, and a dictionary owner is also written as the reactor).
    void begin(const char* type, AcDbObject* obj, int handleCode = 5, std::uint64_t ownerHandle = 0)
    {
        // type is null for a table, whose TABLE and name pairs writeTable has already written.
        if (type)
            m_w.raw(0, type);
        m_w.handle(handleCode, obj->handle().value());
        AcDbObjectId xd = obj->extensionDictionary();
        // Short path for entities: the owner is a block or a block reference, never a dictionary,
        // so no reactor group is needed and no owner is looked up per entity.
        if (ownerHandle != 0) {
            if (!xd.isNull() && isLive(xd)) {
                m_w.raw(102, "{ACAD_XDICTIONARY");
                m_w.handle(360, handleOf(xd));
                m_w.raw(102, "}");
            }
            m_w.handle(330, ownerHandle);
            return;
        }
        AcDbObjectId owner = obj->ownerId();
        // An owning dictionary appears twice: here inside the reactor group and again in the plain
        // 330 pair at the end.
        if (!owner.isNull() && owner.objectClass() &&
            owner.objectClass()->isDerivedFrom(AcDbDictionary::desc())) {
            m_w.raw(102, "{ACAD_REACTORS");
            m_w.handle(330, handleOf(owner));
            m_w.raw(102, "}");
        }
        // The group is left out whole when the dictionary is erased, so no empty or dangling group
        // reaches the file.
        if (isLive(xd)) {
            m_w.raw(102, "{ACAD_XDICTIONARY");
            m_w.handle(360, handleOf(xd));
            m_w.raw(102, "}");
        }
        // An owner that the file does not hold is written as handle 0.
        m_w.handle(330, handleOf(owner));
    }

    // Writes extra first, then the object's own extended data. extra still belongs to the caller,
    // while the list from xData is released here. Must be called after the last ordinary pair of
    // the record, since extended data closes it.
    Acad::ErrorStatus writeXData(AcDbObject* obj, const resbuf* extra = nullptr)
    {
        if (extra) {
            Acad::ErrorStatus es = writeChain(m_w, extra, nullptr);
            if (es != Acad::eOk)
                return es;
        }
        // The null argument asks for the data of every registered application, not of a single
        // one.
        resbuf* xd = obj->xData(nullptr);
        if (!xd)
            return Acad::eOk;
        // Extended data holds no pointers that need translating (1005 handles are text).
        Acad::ErrorStatus es = writeChain(m_w, xd, nullptr);
        // Released before the result is looked at, so a failed write does not leak the list.
        acutRelRb(xd);
        return es == Acad::eOk ? Acad::eOk : Acad::eInvalidInput;
    }

    std::wstring nameOf(AcDbObjectId id) const
    {
        // An erased or missing record gives an empty name rather than an error, so callers that
        // must not write an empty name test isLive first.
        if (!isLive(id))
            return std::wstring();
        auto* rec = AcDbSymbolTableRecord::cast(id.stub()->object);
        return rec ? std::wstring(rec->nameRef().GetString()) : std::wstring();
    }

    // The file form of a record's name, kept for the records many entities name.
    const std::string& encodedName(AcDbObjectId id)
    {
        // The key is the id's number. The returned reference stays valid when more names are
        // added, because unordered_map does not move its elements; writePolyline2d holds one
        // across its vertex loop.
        auto it = m_names.find(id.asOldId());
        if (it == m_names.end()) {
            // The cached text is already encoded, so it goes out through raw. Passing it to text,
            // which takes wide strings, would mean converting it again for each entity.
            std::string enc;
            encodeText(nameOf(id), enc);
            it = m_names.emplace(id.asOldId(), std::move(enc)).first;
        }
        return it->second;
    }

    void colorCodes(const AcCmColor& c, int indexCode, bool negate) { colorCodes(m_w, c, indexCode, negate); }
    static void colorCodes(TagWriter& w, const AcCmColor& c, int indexCode, bool negate)
    {
        // By layer is 256 and by block is 0. An RGB colour has no index of its own, so it carries
        // 7 here and its real value under 420.
        int index = c.isByLayer() ? 256 : c.isByBlock() ? 0 : c.colorIndex();
        if (c.isByColor())
            index = 7;
        // A layer that is off is stored as a negative colour: index 3 becomes -3.
        w.integer(indexCode, negate ? -index : index);
        // Packed as red, green, blue from the high byte down: 255, 128, 0 gives 0xFF8000, written
        // as 16744448.
        if (c.isByColor())
            w.integer(420, (static_cast<long long>(c.red()) << 16) | (c.green() << 8) | c.blue());
    }

    // Has no form for by-layer, so both callers test that first and write nothing for it. An alpha
    // of 127 gives 0x0200007F, which is 33554559.
    static long long transparencyValue(const AcCmTransparency& t)
    {
        if (t.isByBlock())
            return 0x01000000;
        return 0x02000000 | t.alpha();
    }

    // ---- header ----------------------------------------------------------------------

    void writeHeader(TagWriter& h)
    {
        TagWriter& w = h;
        // Each variable is its name under code 9 followed by its value, so a name must never go
        // out without the value after it.
        auto var = [&w](const char* name) { w.raw(9, name); };
        w.raw(0, "SECTION");
        w.raw(2, "HEADER");
        var("$ACADVER");
        w.raw(1, "AC1024");
        var("$DWGCODEPAGE");
        // The digits after the underscore are what TextDecoder::setCodePage reads back.
        w.raw(3, "ANSI_936");
        var("$INSBASE");
        w.point(10, m_impl.insbase.x, m_impl.insbase.y, m_impl.insbase.z);
        var("$EXTMIN");
        w.point(10, m_impl.extmin.x, m_impl.extmin.y, m_impl.extmin.z);
        var("$EXTMAX");
        w.point(10, m_impl.extmax.x, m_impl.extmax.y, m_impl.extmax.z);
        var("$LTSCALE");
        w.real(40, m_impl.ltscale);
        var("$TEXTSIZE");
        w.real(40, m_impl.textsize);
        var("$TILEMODE");
        w.integer(70, m_impl.tilemode ? 1 : 0);
        var("$PDMODE");
        w.integer(70, m_impl.pdmode);
        var("$PDSIZE");
        w.real(40, m_impl.pdsize);
        var("$CLAYER");
        // An unset current layer falls back to the layer-zero record, and an unset linetype below
        // to the by-layer one, so both variables name a record.
        w.text(8, nameOf(m_impl.clayer.isNull() ? m_impl.layerZero : m_impl.clayer));
        var("$CELTYPE");
        w.text(6, nameOf(m_impl.celtype.isNull() ? m_impl.ltByLayer : m_impl.celtype));
        var("$CECOLOR");
        colorCodes(w, m_impl.cecolor, 62, false);
        var("$CELWEIGHT");
        w.integer(370, m_impl.celweight);
        var("$CELTSCALE");
        w.real(40, m_impl.celtscale);
        // The name and its value are left out together when the record is gone; the same holds for
        // the dimension style.
        if (isLive(m_impl.textstyle)) {
            var("$TEXTSTYLE");
            w.text(7, nameOf(m_impl.textstyle));
        }
        if (isLive(m_impl.dimstyle)) {
            var("$DIMSTYLE");
            w.text(2, nameOf(m_impl.dimstyle));
        }
        var("$HANDSEED");
        // Already final here, since writeAll computed it before the header. The handles it covers
        // are taken later, while blocks and entities are written.
        w.handle(5, m_seedOut);
        // Variables that were read but have no field in the database follow the known ones, inside
        // the same section.
        writeKeptPairs(w, m_impl.keptHeader);
        w.raw(0, "ENDSEC");
        // The section appears only when class pairs were kept from reading; otherwise there is no
        // empty CLASSES section.
        if (!m_impl.keptClasses.empty()) {
            w.raw(0, "SECTION");
            w.raw(2, "CLASSES");
            writeKeptPairs(w, m_impl.keptClasses);
            w.raw(0, "ENDSEC");
        }
    }

    // ---- tables ----------------------------------------------------------------------

    void writeTables()
    {
        m_w.raw(0, "SECTION");
        m_w.raw(2, "TABLES");
        // The type name is used three times: as the table's name, as the start of each record, and
        // in recordStart to pick the handle code.
        writeTable("VPORT", m_impl.viewportTable);
        writeTable("LTYPE", m_impl.linetypeTable);
        writeTable("LAYER", m_impl.layerTable);
        writeTable("STYLE", m_impl.textStyleTable);
        writeTable("VIEW", m_impl.viewTable);
        writeTable("UCS", m_impl.ucsTable);
        writeTable("APPID", m_impl.regAppTable);
        writeTable("DIMSTYLE", m_impl.dimStyleTable);
        writeTable("BLOCK_RECORD", m_impl.blockTable);
        m_w.raw(0, "ENDSEC");
    }

    // Keeps the table's own order. writeTable and writeBlocks both use it, so BLOCK_RECORD entries
    // and BLOCK definitions come out in the same sequence.
    std::vector<AcDbObject*> liveRecords(AcDbSymbolTable* table)
    {
        std::vector<AcDbObject*> recs;
        const AcDbObjectIdArray& ids = table->recordIds();
        for (int i = 0; i < ids.length(); ++i)
            if (isLive(ids[i]))
                recs.push_back(ids[i].stub()->object);
        return recs;
    }

    void writeTable(const char* type, AcDbObjectId tableId)
    {
        // A missing or erased table is left out entirely, without an empty TABLE and ENDTAB pair.
        if (!isLive(tableId))
            return;
        auto* table = AcDbSymbolTable::cast(tableId.stub()->object);
        if (!table)
            return;
        ReadAccess ra(table);
        // Gathered before anything is written, because the count under 70 stands ahead of the
        // records: five ids with two erased give 3.
        std::vector<AcDbObject*> recs = liveRecords(table);
        m_w.raw(0, "TABLE");
        m_w.raw(2, type);
        // Adds only handle, extension dictionary and owner; the null type keeps a second 0 pair
        // from starting a new record.
        begin(nullptr, table);
        m_w.raw(100, "AcDbSymbolTable");
        m_w.integer(70, static_cast<long long>(recs.size()));
        writeXData(table);
        for (AcDbObject* rec : recs)
            writeRecord(type, AcDbSymbolTableRecord::cast(rec));
        m_w.raw(0, "ENDTAB");
    }

    // flags < 0: the record kind carries no flags pair.
    void recordStart(const char* type, AcDbSymbolTableRecord* rec, const char* subclass, int flags)
    {
        // DXF gives dimension style records their handle under 105 instead of 5.
        begin(type, rec, std::strcmp(type, "DIMSTYLE") == 0 ? 105 : 5);
        m_w.raw(100, "AcDbSymbolTableRecord");
        m_w.raw(100, subclass);
        m_w.text(2, rec->nameRef().GetString());
        if (flags >= 0)
            m_w.integer(70, flags);
    }

    void writeRecord(const char* type, AcDbSymbolTableRecord* rec)
    {
        if (!rec)
            return;
        ReadAccess ra(rec);
        // owned holds the list built here and extra only points at it, so there is exactly one
        // list to release at the end.
        const resbuf* extra = nullptr;
        resbuf* owned = nullptr;
        if (auto* r = AcDbLayerTableRecord::cast(rec)) {
            // Frozen adds 1 and locked adds 4, so a layer that is both has 5. Being off is no
            // flag; it shows in the sign of the colour.
            int flags = (r->isFrozen() ? 1 : 0) | (r->isLocked() ? 4 : 0);
            recordStart(type, rec, "AcDbLayerTableRecord", flags);
            colorCodes(r->color(), 62, r->isOff());
            // A layer without a linetype is written with the continuous one, so the pair always
            // refers to a record.
            m_w.text(6, nameOf(r->linetypeObjectId().isNull() ? m_impl.ltContinuous : r->linetypeObjectId()));
            // Written only for layers that do not plot; a reader takes a missing 290 as plottable.
            if (!r->isPlottable())
                m_w.integer(290, 0);
            m_w.integer(370, r->lineWeight());
            // Layer transparency and description travel as the extended data that
            // drawing programs keep them in.
            resbuf** tail = &owned;
            // tail points at the link where the next piece goes. After the transparency list is
            // built it moves to that list's last link, so the description is appended; with
            // by-layer transparency it still points at owned and the description becomes the head.
            if (!r->transparency().isByLayer()) {
                *tail = acutBuildList(1001, L"AcCmTransparency", 1071,
                                      static_cast<int>(transparencyValue(r->transparency())), 0);
                while (*tail)
                    tail = &(*tail)->rbnext;
            }
            const ACHAR* desc = r->description();
            // The 1001 pair starts a new application group, separate from the transparency. The
            // description itself is the second 1000 string, after an empty one.
            if (desc && *desc)
                *tail = acutBuildList(1001, L"AcAecLayerStandard", 1000, L"", 1000, desc, 0);
            extra = owned;
        } else if (auto* r = AcDbLinetypeTableRecord::cast(rec)) {
            recordStart(type, rec, "AcDbLinetypeTableRecord", 0);
            const ACHAR* c = r->comments();
            // Missing comments are written as an empty string, so the pair is present in each
            // linetype.
            m_w.text(3, c ? c : L"");
            m_w.integer(72, r->isScaledToFit() ? 83 : 65);
            m_w.integer(73, r->numDashes());
            m_w.real(40, r->patternLength());
            // Each dash is a length with a 74 pair of 0 behind it, meaning that no shape or text
            // is embedded. The number of rounds must match the count under 73.
            for (int i = 0; i < r->numDashes(); ++i) {
                m_w.real(49, r->dashLengthAt(i));
                m_w.integer(74, 0);
            }
        } else if (auto* r = AcDbTextStyleTableRecord::cast(rec)) {
            // Shape file adds 1 and vertical adds 4, so both together give 5.
            int flags = (r->isShapeFile() ? 1 : 0) | (r->isVertical() ? 4 : 0);
            recordStart(type, rec, "AcDbTextStyleTableRecord", flags);
            m_w.real(40, r->textSize());
            m_w.real(41, r->xScale());
            m_w.real(50, r->obliquingAngle() * kRadToDeg);
            m_w.integer(71, r->flagBits());
            m_w.real(42, r->priorSize());
            const ACHAR* f = nullptr;
            r->fileName(f);
            // f starts as null, so when no name comes back the pair holds an empty string; the big
            // font name below works the same way.
            m_w.text(3, f ? f : L"");
            const ACHAR* b = nullptr;
            r->bigFontFileName(b);
            m_w.text(4, b ? b : L"");
        } else if (auto* r = AcDbRegAppTableRecord::cast(rec)) {
            recordStart(type, r, "AcDbRegAppTableRecord", 0);
        } else if (auto* r = AcDbDimStyleTableRecord::cast(rec)) {
            recordStart(type, rec, "AcDbDimStyleTableRecord", 0);
            m_w.real(40, r->dimscale());
            m_w.real(41, r->dimasz());
            m_w.real(140, r->dimtxt());
            // Left out rather than written as handle 0 when the text style is gone.
            if (isLive(r->dimtxsty()))
                m_w.handle(340, handleOf(r->dimtxsty()));
        } else if (auto* r = AcDbUCSTableRecord::cast(rec)) {
            recordStart(type, rec, "AcDbUCSTableRecord", 0);
            AcGePoint3d o = r->origin();
            AcGeVector3d x = r->xAxis(), y = r->yAxis();
            m_w.point(10, o.x, o.y, o.z);
            m_w.point(11, x.x, x.y, x.z);
            m_w.point(12, y.x, y.y, y.z);
        } else if (auto* r = AcDbViewportTableRecord::cast(rec)) {
            recordStart(type, rec, "AcDbViewportTableRecord", 0);
            AcGePoint2d ll = r->lowerLeftCorner(), ur = r->upperRightCorner(), c = r->centerPoint();
            m_w.point(10, ll.x, ll.y, 0, false);
            m_w.point(11, ur.x, ur.y, 0, false);
            m_w.point(12, c.x, c.y, 0, false);
            // The corner and centre points have taken 10 to 12, so direction, target and twist go
            // under 16, 17 and 51 here. A VIEW record writes them under 11, 12 and 50.
            viewCodes(r, 16, 17, 51);
            m_w.real(40, r->height());
            // A viewport stores width as a ratio: 200 wide and 100 high gives 2. Zero height would
            // divide by zero, so it gives 1. VIEW records store the width itself under the same
            // code.
            m_w.real(41, r->height() != 0.0 ? r->width() / r->height() : 1.0);
            m_w.integer(71, viewMode(r));
        } else if (auto* r = AcDbViewTableRecord::cast(rec)) {
            recordStart(type, rec, "AcDbViewTableRecord", r->isPaperspaceView() ? 1 : 0);
            m_w.real(40, r->height());
            AcGePoint2d c = r->centerPoint();
            m_w.point(10, c.x, c.y, 0, false);
            m_w.real(41, r->width());
            AcGeVector3d d = r->viewDirection();
            AcGePoint3d t = r->target();
            m_w.point(11, d.x, d.y, d.z);
            m_w.point(12, t.x, t.y, t.z);
            m_w.real(42, r->lensLength());
            m_w.real(43, r->frontClipDistance());
            m_w.real(44, r->backClipDistance());
            m_w.real(50, r->viewTwist() * kRadToDeg);
            m_w.integer(71, viewMode(r));
        } else if (auto* r = AcDbBlockTableRecord::cast(rec)) {
            // The -1 leaves out the flags pair; a block's flags stand in its BLOCK record instead.
            // A block without a live layout gets handle 0.
            recordStart(type, rec, "AcDbBlockTableRecord", -1);
            m_w.handle(340, handleOf(r->getLayoutId()));
        } else {
            // A record of any other class keeps its name, handle and extended data, but none of
            // its own fields.
            recordStart(type, rec, "AcDbSymbolTableRecord", 0);
        }
        writeXData(rec, extra);
        // Only now, since extra points into this list while writeXData runs.
        acutRelRb(owned);
    }

    // Only direction, target and twist have codes that differ between record kinds, so they are
    // parameters; lens length and clip distances stay fixed at 42 to 44.
    void viewCodes(AcDbAbstractViewTableRecord* r, int dirCode, int targetCode, int twistCode)
    {
        AcGeVector3d d = r->viewDirection();
        AcGePoint3d t = r->target();
        m_w.point(dirCode, d.x, d.y, d.z);
        m_w.point(targetCode, t.x, t.y, t.z);
        m_w.real(42, r->lensLength());
        m_w.real(43, r->frontClipDistance());
        m_w.real(44, r->backClipDistance());
        m_w.real(twistCode, r->viewTwist() * kRadToDeg);
    }

    static int viewMode(AcDbAbstractViewTableRecord* r)
    {
        // The modes are added up as bits: perspective with front and back clipping on gives 1 + 2
        // + 4 = 7.
        return (r->perspectiveEnabled() ? 1 : 0) | (r->frontClipEnabled() ? 2 : 0) |
               (r->backClipEnabled() ? 4 : 0) | (r->frontClipAtEye() ? 16 : 0);
    }

    // ---- blocks and entities ---------------------------------------------------------

    Acad::ErrorStatus writeBlocks()
    {
        m_w.raw(0, "SECTION");
        m_w.raw(2, "BLOCKS");
        // Without a live block table the section is still written, but empty.
        if (isLive(m_impl.blockTable)) {
            auto* table = AcDbSymbolTable::cast(m_impl.blockTable.stub()->object);
            for (AcDbObject* o : liveRecords(table)) {
                auto* btr = AcDbBlockTableRecord::cast(o);
                if (!btr)
                    continue;
                ReadAccess ra(btr);
                // The spaces' entities go in ENTITIES; every other block's, those of further
                // paper-space layouts included, here.
                const bool space = btr->objectId() == m_impl.paperSpace || btr->objectId() == m_impl.modelSpace;
                // Covers the current paper space and the further layouts, so their markers and
                // entities all carry the 67 pair.
                bool paper = btr->objectId() == m_impl.paperSpace || isPaperLayout(btr);
                const CString& name = btr->nameRef();
                m_w.raw(0, "BLOCK");
                // Taken from the extra range because the record's own handle is already used in
                // BLOCK_RECORD. The 330 pair after it ties the marker to that record.
                m_w.handle(5, extraHandle());
                m_w.handle(330, handleOf(btr->objectId()));
                m_w.raw(100, "AcDbEntity");
                if (paper)
                    m_w.integer(67, 1);
                m_w.raw(8, "0");
                m_w.raw(100, "AcDbBlockBegin");
                m_w.text(2, name.GetString());
                // (The spaces' attribute definitions are not looked for: their entities
                // are many, and the flag tells readers of blocks that are inserted.)
                m_w.integer(70, (btr->isAnonymous() ? 1 : 0) | (!space && btr->hasAttributeDefinitions() ? 2 : 0));
                // The base point of the block; insertions place this point at their own position.
                AcGePoint3d o3 = btr->origin();
                m_w.point(10, o3.x, o3.y, o3.z);
                m_w.text(3, name.GetString());
                // The path of an external reference, written empty for every block.
                m_w.raw(1, "");
                const ACHAR* comments = btr->comments();
                if (comments && *comments)
                    m_w.text(4, comments);
                // The two spaces still get BLOCK and ENDBLK, with nothing between them. Writing
                // their entities here as well would put them into the file twice.
                if (!space) {
                    Acad::ErrorStatus es = writeEntitiesOf(btr, paper);
                    if (es != Acad::eOk)
                        return es;
                }
                m_w.raw(0, "ENDBLK");
                // The second of the two handles counted for each block record.
                m_w.handle(5, extraHandle());
                m_w.handle(330, handleOf(btr->objectId()));
                m_w.raw(100, "AcDbEntity");
                if (paper)
                    m_w.integer(67, 1);
                m_w.raw(8, "0");
                m_w.raw(100, "AcDbBlockEnd");
            }
        }
        m_w.raw(0, "ENDSEC");
        return Acad::eOk;
    }

    Acad::ErrorStatus writeEntitiesSection()
    {
        m_w.raw(0, "SECTION");
        m_w.raw(2, "ENTITIES");
        // This order puts all of model space first. A space that is missing or erased is skipped
        // and the section goes on.
        for (AcDbObjectId space : {m_impl.modelSpace, m_impl.paperSpace}) {
            if (!isLive(space))
                continue;
            auto* btr = AcDbBlockTableRecord::cast(space.stub()->object);
            if (!btr)
                continue;
            ReadAccess ra(btr);
            Acad::ErrorStatus es = writeEntitiesOf(btr, space == m_impl.paperSpace);
            if (es != Acad::eOk)
                return es;
        }
        m_w.raw(0, "ENDSEC");
        return Acad::eOk;
    }

    // Sets m_blockHandle for everything below it, so entityCommon and writeKept can name the owner
    // without a lookup per entity. Entities go out in the order of entityIds, and the first
    // failure stops the walk.
    Acad::ErrorStatus writeEntitiesOf(AcDbBlockTableRecord* btr, bool paper)
    {
        // The block is live, so an entity is written unless it is erased itself.
        m_blockHandle = btr->handle().value();
        const AcDbObjectIdArray& ids = btr->entityIds();
        for (int i = 0; i < ids.length(); ++i) {
            AcDbStub* stub = ids[i].stub();
            if (!stub || !stub->object || stub->object->isErased())
                continue;
            auto* ent = AcDbEntity::cast(stub->object);
            if (!ent)
                continue;
            Acad::ErrorStatus es = writeEntity(ent, paper);
            if (es != Acad::eOk)
                return es;
        }
        return Acad::eOk;
    }

    static bool isPaperLayout(AcDbBlockTableRecord* btr)
    {
        // Compares the first 12 characters without regard to case: *Paper_Space and *Paper_Space0
        // both match, and a shorter name fails on its length before it is cut.
        const CString& name = btr->nameRef();
        return name.GetLength() >= 12 && host::db::detail::upper(name.Left(12).GetString()) == L"*PAPER_SPACE";
    }

    // m_blockHandle must be set before this is called: to the block by writeEntitiesOf, or to the
    // insert while its attributes are written.
    void entityCommon(const char* type, AcDbEntity* e, bool paper)
    {
        begin(type, e, 5, m_blockHandle);
        entityProps(e, paper);
    }

    // 100 AcDbEntity and the common properties the database keeps.
    void entityProps(AcDbEntity* e, bool paper)
    {
        // Apart from the layer, a property is written only when it differs from what a reader
        // assumes when the pair is missing. A new property needs the same test.
        m_w.raw(100, "AcDbEntity");
        if (paper)
            m_w.integer(67, 1);
        m_w.raw(8, encodedName(e->layerId().isNull() ? m_impl.layerZero : e->layerId()));
        AcDbObjectId lt = e->linetypeId();
        // An erased linetype is dropped, so the entity reads back as by layer instead of naming a
        // record that the file lacks.
        if (lt != m_impl.ltByLayer && isLive(lt))
            m_w.raw(6, encodedName(lt));
        AcCmColor c = e->color();
        if (!c.isByLayer())
            colorCodes(c, 62, false);
        if (e->lineWeight() != AcDb::kLnWtByLayer)
            m_w.integer(370, e->lineWeight());
        if (e->linetypeScale() != 1.0)
            m_w.real(48, e->linetypeScale());
        if (e->visibility() == AcDb::kInvisible)
            m_w.integer(60, 1);
        if (!e->transparency().isByLayer())
            m_w.integer(440, transparencyValue(e->transparency()));
    }

    void normal(const AcGeVector3d& n)
    {
        // Leaving the pair out means the default normal to a reader; the same goes for a thickness
        // of zero below.
        if (!isDefaultNormal(n))
            m_w.point(210, n.x, n.y, n.z);
    }

    void thickness(double t)
    {
        if (t != 0.0)
            m_w.real(39, t);
    }

    // The AcDbText part that texts, attributes and attribute definitions share.
    void writeTextParts(AcDbText* t)
    {
        // Leaves out the vertical mode, because its code differs: 73 for texts, 74 for attributes
        // and their definitions. writeEntity adds it after the next subclass marker.
        m_w.raw(100, "AcDbText");
        thickness(t->thickness());
        // The file keeps text points in the object coordinate system given by the normal, so both
        // the position and the alignment point are converted with the same Ocs. For the default
        // normal the two systems agree.
        Ocs ocs(t->normal());
        AcGePoint3d p = ocs.toOcs(t->position());
        m_w.point(10, p.x, p.y, p.z);
        m_w.real(40, t->height());
        const ACHAR* s = t->textStringConst();
        m_w.text(1, s ? s : L"");
        if (t->rotation() != 0.0)
            m_w.real(50, t->rotation() * kRadToDeg);
        if (t->widthFactor() != 1.0)
            m_w.real(41, t->widthFactor());
        if (t->oblique() != 0.0)
            m_w.real(51, t->oblique() * kRadToDeg);
        if (isLive(t->textStyle()))
            m_w.text(7, nameOf(t->textStyle()));
        // Mirrored in x adds 2 and in y adds 4; both give 6, and 0 is not written.
        int mirror = (t->isMirroredInX() ? 2 : 0) | (t->isMirroredInY() ? 4 : 0);
        if (mirror)
            m_w.integer(71, mirror);
        if (t->horizontalMode() != AcDb::kTextLeft)
            m_w.integer(72, t->horizontalMode());
        // The alignment point, when it matters or differs from the position (a reader
        // without it takes the position).
        const AcGePoint3d align = t->alignmentPoint(), pos = t->position();
        // Compared before conversion, as both points are still in the same coordinates here.
        if (!t->isDefaultAlignment() || align.x != pos.x || align.y != pos.y || align.z != pos.z) {
            AcGePoint3d a2 = ocs.toOcs(align);
            m_w.point(11, a2.x, a2.y, a2.z);
        }
        normal(t->normal());
    }

    // INSERT, then its attributes (owned by it) and the SEQEND that closes them.
    Acad::ErrorStatus writeBlockReference(AcDbBlockReference* r, bool paper)
    {
        entityCommon("INSERT", r, paper);
        m_w.raw(100, "AcDbBlockReference");
        // Collected before the rest because the 66 pair, which announces attributes, stands ahead
        // of them. With all attributes erased there is neither the pair nor a SEQEND.
        std::vector<AcDbEntity*> attributes;
        const AcDbObjectIdArray& ids = r->attributeIds();
        for (int i = 0; i < ids.length(); ++i) {
            AcDbStub* stub = ids[i].stub();
            if (stub && stub->object && !stub->object->isErased())
                if (auto* a = AcDbEntity::cast(stub->object))
                    attributes.push_back(a);
        }
        if (!attributes.empty())
            m_w.integer(66, 1);
        m_w.raw(2, encodedName(r->blockTableRecord()));
        Ocs ocs(r->normal());
        AcGePoint3d p = ocs.toOcs(r->position());
        m_w.point(10, p.x, p.y, p.z);
        double sx = 1, sy = 1, sz = 1;
        r->getScale(sx, sy, sz);
        // Each factor is written only when it is not 1, the value a reader assumes; a mirrored
        // insert with -1 is therefore kept.
        if (sx != 1.0)
            m_w.real(41, sx);
        if (sy != 1.0)
            m_w.real(42, sy);
        if (sz != 1.0)
            m_w.real(43, sz);
        if (r->rotation() != 0.0)
            m_w.real(50, r->rotation() * kRadToDeg);
        normal(r->normal());
        // The insert's extended data must come before the first attribute, or it would belong to
        // that attribute.
        Acad::ErrorStatus es = writeXData(r);
        if (es != Acad::eOk || attributes.empty())
            return es;
        // m_blockHandle is borrowed for the attributes and put back even when one of them fails.
        // Otherwise the entities after this insert would name it as their owner.
        const std::uint64_t block = m_blockHandle;
        const std::uint64_t insert = r->handle().value();
        m_blockHandle = insert;  // attributes are owned by their reference
        for (AcDbEntity* a : attributes) {
            es = writeEntity(a, paper);
            if (es != Acad::eOk)
                break;
        }
        m_blockHandle = block;
        if (es != Acad::eOk)
            return es;
        m_w.raw(0, "SEQEND");
        m_w.handle(5, extraHandle());
        // The SEQEND belongs to the insert and repeats its layer; its own handle is the one
        // counted for block references that have attributes.
        m_w.handle(330, insert);
        m_w.raw(100, "AcDbEntity");
        if (paper)
            m_w.integer(67, 1);
        m_w.raw(8, encodedName(r->layerId().isNull() ? m_impl.layerZero : r->layerId()));
        return Acad::eOk;
    }

    // HATCH with every loop as a polyline path (the host keeps loops as vertex and bulge
    // paths), its boundary objects, style and pattern.
    void writeHatch(AcDbHatch* h, bool paper)
    {
        entityCommon("HATCH", h, paper);
        m_w.raw(100, "AcDbHatch");
        m_w.point(10, 0.0, 0.0, h->elevation());
        AcGeVector3d n = h->normal();
        // Written even for the default normal, unlike the entities that go through normal().
        m_w.point(210, n.x, n.y, n.z);
        const ACHAR* name = h->patternName();
        m_w.text(2, name ? name : L"");
        m_w.integer(70, h->isSolidFill() ? 1 : 0);
        m_w.integer(71, h->associative() ? 1 : 0);
        m_w.integer(91, h->numLoops());
        for (int i = 0; i < h->numLoops(); ++i) {
            Adesk::Int32 type = 0;
            AcGePoint2dArray vertices;
            AcGeDoubleArray bulges;
            h->getLoopAt(i, type, vertices, bulges);
            // One bulge that is not zero makes every vertex of the loop carry a 42 pair, and the
            // 72 flag tells the reader so. The two must agree or the vertex list cannot be read.
            bool anyBulge = false;
            for (int k = 0; k < bulges.length(); ++k)
                anyBulge = anyBulge || bulges[k] != 0.0;
            // The polyline bit is added whatever the loop's type says, because the vertices below
            // are written in that form.
            m_w.integer(92, type | AcDbHatch::kPolyline);
            m_w.integer(72, anyBulge ? 1 : 0);
            // Each loop is marked as closed.
            m_w.integer(73, 1);
            m_w.integer(93, vertices.length());
            for (int k = 0; k < vertices.length(); ++k) {
                m_w.point(10, vertices[k].x, vertices[k].y, 0, false);
                if (anyBulge)
                    m_w.real(42, k < bulges.length() ? bulges[k] : 0.0);
            }
            AcDbObjectIdArray objects;
            h->getAssocObjIdsAt(i, objects);
            // Boundary objects that are gone are filtered out before counting, so the number under
            // 97 equals the 330 pairs after it: three ids with one erased give 2.
            std::vector<std::uint64_t> live;
            for (int k = 0; k < objects.length(); ++k)
                if (std::uint64_t oh = handleOf(objects[k]))
                    live.push_back(oh);
            m_w.integer(97, static_cast<long long>(live.size()));
            for (std::uint64_t oh : live)
                m_w.handle(330, oh);
        }
        m_w.integer(75, h->hatchStyle());
        m_w.integer(76, h->patternType());
        // A solid fill has no angle, scale or pattern lines. For a pattern the count of definition
        // lines is 0, so only its name, angle and scale describe it.
        if (!h->isSolidFill()) {
            m_w.real(52, h->patternAngle() * kRadToDeg);
            m_w.real(41, h->patternScale());
            m_w.integer(77, 0);
            m_w.integer(78, 0);
        }
        // No seed points are written, so the count is 0.
        m_w.integer(98, 0);
    }

    // POLYLINE, one VERTEX per vertex and the closing SEQEND; the vertices, which the
    // host keeps inside the polyline, take handles from the seed upwards.
    Acad::ErrorStatus writePolyline2d(AcDb2dPolyline* pl, bool paper)
    {
        entityCommon("POLYLINE", pl, paper);
        m_w.raw(100, "AcDb2dPolyline");
        m_w.integer(66, 1);
        m_w.point(10, 0.0, 0.0, pl->elevation());
        thickness(pl->thickness());
        // Closed adds 1, a fitted curve 2, a spline 4. A closed cubic spline thus gives flags 5,
        // with curve type 6 in a separate pair.
        int flags = pl->isClosed() ? 1 : 0, curve = 0;
        switch (pl->polyType()) {
        case AcDb::k2dFitCurvePoly: flags |= 2; break;
        case AcDb::k2dQuadSplinePoly: flags |= 4; curve = 5; break;
        case AcDb::k2dCubicSplinePoly: flags |= 4; curve = 6; break;
        default: break;
        }
        m_w.integer(70, flags);
        if (curve)
            m_w.integer(75, curve);
        normal(pl->normal());
        // Before the first VERTEX, since extended data written later would attach to the vertex or
        // SEQEND it follows.
        Acad::ErrorStatus es = writeXData(pl);
        if (es != Acad::eOk)
            return es;
        const std::uint64_t owner = pl->handle().value();
        // Encoded once and repeated for each vertex and the SEQEND.
        const std::string& layer = encodedName(pl->layerId().isNull() ? m_impl.layerZero : pl->layerId());
        const AcDbPolyline& shape = pl->shape();
        for (unsigned i = 0; i < shape.numVerts(); ++i) {
            AcGePoint2d pt;
            // Stays 0 when the vertex has no bulge, and the pair is then left out.
            double bulge = 0.0;
            shape.getPointAt(i, pt);
            shape.getBulgeAt(i, bulge);
            m_w.raw(0, "VERTEX");
            // With the SEQEND this takes numVerts + 1 handles, the number extraHandlesNeeded set
            // aside.
            m_w.handle(5, extraHandle());
            m_w.handle(330, owner);
            m_w.raw(100, "AcDbEntity");
            if (paper)
                m_w.integer(67, 1);
            m_w.raw(8, layer);
            m_w.raw(100, "AcDbVertex");
            m_w.raw(100, "AcDb2dVertex");
            m_w.point(10, pt.x, pt.y, 0.0);
            if (bulge != 0.0)
                m_w.real(42, bulge);
            m_w.integer(70, 0);
        }
        m_w.raw(0, "SEQEND");
        m_w.handle(5, extraHandle());
        m_w.handle(330, owner);
        m_w.raw(100, "AcDbEntity");
        if (paper)
            m_w.integer(67, 1);
        m_w.raw(8, layer);
        return Acad::eOk;
    }

    // Most branches write their own pairs and fall through to writeXData at the end. Branches that
    // return early have written the extended data themselves, because other records may follow the
    // entity.
    Acad::ErrorStatus writeEntity(AcDbEntity* e, bool paper)
    {
        ReadAccess ra(e);
        const Kind kind = kindOf(e);
        if (kind == Kind::Line) {
            auto* l = static_cast<AcDbLine*>(e);
            entityCommon("LINE", e, paper);
            m_w.raw(100, "AcDbLine");
            thickness(l->thickness());
            // Line points are written as they are, in world coordinates, even when a normal is
            // given.
            AcGePoint3d s = l->startPoint(), t = l->endPoint();
            m_w.point(10, s.x, s.y, s.z);
            m_w.point(11, t.x, t.y, t.z);
            normal(l->normal());
        } else if (kind == Kind::Ray) {
            auto* r = static_cast<AcDbRay*>(e);
            entityCommon("RAY", e, paper);
            m_w.raw(100, "AcDbRay");
            AcGePoint3d b = r->basePoint();
            AcGeVector3d d = r->unitDir();
            m_w.point(10, b.x, b.y, b.z);
            m_w.point(11, d.x, d.y, d.z);
        } else if (kind == Kind::Arc) {
            auto* a = static_cast<AcDbArc*>(e);
            entityCommon("ARC", e, paper);
            m_w.raw(100, "AcDbCircle");
            thickness(a->thickness());
            // Arcs and circles store the centre in object coordinates, so it is converted with the
            // normal that is written after it.
            AcGePoint3d c = Ocs(a->normal()).toOcs(a->center());
            m_w.point(10, c.x, c.y, c.z);
            m_w.real(40, a->radius());
            normal(a->normal());
            m_w.raw(100, "AcDbArc");
            // The angles must stand behind the AcDbArc marker; the centre and radius belong to the
            // circle part before it.
            m_w.real(50, a->startAngle() * kRadToDeg);
            m_w.real(51, a->endAngle() * kRadToDeg);
        } else if (kind == Kind::Circle) {
            auto* c = static_cast<AcDbCircle*>(e);
            entityCommon("CIRCLE", e, paper);
            m_w.raw(100, "AcDbCircle");
            thickness(c->thickness());
            AcGePoint3d p = Ocs(c->normal()).toOcs(c->center());
            m_w.point(10, p.x, p.y, p.z);
            m_w.real(40, c->radius());
            normal(c->normal());
        } else if (kind == Kind::Text || kind == Kind::Attribute || kind == Kind::AttributeDefinition) {
            auto* t = static_cast<AcDbText*>(e);
            entityCommon(kind == Kind::Text ? "TEXT" : kind == Kind::Attribute ? "ATTRIB" : "ATTDEF", e, paper);
            writeTextParts(t);
            // A text carries the AcDbText marker twice; the second one holds only the vertical
            // mode, when it is not the baseline.
            if (kind == Kind::Text) {
                m_w.raw(100, "AcDbText");
                if (t->verticalMode() != AcDb::kTextBase)
                    m_w.integer(73, t->verticalMode());
            } else if (kind == Kind::Attribute) {
                auto* a = static_cast<AcDbAttribute*>(e);
                m_w.raw(100, "AcDbAttribute");
                m_w.integer(280, 0);
                const ACHAR* tag = a->tagConst();
                m_w.text(2, tag ? tag : L"");
                // Invisible adds 1 and constant adds 2. Definitions below use the same bits and
                // add 4 for verify and 8 for preset, so an invisible preset one has 9.
                m_w.integer(70, (a->isInvisible() ? 1 : 0) | (a->isConstant() ? 2 : 0));
                if (t->verticalMode() != AcDb::kTextBase)
                    m_w.integer(74, t->verticalMode());
            } else {
                auto* d = static_cast<AcDbAttributeDefinition*>(e);
                m_w.raw(100, "AcDbAttributeDefinition");
                m_w.integer(280, 0);
                const ACHAR* prompt = d->promptConst();
                m_w.text(3, prompt ? prompt : L"");
                const ACHAR* tag = d->tagConst();
                m_w.text(2, tag ? tag : L"");
                m_w.integer(70, (d->isInvisible() ? 1 : 0) | (d->isConstant() ? 2 : 0) | (d->isVerifiable() ? 4 : 0) |
                                    (d->isPreset() ? 8 : 0));
                if (t->verticalMode() != AcDb::kTextBase)
                    m_w.integer(74, t->verticalMode());
            }
        } else if (kind == Kind::BlockReference) {
            // Returns directly: the extended data went out ahead of the attributes, and writing it
            // again here would place it after the SEQEND.
            return writeBlockReference(static_cast<AcDbBlockReference*>(e), paper);
        } else if (kind == Kind::Polyline) {
            auto* p = static_cast<AcDbPolyline*>(e);
            entityCommon("LWPOLYLINE", e, paper);
            m_w.raw(100, "AcDbPolyline");
            unsigned n = p->numVerts();
            m_w.integer(90, n);
            // Closed adds 1 and continuous linetype generation 128, so both give 129.
            m_w.integer(70, (p->isClosed() ? 1 : 0) | (p->hasPlinegen() ? 128 : 0));
            double cw = 0.0;
            // A single width for the whole polyline goes out once under 43. Only when the widths
            // vary does each vertex carry its own pair, and vertices whose start and end widths
            // are both 0 leave it out.
            bool constant = p->getConstantWidth(cw) == Acad::eOk;
            if (constant)
                m_w.real(43, cw);
            if (p->elevation() != 0.0)
                m_w.real(38, p->elevation());
            thickness(p->thickness());
            for (unsigned i = 0; i < n; ++i) {
                AcGePoint2d pt;
                double b = 0.0, sw = -1.0, ew = -1.0;
                p->getPointAt(i, pt);
                p->getBulgeAt(i, b);
                p->getWidthsAt(i, sw, ew);
                m_w.point(10, pt.x, pt.y, 0, false);
                if (!constant && (sw != 0.0 || ew != 0.0)) {
                    m_w.real(40, sw);
                    m_w.real(41, ew);
                }
                if (b != 0.0)
                    m_w.real(42, b);
            }
            normal(p->normal());
        } else if (kind == Kind::Hatch) {
            writeHatch(static_cast<AcDbHatch*>(e), paper);
        } else if (kind == Kind::Polyline2d) {
            return writePolyline2d(static_cast<AcDb2dPolyline*>(e), paper);
        } else if (kind == Kind::Solid) {
            auto* so = static_cast<AcDbSolid*>(e);
            entityCommon("SOLID", e, paper);
            m_w.raw(100, "AcDbTrace");
            Ocs ocs(so->normal());
            // The four corners go under 10, 11, 12 and 13, each converted to object coordinates
            // first.
            for (Adesk::UInt16 i = 0; i < 4; ++i) {
                AcGePoint3d p;
                so->getPointAt(i, p);
                p = ocs.toOcs(p);
                m_w.point(10 + i, p.x, p.y, p.z);
            }
            thickness(so->thickness());
            normal(so->normal());
        } else if (kind == Kind::MText) {
            auto* mt = static_cast<AcDbMText*>(e);
            entityCommon("MTEXT", e, paper);
            m_w.raw(100, "AcDbMText");
            // Unlike a single-line text, the location is written in world coordinates without
            // conversion.
            AcGePoint3d p = mt->location();
            m_w.point(10, p.x, p.y, p.z);
            m_w.real(40, mt->textHeight());
            m_w.real(41, mt->width());
            m_w.integer(71, static_cast<int>(mt->attachment()));
            m_w.integer(72, 1);
            // Contents in pieces of at most 250 characters: the last under 1, the others 3.
            std::wstring_view all = mt->contentsConst() ? mt->contentsConst() : L"";
            // 600 characters give 250 and 250 under 3 and 100 under 1. Exactly 500 give 250 and
            // 250, because the loop stops at 250 and leaves the last piece for code 1. Null
            // contents give one empty piece.
            while (all.size() > 250) {
                m_w.text(3, all.substr(0, 250));
                all.remove_prefix(250);
            }
            m_w.text(1, all);
            if (isLive(mt->textStyle()))
                m_w.text(7, nameOf(mt->textStyle()));
            normal(mt->normal());
            if (mt->rotation() != 0.0)
                m_w.real(50, mt->rotation() * kRadToDeg);
            m_w.real(44, mt->lineSpacingFactor());
        } else if (kind == Kind::Point) {
            auto* pt = static_cast<AcDbPoint*>(e);
            entityCommon("POINT", e, paper);
            m_w.raw(100, "AcDbPoint");
            AcGePoint3d p = pt->position();
            m_w.point(10, p.x, p.y, p.z);
            thickness(pt->thickness());
            normal(pt->normal());
            if (pt->ecsRotation() != 0.0)
                m_w.real(50, pt->ecsRotation() * kRadToDeg);
        } else if (kind == Kind::Ellipse) {
            auto* el = static_cast<AcDbEllipse*>(e);
            entityCommon("ELLIPSE", e, paper);
            m_w.raw(100, "AcDbEllipse");
            AcGePoint3d c = el->center();
            // A vector from the centre, not a point: its length is the larger radius, and the
            // ratio under 40 gives the smaller one.
            AcGeVector3d major = el->majorAxis();
            m_w.point(10, c.x, c.y, c.z);
            m_w.point(11, major.x, major.y, major.z);
            AcGeVector3d n = el->normal();
            m_w.point(210, n.x, n.y, n.z);
            m_w.real(40, el->radiusRatio());
            // Parameters of the curve in radians, passed on without the conversion to degrees that
            // arcs get.
            double p0 = 0.0, p1 = 0.0;
            el->getStartParam(p0);
            el->getEndParam(p1);
            m_w.real(41, p0);
            m_w.real(42, p1);
        } else if (kind == Kind::Kept) {
            // The entity is passed twice, as the object to write and as the source of common
            // properties; writeKept adds the extended data itself.
            return writeKept(e, static_cast<AcDbProxyEntity*>(e)->kept(), e, paper);
        } else {
            // A kind the file has no form for yet: written nowhere, and said so.
            host::sim::notImplemented("drawing file: entity kind without a file form");
            // Ends the whole save through each caller, so no file is reported as complete while it
            // lacks an entity.
            return Acad::eNotImplementedYet;
        }
        return writeXData(e);
    }

    // ---- objects ---------------------------------------------------------------------

    Acad::ErrorStatus writeObjectsSection()
    {
        m_w.raw(0, "SECTION");
        m_w.raw(2, "OBJECTS");
        IdNames names(m_db);
        std::vector<AcDbObject*> rest;
        // The root is also in m_objects, so the loop below skips it; otherwise it would be written
        // twice with one handle.
        AcDbObject* root = isLive(m_impl.namedObjects) ? m_impl.namedObjects.stub()->object : nullptr;
        if (root) {
            Acad::ErrorStatus es = writeObject(root, names);
            if (es != Acad::eOk)
                return es;
        }
        for (AcDbObject* obj : m_objects) {
            if (obj == root)
                continue;
            Acad::ErrorStatus es = writeObject(obj, names);
            if (es != Acad::eOk)
                return es;
        }
        m_w.raw(0, "ENDSEC");
        return Acad::eOk;
    }

    Acad::ErrorStatus writeObject(AcDbObject* obj, const NameMap& names)
    {
        // Objects here pass no owner handle to begin, so it looks the owner up and adds the
        // reactor group for those held by a dictionary.
        ReadAccess ra(obj);
        if (auto* d = AcDbDictionary::cast(obj)) {
            begin("DICTIONARY", d);
            m_w.raw(100, "AcDbDictionary");
            if (d->isTreatElementsAsHard())
                m_w.integer(280, 1);
            m_w.integer(281, 1);
            const auto& entries = d->entries();
            // Entries that the dictionary owns hard go under 360, the others under 350, in line
            // with the 280 flag above.
            int code = d->isTreatElementsAsHard() ? 360 : 350;
            for (int i = 0; i < entries.length(); ++i) {
                // Key and handle are dropped together, so no key is left without an object.
                if (!isLive(entries[i].id))
                    continue;
                m_w.text(3, entries[i].key.GetString());
                m_w.handle(code, handleOf(entries[i].id));
            }
        } else if (auto* t = AcDbSortentsTable::cast(obj)) {
            begin("SORTENTSTABLE", t);
            m_w.raw(100, "AcDbSortentsTable");
            m_w.handle(330, handleOf(t->blockId()));
            writeDrawOrder(t);
        } else if (auto* x = AcDbXrecord::cast(obj)) {
            // Every pair after an xrecord's subclass marker reads back as its data, so
            // extended data of its own has no place in the file: refused, not dropped.
            if (resbuf* own = x->xData(nullptr)) {
                // The list was fetched only to see whether there is any, but it still has to be
                // released. The test stands before begin, so nothing of the refused record is
                // written.
                acutRelRb(own);
                host::sim::notImplemented("drawing file: extended data on an xrecord");
                return Acad::eNotImplementedYet;
            }
            begin("XRECORD", x);
            m_w.raw(100, "AcDbXrecord");
            m_w.integer(280, 1);
            Acad::ErrorStatus es = writeXrecordData(x->chain(), names);
            if (es != Acad::eOk)
                return es;
        } else if (auto* k = AcDbProxyObject::cast(obj)) {
            // No entity is passed, so writeKept takes the owner from the object and writes no
            // common properties.
            return writeKept(obj, k->kept(), nullptr, false);
        } else {
            host::sim::notImplemented("drawing file: object kind without a file form");
            return Acad::eNotImplementedYet;
        }
        return writeXData(obj);
    }

    // An entity or object kept as read: its pairs as they came, with what the database
    // keeps (handle, owner, extension dictionary, an entity's common properties, the
    // handles of the records that follow it) written from the database. A pointer to an
    // object the file will not hold is written as the null handle.
    Acad::ErrorStatus writeKept(AcDbObject* obj, const host::db::KeptRecord& k, AcDbEntity* entity, bool paper)
    {
        m_w.raw(0, k.dxfName());
        const std::uint64_t own = obj->handle().value();
        // The special codes mark the places where the database's current values go, so the pairs
        // keep the order in which they were read. All other pairs pass through keptPair.
        for (const host::db::KeptPair& p : k.pairs()) {
            switch (p.code) {
            case host::db::kKeptOwnHandle:
                m_w.handle(k.dxfName() == "DIMSTYLE" ? 105 : 5, own);
                break;
            case host::db::kKeptExtDict: {
                AcDbObjectId xd = obj->extensionDictionary();
                if (isLive(xd)) {
                    m_w.raw(102, "{ACAD_XDICTIONARY");
                    m_w.handle(360, handleOf(xd));
                    m_w.raw(102, "}");
                }
                break;
            }
            case host::db::kKeptOwner:
                // An entity is owned by the block being written, an object by whatever the
                // database names as its owner.
                m_w.handle(330, entity ? m_blockHandle : handleOf(obj->ownerId()));
                break;
            case host::db::kKeptEntity:
                if (entity)
                    entityProps(entity, paper);
                break;
            case host::db::kKeptSubHandle:
                // Records that follow the entity get a fresh handle on each save, and
                // kKeptSubOwner points them back to the entity's own handle.
                m_w.handle(5, extraHandle());
                break;
            case host::db::kKeptSubOwner:
                m_w.handle(330, own);
                break;
            default:
                keptPair(m_w, p.code, p.value);
                break;
            }
        }
        return writeXData(obj);
    }

    // Pairs kept as read (header variables, classes), pointers checked as in writeKept.
    void writeKeptPairs(TagWriter& w, const std::vector<std::pair<int, std::string>>& pairs)
    {
        for (const auto& [code, value] : pairs)
            keptPair(w, code, value);
    }

    // One pair kept as read; a pointer to an object the file will not hold becomes null.
    void keptPair(TagWriter& w, int code, const std::string& value)
    {
        // The range test comes first, so valueKind is asked only about codes a file can hold. Text
        // that is no handle, or whose object is gone, becomes 0; pairs that are no pointers go out
        // unchanged.
        std::uint64_t h = 0;
        if (code >= kMinFileCode && code <= kMaxFileCode && host::rb::valueKind(code) == host::rb::ValueKind::Name)
            w.handle(code, parseHandle(value, h) && isLiveHandle(h) ? h : 0);
        else
            w.raw(code, value);
    }

    bool isLiveHandle(std::uint64_t h)
    {
        // Handle 0 is the null pointer and is answered without a lookup.
        if (h == 0)
            return false;
        AcDbObjectId id;
        // The false argument means that an unknown handle is reported as missing and no new id is
        // made for it; a save must not add to the database.
        return m_db->getAcDbObjectId(id, false, AcDbHandle(h)) == Acad::eOk && isLive(id);
    }

    // The draw order as files keep it: each entity gets a sort handle, and entities are
    // drawn by ascending sort handle. The i-th drawn entity gets the i-th smallest of the
    // block's entity handles; only entities whose sort handle is not their own are listed.
    void writeDrawOrder(AcDbSortentsTable* t)
    {
        AcDbObjectIdArray order;
        // Without a full order no pairs are written, and the table keeps only its block.
        if (t->getFullDrawOrder(order) != Acad::eOk)
            return;
        std::vector<std::uint64_t> sorted;
        sorted.reserve(static_cast<std::size_t>(order.length()));
        for (int i = 0; i < order.length(); ++i)
            sorted.push_back(handleOf(order[i]));
        std::sort(sorted.begin(), sorted.end());
        // Example: entities drawn as 10, 30, 20 have the sorted list 10, 20, 30. Entity 10 already
        // matches and is skipped, 30 is listed with sort handle 20, and 20 with 30.
        for (int i = 0; i < order.length(); ++i) {
            std::uint64_t own = handleOf(order[i]);
            if (own == 0 || own == sorted[static_cast<std::size_t>(i)])
                continue;
            m_w.handle(331, own);
            m_w.handle(5, sorted[static_cast<std::size_t>(i)]);
        }
    }

    // A pointer to an object that is gone is written as the null handle, as the pointer
    // reads once its object is removed. Codes 0 (the start of a record) and 999 (a
    // comment) cannot stand inside a record's pairs, so data holding them is refused
    // (eInvalidInput) rather than written into a file that reads back otherwise.
    Acad::ErrorStatus writeXrecordData(const resbuf* chain, const NameMap& names)
    {
        for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
            if (rb->restype == 0 || rb->restype == 999)
                return Acad::eInvalidInput;
            // A copy of one node with its link cut lets writeChain write a single pair and lets
            // the pointer be cleared without touching the caller's const chain. The copy shares
            // any string with the original, so it must not be released.
            resbuf one = *rb;
            one.rbnext = nullptr;
            std::uint64_t h = 0;
            // A pointer that is already null skips the lookup and goes on as it is; one that
            // toHandle cannot resolve is set to null first, so that writeChain does not fail on
            // it.
            if (host::rb::valueKind(one.restype) == host::rb::ValueKind::Name &&
                !(one.resval.rlname[0] == 0 && one.resval.rlname[1] == 0) &&
                !names.toHandle(one.resval.rlname, h)) {
                one.resval.rlname[0] = 0;
                one.resval.rlname[1] = 0;
            }
            // Any failure is reported as invalid input, whatever writeChain returned.
            if (writeChain(m_w, &one, &names) != Acad::eOk)
                return Acad::eInvalidInput;
        }
        return Acad::eOk;
    }

    AcDbDatabase* m_db;
    host::db::detail::DatabaseImpl& m_impl;
    TagWriter m_w;
    // Borrowed pointers in handle order, filled by collect.
    std::vector<AcDbObject*> m_objects;
    std::unordered_map<Adesk::IntDbId, std::string> m_names;
    std::unordered_map<const AcRxClass*, Kind> m_kinds;
    // The class of the last lookup found in m_kinds. m_lastKind means something only while this is
    // not null.
    const AcRxClass* m_lastClass = nullptr;
    Kind m_lastKind = Kind::Other;
    std::uint64_t m_blockHandle = 0;  // the block whose entities are being written
    // writeAll replaces this with the database's seed before any handle is taken.
    std::uint64_t m_nextExtra = 1;
    std::uint64_t m_seedOut = 1;  // the $HANDSEED written
};

}  // namespace

Acad::ErrorStatus writeDrawing(AcDbDatabase* db, TagWriter::Sink sink, void* context)
{
    // Tested before the writer is built, because its constructor already uses the database.
    if (!db)
        return Acad::eNullObjectPointer;
    DrawingWriter w(db);
    return w.run(sink, context);
}

Acad::ErrorStatus writeDrawing(AcDbDatabase* db, std::string& out)
{
    // Cleared before the null test, so out is empty after any failure and never holds text from an
    // earlier save.
    out.clear();
    if (!db)
        return Acad::eNullObjectPointer;
    DrawingWriter w(db);
    return w.run(out);
}

}  // namespace host::dxf
