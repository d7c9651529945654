// Fuzzes the tagged extended-data record and the typed value lists over resbuf chains
// built from the input bytes: random and extended-data codes, null texts, damaged byte
// runs (negative lengths), unbalanced braces, stray application and start markers; and
// such chains as an object's extended data, through a save and reload of the drawing.
// Every chain is released at the end of a run, so the sanitizers see any leak, double
// free or read past a node.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <cstdio>

#include <host/arx.h>
#include <host/db/dxf/drawing.h>
#include <host/sim/sim.h>
#include <qzbase/arxdbg/ArxDbgAppXdata.h>
#include <qzbase/arxdbg/ArxDbgUtils.h>
#include <qzbase/frame/QzTrack.h>

#include "fuzz_input.h"

namespace {

using fuzzing::makeChain;
using fuzzing::Reader;

int tagOf(Reader& in)
{
    std::uint8_t b = in.byte();
    return b < 240 ? b % 8 - 2 : in.word() * 3;  // small tags mostly, sometimes out of range
}

void driveRecord(Reader& in)
{
    using namespace QzData;
    ArxDbgAppXdata rec(L"QZ_FUZZ", nullptr);
    rec.adoptResbufChain(makeChain(in));
    for (int ops = 0; ops < 24 && !in.empty(); ++ops) {
        int tag = tagOf(in);
        int i = 0;
        LONG l = 0;
        double d = 0;
        CString s;
        AcDbHandle h;
        AcGePoint3d p;
        AcGeVector3d v;
        ArxDbgXdataList list;
        switch (in.byte() % 22) {
        case 0: rec.getInteger(tag, i, true); break;
        case 1: rec.getLong(tag, l, true); break;
        case 2: rec.getReal(tag, d, true); break;
        case 3: rec.getString(tag, s, true); break;
        case 4: rec.getHandle(tag, h); break;
        case 5: rec.getPoint(tag, p); break;
        case 6: rec.getDirection(tag, v); break;
        case 7: rec.setInteger(tag, in.word()); break;
        case 8: rec.setLong(tag, in.word()); break;
        case 9: rec.setReal(tag, in.real()); break;
        case 10: rec.setString(tag, in.byte() & 1 ? L"text" : nullptr); break;
        case 11: rec.setHandle(tag, AcDbHandle(static_cast<Adesk::UInt64>(in.word() & 0xFFFF))); break;
        case 12: rec.setPoint(tag, AcGePoint3d(in.real(), 0, 0)); break;
        case 13: rec.setDirection(tag, AcGeVector3d(0, in.real(), 0)); break;
        case 14: rec.getList(tag, list); break;
        case 15: rec.detachList(tag, list); break;
        case 16:
            list.adoptResbufChain(makeChain(in));
            rec.setList(tag, list);
            break;
        case 17: rec.remove(tag); break;
        case 18: rec.setLayer(tag, L"0"); break;
        case 19: {
            resbuf* copy = rec.allocResbufChain();
            PrintResbufChain(copy);
            acutRelRb(copy);
            break;
        }
        case 20: {
            resbuf* copy = rec.allocResbufChain();
            rec.adoptResbufChain(copy);
            break;
        }
        default: rec.getDistance(tag, d); break;
        }
    }
}

void driveList(Reader& in)
{
    using namespace QzData;
    ArxDbgXdataList list;
    list.adoptResbufChain(makeChain(in));
    ArxDbgXdataListIterator it(list);
    unsigned char bytes[256] = {};
    for (int ops = 0; ops < 24 && !in.empty(); ++ops) {
        int i = 0;
        LONG l = 0;
        double d = 0;
        CString s;
        AcDbHandle h;
        AcGeVector3d v;
        void* chunk = nullptr;
        int len = 0;
        switch (in.byte() % 14) {
        case 0: it.getInteger(i); break;
        case 1: it.getLong(l); break;
        case 2: it.getReal(d); break;
        case 3: it.getString(s); break;
        case 4: it.getHandle(h); break;
        case 5: it.getDirection(v); break;
        case 6:
            if (it.getBinaryChunk(chunk, len) && chunk && len > 0)
                std::memcpy(bytes, chunk, static_cast<std::size_t>(len));
            break;
        case 7: it.setInteger(in.word()); break;
        case 8: it.setString(L"s"); break;
        case 9: it.setBinaryChunk(bytes, static_cast<std::int8_t>(in.byte()) + 128); break;
        case 10: it.setHandle(AcDbHandle(static_cast<Adesk::UInt64>(7))); break;
        case 11: it.start(); break;
        case 12: list.appendBinaryChunk(bytes, in.byte() + in.byte() % 8 - 4); break;
        default: {
            ArxDbgRbList copy(list.data());  // a copy by value, then orphaned again
            ArxDbgRbList* clone = copy.clone();
            if (clone) {
                QZ_UNTRACK(clone);
                delete clone;
            }
            copy.orphanData();
            break;
        }
        }
    }
}

// Extended data on a database object: a chain given to setXData under a registered
// application is held as given, and a drawing holding it saves and reads back with the
// same extended data.
void driveObject(Reader& in)
{
    AcDbDatabase db(true, true);
    AcDbRegAppTable* apps = nullptr;
    if (db.getRegAppTable(apps, AcDb::kForWrite) != Acad::eOk)
        return;
    auto* app = new AcDbRegAppTableRecord;
    app->setName(L"QZ_FUZZ");
    if (apps->add(app) == Acad::eOk)
        app->close();
    else
        delete app;
    apps->close();
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
        return;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line) != Acad::eOk) {
        delete line;
        space->close();
        return;
    }
    space->close();
    resbuf* given = acutBuildList(1001, L"QZ_FUZZ", RTNONE);
    if (given)
        given->rbnext = makeChain(in);
    const Acad::ErrorStatus es = line->setXData(given);
    acutRelRb(given);
    resbuf* held = line->xData(L"QZ_FUZZ");
    const std::string kept = fuzzing::chainText(held, true);
    acutRelRb(held);
    const AcDbHandle handle = line->objectId().handle();
    line->close();
    if (es != Acad::eOk)
        return;
    std::string text;
    if (host::dxf::writeDrawing(&db, text) != Acad::eOk)
        return;  // refused loudly, nothing written
    AcDbDatabase back(false, true);
    if (host::dxf::readDrawing(text, &back) != Acad::eOk) {
        std::fprintf(stderr, "xdata: a saved drawing does not read back\n%s\n", kept.c_str());
        std::abort();
    }
    AcDbObjectId backId;
    AcDbObject* obj = nullptr;
    if (back.getAcDbObjectId(backId, false, handle) != Acad::eOk ||
        acdbOpenObject(obj, backId, AcDb::kForRead) != Acad::eOk) {
        std::fprintf(stderr, "xdata: the object is not in the drawing read back\n");
        std::abort();
    }
    resbuf* read = obj->xData(L"QZ_FUZZ");
    const std::string again = fuzzing::chainText(read, true);
    acutRelRb(read);
    obj->close();
    if (again != kept) {
        std::fprintf(stderr, "xdata: read back differently\n--- held ---\n%s--- read ---\n%s", kept.c_str(),
                     again.c_str());
        std::abort();
    }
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
    switch (in.byte() % 4) {
    case 0: driveObject(in); break;
    case 1:
    case 3: driveRecord(in); break;
    default: driveList(in); break;
    }
    // Chains built freely: copies and text forms of every node must be safe too.
    resbuf* chain = makeChain(in);
    resbuf* copy = QzData::DuplicateResbufChain(chain);
    QzData::PrintResbufChain(chain);
    acutRelRb(copy);
    acutRelRb(chain);
    host::sim::clearShown();
    return 0;
}
