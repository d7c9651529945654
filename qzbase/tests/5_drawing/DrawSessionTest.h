// DrawSessionTest: the fixture of the drawing-command tests, which run each command as a
// scripted session: queued picks, keywords, Enter and Esc, and the prompts and
// command-line text the session recorded.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <host/sim/ed.h>
#include <host/sim/sim.h>

#include "QzTestFixture.h"

class DrawSessionTest : public QzLibTest {
public:
    using Texts = std::vector<std::wstring>;

protected:
    // A new session for the next case of a table, after the checks of the last one.
    void Fresh()
    {
        TearDown();
        SetUp();
    }
    static Texts Prompts() { return host::sim::shown(host::sim::Shown::Prompt); }
    static Texts Lines() { return host::sim::shown(host::sim::Shown::CommandLine); }
    static void Pt(double x, double y) { host::sim::inputPoint(x, y); }
    static void Key(const wchar_t* k) { host::sim::inputText(k); }
    static void Enter() { host::sim::inputEnter(); }
    static void Esc() { host::sim::inputEsc(); }
    static Texts Repeat(const wchar_t* text, int n) { return Texts(n, text); }
    // The parts one after the other.
    static Texts Seq(std::initializer_list<Texts> parts)
    {
        Texts all;
        for (const Texts& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        return all;
    }
};
