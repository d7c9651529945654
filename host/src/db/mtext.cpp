// AcDbMText: multi-line text.
#include <algorithm>
#include <cmath>
#include <vector>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbmtext.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using host::db::geom::Frame;
using host::db::geom::kPi;

// Stores multi-line text as one string with format codes and works out its geometry on demand.
// Extents and explode both strip the codes, split the result into lines and lay these out as a box
// placed around the location by the attachment point, so they agree on where the text lies. The
// layout lives in a plane given by the normal and the rotation, and a transform rebuilds both from
// the mapped text axes. No layout is kept, so setters have nothing to refresh.
HOST_RX_CONS(AcDbMText, AcDbEntity, L"MTEXT")
HOST_COPY_FROM_(AcDbMText)

AcDbMText::AcDbMText() = default;
AcDbMText::~AcDbMText() = default;

AcGePoint3d AcDbMText::location() const { assertReadEnabled(); return m_location; }
Acad::ErrorStatus AcDbMText::setLocation(const AcGePoint3d& p) { assertWriteEnabled(); m_location = p; return Acad::eOk; }
AcGeVector3d AcDbMText::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbMText::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
double AcDbMText::rotation() const { assertReadEnabled(); return m_rotation; }
Acad::ErrorStatus AcDbMText::setRotation(double a) { assertWriteEnabled(); m_rotation = a; return Acad::eOk; }
double AcDbMText::textHeight() const { assertReadEnabled(); return m_height; }
Acad::ErrorStatus AcDbMText::setTextHeight(double h)
{
    assertWriteEnabled();
    // Written as a negation so that NaN is refused along with zero and negative heights.
    if (!(h > 0.0))
        return Acad::eInvalidInput;
    m_height = h;
    return Acad::eOk;
}
double AcDbMText::width() const { assertReadEnabled(); return m_width; }
Acad::ErrorStatus AcDbMText::setWidth(double w)
{
    assertWriteEnabled();
    // Zero is allowed and leaves the box as wide as its longest line.
    if (!(w >= 0.0))
        return Acad::eInvalidInput;
    m_width = w;
    return Acad::eOk;
}
AcDbMText::AttachmentPoint AcDbMText::attachment() const { assertReadEnabled(); return m_attachment; }
Acad::ErrorStatus AcDbMText::setAttachment(AttachmentPoint a)
{
    assertWriteEnabled();
    // The layout splits this value into a column and a row by arithmetic, so it has to stay within
    // the nine positions.
    if (a < kTopLeft || a > kBottomRight)
        return Acad::eInvalidInput;
    m_attachment = a;
    return Acad::eOk;
}
double AcDbMText::lineSpacingFactor() const { assertReadEnabled(); return m_spacing; }
Acad::ErrorStatus AcDbMText::setLineSpacingFactor(double f)
{
    assertWriteEnabled();
    if (!(f >= 0.25 && f <= 4.0))
        return Acad::eInvalidInput;
    m_spacing = f;
    return Acad::eOk;
}
AcDbObjectId AcDbMText::textStyle() const { assertReadEnabled(); return m_style; }
Acad::ErrorStatus AcDbMText::setTextStyle(AcDbObjectId id) { assertWriteEnabled(); m_style = id; return Acad::eOk; }
// Returns a new copy that the caller must free with acutDelString; contentsConst below points into
// the member and holds only until the contents change.
ACHAR* AcDbMText::contents() const { assertReadEnabled(); return acutNewString(m_contents.GetString()); }
const ACHAR* AcDbMText::contentsConst() const { assertReadEnabled(); return m_contents.GetString(); }
Acad::ErrorStatus AcDbMText::setContents(const ACHAR* t)
{
    assertWriteEnabled();
    if (t == nullptr)
        return Acad::eInvalidInput;
    m_contents = t;
    return Acad::eOk;
}

namespace {

// The plain text of contents with format codes: paragraphs end at '\n'.
std::wstring plain(const std::wstring& s)
{
    std::wstring out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'{' || c == L'}')
            continue;
        // Two percent signs and a letter stand for a symbol: "%%d" becomes the degree sign. With
        // an unknown letter the first percent sign is kept as ordinary text and scanning goes on
        // at the second.
        if (c == L'%' && i + 2 < s.size() && s[i + 1] == L'%') {
            const wchar_t k = s[i + 2];
            const wchar_t sym = k == L'd' || k == L'D' ? L'\u00B0' : k == L'p' || k == L'P' ? L'\u00B1'
                              : k == L'c' || k == L'C' ? L'\u2300' : k == L'%' ? L'%' : 0;
            if (sym != 0) {
                out += sym;
                i += 2;
                continue;
            }
        }
        // A backslash at the very end has no code after it and is kept as text.
        if (c != L'\\' || i + 1 >= s.size()) {
            out += c;
            continue;
        }
        const wchar_t k = s[++i];
        switch (k) {
        case L'P': out += L'\n'; break;
        case L'~': out += L' '; break;
        case L'\\': case L'{': case L'}': out += k; break;
        case L'L': case L'l': case L'O': case L'o': case L'K': case L'k': break;
        case L'S': {  // stacked: a^b, a/b or a#b up to ';'
            std::size_t end = s.find(L';', i + 1);
            if (end == std::wstring::npos)
                end = s.size();
            std::wstring part = s.substr(i + 1, end - i - 1);
            std::replace(part.begin(), part.end(), L'^', L'/');
            std::replace(part.begin(), part.end(), L'#', L'/');
            out += part;
            // Leaves i on the semicolon, and the loop's own step moves past it: "\S1^2;x" becomes
            // "1/2x". Without a semicolon the rest of the text is the stack and the loop ends.
            i = end;
            break;
        }
        default:
            // These codes carry an argument that ends at a semicolon, so code and argument are
            // dropped together: "\H2.5;abc" leaves "abc". Other unknown codes lose only their
            // backslash.
            if (std::wstring(L"fFHCcWQTAp").find(k) != std::wstring::npos) {
                const std::size_t end = s.find(L';', i + 1);
                i = end == std::wstring::npos ? s.size() : end;
            } else {
                out += k;
            }
        }
    }
    return out;
}

std::vector<std::wstring> linesOf(const std::wstring& text)
{
    // Starting with one line means even empty text has a line, so the "size minus one" in the
    // layout cannot wrap below zero.
    std::vector<std::wstring> lines(1);
    for (wchar_t c : text) {
        if (c == L'\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

}  // namespace

CString AcDbMText::text() const
{
    assertReadEnabled();
    return CString(plain(m_contents.str()));
}

namespace {
// Where a line of the text goes: its left end on the baseline, in plane offsets from the
// location along the line direction (x) and its perpendicular (y).
struct Layout {
    std::vector<std::wstring> lines;
    // The fields left and top locate the top left corner of the box relative to the location, with
    // y pointing up; pitch is the step from one baseline to the next.
    double boxWidth = 0.0, boxHeight = 0.0, left = 0.0, top = 0.0, pitch = 0.0;
};

Layout layoutOf(const std::wstring& contents, double h, double width, double spacing, AcDbMText::AttachmentPoint a)
{
    Layout l;
    l.lines = linesOf(plain(contents));
    double longest = 0.0;
    // The width is an estimate of one text height per character, so 4 characters of height 2.5
    // count as 10. The set width can only widen the box; lines are not wrapped to it.
    for (const std::wstring& line : l.lines)
        longest = std::max(longest, static_cast<double>(line.size()) * h);
    l.boxWidth = std::max(longest, width);
    // Height 3 with factor 1 gives a pitch of 5, and three lines then make a box 3 + 2 * 5 = 13
    // high.
    l.pitch = h * 5.0 / 3.0 * spacing;
    l.boxHeight = h + l.pitch * static_cast<double>(l.lines.size() - 1);
    // Positions count from 1 along each row: 5 gives column 1 and row 1, the middle centre, so the
    // corner moves left by half the width and up by half the height.
    const int col = (static_cast<int>(a) - 1) % 3, row = (static_cast<int>(a) - 1) / 3;
    l.left = col == 0 ? 0.0 : col == 1 ? -l.boxWidth / 2.0 : -l.boxWidth;
    l.top = row == 0 ? 0.0 : row == 1 ? l.boxHeight / 2.0 : l.boxHeight;
    return l;
}
}  // namespace

Acad::ErrorStatus AcDbMText::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    const Layout l = layoutOf(m_contents.str(), m_height, m_width, m_spacing, m_attachment);
    const Frame f(m_normal);
    const AcGeVector3d ux = f.dir(m_rotation), uy = f.dir(m_rotation + kPi / 2.0);
    // All four corners are needed, since under a rotation two opposite ones would not bound the
    // box.
    for (double x : {l.left, l.left + l.boxWidth})
        for (double y : {l.top, l.top - l.boxHeight})
            ext.addPoint(m_location + ux * x + uy * y);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    const Layout l = layoutOf(m_contents.str(), m_height, m_width, m_spacing, m_attachment);
    const Frame f(m_normal);
    const AcGeVector3d ux = f.dir(m_rotation), uy = f.dir(m_rotation + kPi / 2.0);
    const int col = (static_cast<int>(m_attachment) - 1) % 3;
    for (std::size_t i = 0; i < l.lines.size(); ++i) {
        if (l.lines[i].empty())
            continue;
        // The first baseline lies one text height below the top. With top 0, height 3 and pitch 5
        // the baselines are -3, -8 and -13. Blank lines yield no entity but still use up their
        // step, because i counts them.
        const double baseline = l.top - m_height - l.pitch * static_cast<double>(i);
        const double x = col == 0 ? l.left : col == 1 ? l.left + l.boxWidth / 2.0 : l.left + l.boxWidth;
        const AcGePoint3d at = m_location + ux * x + uy * baseline;
        auto* t = new AcDbText(at, l.lines[i].c_str(), m_style, m_height, m_rotation);
        t->setPropertiesFrom(this);
        t->setNormal(m_normal);
        if (col != 0) {
            t->setHorizontalMode(col == 1 ? AcDb::kTextCenter : AcDb::kTextRight);
            // Centred and right-aligned text is placed by its alignment point, so the anchor
            // computed for the column has to be set there as well.
            t->setAlignmentPoint(at);
        }
        entitySet.append(t);
    }
    return Acad::eOk;
}

Acad::ErrorStatus AcDbMText::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    const Frame f(m_normal);
    const AcGeVector3d dx = m * f.dir(m_rotation), dy = m * f.dir(m_rotation + kPi / 2.0);
    const double sx = dx.length(), sy = dy.length();
    // Text has one height, so both axes must be scaled alike and stay perpendicular. This is
    // checked before any field changes, so a refused matrix leaves the text as it was.
    if (sx <= 0.0 || std::fabs(sx - sy) > 1e-10 * (1.0 + sx) || std::fabs(dx.dotProduct(dy)) > 1e-10 * (1.0 + sx * sy))
        return Acad::eCannotScaleNonUniformly;
    AcGeVector3d n = dx.crossProduct(dy).normal();
    if (m.det() < 0.0)
        n = -n;  // a mirror keeps the text readable: it faces the way the old normal maps to
    m_location = m * m_location;
    m_normal = n;
    // The angle is measured in the frame of the new normal, so the normal has to be final before
    // this step.
    m_rotation = Frame(n).angleOf(dx);
    m_height *= sx;
    m_width *= sx;
    return Acad::eOk;
}

void AcDbMText::listFields() const
{
    CString s;
    s.Format(L"  Contents: %s\n  Location: X=%.4f  Y=%.4f  Z=%.4f\n", m_contents.GetString(), m_location.x,
             m_location.y, m_location.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}
