// Resbuf chains written as group-code pairs and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "host/db/dxf/chain.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"
#include "host/sim/rb.h"

using namespace host::dxf;

namespace {

// Names are handles plus 1000; handles above 0x100 name nothing.
class OffsetNames : public NameMap {
public:
    bool toHandle(const ads_name name, std::uint64_t& handle) const override
    {
        if (name[0] <= 1000 || name[0] > 1000 + 0x100)
            return false;
        handle = static_cast<std::uint64_t>(name[0] - 1000);
        return true;
    }
    bool toName(std::uint64_t handle, ads_name name) const override
    {
        if (handle > 0x100)
            return false;
        name[0] = static_cast<std::int64_t>(handle) + 1000;
        name[1] = 0;
        return true;
    }
};

std::vector<Tag> tagsOf(const std::string& buf)
{
    std::vector<Tag> tags;
    TagReader r(buf);
    Tag t;
    while (r.next(t) == Acad::eOk)
        tags.push_back(t);
    return tags;
}

}  // namespace

TEST(DxfChain, EveryValueKindReadsBackUnchanged)
{
    host::sim::RbCounts before = host::sim::rbLive();
    {
        ads_point p = {1.5, -2.0, 3.25};
        ads_name ent = {1000 + 0x2A, 0};
        ads_binary bin = {3, const_cast<char*>("\x01\xAB\xFF")};
        resbuf* chain = acutBuildList(1, L"文字 text", 10, p, 40, 0.1, 70, -7, 90, 123456, 160,
                                      1LL << 40, 290, 1, 310, &bin, 330, ent, 1000, L"", 1010, p,
                                      1071, -1, 0);
        ASSERT_NE(chain, nullptr);
        OffsetNames names;
        TagWriter w;
        ASSERT_EQ(writeChain(w, chain, &names), Acad::eOk);
        std::vector<Tag> tags = tagsOf(w.buffer());
        resbuf* back = nullptr;
        TextDecoder dec;
        ASSERT_EQ(readChain(tags.data(), tags.size(), dec, &names, back), Acad::eOk);
        const resbuf* a = chain;
        const resbuf* b = back;
        for (; a && b; a = a->rbnext, b = b->rbnext) {
            SCOPED_TRACE(a->restype);
            ASSERT_EQ(a->restype, b->restype);
            switch (host::rb::valueKind(a->restype)) {
            case host::rb::ValueKind::Text:
                EXPECT_STREQ(a->resval.rstring, b->resval.rstring);
                break;
            case host::rb::ValueKind::Binary:
                ASSERT_EQ(a->resval.rbinary.clen, b->resval.rbinary.clen);
                EXPECT_EQ(std::memcmp(a->resval.rbinary.buf, b->resval.rbinary.buf, 3), 0);
                break;
            case host::rb::ValueKind::Name:
                EXPECT_EQ(a->resval.rlname[0], b->resval.rlname[0]);
                break;
            default:
                EXPECT_EQ(std::memcmp(&a->resval, &b->resval, sizeof(double) * 3), 0);
            }
        }
        EXPECT_EQ(a, nullptr);
        EXPECT_EQ(b, nullptr);
        acutRelRb(chain);
        acutRelRb(back);
    }
    EXPECT_EQ(host::sim::rbLive().nodes, before.nodes);
    EXPECT_EQ(host::sim::rbLive().strings, before.strings);
}

TEST(DxfChain, RefusesNodesAFileCannotHold)
{
    ads_name unknown = {5000, 0};
    struct Case {
        const char* name;
        resbuf* chain;
        Acad::ErrorStatus status;
    } cases[] = {
        {"value type code", acutBuildList(RTSTR, L"x", 0), Acad::eInvalidDxfCode},
        {"negative code", acutBuildList(-3, 0), Acad::eInvalidDxfCode},
        {"pointer to nothing", acutBuildList(330, unknown, 0), Acad::eDanglingHandle},
    };
    OffsetNames names;
    for (Case& c : cases) {
        ASSERT_NE(c.chain, nullptr) << c.name;
        TagWriter w;
        EXPECT_EQ(writeChain(w, c.chain, &names), c.status) << c.name;
        acutRelRb(c.chain);
    }
}

TEST(DxfChain, RefusesBadValuesWithoutLeavingNodes)
{
    struct Case {
        const char* name;
        const char* file;
        Acad::ErrorStatus status;
    } cases[] = {
        {"real that is text", " 40\nabc\n", Acad::eBadNumber},
        {"short out of range", " 70\n40000\n", Acad::eBadNumber},
        {"long with a fraction", " 90\n1.5\n", Acad::eBadNumber},
        {"point without y", " 10\n1.0\n 40\n2.0\n", Acad::eDwgObjectImproperlyRead},
        {"bad y", " 10\n1.0\n 20\nx\n", Acad::eBadNumber},
        {"handle with non-hex", "330\n1G\n", Acad::eBadNumber},
        {"dangling handle", "330\n1FF\n", Acad::eDanglingHandle},
        {"odd binary", "310\nABC\n", Acad::eBadNumber},
        {"lone y code", " 20\n1.0\n", Acad::eInvalidDxfCode},
        {"code without a value kind", " 80\n1\n", Acad::eInvalidDxfCode},
    };
    OffsetNames names;
    TextDecoder dec;
    host::sim::RbCounts before = host::sim::rbLive();
    for (const Case& c : cases) {
        std::string buf = std::string(" 1\nfirst\n") + c.file;
        std::vector<Tag> tags = tagsOf(buf);
        resbuf* chain = reinterpret_cast<resbuf*>(1);
        EXPECT_EQ(readChain(tags.data(), tags.size(), dec, &names, chain), c.status) << c.name;
        EXPECT_EQ(chain, nullptr) << c.name;
    }
    EXPECT_EQ(host::sim::rbLive(), before) << "no node is left behind";
}

TEST(DxfChain, NullHandleReadsAsNullName)
{
    const std::string buf = "340\n0\n";  // the tags view it
    std::vector<Tag> tags = tagsOf(buf);
    resbuf* chain = nullptr;
    TextDecoder dec;
    ASSERT_EQ(readChain(tags.data(), tags.size(), dec, nullptr, chain), Acad::eOk);
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->resval.rlname[0], 0);
    acutRelRb(chain);
}
