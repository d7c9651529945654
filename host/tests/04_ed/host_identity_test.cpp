// The host shows one name and one program path of its own wherever it names itself.
#include <gtest/gtest.h>

#include <string>

#include "host/arx.h"
#include "host/sim/sim.h"
#include "host/sim/ed.h"
#include "host/sim/win.h"

namespace {

// Compares the host's name as given by the application services, the PRODUCT variable, a message
// box caption and a registered class with one constant, and derives the install folder from the
// program path.
class HostIdentity : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }
};

TEST_F(HostIdentity, EveryPlaceTheHostNamesItselfUsesItsOwnName)
{
    EXPECT_STREQ(acdbHostApplicationServices()->product(), host::kHostName);

    resbuf rb{};
    ASSERT_EQ(RTNORM, acedGetVar(L"PRODUCT", &rb));
    ASSERT_EQ(rb.restype, RTSTR);
    EXPECT_STREQ(rb.resval.rstring, host::kHostName);
    // The string that acedGetVar hands out belongs to the caller and has to be freed here.
    acutDelString(rb.resval.rstring);

    AfxMessageBox(L"x");
    ASSERT_EQ(host::sim::messageBoxes().size(), 1u);
    EXPECT_EQ(host::sim::messageBoxes()[0].caption, host::kHostName);

    EXPECT_STREQ(AcDbLine::desc()->appName(), host::kHostName) << "classes the host registers";
}

TEST_F(HostIdentity, TheInstallFolderIsTheProgramsFolder)
{
    const std::wstring program = host::kHostProgramPath;
    // Adding 1 keeps the trailing backslash, so a path like C:\a\b.exe gives C:\a\.
    EXPECT_EQ(host::sim::hostInstallFolder(), program.substr(0, program.rfind(L'\\') + 1));
}

}  // namespace
