// The view and coordinates of the drawing window: conversions, visible window, cursor,
// zooms and the display refresh.
#include "qzbase/editor/QzView.h"

#include <algorithm>
#include <cmath>

#include "qzbase/editor/QzCloseCmdEcho.h"
#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/frame/QzSysVar.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace QzFun::cad {
namespace {

enum CoordSys { kWcs = 0, kCcs = 1, kDcs = 2 };

// acedTrans between two systems given by code; the point as given when the host cannot
// convert it.
AcGePoint3d Trans(const AcGePoint3d& pt, int from, int to, int disp = 0)
{
    resbuf rbFrom{};
    rbFrom.restype = RTSHORT;
    rbFrom.resval.rint = static_cast<short>(from);
    resbuf rbTo{};
    rbTo.restype = RTSHORT;
    rbTo.resval.rint = static_cast<short>(to);
    ads_point in = {pt.x, pt.y, pt.z};
    ads_point out = {pt.x, pt.y, pt.z};
    acedTrans(in, &rbFrom, &rbTo, disp, out);
    return AcGePoint3d(out[X], out[Y], out[Z]);
}

AcGePoint2d Trans(const AcGePoint2d& pt, int from, int to)
{
    const AcGePoint3d r = Trans(AcGePoint3d(pt.x, pt.y, 0.0), from, to);
    return AcGePoint2d(r.x, r.y);
}

// Runs "._zoom" with the items after it (texts, or corners as 3D points) through
// acedCmd; nothing runs when the list cannot be built.
void RunZoom(resbuf* options)
{
    resbuf* list = acutBuildList(RTSTR, L"._zoom", 0);
    if (!list || !options) {
        acutRelRb(list);
        acutRelRb(options);
        return;
    }
    list->rbnext = options;
    acedCmd(list);
    acutRelRb(list);
}

// Sets the current view on the UCS box from lower to upper (z 0), centred on centre,
// with the view direction, target, twist and lens length of the current view. The
// record's height and width are those of the box's four corners on screen, so the whole
// box is shown also when the UCS is turned against the view.
void SetViewOnBox(const AcGePoint3d& centre, const AcGePoint3d& upper, const AcGePoint3d& lower)
{
    const AcGePoint2d corners[4] = {
        CcsToDcs(AcGePoint2d(upper.x, upper.y)), CcsToDcs(AcGePoint2d(lower.x, lower.y)),
        CcsToDcs(AcGePoint2d(upper.x, lower.y)), CcsToDcs(AcGePoint2d(lower.x, upper.y))};
    double minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const AcGePoint2d& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    const double height = maxY - minY, width = maxX - minX;
    if (!(height > 0) || !(width > 0))
        return;

    AcGePoint3d viewDir, target;
    getSysVar(L"VIEWDIR", viewDir);
    getSysVar(L"TARGET", target);
    double lensLength = 50.0, twist = 0.0, frontZ = 0.0, backZ = 0.0;
    getSysVar(L"LENSLENGTH", lensLength);
    getSysVar(L"VIEWTWIST", twist);
    int tileMode = 1, cvport = 2;
    getSysVar(L"TILEMODE", tileMode);
    getSysVar(L"CVPORT", cvport);
    const bool paperSpace = tileMode == 0 && cvport == 1;
    if (!paperSpace) {
        getSysVar(L"FRONTZ", frontZ);
        getSysVar(L"BACKZ", backZ);
    }
    // VIEWDIR is a direction in the UCS: converted without the UCS origin.
    const AcGePoint3d dir = Trans(viewDir, kCcs, kWcs, 1);

    AcDbViewTableRecord view;
    view.setCenterPoint(CcsToDcs(AcGePoint2d(centre.x, centre.y)));
    view.setHeight(height);
    view.setWidth(width);
    view.setViewDirection(AcGeVector3d(dir.x, dir.y, dir.z));
    view.setLensLength(lensLength);
    view.setViewTwist(twist);
    view.setPerspectiveEnabled(false);
    view.setFrontClipEnabled(false);
    view.setBackClipEnabled(false);
    view.setFrontClipAtEye(false);
    view.setIsPaperspaceView(paperSpace);
    view.setFrontClipDistance(frontZ);
    view.setBackClipDistance(backZ);
    view.setTarget(Trans(target, kCcs, kWcs));
    acedSetCurrentView(&view, nullptr);
}

// A window zoom on the box of two world points: the box's corners are taken into the UCS
// and the zoom window is their UCS box, which holds the whole world box.
void ZoomOnWorldBox(const AcGePoint3d& minPt, const AcGePoint3d& maxPt)
{
    const AcGePoint3d world[4] = {minPt, maxPt, AcGePoint3d(minPt.x, maxPt.y, 0.0),
                                  AcGePoint3d(maxPt.x, minPt.y, 0.0)};
    AcGePoint3d lo = WcsToCcs(AcGePoint3d(minPt.x, minPt.y, 0.0)), hi = lo;
    for (const AcGePoint3d& w : world) {
        const AcGePoint3d u = WcsToCcs(AcGePoint3d(w.x, w.y, 0.0));
        lo.set(std::min(lo.x, u.x), std::min(lo.y, u.y), 0.0);
        hi.set(std::max(hi.x, u.x), std::max(hi.y, u.y), 0.0);
    }
    ZoomW(lo, hi);
}

}  // namespace

AcGePoint3d CcsToDcs(const AcGePoint3d& pt) { return Trans(pt, kCcs, kDcs); }
AcGePoint2d CcsToDcs(const AcGePoint2d& pt) { return Trans(pt, kCcs, kDcs); }
AcGePoint3d DcsToCcs(const AcGePoint3d& pt) { return Trans(pt, kDcs, kCcs); }
AcGePoint2d DcsToCcs(const AcGePoint2d& pt) { return Trans(pt, kDcs, kCcs); }
AcGePoint3d CcsToWcs(const AcGePoint3d& pt) { return Trans(pt, kCcs, kWcs); }
AcGePoint2d CcsToWcs(const AcGePoint2d& pt) { return Trans(pt, kCcs, kWcs); }
AcGePoint3d WcsToCcs(const AcGePoint3d& pt) { return Trans(pt, kWcs, kCcs); }
AcGePoint2d WcsToCcs(const AcGePoint2d& pt) { return Trans(pt, kWcs, kCcs); }

void GetScreenPt(AcGePoint3d& lowerLeft, AcGePoint3d& upperRight)
{
    double height = 0.0;
    AcGePoint3d centre;
    AcGePoint2d screen;
    if (getSysVar(L"VIEWSIZE", height) != Acad::eOk || getSysVar(L"VIEWCTR", centre) != Acad::eOk ||
        getSysVar(L"SCREENSIZE", screen) != Acad::eOk)
        return;
    // A window without pixels has no aspect: nothing to answer.
    if (!(screen.x > 0) || !(screen.y > 0))
        return;
    const double width = screen.x / screen.y * height;
    lowerLeft.set(centre.x - width / 2, centre.y - height / 2, 0.0);
    upperRight.set(centre.x + width / 2, centre.y + height / 2, 0.0);
}

void GetCursorPt(AcGePoint3d& pt)
{
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    if (HWND wnd = adsw_acadDocWnd())
        ScreenToClient(wnd, &cursor);
    AcGePoint3d display;
    acedCoordFromPixelToWorld(CPoint(cursor), display);
    const AcGePoint3d world = Trans(display, kDcs, kWcs);
    pt.set(world.x, world.y, 0.0);
}

void CoordPtFromCADtoScreent(AcGePoint3d pt, CPoint& pixel)
{
    CPoint client;
    if (!acedCoordFromWorldToPixel(0, pt, client))
        return;
    if (HWND wnd = adsw_acadDocWnd())
        ClientToScreen(wnd, &client);
    pixel = client;
}

void ZoomCmdE()
{
    QzCls::cad::CCloseCmdEcho echo;
    RunZoom(acutBuildList(RTSTR, L"e", 0));
}

void ZoomCmdP()
{
    QzCls::cad::CCloseCmdEcho echo;
    RunZoom(acutBuildList(RTSTR, L"p", 0));
}

void ZoomCmdW(const AcGePoint3d& corner1, const AcGePoint3d& corner2)
{
    const ads_point p1 = {corner1.x, corner1.y, corner1.z};
    const ads_point p2 = {corner2.x, corner2.y, corner2.z};
    RunZoom(acutBuildList(RTSTR, L"W", RT3DPOINT, p1, RT3DPOINT, p2, 0));
}

void ZoomW(const AcGePoint3d& corner1, const AcGePoint3d& corner2)
{
    try {
        const AcGePoint3d centre((corner1.x + corner2.x) / 2, (corner1.y + corner2.y) / 2, 0.0);
        ZoomInCenter(centre, std::fabs(corner2.y - corner1.y), std::fabs(corner2.x - corner1.x));
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzView ZoomW 21/5/2008 10:12");
    }
}

void ZoomInCenter(const AcGePoint3d& centre, double height, double width)
{
    ZoomOnPt(centre, 0.5, height, width);
}

void ZoomOnPt(const AcGePoint3d& pt, double fraction, double height, double width)
{
    if (!(height >= 0) || !(width >= 0))
        return;
    const AcGePoint3d centre(pt.x + (0.5 - fraction) * width, pt.y + (0.5 - fraction) * height, 0.0);
    const AcGePoint3d upper(pt.x + width * (1 - fraction), pt.y + height * (1 - fraction), 0.0);
    const AcGePoint3d lower(pt.x - width * fraction, pt.y - height * fraction, 0.0);
    SetViewOnBox(centre, upper, lower);
}

int ZoomBy2Pt(const AcGePoint3d& corner1, const AcGePoint3d& corner2, bool force)
{
    try {
        AcDbExtents box;
        QzFun::geo::GetExtentBy2Pt(corner1, corner2, box);
        AcGePoint3d minPt = box.minPoint(), maxPt = box.maxPoint();
        if (!force) {
            AcGePoint3d lowerLeft, upperRight;
            GetScreemPt(lowerLeft, upperRight);
            const bool minIn = QzFun::geo::IsInRect(minPt, lowerLeft, upperRight) != 0;
            const bool maxIn = QzFun::geo::IsInRect(maxPt, lowerLeft, upperRight) != 0;
            if (minIn && maxIn)
                return 0;
            // The union of the visible window and the box, so no part of the view is lost.
            minPt.set(std::min(minPt.x, lowerLeft.x), std::min(minPt.y, lowerLeft.y), 0.0);
            maxPt.set(std::max(maxPt.x, upperRight.x), std::max(maxPt.y, upperRight.y), 0.0);
        }
        ZoomOnWorldBox(minPt, maxPt);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzView ZoomBy2Pt 21/5/2008 10:30");
        return 0;
    }
}

void FlashGraphics()
{
    AcApDocument* doc = curDoc();
    if (!doc)
        return;
    if (AcTransactionManager* tm = doc->transactionManager())
        tm->flushGraphics();
    acedUpdateDisplay();
}

}  // namespace QzFun::cad

namespace QzFun {

void RefreshDisplay()
{
    AcApDocument* doc = curDoc();
    if (!doc)
        return;
    if (AcTransactionManager* tm = doc->transactionManager()) {
        tm->queueForGraphicsFlush();
        tm->flushGraphics();
    }
    acedUpdateDisplay();
}

}  // namespace QzFun

namespace GUtility {

void ucs2wcs(double* pt)
{
    if (!pt)
        return;
    const AcGePoint3d w = QzFun::cad::CcsToWcs(AcGePoint3d(pt[X], pt[Y], pt[Z]));
    pt[X] = w.x;
    pt[Y] = w.y;
    pt[Z] = w.z;
}

}  // namespace GUtility
