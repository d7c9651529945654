// The input point manager of a document and the point filter a module registers with
// it.
//
// While the user places a point with the cursor (hovering or clicking at a point
// prompt) the host computes the point (the object-snapped point when an object snap hit
// something, else the cursor point), then hands it to the document's current point
// filter, which may replace it, ask for the snap glyph and a tooltip, or make the host
// discard it and keep prompting (retry). Typed coordinates and keywords pass no filter.
#pragma once

#include "host/db/dbid.h"
#include "host/db/errorstatus.h"
#include "host/ge/curve.h"
#include "host/ge/point.h"
#include "host/rx/acarray.h"
#include "host/rx/adesk.h"
#include "host/rx/rxobject.h"

class AcApDocument;
class AcDbCustomOsnapMode;
class AcGiViewportDraw;

namespace AcDb {
// Running object snap modes, as bits of the host's object-snap mask.
enum OsnapMask {
    kOsMaskEnd = 0x1,
    kOsMaskMid = 0x2,
    kOsMaskCen = 0x4,
    kOsMaskNode = 0x8,
    kOsMaskQuad = 0x10,
    kOsMaskInt = 0x20,
    kOsMaskIns = 0x40,
    kOsMaskPerp = 0x80,
    kOsMaskTan = 0x100,
    kOsMaskNear = 0x200,
    kOsMaskQuick = 0x400,
    kOsMaskApint = 0x800,
};
}  // namespace AcDb

typedef AcArray<AcDbObjectIdArray> AcDbObjectIdArrayArray;

class AcEdInputPointFilter : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcEdInputPointFilter);
    ~AcEdInputPointFilter() override;

    // Called for each point the host computed from the cursor. The host passes whether a
    // point was computed, the drawing context (null when the host draws nothing), the
    // document, the last point of the prompt, the raw cursor point, the object-snapped
    // point (the world origin when no object snap hit anything), the running snap modes,
    // the entities in the aperture (first the one under the cursor), and the computed
    // point with its tooltip; all points are world. The filter answers through the
    // references: changedPoint with newPoint replaces the point; displayOsnapGlyph asks
    // for the snap glyph; changedTooltipStr with newTooltipString (owned by the filter,
    // valid until the next call) replaces the tooltip; retry makes the host discard the
    // point and keep prompting. The host starts every output at false / the computed
    // point / null. Its answer is not used.
    virtual Acad::ErrorStatus processInputPoint(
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
        const AcGePoint3d& computedPoint, const ACHAR* tooltipString) = 0;

protected:
    AcEdInputPointFilter() = default;
};

// One per document (AcApDocument::inputPointManager; the document owns it). It holds at
// most one point filter, which it does not own: whoever registers a filter revokes it
// before deleting it.
class AcEdInputPointManager {
public:
    virtual ~AcEdInputPointManager();
    // eOk (also for the filter registered already); eInvalidInput for null;
    // eIllegalReplacement, nothing changed, while another filter is registered.
    virtual Acad::ErrorStatus registerPointFilter(AcEdInputPointFilter* pFilter) = 0;
    // Removes the current filter. eOk; eNotApplicable when none is registered.
    virtual Acad::ErrorStatus revokePointFilter() = 0;
    // The registered filter, or null.
    virtual AcEdInputPointFilter* currentPointFilter() const = 0;
};
