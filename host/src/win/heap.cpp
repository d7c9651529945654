// The process heap over the C allocator. Each block carries a small header with its
// size, so HeapSize answers exactly what was asked for; a live-block count lets tests
// see that every block came back.
#include "host/win/heap.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

// The header keeps the block's payload aligned as malloc aligns.
struct alignas(std::max_align_t) BlockHeader {
    SIZE_T size;
};

int s_processHeapToken = 0;
std::atomic<int> s_liveBlocks{0};

HANDLE processHeap()
{
    return &s_processHeapToken;
}

BlockHeader* headerOf(LPCVOID block)
{
    return reinterpret_cast<BlockHeader*>(const_cast<char*>(static_cast<const char*>(block)) -
                                          sizeof(BlockHeader));
}

}  // namespace

HANDLE GetProcessHeap()
{
    return processHeap();
}

LPVOID HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes)
{
    if (hHeap != processHeap())
        return nullptr;
    int status = 0;
    if (host::sim::takeFault(host::sim::Fault::Alloc, status))
        return nullptr;
    // Sizes the address space cannot hold are refused rather than wrapped.
    if (dwBytes > (SIZE_T(1) << 46))
        return nullptr;
    void* raw = (dwFlags & HEAP_ZERO_MEMORY) ? std::calloc(1, sizeof(BlockHeader) + dwBytes)
                                              : std::malloc(sizeof(BlockHeader) + dwBytes);
    if (raw == nullptr)
        return nullptr;
    BlockHeader* header = static_cast<BlockHeader*>(raw);
    header->size = dwBytes;
    ++s_liveBlocks;
    return header + 1;
}

BOOL HeapFree(HANDLE hHeap, DWORD, LPVOID lpMem)
{
    if (hHeap != processHeap())
        return FALSE;
    if (lpMem == nullptr)
        return TRUE;
    --s_liveBlocks;
    std::free(headerOf(lpMem));
    return TRUE;
}

SIZE_T HeapSize(HANDLE hHeap, DWORD, LPCVOID lpMem)
{
    if (hHeap != processHeap() || lpMem == nullptr)
        return static_cast<SIZE_T>(-1);
    return headerOf(lpMem)->size;
}

namespace host::sim {
int liveHeapBlocks()
{
    return s_liveBlocks.load();
}
}  // namespace host::sim
