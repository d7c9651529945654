// A record of a kind the host keeps as read, holding a 102 group that is never closed,
// saves and reads back to the same drawing: the group used to swallow the record's own
// pairs, and each save added the owner and entity pairs once more.
#include <gtest/gtest.h>

#include <string>

#include "host/arx.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"

namespace {

TEST(DxfKeptGroup, UnclosedGroupOfAKeptRecordSavesTheSameEachTime)
{
    host::sim::resetSession();
    const std::string file = "0\nSECTION\n2\nENTITIES\n0\nQZ_UNKNOWN\n102\n{\n0\nENDSEC\n0\nEOF\n";
    AcDbDatabase once(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(file, &once));
    std::string first;
    ASSERT_EQ(Acad::eOk, host::dxf::writeDrawing(&once, first));
    AcDbDatabase twice(false, true);
    ASSERT_EQ(Acad::eOk, host::dxf::readDrawing(first, &twice));
    std::string second;
    ASSERT_EQ(Acad::eOk, host::dxf::writeDrawing(&twice, second));
    // Block handles are given anew at each read; the kept entity is written the same.
    auto entities = [](const std::string& text) {
        const std::size_t from = text.find("ENTITIES");
        return text.substr(from, text.find("ENDSEC", from) - from);
    };
    EXPECT_EQ(entities(first), entities(second));
    EXPECT_EQ(entities(first).find("AcDbEntity"), entities(first).rfind("AcDbEntity"))
        << "the entity's common pairs are written once";
}

}  // namespace
