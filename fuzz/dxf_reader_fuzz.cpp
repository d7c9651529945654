// Fuzzes the drawing-file reader: any bytes are read into a fresh database; the reader
// must answer a status without crashing, looping or touching memory it does not own.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/arx.h"
#include "host/db/dxf/drawing.h"
#include "host/db/dxf/tags.h"
#include "host/db/dxf/text.h"
#include "host/sim/sim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static bool started = [] {
        host::sim::resetSession();
        return true;
    }();
    (void)started;
    std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // The pair layer and the text decoder on their own.
    host::dxf::TagReader reader(bytes);
    host::dxf::TextDecoder decoder;
    decoder.setCodePage("ANSI_936");
    host::dxf::Tag tag;
    std::wstring text;
    for (int n = 0; n < 64 && reader.next(tag) == Acad::eOk; ++n)
        decoder.decode(tag.value, text);

    // The whole reader, into a database of its own.
    AcDbDatabase db(false, true);
    Acad::ErrorStatus es = host::dxf::readDrawing(bytes, &db);
    if (es == Acad::eOk) {
        // What was read must write again.
        std::string out;
        host::dxf::writeDrawing(&db, out);
    }
    return 0;
}
