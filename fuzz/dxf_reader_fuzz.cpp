// Fuzzes the drawing-file reader: any bytes are read into a fresh database; the reader
// must answer a status without crashing, looping or touching memory it does not own.
// A drawing that reads must save, and what it saves must read back and save again to
// the same text (handle values aside): a save never produces a file the host cannot
// read back, and nothing is lost or changed on the way.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "host/arx.h"
#include "host/db/dxf/drawing.h"
#include "host/db/dxf/tags.h"
#include "host/db/dxf/text.h"
#include "host/sim/sim.h"

namespace {

// Group codes whose values are handles: the object's own, its owner and other
// references, handles in extended data, and the handle seed of the header.
bool isHandleCode(int code)
{
    return code == 5 || code == 105 || (code >= 320 && code <= 369) || (code >= 390 && code <= 399) ||
           (code >= 480 && code <= 481) || code == 1005;
}

// The file's pairs as lines, handle values replaced by "#".
std::vector<std::string> pairsWithoutHandles(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        at = end + 1;
    }
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::atoi(lines[i].c_str());
        if (isHandleCode(code))
            lines[i + 1] = "#";
    }
    return lines;
}

[[noreturn]] void fault(const char* what, const std::string& first, const std::string& second)
{
    std::fprintf(stderr, "dxf round trip: %s\n--- first save ---\n%s\n--- second save ---\n%s\n", what,
                 first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host::sim::resetSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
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
    if (host::dxf::readDrawing(bytes, &db) != Acad::eOk)
        return 0;
    // A save may refuse what no file can hold (with a status, writing nothing) ...
    std::string first;
    if (host::dxf::writeDrawing(&db, first) != Acad::eOk)
        return 0;
    // ... but what it writes reads back, and saves again to the same drawing.
    AcDbDatabase back(false, true);
    if (host::dxf::readDrawing(first, &back) != Acad::eOk)
        fault("the saved drawing does not read back", first, std::string());
    std::string second;
    if (host::dxf::writeDrawing(&back, second) != Acad::eOk)
        fault("the drawing read back does not save", first, second);
    if (pairsWithoutHandles(first) != pairsWithoutHandles(second))
        fault("the drawing read back saves differently", first, second);
    return 0;
}
