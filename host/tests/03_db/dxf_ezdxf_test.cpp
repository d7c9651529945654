// Drawing files checked by an independent reader (python3-ezdxf): what the host writes
// opens and audits clean there with the same content, and what ezdxf writes loads into
// the host with the same content.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "dxf_fixture.h"
#include "host/db/dbblkref.h"
#include "host/db/dbdict.h"
#include "host/db/dbhatch.h"
#include "host/db/dbelipse.h"
#include "host/db/dbents.h"
#include "host/db/dbpl.h"
#include "host/db/dbsort.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// The tests pass the same drawing files between the host's database and Python scripts and compare
// what each side sees. In one direction the host saves a drawing and a script checks it, in some
// tests against a JSON description of the expected content; in the other a script makes the
// drawing and the host loads it and tests it through its own getters. Host calls take simulated C:
// paths, which go through realPath before a script gets them. The helpers run the shell commands
// and spell strings, handles and doubles as JSON, and the fixture resets the simulated session
// around each test.
const char kPython[] = "/usr/bin/python3";

std::string scriptDir()
{
    // Without the variable the path is relative to the current directory, so the tests must then
    // start from the source root. Callers append a script name directly, hence the closing slash.
    const char* src = std::getenv("QZ_SOURCE_DIR");
    return std::string(src ? src : ".") + "/host/tests/dxf_check/";
}

bool haveEzdxf()
{
    struct stat st {};
    // A missing interpreter is found without starting a shell; the import below then shows whether
    // the module really loads, since Python exits nonzero when it does not.
    if (::stat(kPython, &st) != 0)
        return false;
    return std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") == 0;
}

// Runs a command; answers its exit status and appends its output to `out`.
int run(const std::string& cmd, std::string& out)
{
    // Standard error is joined to standard output, so a Python traceback lands in `out` and shows
    // up in the failure message of the calling test.
    std::FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    std::size_t n;
    // Reads to the end of the output before pclose. Closing the pipe while the script still writes
    // could end it with SIGPIPE and lose its real exit status.
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    int st = ::pclose(p);
    // A child ended by a signal has no exit status and gives -1, the same answer as a failed
    // popen, so callers need just one comparison with 0.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// JSON text of a wide string, non-ASCII as \u escapes.
std::string js(const std::wstring& s)
{
    std::string out = "\"";
    for (wchar_t c : s) {
        auto u = static_cast<unsigned>(c);
        if (u == '"' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            char buf[16];
            std::snprintf(buf, sizeof buf, "\\u%04X", u);
            out += buf;
        }
    }
    return out + "\"";
}

std::string hx(AcDbHandle h)
{
    // A 64-bit handle needs at most 16 hex digits and a terminator. The result already carries its
    // JSON quotes, so callers splice it in bare.
    ACHAR buf[20];
    h.getIntoAsciiBuffer(buf);
    return js(buf);
}

std::string num(double v)
{
    char buf[40];
    // Seventeen significant digits bring a double back bit for bit after parsing, so the checker
    // is not handed a rounded expectation.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    std::string s = buf;
    // A whole number would print without a point and reach Python as an int; 5 becomes 5.0 here.
    // Text with an exponent, such as 1e+20, is already read as a float.
    if (s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

class DxfEzdxf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, while TearDown still runs. The probe
        // starts a Python process for each test.
        if (!haveEzdxf())
            GTEST_SKIP() << "python3-ezdxf is not installed";
        host::sim::resetSession();
    }
    void TearDown() override { host::sim::resetSession(); }
};

}  // namespace

// The handles in the sample tie each expected record to an object of the saved file. The expected
// values are mostly written out by hand instead of being asked of the host, so a value that the
// host loses both in memory and on disk still shows as a difference.
TEST_F(DxfEzdxf, HostFileOpensAuditsCleanAndHoldsTheSameContent)
{
    dxftest::Sample s = dxftest::makeSample();
    // The name ends in .dwg, but the checker reads the file with ezdxf, which understands DXF, so
    // DXF content is what has to be in it.
    ASSERT_EQ(Acad::eOk, s.db->saveAs(L"C:\\sample.dwg", false, AcDb::kDHL_2400));
    // The host works in radians while DXF stores the angles of arcs, texts and inserts in degrees:
    // 0.5 becomes about 28.648.
    const double deg = 180.0 / 3.14159265358979323846;
    double p0 = 0, p1 = 0;
    {
        // The ellipse parameters are the exception to the handwritten values: they are taken from
        // the host. DXF keeps them in radians, so they go into the JSON without the degree factor.
        AcDbObjectId id;
        ASSERT_EQ(Acad::eOk, s.db->getAcDbObjectId(id, false, s.ellipse));
        AcDbEllipse* el = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(el, id, AcDb::kForRead));
        el->getStartParam(p0);
        el->getEndParam(p1);
        el->close();
    }
    std::string json = "{\"layers\": [";
    // The expected transparency is on ezdxf's scale, where 0 is opaque and 1 is clear. An opacity
    // of 128 out of 255 becomes 1 - 0.50196, about 0.49804. The lineweight is in hundredths of a
    // millimetre, so 50 is 0.50 mm.
    json += "{\"name\": \"WALLS\", \"color\": 1, \"linetype\": \"DASHED\", \"lineweight\": 50, \"on\": false,"
            " \"frozen\": false, \"locked\": false, \"transparency\": " + num(1.0 - 128.0 / 255.0) + "},";
    json += "{\"name\": " + js(L"轴网") + ", \"frozen\": true, \"locked\": true, \"true_color\": [10, 200, 30]}";
    json += "], \"entities\": [";
    // Two applications attach data to the same line, one of them with a non-ASCII name, so the
    // groups must stay apart and in order. The 1002 pairs are nesting braces and have to balance.
    json += "{\"handle\": " + hx(s.line) + ", \"type\": \"LINE\", \"layer\": \"WALLS\", \"attribs\": {"
            "\"start\": [0.0, 0.0, 0.0], \"end\": [10.0, 5.0, 0.5], \"thickness\": 0.25, \"lineweight\": 30,"
            " \"ltscale\": 2.0}, \"xdata\": {\"QZAPP\": [[1000, " + js(L"墙 wall") + "], [1070, 7], [1040, 2.5],"
            " [1010, [1.0, 2.0, 3.0]], [1005, \"2A\"], [1002, \"{\"], [1071, 123456], [1002, \"}\"]], " +
            js(L"QZ_轴网") + ": [[1000, \"x\"]]}},";
    // The centre is in the arc's own coordinate system, which the extrusion defines. With a normal
    // of (0, 0, -1) the X axis points to world -X, so (-5, 5, -1) here is the world point (5, 5,
    // 1).
    json += "{\"handle\": " + hx(s.arc) + ", \"type\": \"ARC\", \"attribs\": {\"center\": [-5.0, 5.0, -1.0],"
            " \"radius\": 2.0, \"start_angle\": " + num(0.5 * deg) + ", \"end_angle\": " + num(2.0 * deg) +
            ", \"extrusion\": [0.0, 0.0, -1.0], \"color\": 5}},";
    // The colour is one packed number: 66051 is 0x010203, red 1, green 2, blue 3. In the
    // transparency the high byte marks an explicit value and the low byte is the opacity, 77 of
    // 255. In the xrecord the 310 pair is binary data written as hex, three bytes here, and the
    // 330 pair points at the line by handle.
    json += "{\"handle\": " + hx(s.circle) + ", \"type\": \"CIRCLE\", \"layer\": " + js(L"轴网") +
            ", \"attribs\": {\"radius\": 1.5, \"extrusion\": [0.6, 0.0, 0.8], \"true_color\": 66051,"
            " \"transparency\": " + std::to_string(0x02000000 | 77) + "}, \"xrecords\": {\"QZDATA\": [[1, " +
            js(L"abc 中") + "], [70, 12], [40, 0.125], [10, [1.0, 2.0, 3.0]], [90, 123456], [290, 1],"
            " [310, \"0102FF\"], [330, " + hx(s.line) + "]]}},";
    // The text holds a real line break and the literal characters \U+0041, which a DXF reader
    // would otherwise turn into the letter A. Both must be escaped on saving to arrive unchanged.
    json += "{\"handle\": " + hx(s.text) + ", \"type\": \"TEXT\", \"attribs\": {\"text\": " +
            js(L"注释 text\n\\U+0041") + ", \"insert\": [1.0, 1.0, 0.0], \"height\": 2.5, \"rotation\": " +
            num(0.5 * deg) + ", \"halign\": 1, \"valign\": 3, \"align_point\": [3.0, 1.0, 0.0],"
            " \"width\": 0.9, \"style\": \"QZ\", \"invisible\": 1}},";
    // Each point is x, y and bulge, the tangent of a quarter of the arc's angle: 0.5 is an arc of
    // about 106 degrees, and -1 a clockwise half circle. As the polyline is closed, the last bulge
    // shapes the segment back to the first point.
    json += "{\"handle\": " + hx(s.polyline) + ", \"type\": \"LWPOLYLINE\", \"attribs\": {\"flags\": 1,"
            " \"elevation\": 1.5}, \"points\": [[0.0, 0.0, 0.5], [4.0, 0.0, 0.0], [4.0, 3.0, -1.0]]},";
    json += "{\"handle\": " + hx(s.ray) + ", \"type\": \"RAY\", \"attribs\": {\"start\": [1.0, 1.0, 1.0],"
            " \"unit_vector\": [0.0, 0.6, 0.8]}},";
    json += "{\"handle\": " + hx(s.ellipse) + ", \"type\": \"ELLIPSE\", \"attribs\": {\"center\": [2.0, 3.0, 0.0],"
            " \"major_axis\": [4.0, 0.0, 0.0], \"ratio\": 0.5, \"start_param\": " + num(p0) +
            ", \"end_param\": " + num(p1) + "}},";
    json += "{\"handle\": " + hx(s.point) + ", \"type\": \"POINT\", \"attribs\": {\"location\": [7.0, 8.0, 9.0],"
            " \"thickness\": 1.25, \"angle\": " + num(0.75 * deg) + "}},";
    json += "{\"handle\": " + hx(s.insert) + ", \"type\": \"INSERT\", \"attribs\": {\"name\": \"BLK\","
            " \"insert\": [20.0, 10.0, 0.0], \"xscale\": 2.0, \"yscale\": 2.0, \"rotation\": " + num(0.3 * deg) +
            "}, \"attribs_of_insert\": [" + hx(s.attrib) + "]},";
    // (ezdxf makes an attribute's owner the reference's layout; it is tied to its
    // reference through the reference's attribute list.)
    json += "{\"handle\": " + hx(s.attrib) + ", \"type\": \"ATTRIB\", \"attribs\": {\"tag\": \"TAG1\", \"text\": " + js(L"A-01 编号") + ", \"flags\": 1}},";
    json += "{\"handle\": " + hx(s.attdef) + ", \"type\": \"ATTDEF\", \"attribs\": {\"tag\": \"TAG1\","
            " \"prompt\": " + js(L"输入编号") + ", \"text\": " + js(L"默认") + ", \"flags\": 4, \"valign\": 1}},";
    // The text has 10 lines of 10 characters and 30 of 11, so 430 in all. DXF splits MTEXT content
    // into chunks of 250 characters, so the pieces must be written in order and join up again
    // without loss. The \P ending each line is MTEXT's paragraph break.
    std::wstring contents;
    for (int i = 0; i < 40; ++i)
        contents += L"第" + std::to_wstring(i) + L"行 line\\P";
    json += "{\"handle\": " + hx(s.mtext) + ", \"type\": \"MTEXT\", \"mtext\": " + js(contents) +
            ", \"attribs\": {\"insert\": [30.0, 40.0, 0.0], \"char_height\": 3.5, \"width\": 80.0,"
            " \"attachment_point\": 5}},";
    json += "{\"handle\": " + hx(s.polyline2d) + ", \"type\": \"POLYLINE\", \"attribs\": {\"flags\": 1}},";
    json += "{\"handle\": " + hx(s.hatch) + ", \"type\": \"HATCH\", \"attribs\": {\"pattern_name\": \"ANSI31\","
            " \"solid_fill\": 0, \"pattern_scale\": 2.0, \"pattern_angle\": " + num(0.5 * deg) + "}},";
    json += "{\"handle\": " + hx(s.solid) + ", \"type\": \"SOLID\", \"attribs\": {\"vtx1\": [2.0, 0.0, 0.0],"
            " \"vtx3\": [2.0, 1.0, 0.0]}},";
    json += "{\"handle\": " + hx(s.blockLine) + ", \"type\": \"LINE\", \"attribs\": {\"end\": [1.0, 1.0, 0.0]}},";
    // This is the last entity, so its record ends without the comma that the others carry; JSON
    // does not allow a trailing one.
    json += "{\"handle\": " + hx(s.paperLine) + ", \"type\": \"LINE\", \"attribs\": {\"end\": [0.0, 9.0, 0.0],"
            " \"paperspace\": 1}}";
    // The path gives the dictionary keys to follow, from the drawing's named objects dictionary
    // down to the xrecord.
    json += "], \"named\": [{\"path\": [\"QZ_DICT\", \"ROW\"], \"xrecord\": [[1, \"v\"], [70, 1]]}]}";
    ASSERT_TRUE(host::sim::writeFile(L"C:\\sample.json", json));
    // The database can go before the check, because the script works from the two files on disk.
    delete s.db;

    std::string out;
    std::string cmd = std::string(kPython) + " " + scriptDir() + "check_host_file.py '" +
                      host::sim::realPath(L"C:\\sample.dwg") + "' '" + host::sim::realPath(L"C:\\sample.json") + "'";
    // An EXPECT lets the test go on after a failed check, so the verbose output below is still
    // printed.
    EXPECT_EQ(0, run(cmd, out)) << out;
    if (std::getenv("QZ_DXF_VERBOSE"))
        std::printf("%s", out.c_str());  // the checker's notes, audit fixes included
}

TEST_F(DxfEzdxf, EzdxfDrawingLoadsWithTheSameContent)
{
    std::string out;
    std::string real = host::sim::realPath(L"C:\\ezdxf.dxf");
    ASSERT_EQ(0, run(std::string(kPython) + " " + scriptDir() + "make_sample.py '" + real + "'", out)) << out;
    unsigned long lineH = 0, circleH = 0;
    // The script prints the handles of its line and circle in hex, and these find the two entities
    // after loading. As run() merges standard error into the output, the numbers must come first
    // in it: a warning printed ahead of them would fail this parse.
    ASSERT_EQ(2, std::sscanf(out.c_str(), "%lx %lx", &lineH, &circleH)) << out;

    // The first argument asks for no default drawing, which is what a database that is about to be
    // filled by readDwgFile needs.
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, db.readDwgFile(L"C:\\ezdxf.dxf", _SH_DENYNO));

    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Acad::eOk, db.getLayerTable(layers, AcDb::kForRead));
    AcDbLayerTableRecord* walls = nullptr;
    // The lower-case name is deliberate: the layer is called WALLS, and symbol table lookups
    // ignore case.
    ASSERT_EQ(Acad::eOk, layers->getAt(L"walls", walls, AcDb::kForRead));
    EXPECT_EQ(1, walls->color().colorIndex());
    EXPECT_TRUE(walls->isLocked());
    EXPECT_FALSE(walls->isOff());
    // An object id stays usable after the layer is closed, so the linetype can be opened through
    // it further down.
    AcDbObjectId dashed = walls->linetypeObjectId();
    walls->close();
    AcDbLayerTableRecord* grid = nullptr;
    ASSERT_EQ(Acad::eOk, layers->getAt(L"轴网", grid, AcDb::kForRead));
    EXPECT_EQ(3, grid->color().colorIndex());
    EXPECT_TRUE(grid->isOff());
    grid->close();
    layers->close();
    AcDbLinetypeTableRecord* lt = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(lt, dashed, AcDb::kForRead));
    EXPECT_EQ(CString(L"DASHED"), lt->name());
    EXPECT_GT(lt->numDashes(), 0);
    lt->close();

    AcDbObjectId lineId, circleId;
    // The false argument means that a handle not found in the drawing is an error and no new entry
    // is made for it, so a lost entity fails here.
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(lineId, false, AcDbHandle(static_cast<Adesk::UInt64>(lineH))));
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(circleId, false, AcDbHandle(static_cast<Adesk::UInt64>(circleH))));
    AcDbLine* line = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(line, lineId, AcDb::kForRead));
    EXPECT_EQ(AcGePoint3d(10, 5, 0), line->endPoint());
    // The layer name is a fresh string that the caller must free with acutDelString.
    ACHAR* layerName = line->layer();
    EXPECT_STREQ(L"WALLS", layerName);
    acutDelString(layerName);
    // The chain belongs to the caller, so it can be read after the line is closed and is released
    // below. It starts with the 1001 node that names the application.
    resbuf* xd = line->xData(L"QZAPP");
    line->close();
    ASSERT_NE(nullptr, xd);
    const resbuf* n = xd;
    ASSERT_EQ(1001, n->restype);
    n = n->rbnext;
    // The value is held in a union, so the type code is asserted before the matching member is
    // read.
    ASSERT_TRUE(n && n->restype == 1000);
    EXPECT_STREQ(L"墙", n->resval.rstring);
    n = n->rbnext;
    ASSERT_TRUE(n && n->restype == 1070);
    EXPECT_EQ(7, n->resval.rint);
    n = n->rbnext;
    ASSERT_TRUE(n && n->restype == 1040);
    EXPECT_EQ(2.5, n->resval.rreal);
    n = n->rbnext;
    ASSERT_TRUE(n && n->restype == 1010);
    // The z value shows that the three coordinate pairs of the file were gathered into one node.
    EXPECT_EQ(3.0, n->resval.rpoint[2]);
    n = n->rbnext;
    ASSERT_TRUE(n && n->restype == 1005);
    // The node carries the handle as text; comparing handles instead of strings keeps letter case
    // and leading zeros out of it.
    EXPECT_EQ(AcDbHandle(static_cast<Adesk::UInt64>(circleH)), AcDbHandle(n->resval.rstring));
    EXPECT_EQ(nullptr, n->rbnext);
    acutRelRb(xd);

    AcDbCircle* circle = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(circle, circleId, AcDb::kForRead));
    EXPECT_EQ(AcGePoint3d(-3, 4, 0), circle->center());
    EXPECT_EQ(1.5, circle->radius());
    AcDbObjectId xdictId = circle->extensionDictionary();
    circle->close();
    AcDbDictionary* xdict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(xdict, xdictId, AcDb::kForRead));
    AcDbObject* o = nullptr;
    // The dictionary opens the entry for the caller. It needs its own close, done through `xr`
    // below, and the dictionary itself can be closed first.
    ASSERT_EQ(Acad::eOk, xdict->getAt(L"QZDATA", o, AcDb::kForRead));
    xdict->close();
    AcDbXrecord* xr = AcDbXrecord::cast(o);
    ASSERT_NE(nullptr, xr);
    resbuf* data = nullptr;
    ASSERT_EQ(Acad::eOk, xr->rbChain(data));
    xr->close();
    // The point counts as a single node, so five codes cover the whole chain, and the null check
    // after the loop proves that nothing follows them.
    const int codes[] = {1, 70, 40, 10, 90};
    const resbuf* d = data;
    for (int code : codes) {
        ASSERT_NE(nullptr, d);
        EXPECT_EQ(code, d->restype);
        d = d->rbnext;
    }
    EXPECT_EQ(nullptr, d);
    EXPECT_STREQ(L"abc", data->resval.rstring);
    // Three steps from the string, past 70 and 40, lead to the point, whose z is 6.
    EXPECT_EQ(6.0, data->rbnext->rbnext->rbnext->resval.rpoint[2]);
    acutRelRb(data);

    // The other entities of model space, in file order.
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForRead));
    // The counts guard the checks inside the loop: a kind that failed to load would match no
    // branch, and its checks would silently not run. The line and the circle, tested above, match
    // no branch and are simply closed.
    int arcs = 0, texts = 0, plines = 0, ellipses = 0, refs = 0, hatches = 0;
    const double rad = 3.14159265358979323846 / 180.0;
    for (int i = 0; i < ms->entityIds().length(); ++i) {
        AcDbEntity* e = nullptr;
        ASSERT_EQ(Acad::eOk, acdbOpenObject(e, ms->entityIds()[i], AcDb::kForRead));
        if (auto* a = AcDbArc::cast(e)) {
            ++arcs;
            EXPECT_EQ(AcGePoint3d(5, 5, 0), a->center());
            EXPECT_NEAR(30 * rad, a->startAngle(), 1e-12);
            EXPECT_NEAR(120 * rad, a->endAngle(), 1e-12);
            EXPECT_EQ(5, a->colorIndex());
        } else if (auto* t = AcDbText::cast(e)) {
            ++texts;
            EXPECT_STREQ(L"注释 text", t->textStringConst());
            EXPECT_EQ(2.5, t->height());
            EXPECT_NEAR(30 * rad, t->rotation(), 1e-12);
        } else if (auto* h = AcDbHatch::cast(e)) {
            ++hatches;
            ASSERT_EQ(1, h->numLoops());
            Adesk::Int32 type = 0;
            AcGePoint2dArray v;
            AcGeDoubleArray bu;
            ASSERT_EQ(Acad::eOk, h->getLoopAt(0, type, v, bu));
            ASSERT_EQ(4, v.length());
            // Each row is x, y and bulge. The bulge of 1 at (10, 0) is a counterclockwise half
            // circle to (10, 10), around (10, 5) and out to (15, 5). The start point is not
            // repeated at the end, which leaves four vertices.
            const double want[4][3] = {{0, 0, 0}, {10, 0, 1}, {10, 10, 0}, {0, 10, 0}};
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(want[i][0], v[i].x, 1e-9) << i;
                EXPECT_NEAR(want[i][1], v[i].y, 1e-9) << i;
                EXPECT_NEAR(want[i][2], bu[i], 1e-9) << "bulge " << i;
            }
            EXPECT_TRUE(h->isSolidFill());
        } else if (auto* ref = AcDbBlockReference::cast(e)) {
            ++refs;
            EXPECT_EQ(AcGePoint3d(50, 50, 0), ref->position());
            AcDbSymbolTableRecord* block = nullptr;
            ASSERT_EQ(Acad::eOk, acdbOpenObject(block, ref->blockTableRecord(), AcDb::kForRead));
            EXPECT_EQ(CString(L"BOX"), block->name());
            block->close();
            // Attributes are reached through the list of their block reference, not through the
            // entities of model space.
            ASSERT_EQ(1, ref->attributeIds().length());
            AcDbAttribute* attr = nullptr;
            ASSERT_EQ(Acad::eOk, acdbOpenObject(attr, ref->attributeIds()[0], AcDb::kForRead));
            EXPECT_STREQ(L"NO", attr->tagConst());
            EXPECT_STREQ(L"7", attr->textStringConst());
            attr->close();
        } else if (auto* el = AcDbEllipse::cast(e)) {
            ++ellipses;
            EXPECT_EQ(AcGePoint3d(1, 2, 0), el->center());
            EXPECT_EQ(AcGeVector3d(3, 1, 0), el->majorAxis());
            EXPECT_NEAR(0.4, el->radiusRatio(), 1e-15);
            double p0 = 0, p1 = 0;
            el->getStartParam(p0);
            el->getEndParam(p1);
            EXPECT_NEAR(0.5, p0, 1e-12);
            EXPECT_NEAR(2.5, p1, 1e-12);
        } else if (auto* p = AcDbPolyline::cast(e)) {
            ++plines;
            ASSERT_EQ(3u, p->numVerts());
            EXPECT_TRUE(p->isClosed());
            double b = 0;
            p->getBulgeAt(0, b);
            // Exact comparison is sound for 0.5 and -1, which binary doubles hold without
            // rounding.
            EXPECT_EQ(0.5, b);
            p->getBulgeAt(2, b);
            EXPECT_EQ(-1.0, b);
        }
        e->close();
    }
    ms->close();
    EXPECT_EQ(1, arcs);
    EXPECT_EQ(1, texts);
    EXPECT_EQ(1, plines);
    EXPECT_EQ(1, ellipses);
    EXPECT_EQ(1, refs);
    EXPECT_EQ(1, hatches);

    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db.getNamedObjectsDictionary(nod, AcDb::kForRead));
    AcDbObject* sub = nullptr;
    ASSERT_EQ(Acad::eOk, nod->getAt(L"QZ_DICT", sub, AcDb::kForRead));
    nod->close();
    AcDbObject* row = nullptr;
    // The xrecord is opened in its own right, so the dictionary that led to it can be closed
    // before its data is read.
    ASSERT_EQ(Acad::eOk, AcDbDictionary::cast(sub)->getAt(L"ROW", row, AcDb::kForRead));
    sub->close();
    resbuf* rowData = nullptr;
    ASSERT_EQ(Acad::eOk, AcDbXrecord::cast(row)->rbChain(rowData));
    row->close();
    ASSERT_NE(nullptr, rowData);
    EXPECT_STREQ(L"v", rowData->resval.rstring);
    acutRelRb(rowData);

    // The draw order: the line last.
    AcDbObject* msObj = nullptr;
    // The draw order is stored in the extension dictionary of the model space block record, under
    // the key ACAD_SORTENTS.
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(msObj, db.modelSpaceId(), AcDb::kForRead));
    AcDbObjectId msDictId = msObj->extensionDictionary();
    msObj->close();
    AcDbDictionary* msDict = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(msDict, msDictId, AcDb::kForRead));
    AcDbObject* so = nullptr;
    ASSERT_EQ(Acad::eOk, msDict->getAt(L"ACAD_SORTENTS", so, AcDb::kForRead));
    msDict->close();
    ASSERT_NE(nullptr, AcDbSortentsTable::cast(so));
    AcDbObjectIdArray order;
    EXPECT_EQ(Acad::eOk, AcDbSortentsTable::cast(so)->getFullDrawOrder(order));
    so->close();
    // Eight is the line, the circle and one each of the six kinds counted above. The order runs
    // from bottom to top, so index 7 is drawn over all the others.
    ASSERT_EQ(8, order.length());
    EXPECT_EQ(lineId, order[7]);
    EXPECT_EQ(circleId, order[0]);

    // And what the host makes of it saves and reloads unchanged, and ezdxf still reads it.
    ASSERT_EQ(Acad::eOk, db.saveAs(L"C:\\again.dwg", false, AcDb::kDHL_2400));
    AcDbDatabase again(false, true);
    ASSERT_EQ(Acad::eOk, again.readDwgFile(L"C:\\again.dwg", _SH_DENYNO));
    // The database in memory is compared with its reloaded copy, which shows up anything the host
    // drops or alters between saving and loading. The script run below then gives an outside view
    // of the same file.
    dxftest::expectSameDatabase(&db, &again);
    char lineHex[32], circleHex[32];
    std::snprintf(lineHex, sizeof lineHex, "%lX", lineH);
    std::snprintf(circleHex, sizeof circleHex, "%lX", circleH);
    // This description covers just a few values from the original script's drawing, enough to show
    // that its layers, extended data and xrecord survived the trip through the host.
    std::string json = "{\"layers\": [{\"name\": \"WALLS\", \"color\": 1, \"locked\": true},"
                       " {\"name\": " + js(L"轴网") + ", \"on\": false}], \"entities\": ["
                       "{\"handle\": \"" + std::string(lineHex) + "\", \"type\": \"LINE\", \"xdata\": {\"QZAPP\": [[1000, " +
                       js(L"墙") + "], [1070, 7], [1040, 2.5], [1010, [1.0, 2.0, 3.0]], [1005, \"" + circleHex + "\"]]}},"
                       "{\"handle\": \"" + std::string(circleHex) + "\", \"type\": \"CIRCLE\", \"xrecords\": {\"QZDATA\": "
                       "[[1, \"abc\"], [70, 12], [40, 0.125], [10, [4.0, 5.0, 6.0]], [90, 123456]]}}]}";
    ASSERT_TRUE(host::sim::writeFile(L"C:\\again.json", json));
    std::string check;
    EXPECT_EQ(0, run(std::string(kPython) + " " + scriptDir() + "check_host_file.py '" +
                         host::sim::realPath(L"C:\\again.dwg") + "' '" + host::sim::realPath(L"C:\\again.json") + "'",
                     check))
        << check;
}

// Xrecord data that begins with an application name (as tables are stored) audits clean
// in ezdxf, and every pair reaches it in order, though ezdxf files the pairs from the
// first 1001 on as the xrecord's extended data.
TEST_F(DxfEzdxf, XrecordDataStartingWithAnApplicationNameAuditsClean)
{
    AcDbDatabase db(true, true);
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(Acad::eOk, db.getNamedObjectsDictionary(nod, AcDb::kForWrite));
    // The bar in `seen` marks where ezdxf divides the pairs. HEADER starts with a 1001, so nothing
    // stands before the bar; in ROW the pairs 1 and 70 come first and stay on the left, while
    // everything from the 1001 on moves to the right.
    struct Case {
        const wchar_t* key;
        resbuf* chain;
        const char* seen;  // data tags | extended data, as ezdxf gives them
    } cases[] = {
        {L"HEADER", acutBuildList(1001, L"T", 1070, 1, 1070, 2, 1001, L"TRow0", 0),
         "  | 1001:T 1070:1 1070:2 1001:TRow0\n"},
        {L"ROW", acutBuildList(1, L"v", 70, 3, 1001, L"TRow0", 1000, L"N", 1071, 101, 0),
         " 1:v 70:3 | 1001:TRow0 1000:N 1071:101\n"},
    };
    std::vector<AcDbHandle> handles;
    for (const Case& c : cases) {
        auto* x = new AcDbXrecord;
        AcDbObjectId id;
        // Adding the record to the dictionary makes it part of the database, which gives it the id
        // and handle used later to find its line in the script's output.
        EXPECT_EQ(Acad::eOk, nod->setAt(c.key, x, id));
        // The chain is released before the drawing is saved, so the record has to keep its own
        // copy. EXPECT is used here because stopping on a failure would leave the record open and
        // the chain unreleased.
        EXPECT_EQ(Acad::eOk, x->setFromRbChain(*c.chain));
        x->close();
        acutRelRb(c.chain);
        handles.push_back(id.handle());
    }
    nod->close();
    ASSERT_EQ(Acad::eOk, db.saveAs(L"C:\\xrecords.dxf", false, AcDb::kDHL_CURRENT));
    std::string out;
    ASSERT_EQ(0, run(std::string(kPython) + " " + scriptDir() + "xrecord_tags.py '" +
                         host::sim::realPath(L"C:\\xrecords.dxf") + "'",
                     out))
        << out;
    EXPECT_NE(std::string::npos, out.find("errors 0\n")) << out;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        ACHAR hex[20];
        handles[i].getIntoAsciiBuffer(hex);
        std::string line = "xrecord ";
        // Hex digits are plain ASCII, so narrowing each character loses nothing.
        for (ACHAR* p = hex; *p; ++p)
            line += static_cast<char>(*p);
        // `seen` begins with the space after the handle and ends with the line break, so the match
        // reaches the end of the printed line and an extra pair there would fail it.
        EXPECT_NE(std::string::npos, out.find(line + cases[i].seen)) << out;
    }
}

// A drawing of another program holding kinds the host does not model (a dimension and
// its block, splines, a mesh, a 3D polyline, polygon and polyface meshes, a hatch with
// ellipse and spline edges, a second paper-space layout with entities, a variable)
// loads, and saves with nothing lost: ezdxf finds every entity and object again, under
// its handle, with the same content.
TEST_F(DxfEzdxf, DrawingWithKindsTheHostDoesNotModelSavesWithNothingLost)
{
    std::string out;
    const std::string before = host::sim::realPath(L"C:\\foreign.dxf");
    ASSERT_EQ(0, run(std::string(kPython) + " " + scriptDir() + "make_foreign.py '" + before + "'", out)) << out;
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, db.readDwgFile(L"C:\\foreign.dxf", _SH_DENYNO));
    // Nothing is changed between loading and saving, so a difference found by the script comes
    // from the host's reading or writing.
    ASSERT_EQ(Acad::eOk, db.saveAs(L"C:\\foreign-saved.dxf", false, AcDb::kDHL_2400));
    std::string cmp;
    // Both files are read by the script, so a loss shows even where the host is unaware of it;
    // comparing two host databases, as below, could miss something that the host drops on every
    // load.
    EXPECT_EQ(0, run(std::string(kPython) + " " + scriptDir() + "compare_drawings.py '" + before + "' '" +
                         host::sim::realPath(L"C:\\foreign-saved.dxf") + "'",
                     cmp))
        << cmp;
    // And the saved file reads back into the host as the same database.
    AcDbDatabase again(false, true);
    ASSERT_EQ(Acad::eOk, again.readDwgFile(L"C:\\foreign-saved.dxf", _SH_DENYNO));
    dxftest::expectSameDatabase(&db, &again);
}
