// A record holding a 102 group that is never closed is malformed: the read refuses it, so
// no save can carry it (the group used to swallow the record's own pairs, and each save
// of a kept record added the owner and entity pairs once more). A closed group in a kept
// record saves and reads back to the same drawing.
#include <gtest/gtest.h>

#include <string>

#include "host/arx.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"

namespace {

std::string entities(const std::string& text)
{
    const std::size_t from = text.find("ENTITIES");
    return text.substr(from, text.find("ENDSEC", from) - from);
}

TEST(DxfKeptGroup, UnclosedGroupOfAKeptRecordIsRefused)
{
    host::sim::resetSession();
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nQZ_UNKNOWN\n102\n{\n0\nENDSEC\n0\nEOF\n";
    AcDbDatabase db(false, true);
    EXPECT_EQ(Acad::eDwgObjectImproperlyRead, host::dxf::readDrawing(file, &db));
}

TEST(DxfKeptGroup, ClosedGroupOfAKeptRecordSavesTheSameEachTime)
{
    host::sim::resetSession();
    const std::string file =
        "0\nSECTION\n2\nENTITIES\n0\nQZ_UNKNOWN\n102\n{QZ_GROUP\n1\ninside\n102\n}\n1\nafter\n0\nENDSEC\n0\nEOF\n";
    AcDbDatabase once(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(file, &once));
    std::string first;
    ASSERT_EQ(Acad::eOk, host::dxf::writeDrawing(&once, first));
    AcDbDatabase twice(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(first, &twice));
    std::string second;
    ASSERT_EQ(Acad::eOk, host::dxf::writeDrawing(&twice, second));
    // Block handles are given anew at each read; the kept entity is written the same.
    EXPECT_EQ(entities(first), entities(second));
    EXPECT_EQ(entities(first).find("AcDbEntity"), entities(first).rfind("AcDbEntity"))
        << "the entity's common pairs are written once";
    EXPECT_NE(std::string::npos, entities(first).find("inside")) << "the group's pairs are kept";
    EXPECT_NE(std::string::npos, entities(first).find("after"));
}

}  // namespace
