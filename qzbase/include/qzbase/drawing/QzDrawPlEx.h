// Two variants of the polyline command CDrawPLine: CDrawPlEx records an elevation for
// every vertex (key H changes the current one), CDrawPlArrowIndicate shows an arrow on
// the left of the last segment while the user draws.
#pragma once

#include "qzbase/drawing/QzDrawPLine.h"

class QZBASE_API CDrawPlEx : public CDrawPLine {
public:
    // height: the elevation of the vertices until the user changes it with H.
    CDrawPlEx(double height, int eraseFlag, DWORD style);
    ~CDrawPlEx() override;
    CDrawPlEx(const CDrawPlEx& other) = default;
    CDrawPlEx& operator=(const CDrawPlEx& other) = default;

    // Every vertex's elevation in vertex order (heights emptied first): 1; 0 with an empty
    // output when there is no vertex.
    int GetHight(AcGeDoubleArray& heights) const;

protected:
    int PreInitStartkey(CKeyInfoArray& keys) override;
    int PreInitNexkey(CKeyInfoArray& keys) override;
    // The base's; the new vertex takes the current height.
    int AddPt(const AcGePoint3d& pt) override;
    // The base's; the last height goes with the vertex.
    int RemoveLast() override;
    // The base's; the heights go with the figure.
    void Clear() override;
    // Key H: asks for the new current height ("\n 请输入标高,默认<%.1f>"); Enter keeps it.
    int KeyHight();

    AcGeDoubleArray m_arrHight;
    double m_dCurHight = 0.0;
};

class QZBASE_API CDrawPlArrowIndicate : public CDrawPLine {
public:
    explicit CDrawPlArrowIndicate(int eraseFlag = 0, DWORD style = 0x101111);
    // Erases the arrow shown.
    ~CDrawPlArrowIndicate() override;
    CDrawPlArrowIndicate(const CDrawPlArrowIndicate& other) = default;
    CDrawPlArrowIndicate& operator=(const CDrawPlArrowIndicate& other) = default;

    // Draws the arrow for the last segment again (nothing changes below 2 vertices). 1.
    int ArrowIndicate();
    // Replaces the arrow shown by one whose shaft runs from base + 1000 * direction to
    // base + 3500 * direction (width 200) with a head at its far end (drawing units).
    void DrawOutArrow(AcGePoint3d base, AcGeVector3d direction);

protected:
    int AddPt(const AcGePoint3d& pt) override;
    int RemoveLast() override;
    // The base's; an arc's arrow is drawn again once its bulge is set.
    int DrawArcSeg(const AcGePoint3d& from, const AcGePoint3d& to, double bulge, AcDbObjectId& id) override;

    AcDbObjectIdArray m_arrArrowIds;  // shaft, head; empty when none is shown
};
