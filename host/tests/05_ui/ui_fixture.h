// A fresh session per test, with this test program attached as a module whose resource
// script holds the test menus.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/arx.h"
#include "host/sim/ap.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"
#include "host/sim/ui.h"
#include "host/sim/win.h"

namespace uitest {

constexpr UINT kTestMenu = 4001;
constexpr UINT kCmdCopy = 100;
constexpr UINT kCmdLevel = 101;
constexpr UINT kCmdNoHandler = 102;

inline HINSTANCE testModule()
{
    static HINSTANCE module = [] {
        HINSTANCE m = host::sim::registerModule(L"C:\\Modules\\uitest.arx");
        static AFX_EXTENSION_MODULE extension{};
        AfxInitExtensionModule(extension, m);
        return m;
    }();
    return module;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        testModule();
    }
    void TearDown() override { EXPECT_EQ(host::sim::moduleWindowCount(), 0) << "a test window was left behind"; }

    static HWND view() { return acedGetAcadDwgView()->m_hWnd; }
    static HWND commandLine() { return acedGetAcadTextCmdLine()->m_hWnd; }
    static HWND palette()
    {
        POINT p{5, 300};  // the docked palette lies left of the view
        return WindowFromPoint(p);
    }
};

}  // namespace uitest
