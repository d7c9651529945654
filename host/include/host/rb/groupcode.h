// The value a resbuf node holds, by its type: a DXF group code or an RT* value type.
//
// This is the host's one rule for reading a node's value union: acutRelRb frees the
// text of every Text node and the bytes of every Binary node by it, acutBuildList takes
// its arguments by it, and the drawing-file reader and writer map codes to values by it.
// Anything that copies or prints nodes must agree with it about Text and Binary nodes,
// since those are the ones that own memory.
#pragma once

#include "host/rb/adsdef.h"

namespace host::rb {

enum class ValueKind {
    None,    // no value (markers such as RTLB, -3, unknown codes)
    Text,    // resval.rstring: owned text, may be null
    Point,   // resval.rpoint: three doubles
    Real,    // resval.rreal
    Short,   // resval.rint: 16-bit signed (bools included)
    Long,    // resval.rlong: 32-bit signed
    Int64,   // resval.mnInt64
    Name,    // resval.rlname: an entity name (two 64-bit words); handles and pointers
    Binary,  // resval.rbinary: owned byte run with its 16-bit length
};

constexpr ValueKind valueKind(int code) noexcept
{
    using K = ValueKind;
    // RT* value types and the negative codes of entity lists.
    switch (code) {
    case RTREAL: case RTANG: case RTORINT: return K::Real;
    case RTPOINT: case RT3DPOINT: return K::Point;
    case RTSHORT: return K::Short;
    case RTSTR: case RTDXF0: return K::Text;
    case RTENAME: case RTPICKS: return K::Name;
    case RTLONG: return K::Long;
    case RTINT64: return K::Int64;
    case -1: case -2: return K::Name;  // entity name, entity name reference
    case -4: return K::Text;           // conditional operator
    default: break;
    }
    if (code < 0 || code >= 5000)
        return K::None;
    if (code <= 9) return K::Text;
    if (code <= 37) return K::Point;      // 10-18 points; 20-37 only as their Y/Z in files
    if (code <= 59) return K::Real;       // 38 elevation, 39 thickness, 40-59 reals and angles
    if (code <= 79) return K::Short;
    if (code <= 89) return K::None;
    if (code <= 99) return K::Long;
    if (code <= 102 || code == 105) return K::Text;  // subclass marker, control strings, handle
    if (code < 110) return K::None;
    if (code <= 139) return K::Point;     // 110-112 UCS origin and axes
    if (code <= 149) return K::Real;
    if (code < 160) return K::None;
    if (code <= 169) return K::Int64;
    if (code < 170) return K::None;
    if (code <= 179) return K::Short;
    if (code < 210) return K::None;
    if (code <= 219) return K::Point;     // extrusion direction
    if (code <= 239) return K::Real;
    if (code < 270) return K::None;
    if (code <= 299) return K::Short;     // 290-299 booleans held as shorts
    if (code <= 309) return K::Text;
    if (code <= 319) return K::Binary;    // binary chunks of objects
    if (code <= 369) return K::Name;      // arbitrary, soft/hard pointer and owner handles
    if (code <= 389) return K::Short;     // line weights, plot style type
    if (code <= 399) return K::Name;      // hard pointer handles
    if (code <= 409) return K::Short;
    if (code <= 419) return K::Text;
    if (code <= 429) return K::Long;      // true colour
    if (code <= 439) return K::Text;      // colour name
    if (code <= 459) return K::Long;
    if (code <= 469) return K::Real;
    if (code <= 479) return K::Text;
    if (code <= 481) return K::Name;
    if (code < 999) return K::None;
    if (code == 1004) return K::Binary;
    if (code <= 1009) return K::Text;     // 999 comment, 1000-1009 extended-data strings
    if (code <= 1037) return K::Point;    // 1010-1013 points, positions, displacements, directions
    if (code <= 1059) return K::Real;
    if (code <= 1070) return K::Short;
    if (code == 1071) return K::Long;
    return K::None;
}

}  // namespace host::rb

namespace host::rb {

// A copy of the chain with its own texts and byte runs (a damaged byte run, with a
// negative length or no bytes, copies as an empty one). The caller owns it; null for a
// null chain or when memory runs out (nothing is left allocated then).
resbuf* copyChain(const resbuf* chain);

// Marks a chain as kept by the host's own storage (an object's extended data, an
// xrecord's contents): its nodes, texts and byte runs leave the live counts of
// host::sim::rbLive, so that what objects hold is not taken for a caller's leak. They
// are released as usual with acutRelRb. Holding a chain twice changes nothing.
void holdChain(const resbuf* chain);
// A node, and a copy of a text, made for the host's own storage at once: what
// acutNewRb and acutNewString make and holdChain then marks, without entering the live
// counts at all (faults injected into allocation apply alike). Null when memory runs out.
resbuf* newHeldRb(int type);
ACHAR* newHeldString(const ACHAR* text);

}  // namespace host::rb
