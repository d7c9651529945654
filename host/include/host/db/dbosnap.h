// Custom object snaps: the per-entity snap information a module attaches to entity
// classes as protocol extension, the snap mode that names it, and the host's manager
// of custom modes.
//
// The host snaps with every active custom mode: for the entity under the cursor it asks
// the entity's class (or its nearest ancestor) for the protocol extension object of the
// mode's entityOsnapClass(), and when that is an AcDbCustomOsnapInfo, asks it for snap
// points. The manager does not own modes; the snap information attached to a class is
// not owned by the class either: whoever adds them removes them before deleting them.
#pragma once

#include "host/db/errorstatus.h"
#include "host/ge/curve.h"
#include "host/ge/matrix.h"
#include "host/ge/point.h"
#include "host/rx/acarray.h"
#include "host/rx/adesk.h"
#include "host/rx/rxobject.h"

class AcDbEntity;
class AcGiGlyph;

// Snap points of one kind of entity for one custom mode.
class AcDbCustomOsnapInfo : public AcRxObject {
public:
    ACRX_DECLARE_MEMBERS(AcDbCustomOsnapInfo);

    // Appends the snap points (world) of the picked entity, open for read, to snapPoints
    // (and snap curves to snapCurves, owned by the caller then). pickPoint is the cursor
    // point and lastPoint the last point of the prompt, both world; viewXform maps world
    // to display coordinates. The host ignores every point when the answer is not eOk.
    virtual Acad::ErrorStatus getOsnapInfo(AcDbEntity* pickedObject, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcArray<AcGePoint3d>& snapPoints,
                                           AcArray<int>& geomIdsForPts, AcArray<AcGeCurve3d*>& snapCurves,
                                           AcArray<int>& geomIdsForLines) = 0;
};

// One custom snap mode: its names, the protocol class of its snap information, its
// glyph (owned by the mode) and its tooltip.
class AcDbCustomOsnapMode {
public:
    virtual ~AcDbCustomOsnapMode();
    virtual const ACHAR* localModeString() const = 0;
    virtual const ACHAR* globalModeString() const = 0;
    virtual const AcRxClass* entityOsnapClass() const = 0;
    virtual AcGiGlyph* glyph() const = 0;
    virtual const ACHAR* tooltipString() const = 0;
};

// The host's custom snap modes. A mode text names a mode when it equals, without regard
// to case, the global name (text starting with "_") or the local name (any other text).
class AcDbCustomOsnapManager {
public:
    virtual ~AcDbCustomOsnapManager();
    // Adds the mode, inactive. eOk; eInvalidInput for null or a mode without names;
    // eDuplicateKey (nothing added) for a mode already added or one whose global or
    // local name a mode added before has.
    virtual Acad::ErrorStatus addCustomOsnapMode(AcDbCustomOsnapMode* pMode) = 0;
    // Removes the mode (active or not). eOk; eKeyNotFound for a mode not added.
    virtual Acad::ErrorStatus removeCustomOsnapMode(AcDbCustomOsnapMode* pMode) = 0;
    // eOk (also when already in that state); eKeyNotFound for a text naming no mode.
    virtual Acad::ErrorStatus activateOsnapMode(const ACHAR* modeStr) = 0;
    virtual Acad::ErrorStatus deactivateOsnapMode(const ACHAR* modeStr) = 0;
    // True when the text names an active mode.
    virtual Adesk::Boolean modeIsActive(const ACHAR* modeStr) = 0;
};

// The host's manager; never null. Owned by the host.
AcDbCustomOsnapManager* acdbCustomOsnapManager();
