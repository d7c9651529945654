// acadErrorStatusText: the name of each of the host's error statuses.
#include "host/db/errorstatus.h"

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status)
{
    // Switched on the number, so the list of statuses and this table can grow apart
    // for a while without breaking the build; the test suite checks that every status
    // of the list has its own name here.
    switch (static_cast<int>(status)) {
    case 0: return L"eOk";
    case 1: return L"eNotImplementedYet";
    case 2: return L"eNotApplicable";
    case 3: return L"eInvalidInput";
    case 4: return L"eAmbiguousInput";
    case 5: return L"eAmbiguousOutput";
    case 6: return L"eOutOfMemory";
    case 7: return L"eBufferTooSmall";
    case 8: return L"eInvalidOpenState";
    case 9: return L"eEntityInUse";
    case 10: return L"eNullEntityPointer";
    case 11: return L"eInvalidIndex";
    case 12: return L"eNullObjectPointer";
    case 13: return L"eNotInDatabase";
    case 14: return L"eAlreadyInDb";
    case 15: return L"eWrongDatabase";
    case 16: return L"eNullObjectId";
    case 17: return L"eNullHandle";
    case 18: return L"eHandleInUse";
    case 19: return L"eInvalidKey";
    case 20: return L"eDuplicateKey";
    case 21: return L"eDuplicateRecordName";
    case 22: return L"eKeyNotFound";
    case 23: return L"eInvalidSymbolTableName";
    case 24: return L"eWasErased";
    case 25: return L"eWasNotErased";
    case 26: return L"ePermanentlyErased";
    case 27: return L"eWasOpenForRead";
    case 28: return L"eWasOpenForWrite";
    case 29: return L"eWasOpenForNotify";
    case 30: return L"eAtMaxReaders";
    case 31: return L"eNotOpenForRead";
    case 32: return L"eNotOpenForWrite";
    case 33: return L"eWasNotOpenForWrite";
    case 34: return L"eIsWriteProtected";
    case 35: return L"eLockViolation";
    case 36: return L"eNoDatabase";
    case 37: return L"eSelfReference";
    case 38: return L"eIllegalReplacement";
    case 39: return L"eOutOfRange";
    case 40: return L"eDegenerateGeometry";
    case 41: return L"eNonCoplanarGeometry";
    case 42: return L"eInvalidDxfCode";
    case 43: return L"eBadDxfSequence";
    case 44: return L"eRegappIdNotFound";
    case 45: return L"eXdataSizeExceeded";
    case 46: return L"eNotThatKindOfClass";
    case 47: return L"eNotAnEntity";
    case 48: return L"eInvalidOwnerObject";
    case 49: return L"eCannotBeErasedByCaller";
    case 50: return L"eNotImplemented";
    case 51: return L"eHandleExists";
    case 52: return L"eNullBlockName";
    case 53: return L"eUndefinedLineType";
    case 54: return L"eNotCurrentDatabase";
    case 55: return L"eNoDocument";
    case 56: return L"eCommandWasInProgress";
    case 57: return L"eInvalidContext";
    case 58: return L"eHadMultipleReaders";
    case 59: return L"eUnknownHandle";
    case 60: return L"eContainerNotEmpty";
    case 61: return L"eNotInBlock";
    case 63: return L"eInvalidLayer";
    case 135: return L"eCannotScaleNonUniformly";
    case 356: return L"eExplodeAgain";
    case 100: return L"eFileNotFound";
    case 101: return L"eFileAccessErr";
    case 102: return L"eFileSharingViolation";
    case 103: return L"eFileLockedByOtherUser";
    case 104: return L"eNotADrawingFile";
    case 105: return L"eBadDwgHeader";
    case 106: return L"eInvalidDwgVersion";
    case 107: return L"eDwgObjectImproperlyRead";
    case 108: return L"eEndOfFile";
    case 109: return L"eFileSystemErr";
    case 110: return L"eDanglingHandle";
    case 111: return L"eBadNumber";
    case 312: return L"eNullExtents";
    case 313: return L"eInvalidExtents";
    default: break;
    }
    // A value outside the list (a cast number): still a text, never null.
    return L"eUnknownErrorStatus";
}
