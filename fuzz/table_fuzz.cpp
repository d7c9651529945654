// Fuzzes the table store's reading of stored chains: a header chain and row chains built
// from the input bytes (sound in their outline mostly, damaged anywhere: wrong versions,
// counters, stray nodes, missing or malformed rows, groups without their end, chunks of
// any length) are loaded into a table, every cell is read and written, and the table is
// saved and loaded again: the second load must give back exactly what was saved.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <host/arx.h>
#include <host/sim/sim.h>
#include <qzbase/arxdbg/CArxDbgHandle.h>

#include "fuzz_input.h"
#include "memory_store.h"

namespace {

using fuzzing::Reader;

class FuzzTable : public QzData::CArxDbgTableData {
public:
    FuzzTable() : CArxDbgTableData(L"T")
    {
        addField(L"N", 1071);
        addField(L"R", 1040);
        addField(L"S", 1000);
        addField(L"L", 1002);
        addField(L"B", 1004);
    }
};

const wchar_t* const kFields[] = {L"N", L"R", L"S", L"L", L"B", L"", L"X"};

// Appends a node to the chain at *link.
void append(resbuf**& link, resbuf* rb)
{
    if (!rb)
        return;
    *link = rb;
    while (rb->rbnext)
        rb = rb->rbnext;
    link = &rb->rbnext;
}

resbuf* text(short code, const std::wstring& value)
{
    resbuf* rb = acutNewRb(code);
    if (rb)
        rb->resval.rstring = acutNewString(value.c_str());
    return rb;
}

resbuf* integer(short code, int value)
{
    resbuf* rb = acutNewRb(code);
    if (rb) {
        if (code == 1071)
            rb->resval.rlong = value;
        else
            rb->resval.rint = static_cast<short>(value);
    }
    return rb;
}

std::wstring rowName(Reader& in)
{
    return L"TRow" + std::to_wstring(in.byte() % 12);
}

// A header: 1001 name, 1070 version, 1070 counter, row names; damaged now and then.
resbuf* header(Reader& in, std::wstring names[], int& count)
{
    resbuf* head = nullptr;
    resbuf** link = &head;
    const std::uint8_t shape = in.byte();
    append(link, text(1001, shape % 16 == 0 ? L"U" : L"T"));
    append(link, integer(1070, shape % 16 == 1 ? 2 : 1));
    append(link, integer(1070, in.byte() % 40 - 4));
    count = in.byte() % 8;
    for (int i = 0; i < count; ++i) {
        names[i] = rowName(in);
        append(link, text(1001, names[i]));
        if (in.byte() % 16 == 0)
            append(link, fuzzing::makeChain(in));  // stray nodes
    }
    return head;
}

// A row: 1001 name, 1070 version, then fields with a value or a group of values.
resbuf* row(Reader& in, const std::wstring& name)
{
    resbuf* head = nullptr;
    resbuf** link = &head;
    const std::uint8_t shape = in.byte();
    if (shape % 32 != 0)
        append(link, text(1001, name));
    append(link, integer(1070, shape % 32 == 1 ? 3 : 1));
    for (int n = in.byte() % 6; n > 0 && !in.empty(); --n) {
        append(link, text(1000, kFields[in.byte() % 7]));
        switch (in.byte() % 8) {
        case 0: append(link, integer(1071, in.word())); break;
        case 1: {
            resbuf* rb = acutNewRb(1040);
            if (rb)
                rb->resval.rreal = in.real();
            append(link, rb);
            break;
        }
        case 2: append(link, text(1000, std::wstring(in.byte() % 4, L'a'))); break;
        case 3:
        case 4: {
            // A group: "{", values (texts or chunks), "}" unless cut short.
            append(link, text(1002, L"{"));
            for (int k = in.byte() % 4; k > 0; --k)
                append(link, fuzzing::makeNode(in));
            if (in.byte() % 8 != 0)
                append(link, text(1002, L"}"));
            break;
        }
        default: append(link, fuzzing::makeChain(in)); break;
        }
    }
    return head;
}

// Every cell of every row read, as one text.
std::string cells(QzData::CArxDbgHandle& h)
{
    std::string out = std::to_string(h->getRowCount()) + "\n";
    for (int r = 0; r < h->getRowCount(); ++r) {
        int i = 0;
        double d = 0;
        CString s, blob;
        CStringArray list;
        void* bytes = nullptr;
        int size = 0;
        out += h->getInteger(L"N", r, i) ? std::to_string(i) : "-";
        out += h->getDouble(L"R", r, d) ? std::to_string(d) : "-";
        if (h->getString(L"S", r, s))
            out += std::string(s.GetString(), s.GetString() + s.GetLength());
        if (h->getBlob(L"S", r, blob))
            out += "blob" + std::to_string(blob.GetLength());
        if (h->getArray(L"L", r, list))
            out += "list" + std::to_string(list.GetSize());
        if (h->getBinary(L"B", r, bytes, size))
            out += "bytes" + std::to_string(size);
        delete[] static_cast<char*>(bytes);
        out += "\n";
    }
    return out;
}

[[noreturn]] void fault(const char* what, const std::string& a, const std::string& b)
{
    std::fprintf(stderr, "table: %s\n--- saved ---\n%s\n--- loaded ---\n%s\n", what, a.c_str(), b.c_str());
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
    Reader in(data, size);
    {
        MemoryStore stored;
        std::wstring names[8];
        int count = 0;
        stored.put(L"T", header(in, names, count));
        for (int i = 0; i < count && !in.empty(); ++i)
            stored.put(names[i], row(in, in.byte() % 8 == 0 ? rowName(in) : names[i]));

        QzData::CArxDbgHandle table(new FuzzTable);
        if (stored << table) {
            cells(table);
            // Writes to the cells read, then a save and a second load.
            for (int r = 0; r < table->getRowCount() && !in.empty(); ++r) {
                switch (in.byte() % 6) {
                case 0: table->setInteger(L"N", r, in.word()); break;
                case 1: table->setDouble(L"R", r, in.real()); break;
                case 2: table->setString(L"S", r, CString(std::wstring(in.byte(), L'x').c_str())); break;
                case 3: {
                    CStringArray list;
                    list.Add(L"a");
                    table->setArray(L"L", r, list);
                    break;
                }
                case 4: {
                    char bytes[300] = {};
                    table->setBinary(L"B", r, bytes, (in.byte() + in.byte()) % 301 - 1);
                    break;
                }
                default: table->removeRow(r); break;
                }
            }
            MemoryStore saved;
            if (saved >> table) {
                const std::string before = cells(table);
                // The table keeps the name of the header it loaded, and saves under it.
                QzData::CArxDbgHandle back(new FuzzTable);
                back->setTableName(table->getTableName().GetString());
                if (!(saved << back))
                    fault("a saved table does not load", before, std::string());
                const std::string after = cells(back);
                if (after != before)
                    fault("a saved table loads differently", before, after);
            }
        }
    }
    host::sim::clearShown();
    return 0;
}
