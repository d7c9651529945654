// Critical sections: recursive locks owned by one thread at a time.
//
// The caller owns the CRITICAL_SECTION storage; InitializeCriticalSection gives it a
// host lock, DeleteCriticalSection frees that lock. Using a section that is not
// initialised, or leaving one the thread does not own, stops the process with a message.
#pragma once

#include "host/win/types.h"

typedef struct _RTL_CRITICAL_SECTION {
    void* Impl;            // the host lock; null when not initialised
    LONG LockCount;        // unused
    LONG RecursionCount;   // entries by the owning thread
    HANDLE OwningThread;   // unused
    HANDLE LockSemaphore;  // unused
    ULONG_PTR SpinCount;
} CRITICAL_SECTION, *LPCRITICAL_SECTION;

void InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
// Waits until the section is free or already owned by this thread; entries nest.
void EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Enters when that is possible at once; FALSE otherwise.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Leaves one entry; the section is free after the last.
void LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
void DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
