// QzLibTest: the fixture of the library's tests.
//
// Each test starts on a fresh host session: a new working database, the clock fixed at
// the session default, code page 936, an empty sandbox, and the library loaded as a
// module from C:\QzSoft\bin\QzBase18_x64.arx (so its log folder is C:\QzSoft\bin\).
// After the test the module is unloaded (its singletons released) and the fixture
// checks that nothing was left behind: no database object open, no selection set or
// file open, no resbuf node, string or chunk alive, and no heap object registered with
// the allocation tracker beyond what the test declared with ExpectTrackedAtEnd.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <host/sim/rb.h>

class QzLibTest : public ::testing::Test {
public:
    static constexpr const wchar_t* kModuleFile = L"C:\\QzSoft\\bin\\QzBase18_x64.arx";
    static constexpr const wchar_t* kModuleFolder = L"C:\\QzSoft\\bin\\";

    // Text in GBK bytes, for comparing with what the logs write.
    static std::string Gbk(const wchar_t* text);

protected:
    void SetUp() override;
    void TearDown() override;

    // Releases what the module's load made (the Ctrl+Alt filter), for tests that count
    // filters or tracked objects from zero.
    static void ReleaseLoadTimeServices();

    // The test leaves `count` objects registered with the tracker on purpose.
    void ExpectTrackedAtEnd(int count) { m_expectedTracked = count; }

    // The working database of the session.
    static AcDbDatabase* Db();
    // The ids of the entities in model space, in order (erased ones skipped).
    static AcDbObjectIdArray ModelSpaceIds(AcDbDatabase* db = nullptr);
    // The texts recorded as alerts, in order.
    static std::vector<std::wstring> Alerts();
    // A file's bytes read through the host (empty when missing).
    static std::string FileBytes(const wchar_t* windowsPath);

    HINSTANCE m_module = nullptr;

private:
    int m_expectedTracked = 0;
    host::sim::RbCounts m_rbBefore;
};
