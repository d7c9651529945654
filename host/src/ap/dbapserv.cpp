// AcDbHostApplicationServices: the installed services and the working database.
#include "host/ap/dbapserv.h"

#include <cwchar>
#include <fstream>
#include <string>
#include <vector>

#include "../db/dbimpl.h"
#include "host/rx/detail/define.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "host/win/hostname.h"

// Provides file lookup, command-line output, the product name and access to the working database
// through one installed services object. A process-wide pointer names that object: it begins as
// the host's own instance, can be replaced, and goes back to the host's own on a session reset.
// The working database is held outside the class, so installing other services does not change it.
HOST_RX_NO_CONS(AcDbHostApplicationServices, AcRxObject)

AcDbHostApplicationServices::AcDbHostApplicationServices() = default;
AcDbHostApplicationServices::~AcDbHostApplicationServices() = default;

AcDbDatabase* AcDbHostApplicationServices::workingDatabase() const
{
    return host::db::detail::hostWorkingDatabase();
}

void AcDbHostApplicationServices::setWorkingDatabase(AcDbDatabase* db) { host::sim::setWorkingDatabase(db); }

namespace {
bool exists(const std::wstring& windowsPath)
{
    const std::string real = host::sim::realPath(windowsPath.c_str());
    if (real.empty())
        return false;
    // The probe opens the file for reading, so a file that exists but cannot be read counts as
    // absent.
    std::ifstream in(real, std::ios::binary);
    return in.good();
}
}  // namespace

Acad::ErrorStatus AcDbHostApplicationServices::findFile(ACHAR* fileOut, int bufferLength, const ACHAR* fileName,
                                                        AcDbDatabase* db, FindFileHint)
{
    // Emptied before the arguments are checked, so every failure leaves an empty string in a
    // usable buffer.
    if (fileOut != nullptr && bufferLength > 0)
        fileOut[0] = 0;
    if (fileOut == nullptr || bufferLength <= 0 || fileName == nullptr || *fileName == 0)
        return Acad::eInvalidInput;
    std::vector<std::wstring> candidates = {fileName};
    if (db == nullptr)
        db = workingDatabase();
    // With the drawing C:\jobs\a.dwg and the name b.lin, the candidates are b.lin and then
    // C:\jobs\b.lin. A drawing name without a separator adds no candidate.
    if (db != nullptr) {
        const std::wstring drawing = host::db::detail::fileNameOf(db);
        const auto slash = drawing.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            candidates.push_back(drawing.substr(0, slash + 1) + fileName);
    }
    for (const std::wstring& c : candidates)
        if (exists(c)) {
            const std::wstring full = host::sim::fullPath(c.c_str());
            // The size leaves out the terminator: a path of 10 characters needs a bufferLength of
            // 11. A match that does not fit ends the search.
            if (static_cast<int>(full.size()) + 1 > bufferLength)
                return Acad::eBufferTooSmall;
            std::wmemcpy(fileOut, full.c_str(), full.size() + 1);
            return Acad::eOk;
        }
    return Acad::eFileNotFound;
}

void AcDbHostApplicationServices::displayChar(ACHAR c) const
{
    host::sim::record(host::sim::Shown::CommandLine, std::wstring(1, c));
}

void AcDbHostApplicationServices::displayString(const ACHAR* text, int count) const
{
    if (text == nullptr || count <= 0)
        return;
    std::size_t n = 0;
    // count is an upper limit; a null character before it ends the text sooner.
    while (n < static_cast<std::size_t>(count) && text[n] != 0)
        ++n;
    host::sim::record(host::sim::Shown::CommandLine, std::wstring(text, n));
}

const ACHAR* AcDbHostApplicationServices::product() const { return host::kHostName; }

namespace {
AcDbHostApplicationServices* hostOwn()
{
    static AcDbHostApplicationServices* services = new AcDbHostApplicationServices;  // the host's own, for the process
    return services;
}

AcDbHostApplicationServices*& installed()
{
    static AcDbHostApplicationServices* services = hostOwn();
    return services;
}

// A fresh session starts with the host's own services again.
const bool s_resetRegistered = [] {
    // Only the pointer is reset; services installed by a caller are not deleted.
    host::sim::onReset(20, [] { installed() = hostOwn(); });
    return true;
}();
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() { return installed(); }

// Null is refused, so acdbHostApplicationServices() always has an object to return.
Acad::ErrorStatus acdbSetHostApplicationServices(AcDbHostApplicationServices* services)
{
    if (services == nullptr)
        return Acad::eNullObjectPointer;
    installed() = services;
    return Acad::eOk;
}
