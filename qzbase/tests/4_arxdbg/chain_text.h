// Test helper: a resbuf chain written as "code:value" items separated by blanks, e.g.
// "1070:1 1040:2.5 1002:{ 1070:10 1002:}", so expected chains read at a glance.
#pragma once

#include <sstream>
#include <string>

#include <host/arx.h>

// Walks the chain from rb to its end and prints each node by the value kind the host assigns to
// its group code, so tests compare whole chains as one string. A null rb gives "". Reals use the
// default stream precision of six digits: 1.0 prints "1" and 0.1234567 prints "0.123457".
inline std::string ChainText(const resbuf* rb)
{
    std::ostringstream out;
    for (; rb; rb = rb->rbnext) {
        out << rb->restype << ':';
        switch (host::rb::valueKind(rb->restype)) {
        case host::rb::ValueKind::Text:
            if (!rb->resval.rstring)
                out << "(null)";
            // Characters from 128 up become '?', so different non-ASCII texts of one length look
            // alike here.
            for (const ACHAR* p = rb->resval.rstring; p && *p; ++p)
                out << static_cast<char>(*p < 128 ? *p : '?');
            break;
        case host::rb::ValueKind::Real: out << rb->resval.rreal; break;
        case host::rb::ValueKind::Short: out << rb->resval.rint; break;
        case host::rb::ValueKind::Long: out << rb->resval.rlong; break;
        case host::rb::ValueKind::Point:
            out << '(' << rb->resval.rpoint[X] << ',' << rb->resval.rpoint[Y] << ',' << rb->resval.rpoint[Z] << ')';
            break;
        // Just the byte count is printed; equal output does not prove equal bytes.
        case host::rb::ValueKind::Binary: out << '#' << rb->resval.rbinary.clen; break;
        default: break;
        }
        if (rb->rbnext)
            out << ' ';
    }
    return out.str();
}
