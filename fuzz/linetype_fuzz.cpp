// Fuzzes the line-type file reader: any bytes as a line-type file loaded into a drawing.
// Loading answers a status without crashing; a drawing that loaded line types from the
// file still saves, and what it saves reads back with the same line types.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/arx.h"
#include "host/db/dxf/drawing.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"

namespace {

const wchar_t* const kFile = L"C:\\cad\\fuzz.lin";

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "line types: %s\n", what);
    std::abort();
}

// Each line type's name, comments and lengths as one text.
std::wstring lineTypes(AcDbDatabase* db)
{
    std::wstring out;
    AcDbLinetypeTable* table = nullptr;
    if (db->getLinetypeTable(table, AcDb::kForRead) != Acad::eOk)
        return L"(no table)";
    AcDbLinetypeTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbLinetypeTableRecord* rec = nullptr;
            if (it->getRecord(rec, AcDb::kForRead) != Acad::eOk)
                continue;
            const ACHAR* name = nullptr;
            rec->getName(name);
            out += std::wstring(name ? name : L"") + L"|" + rec->comments() + L"|" +
                   std::to_wstring(rec->patternLength());
            for (int i = 0; i < rec->numDashes(); ++i)
                out += L"," + std::to_wstring(rec->dashLengthAt(i));
            out += L"\n";
            rec->close();
        }
        delete it;
    }
    table->close();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host::sim::resetSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!host::sim::writeFile(kFile, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    AcDbDatabase db(true, true);
    // One line type by a name the file may hold, then all of them.
    db.loadLineTypeFile(L"DASHED", kFile);
    if (db.loadLineTypeFile(L"*", kFile) != Acad::eOk)
        return 0;
    std::string text;
    if (host::dxf::writeDrawing(&db, text) != Acad::eOk)
        fault("a drawing with the loaded line types does not save");
    AcDbDatabase back(false, true);
    if (host::dxf::readDrawing(text, &back) != Acad::eOk)
        fault("the saved drawing does not read back");
    if (lineTypes(&back) != lineTypes(&db))
        fault("the line types read back differ");
    return 0;
}
