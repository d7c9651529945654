// The process heap: GetProcessHeap, HeapAlloc, HeapFree and HeapSize.
//
// Blocks come from the one process heap; the caller owns a block from HeapAlloc until it
// hands it back with HeapFree. An allocation can fail (an impossible size, or a fault
// injected with host::sim::failNext(Fault::Alloc, ...)): HeapAlloc then answers null
// and changes nothing.
#pragma once

#include "host/win/types.h"

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008

// The process heap's handle; never null.
HANDLE GetProcessHeap();
// A block of dwBytes bytes (zero-filled with HEAP_ZERO_MEMORY), or null when the heap
// handle is not the process heap or the block cannot be had. HEAP_GENERATE_EXCEPTIONS
// is accepted; a failure still answers null.
LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
// Frees a block of HeapAlloc. A null block does nothing and answers TRUE; a wrong heap
// handle answers FALSE and frees nothing.
BOOL HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
// The size asked for when the block was allocated; (SIZE_T)-1 for a null block or a
// wrong heap handle.
SIZE_T HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
