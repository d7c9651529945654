// AcDbDatabase's drawing-file members: reading, saving, the file name.
//
// A read is built in a side database and swapped in only when it is complete, so a
// refused file leaves the database as it was. A save writes the text through a buffer into a
// temporary file and replaces the file only then (keeping the old one as the backup when asked).
#include <memory>
#include <string>

#include "../dbimpl.h"
#include "host/db/dbdatabase.h"
#include "host/db/detail/internals.h"
#include "host/db/dxf/drawing.h"
#include "host/db/dxf/fileio.h"
#include "mapped.h"
#include "host/sim/sim.h"
#include "host/win/file.h"

namespace {

using host::db::detail::fileNameOf;

bool isSupportedVersion(AcDb::AcDbDwgVersion v)
{
    return v == AcDb::kDHL_2400 || v == AcDb::kDHL_2400a;
}

// A hold lasts while its database lives and still has the file as its own.
bool stillHeld(const void* holder, const std::wstring& path)
{
    for (AcDbDatabase* db : host::db::detail::liveDatabases())
        if (db == holder)
            return host::db::detail::sameName(fileNameOf(db).c_str(), path.c_str());
    return false;
}

// The drawing's text straight into the temporary file of the save, through the writer's
// buffer: the whole text is never held.
Acad::ErrorStatus writeStreamed(AcDbDatabase* db, const std::wstring& path, bool keepBackup)
{
    return host::dxf::writeFileThrough(
        path.c_str(),
        [db](CFile& f) {
            auto sink = [](void* context, const char* bytes, std::size_t n) {
                try {
                    static_cast<CFile*>(context)->Write(bytes, static_cast<UINT>(n));
                    return true;
                } catch (CException* e) {
                    e->Delete();
                    return false;
                }
            };
            return host::dxf::writeDrawing(db, sink, &f);
        },
        keepBackup);
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* fileName, int shmode, bool allowCPConversion,
                                            const wchar_t* password)
{
    (void)allowCPConversion;
    (void)password;  // drawing files here carry no password
    if (fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    int injected = 0;
    if (host::sim::takeFault(host::sim::Fault::Read, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    std::wstring full = host::dxf::fullWindowsPath(fileName);
    host::dxf::pruneHolds(stillHeld);
    Acad::ErrorStatus es = host::dxf::checkShareForRead(this, full, shmode);
    if (es != Acad::eOk)
        return es;
    // The file is mapped, not copied, and the reader gives back its pages as it goes.
    host::dxf::MappedFile file;
    es = file.open(full.c_str());
    if (es != Acad::eOk)
        return es;
    // The old contents go when the new ones come in: not while someone holds one open.
    for (const auto& slot : impl().slots)
        if (slot->object && slot->object->isOpen())
            return slot->object->isWriteEnabled() ? Acad::eWasOpenForWrite : Acad::eWasOpenForRead;
    auto side = std::make_unique<AcDbDatabase>(false, isNoDocument());
    es = host::dxf::readDrawing(file.bytes(), side.get(), [&file](std::size_t offset) { file.doneBefore(offset); });
    if (es != Acad::eOk)
        return es;
    host::db::detail::swapContents(this, side.get());
    fileNameOf(this) = full;
    host::dxf::holdFile(this, full, shmode);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, const SecurityParams* security)
{
    return saveAs(fileName, true, AcDb::kDHL_CURRENT, security);
}

Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* fileName, bool bakAndRename, AcDb::AcDbDwgVersion version,
                                       const SecurityParams* security)
{
    if (fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    if (security != nullptr) {
        host::sim::notImplemented("AcDbDatabase::saveAs with security parameters");
        return Acad::eNotImplementedYet;
    }
    if (!isSupportedVersion(version))
        return Acad::eInvalidDwgVersion;
    int injected = 0;
    if (host::sim::takeFault(host::sim::Fault::Save, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    std::wstring full = host::dxf::fullWindowsPath(fileName);
    host::dxf::pruneHolds(stillHeld);
    Acad::ErrorStatus es = host::dxf::checkShareForWrite(this, full);
    if (es != Acad::eOk)
        return es;
    es = writeStreamed(this, full, bakAndRename);
    if (es != Acad::eOk)
        return es;
    fileNameOf(this) = full;
    host::dxf::pruneHolds(stillHeld);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::save()
{
    const std::wstring& name = fileNameOf(this);
    if (name.empty())
        return Acad::eNotApplicable;
    std::wstring copy = name;
    return saveAs(copy.c_str(), true, AcDb::kDHL_CURRENT, nullptr);
}

Acad::ErrorStatus AcDbDatabase::closeInput(bool closeFile)
{
    if (closeFile)
        host::dxf::releaseFiles(this);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getFilename(const ACHAR*& fileName) const
{
    fileName = impl().fileName.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::originalFileName(const ACHAR*& fileName) const
{
    fileName = impl().fileName.c_str();
    return Acad::eOk;
}

const ACHAR* AcDbDatabase::originalFileName() const
{
    return impl().fileName.c_str();
}

Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* fileName, const ACHAR* logFileName)
{
    (void)logFileName;
    return readDwgFile(fileName, _SH_DENYNO);
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* fileName, int precision, AcDb::AcDbDwgVersion version,
                                       bool saveThumbnail)
{
    (void)precision;  // reals are always written in full
    (void)saveThumbnail;
    if (fileName == nullptr || *fileName == L'\0')
        return Acad::eInvalidInput;
    if (!isSupportedVersion(version))
        return Acad::eInvalidDwgVersion;
    int injected = 0;
    if (host::sim::takeFault(host::sim::Fault::Save, injected))
        return static_cast<Acad::ErrorStatus>(injected);
    std::wstring full = host::dxf::fullWindowsPath(fileName);
    host::dxf::pruneHolds(stillHeld);
    Acad::ErrorStatus es = host::dxf::checkShareForWrite(this, full);
    if (es != Acad::eOk)
        return es;
    return writeStreamed(this, full, false);
}
