// Drag previews for the drawing commands: a three-point arc from a fixed start point
// (CQzArcJig) and a circle about a fixed centre (CQzCircleJig).
//
// Both remember the last value their samplers saw in process-wide memory shared by every
// jig of the kind (one point per arc stage, one radius): a first sample equal to it
// answers kNoChange, so the preview does not flicker between one jig and the next. The
// jigs always keep what the user picked and bring their entity up to date before doIt
// returns, so that memory never leaves a jig with a stale entity. Points are world
// coordinates, drawing units.
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::geo {

class QZBASE_API CQzArcJig : public AcEdJig {
public:
    // The arc will start at `start`.
    explicit CQzArcJig(const AcGePoint3d& start);
    // Deletes the arc when the jig still holds it.
    ~CQzArcJig() override;
    // A copy would share the dragged arc.
    CQzArcJig(const CQzArcJig&) = delete;
    CQzArcJig& operator=(const CQzArcJig&) = delete;

    // Drags the middle point, then the end point, with the prompt "\n输入中间一个点: ".
    // kCancel in either drag deletes the arc at once and is answered; otherwise the
    // status of the second drag, with the arc through the three points (in plan, z 0)
    // held by the jig.
    DragStatus doIt();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    // The arc being dragged (owned by the jig; null when it holds none).
    AcDbEntity* entity() const override;

    // The end point picked.
    AcGePoint3d& GetLastPT();
    // The signed bulge of the path start -> middle -> end: tan(sweep / 4), positive when
    // the path turns counter-clockwise in plan. 1 with the bulge; 0 (bulge 0) without an
    // arc, for three collinear points, or after a caught exception.
    int GetBugle(double& bulge);
    // The layer the arc goes on in GetObjID (empty: the current layer).
    void SetLayName(CString name);
    // Puts the arc into the current space (on the layer of SetLayName, created with
    // colour index 7 when absent) and hands it to the database; the id, null when the
    // jig held no arc or the append failed (the arc is then deleted).
    AcDbObjectId GetObjID();

private:
    CString m_strLayName;
    AcDbArc* m_pArc = nullptr;  // owned until GetObjID or a cancel
    AcDbObjectId m_id;
    int m_nStage = 0;
    AcGePoint3d m_ptStart;
    AcGePoint3d m_ptMid;
    AcGePoint3d m_ptEnd;
    bool m_bHasArc = false;  // the three points made an arc at the last update
};

class QZBASE_API CQzCircleJig : public AcEdJig {
public:
    explicit CQzCircleJig(const AcGePoint3d& centre);
    // The circle is never deleted here: it is the database's after doIt, or was deleted
    // by a cancel.
    ~CQzCircleJig() override;
    // A copy would share the dragged circle.
    CQzCircleJig(const CQzCircleJig&) = delete;
    CQzCircleJig& operator=(const CQzCircleJig&) = delete;

    // Replaces the prompt ("\n请拾取一点(确定半径): " at first); an empty text gives 0 and
    // keeps it, otherwise 1.
    int SetPickRadiusPromp(const CString& prompt);
    // Drags the radius. kCancel deletes the circle; any other status puts the circle,
    // with the radius picked, into the current space. The drag status.
    DragStatus doIt();
    DragStatus sampler() override;
    Adesk::Boolean update() override;
    AcDbEntity* entity() const override;
    // The id of the circle put into the drawing (null after a cancel or a failed append).
    AcDbObjectId GetObjID();

private:
    CString m_strText;
    AcDbCircle* m_pCircle = nullptr;
    AcDbObjectId m_id;
    AcGePoint3d m_ptCenter;
    double m_dRadius = 0.0;
    CString m_strPrompt;
};

}  // namespace QzCls::geo
