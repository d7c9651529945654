// Points typed relative to the last point at a point prompt: "@dx,dy", "@dx,dy,dz" and
// "@dist<angle", in the current UCS; every point a prompt takes becomes the last point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/arx.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

class RelativePoint : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    // Input is scripted ahead of the prompts, so anything left over means that a prompt was not
    // shown or ended sooner than the test expected.
    void TearDown() override { EXPECT_EQ(0, host::sim::pendingInput()) << "scripted input left over"; }

    static std::vector<std::wstring> Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
    // Reads the system variable, so a test can compare the stored last point with the one the
    // prompt handed out.
    static std::vector<double> LastPoint()
    {
        resbuf rb{};
        EXPECT_EQ(RTNORM, acedGetVar(L"LASTPOINT", &rb));
        return {rb.resval.rpoint[X], rb.resval.rpoint[Y], rb.resval.rpoint[Z]};
    }
};

void ExpectPoint(const ads_point got, double x, double y, double z, const std::string& what)
{
    EXPECT_NEAR(got[X], x, 1e-9) << what;
    EXPECT_NEAR(got[Y], y, 1e-9) << what;
    EXPECT_NEAR(got[Z], z, 1e-9) << what;
}

TEST_F(RelativePoint, TypedOffsetsAndPolarFormsAreTakenFromTheLastPoint)
{
    struct Case {
        const wchar_t* typed;
        // With two numbers z stays at 5. " @-1.5,2,-5 " gives 10 - 1.5 = 8.5, 20 + 2 = 22 and 5 -
        // 5 = 0, with the outer blanks ignored. "@2<-45" moves by 2·cos 45° = √2 along +x and -y.
        double x, y, z;  // the answer, after the first point (10, 20, 5)
    } cases[] = {
        {L"@3,4", 13, 24, 5},
        {L" @-1.5,2,-5 ", 8.5, 22, 0},
        {L"@10<90", 10, 30, 5},
        {L"@2<-45", 10 + std::sqrt(2.0), 20 - std::sqrt(2.0), 5},
        {L"@0,0", 10, 20, 5},
    };
    for (const Case& c : cases) {
        // Puts the last point back to the origin and empties the input, so a case does not start
        // from the answer of the one before.
        host::sim::resetSession();
        host::sim::inputPoint(10, 20, 5);
        host::sim::inputText(c.typed);
        // p starts at a value that is no case's answer, so an output left unwritten cannot pass.
        ads_point first, p = {-1, -1, -1};
        ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n起点: ", first));
        ASSERT_EQ(RTNORM, acedGetPoint(first, L"\n下一点: ", p));
        ExpectPoint(p, c.x, c.y, c.z, std::string(c.typed, c.typed + std::wcslen(c.typed)));
    }
}

TEST_F(RelativePoint, EachPointTakenBecomesTheLastPoint)
{
    host::sim::inputText(L"1,1");
    host::sim::inputText(L"@2,0");
    host::sim::inputText(L"@0,3");
    ads_point p;
    // No base point is passed, so the offsets can come from the last point alone: (1, 1), then (3,
    // 1), then (3, 4).
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", p));
    ExpectPoint(p, 3, 4, 0, "chained");
    // Exact comparison is fine here because sums of small whole numbers are exact in a double.
    EXPECT_EQ(LastPoint(), (std::vector<double>{3, 4, 0}));

    // Before any point the last point is the host's starting one, the origin.
    host::sim::resetSession();
    host::sim::inputText(L"@5<0");
    ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", p));
    ExpectPoint(p, 5, 0, 0, "from the origin");
}

TEST_F(RelativePoint, AnglesFollowTheAngleBaseAndDirection)
{
    // The base turns angle zero to +y and direction 1 counts clockwise, so a typed 90 means π/2 -
    // π/2 = 0, the +x axis.
    ASSERT_TRUE(host::sim::setVar(L"ANGBASE", 3.14159265358979323846 / 2));
    ASSERT_TRUE(host::sim::setVar(L"ANGDIR", short(1)));
    host::sim::inputText(L"@1<90");  // a quarter turn clockwise from +y: +x
    ads_point p;
    ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", p));
    ExpectPoint(p, 1, 0, 0, "base north, clockwise");
}

TEST_F(RelativePoint, OffsetsRunAlongTheCurrentUcs)
{
    // The UCS x axis is world +y and its y axis is world -x, so an offset taken along the world
    // axes by mistake would end elsewhere.
    const double origin[3] = {100, 0, 0}, xAxis[3] = {0, 1, 0}, yAxis[3] = {-1, 0, 0};
    ASSERT_TRUE(host::sim::setUcs(origin, xAxis, yAxis));
    host::sim::inputPoint(1, 1, 0);  // in the UCS
    host::sim::inputText(L"@2,0");
    ads_point first, p;
    ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", first));
    ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", p));
    ExpectPoint(p, 3, 1, 0, "in UCS terms");
    resbuf from{}, to{};
    from.restype = RTSHORT;
    from.resval.rint = 1;  // the UCS
    to.restype = RTSHORT;
    to.resval.rint = 0;  // the world
    ads_point world;
    // The 0 says that p is a point and not a displacement, so the origin counts: (100, 0) + 3·(0,
    // 1) + 1·(-1, 0) = (99, 3).
    ASSERT_EQ(RTNORM, acedTrans(p, &from, &to, 0, world));
    ExpectPoint(world, 99, 3, 0, "two units along the UCS x axis (world +y)");
}

// A fourth number is refused too, not dropped, also in an absolute point.
TEST_F(RelativePoint, RegressionMalformedPointTextIsRefusedAndAskedAgain)
{
    // Eight texts are refused and the ninth is taken, which gives nine prompts and eight refusals.
    // "@1,1" ending at (1, 1) also shows that no refused text moved the last point from the
    // origin.
    for (const wchar_t* bad : {L"@", L"@3", L"@3,4,5,6", L"3,4,5,6", L"@a,b", L"@5<", L"@<30", L"@1,2<30"})
        host::sim::inputText(bad);
    host::sim::inputText(L"@1,1");
    ads_point p;
    ASSERT_EQ(RTNORM, acedGetPoint(nullptr, L"\n点: ", p));
    ExpectPoint(p, 1, 1, 0, "the first good answer");
    EXPECT_EQ(9u, Prompts().size());
    const auto refused = host::sim::shown(host::sim::Shown::CommandLine);
    EXPECT_EQ(refused, std::vector<std::wstring>(8, L"\n需要点或选项关键字。"));
}

TEST_F(RelativePoint, ATypedKeywordStartingWithTheSignIsStillAKeyword)
{
    host::sim::inputText(L"@Back");
    ads_point p;
    // Keywords hold for the next prompt, so this call has to stand directly before acedGetPoint.
    acedInitGet(0, L"@Back");
    EXPECT_EQ(RTKWORD, acedGetPoint(nullptr, L"\n点: ", p));
    wchar_t kw[64] = L"";
    // RTKWORD says that a keyword was typed but not which one; the text is fetched here. As p was
    // not given a point, it is not checked.
    ASSERT_EQ(RTNORM, acedGetInput(kw));
    EXPECT_STREQ(L"@Back", kw);
}

}  // namespace
