// Drawing files that are cut, damaged or refer to nothing are refused with a status of
// their own, and nothing is built.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "dxf_fixture.h"
#include "host/db/dbproxy.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"

namespace {

class DxfMalformed : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        dxftest::Sample s = dxftest::makeSample();
        sample_ = s;
        text_ = dxftest::dxfText(s.db);
    }
    void TearDown() override
    {
        delete sample_.db;
        host::sim::resetSession();
    }

    // Replaces the first match of `pattern` (ECMAScript) in the good text.
    std::string edit(const std::string& pattern, const std::string& replacement) const
    {
        std::string out = std::regex_replace(text_, std::regex(pattern), replacement,
                                             std::regex_constants::format_first_only);
        EXPECT_TRUE(out != text_) << "the edit " << pattern << " changed nothing";
        return out;
    }

    static Acad::ErrorStatus read(const std::string& text)
    {
        AcDbDatabase db(false, true);
        return host::dxf::readDrawing(text, &db);
    }

    dxftest::Sample sample_;
    std::string text_;
};

std::string hex(AcDbHandle h)
{
    ACHAR buf[20];
    h.getIntoAsciiBuffer(buf);
    std::string s;
    for (ACHAR* p = buf; *p; ++p)
        s += static_cast<char>(*p);
    return s;
}

}  // namespace

TEST_F(DxfMalformed, EveryTruncationIsRefusedAsEndOfFile)
{
    // Cut the text at many places; each cut is refused, none crashes or builds.
    const std::size_t step = text_.size() / 211 + 1;
    for (std::size_t cut = 0; cut < text_.size() - 6; cut += step) {
        Acad::ErrorStatus es = read(text_.substr(0, cut));
        if (cut < 14)
            EXPECT_TRUE(es == Acad::eNotADrawingFile || es == Acad::eEndOfFile) << "cut at " << cut;
        else
            EXPECT_EQ(Acad::eEndOfFile, es) << "cut at " << cut;
    }
    EXPECT_EQ(Acad::eEndOfFile, read(text_.substr(0, text_.size() - 5))) << "EOF cut";
    EXPECT_EQ(Acad::eOk, read(text_));
}

TEST_F(DxfMalformed, DamageIsRefusedWithItsOwnStatus)
{
    std::string line = hex(sample_.line), circle = hex(sample_.circle);
    struct Case {
        const char* name;
        std::string text;
        Acad::ErrorStatus status;
    } cases[] = {
        {"a group code that is text", edit("\r\n 40\r\n", "\r\nabc\r\n"), Acad::eInvalidDxfCode},
        {"a group code out of range", edit("\r\n 40\r\n", "\r\n9999\r\n"), Acad::eInvalidDxfCode},
        {"a radius that is no number", edit("\r\n 40\r\n1.5\r\n", "\r\n 40\r\n1.5x\r\n"), Acad::eBadNumber},
        {"a flag that is no integer", edit("(AcDbLayerTableRecord\r\n  2\r\n0\r\n 70\r\n)0", "$1seven"),
         Acad::eBadNumber},
        {"a header value that is no number", edit("(\\$LTSCALE\r\n 40\r\n)1.0", "$1one"), Acad::eBadDwgHeader},
        {"a handle that is no hexadecimal", edit("\r\n  5\r\n" + line + "\r\n", "\r\n  5\r\nXYZ\r\n"), Acad::eBadNumber},
        {"an owner that is not in the file", edit("(LINE\r\n  5\r\n" + line + "\r\n330\r\n)[0-9A-F]+", "$1FFFFF"),
         Acad::eDanglingHandle},
        {"a dictionary entry naming nothing", edit("(QZ_DICT\r\n350\r\n)[0-9A-F]+", "$1FFFFF"), Acad::eDanglingHandle},
        {"an extension dictionary naming nothing", edit("(\\{ACAD_XDICTIONARY\r\n360\r\n)[0-9A-F]+", "$1FFFFF"),
         Acad::eDanglingHandle},
        {"an xrecord pointer naming nothing", edit("(\r\n330\r\n)" + line + "(\r\n  0\r\n)", "$1FFFFF$2"),
         Acad::eDanglingHandle},
        {"two objects under one handle", edit("  5\r\n" + circle + "\r\n102", "  5\r\n" + line + "\r\n102"),
         Acad::eDwgObjectImproperlyRead},
        {"a seed that is no handle", edit("(\\$HANDSEED\r\n  5\r\n)[0-9A-F]+", "$1zz"), Acad::eBadDwgHeader},
        {"no version", edit("\\$ACADVER", "$NOTVER"), Acad::eBadDwgHeader},
        {"an entity outside every section", edit("  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n",
                                                 "  0\r\nENDSEC\r\n  0\r\nLINE\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"),
         Acad::eDwgObjectImproperlyRead},
        {"extended data with a code of another kind", edit("(1001\r\nQZAPP\r\n)", "$1 10\r\n1.0\r\n 20\r\n2.0\r\n"),
         Acad::eDwgObjectImproperlyRead},
        {"not a drawing at all", "hello\r\nworld\r\n", Acad::eNotADrawingFile},
        {"empty text", "", Acad::eNotADrawingFile},
        {"binary drawing", std::string("QzHostCAD Binary DXF\r\n\x1a\0\x00\x09", 26), Acad::eNotADrawingFile},
        {"a NUL in the first line", std::string("  0\0\r\nSECTION\r\n", 16), Acad::eNotADrawingFile},
        {"a control byte in the first line", "\x01\x02 0\r\nSECTION\r\n", Acad::eNotADrawingFile},
        {"an xrecord group that never closes", edit("100(?=\r\nAcDbXrecord)", "102"),
         Acad::eDwgObjectImproperlyRead},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.status, read(c.text)) << c.name;
}

TEST_F(DxfMalformed, OwnersRunningInACircleAreRefused)
{
    const std::string sub = hex(sample_.namedDict);
    auto replaced = [this](const std::string& from, const std::string& to) {
        std::string t = text_;
        std::size_t at = t.find(from);
        EXPECT_NE(std::string::npos, at) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // The named-objects sub-dictionary made the owner of the named-objects dictionary.
    const std::string nod = "  0\r\nDICTIONARY\r\n  5\r\nA\r\n330\r\n";
    EXPECT_EQ(Acad::eDwgObjectImproperlyRead, read(replaced(nod + "0\r\n", nod + sub + "\r\n")));
    // An extension dictionary owned by the xrecord it holds.
    const std::string xdict = "  0\r\nDICTIONARY\r\n  5\r\n";
    AcDbObjectId circleId;
    ASSERT_EQ(Acad::eOk, sample_.db->getAcDbObjectId(circleId, false, sample_.circle));
    AcDbObject* circle = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenAcDbObject(circle, circleId, AcDb::kForRead));
    const std::string xd = hex(circle->extensionDictionary().handle());
    circle->close();
    const std::string own = xdict + xd + "\r\n330\r\n";
    EXPECT_EQ(Acad::eDwgObjectImproperlyRead,
              read(replaced(own + hex(sample_.circle) + "\r\n", own + hex(sample_.xrecord) + "\r\n")));
}

TEST_F(DxfMalformed, ExtendedDataAboveTheObjectLimitIsRefused)
{
    std::string big;
    for (int i = 0; i < 200; ++i)
        big += "1000\r\n" + std::string(100, 'x') + "\r\n";
    std::string text = edit("1001\r\nQZAPP\r\n", "$&" + big);
    EXPECT_EQ(Acad::eXdataSizeExceeded, read(text));
}

TEST_F(DxfMalformed, ACircleWithoutRadiusIsRefused)
{
    std::string text = edit("(AcDbCircle\r\n(?: 39\r\n[^\r]*\r\n)? 10\r\n[^\r]*\r\n 20\r\n[^\r]*\r\n 30\r\n[^\r]*\r\n 40\r\n)[^\r]+", "$1-2.0");
    EXPECT_EQ(Acad::eDwgObjectImproperlyRead, read(text));
}

TEST_F(DxfMalformed, UnknownKindsAreKeptWithTheirPairsAndEntriesToThem)
{
    // A record kind the host has no class for, entered in a dictionary: kept as read,
    // under its handle and in its dictionary, and written back as it came.
    std::string text = edit("(  0\r\nENDSEC\r\n  0\r\nEOF)",
                            "  0\r\nMYOBJECT\r\n  5\r\nFFF0\r\n330\r\n0\r\n  1\r\nwhatever\r\n$1");
    text = std::regex_replace(text, std::regex("(QZDATA\r\n360\r\n)[0-9A-F]+"), "$1FFF0",
                              std::regex_constants::format_first_only);
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &db));
    AcDbObjectId id;
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(id, false, AcDbHandle(0xFFF0)));
    AcDbProxyObject* o = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(o, id, AcDb::kForRead));
    EXPECT_STREQ(L"MYOBJECT", o->originalDxfName());
    o->close();
    std::string saved = dxftest::dxfText(&db);
    EXPECT_NE(std::string::npos, saved.find("  0\r\nMYOBJECT\r\n  5\r\nFFF0\r\n330\r\n")) << "written back";
    EXPECT_NE(std::string::npos, saved.find("  1\r\nwhatever\r\n"));
    EXPECT_NE(std::string::npos, saved.find("QZDATA\r\n360\r\nFFF0\r\n")) << "and its entry";
}

TEST(DxfOtherPrograms, AMinimalDrawingReadsWithLayersMadeOnDemand)
{
    // LF line ends, no classes, no line types, an entity on a layer the tables lack,
    // escaped text, an xrecord pointing at an entity.
    host::sim::resetSession();
    const std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1024\n  9\n$HANDSEED\n  5\n20\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n 70\n1\n  0\nLAYER\n  5\n10\n330\n2\n  2\n0\n 70\n0\n 62\n7\n  6\nContinuous\n  0\nENDTAB\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n 70\n1\n  0\nBLOCK_RECORD\n  5\n11\n330\n1\n  2\n*Model_Space\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n12\n330\n11\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n1001\nQZ\n1000\nx\n  0\nARC\n  5\n13\n102\n{ACAD_XDICTIONARY\n360\n14\n102\n}\n330\n11\n  8\nL2\n 10\n1\n 20\n2\n 40\n3\n 50\n10\n 51\n20\n  0\nLWPOLYLINE\n  5\n15\n330\n11\n  8\n0\n 90\n2\n 70\n1\n 10\n0\n 20\n0\n 42\n0.5\n 10\n4\n 20\n0\n  0\nTEXT\n  5\n16\n330\n11\n  8\n0\n 10\n0\n 20\n0\n 40\n2.5\n  1\n\\U+4E2Dx\n  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nA\n330\n0\n  3\nD1\n350\nB\n  0\nDICTIONARY\n  5\nB\n330\nA\n  3\nX\n350\nC\n  0\nXRECORD\n  5\nC\n330\nB\n280\n1\n  1\nv\n 10\n1\n 20\n2\n 30\n3\n330\n12\n  0\nDICTIONARY\n  5\n14\n330\n13\n  3\nQ\n360\n17\n  0\nXRECORD\n  5\n17\n330\n14\n 70\n5\n  0\nENDSEC\n  0\nEOF\n";
    AcDbDatabase db(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(text, &db));
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Acad::eOk, db.getLayerTable(layers, AcDb::kForRead));
    EXPECT_TRUE(layers->has(L"L2")) << "the arc's layer is made";
    layers->close();
    AcDbObjectId textId, xrecId, lineId;
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(textId, false, AcDbHandle(0x16)));
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(xrecId, false, AcDbHandle(0xC)));
    ASSERT_EQ(Acad::eOk, db.getAcDbObjectId(lineId, false, AcDbHandle(0x12)));
    AcDbText* t = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(t, textId, AcDb::kForRead));
    EXPECT_STREQ(L"中x", t->textStringConst());
    t->close();
    AcDbXrecord* x = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(x, xrecId, AcDb::kForRead));
    const resbuf* last = x->chain();
    while (last && last->rbnext)
        last = last->rbnext;
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(330, last->restype);
    EXPECT_EQ(lineId.asOldId(), last->resval.rlname[0]) << "the pointer names the line";
    x->close();
    EXPECT_GE(db.handseed().value(), 0x20u) << "the seed the file gives";
}
