// acadErrorStatusText: the name of each of the host's error statuses.
#include "host/db/errorstatus.h"

const ACHAR* acadErrorStatusText(Acad::ErrorStatus status)
{
    // Switched on the number, so a status added to the list builds before it has a text
    // here; the test suite checks that every status of the list has its own.
    switch (static_cast<int>(status)) {
    case Acad::eOk: return L"eOk";
    case Acad::eNotImplementedYet: return L"eNotImplementedYet";
    case Acad::eNotApplicable: return L"eNotApplicable";
    case Acad::eInvalidInput: return L"eInvalidInput";
    case Acad::eAmbiguousInput: return L"eAmbiguousInput";
    case Acad::eAmbiguousOutput: return L"eAmbiguousOutput";
    case Acad::eOutOfMemory: return L"eOutOfMemory";
    case Acad::eBufferTooSmall: return L"eBufferTooSmall";
    case Acad::eInvalidOpenState: return L"eInvalidOpenState";
    case Acad::eEntityInUse: return L"eEntityInUse";
    case Acad::eNullEntityPointer: return L"eNullEntityPointer";
    case Acad::eInvalidIndex: return L"eInvalidIndex";
    case Acad::eNullObjectPointer: return L"eNullObjectPointer";
    case Acad::eNotInDatabase: return L"eNotInDatabase";
    case Acad::eAlreadyInDb: return L"eAlreadyInDb";
    case Acad::eWrongDatabase: return L"eWrongDatabase";
    case Acad::eNullObjectId: return L"eNullObjectId";
    case Acad::eNullHandle: return L"eNullHandle";
    case Acad::eHandleInUse: return L"eHandleInUse";
    case Acad::eInvalidKey: return L"eInvalidKey";
    case Acad::eDuplicateKey: return L"eDuplicateKey";
    case Acad::eDuplicateRecordName: return L"eDuplicateRecordName";
    case Acad::eKeyNotFound: return L"eKeyNotFound";
    case Acad::eInvalidSymbolTableName: return L"eInvalidSymbolTableName";
    case Acad::eWasErased: return L"eWasErased";
    case Acad::eWasNotErased: return L"eWasNotErased";
    case Acad::ePermanentlyErased: return L"ePermanentlyErased";
    case Acad::eWasOpenForRead: return L"eWasOpenForRead";
    case Acad::eWasOpenForWrite: return L"eWasOpenForWrite";
    case Acad::eWasOpenForNotify: return L"eWasOpenForNotify";
    case Acad::eAtMaxReaders: return L"eAtMaxReaders";
    case Acad::eNotOpenForRead: return L"eNotOpenForRead";
    case Acad::eNotOpenForWrite: return L"eNotOpenForWrite";
    case Acad::eWasNotOpenForWrite: return L"eWasNotOpenForWrite";
    case Acad::eIsWriteProtected: return L"eIsWriteProtected";
    case Acad::eLockViolation: return L"eLockViolation";
    case Acad::eNoDatabase: return L"eNoDatabase";
    case Acad::eSelfReference: return L"eSelfReference";
    case Acad::eIllegalReplacement: return L"eIllegalReplacement";
    case Acad::eOutOfRange: return L"eOutOfRange";
    case Acad::eDegenerateGeometry: return L"eDegenerateGeometry";
    case Acad::eNonCoplanarGeometry: return L"eNonCoplanarGeometry";
    case Acad::eInvalidDxfCode: return L"eInvalidDxfCode";
    case Acad::eBadDxfSequence: return L"eBadDxfSequence";
    case Acad::eRegappIdNotFound: return L"eRegappIdNotFound";
    case Acad::eXdataSizeExceeded: return L"eXdataSizeExceeded";
    case Acad::eNotThatKindOfClass: return L"eNotThatKindOfClass";
    case Acad::eNotAnEntity: return L"eNotAnEntity";
    case Acad::eInvalidOwnerObject: return L"eInvalidOwnerObject";
    case Acad::eCannotBeErasedByCaller: return L"eCannotBeErasedByCaller";
    case Acad::eNotImplemented: return L"eNotImplemented";
    case Acad::eHandleExists: return L"eHandleExists";
    case Acad::eNullBlockName: return L"eNullBlockName";
    case Acad::eUndefinedLineType: return L"eUndefinedLineType";
    case Acad::eNotCurrentDatabase: return L"eNotCurrentDatabase";
    case Acad::eNoDocument: return L"eNoDocument";
    case Acad::eCommandWasInProgress: return L"eCommandWasInProgress";
    case Acad::eInvalidContext: return L"eInvalidContext";
    case Acad::eHadMultipleReaders: return L"eHadMultipleReaders";
    case Acad::eUnknownHandle: return L"eUnknownHandle";
    case Acad::eContainerNotEmpty: return L"eContainerNotEmpty";
    case Acad::eNotInBlock: return L"eNotInBlock";
    case Acad::eFileNotFound: return L"eFileNotFound";
    case Acad::eFileAccessErr: return L"eFileAccessErr";
    case Acad::eFileSharingViolation: return L"eFileSharingViolation";
    case Acad::eFileLockedByOtherUser: return L"eFileLockedByOtherUser";
    case Acad::eNotADrawingFile: return L"eNotADrawingFile";
    case Acad::eBadDwgHeader: return L"eBadDwgHeader";
    case Acad::eInvalidDwgVersion: return L"eInvalidDwgVersion";
    case Acad::eDwgObjectImproperlyRead: return L"eDwgObjectImproperlyRead";
    case Acad::eEndOfFile: return L"eEndOfFile";
    case Acad::eFileSystemErr: return L"eFileSystemErr";
    case Acad::eDanglingHandle: return L"eDanglingHandle";
    case Acad::eBadNumber: return L"eBadNumber";
    case Acad::eNullExtents: return L"eNullExtents";
    case Acad::eInvalidExtents: return L"eInvalidExtents";
    }
    // A value outside the list (a cast number): still a text, never null.
    return L"eUnknownErrorStatus";
}
