// Loading line types from a line-type file into a drawing.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "dbimpl.h"
#include "host/sim/db.h"
#include "host/sim/sim.h"
#include "host/sim/win.h"
#include "host/win/module.h"

using namespace host::db::detail;

namespace {

// Reads line-type definitions from a text file and turns the wanted ones into records of the
// drawing's line-type table. The text is first parsed into plain name, description and dash lists
// like this one; loading then selects by name, or takes them all for "*", and checks the whole
// selection before it creates the first record. A reset hook also writes a built-in default file
// into the program's folder, so there is a file to load from.
struct LineTypeDef {
    std::wstring name, description;
    std::vector<double> dashes;
};

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return "";
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::wstring wide(const std::string& s) { return CString(s.c_str()).str(); }

// The definitions of the file in order; complex elements ([...]) are passed over.
std::vector<LineTypeDef> parse(const std::string& bytes)
{
    std::vector<LineTypeDef> defs;
    std::istringstream in(bytes);
    std::string line;
    LineTypeDef* current = nullptr;
    while (std::getline(in, line)) {
        // A semicolon starts a comment wherever it stands, so descriptions are cut there too. A
        // line that holds nothing else becomes empty and is skipped.
        const auto semi = line.find(';');
        if (semi != std::string::npos)
            line.erase(semi);
        line = trim(line);
        if (line.empty())
            continue;
        if (line[0] == '*') {
            const auto comma = line.find(',');
            LineTypeDef d;
            // The name runs from after the star to the first comma: in "*CENTER,Center ____" the
            // comma is at index 7, so 6 characters are taken. Without a comma the rest of the line
            // is the name and the description stays empty.
            d.name = wide(trim(line.substr(1, comma == std::string::npos ? std::string::npos : comma - 1)));
            if (comma != std::string::npos)
                d.description = wide(trim(line.substr(comma + 1)));
            defs.push_back(d);
            // Adding to the vector can move its elements, so the pointer is taken afresh after
            // each push and must not be kept across one.
            current = &defs.back();
        } else if (current != nullptr && (line[0] == 'A' || line[0] == 'a')) {
            // Dropping the leading A leaves ",30,-5,5,-5", whose empty first field is skipped
            // below.
            std::istringstream fields(line.substr(1));
            std::string field;
            int depth = 0;
            while (std::getline(fields, field, ',')) {
                field = trim(field);
                if (field.empty())
                    continue;
                // The depth goes up before the number is read and down only after it, so the
                // fields holding the brackets are skipped along with those between them.
                // "A,.5,-.2,[X,Y,S=.1],-.25" leaves .5, -.2 and -.25.
                if (field.find('[') != std::string::npos)
                    ++depth;
                if (depth == 0) {
                    char* end = nullptr;
                    const double v = std::strtod(field.c_str(), &end);
                    if (end != field.c_str())
                        current->dashes.push_back(v);
                }
                if (field.find(']') != std::string::npos && depth > 0)
                    --depth;
            }
        }
    }
    return defs;
}

// The host's own default line-type file, written into the host program's folder at each
// session as "acadiso.lin": a few patterns in millimetres.
const char kDefaultLineTypes[] =
    ";; Default line types of the host (millimetres).\n"
    "*CENTER,Center ____ _ ____ _ ____ _\n"
    "A,30,-5,5,-5\n"
    "*DASHED,Dashed __ __ __ __ __\n"
    "A,12,-6\n"
    "*HIDDEN,Hidden _ _ _ _ _ _ _ _\n"
    "A,6,-3\n"
    "*DASHDOT,Dash dot __ . __ . __ .\n"
    "A,12,-5,0,-5\n"
    "*PHANTOM,Phantom ____ _ _ ____ _ _\n"
    "A,30,-5,5,-5,5,-5\n"
    "*DOT,Dot . . . . . . .\n"
    "A,0,-6\n"
    "*BORDER,Border __ __ . __ __ .\n"
    "A,12,-5,12,-5,0,-5\n";

// The host program's folder with its trailing backslash ("" when it has none).
std::wstring hostFolder()
{
    wchar_t buf[1024] = {0};
    const DWORD n = GetModuleFileNameW(nullptr, buf, 1024);
    // A failed call returns 0, which gives an empty path and so an empty folder; the hook below
    // then writes no file.
    const std::wstring path(buf, n);
    const auto cut = path.find_last_of(L"\\/");
    return cut == std::wstring::npos ? std::wstring() : path.substr(0, cut + 1);
}

// The constant exists for its initialiser, which registers the hook during static initialisation.
const bool s_defaultFileRegistered = [] {
    host::sim::onReset(21, [] {
        const std::wstring folder = hostFolder();
        if (!folder.empty())
            host::sim::writeFile((folder + L"acadiso.lin").c_str(), kDefaultLineTypes);
    });
    return true;
}();

}  // namespace

const char* host::sim::defaultLineTypeFileText() { return kDefaultLineTypes; }

Acad::ErrorStatus AcDbDatabase::loadLineTypeFile(const ACHAR* ltName, const ACHAR* fileName)
{
    if (ltName == nullptr || *ltName == 0 || fileName == nullptr || *fileName == 0)
        return Acad::eInvalidInput;
    std::string bytes;
    if (!host::sim::readFile(fileName, bytes))
        return Acad::eFileNotFound;
    auto* table = peekAs<AcDbLinetypeTable>(linetypeTableId());
    if (table == nullptr)
        return Acad::eNullObjectId;
    const bool all = std::wstring(ltName) == L"*";
    std::vector<LineTypeDef> chosen;
    for (const LineTypeDef& d : parse(bytes))
        if (all || sameName(d.name.c_str(), ltName))
            chosen.push_back(d);
    if (chosen.empty())
        return Acad::eUndefinedLineType;
    // A line type asked for by name must not exist yet, whereas "*" passes this point and skips
    // existing names one by one.
    if (!all && !table->lookup(ltName).isNull())
        return Acad::eDuplicateRecordName;
    // A definition with a length that is infinite or undefined ("inf", "nan", "1e999"),
    // or lengths that add up past the largest number, is damaged: nothing of the file is
    // loaded, rather than a line type the drawing could never be saved with.
    for (const LineTypeDef& d : chosen) {
        double length = 0.0;
        // The limit of 12 matches the number of dashes stored below, so this sum is the same one
        // that becomes the pattern length.
        for (std::size_t i = 0; i < d.dashes.size() && i < 12; ++i)
            length += std::fabs(d.dashes[i]);
        if (!std::isfinite(length))
            return Acad::eInvalidInput;
    }
    for (const LineTypeDef& d : chosen) {
        if (!table->lookup(d.name.c_str()).isNull())
            continue;  // "*" loads only what the drawing lacks
        auto* rec = new AcDbLinetypeTableRecord;
        // The record does not belong to the table yet, so a refused name means deleting it here;
        // the remaining definitions still load.
        if (rec->setName(d.name.c_str()) != Acad::eOk) {
            delete rec;
            continue;
        }
        rec->setComments(d.description.c_str());
        const int n = static_cast<int>(std::min<std::size_t>(d.dashes.size(), 12));
        rec->setNumDashes(n);
        double length = 0.0;
        for (int i = 0; i < n; ++i) {
            rec->setDashLengthAt(i, d.dashes[static_cast<std::size_t>(i)]);
            length += std::fabs(d.dashes[static_cast<std::size_t>(i)]);
        }
        // Gaps are negative, so absolute values are added: 12, -5, 0, -5 gives a pattern length of
        // 22.
        rec->setPatternLength(length);
        const AcDbObjectId id = addObject(this, rec, table->objectId());
        AcDbObjectAccess::records(table).append(id);
    }
    return Acad::eOk;
}
