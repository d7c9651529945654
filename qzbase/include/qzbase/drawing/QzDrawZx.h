// Three small interactive commands that a calling command constructs, runs and then asks
// for the result:
//
// - CDrawZx draws a centre line: a start point, then straight or arc segments point by
//   point, each drawn at once as a line or arc entity, with the keywords Arc, Close and
//   Undo. The result is one polyline (GetZxId) or its points and bulges (GetZxGeo). By
//   default it does not test the segments for crossings (SetCanInterSelf(0) turns the
//   test on).
// - CDrawRec asks for two opposite corners and draws a rectangle of four lines; GetId
//   joins them into one polyline.
// - CDrawCircle asks for a centre and drags the radius; the circle can then be turned
//   into two half arcs (GetIdArr) or into a closed polyline (GetId).
//
// A right-click in the drawing view acts as Enter during a centre-line run. Points are
// world coordinates in plan, drawing units; segments shorter than 1.0 are ignored.
#pragma once

#include <vector>

#include <host/arx.h>

#include "qzbase/frame/QZE.h"
#include "qzbase/frame/QzExport.h"

class QZBASE_API CDrawZx {
public:
    // Called with the start point, which it may change; any answer but 1 ends the run.
    typedef int (*StartPtCallBack)(AcGePoint3d& start);

    CDrawZx();
    // Releases the object only: the entities drawn stay in the drawing.
    virtual ~CDrawZx();
    CDrawZx(const CDrawZx& other);
    CDrawZx& operator=(const CDrawZx& other);

    // Runs the command: 1 when the user finished the centre line, 0 when the user
    // cancelled or a step failed (the segments of this run are then erased).
    int DoLxDraw();
    // A null pointer: 0. Otherwise it becomes the start callback: 1.
    int SetStartPtCallBack(StartPtCallBack callBack);
    // Replaces the next-point prompt text (the keyword list stays); an empty text: 0.
    int SetKeyWordPromp(const CString& prompt);
    // 1 (the default): segments are not tested; 0: a segment crossing the centre line is
    // refused, and one ending within 1.0 of the start point closes the figure there. 1.
    int SetCanInterSelf(int flag);
    // Called with every accepted point; 0 would end the run. Here it accepts every point.
    int DealWithInPutPt(AcGePoint3d& pt);
    // The ids of the segment entities in drawing order (replaces ids); true for some.
    bool getZxIdArr(AcDbObjectIdArray& ids);
    // Joins the segments into one polyline, which replaces them in the drawing. When they
    // fall into several pieces the first longest is kept when it is longer than 10.0 and
    // the other pieces are erased (all of them when none is that long: 0). 0 without
    // segments or when they cannot be joined (the segments then stay).
    int GetZxId(AcDbObjectId& id);
    // GetZxId, then the polyline's points and bulges, then the polyline is erased, so
    // nothing of the centre line is left in the drawing.
    int GetZxGeo(AcGePoint3dArray& points, AcGeDoubleArray& bulges);
    // The start point: 1 when a segment is held, else 0 (pt untouched).
    int GetStartPt(AcGePoint3d& pt);
    // The last point: 0 (pt untouched) when fewer than two points are held.
    int GetEndPt(AcGePoint3d& pt);

protected:
    // The id of the last segment: 0 when there is none.
    int GetPreEnt(AcDbObjectId& id);

private:
    int EraseZx();
    // Reference-point and reference-line input are not available: 0.
    int GetPtByPt(AcGePoint3d& pt);
    int GetPtByLine(AcGePoint3d& pt);
    // One arc dragged from `from`: RTNORM with the arc drawn, RTCAN, RTERROR, or the
    // segment's result (2 refused, 3 closed, 4 too short).
    int DrawArc(const AcGePoint3d& from, AcDbObjectId& id, AcGePoint3d& end);
    virtual QZE::EDrawRet_T DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge,
                                       AcDbObjectId& id);
    virtual QZE::EDrawRet_T DrawLineSeg(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectId& id);
    // The self-intersection rule for a new segment: 1 it may be drawn, 2 refused (a
    // message printed), 3 it closes the figure on the start point, 0 no curve.
    QZE::EDrawRet_T IsIntersectWith(const AcDbCurve* curve);
    // 1 when two curves meeting at the join point cross or overlap, else 0.
    int IntersectWithJoin(const AcDbCurve* c1, const AcDbCurve* c2, const AcGePoint3d& join);
    // 1 when two curves that should not meet come near each other (points found).
    int IntersectWithNoJoin(const AcDbCurve* c1, const AcDbCurve* c2, AcGePoint3dArray& points);
    // A copy of a line or arc enlarged at both ends (tracked; the caller owns it): 1.
    int GetNewCurve(const AcDbCurve* curve, AcDbCurve*& copy);
    // The closing tests against the segments before the last one.
    int ClosingCrossesOlder(const AcDbCurve* curve, const AcGePoint3d& free);

    // A plan box of a drawn segment, so that the rule opens only the segments near a
    // new one.
    struct SegBox {
        AcDbObjectId id;
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // The box of a line or arc, grown by what its enlarged copy adds (an unbounded box
    // when it cannot be measured).
    static SegBox BoxOf(const AcDbEntity* entity);
    void SyncBoxes();
    bool NearBox(std::size_t i, const SegBox& probe) const;

    AcDbObjectIdArray m_arrSegIds;
    AcGePoint3d m_ptStart;
    AcGePoint3dArray m_arrPoints;
    StartPtCallBack m_pStartCallBack = nullptr;
    CString m_strKeyWordPromp;
    int m_bCanInterSelf = 1;
    std::vector<SegBox> m_boxes;  // follows m_arrSegIds
};

class QZBASE_API CDrawRec {
public:
    CDrawRec();
    ~CDrawRec();
    CDrawRec(const CDrawRec& other);
    CDrawRec& operator=(const CDrawRec& other);

    // An empty text: 0; otherwise it replaces the prompt: 1.
    int SetFirstPromp(const CString& prompt);
    int SetSecondPromp(const CString& prompt);
    // Asks for a corner, then for the opposite corner, and draws the four lines: 1; 0 when
    // either answer is not a point (nothing is drawn) or the lines could not be made.
    int DoDrawRec();
    // The four line ids (ids emptied first): 1, or 0 when none are held.
    int GetIdArr(AcDbObjectIdArray& ids);
    // Joins the four lines into one polyline, which replaces them: 1. When the join
    // fails the lines stay: 0.
    int GetId(AcDbObjectId& id);

private:
    AcDbObjectIdArray m_arrSegIds;
    CString m_strFirstPromp;
    CString m_strSecondPromp;
};

class QZBASE_API CDrawCircle {
public:
    CDrawCircle();
    ~CDrawCircle();
    CDrawCircle(const CDrawCircle& other);
    CDrawCircle& operator=(const CDrawCircle& other);

    // An empty text: 0; otherwise it replaces the centre or radius prompt: 1.
    int SetPickCenterPtPromp(const CString& prompt);
    int SetRPromp(const CString& prompt);
    // Asks for the centre, drags the radius and puts the circle into the drawing: 1; 0
    // when the user cancelled or the circle could not be added.
    int DoDrawCircle();
    // Replaces the circle by its lower and upper half arcs (ids emptied first): 1.
    int GetIdArr(AcDbObjectIdArray& ids);
    // Replaces the circle by a closed two-vertex polyline: 1. When that cannot be made
    // the circle stays: 0.
    int GetId(AcDbObjectId& id);

private:
    AcDbObjectId m_idCircle;
    CString m_strCenterPromp;
    CString m_strRPromp;
};
