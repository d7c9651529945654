// AcDbHatch: a filled or patterned area bounded by loops.
//
// A loop is a closed path of vertices and bulges in the hatch's plane (coordinates in
// that plane, as for polylines; bulges as there), with loop type flags. Loops made from
// boundary objects keep the objects' ids and the path the host took from them (closed
// polylines and circles give a path; other objects none).
#pragma once

#include "host/db/dbentity.h"
#include "host/win/cstring.h"

class AcDbHatch : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbHatch);
    enum HatchLoopType {
        kDefault = 0, kExternal = 1, kPolyline = 2, kDerived = 4, kTextbox = 8, kOutermost = 0x10,
        kNotClosed = 0x20, kSelfIntersecting = 0x40, kTextIsland = 0x80, kDuplicate = 0x100,
    };
    enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
    enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };

    AcDbHatch();
    ~AcDbHatch() override;

    int numLoops() const;
    // A loop of vertices and bulges (bulges may be empty for straight sides; otherwise
    // one per vertex); eInvalidInput for fewer than 2 vertices or a bulge count that does
    // not match.
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
    // A loop from boundary objects (closed polylines and circles of the hatch's plane).
    Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& objects);
    Acad::ErrorStatus insertLoopAt(int index, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges);
    // The loop's flags and path (vertices and bulges cleared first); eInvalidIndex.
    Acad::ErrorStatus getLoopAt(int index, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                AcGeDoubleArray& bulges) const;
    Acad::ErrorStatus getAssocObjIdsAt(int index, AcDbObjectIdArray& ids) const;
    Adesk::Int32 loopTypeAt(int index) const;
    Acad::ErrorStatus removeLoopAt(int index);

    HatchPatternType patternType() const;
    const ACHAR* patternName() const;
    Acad::ErrorStatus setPattern(HatchPatternType type, const ACHAR* name);
    double patternScale() const;
    Acad::ErrorStatus setPatternScale(double scale);
    double patternAngle() const;
    Acad::ErrorStatus setPatternAngle(double angle);
    bool isSolidFill() const;
    HatchStyle hatchStyle() const;
    Acad::ErrorStatus setHatchStyle(HatchStyle style);
    bool associative() const;
    Acad::ErrorStatus setAssociative(bool on);
    double elevation() const;
    Acad::ErrorStatus setElevation(double e);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // Nothing to compute for display in this host; always eOk.
    Acad::ErrorStatus evaluateHatch(bool underEstimateNumLines = false);
    // The area of the outermost loops less their holes (loops inside others subtract).
    Acad::ErrorStatus getArea(double& area) const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    struct Loop {
        Adesk::Int32 type = kDefault;
        AcGePoint2dArray vertices;
        AcGeDoubleArray bulges;  // one per vertex
        AcDbObjectIdArray objects;
        bool operator==(const Loop& l) const { return type == l.type && vertices == l.vertices; }
    };
    AcArray<Loop> m_loops;
    HatchPatternType m_patternType = kPreDefined;
    CString m_patternName = L"SOLID";
    double m_scale = 1.0, m_angle = 0.0, m_elevation = 0.0;
    HatchStyle m_style = kNormal;
    bool m_associative = false;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
};
