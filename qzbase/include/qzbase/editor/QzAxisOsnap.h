// The axis-grid object snap: a custom snap mode ("_THIrd") that offers, on a picked
// line or arc, the nearest stored intersection of two axis entities (layers "QZ_轴网"
// and "QZ_轴网Aid") and the foot of the perpendicular from the last point, and a point
// filter that accepts only object-snapped points near the cursor while the snap runs.
//
// CManageQZOsnap is a module singleton: sibling modules switch it on, choose the snap
// kinds, start, refresh and end it; CHideQZOsnap suspends it while objects are picked;
// the module registers CAxisOsnapInfo's class at load and releases the manager at
// unload. Host main thread only.
#pragma once

#include <vector>

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

// Snap kinds, bits of one int. 0x01 is accepted and stored but selects nothing.
enum {
    kAxisSnapIntersection = 0x20,   // the stored axis intersection nearest the pick point
    kAxisSnapPerpendicular = 0x80,  // the foot of the perpendicular from the last point
};

class CQzInputPointFilter;
class CAxisOsnapInfo;
class CQzOsnapMode;

// The snap's glyph: two circles (radii 200.0 and 100.0 drawing units) about its
// location, which the host gives in display coordinates.
class QZBASE_API CAxisOsnapGraph : public AcGiGlyph {
public:
    CAxisOsnapGraph();
    ~CAxisOsnapGraph() override;
    CAxisOsnapGraph(const CAxisOsnapGraph& other);
    CAxisOsnapGraph& operator=(const CAxisOsnapGraph& other);

    // Stores the point; eOk.
    Acad::ErrorStatus setLocation(const AcGePoint3d& dcsPoint) override;

protected:
    void subViewportDraw(AcGiViewportDraw* vd) override;

private:
    AcGePoint3d m_ptLocation;
};

// The custom snap mode: local name "THIrd", global name "_THIrd", tooltip "交点/垂足".
// It owns its glyph.
class QZBASE_API CQzOsnapMode : public AcDbCustomOsnapMode {
public:
    CQzOsnapMode();
    ~CQzOsnapMode() override;
    // A copy owns a glyph of its own at the same location.
    CQzOsnapMode(const CQzOsnapMode& other);
    CQzOsnapMode& operator=(const CQzOsnapMode& other);

    const ACHAR* localModeString() const override;
    const ACHAR* globalModeString() const override;
    // The class of CAxisOsnapInfo (null before CAxisOsnapInfo::rxInit).
    const AcRxClass* entityOsnapClass() const override;
    AcGiGlyph* glyph() const override;
    const ACHAR* tooltipString() const override;

private:
    CAxisOsnapGraph* m_pGlyph;
};

// The snap information attached to every entity class (protocol extension of
// AcDbEntity): the snap kinds and the stored intersection points (world).
class QZBASE_API CAxisOsnapInfo : public AcDbCustomOsnapInfo {
public:
    // The registered class "CAxisOsnapInfo", looked up by name once and kept; null
    // before rxInit.
    static AcRxClass* desc();
    AcRxClass* isA() const override;
    // Registers the class under "AcDbCustomOsnapInfo"; nothing when this module's class
    // is registered already; stops the host with "Class mismatch" when another class
    // holds the name.
    static void rxInit();

    CAxisOsnapInfo();
    ~CAxisOsnapInfo() override;

    // On a line or an arc: the nearest stored point (bit 0x20; the first of equally near
    // points) and the perpendicular foot from lastPoint when it lies on the curve (bit
    // 0x80). Nothing on other entities or while no point is stored. Always eOk.
    Acad::ErrorStatus getOsnapInfo(AcDbEntity* pickedObject, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                   AcArray<int>& geomIdsForPts, AcArray<AcGeCurve3d*>& snapCurves,
                                   AcArray<int>& geomIdsForLines) override;

    void SetOsnapMode(int mode);
    int GetOsnapMode() const { return m_nOsnapMode; }
    // Replaces the stored points by the given ones (world).
    void SetAxisPts(const AcGePoint3dArray& points);
    const AcGePoint3dArray& GetAxisPts() const { return m_arrAxisPt; }

private:
    int m_nOsnapMode;
    AcGePoint3dArray m_arrAxisPt;
};

// The point filter: while active it lets through only object-snapped points within
// 300.0 drawing units of the cursor and makes the host ask again for any other point.
class QZBASE_API CQzInputPointFilter : public AcEdInputPointFilter {
public:
    CQzInputPointFilter();
    ~CQzInputPointFilter() override;
    CQzInputPointFilter(const CQzInputPointFilter& other);
    CQzInputPointFilter& operator=(const CQzInputPointFilter& other);

    void SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }

    Acad::ErrorStatus processInputPoint(
        bool& changedPoint, AcGePoint3d& newPoint, bool& displayOsnapGlyph, bool& changedTooltipStr,
        ACHAR*& newTooltipString, bool& retry, AcGiViewportDraw* pDrawContext, AcApDocument* document,
        bool pointComputed, int history, const AcGePoint3d& lastPoint, const AcGePoint3d& rawPoint,
        const AcGePoint3d& grippedPoint, const AcGePoint3d& cartesianSnappedPoint,
        const AcGePoint3d& osnappedPoint, AcDb::OsnapMask osnapMask,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapModes, AcDb::OsnapMask osnapOverrides,
        const AcArray<AcDbCustomOsnapMode*>& customOsnapOverrides, const AcArray<AcDbObjectId>& apertureEntities,
        const AcDbObjectIdArrayArray& nestedApertureEntities, const AcArray<Adesk::GsMarker>& gsSelectionMark,
        const AcArray<AcDbObjectId>& keyPointEntities, const AcDbObjectIdArrayArray& nestedKeyPointEntities,
        const AcArray<Adesk::GsMarker>& keyPointGsSelectionMark, const AcArray<AcGeCurve3d*>& alignmentPaths,
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString) override;

private:
    bool m_bActive;
};

class CHideQZOsnap;

// The axis-grid snap manager (module singleton). Owns its filter, snap information and
// snap mode, each registered with the allocation tracker while it lives.
class QZBASE_API CManageQZOsnap {
public:
    // Makes the singleton on first use and answers it.
    static CManageQZOsnap* Instance();
    // Deletes the singleton when it exists (the module's unload does).
    static void Release();
    // 1 when the singleton exists, else 0; never makes it.
    static int CheckInstance();

    // The switched-on flag; nothing starts while it is 0.
    void SetQZOsnap(int on);
    int IsQZOsnap() const;
    // Snap kinds, kept AND 0xA1; the snap information gets the same value.
    void SetQZOsnapMode(int mode);
    int GetQZOsnapMode() const;
    // When switched on: registers and activates the filter, registers and activates the
    // snap mode, computes the intersections of the working database.
    void StartQZOsnap();
    // The filter becomes inactive and the snap mode is deactivated; both stay
    // registered, and a later CHideQZOsnap does not turn them back on.
    void EndQZOsnap();
    int IsHide() const;
    // Recomputes the stored intersection points of the axis entities of the database
    // (nothing while switched off or for null).
    void RefreshAxisPt(AcDbDatabase* pDb);

    // The resbuf as one selection-filter item on layer "QZ_轴网" / "QZ_轴网Aid": next
    // null, type 8, text pointing at the module's constant (the caller must not free it).
    void GetAxisFilter(resbuf* rb);
    void GetAxisAidFilter(resbuf* rb);
    // Appends the ids of the model-space entities on the two axis layers (exact names),
    // erased ones and those that cannot be opened skipped. Nothing for null.
    void GetAxisLines(AcDbDatabase* pDb, AcDbObjectIdArray& ids);

    CManageQZOsnap(const CManageQZOsnap&) = delete;
    CManageQZOsnap& operator=(const CManageQZOsnap&) = delete;

protected:
    friend class CHideQZOsnap;
    CManageQZOsnap();
    ~CManageQZOsnap();

    int IsRegisterFilter();
    void RegisterFilter();
    void ChangeFilter(int active);
    void RegisterAxisOsnap();
    void HideQZOsnap(int hide);

    static CManageQZOsnap* m_pInstance;

private:
    int m_nAllowMode;
    CQzInputPointFilter* m_pFilter;
    CAxisOsnapInfo* m_pOsnapInfo;
    CQzOsnapMode* m_pOsnapMode;
    int m_bQZOsnap;
    int m_nOsnapMode;
    int m_bHide;
    // Set by a start that ran, cleared by EndQZOsnap: only a running snap is restored
    // after a suspension.
    int m_bStarted;
    // The documents whose input point manager the filter was registered with.
    std::vector<AcApDocument*> m_filterDocs;
};

// Suspends the snap for its lifetime (object selection): when the snap is switched on,
// the filter becomes inactive and the mode is deactivated; the destructor restores the
// state it found (a snap already hidden stays hidden, one not running stays off).
class QZBASE_API CHideQZOsnap {
public:
    CHideQZOsnap();
    ~CHideQZOsnap();
    CHideQZOsnap(const CHideQZOsnap&) = default;
    CHideQZOsnap& operator=(const CHideQZOsnap&) = default;

    // No effect.
    void SetHidePerp(int hide);

private:
    int m_bQZOsnap;
    int m_bHide;
};
