// QZE: the library's shared enumerations.
#pragma once

namespace QZE {

// Which end of a curve a point is.
enum EPointType_T {
    ePointStart = 1,
    ePointEnd = 2,
    ePointNone = 3,
};

// A side of the direction of travel.
enum ETrend_T {
    eTrendLeft = 1,
    eTrendRight = 2,
};

// Text justification; each value names a vertical and a horizontal text mode.
enum EAlign_T {
    eAlignMidLeft = 1,
    eAlignMidMid = 2,
    eAlignBottomMid = 3,
    eAlignTopMid = 4,
    eAlignBottomRight = 5,
    eAlignBottomLeft = 6,
    eAlignTopRight = 7,
    eAlignMidRight = 8,
    eAlignTopLeft = 9,
};

// The result of one step of an interactive drawing command.
enum EDrawRet_T {
    eDrawFailed = 0,
    eDrawAccepted = 1,
    eDrawRefused = 2,     // the segment crosses the figure
    eDrawFinished = 3,    // accepted, and the figure is complete
    eDrawIgnored = 4,     // shorter than 1.0 drawing units
};

// The level of a debug message; higher is more urgent.
enum eErrorLevel_T {
    eLow = 1,
    eMedium = 2,
    eHigh = 3,
    eVeryHigh = 4,
    eUrgent = 5,
};

// Where a point lies against an arc's circle.
enum EPtLocation_T {
    ePtLocationUnknown = 0,  // not yet computed
    ePtLocationOutside = 1,
    ePtLocationOn = 2,       // within 1e-6 of the circle
    ePtLocationInside = 3,
};

// A direction along a curve: from its start towards its end, or the reverse.
enum EDirect_T {
    eDirectForward = 1,
    eDirectBackward = 2,
};

}  // namespace QZE
