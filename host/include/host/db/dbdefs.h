// AcDb: the drawing database's enumerations (open modes, visibility, line weights,
// text justification, intersection modes, drawing-file versions).
#pragma once

#include "host/rx/adesk.h"

namespace AcDb {

enum OpenMode { kForRead = 0, kForWrite = 1, kForNotify = 2 };

enum Visibility { kVisible = 0, kInvisible = 1 };

// Line weights in hundredths of a millimetre; negative values are the symbolic ones.
enum LineWeight {
    kLnWt000 = 0, kLnWt005 = 5, kLnWt009 = 9, kLnWt013 = 13, kLnWt015 = 15, kLnWt018 = 18,
    kLnWt020 = 20, kLnWt025 = 25, kLnWt030 = 30, kLnWt035 = 35, kLnWt040 = 40, kLnWt050 = 50,
    kLnWt053 = 53, kLnWt060 = 60, kLnWt070 = 70, kLnWt080 = 80, kLnWt090 = 90, kLnWt100 = 100,
    kLnWt106 = 106, kLnWt120 = 120, kLnWt140 = 140, kLnWt158 = 158, kLnWt200 = 200,
    kLnWt211 = 211,
    kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3,
};

enum TextHorzMode { kTextLeft = 0, kTextCenter = 1, kTextRight = 2, kTextAlign = 3, kTextMid = 4, kTextFit = 5 };
enum TextVertMode { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

// How intersectWith treats the two curves: as they are, or extended without end.
enum Intersect { kOnBothOperands = 0, kExtendThis = 1, kExtendArg = 2, kExtendBoth = 3 };

// Kind of a polyline segment.
enum Planarity { kNonPlanar = 0, kPlanar = 1, kLinear = 2 };

// Drawing-file versions; 29 is the AC1024 format.
enum AcDbDwgVersion {
    kDHL_MC0_0 = 0,
    kDHL_1800a = 24, kDHL_1800 = 25,
    kDHL_2100a = 26, kDHL_2100 = 27,
    kDHL_2400a = 28, kDHL_2400 = 29,
    kDHL_CURRENT = kDHL_2400,
    kDHL_Newest = kDHL_2400,
};

enum DuplicateRecordCloning {
    kDrcNotApplicable = 0, kDrcIgnore = 1, kDrcReplace = 2, kDrcXrefMangleName = 3,
    kDrcMangleName = 4, kDrcUnmangleName = 5,
};

}  // namespace AcDb
