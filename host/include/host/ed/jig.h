// AcEdJig: a drag preview. The host samples the cursor, the jig's sampler acquires a
// point, distance or angle from the sample, update moves the jig's entity, and the host
// draws again whatever entity() returns.
//
// drag() shows the display prompt (recorded as a prompt) and takes the scripted input:
// every cursor sample (host::sim::inputSample) runs sampler(); update() runs only when the
// sampler answered kNormal, and the entity is then drawn again (host::sim::jigPreviews
// records what was shown). The input that ends the drag (a pick, a typed value or
// keyword, Enter, Esc) is sampled the same way, and drag() answers the sampler's status:
// kNormal, kNoChange when the pick repeats the last value, kNull for Enter, kCancel for
// Esc (or no input left), kKW1 to kKW9 for the keywords of setKeywordList in list order.
// Enter is refused (a message, and the drag goes on) unless kNullResponseAccepted is set;
// a zero or negative distance is refused under kNoZeroResponseAccepted and
// kNoNegativeResponseAccepted. Points are given in the current UCS and acquired in world
// coordinates; without kAccept3dCoordinates their z is dropped (set to the UCS plane).
// Typed text: "x,y[,z]" is a point for acquirePoint, a number a distance for acquireDist
// and an angle in degrees for acquireAngle.
#pragma once

#include "host/db/dbid.h"
#include "host/ge/point.h"
#include "host/rb/adsdef.h"
#include "host/win/cstring.h"

class AcDbEntity;

class AcEdJig {
public:
    enum UserInputControls {
        kGovernedByOrthoMode = 0x000001,
        kNullResponseAccepted = 0x000002,
        kDontEchoCancelForCtrlC = 0x000004,
        kDontUpdateLastPoint = 0x000008,
        kNoDwgLimitsChecking = 0x000010,
        kNoZeroResponseAccepted = 0x000020,
        kNoNegativeResponseAccepted = 0x000040,
        kAccept3dCoordinates = 0x000080,
        kAcceptMouseUpAsPoint = 0x000100,
        kAnyBlankTerminatesInput = 0x000200,
        kInitialBlankTerminatesInput = 0x000400,
        kAcceptOtherInputString = 0x000800,
    };

    enum DragStatus {
        kModeless = -17,
        kNoChange = -6,
        kCancel = -4,
        kOther = -3,
        kNull = -1,
        kNormal = 0,
        kKW1 = 1,
        kKW2,
        kKW3,
        kKW4,
        kKW5,
        kKW6,
        kKW7,
        kKW8,
        kKW9,
    };

    AcEdJig();
    virtual ~AcEdJig();
    AcEdJig(const AcEdJig&) = default;
    AcEdJig& operator=(const AcEdJig&) = default;

    // Runs the drag loop (see the banner); the status of the input that ended it.
    DragStatus drag();
    // Called by drag() for every sample; the base answers kNull.
    virtual DragStatus sampler();
    // Called by drag() after a sampler answer kNormal; the base answers true.
    virtual Adesk::Boolean update();
    // The entity drawn as the preview; the jig owns it. The base answers null.
    virtual AcDbEntity* entity() const;
    // Appends entity() to the current space of the working database and closes it; the
    // database owns it then. The null id when there is no entity or the append failed.
    AcDbObjectId append();

    const ACHAR* dispPrompt() const;
    void setDispPrompt(const ACHAR* prompt);
    const ACHAR* keywordList() const;
    // Blank-separated keywords; a typed answer matches a keyword it abbreviates.
    void setKeywordList(const ACHAR* keywords);
    UserInputControls userInputControls() const;
    void setUserInputControls(UserInputControls controls);

    // Sampler side: read the current sample. Outside a drag they answer kCancel and leave
    // the output unchanged.
    DragStatus acquirePoint(AcGePoint3d& point);
    // With a base point the host shows a rubber band from it.
    DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& base);
    // The distance from the base (the UCS origin without one), in plan unless
    // kAccept3dCoordinates.
    DragStatus acquireDist(double& distance);
    DragStatus acquireDist(double& distance, const AcGePoint3d& base);
    // The plan angle from the base (the UCS origin without one) to the sample, radians
    // in [0, 2*pi).
    DragStatus acquireAngle(double& angle);
    DragStatus acquireAngle(double& angle, const AcGePoint3d& base);

private:
    CString m_prompt;
    CString m_keywords;
    UserInputControls m_controls = UserInputControls(0);
};
