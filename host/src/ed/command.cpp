// Host commands run from a program, with the UNDO and ZOOM commands (PEDIT in pedit.cpp).
#include "host/ed/command.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cwctype>
#include <string>
#include <vector>

#include "command_internal.h"
#include "editor_state.h"
#include "host/ap/dbapserv.h"
#include "host/ed/cmdline.h"
#include "host/ed/coords.h"
#include "host/ed/sysvar.h"
#include "host/rb/resbuf.h"
#include "host/sim/ed.h"
#include "host/sim/sim.h"

namespace host::ed {
namespace {

struct Commands {
    int undoDepth = 0;
    int undoMarks = 0;
    std::vector<std::wstring> log;
};

Commands& commands()
{
    static Commands c;
    return c;
}

// ---- ZOOM -------------------------------------------------------------------------------

// Makes the view show the world box (its corners seen in display coordinates), fitted to
// the window's shape.
void showWorldBox(const double lo[3], const double hi[3])
{
    double dmin[2] = {1e300, 1e300}, dmax[2] = {-1e300, -1e300};
    for (int k = 0; k < 8; ++k) {
        const double w[3] = {(k & 1) ? hi[0] : lo[0], (k & 2) ? hi[1] : lo[1], (k & 4) ? hi[2] : lo[2]};
        double d[3];
        convert(w, kWorld, kDisplay, false, d);
        for (int i = 0; i < 2; ++i) {
            dmin[i] = std::min(dmin[i], d[i]);
            dmax[i] = std::max(dmax[i], d[i]);
        }
    }
    View& v = editor().view;
    const double width = dmax[0] - dmin[0], height = dmax[1] - dmin[1];
    double fit = std::max(height, width * v.heightPx / v.widthPx);
    if (!(fit > 1e-10))
        fit = v.height;  // a single point: keep the size, centre on it
    rememberView();
    v.centre[0] = (dmin[0] + dmax[0]) / 2;
    v.centre[1] = (dmin[1] + dmax[1]) / 2;
    v.height = fit;
}

bool drawingBox(bool withLimits, double lo[3], double hi[3])
{
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    bool have = false;
    if (db && db->updateExt() == Acad::eOk) {
        const AcGePoint3d a = db->extmin(), b = db->extmax();
        if (a.x <= b.x && a.y <= b.y && a.z <= b.z) {
            lo[0] = a.x, lo[1] = a.y, lo[2] = a.z;
            hi[0] = b.x, hi[1] = b.y, hi[2] = b.z;
            have = true;
        }
    }
    if (have && !withLimits)
        return true;
    resbuf lmin{}, lmax{};
    if (acedGetVar(L"LIMMIN", &lmin) != RTNORM || acedGetVar(L"LIMMAX", &lmax) != RTNORM)
        return have;
    if (!have) {
        lo[0] = lmin.resval.rpoint[0], lo[1] = lmin.resval.rpoint[1], lo[2] = 0;
        hi[0] = lmax.resval.rpoint[0], hi[1] = lmax.resval.rpoint[1], hi[2] = 0;
        return true;
    }
    lo[0] = std::min(lo[0], lmin.resval.rpoint[0]);
    lo[1] = std::min(lo[1], lmin.resval.rpoint[1]);
    hi[0] = std::max(hi[0], lmax.resval.rpoint[0]);
    hi[1] = std::max(hi[1], lmax.resval.rpoint[1]);
    return true;
}

int zoom(const std::vector<Item>& items)
{
    if (items.size() < 2 || !items[1].isText())
        return RTERROR;
    const std::wstring option = items[1].word();
    auto is = [&](const wchar_t* shortForm, const wchar_t* longForm) {
        return option == shortForm || option == longForm;
    };
    if (is(L"E", L"EXTENTS") || is(L"A", L"ALL")) {
        double lo[3], hi[3];
        if (!drawingBox(is(L"A", L"ALL"), lo, hi))
            return RTERROR;
        showWorldBox(lo, hi);
        return RTNORM;
    }
    if (is(L"P", L"PREVIOUS")) {
        auto& e = editor();
        if (e.previousViews.empty()) {
            acutPrintf(L"\n没有保存上一个视图。");
            return RTNORM;
        }
        e.view = e.previousViews.back();
        e.previousViews.pop_back();
        return RTNORM;
    }
    if (is(L"W", L"WINDOW")) {
        if (items.size() < 4 || !items[2].isPoint() || !items[3].isPoint())
            return RTERROR;
        double a[3], b[3];
        convert(items[2].p, kUser, kWorld, false, a);
        convert(items[3].p, kUser, kWorld, false, b);
        const double lo[3] = {std::min(a[0], b[0]), std::min(a[1], b[1]), std::min(a[2], b[2])};
        const double hi[3] = {std::max(a[0], b[0]), std::max(a[1], b[1]), std::max(a[2], b[2])};
        showWorldBox(lo, hi);
        return RTNORM;
    }
    if (is(L"C", L"CENTER")) {
        if (items.size() < 4 || !items[2].isPoint())
            return RTERROR;
        double h = 0;
        if (items[3].isText()) {
            wchar_t* end = nullptr;
            h = std::wcstod(items[3].text.c_str(), &end);
            if (!end || *end)
                return RTERROR;
        } else if (items[3].type == RTREAL || items[3].type == RTSHORT || items[3].type == RTLONG) {
            h = items[3].number;
        } else {
            return RTERROR;
        }
        if (!(h > 0) || !std::isfinite(h))
            return RTERROR;
        double d[3];
        convert(items[2].p, kUser, kDisplay, false, d);
        rememberView();
        editor().view.centre[0] = d[0];
        editor().view.centre[1] = d[1];
        editor().view.height = h;
        return RTNORM;
    }
    return RTERROR;
}

// ---- UNDO -------------------------------------------------------------------------------

int undo(const std::vector<Item>& items)
{
    if (items.size() < 2 || !items[1].isText())
        return RTERROR;
    const std::wstring option = items[1].word();
    Commands& c = commands();
    if (option == L"BE" || option == L"BEGIN") {
        ++c.undoDepth;
        return RTNORM;
    }
    if (option == L"E" || option == L"END") {
        if (c.undoDepth > 0)
            --c.undoDepth;
        return RTNORM;
    }
    if (option == L"M" || option == L"MARK") {
        ++c.undoMarks;
        return RTNORM;
    }
    host::sim::notImplemented("UNDO with this option");
    return RTERROR;
}

int run(const std::vector<Item>& items)
{
    int status = RTNORM;
    if (host::sim::takeFault(host::sim::Fault::HostCommand, status))
        return status;
    if (items.empty() || !items[0].isText())
        return RTERROR;
    std::wstring line = items[0].word();
    for (std::size_t i = 1; i < items.size(); ++i)
        line += L" " + items[i].echo();
    commands().log.push_back(line);

    resbuf echo{};
    if (acedGetVar(L"CMDECHO", &echo) == RTNORM && echo.resval.rint == 1) {
        std::wstring shown = L"\n命令: " + items[0].text;
        for (std::size_t i = 1; i < items.size(); ++i)
            shown += L" " + items[i].echo();
        host::sim::record(host::sim::Shown::CommandLine, shown);
    }

    const std::wstring name = items[0].word();
    if (name == L"ZOOM" || name == L"Z")
        return zoom(items);
    if (name == L"UNDO")
        return undo(items);
    if (name == L"PEDIT")
        return pedit(items);
    if (isConstructCommand(name))
        return construct(name, items);
    host::sim::notImplemented(("host command " + std::string(name.begin(), name.end())).c_str());
    return RTERROR;
}

}  // namespace

void resetCommands()
{
    commands() = Commands{};
}

}  // namespace host::ed

int acedCommand(int rtype, ...)
{
    std::vector<host::ed::Item> items;
    va_list args;
    va_start(args, rtype);
    bool ok = true;
    for (int type = rtype; type != 0 && type != RTNONE && ok; type = va_arg(args, int)) {
        resbuf rb{};
        rb.restype = static_cast<short>(type);
        switch (type) {
        case RTSTR: rb.resval.rstring = const_cast<ACHAR*>(va_arg(args, const ACHAR*)); break;
        case RTPOINT:
        case RT3DPOINT: {
            const ads_real* p = va_arg(args, const ads_real*);
            if (!p) {
                ok = false;
                break;
            }
            for (int i = 0; i < 3; ++i)
                rb.resval.rpoint[i] = i == 2 && type == RTPOINT ? 0.0 : p[i];
            break;
        }
        case RTREAL:
        case RTANG: rb.resval.rreal = va_arg(args, double); break;
        case RTSHORT: rb.resval.rint = static_cast<short>(va_arg(args, int)); break;
        case RTLONG: rb.resval.rlong = static_cast<LONG>(va_arg(args, int)); break;
        case RTENAME:
        case RTPICKS: {
            const std::int64_t* n = va_arg(args, const std::int64_t*);
            if (!n) {
                ok = false;
                break;
            }
            rb.resval.rlname[0] = n[0];
            rb.resval.rlname[1] = n[1];
            break;
        }
        default: ok = false; break;
        }
        host::ed::Item item;
        if (ok && (ok = host::ed::itemOf(rb, item)))
            items.push_back(item);
    }
    va_end(args);
    if (!ok)
        return RTERROR;
    return host::ed::run(items);
}

int acedCmd(const resbuf* rbp)
{
    std::vector<host::ed::Item> items;
    for (const resbuf* rb = rbp; rb; rb = rb->rbnext) {
        host::ed::Item item;
        if (!host::ed::itemOf(*rb, item))
            return RTERROR;
        items.push_back(item);
    }
    return host::ed::run(items);
}

namespace host::sim {

int undoGroupDepth()
{
    return host::ed::commands().undoDepth;
}

int undoMarks()
{
    return host::ed::commands().undoMarks;
}

std::vector<std::wstring> commandsRun()
{
    return host::ed::commands().log;
}

}  // namespace host::sim
