// The zoom guards: a temporary zoom to the drawing extents (CZoomE), a temporary zoom
// onto entities or points (CZoom), and the module singleton that zooms out to the
// extents once when entities lie outside the view (CZoomEByEnt).
//
// The guards run host ZOOM commands and are made inside a command of the calling
// module, where host commands may run.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

// One outstanding extents zoom at a time: the first CZoomE made while none is
// outstanding zooms to the extents; the first one destroyed while one is outstanding
// brings the previous view back. The others do nothing.
class QZBASE_API CZoomE {
public:
    CZoomE();
    ~CZoomE();
    CZoomE(const CZoomE&) = delete;
    CZoomE& operator=(const CZoomE&) = default;

    // 1 while an extents zoom is outstanding, else 0; shared by all instances.
    static int s_nCount;
};

// Zooms onto entities or points for the guard's life. The box is the entities' union
// extents widened by 30 drawing units in x and y on each side, or the points' extents
// as they are. With force the view becomes that box; without, the view is only widened
// as far as needed to show it. The previous view comes back at destruction when the
// view was changed.
class QZBASE_API CZoom {
public:
    CZoom(const AcDbObjectIdArray& ids, bool bForce);
    CZoom(const AcDbObjectId& id, bool bForce);
    CZoom(const AcGePoint3dArray& points, bool bForce);
    ~CZoom();
    CZoom(const CZoom&) = delete;
    CZoom& operator=(const CZoom&) = default;

    // The entities' union extents widened by (30, 30, 0) on each side: 1 with the
    // corners; 0, corners untouched, when the extents cannot be had (empty array, an
    // entity without extents, a caught exception, logged).
    static int GetZoomPt(const AcDbObjectIdArray& ids, AcGePoint3d& ptMin, AcGePoint3d& ptMax);
    // The points' extents: 1 with the corners; 0, corners untouched, for fewer than two
    // points or a caught exception (logged).
    static int GetZoomPt(const AcGePoint3dArray& points, AcGePoint3d& ptMin, AcGePoint3d& ptMax);

private:
    void ZoomTo(int haveBox, const AcGePoint3d& ptMin, const AcGePoint3d& ptMax);

    int m_nZoomed;  // 1 when the view was changed
    bool m_bForce;
};

// Zooms out to the drawing extents once, the first time entities are shown that lie
// outside the view, and keeps that zoom until the singleton is released.
class QZBASE_API CZoomEByEnt {
public:
    // The singleton, created (and registered with the allocation tracker) on first use.
    // Owned by the module; released at unload.
    static CZoomEByEnt* Instance();
    // Deletes the singleton when it exists. The previous view comes back when a
    // command is in progress; outside one (as at module unload) no host command may
    // run, so the pending zoom is dropped and the view stays as it is.
    static void Release();

    // 1 when the entities are in view or a zoom is pending already (nothing happens), or
    // after zooming to the extents; 0 after a caught exception (logged).
    int ShowMe(const AcDbObjectIdArray& ids);
    int ShowMe(const AcDbObjectId& id);

    // A copy would own the pending zoom twice.
    CZoomEByEnt(const CZoomEByEnt&) = delete;
    CZoomEByEnt& operator=(const CZoomEByEnt&) = delete;

private:
    CZoomEByEnt();
    ~CZoomEByEnt();
    int ShowUnlessInView(int inView);

    CZoomE* m_pZoomE;  // the pending zoom, owned; null when none

    static CZoomEByEnt* s_pZoomEByEnt;
};

}  // namespace QzCls::cad
