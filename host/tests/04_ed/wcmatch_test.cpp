// Wild-card matching of texts: each pattern element and the alternatives.
#include <gtest/gtest.h>

#include "host/arx.h"

namespace {

struct MatchCase {
    const wchar_t* text;
    const wchar_t* pattern;
    bool matches;
};

TEST(WcMatch, PatternElementsAndAlternatives)
{
    const MatchCase cases[] = {
        {L"LINE", L"LINE", true},
        {L"LINE", L"line", false},  // case-sensitive
        {L"LWPOLYLINE", L"*LINE", true},
        {L"LINE", L"*", true},
        {L"", L"*", true},
        {L"", L"?", false},
        {L"ARC", L"A?C", true},
        {L"AC", L"A?C", false},
        {L"L12", L"L##", true},
        {L"L1A", L"L##", false},
        {L"A-B", L"@.@", true},
        {L"AXB", L"@.@", false},
        {L"B", L"[ABC]", true},
        {L"D", L"[A-C]", false},
        {L"D", L"[~A-C]", true},
        {L"CIRCLE", L"LINE,ARC,CIRCLE", true},
        {L"TEXT", L"LINE,ARC,CIRCLE", false},
        {L"TEXT", L"~LINE", true},
        {L"LINE", L"~LINE", false},
        {L"A*B", L"A`*B", true},
        {L"AXB", L"A`*B", false},
        {L"A,B", L"A`,B", true},
        {L"QZ_轴网", L"QZ_*", true},
        {L"QZ_轴网Aid", L"*Aid", true},
        {L"[", L"[", true},  // an unclosed class is an ordinary character
        {L"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", L"*a*a*a*a*a*a*a*a*c", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(c.matches ? RTNORM : RTERROR, acutWcMatch(c.text, c.pattern))
            << "text \"" << testing::PrintToString(std::wstring(c.text)) << "\" pattern "
            << testing::PrintToString(std::wstring(c.pattern));
}

TEST(WcMatch, NullArgumentsDoNotMatch)
{
    EXPECT_EQ(RTERROR, acutWcMatch(nullptr, L"*"));
    EXPECT_EQ(RTERROR, acutWcMatch(L"A", nullptr));
}

}  // namespace
