// Typed helpers over the allocation tracker.
//
// Every heap object of the library is registered right after it is created and
// unregistered right before it is deleted or handed to a database:
//   AcDbLine* line = QZ_TRACK(new AcDbLine(a, b));   // null when the allocation failed
//   QZ_UNTRACK(line);                                 // then delete it or append it
#pragma once

#include <companion/QZBaseOpr.h>

namespace QzFun::oth {

template <class T>
T* QzTrack(T* object, const char* file, int line)
{
    return static_cast<T*>(CQZMemoryManager::Instance()->AddMemoryInfo(object, file, line));
}

inline void QzUntrack(const void* object, const char* file, int line)
{
    CQZMemoryManager::Instance()->RemoveMemoryInfo(object, file, line);
}

}  // namespace QzFun::oth

#define QZ_TRACK(p) ::QzFun::oth::QzTrack((p), __FILE__, __LINE__)
#define QZ_UNTRACK(p) ::QzFun::oth::QzUntrack((p), __FILE__, __LINE__)
