// Shared pieces of the drawing-file tests (see dxf_fixture.h).
#include "dxf_fixture.h"

#include <cmath>
#include <cstring>

#include "host/db/dbblkref.h"
#include "host/db/dbelipse.h"
#include "host/db/dbhatch.h"
#include "host/db/dbmtext.h"
#include "host/db/dbproxy.h"
#include "host/db/dbsolid.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/chain.h"
#include "host/db/dxf/drawing.h"
#include "host/rb/groupcode.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace dxftest {
namespace {

// Kinds kept as read: the same kind and the same pairs, in order.
void sameKept(const host::db::KeptRecord& a, const host::db::KeptRecord& b, AcDbHandle h)
{
    EXPECT_EQ(a.dxfName(), b.dxfName()) << "kept kind of " << h.value();
    // A count mismatch is fatal because the loop indexes b by the size of a. The ASSERT returns
    // from this helper alone, so the caller goes on to its other checks.
    ASSERT_EQ(a.pairs().size(), b.pairs().size()) << "kept pairs of " << h.value();
    for (std::size_t i = 0; i < a.pairs().size(); ++i) {
        EXPECT_EQ(a.pairs()[i].code, b.pairs()[i].code) << "kept pair " << i << " of " << h.value();
        EXPECT_EQ(a.pairs()[i].value, b.pairs()[i].value) << "kept pair " << i << " of " << h.value();
    }
}

// Opens the block, hands it the entity and closes both, so the caller must not touch the pointer
// afterwards. Anything set later goes through the returned id and a fresh open, as the insert's
// attribute and the line's extended data do below. Failures are EXPECTs since a fatal ASSERT
// cannot be used in a function that returns a value.
AcDbObjectId append(AcDbObjectId btrId, AcDbEntity* e)
{
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(btr, btrId, AcDb::kForWrite));
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, btr->appendAcDbEntity(id, e));
    e->close();
    btr->close();
    return id;
}

// Table is named by the caller and picks the getSymbolTable overload, while Record is deduced. The
// name is set before the add because the table files records by name. Both objects are closed on
// return, so a record must be fully filled in before it is passed here.
template <class Table, class Record>
AcDbObjectId addRecord(AcDbDatabase* db, Record* rec, const wchar_t* name)
{
    Table* t = nullptr;
    EXPECT_EQ(Acad::eOk, db->getSymbolTable(t, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, rec->setName(name));
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, t->add(id, rec));
    rec->close();
    t->close();
    return id;
}

AcDbHandle handleOf(AcDbObjectId id)
{
    return id.handle();
}

}  // namespace

// Builds the drawing in dependency order: line type before the layer that uses it, text style and
// block before the texts and the insert, application names before the extended data. Sample keeps
// handles rather than ids because a handle still names the same object in a second database read
// from the file, while an id belongs to one database.
Sample makeSample()
{
    Sample s;
    // The first flag asks for the default drawing contents, so the symbol tables, model space,
    // paper space and the named-objects dictionary exist before anything is added. The second
    // leaves the database without a document.
    auto* db = new AcDbDatabase(true, true);
    s.db = db;

    auto* lt = new AcDbLinetypeTableRecord;
    lt->setComments(L"__ __ 虚线");
    // The length is the sum of the dash sizes without their signs: 0.5 of line plus a gap of 0.25,
    // which is stored as -0.25, gives 0.75. Change the dashes and this total together.
    lt->setPatternLength(0.75);
    lt->setNumDashes(2);
    lt->setDashLengthAt(0, 0.5);
    lt->setDashLengthAt(1, -0.25);
    AcDbObjectId dashed = addRecord<AcDbLinetypeTable>(db, lt, L"DASHED");
    s.dashed = handleOf(dashed);

    auto* walls = new AcDbLayerTableRecord;
    AcCmColor red;
    red.setColorIndex(1);
    walls->setColor(red);
    walls->setLinetypeObjectId(dashed);
    walls->setLineWeight(AcDb::kLnWt050);
    walls->setTransparency(AcCmTransparency(128));
    walls->setIsOff(true);
    walls->setDescription(L"outer walls");
    AcDbObjectId wallsId = addRecord<AcDbLayerTable>(db, walls, L"WALLS");
    s.walls = handleOf(wallsId);

    auto* grid = new AcDbLayerTableRecord;
    AcCmColor rgb;
    // A true colour, where WALLS has an indexed one, so both ways of storing a colour are covered.
    // This layer also gets no line type here and sets the frozen, locked and non-plotting flags
    // that WALLS leaves alone.
    rgb.setRGB(10, 200, 30);
    grid->setColor(rgb);
    grid->setIsFrozen(true);
    grid->setIsLocked(true);
    grid->setIsPlottable(false);
    AcDbObjectId gridId = addRecord<AcDbLayerTable>(db, grid, L"轴网");
    s.grid = handleOf(gridId);

    auto* style = new AcDbTextStyleTableRecord;
    style->setFileName(L"simplex.shx");
    style->setBigFontFileName(L"gbcbig.shx");
    style->setXScale(0.8);
    style->setObliquingAngle(0.25);
    style->setPriorSize(3.5);
    AcDbObjectId styleId = addRecord<AcDbTextStyleTable>(db, style, L"QZ");
    s.style = handleOf(styleId);

    // Registered before the line gets its extended data, which is grouped under these two
    // application names. The second name is partly non-ASCII to take symbol names through the text
    // encoding as well.
    addRecord<AcDbRegAppTable>(db, new AcDbRegAppTableRecord, L"QZAPP");
    addRecord<AcDbRegAppTable>(db, new AcDbRegAppTableRecord, L"QZ_轴网");

    auto* ucs = new AcDbUCSTableRecord;
    ucs->setOrigin(AcGePoint3d(1, 2, 3));
    // A quarter turn about Z: the X axis (0, 1, 0) crossed with the Y axis (-1, 0, 0) gives (0, 0,
    // 1), so the axes stay perpendicular and right-handed.
    ucs->setXAxis(AcGeVector3d(0, 1, 0));
    ucs->setYAxis(AcGeVector3d(-1, 0, 0));
    addRecord<AcDbUCSTable>(db, ucs, L"ROTATED");

    auto* view = new AcDbViewTableRecord;
    view->setCenterPoint(AcGePoint2d(5, 6));
    view->setHeight(40);
    view->setWidth(60);
    addRecord<AcDbViewTable>(db, view, L"PLAN");

    auto* blk = new AcDbBlockTableRecord;
    // A base point away from zero, so losing it shows up in the origin check of sameObject.
    blk->setOrigin(AcGePoint3d(1, 2, 0));
    blk->setComments(L"a block");
    AcDbObjectId blkId = addRecord<AcDbBlockTable>(db, blk, L"BLK");
    auto* bl = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    bl->setDatabaseDefaults(db);
    s.blockLine = handleOf(append(blkId, bl));
    auto* def = new AcDbAttributeDefinition(AcGePoint3d(0, -1, 0), L"默认", L"TAG1", L"输入编号", styleId);
    def->setDatabaseDefaults(db);
    def->setHeight(0.5);
    def->setVerifiable(true);
    def->setVerticalMode(AcDb::kTextBottom);
    s.attdef = handleOf(append(blkId, def));

    AcDbObjectId ms = db->modelSpaceId();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0.5));
    // Called before the individual setters, because it resets layer, line type scale, line weight
    // and the like to the database's current values and would wipe them out if it came later.
    line->setDatabaseDefaults(db);
    line->setLayer(wallsId);
    line->setLinetypeScale(2.0);
    line->setLineWeight(AcDb::kLnWt030);
    line->setThickness(0.25);
    AcDbObjectId lineId = append(ms, line);
    s.line = handleOf(lineId);

    // The normal points down, so the arc's own coordinate system differs from the world. By DXF's
    // arbitrary axis rule its X axis is (-1, 0, 0) and its Y axis (0, 1, 0), which turns the
    // centre (5, 5, 1) into (-5, 5, -1). A missed conversion in either direction moves the arc.
    auto* arc = new AcDbArc(AcGePoint3d(5, 5, 1), AcGeVector3d(0, 0, -1), 2.0, 0.5, 2.0);
    arc->setDatabaseDefaults(db);
    arc->setColorIndex(5);
    s.arc = handleOf(append(ms, arc));

    auto* circle = new AcDbCircle;
    circle->setDatabaseDefaults(db);
    circle->setCenter(AcGePoint3d(-3, 4, 0));
    circle->setRadius(1.5);
    // A unit vector (0.36 + 0.64 = 1) tilted far enough from Z to take the other branch of the
    // arbitrary axis rule than the arc does. The X axis becomes (0, 1, 0), and the centre (-3, 4,
    // 0) is (4, 2.4, -1.8) in the circle's own coordinates, so rounding can creep in on the way
    // back.
    circle->setNormal(AcGeVector3d(0.6, 0, 0.8));
    circle->setLayer(gridId);
    AcCmColor rgb2;
    rgb2.setRGB(1, 2, 3);
    circle->setColor(rgb2);
    circle->setTransparency(AcCmTransparency(77));
    AcDbObjectId circleId = append(ms, circle);
    s.circle = handleOf(circleId);

    // The string holds a real line break and then the seven characters \U+0041 spelled out. That
    // spelling is also DXF's escape for the letter A, so the text compares equal after a round
    // trip only if a literal backslash sequence is kept apart from an escape.
    auto* text = new AcDbText(AcGePoint3d(1, 1, 0), L"注释 text\n\\U+0041", styleId, 2.5, 0.5);
    text->setDatabaseDefaults(db);
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextTop);
    // With centre and top justification the text is placed by its alignment point, so this point
    // must survive as well as the position.
    text->setAlignmentPoint(AcGePoint3d(3, 1, 0));
    text->setWidthFactor(0.9);
    text->setOblique(0.1);
    text->setVisibility(AcDb::kInvisible);
    s.text = handleOf(append(ms, text));

    auto* pl = new AcDbPolyline;
    pl->setDatabaseDefaults(db);
    // The bulge belongs to the segment that starts at its vertex and is the tangent of a quarter
    // of the arc's angle. 0.5 is an arc of about 106 degrees to the next vertex, and -1.0 on the
    // last vertex is a clockwise half circle along the closing segment. The middle segment is
    // straight and tapers from 0.1 to 0.2 in width.
    pl->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pl->addVertexAt(1, AcGePoint2d(4, 0), 0.0, 0.1, 0.2);
    pl->addVertexAt(2, AcGePoint2d(4, 3), -1.0);
    pl->setClosed(true);
    pl->setElevation(1.5);
    s.polyline = handleOf(append(ms, pl));

    auto* ref = new AcDbBlockReference(AcGePoint3d(20, 10, 0), blkId);
    ref->setDatabaseDefaults(db);
    ref->setScale(2.0, 2.0, 1.0);
    ref->setRotation(0.3);
    AcDbObjectId refId = append(ms, ref);
    s.insert = handleOf(refId);
    // append has closed the reference, so it is opened again by id to take the attribute. The
    // attribute belongs to the insert, not to model space, and is closed separately from it.
    AcDbBlockReference* refOpen = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(refOpen, refId, AcDb::kForWrite));
    auto* attr = new AcDbAttribute(AcGePoint3d(20, 8, 0), L"A-01 编号", L"TAG1", styleId);
    attr->setDatabaseDefaults(db);
    attr->setHeight(1.0);
    attr->setInvisible(true);
    AcDbObjectId attrId;
    EXPECT_EQ(Acad::eOk, refOpen->appendAttribute(attrId, attr));
    attr->close();
    refOpen->close();
    s.attrib = handleOf(attrId);

    auto* ray = new AcDbRay;
    ray->setDatabaseDefaults(db);
    ray->setBasePoint(AcGePoint3d(1, 1, 1));
    ray->setUnitDir(AcGeVector3d(0, 0.6, 0.8));
    s.ray = handleOf(append(ms, ray));

    // The major axis is 4 long and the ratio 0.5, so the minor axis is 2. Angles 0.25 to 4.0 leave
    // the curve open, which makes both ends matter.
    auto* ellipse = new AcDbEllipse(AcGePoint3d(2, 3, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(4, 0, 0), 0.5,
                                    0.25, 4.0);
    ellipse->setDatabaseDefaults(db);
    s.ellipse = handleOf(append(ms, ellipse));

    // The corners of a solid run in a zigzag: the third lies opposite the first, not next to the
    // second in outline order. These four points give a plain 2 by 1 rectangle; listed around the
    // outline they would draw a bow tie.
    auto* solid = new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(2, 1, 0));
    solid->setDatabaseDefaults(db);
    s.solid = handleOf(append(ms, solid));

    AcGePoint3dArray pts;
    pts.append(AcGePoint3d(0, 0, 0));
    pts.append(AcGePoint3d(5, 0, 0));
    pts.append(AcGePoint3d(5, 5, 0));
    AcGeDoubleArray pbulges;
    pbulges.append(0.0);
    pbulges.append(0.5);
    pbulges.append(0.0);
    // The height 2.0 is the polyline's elevation and is not in the points, whose z is 0. There is
    // one bulge for each point, so the two arrays must grow together.
    auto* pl2 = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 2.0, true, 0.0, 0.0, &pbulges);
    pl2->setDatabaseDefaults(db);
    s.polyline2d = handleOf(append(ms, pl2));

    auto* hatch = new AcDbHatch;
    hatch->setDatabaseDefaults(db);
    AcGePoint2dArray outer, inner;
    AcGeDoubleArray outerBulges, innerBulges;
    outer.append(AcGePoint2d(0, 0));
    outer.append(AcGePoint2d(10, 0));
    outer.append(AcGePoint2d(10, 10));
    outer.append(AcGePoint2d(0, 10));
    for (int i = 0; i < 4; ++i)
        outerBulges.append(0.0);
    inner.append(AcGePoint2d(4, 5));
    inner.append(AcGePoint2d(6, 5));
    // Two vertices with a bulge of 1 each are two half circles: from (4, 5) to (6, 5) and back.
    // The loop is a full circle of radius 1 about (5, 5) inside the straight-sided square.
    innerBulges.append(1.0);
    innerBulges.append(1.0);
    EXPECT_EQ(Acad::eOk, hatch->appendLoop(AcDbHatch::kExternal, outer, outerBulges));
    EXPECT_EQ(Acad::eOk, hatch->appendLoop(AcDbHatch::kDefault, inner, innerBulges));
    hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
    hatch->setPatternScale(2.0);
    hatch->setPatternAngle(0.5);
    s.hatch = handleOf(append(ms, hatch));

    auto* mtext = new AcDbMText;
    mtext->setDatabaseDefaults(db);
    mtext->setLocation(AcGePoint3d(30, 40, 0));
    mtext->setTextHeight(3.5);
    mtext->setWidth(80);
    mtext->setAttachment(AcDbMText::kMiddleCenter);
    std::wstring contents;
    // Numbers 0 to 9 give 10 characters a line and 10 to 39 give 11, so the contents are 100 + 330
    // = 430 characters. DXF splits MTEXT contents into pieces of 250, so this needs more than one
    // piece, with non-ASCII characters and \P breaks on the way.
    for (int i = 0; i < 40; ++i)
        contents += L"第" + std::to_wstring(i) + L"行 line\\P";
    mtext->setContents(contents.c_str());
    s.mtext = handleOf(append(ms, mtext));

    auto* point = new AcDbPoint(AcGePoint3d(7, 8, 9));
    point->setDatabaseDefaults(db);
    point->setEcsRotation(0.75);
    point->setThickness(1.25);
    s.point = handleOf(append(ms, point));

    // Appended first so that it gets a handle and a place in model space, then erased. It must be
    // absent from what is read back, and expectSameDatabase leaves it out of the expected objects
    // for that reason.
    auto* gone = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    gone->setDatabaseDefaults(db);
    AcDbObjectId goneId = append(ms, gone);
    s.erased = handleOf(goneId);
    AcDbObject* o = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(o, goneId, AcDb::kForWrite));
    o->erase();
    o->close();

    auto* pline = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 9, 0));
    pline->setDatabaseDefaults(db);
    s.paperLine = handleOf(append(db->paperSpaceId(), pline));

    // Extended data of two applications on the line.
    ads_point p = {1, 2, 3};
    // The trailing 0 ends the argument list. Each 1001 opens the section of one application and
    // the 1002 braces must pair up. The C++ type of each value has to fit its code, since the
    // arguments are variadic: 1070 is a 16-bit integer, and 123456 needs the 32-bit 1071.
    resbuf* xd = acutBuildList(1001, L"QZAPP", 1000, L"墙 wall", 1070, 7, 1040, 2.5, 1010, p, 1005,
                               L"2A", 1002, L"{", 1071, 123456, 1002, L"}", 1001, L"QZ_轴网", 1000, L"x", 0);
    EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(o, lineId, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, o->setXData(xd));
    o->close();
    acutRelRb(xd);

    // An xrecord in the circle's extension dictionary, pointing back at the line.
    EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(o, circleId, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, o->createExtensionDictionary());
    // The id is read while the circle is still open; the dictionary itself is then opened through
    // it.
    AcDbObjectId xdictId = o->extensionDictionary();
    o->close();
    AcDbDictionary* xdict = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(xdict, xdictId, AcDb::kForWrite));
    auto* xr = new AcDbXrecord;
    AcDbObjectId xrId;
    // The xrecord joins the dictionary before it gets its data. It then has an id and a database,
    // and it stays open until the close below.
    EXPECT_EQ(Acad::eOk, xdict->setAt(L"QZDATA", xr, xrId));
    ads_name lineName = {lineId.asOldId(), 0};
    // The length is given apart from the bytes, so the data need not end in a zero. The byte FF
    // checks that values above 7F come through unchanged.
    ads_binary bin = {3, const_cast<char*>("\x01\x02\xFF")};
    resbuf* data = acutBuildList(1, L"abc 中", 70, 12, 40, 0.125, 10, p, 90, 123456, 290, 1, 310, &bin,
                                 330, lineName, 0);
    EXPECT_EQ(Acad::eOk, xr->setFromRbChain(*data));
    acutRelRb(data);
    xr->close();
    xdict->close();
    s.xrecord = handleOf(xrId);

    // A sub-dictionary of the named-objects dictionary with an xrecord and a nested one.
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(Acad::eOk, db->getNamedObjectsDictionary(nod, AcDb::kForWrite));
    auto* sub = new AcDbDictionary;
    AcDbObjectId subId;
    // The sub-dictionary is placed in the drawing first and left open, so the entries below are
    // added to an object that is already in the database.
    EXPECT_EQ(Acad::eOk, nod->setAt(L"QZ_DICT", sub, subId));
    nod->close();
    auto* row = new AcDbXrecord;
    AcDbObjectId rowId;
    EXPECT_EQ(Acad::eOk, sub->setAt(L"ROW", row, rowId));
    resbuf* rowData = acutBuildList(1, L"v", 70, 1, 0);
    row->setFromRbChain(*rowData);
    acutRelRb(rowData);
    row->close();
    // Nothing is put into this one, so an empty dictionary is covered too.
    auto* nested = new AcDbDictionary;
    AcDbObjectId nestedId;
    EXPECT_EQ(Acad::eOk, sub->setAt(L"NESTED", nested, nestedId));
    nested->close();
    sub->close();
    s.namedDict = handleOf(subId);
    s.namedRow = handleOf(rowId);

    // Draw order of model space: the text at the bottom, the line on top.
    AcDbObject* msObj = nullptr;
    // The draw order table hangs off the extension dictionary of the model space record under the
    // key ACAD_SORTENTS, so that dictionary has to be made first.
    EXPECT_EQ(Acad::eOk, acdbOpenAcDbObject(msObj, ms, AcDb::kForWrite));
    EXPECT_EQ(Acad::eOk, msObj->createExtensionDictionary());
    AcDbObjectId msDictId = msObj->extensionDictionary();
    msObj->close();
    AcDbDictionary* msDict = nullptr;
    EXPECT_EQ(Acad::eOk, acdbOpenObject(msDict, msDictId, AcDb::kForWrite));
    auto* sortents = new AcDbSortentsTable;
    AcDbObjectId sortId;
    EXPECT_EQ(Acad::eOk, msDict->setAt(L"ACAD_SORTENTS", sortents, sortId));
    msDict->close();
    EXPECT_EQ(Acad::eOk, sortents->setBlockId(ms));
    AcDbObjectId textId, unused;
    // The text's id was not kept above, so it is looked up from the saved handle. The false asks
    // for no new id if the handle is unknown.
    EXPECT_EQ(Acad::eOk, db->getAcDbObjectId(textId, false, s.text));
    AcDbObjectIdArray bottom, top;
    bottom.append(textId);
    top.append(lineId);
    EXPECT_EQ(Acad::eOk, sortents->moveToBottom(bottom));
    EXPECT_EQ(Acad::eOk, sortents->moveToTop(top));
    sortents->close();
    s.sortents = handleOf(sortId);
    return s;
}

// Turns a result buffer chain into DXF tag text, so two chains can be compared as strings and a
// mismatch is readable in the test output. The chain stays with the caller.
std::string chainText(const resbuf* chain)
{
    // Pointers are compared by the handles they name.
    class ByHandle : public host::dxf::NameMap {
    public:
        // The first half of an ads_name is the old-style object id. It differs between two
        // databases even for the same object, so the handle is written in its place. Returns false
        // for a null id.
        bool toHandle(const ads_name name, std::uint64_t& h) const override
        {
            AcDbObjectId id;
            id.setFromOldId(name[0]);
            h = id.handle().value();
            return !id.isNull();
        }
        // Text to pointer is not needed here, as chains are written and not read.
        bool toName(std::uint64_t, ads_name) const override { return false; }
    } names;
    host::dxf::TagWriter w;
    EXPECT_EQ(Acad::eOk, host::dxf::writeChain(w, chain, &names));
    return w.buffer();
}

namespace {

// The null name asks for the data of all applications at once. The chain that comes back belongs
// to the caller, so it is released once its text has been made.
std::string xdataText(AcDbObject* o)
{
    resbuf* xd = o->xData(nullptr);
    std::string s = chainText(xd);
    acutRelRb(xd);
    return s;
}

// Makes a null string and an empty one compare equal, and keeps a null pointer from reaching the
// wstring constructor.
std::wstring wide(const ACHAR* s)
{
    return s ? std::wstring(s) : std::wstring();
}

// Compares with an absolute tolerance of 1e-9, which absorbs rounding from converting between
// world and entity coordinates. The handle is there to tell which object failed.
void near(const AcGePoint3d& a, const AcGePoint3d& b, const char* what, AcDbHandle h)
{
    EXPECT_NEAR(a.x, b.x, 1e-9) << what << " of " << h.value();
    EXPECT_NEAR(a.y, b.y, 1e-9) << what << " of " << h.value();
    EXPECT_NEAR(a.z, b.z, 1e-9) << what << " of " << h.value();
}

void near(const AcGeVector3d& a, const AcGeVector3d& b, const char* what, AcDbHandle h)
{
    near(AcGePoint3d(a.x, a.y, a.z), AcGePoint3d(b.x, b.y, b.z), what, h);
}

// Compares the common properties first, then runs three separate chains of casts. Both entities
// must be of the same class, which sameObject checks beforehand: the casts of b are used without a
// null test. References to layers, line types, blocks and styles go by handle, since the ids of
// two databases differ.
void sameEntity(AcDbEntity* a, AcDbEntity* b, AcDbHandle h)
{
    EXPECT_EQ(a->layerId().handle(), b->layerId().handle()) << "layer of " << h.value();
    EXPECT_EQ(a->linetypeId().handle(), b->linetypeId().handle()) << "line type of " << h.value();
    EXPECT_TRUE(a->color() == b->color()) << "colour of " << h.value();
    EXPECT_EQ(a->lineWeight(), b->lineWeight()) << h.value();
    EXPECT_EQ(a->linetypeScale(), b->linetypeScale()) << h.value();
    EXPECT_EQ(a->visibility(), b->visibility()) << h.value();
    EXPECT_TRUE(a->transparency() == b->transparency()) << "transparency of " << h.value();
    if (auto* x = AcDbLine::cast(a)) {
        auto* y = AcDbLine::cast(b);
        near(x->startPoint(), y->startPoint(), "start", h);
        near(x->endPoint(), y->endPoint(), "end", h);
        EXPECT_EQ(x->thickness(), y->thickness());
        near(x->normal(), y->normal(), "normal", h);
    } else if (auto* x = AcDbArc::cast(a)) {
        auto* y = AcDbArc::cast(b);
        near(x->center(), y->center(), "centre", h);
        EXPECT_NEAR(x->radius(), y->radius(), 1e-12);
        // DXF stores arc angles in degrees while the object holds radians, so the conversion there
        // and back may change the last digits.
        EXPECT_NEAR(x->startAngle(), y->startAngle(), 1e-12);
        EXPECT_NEAR(x->endAngle(), y->endAngle(), 1e-12);
        near(x->normal(), y->normal(), "normal", h);
    } else if (auto* x = AcDbCircle::cast(a)) {
        auto* y = AcDbCircle::cast(b);
        near(x->center(), y->center(), "centre", h);
        EXPECT_NEAR(x->radius(), y->radius(), 1e-12);
        near(x->normal(), y->normal(), "normal", h);
    } else if (auto* x = AcDbBlockReference::cast(a)) {
        auto* y = AcDbBlockReference::cast(b);
        EXPECT_EQ(x->blockTableRecord().handle(), y->blockTableRecord().handle());
        near(x->position(), y->position(), "position", h);
        EXPECT_NEAR(x->rotation(), y->rotation(), 1e-12);
        double a1 = 0, a2 = 0, a3 = 0, b1 = 0, b2 = 0, b3 = 0;
        x->getScale(a1, a2, a3);
        y->getScale(b1, b2, b3);
        EXPECT_EQ(a1, b1);
        EXPECT_EQ(a2, b2);
        EXPECT_EQ(a3, b3);
        std::vector<AcDbHandle> ha, hb;
        for (int i = 0; i < x->attributeIds().length(); ++i)
            ha.push_back(x->attributeIds()[i].handle());
        for (int i = 0; i < y->attributeIds().length(); ++i)
            hb.push_back(y->attributeIds()[i].handle());
        // Compares the lists in order, so attributes that come back rearranged fail as well as
        // missing ones.
        EXPECT_EQ(ha, hb) << "attributes of " << h.value();
    }
    // Starts a new chain and is not an else of the one above. Attributes and attribute definitions
    // are also texts, so after their tag and flags are checked here they go on to the AcDbText
    // branch below. Joining the chains with else would drop the check of their string, position
    // and style.
    if (auto* x = AcDbAttribute::cast(a)) {
        auto* y = AcDbAttribute::cast(b);
        EXPECT_EQ(wide(x->tagConst()), wide(y->tagConst()));
        EXPECT_EQ(x->isInvisible(), y->isInvisible());
    } else if (auto* x = AcDbAttributeDefinition::cast(a)) {
        auto* y = AcDbAttributeDefinition::cast(b);
        EXPECT_EQ(wide(x->tagConst()), wide(y->tagConst()));
        EXPECT_EQ(wide(x->promptConst()), wide(y->promptConst()));
        EXPECT_EQ(x->isVerifiable(), y->isVerifiable());
        EXPECT_EQ(x->isInvisible(), y->isInvisible());
        EXPECT_EQ(x->isConstant(), y->isConstant());
        EXPECT_EQ(x->isPreset(), y->isPreset());
    }
    if (auto* x = AcDbText::cast(a)) {
        auto* y = AcDbText::cast(b);
        EXPECT_EQ(wide(x->textStringConst()), wide(y->textStringConst()));
        near(x->position(), y->position(), "position", h);
        near(x->alignmentPoint(), y->alignmentPoint(), "alignment", h);
        EXPECT_EQ(x->height(), y->height());
        EXPECT_NEAR(x->rotation(), y->rotation(), 1e-12);
        EXPECT_NEAR(x->oblique(), y->oblique(), 1e-12);
        EXPECT_EQ(x->widthFactor(), y->widthFactor());
        EXPECT_EQ(x->horizontalMode(), y->horizontalMode());
        EXPECT_EQ(x->verticalMode(), y->verticalMode());
        EXPECT_EQ(x->textStyle().handle(), y->textStyle().handle());
    } else if (auto* x = AcDbPolyline::cast(a)) {
        auto* y = AcDbPolyline::cast(b);
        // Fatal, because the loop reads both polylines by the vertex count of the first.
        ASSERT_EQ(x->numVerts(), y->numVerts()) << h.value();
        EXPECT_EQ(x->isClosed(), y->isClosed());
        EXPECT_EQ(x->elevation(), y->elevation());
        for (unsigned i = 0; i < x->numVerts(); ++i) {
            AcGePoint2d p, q;
            double b1 = 0, b2 = 0, s1 = 0, e1 = 0, s2 = 0, e2 = 0;
            x->getPointAt(i, p);
            y->getPointAt(i, q);
            x->getBulgeAt(i, b1);
            y->getBulgeAt(i, b2);
            x->getWidthsAt(i, s1, e1);
            y->getWidthsAt(i, s2, e2);
            // Coordinates, bulges and widths must match exactly, with no tolerance.
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(b1, b2) << "bulge " << i;
            EXPECT_EQ(s1, s2) << "start width " << i;
            EXPECT_EQ(e1, e2) << "end width " << i;
        }
    } else if (auto* x = AcDbEllipse::cast(a)) {
        auto* y = AcDbEllipse::cast(b);
        near(x->center(), y->center(), "centre", h);
        near(x->majorAxis(), y->majorAxis(), "major axis", h);
        near(x->normal(), y->normal(), "normal", h);
        EXPECT_EQ(x->radiusRatio(), y->radiusRatio());
        EXPECT_NEAR(x->startAngle(), y->startAngle(), 1e-12);
        EXPECT_NEAR(x->endAngle(), y->endAngle(), 1e-12);
    } else if (auto* x = AcDb2dPolyline::cast(a)) {
        auto* y = AcDb2dPolyline::cast(b);
        EXPECT_EQ(x->polyType(), y->polyType());
        EXPECT_EQ(x->isClosed(), y->isClosed());
        EXPECT_EQ(x->elevation(), y->elevation());
        ASSERT_EQ(x->shape().numVerts(), y->shape().numVerts());
        for (unsigned i = 0; i < x->shape().numVerts(); ++i) {
            AcGePoint2d p, q;
            double b1 = 0, b2 = 0;
            x->shape().getPointAt(i, p);
            y->shape().getPointAt(i, q);
            x->shape().getBulgeAt(i, b1);
            y->shape().getBulgeAt(i, b2);
            EXPECT_EQ(p.x, q.x);
            EXPECT_EQ(p.y, q.y);
            EXPECT_EQ(b1, b2);
        }
    } else if (auto* x = AcDbHatch::cast(a)) {
        auto* y = AcDbHatch::cast(b);
        EXPECT_EQ(wide(x->patternName()), wide(y->patternName()));
        EXPECT_EQ(x->patternType(), y->patternType());
        EXPECT_EQ(x->patternScale(), y->patternScale());
        EXPECT_NEAR(x->patternAngle(), y->patternAngle(), 1e-12);
        EXPECT_EQ(x->hatchStyle(), y->hatchStyle());
        ASSERT_EQ(x->numLoops(), y->numLoops());
        for (int i = 0; i < x->numLoops(); ++i) {
            Adesk::Int32 t1 = 0, t2 = 0;
            AcGePoint2dArray v1, v2;
            AcGeDoubleArray b1, b2;
            x->getLoopAt(i, t1, v1, b1);
            y->getLoopAt(i, t2, v2, b2);
            EXPECT_EQ(t1, t2) << "loop " << i;
            ASSERT_EQ(v1.length(), v2.length()) << "loop " << i;
            for (int k = 0; k < v1.length(); ++k) {
                EXPECT_EQ(v1[k].x, v2[k].x);
                EXPECT_EQ(v1[k].y, v2[k].y);
                // A vertex past the end of a bulge array counts as straight. The square's four
                // stored zeros therefore equal an empty array on the other side, while the
                // circle's bulges of 1.0 still have to be present.
                EXPECT_EQ(k < b1.length() ? b1[k] : 0.0, k < b2.length() ? b2[k] : 0.0);
            }
        }
    } else if (auto* x = AcDbSolid::cast(a)) {
        auto* y = AcDbSolid::cast(b);
        for (Adesk::UInt16 i = 0; i < 4; ++i) {
            AcGePoint3d p, q;
            x->getPointAt(i, p);
            y->getPointAt(i, q);
            near(p, q, "corner", h);
        }
    } else if (auto* x = AcDbMText::cast(a)) {
        auto* y = AcDbMText::cast(b);
        EXPECT_EQ(wide(x->contentsConst()), wide(y->contentsConst()));
        near(x->location(), y->location(), "location", h);
        EXPECT_EQ(x->textHeight(), y->textHeight());
        EXPECT_EQ(x->width(), y->width());
        EXPECT_EQ(x->attachment(), y->attachment());
        EXPECT_EQ(x->lineSpacingFactor(), y->lineSpacingFactor());
    } else if (auto* x = AcDbPoint::cast(a)) {
        auto* y = AcDbPoint::cast(b);
        near(x->position(), y->position(), "position", h);
        EXPECT_EQ(x->thickness(), y->thickness());
        EXPECT_NEAR(x->ecsRotation(), y->ecsRotation(), 1e-12);
        near(x->normal(), y->normal(), "normal", h);
    } else if (auto* x = AcDbRay::cast(a)) {
        auto* y = AcDbRay::cast(b);
        near(x->basePoint(), y->basePoint(), "base", h);
        near(x->unitDir(), y->unitDir(), "direction", h);
    } else if (auto* x = AcDbProxyEntity::cast(a)) {
        sameKept(x->kept(), AcDbProxyEntity::cast(b)->kept(), h);
    }
}

// Compares what any object has (class, owner, extension dictionary, extended data), then what its
// class adds. Objects of a class with no branch below get the common checks alone.
void sameObject(AcDbObject* a, AcDbObject* b)
{
    // If just one side is a proxy the kept data is skipped here, and the class check that follows
    // reports the difference.
    if (auto* x = AcDbProxyObject::cast(a))
        if (auto* y = AcDbProxyObject::cast(b))
            sameKept(x->kept(), y->kept(), a->handle());
    AcDbHandle h = a->handle();
    // Must stay fatal and ahead of the casts below, which dereference the cast of b on the
    // strength of the class names being equal.
    ASSERT_STREQ(a->isA()->name(), b->isA()->name()) << "class of " << h.value();
    EXPECT_EQ(a->ownerId().handle(), b->ownerId().handle()) << "owner of " << h.value();
    EXPECT_EQ(a->extensionDictionary().handle(), b->extensionDictionary().handle())
        << "extension dictionary of " << h.value();
    EXPECT_EQ(xdataText(a), xdataText(b)) << "extended data of " << h.value();
    // A plain if and not part of the chain, because a layer, block or style record must also reach
    // its own branch further down.
    if (auto* x = AcDbSymbolTableRecord::cast(a)) {
        EXPECT_EQ(wide(x->nameRef()), wide(AcDbSymbolTableRecord::cast(b)->nameRef())) << h.value();
    }
    if (auto* x = AcDbSymbolTable::cast(a)) {
        auto* y = AcDbSymbolTable::cast(b);
        // Tables must list the same records in the same order.
        ASSERT_EQ(x->recordIds().length(), y->recordIds().length()) << "records of " << h.value();
        for (int i = 0; i < x->recordIds().length(); ++i)
            EXPECT_EQ(x->recordIds()[i].handle(), y->recordIds()[i].handle());
    }
    if (auto* x = AcDbLayerTableRecord::cast(a)) {
        auto* y = AcDbLayerTableRecord::cast(b);
        EXPECT_TRUE(x->color() == y->color()) << "layer colour of " << h.value();
        // A layer without a line type is written (and reads back) as "Continuous".
        if (!x->linetypeObjectId().isNull()) {
            EXPECT_EQ(x->linetypeObjectId().handle(), y->linetypeObjectId().handle());
        }
        EXPECT_EQ(x->lineWeight(), y->lineWeight());
        EXPECT_TRUE(x->transparency() == y->transparency());
        EXPECT_EQ(x->isOff(), y->isOff());
        EXPECT_EQ(x->isFrozen(), y->isFrozen());
        EXPECT_EQ(x->isLocked(), y->isLocked());
        EXPECT_EQ(x->isPlottable(), y->isPlottable());
        EXPECT_EQ(wide(x->description()), wide(y->description()));
    } else if (auto* x = AcDbLinetypeTableRecord::cast(a)) {
        auto* y = AcDbLinetypeTableRecord::cast(b);
        EXPECT_EQ(wide(x->comments()), wide(y->comments()));
        EXPECT_EQ(x->patternLength(), y->patternLength());
        ASSERT_EQ(x->numDashes(), y->numDashes());
        for (int i = 0; i < x->numDashes(); ++i)
            EXPECT_EQ(x->dashLengthAt(i), y->dashLengthAt(i));
    } else if (auto* x = AcDbTextStyleTableRecord::cast(a)) {
        auto* y = AcDbTextStyleTableRecord::cast(b);
        const ACHAR *f1 = nullptr, *f2 = nullptr, *g1 = nullptr, *g2 = nullptr;
        x->fileName(f1);
        y->fileName(f2);
        x->bigFontFileName(g1);
        y->bigFontFileName(g2);
        EXPECT_EQ(wide(f1), wide(f2));
        EXPECT_EQ(wide(g1), wide(g2));
        EXPECT_EQ(x->xScale(), y->xScale());
        EXPECT_NEAR(x->obliquingAngle(), y->obliquingAngle(), 1e-12);
        EXPECT_EQ(x->textSize(), y->textSize());
    } else if (auto* x = AcDbBlockTableRecord::cast(a)) {
        auto* y = AcDbBlockTableRecord::cast(b);
        near(x->origin(), y->origin(), "origin", h);
        EXPECT_EQ(wide(x->comments()), wide(y->comments()));
        std::vector<AcDbHandle> ea, eb;
        // Erased entities are dropped on the expected side alone, since the deleted sample line
        // may still be listed in its block. The actual side is taken as it is, so an erased entity
        // turning up there fails the comparison.
        for (int i = 0; i < x->entityIds().length(); ++i)
            if (!x->entityIds()[i].isErased())
                ea.push_back(x->entityIds()[i].handle());
        for (int i = 0; i < y->entityIds().length(); ++i)
            eb.push_back(y->entityIds()[i].handle());
        EXPECT_EQ(ea, eb) << "entities of block " << h.value();
    } else if (auto* x = AcDbUCSTableRecord::cast(a)) {
        auto* y = AcDbUCSTableRecord::cast(b);
        near(x->origin(), y->origin(), "origin", h);
        near(x->xAxis(), y->xAxis(), "x axis", h);
        near(x->yAxis(), y->yAxis(), "y axis", h);
    } else if (auto* x = AcDbAbstractViewTableRecord::cast(a)) {
        auto* y = AcDbAbstractViewTableRecord::cast(b);
        EXPECT_EQ(x->centerPoint().x, y->centerPoint().x);
        EXPECT_EQ(x->height(), y->height());
        // A DXF viewport entry stores height and aspect ratio, so its width is a product and may
        // be off in the last digits.
        EXPECT_NEAR(x->width(), y->width(), 1e-9);
    } else if (auto* x = AcDbEntity::cast(a)) {
        sameEntity(x, AcDbEntity::cast(b), h);
    } else if (auto* x = AcDbDictionary::cast(a)) {
        auto* y = AcDbDictionary::cast(b);
        std::vector<std::pair<std::wstring, AcDbHandle>> ea, eb;
        for (int i = 0; i < x->entries().length(); ++i)
            if (!x->entries()[i].id.isErased())
                ea.emplace_back(wide(x->entries()[i].key), x->entries()[i].id.handle());
        for (int i = 0; i < y->entries().length(); ++i)
            eb.emplace_back(wide(y->entries()[i].key), y->entries()[i].id.handle());
        EXPECT_EQ(ea, eb) << "entries of dictionary " << h.value();
        EXPECT_EQ(x->isTreatElementsAsHard(), y->isTreatElementsAsHard());
    } else if (auto* x = AcDbSortentsTable::cast(a)) {
        auto* y = AcDbSortentsTable::cast(b);
        EXPECT_EQ(x->blockId().handle(), y->blockId().handle());
        AcDbObjectIdArray ox, oy;
        // Compares the complete resulting order, not just the entities that were moved, so it also
        // covers those left between the bottom text and the top line.
        EXPECT_EQ(Acad::eOk, x->getFullDrawOrder(ox));
        EXPECT_EQ(Acad::eOk, y->getFullDrawOrder(oy));
        std::vector<AcDbHandle> hx, hy;
        for (int i = 0; i < ox.length(); ++i)
            hx.push_back(ox[i].handle());
        for (int i = 0; i < oy.length(); ++i)
            hy.push_back(oy[i].handle());
        EXPECT_EQ(hx, hy) << "draw order of " << h.value();
    } else if (auto* x = AcDbXrecord::cast(a)) {
        EXPECT_EQ(chainText(x->chain()), chainText(AcDbXrecord::cast(b)->chain())) << "data of " << h.value();
    }
}

}  // namespace

// Pairs the live objects of both databases by position, so the two walks must visit them in the
// same order, then compares the drawing settings. Handles must be preserved: an object that comes
// back under a new handle stops the comparison. The first argument is the source, because erased
// objects are tolerated there and not in the second.
void expectSameDatabase(AcDbDatabase* expected, AcDbDatabase* actual)
{
    std::vector<AcDbObject*> a, b;
    host::db::detail::forEachObject(expected, [&](AcDbObject* o) {
        if (!o->objectId().isEffectivelyErased())
            a.push_back(o);
    });
    host::db::detail::forEachObject(actual, [&](AcDbObject* o) { b.push_back(o); });
    ASSERT_EQ(a.size(), b.size()) << "number of objects";
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Fatal, because once the lists are out of step each later pair would compare unrelated
        // objects.
        ASSERT_EQ(a[i]->handle(), b[i]->handle()) << "object " << i;
        AcDbObject *oa = nullptr, *ob = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(oa, a[i]->objectId(), AcDb::kForRead));
        ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(ob, b[i]->objectId(), AcDb::kForRead));
        // A fatal failure inside sameObject returns from that function alone, so both objects are
        // still closed and the next pair is compared.
        sameObject(oa, ob);
        oa->close();
        ob->close();
    }
    auto& x = expected->impl();
    auto& y = actual->impl();
    EXPECT_EQ(x.clayer.handle(), y.clayer.handle()) << "current layer";
    EXPECT_EQ(x.celtype.handle(), y.celtype.handle()) << "current line type";
    EXPECT_EQ(x.textstyle.handle(), y.textstyle.handle()) << "current text style";
    EXPECT_TRUE(x.cecolor == y.cecolor) << "current colour";
    EXPECT_EQ(x.ltscale, y.ltscale);
    EXPECT_EQ(x.textsize, y.textsize);
    EXPECT_EQ(x.tilemode, y.tilemode);
    // The seed is the next free handle. It may have moved on in the second database, but a lower
    // value could hand out a handle that is already taken.
    EXPECT_GE(actual->handseed().value(), expected->handseed().value()) << "handle seed";
    EXPECT_EQ(actual->modelSpaceId().handle(), expected->modelSpaceId().handle());
    EXPECT_EQ(actual->paperSpaceId().handle(), expected->paperSpaceId().handle());
    EXPECT_EQ(actual->namedObjectsDictionaryId().handle(), expected->namedObjectsDictionaryId().handle());
}

// Resets the simulated session before giving out the path, so state left by an earlier test does
// not carry over. Call it before creating anything the test needs. The name is joined straight to
// the drive root: a.dxf becomes C:\a.dxf.
std::wstring freshSessionPath(const wchar_t* name)
{
    host::sim::resetSession();
    return std::wstring(L"C:\\") + name;
}

// Writes the drawing to memory instead of a file. A failed write is recorded as a test failure but
// does not stop the caller, which then gets whatever text was produced up to that point.
std::string dxfText(AcDbDatabase* db)
{
    std::string text;
    EXPECT_EQ(Acad::eOk, host::dxf::writeDrawing(db, text));
    return text;
}

}  // namespace dxftest
