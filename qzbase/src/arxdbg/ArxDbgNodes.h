// Makers of extended-data nodes and copies of the memory a node owns, made the way
// acutRelRb frees it: nodes through acutNewRb, texts through acutNewString, byte runs
// as malloc'd blocks. Every maker answers null (nothing left allocated) when memory
// runs out; the caller owns what it gets.
#pragma once

#include <cstdlib>
#include <cstring>

#include <host/arx.h>

namespace QzData::detail {

constexpr int kMaxChunk = 250;  // bytes in one 1004 binary chunk

// A damaged run (negative length, or bytes missing) copies as an empty run. False
// when memory runs out (to is then empty).
inline bool copyBinary(const ads_binary& from, ads_binary& to)
{
    to.clen = 0;
    to.buf = nullptr;
    if (from.clen <= 0 || !from.buf)
        return true;
    char* copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(from.clen)));
    if (!copy)
        return false;
    std::memcpy(copy, from.buf, static_cast<std::size_t>(from.clen));
    to.clen = from.clen;
    to.buf = copy;
    return true;
}

// A null text stays null. False when memory runs out.
inline bool copyText(const ACHAR* from, ACHAR*& to)
{
    to = from ? acutNewString(from) : nullptr;
    return !from || to;
}

// A malloc'd copy of 1 to 250 bytes; null for any other length or missing bytes.
inline char* copyChunk(const void* bytes, int length)
{
    if (!bytes || length < 1 || length > kMaxChunk)
        return nullptr;
    char* copy = static_cast<char*>(std::malloc(static_cast<std::size_t>(length)));
    if (copy)
        std::memcpy(copy, bytes, static_cast<std::size_t>(length));
    return copy;
}

inline resbuf* newShort(int code, int value)
{
    resbuf* rb = acutNewRb(code);
    if (rb)
        rb->resval.rint = static_cast<short>(value);  // the low 16 bits
    return rb;
}

inline resbuf* newLong(int code, LONG value)
{
    resbuf* rb = acutNewRb(code);
    if (rb)
        rb->resval.rlong = value;
    return rb;
}

inline resbuf* newReal(int code, double value)
{
    resbuf* rb = acutNewRb(code);
    if (rb)
        rb->resval.rreal = value;
    return rb;
}

inline resbuf* newPoint(int code, double x, double y, double z)
{
    resbuf* rb = acutNewRb(code);
    if (rb) {
        rb->resval.rpoint[X] = x;
        rb->resval.rpoint[Y] = y;
        rb->resval.rpoint[Z] = z;
    }
    return rb;
}

// A node holding a copy of the text (a null text stays null).
inline resbuf* newText(int code, const wchar_t* text)
{
    resbuf* rb = acutNewRb(code);
    if (rb && !copyText(text, rb->resval.rstring)) {
        acutRelRb(rb);
        return nullptr;
    }
    return rb;
}

// A 1004 node with a copy of 1 to 250 bytes; null for any other length.
inline resbuf* newChunk(const void* bytes, int length)
{
    char* copy = copyChunk(bytes, length);
    if (!copy)
        return nullptr;
    resbuf* rb = acutNewRb(1004);
    if (!rb) {
        std::free(copy);
        return nullptr;
    }
    rb->resval.rbinary.clen = static_cast<short>(length);
    rb->resval.rbinary.buf = copy;
    return rb;
}

// The handle's hexadecimal text, upper case, no leading zeros.
struct HandleText {
    explicit HandleText(const AcDbHandle& handle) { handle.getIntoAsciiBuffer(text, sizeof text / sizeof text[0]); }
    ACHAR text[17] = {};
};

// A 1002 control-string node whose text is exactly "{" / "}".
inline bool isControl(const resbuf* rb, const wchar_t* brace)
{
    return rb && rb->restype == 1002 && rb->resval.rstring && std::wcscmp(rb->resval.rstring, brace) == 0;
}

}  // namespace QzData::detail
