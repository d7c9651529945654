// Pieces shared by the fuzz targets: a reader of the input bytes, and resbuf chains built
// from them: random and extended-data codes, null texts, damaged byte runs (negative
// lengths), unbalanced braces, stray application and start markers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <host/arx.h>

namespace fuzzing {

class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ >= end_; }
    std::uint8_t byte() { return empty() ? 0 : *p_++; }
    std::int16_t word() { return static_cast<std::int16_t>(byte() | (byte() << 8)); }
    double real() { return static_cast<double>(word()) / 8.0; }

private:
    const std::uint8_t* p_;
    const std::uint8_t* end_;
};

inline const short kCodes[] = {1000, 1001, 1002, 1002, 1002, 1003, 1004, 1005, 1010, 1011, 1012, 1013,
                               1040, 1041, 1042, 1070, 1070, 1070, 1071, -3, -4, 5016, 5017};

// A node whose value matches its code's kind, as the host would hold it, except for the
// damage a stored chain may carry: null texts and byte runs with a negative length.
inline resbuf* makeNode(Reader& in)
{
    std::uint8_t sel = in.byte();
    short code = sel < 200 ? kCodes[sel % (sizeof kCodes / sizeof kCodes[0])] : in.word();
    resbuf* rb = acutNewRb(code);
    if (!rb)
        return nullptr;
    switch (host::rb::valueKind(code)) {
    case host::rb::ValueKind::Text: {
        std::uint8_t n = in.byte();
        if (code == 1002) {
            const wchar_t* braces[] = {L"{", L"}", L"{", L"}", L"x"};
            rb->resval.rstring = n % 7 == 6 ? nullptr : acutNewString(braces[n % 5]);
        } else if (n != 0xFF) {
            std::wstring text;
            for (int i = 0; i < (n & 7); ++i)
                text += static_cast<wchar_t>(L'A' + in.byte() % 26);
            rb->resval.rstring = acutNewString(text.c_str());
        }
        break;
    }
    case host::rb::ValueKind::Binary: {
        short len = static_cast<short>(static_cast<std::int8_t>(in.byte()));
        rb->resval.rbinary.clen = len;
        if (len > 0) {
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc(static_cast<std::size_t>(len)));
            for (short i = 0; i < len; ++i)
                rb->resval.rbinary.buf[i] = static_cast<char>(in.byte());
        } else if (len < 0 && (len & 1)) {
            rb->resval.rbinary.buf = static_cast<char*>(std::malloc(4));  // a damaged run
        }
        break;
    }
    case host::rb::ValueKind::Point:
        for (double& c : rb->resval.rpoint)
            c = in.real();
        break;
    case host::rb::ValueKind::Real: rb->resval.rreal = in.real(); break;
    case host::rb::ValueKind::Short: rb->resval.rint = static_cast<short>(in.byte() % 8 - 2); break;
    case host::rb::ValueKind::Long: rb->resval.rlong = in.word(); break;
    case host::rb::ValueKind::Int64: rb->resval.mnInt64 = in.word(); break;
    case host::rb::ValueKind::Name: rb->resval.rlname[0] = in.word(); break;
    case host::rb::ValueKind::None: break;
    }
    return rb;
}

inline resbuf* makeChain(Reader& in)
{
    resbuf* head = nullptr;
    resbuf** link = &head;
    for (int n = in.byte() % 48; n > 0 && !in.empty(); --n) {
        if (resbuf* rb = makeNode(in)) {
            *link = rb;
            link = &rb->rbnext;
        }
    }
    return head;
}

// A chain as text, one node a line: its code and its value as the host holds it. A file
// holds no null text: with nullAsEmpty a null text reads as an empty one.
inline std::string chainText(const resbuf* chain, bool nullAsEmpty = false)
{
    std::string out;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        out += std::to_string(rb->restype) + "=";
        switch (host::rb::valueKind(rb->restype)) {
        case host::rb::ValueKind::Text:
            if (rb->resval.rstring)
                for (const wchar_t* c = rb->resval.rstring; *c; ++c)
                    out += std::to_string(static_cast<unsigned>(*c)) + ",";
            else if (!nullAsEmpty)
                out += "(null)";
            break;
        case host::rb::ValueKind::Point:
            for (double c : rb->resval.rpoint)
                out += std::to_string(c) + ",";
            break;
        case host::rb::ValueKind::Real: out += std::to_string(rb->resval.rreal); break;
        case host::rb::ValueKind::Short: out += std::to_string(rb->resval.rint); break;
        case host::rb::ValueKind::Long: out += std::to_string(rb->resval.rlong); break;
        case host::rb::ValueKind::Int64: out += std::to_string(rb->resval.mnInt64); break;
        case host::rb::ValueKind::Name: out += std::to_string(rb->resval.rlname[0]); break;
        case host::rb::ValueKind::Binary:
            out += std::to_string(rb->resval.rbinary.clen) + ":";
            if (rb->resval.rbinary.buf)
                for (short i = 0; i < rb->resval.rbinary.clen; ++i)
                    out += std::to_string(static_cast<unsigned char>(rb->resval.rbinary.buf[i])) + ",";
            break;
        case host::rb::ValueKind::None: break;
        }
        out += "\n";
    }
    return out;
}

}  // namespace fuzzing
