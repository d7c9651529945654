// Fuzzes the readers of settings files: any bytes as the configuration (ini) file and as
// a module's version block. Reading answers without crashing; the store read holds only
// what saves and reads back the same (saving the text read a second time changes
// nothing), and every value can be asked for.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <companion/companion.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>

namespace {

const wchar_t* const kIni = L"C:\\QzSoft\\bin\\QzBaseConfig.ini";
const wchar_t* const kModule = L"C:\\QzSoft\\bin\\QzFuzz18_x64.arx";
const wchar_t* const kVersion = L"C:\\QzSoft\\bin\\QzFuzz18_x64.arx.version";

[[noreturn]] void fault(const char* what)
{
    std::fprintf(stderr, "ini: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    host::sim::resetSession();
    host::sim::writeFile(kModule, "module");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The configuration file.
    if (!host::sim::writeFile(kIni, bytes))
        return 0;
    std::string narrow;
    QzFile::CString2StdString(CString(kIni), narrow);
    QzFile::CIniFile ini(narrow);
    if (!ini.ReadFile())
        fault("an existing file did not read");
    const std::wstring saved = ini.SaveText();
    QzFile::CIniFile again;
    again.LoadText(saved);
    if (again.SaveText() != saved)
        fault("the text saved from a read store reads back differently");
    for (const CString& section : ini.GetSectionNames()) {
        ini.GetValue(section, L"eErrorLevel");
        ini.GetValueI(section, L"eErrorLevel", 2);
        ini.GetValueB(section, L"bOutPutToBoard", true);
    }
    ini.GetValueI(L"OutMsg", L"eErrorLevel", 2);
    ini.GetValueB(L"QzAcedGetPoint", L"bImmediatelyClear", false);
    // A value set on the read store is found again and saves with the rest.
    if (ini.SetValue(L"OutMsg", L"eErrorLevel", L"7", true) && ini.GetValueI(L"OutMsg", L"eErrorLevel", 0) != 7)
        fault("a value set is not read back");

    // The module's version block.
    if (!host::sim::writeFile(kVersion, bytes))
        return 0;
    CModuleVersion version;
    if (version.GetFileVersionInfoW(kModule) == 1) {
        version.GetValue(CModuleVersion::strProductVersion);
        version.GetValue(CModuleVersion::strFileVersion);
    }
    return 0;
}
