// The leak check of every test program: after each test (its fixture's TearDown and
// destructor included) nothing may be left that the test made and did not give back: no
// database object open, no selection set or file open, no resbuf node, string or chunk
// alive, and no heap object registered with the allocation tracker.
//
// Every test program installs the check once (the build adds leak_check_install.cpp
// to each), with the counts its libraries can report (host_probes.h):
//
//     const bool installed = qztest::installLeakCheck(qztest::hostProbes());
//
// Every count is read before the test and after it; a count that grew fails the test
// (plain TEST()s and every fixture alike), naming what was left.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qztest {

// One count the check watches: what it is called, how to read it now, and (optionally)
// a description of what is left, for the failure message.
struct LeakProbe {
    const char* what;
    long (*count)();
    std::string (*detail)() = nullptr;
};

class LeakCheckListener : public ::testing::EmptyTestEventListener {
public:
    explicit LeakCheckListener(std::vector<LeakProbe> probes) : probes_(std::move(probes)) {}

    void OnTestStart(const ::testing::TestInfo&) override
    {
        before_.clear();
        for (const LeakProbe& p : probes_)
            before_.push_back(p.count());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        for (std::size_t i = 0; i < probes_.size() && i < before_.size(); ++i) {
            const long now = probes_[i].count();
            if (now > before_[i])
                ADD_FAILURE() << "leak check: " << probes_[i].what << " left after the test: " << (now - before_[i])
                              << (probes_[i].detail ? probes_[i].detail() : std::string());
        }
    }

private:
    std::vector<LeakProbe> probes_;
    std::vector<long> before_;
};

// Appends the listener to the program's listeners (once; later calls add nothing).
inline bool installLeakCheck(std::vector<LeakProbe> probes)
{
    static bool installed = false;
    if (!installed) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new LeakCheckListener(std::move(probes)));
        installed = true;
    }
    return true;
}

}  // namespace qztest
