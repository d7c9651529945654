// Resbuf chains to and from group-code pairs.
#include "host/db/dxf/chain.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/db/dxf/text.h"
#include "host/rb/groupcode.h"
#include "host/rb/resbuf.h"

namespace host::dxf {
namespace {

using host::rb::ValueKind;

// True for codes that open a point. The y and z codes lie 10 and 20 above the x code, so 11 goes
// with 21 and 31, and 210 with 220 and 230. Codes such as 20 or 31 answer false, which lets both
// directions refuse a coordinate without its x.
bool isPointX(int code)
{
    return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
           (code >= 1010 && code <= 1013);
}

}  // namespace

// Nodes go to the writer as the walk reaches them, so after an error the pairs of earlier nodes
// are already in `out`. A null chain writes nothing and succeeds.
Acad::ErrorStatus writeChain(TagWriter& out, const resbuf* chain, const NameMap* names)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        int code = rb->restype;
        // The range test comes first, so a code outside the file range becomes None and ends the
        // write with eInvalidDxfCode.
        ValueKind kind = code >= kMinFileCode && code <= kMaxFileCode ? host::rb::valueKind(code)
                                                                      : ValueKind::None;
        switch (kind) {
        case ValueKind::None:
            return Acad::eInvalidDxfCode;
        case ValueKind::Text: {
            const ACHAR* s = rb->resval.rstring;
            // A null string is written as an empty text value, not refused.
            out.text(code, s ? std::wstring_view(s) : std::wstring_view());
            break;
        }
        case ValueKind::Point:
            if (isPointX(code))
                out.point(code, rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
            else
                return Acad::eInvalidDxfCode;  // a lone y or z code has no node of its own
            break;
        case ValueKind::Real:
            out.real(code, rb->resval.rreal);
            break;
        case ValueKind::Short:
            out.integer(code, rb->resval.rint);
            break;
        case ValueKind::Long:
            out.integer(code, rb->resval.rlong);
            break;
        case ValueKind::Int64:
            out.integer(code, rb->resval.mnInt64);
            break;
        case ValueKind::Name: {
            std::uint64_t h = 0;
            // Two zero words are a null name, written as handle 0 without a map. Any other name
            // needs the map to give its handle.
            bool isNull = rb->resval.rlname[0] == 0 && rb->resval.rlname[1] == 0;
            if (!isNull && (!names || !names->toHandle(rb->resval.rlname, h)))
                return Acad::eDanglingHandle;
            out.handle(code, h);
            break;
        }
        case ValueKind::Binary: {
            hex.clear();
            int n = rb->resval.rbinary.clen;
            // The bytes are read as unsigned so that the shift below gives an index from 0 to 15;
            // byte 0x3F gives '3' and then 'F'.
            const auto* p = reinterpret_cast<const unsigned char*>(rb->resval.rbinary.buf);
            for (int i = 0; i < n && p; ++i) {
                hex += kHex[p[i] >> 4];
                hex += kHex[p[i] & 15];
            }
            out.raw(code, hex);
            break;
        }
        }
    }
    return Acad::eOk;
}

// Turns the pairs at the front of `tags` into one node. On success `used` is 1, or up to 3 for a
// point; on failure `node` stays null and `used` 0. Parsing ends before the node is allocated, so
// a bad value has nothing to release.
Acad::ErrorStatus readNode(const Tag* tags, std::size_t count, const TextDecoder& text,
                           const NameMap* names, resbuf*& node, std::size_t& used, bool held)
{
    node = nullptr;
    used = 0;
    if (count == 0)
        return Acad::eEndOfFile;
    const Tag& t = tags[0];
    ValueKind kind = host::rb::valueKind(t.code);
    std::size_t take = 1;
    // Zeroed at the start: a point without a z keeps 0 there, and handle 0 leaves a null name.
    resbuf rb{};
    rb.restype = static_cast<short>(t.code);
    std::wstring str;
    std::string bytes;
    switch (kind) {
    case ValueKind::None:
        return Acad::eInvalidDxfCode;
    case ValueKind::Text:
        text.decode(t.value, str);
        break;
    case ValueKind::Point:
        if (!isPointX(t.code))
            return Acad::eInvalidDxfCode;
        if (!parseDouble(t.value, rb.resval.rpoint[0]))
            return Acad::eBadNumber;
        for (int axis = 1; axis <= 2; ++axis) {
            // For code 10, axis 1 looks for 20 and axis 2 for 30. A pair that doesn't match is not
            // consumed and starts the next node.
            if (take < count && tags[take].code == t.code + 10 * axis) {
                if (!parseDouble(tags[take].value, rb.resval.rpoint[axis]))
                    return Acad::eBadNumber;
                ++take;
            } else if (axis == 1) {
                return Acad::eDwgObjectImproperlyRead;  // a point needs its y
            }
        }
        break;
    case ValueKind::Real:
        if (!parseDouble(t.value, rb.resval.rreal))
            return Acad::eBadNumber;
        break;
    case ValueKind::Short:
        if (!parseInt16(t.value, rb.resval.rint))
            return Acad::eBadNumber;
        break;
    case ValueKind::Long: {
        std::int32_t v = 0;
        if (!parseInt32(t.value, v))
            return Acad::eBadNumber;
        rb.resval.rlong = v;
        break;
    }
    case ValueKind::Int64: {
        long long v = 0;
        if (!parseInt(t.value, v))
            return Acad::eBadNumber;
        rb.resval.mnInt64 = v;
        break;
    }
    case ValueKind::Name: {
        std::uint64_t h = 0;
        if (!parseHandle(t.value, h))
            return Acad::eBadNumber;
        // Handle 0 skips the map, as in writeChain; any other handle must be known to it.
        if (h != 0 && (!names || !names->toName(h, rb.resval.rlname)))
            return Acad::eDanglingHandle;
        break;
    }
    case ValueKind::Binary: {
        std::string_view v = trimmed(t.value);
        // Two digits make one byte, so an odd count is refused. The limit of 32767 bytes is what
        // the short `clen` can hold.
        if (v.size() % 2 != 0 || v.size() / 2 > 32767)
            return Acad::eBadNumber;
        for (std::size_t i = 0; i < v.size(); i += 2) {
            int hi = hexDigit(v[i]), lo = hexDigit(v[i + 1]);
            if (hi < 0 || lo < 0)
                return Acad::eBadNumber;
            bytes += static_cast<char>(hi * 16 + lo);
        }
        break;
    }
    }
    // `held` picks the allocator of the node, and further down that of its string.
    resbuf* out = held ? host::rb::newHeldRb(t.code) : acutNewRb(t.code);
    if (!out)
        return Acad::eOutOfMemory;
    if (kind == ValueKind::Text) {
        out->resval.rstring = held ? host::rb::newHeldString(str.c_str()) : acutNewString(str.c_str());
    } else if (kind == ValueKind::Binary) {
        out->resval.rbinary.clen = static_cast<short>(bytes.size());
        out->resval.rbinary.buf = nullptr;
        if (!bytes.empty()) {
            // Binary chunks are freed by acutRelRb with free().
            out->resval.rbinary.buf = static_cast<char*>(std::malloc(bytes.size()));
            std::memcpy(out->resval.rbinary.buf, bytes.data(), bytes.size());
        }
    } else {
        // The union can be copied whole here because the remaining kinds store their value in it,
        // with no buffer of their own.
        out->resval = rb.resval;
    }
    node = out;
    used = take;
    return Acad::eOk;
}

// Gives a whole chain or none. No pairs at all give a null chain and eOk.
Acad::ErrorStatus readChain(const Tag* tags, std::size_t count, const TextDecoder& text,
                            const NameMap* names, resbuf*& chain, bool held)
{
    chain = nullptr;
    resbuf* tail = nullptr;
    std::size_t i = 0;
    while (i < count) {
        resbuf* node = nullptr;
        std::size_t used = 0;
        Acad::ErrorStatus es = readNode(tags + i, count - i, text, names, node, used, held);
        if (es != Acad::eOk) {
            // The nodes linked before the failure are released here, since the caller gets a null
            // chain.
            acutRelRb(chain);
            chain = nullptr;
            return es;
        }
        (tail ? tail->rbnext : chain) = node;
        tail = node;
        // A successful readNode uses at least one pair, so the loop moves on.
        i += used;
    }
    return Acad::eOk;
}

}  // namespace host::dxf
