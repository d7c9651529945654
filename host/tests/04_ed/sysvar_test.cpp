// System variables: typed reads and writes, case-insensitive names, read-only and range
// refusals that change nothing, injected faults, and the session reset.
#include <gtest/gtest.h>

#include <cmath>

#include "host/arx.h"
#include "host/ap/dbapserv.h"
#include "host/db/dbsymtb.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace {

// Exercises reads and writes of system variables through acedGetVar and acedSetVar, and uses the
// host::sim calls to arrange state and to look at it from outside. Every test starts from a reset
// session, so expected defaults such as CMDECHO at 1 hold whatever ran before. Reads mostly go
// into a node carrying marker values, which lets a test tell a written result from one left alone.
// Refused writes are checked by comparing a variable's text with its earlier or known value. The
// last two tests go past the variable interface and check that the working database itself holds
// the value.
class SysVar : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
    // A fault armed by a test that stopped before using it up would otherwise still be pending
    // when the next test runs.
    void TearDown() override { host::sim::clearFaults(); }

    // A node pre-filled with a sentinel so that an untouched result can be told apart.
    static resbuf sentinel()
    {
        resbuf rb{};
        rb.restype = 7777;
        rb.resval.rreal = -123.25;
        return rb;
    }
    // Exact comparison of the double is sound because -123.25 has an exact binary form. Both
    // fields are compared, so a failed read that changed just the type or just the value is still
    // noticed.
    static bool untouched(const resbuf& rb) { return rb.restype == 7777 && rb.resval.rreal == -123.25; }

    static resbuf shortValue(short v)
    {
        resbuf rb{};
        rb.restype = RTSHORT;
        rb.resval.rint = v;
        return rb;
    }
};

struct TypeCase {
    const wchar_t* name;
    short type;
};

TEST_F(SysVar, EachVariableTheLibraryReadsHasItsHostType)
{
    const TypeCase cases[] = {
        {L"CMDECHO", RTSHORT},     {L"OSMODE", RTSHORT},      {L"SNAPMODE", RTSHORT},
        {L"UNDOCTL", RTSHORT},     {L"UNDOMARKS", RTSHORT},   {L"PICKBOX", RTSHORT},
        {L"LUPREC", RTSHORT},      {L"AUPREC", RTSHORT},      {L"ORTHOMODE", RTSHORT},
        {L"TILEMODE", RTSHORT},    {L"CVPORT", RTSHORT},      {L"FILEDIA", RTSHORT},
        {L"SORTENTS", RTSHORT},    {L"DEMANDLOAD", RTSHORT},  {L"PDMODE", RTSHORT},
        {L"WORLDUCS", RTSHORT},    {L"VIEWSIZE", RTREAL},     {L"VIEWTWIST", RTREAL},
        {L"LENSLENGTH", RTREAL},   {L"FRONTZ", RTREAL},       {L"BACKZ", RTREAL},
        {L"PLINEWID", RTREAL},     {L"VIEWCTR", RT3DPOINT},   {L"VIEWDIR", RT3DPOINT},
        {L"TARGET", RT3DPOINT},    {L"UCSORG", RT3DPOINT},    {L"UCSXDIR", RT3DPOINT},
        {L"UCSYDIR", RT3DPOINT},   {L"SCREENSIZE", RTPOINT},  {L"CLAYER", RTSTR},
        {L"MODEMACRO", RTSTR},     {L"ACADVER", RTSTR},       {L"DWGPREFIX", RTSTR},
        {L"DWGNAME", RTSTR},       {L"ACADPREFIX", RTSTR},
    };
    for (const TypeCase& c : cases) {
        // A fresh node for each variable keeps the type left by the previous read from passing as
        // this one's.
        resbuf rb = sentinel();
        ASSERT_EQ(RTNORM, acedGetVar(c.name, &rb)) << "variable " << c.name;
        EXPECT_EQ(c.type, rb.restype) << "variable " << c.name;
        // The value is a union, so rstring is a pointer only when the type is RTSTR. The string
        // then belongs to the caller and has to be released here.
        if (rb.restype == RTSTR) {
            EXPECT_NE(nullptr, rb.resval.rstring) << "variable " << c.name;
            acutDelString(rb.resval.rstring);
        }
    }
}

TEST_F(SysVar, NamesMatchWithoutRegardToCase)
{
    // CMDECHO is 1 after a reset, so reading 0 back shows that both spellings reached the same
    // variable.
    const resbuf zero = shortValue(0);
    ASSERT_EQ(RTNORM, acedSetVar(L"cmdecho", &zero));
    resbuf rb = sentinel();
    ASSERT_EQ(RTNORM, acedGetVar(L"CmdEcho", &rb));
    EXPECT_EQ(RTSHORT, rb.restype);
    EXPECT_EQ(0, rb.resval.rint);
}

TEST_F(SysVar, SetThenGetRoundTripsEveryValueType)
{
    resbuf real{};
    real.restype = RTREAL;
    real.resval.rreal = 0.75;
    ASSERT_EQ(RTNORM, acedSetVar(L"PLINEWID", &real));

    resbuf text{};
    text.restype = RTSTR;
    wchar_t macro[] = L"状态 $(getvar,clayer)";
    text.resval.rstring = macro;
    ASSERT_EQ(RTNORM, acedSetVar(L"MODEMACRO", &text));
    macro[0] = L'X';  // the host keeps its own copy

    resbuf p2{};
    p2.restype = RTPOINT;
    p2.resval.rpoint[0] = 5;
    p2.resval.rpoint[1] = 7;
    ASSERT_EQ(RTNORM, acedSetVar(L"SNAPUNIT", &p2));

    resbuf p3{};
    p3.restype = RT3DPOINT;
    p3.resval.rpoint[0] = 1;
    p3.resval.rpoint[1] = 2;
    p3.resval.rpoint[2] = 3;
    ASSERT_EQ(RTNORM, acedSetVar(L"LASTPOINT", &p3));

    resbuf rb = sentinel();
    ASSERT_EQ(RTNORM, acedGetVar(L"PLINEWID", &rb));
    // 0.75 is exact in binary, so the round trip can be compared without a tolerance.
    EXPECT_EQ(0.75, rb.resval.rreal);
    ASSERT_EQ(RTNORM, acedGetVar(L"MODEMACRO", &rb));
    // This has to stop the test on a wrong type, since the next lines would treat other union
    // contents as a string pointer.
    ASSERT_EQ(RTSTR, rb.restype);
    EXPECT_STREQ(L"状态 $(getvar,clayer)", rb.resval.rstring);
    // Released before the node is reused, because the next read overwrites the only pointer to the
    // string.
    acutDelString(rb.resval.rstring);
    ASSERT_EQ(RTNORM, acedGetVar(L"SNAPUNIT", &rb));
    EXPECT_EQ(RTPOINT, rb.restype);
    EXPECT_EQ(5, rb.resval.rpoint[0]);
    EXPECT_EQ(7, rb.resval.rpoint[1]);
    ASSERT_EQ(RTNORM, acedGetVar(L"LASTPOINT", &rb));
    EXPECT_EQ(RT3DPOINT, rb.restype);
    EXPECT_EQ(3, rb.resval.rpoint[2]);
}

TEST_F(SysVar, LongVariablesTakeA32BitValue)
{
    resbuf def{};
    def.restype = RTLONG;
    // 70000 does not fit in 16 bits: cut to a short it would come back as 70000 - 65536 = 4464.
    def.resval.rlong = 70000;
    host::sim::defineVar(L"TESTLONG", def, false);
    resbuf rb = sentinel();
    ASSERT_EQ(RTNORM, acedGetVar(L"testlong", &rb));
    EXPECT_EQ(RTLONG, rb.restype);
    EXPECT_EQ(70000, rb.resval.rlong);
    // A short is accepted for a long variable and must be widened with its sign; without sign
    // extension -3 would read back as 65533.
    const resbuf minus3 = shortValue(-3);
    ASSERT_EQ(RTNORM, acedSetVar(L"TESTLONG", &minus3));
    ASSERT_EQ(RTNORM, acedGetVar(L"TESTLONG", &rb));
    EXPECT_EQ(-3, rb.resval.rlong);
}

TEST_F(SysVar, RefusedCallsAnswerRTERRORAndChangeNothing)
{
    // Serves two cases. For CMDECHO the type is wrong; for VIEWSIZE, itself a real, the type is
    // right, so the refusal there has to come from the variable being read-only.
    resbuf wrongType{};
    wrongType.restype = RTREAL;
    wrongType.resval.rreal = 1.0;
    resbuf nullText{};
    nullText.restype = RTSTR;
    // The type matches PLINEWID, so only a check of the value itself can refuse this one.
    resbuf nanReal{};
    nanReal.restype = RTREAL;
    nanReal.resval.rreal = std::nan("");
    const resbuf outOfRange = shortValue(2);
    const resbuf fine = shortValue(0);

    struct Case {
        const char* what;
        const wchar_t* name;
        const resbuf* value;
        // The variable whose text must stay the same. The unknown and null names have no variable
        // of their own, so CMDECHO is watched there; it holds 1 and the value offered is 0, so a
        // stray write would show.
        const wchar_t* watched;
    } cases[] = {
        {"unknown name", L"NOSUCHVAR", &fine, L"CMDECHO"},
        {"null name", nullptr, &fine, L"CMDECHO"},
        {"null value", L"CMDECHO", nullptr, L"CMDECHO"},
        {"read-only variable", L"UNDOCTL", &fine, L"UNDOCTL"},
        {"read-only view variable", L"VIEWSIZE", &wrongType, L"VIEWSIZE"},
        {"real for a short", L"CMDECHO", &wrongType, L"CMDECHO"},
        {"short for a text", L"CLAYER", &fine, L"CLAYER"},
        {"null text", L"MODEMACRO", &nullText, L"MODEMACRO"},
        {"not a number", L"PLINEWID", &nanReal, L"PLINEWID"},
        {"out of range", L"CMDECHO", &outOfRange, L"CMDECHO"},
    };
    for (const Case& c : cases) {
        const std::wstring before = host::sim::varText(c.watched);
        EXPECT_EQ(RTERROR, acedSetVar(c.name, c.value)) << c.what;
        EXPECT_EQ(before, host::sim::varText(c.watched)) << c.what;
    }
}

TEST_F(SysVar, FailedReadsLeaveTheResultUntouched)
{
    resbuf rb = sentinel();
    EXPECT_EQ(RTERROR, acedGetVar(L"NOSUCHVAR", &rb));
    EXPECT_TRUE(untouched(rb));
    EXPECT_EQ(RTERROR, acedGetVar(nullptr, &rb));
    EXPECT_TRUE(untouched(rb));
    EXPECT_EQ(RTERROR, acedGetVar(L"CMDECHO", nullptr));
}

TEST_F(SysVar, InjectedFaultsFailWithTheGivenCodeOnce)
{
    host::sim::failNext(host::sim::Fault::GetVar, RTCAN);
    resbuf rb = sentinel();
    EXPECT_EQ(RTCAN, acedGetVar(L"CMDECHO", &rb));
    EXPECT_TRUE(untouched(rb));
    EXPECT_EQ(RTNORM, acedGetVar(L"CMDECHO", &rb));

    // The value offered, 0, differs from the current 1, so the text shows whether the failed write
    // got through. Repeating the same call then succeeds, which proves the fault was used up.
    host::sim::failNext(host::sim::Fault::SetVar, RTREJ);
    const resbuf zero = shortValue(0);
    EXPECT_EQ(RTREJ, acedSetVar(L"CMDECHO", &zero));
    EXPECT_EQ(L"1", host::sim::varText(L"CMDECHO"));
    EXPECT_EQ(RTNORM, acedSetVar(L"CMDECHO", &zero));
    EXPECT_EQ(L"0", host::sim::varText(L"CMDECHO"));
}

TEST_F(SysVar, SimulationSetsReadOnlyVariablesAndResetRestoresDefaults)
{
    EXPECT_TRUE(host::sim::setVar(L"UNDOCTL", short(5)));
    EXPECT_TRUE(host::sim::setVar(L"DWGNAME", L"图纸.dwg"));
    EXPECT_FALSE(host::sim::setVar(L"UNDOCTL", 1.5));  // still typed
    // The 5 from the first call is still there, so the refused real left no trace.
    EXPECT_EQ(L"5", host::sim::varText(L"UNDOCTL"));
    EXPECT_TRUE(host::sim::setVar(L"CMDECHO", short(0)));
    // Removing a variable as well as changing others makes the reset prove both that it restores
    // values and that it brings back missing entries.
    host::sim::removeVar(L"OSMODE");
    EXPECT_FALSE(host::sim::hasVar(L"OSMODE"));

    host::sim::resetSession();
    EXPECT_EQ(L"21", host::sim::varText(L"UNDOCTL"));
    EXPECT_EQ(L"Drawing1.dwg", host::sim::varText(L"DWGNAME"));
    EXPECT_EQ(L"1", host::sim::varText(L"CMDECHO"));
    EXPECT_TRUE(host::sim::hasVar(L"osmode"));
}

TEST_F(SysVar, PointModesTakeOnlyTheModesTheHostDraws)
{
    // The accepted values are 0, 2, 3 or 4, alone or with 32, 64 or 96 added: 35 is 32 + 3, 66 is
    // 64 + 2 and 100 is 96 + 4. In the refused list, 37 is 32 + 5 and fails because 5 does.
    for (short ok : {0, 2, 3, 4, 32, 35, 64, 66, 96, 100}) {
        const resbuf v = shortValue(ok);
        EXPECT_EQ(RTNORM, acedSetVar(L"pdmode", &v)) << ok;
    }
    for (short bad : {5, 31, 37, 128, -1}) {
        const resbuf v = shortValue(bad);
        EXPECT_EQ(RTERROR, acedSetVar(L"pdmode", &v)) << bad;
        // 100 is the last value the loop above stored, so that list must keep it at the end or
        // this expectation must change with it.
        EXPECT_EQ(L"100", host::sim::varText(L"PDMODE")) << bad;
    }
}

}  // namespace

namespace {

TEST_F(SysVar, CurrentLayerIsTheWorkingDatabasesAndMustNameALayer)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(nullptr, db);
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Acad::eOk, db->getLayerTable(layers, AcDb::kForWrite));
    auto* rec = new AcDbLayerTableRecord;
    ASSERT_EQ(Acad::eOk, rec->setName(L"轴线"));
    AcDbObjectId layerId;
    // Once added, the record belongs to the database, so it is closed and not deleted.
    ASSERT_EQ(Acad::eOk, layers->add(layerId, rec));
    rec->close();
    layers->close();

    EXPECT_EQ(L"0", host::sim::varText(L"CLAYER"));
    resbuf text{};
    text.restype = RTSTR;
    wchar_t unknown[] = L"NoSuchLayer";
    text.resval.rstring = unknown;
    EXPECT_EQ(RTERROR, acedSetVar(L"CLAYER", &text));
    EXPECT_EQ(L"0", host::sim::varText(L"CLAYER"));

    wchar_t known[] = L"轴线";
    text.resval.rstring = known;
    ASSERT_EQ(RTNORM, acedSetVar(L"clayer", &text));
    // Compares the id held by the database, not the text, so a name merely remembered by the
    // variable would not pass.
    EXPECT_EQ(layerId, db->clayer());
    EXPECT_EQ(L"轴线", host::sim::varText(L"CLAYER"));

    // Read while the caller holds the layer open for write.
    AcDbLayerTableRecord* held = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(held, layerId, AcDb::kForWrite));
    // An object open for write cannot normally be opened again for read, so the name has to come
    // back without relying on such an open.
    EXPECT_EQ(L"轴线", host::sim::varText(L"CLAYER"));
    held->close();
}

TEST_F(SysVar, PointModeIsHeldByTheWorkingDatabase)
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    ASSERT_NE(nullptr, db);
    resbuf v{};
    v.restype = RTSHORT;
    v.resval.rint = 3;
    ASSERT_EQ(RTNORM, acedSetVar(L"PDMODE", &v));
    // Read straight from the database, so a value kept only with the session's variables would
    // fail here.
    EXPECT_EQ(3, db->pdmode());
}

}  // namespace
