// host::sim controls for resbuf chains: live counts of what the host allocated; the
// count of drawing regenerations.
//
// The counts run for the whole process (a session reset does not clear them); a test
// takes them before and after the code under test and compares, so a chain that was
// not released shows up as a difference. Chains that the host's own storage keeps
// (extended data on objects, marked with host::rb::holdChain) are not counted: they are
// the objects', not a leak of the caller's.
#pragma once

namespace host::sim {

struct RbCounts {
    long nodes = 0;    // nodes made by acutNewRb and not yet released by acutRelRb
    long strings = 0;  // texts made by acutNewString not yet freed
    long chunks = 0;   // byte runs the host allocated for binary nodes not yet freed
    bool operator==(const RbCounts& o) const
    {
        return nodes == o.nodes && strings == o.strings && chunks == o.chunks;
    }
    bool operator!=(const RbCounts& o) const { return !(*this == o); }
};

RbCounts rbLive();

// Number of ads_regen calls in this session (a session reset clears it).
int regenCount();

}  // namespace host::sim
