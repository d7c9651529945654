// qzrunner: plays the host application for the library and a sibling module.
//
//   qzrunner [<module file> [<command>]]
//
// It starts a host session, loads the library's shared object the way the host loads an
// application module (process attach with the module's instance handle, then the load
// message with the module's handle as appId), loads the sibling module the same way (its
// acrxEntryPoint gets the load message and registers its commands with the host), runs
// the named command (QZEXAMPLE unless another is named) from the host's command stack
// with scripted answers for its point prompt and its polyline (two picks, the arc key,
// the arc's middle and end, a right click to finish), then plays a person at the go-to dialog
// the command opened (a click on GO and Enter at the pause). It lists what the drawing
// holds and where the command log went, saves the drawing as a drawing file, sends both
// modules the unload message and detaches the library, and shows the command log and the
// configuration file's report of loaded and unloaded modules. Before the unload it prints
// the text of the message board the command filled and showed. Without a module file it
// runs the example module built beside it.
//
// The library is the one installed beside the runner (<prefix>/lib) when there is one,
// else the one of the build tree the runner was built in. Its module file is
// C:\QzSoft\bin\QzBase18_x64.arx in the host's sandbox; that folder is where its logs go.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include <host/arx.h>
#include <host/sim/dialog.h>
#include <host/sim/ed.h>
#include <host/sim/ui.h>
#include <host/sim/sim.h>
#include <host/sim/win.h>

namespace {

using DllMainFn = BOOL (*)(HINSTANCE, DWORD, void*);
using EntryPointFn = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);

const wchar_t* const kModuleFile = L"C:\\QzSoft\\bin\\QzBase18_x64.arx";
const wchar_t* const kModuleFolder = L"C:\\QzSoft\\bin\\";

// UTF-8 for the terminal, through the host's own conversion.
std::string Narrow(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return std::string();
    std::string out(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), size, nullptr, nullptr);
    out.pop_back();
    return out;
}

std::string Point(const AcGePoint3d& p)
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", p.x, p.y, p.z);
    return buf;
}

// The function a module exports under the name, or null.
template <class Fn>
Fn Symbol(void* library, const char* name)
{
    void* symbol = dlsym(library, name);
    if (!symbol)
        std::fprintf(stderr, "qzrunner: %s not found: %s\n", name, dlerror());
    Fn fn = nullptr;
    static_assert(sizeof fn == sizeof symbol, "function and object pointers differ in size");
    std::memcpy(&fn, &symbol, sizeof fn);
    return fn;
}

// One line per entity of model space, in drawing order.
void ListModelSpace(AcDbDatabase* db)
{
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk)
        return;
    AcDbBlockTableRecord* space = nullptr;
    if (table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead) != Acad::eOk) {
        table->close();
        return;
    }
    AcDbBlockTableRecordIterator* it = nullptr;
    int count = 0;
    if (space->newIterator(it) == Acad::eOk) {
        for (; !it->done(); it->step()) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk)
                continue;
            ACHAR handle[32] = {};
            entity->handle().getIntoAsciiBuffer(handle, 32);
            std::string what;
            if (AcDbLine* line = AcDbLine::cast(entity)) {
                what = Point(line->startPoint()) + " -> " + Point(line->endPoint());
            } else if (AcDbRay* ray = AcDbRay::cast(entity)) {
                const AcGeVector3d d = ray->unitDir();
                what = "from " + Point(ray->basePoint()) + " along " + Point(AcGePoint3d(d.x, d.y, d.z));
            } else if (AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
                AcGePoint3d first, last;
                pline->getPointAt(0, first);
                pline->getPointAt(pline->numVerts() - 1, last);
                char verts[64];
                std::snprintf(verts, sizeof verts, "%u vertices, ", pline->numVerts());
                what = verts + Point(first) + " .. " + Point(last) + (pline->isClosed() ? ", closed" : ", open");
            } else if (AcDbText* text = AcDbText::cast(entity)) {
                char modes[96];
                std::snprintf(modes, sizeof modes, " height %g, modes %d/%d", text->height(),
                              static_cast<int>(text->verticalMode()), static_cast<int>(text->horizontalMode()));
                what = "\"" + Narrow(text->textStringConst()) + "\" at " + Point(text->position()) + modes;
            }
            ACHAR* layer = entity->layer();  // a copy we free
            std::printf("  %-4s %-10s layer %-3s %s\n", Narrow(handle).c_str(),
                        Narrow(entity->isA()->name()).c_str(), Narrow(layer ? layer : L"").c_str(), what.c_str());
            acutDelString(layer);
            entity->close();
            ++count;
        }
        delete it;
    }
    space->close();
    table->close();
    std::printf("model space holds %d entities\n", count);
}

// Copies a sandbox file to qzrunner-out/<name> in the current directory and says so.
void KeepCopy(const wchar_t* windowsPath, const char* name)
{
    std::string bytes;
    if (!host::sim::readFile(windowsPath, bytes))
        return;
    mkdir("qzrunner-out", 0755);
    const std::string path = std::string("qzrunner-out/") + name;
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("  kept as %s\n", path.c_str());
}

// The library installed beside the runner (QZ_INSTALLED_LIBRARY, relative to the runner's
// folder) when it is there, else the one of the build tree.
std::string LibraryFile()
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n > 0) {
        std::string dir(self, static_cast<std::size_t>(n));
        dir.erase(dir.rfind('/') + 1);
        const std::string installed = dir + QZ_INSTALLED_LIBRARY;
        struct stat st;
        if (stat(installed.c_str(), &st) == 0)
            return installed;
    }
    return QZ_LIBRARY_FILE;
}

// Prints the text's lines that hold more than blanks, indented under a heading.
void PrintLines(const std::wstring& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        while (!line.empty() && (line.back() == L'\r' || line.back() == L' '))
            line.pop_back();
        if (!line.empty())
            std::printf("  | %s\n", Narrow(line).c_str());
        start = end + 1;
    }
}

// Prints a sandbox text file (ANSI code page) line by line under a heading.
void ShowTextFile(const wchar_t* windowsPath, const char* heading)
{
    std::string bytes;
    if (!host::sim::readFile(windowsPath, bytes)) {
        std::printf("%s: %s (not written)\n", heading, Narrow(windowsPath).c_str());
        return;
    }
    std::printf("%s: %s\n", heading, Narrow(windowsPath).c_str());
    const int size = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::wstring text(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), size);
    PrintLines(text);
}

// The go-to dialog among the top-level windows the host frame owns: captioned "定位显示",
// with the GO button of the object id; null when the module opened none.
HWND FindGoToDialog()
{
    HWND frame = acedGetAcadFrame()->m_hWnd;
    for (HWND h = FindWindowExW(nullptr, nullptr, L"#32770", L"定位显示"); h != nullptr;
         h = FindWindowExW(nullptr, h, L"#32770", L"定位显示"))
        if (GetParent(h) == frame && GetDlgItem(h, 1002) != nullptr && GetDlgItem(h, 1011) == nullptr)
            return h;
    return nullptr;
}

// The message board's text (its edit control, child 1000), read through the window
// model, one line per message line; says so when the module showed no board.
void ShowMsgBoardText()
{
    HWND board = FindWindowExW(nullptr, nullptr, nullptr, L"调试信息板");
    HWND edit = board ? GetDlgItem(board, 1000) : nullptr;
    if (!edit) {
        std::printf("message board: none\n");
        return;
    }
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    std::printf("message board: %s\n", IsWindowVisible(board) ? "shown" : "hidden");
    PrintLines(text);
}

std::wstring Widen(const char* text)
{
    std::wstring out;
    for (; *text; ++text)
        out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*text)));
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0))) {
        std::fprintf(stderr, "usage: qzrunner [<module file> [<command>]]\n");
        return 2;
    }
    const std::string moduleFile = argc > 1 ? argv[1] : QZ_EXAMPLE_FILE;
    const std::wstring commandName = argc > 2 ? Widen(argv[2]) : L"QZEXAMPLE";

    host::sim::resetSession();
    const HINSTANCE module = host::sim::registerModule(kModuleFile);

    const std::string libraryFile = LibraryFile();
    void* library = dlopen(libraryFile.c_str(), RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "qzrunner: cannot load the library: %s\n", dlerror());
        return 1;
    }
    auto dllMain = Symbol<DllMainFn>(library, "DllMain");
    auto entryPoint = Symbol<EntryPointFn>(library, "acrxEntryPoint");
    if (!dllMain || !entryPoint)
        return 1;
    std::printf("process attach %s (%s)\n", Narrow(kModuleFile).c_str(), libraryFile.c_str());
    dllMain(module, 1, nullptr);
    std::printf("  resource chain entries: %d, dialog library %s\n", host::sim::resourceChainLength(),
                host::sim::acUiInitialised() ? "initialised" : "not initialised");
    entryPoint(AcRx::kInitAppMsg, module);
    std::printf("load message: %s, %s, window-message filters: %d\n",
                host::sim::appLocked(module) ? "locked" : "unlocked",
                host::sim::appMDIAware(module) ? "aware of several documents" : "one document only",
                host::sim::filterCount());

    void* sibling = dlopen(moduleFile.c_str(), RTLD_NOW);
    if (!sibling) {
        std::fprintf(stderr, "qzrunner: cannot load the module: %s\n", dlerror());
        return 1;
    }
    auto siblingEntry = Symbol<EntryPointFn>(sibling, "acrxEntryPoint");
    if (!siblingEntry)
        return 1;
    const HINSTANCE siblingModule = host::sim::registerModule(L"C:\\QzSoft\\bin\\QzExample18_x64.arx");
    siblingEntry(AcRx::kInitAppMsg, siblingModule);
    std::printf("loaded %s\n", moduleFile.c_str());
    AcEdCommand* command = acedRegCmds->lookupGlobalCmd(commandName.c_str());
    if (!command || !command->functionAddr()) {
        std::fprintf(stderr, "qzrunner: the module registered no command %s\n", Narrow(commandName).c_str());
        siblingEntry(AcRx::kUnloadAppMsg, siblingModule);
        entryPoint(AcRx::kUnloadAppMsg, module);
        dllMain(module, 0, nullptr);
        dlclose(sibling);
        return 1;
    }
    std::printf("running %s\n", Narrow(command->globalName()).c_str());
    host::sim::inputPoint(20, 70);  // the answer of the command's point prompt
    // The polyline: a start, a point, the arc key, the arc's middle and end, a right click.
    host::sim::inputPoint(60, 0);
    host::sim::inputPoint(80, 0);
    host::sim::inputText(L"A");
    host::sim::inputPoint(90, 10);
    host::sim::inputPoint(80, 20);
    host::sim::inputRightClick();
    command->functionAddr()();

    // A person at the go-to dialog: GO on the object id it holds, Enter at the pause.
    if (HWND goTo = FindGoToDialog()) {
        std::printf("go-to dialog: object id %s, handle %s, %s\n",
                    Narrow(host::sim::controlText(goTo, 1000)).c_str(),
                    Narrow(host::sim::controlText(goTo, 1001)).c_str(), IsWindowVisible(goTo) ? "shown" : "hidden");
        host::sim::inputEnter();
        host::sim::clickControl(goTo, 1002);
        std::string handOvers;
        for (const std::wstring& step : host::sim::editorHandOvers())
            handOvers += " " + Narrow(step);
        std::printf("  GO clicked; editor hand-over:%s\n", handOvers.c_str());
    }
    for (std::wstring prompt : host::sim::shown(host::sim::Shown::Prompt)) {
        while (!prompt.empty() && prompt.front() == L'\n')
            prompt.erase(0, 1);
        std::printf("prompt: %s\n", Narrow(prompt).c_str());
    }
    std::printf("command line:%s\n", Narrow(host::sim::commandLine()).c_str());
    for (const std::wstring& alert : host::sim::shown(host::sim::Shown::Alert))
        std::printf("alert: %s\n", Narrow(alert).c_str());
    ListModelSpace(acdbHostApplicationServices()->workingDatabase());

    const std::wstring log = std::wstring(kModuleFolder) + L"CMD.log";
    std::string bytes;
    const bool logged = host::sim::readFile(log.c_str(), bytes);
    std::printf("command log: %s (%s, %zu bytes)\n", Narrow(log).c_str(), logged ? "written" : "not written",
                bytes.size());

    // The drawing the command made, saved as a drawing file (DXF text).
    const wchar_t* const drawing = L"C:\\QzSoft\\drawings\\QzExample.dwg";
    CreateDirectoryW(L"C:\\QzSoft\\drawings", nullptr);
    const Acad::ErrorStatus saved = acdbHostApplicationServices()->workingDatabase()->saveAs(drawing);
    std::printf("drawing: %s (%s)\n", Narrow(drawing).c_str(),
                saved == Acad::eOk ? "saved" : Narrow(acadErrorStatusText(saved)).c_str());
    // The session's sandbox goes when the host ends: keep copies beside the runner.
    KeepCopy(log.c_str(), "CMD.log");
    if (saved == Acad::eOk)
        KeepCopy(drawing, "QzExample.dxf");

    ShowMsgBoardText();

    siblingEntry(AcRx::kUnloadAppMsg, siblingModule);
    std::printf("unload message\n");
    entryPoint(AcRx::kUnloadAppMsg, module);
    std::printf("  module windows left: %d, window-message filters: %d\n", host::sim::moduleWindowCount(),
                host::sim::filterCount());
    dllMain(module, 0, nullptr);
    std::printf("process detach: resource chain entries: %d\n", host::sim::resourceChainLength());
    dlclose(sibling);
    ShowTextFile(log.c_str(), "command log");
    const std::wstring config = std::wstring(kModuleFolder) + L"QzBaseConfig.ini";
    ShowTextFile(config.c_str(), "configuration file");
    KeepCopy(config.c_str(), "QzBaseConfig.ini");
    std::printf("unloaded\n");
    return 0;
}
