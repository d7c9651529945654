// Acad::ErrorStatus: the host's error statuses, one list for the whole host.
//
// Statuses with a fixed number keep it (eOk 0, eInvalidInput 3, eOutOfMemory 6,
// eNullObjectId 16, eKeyNotFound 22, eNotThatKindOfClass 46, eCannotScaleNonUniformly
// 135, eNullExtents 312, eExplodeAgain 356); the
// others have distinct values of our own. acadErrorStatusText gives each one's name.
#pragma once

#include "host/win/types.h"

namespace Acad {

enum ErrorStatus : int {
    eOk = 0,
    eNotImplementedYet = 1,
    eNotApplicable = 2,
    eInvalidInput = 3,
    eAmbiguousInput = 4,
    eAmbiguousOutput = 5,
    eOutOfMemory = 6,
    eBufferTooSmall = 7,
    eInvalidOpenState = 8,
    eEntityInUse = 9,
    eNullEntityPointer = 10,
    eInvalidIndex = 11,
    eNullObjectPointer = 12,
    eNotInDatabase = 13,
    eAlreadyInDb = 14,
    eWrongDatabase = 15,
    eNullObjectId = 16,
    eNullHandle = 17,
    eHandleInUse = 18,
    eInvalidKey = 19,
    eDuplicateKey = 20,
    eDuplicateRecordName = 21,
    eKeyNotFound = 22,
    eInvalidSymbolTableName = 23,
    eWasErased = 24,
    eWasNotErased = 25,
    ePermanentlyErased = 26,
    eWasOpenForRead = 27,
    eWasOpenForWrite = 28,
    eWasOpenForNotify = 29,
    eAtMaxReaders = 30,
    eNotOpenForRead = 31,
    eNotOpenForWrite = 32,
    eWasNotOpenForWrite = 33,
    eIsWriteProtected = 34,
    eLockViolation = 35,
    eNoDatabase = 36,
    eSelfReference = 37,
    eIllegalReplacement = 38,
    eOutOfRange = 39,
    eDegenerateGeometry = 40,
    eNonCoplanarGeometry = 41,
    eInvalidDxfCode = 42,
    eBadDxfSequence = 43,
    eRegappIdNotFound = 44,
    eXdataSizeExceeded = 45,
    eNotThatKindOfClass = 46,
    eNotAnEntity = 47,
    eInvalidOwnerObject = 48,
    eCannotBeErasedByCaller = 49,
    eNotImplemented = 50,
    eHandleExists = 51,
    eNullBlockName = 52,
    eUndefinedLineType = 53,
    eNotCurrentDatabase = 54,
    eNoDocument = 55,
    eCommandWasInProgress = 56,
    eInvalidContext = 57,
    eHadMultipleReaders = 58,
    eUnknownHandle = 59,
    eContainerNotEmpty = 60,
    eNotInBlock = 61,
    eInvalidLayer = 63,

    // drawing files
    eFileNotFound = 100,
    eFileAccessErr = 101,
    eFileSharingViolation = 102,
    eFileLockedByOtherUser = 103,
    eNotADrawingFile = 104,
    eBadDwgHeader = 105,
    eInvalidDwgVersion = 106,
    eDwgObjectImproperlyRead = 107,
    eEndOfFile = 108,
    eFileSystemErr = 109,
    eDanglingHandle = 110,
    eBadNumber = 111,

    // getTransformedCopy's answers that send a caller to explode the entity first: the
    // pieces are then copied (135) or transformed in place (356).
    eCannotScaleNonUniformly = 135,
    eExplodeAgain = 356,

    eNullExtents = 312,
    eInvalidExtents = 313,
};

}  // namespace Acad

// The status's name, for example L"eInvalidInput"; never null.
const ACHAR* acadErrorStatusText(Acad::ErrorStatus status);
