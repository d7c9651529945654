// Shared fixture of the companion tests: a fresh host session and an empty allocation
// tracker for every test.
#pragma once

#include <gtest/gtest.h>

#include "companion/companion.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

class CompanionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::sim::resetSession();
        CQZMemoryManager::Instance()->Clear();
    }
};
