// Items of a host command run from a program, shared by the command interpreter and the
// commands built in files of their own.
#pragma once

#include <cmath>
#include <cstdint>
#include <cwctype>
#include <string>
#include <vector>

#include "host/rb/adsdef.h"

namespace host::ed {

// One item of a command.
struct Item {
    short type = RTNONE;
    std::wstring text;       // RTSTR
    double p[3] = {0, 0, 0}; // points (current UCS)
    double number = 0;       // RTREAL, RTSHORT, RTLONG, RTANG
    std::int64_t name[2] = {0, 0};

    bool isText() const { return type == RTSTR; }
    bool isPoint() const { return type == RTPOINT || type == RT3DPOINT; }
    // The text in upper case, without leading '.' and '_'.
    std::wstring word() const
    {
        std::wstring w = text;
        w.erase(0, w.find_first_not_of(L"._"));
        for (wchar_t& c : w)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
        return w;
    }
    std::wstring echo() const
    {
        switch (type) {
        case RTSTR: return text;
        case RTPOINT: case RT3DPOINT: {
            auto n = [](double d) {
                std::wstring s = std::to_wstring(d);
                s.erase(s.find_last_not_of(L'0') + 1);
                if (!s.empty() && s.back() == L'.')
                    s.pop_back();
                return s;
            };
            return n(p[0]) + L"," + n(p[1]) + (type == RT3DPOINT ? L"," + n(p[2]) : L"");
        }
        case RTENAME: case RTPICKS: return L"<对象>";
        default: return std::to_wstring(number);
        }
    }
};

// Reads one resbuf into an item; false for a type commands do not take, or a number
// that is not finite.
inline bool itemOf(const resbuf& rb, Item& item)
{
    item.type = rb.restype;
    switch (rb.restype) {
    case RTSTR:
        if (!rb.resval.rstring)
            return false;
        item.text = rb.resval.rstring;
        return true;
    // Commands take finite numbers only, as typed input does: an infinite or undefined
    // coordinate or number is refused here, before any command sees it.
    case RTPOINT:
    case RT3DPOINT:
        for (int i = 0; i < 3; ++i) {
            item.p[i] = i == 2 && rb.restype == RTPOINT ? 0.0 : rb.resval.rpoint[i];
            if (!std::isfinite(item.p[i]))
                return false;
        }
        return true;
    case RTREAL:
    case RTANG: item.number = rb.resval.rreal; return std::isfinite(item.number);
    case RTSHORT: item.number = rb.resval.rint; return true;
    case RTLONG: item.number = rb.resval.rlong; return true;
    case RTENAME:
    case RTPICKS:
        item.name[0] = rb.resval.rlname[0];
        item.name[1] = rb.resval.rlname[1];
        return true;
    default: return false;
    }
}

// PEDIT: Multiple selection, conversion of lines and arcs, Join (fuzz, join type).
// RTNORM when it ran, RTERROR for unfinished or wrong items (nothing changed then).
int pedit(const std::vector<Item>& items);

// OFFSET, -BOUNDARY and REGION (construct.cpp), by their upper-case names.
bool isConstructCommand(const std::wstring& name);
int construct(const std::wstring& name, const std::vector<Item>& items);

}  // namespace host::ed
