// Editor utilities: array operations, the numeric-text test, splitting, files.
#include "qzbase/editor/QzEdUtil.h"

#include <string>

#include "qzbase/editor/QzEdPrimitive.h"
#include "qzbase/frame/QzErrLog.h"
#include "qzbase/geometry/QzGeoBase.h"

namespace QzFun::oth {
namespace {

// Coincidence distance of the point-array intersection.
constexpr double kSamePointTol = 1e-6;

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// Removes later duplicates of a host point array in place, keeping first occurrences.
template <class Array>
void UniqueInPlace(Array& points)
{
    Array kept;
    for (int i = 0; i < points.length(); ++i) {
        bool seen = false;
        for (int k = 0; k < kept.length() && !seen; ++k)
            seen = kept[k].isEqualTo(points[i]);
        if (!seen)
            kept.append(points[i]);
    }
    points = kept;
}

// The splitting both Split forms share; keepLastEmpty says whether an empty rest after
// the last separator is appended.
void SplitInto(const CString& text, const CString& separator, bool keepLastEmpty, CStringArray& out)
{
    if (separator.IsEmpty()) {
        out.Add(text);
        return;
    }
    int from = 0;
    for (;;) {
        const int at = text.Find(separator.GetString(), from);
        if (at < 0) {
            const CString rest = text.Mid(from);
            if (keepLastEmpty || !rest.IsEmpty())
                out.Add(rest);
            return;
        }
        out.Add(text.Mid(from, at - from));
        from = at + separator.GetLength();
    }
}

}  // namespace

int IsYsfz(const AcDbObjectId& id)
{
    try {
        return QzFun::ent::IsLine(id) == 1 ? 1 : 0;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdUtil IsYsfz");
        return 0;
    }
}

int IntersectPtArr(const AcGePoint3dArray& a, const AcGePoint3dArray& b, AcGePoint3dArray& out)
{
    int index = 0;
    const int n = a.length();  // out may be a itself: a's length is fixed before appending
    for (int i = 0; i < n; ++i) {
        const AcGePoint3d p = a[i];
        if (QzGeo::FindInArray(b, p, index, 0, kSamePointTol) &&
            !QzGeo::FindInArray(out, p, index, 0, kSamePointTol))
            out.append(p);
    }
    return out.isEmpty() ? 0 : 1;
}

int UniqueArr(AcGePoint3dArray& points)
{
    try {
        UniqueInPlace(points);
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdUtil UniqueArr 3d");
        return 0;
    }
}

int UniqueArr(AcGePoint2dArray& points)
{
    UniqueInPlace(points);
    return 1;
}

int UniqueArr(AcDbObjectIdArray& ids)
{
    if (ids.isEmpty())
        return 0;
    AcDbObjectIdArray kept;
    for (int i = 0; i < ids.length(); ++i) {
        const AcDbObjectId& id = ids[i];
        if (id.isNull() || !id.isValid() || id.isErased() || kept.contains(id))
            continue;
        kept.append(id);
    }
    ids = kept;
    return ids.isEmpty() ? 0 : 1;
}

int RemovePt(const AcGePoint3d& point, AcGePoint3dArray& points, double tol)
{
    if (points.isEmpty())
        return 0;
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i)
        if (QzGeo::Dis2Pt(points[i], point) > tol)
            kept.append(points[i]);
    points = kept;
    return 1;
}

int RemovePtSamePt(double tol, AcGePoint3dArray& points)
{
    if (points.isEmpty())
        return 0;
    AcGePoint3dArray kept;
    for (int i = 0; i < points.length(); ++i) {
        bool near = false;
        for (int k = 0; k < kept.length() && !near; ++k)
            near = QzGeo::Dis2Pt(kept[k], points[i]) < tol;
        if (!near)
            kept.append(points[i]);
    }
    points = kept;
    return 1;
}

int SubArr(const AcDbObjectIdArray& a, const AcDbObjectIdArray& b, AcDbObjectIdArray& out)
{
    try {
        // Built aside and assigned at the end, so that out may be a or b itself.
        AcDbObjectIdArray result;
        for (int i = 0; i < a.length(); ++i)
            if (!b.contains(a[i]))
                result.append(a[i]);
        out = result;
        return 1;
    } catch (...) {
        QzAcutPrintfErrMsg(L"\n FILE:QzEdUtil SubArr");
        return 0;
    }
}

// The remainder takes the sign of n, so a negative odd number answers 0; callers rely on
// that reading.
int IsOddNum(int n)
{
    return n % 2 == 1 ? 1 : 0;
}

int IsNumeric(CString text)
{
    const int length = text.GetLength();
    if (length == 0)
        return 0;
    if (length == 1)
        return IsDigit(text[0]) ? 1 : 0;
    int i = text[0] == L'-' ? 1 : 0;
    if (i >= length)
        return 0;
    if (text[i] < L'1' || text[i] > L'9')
        return 0;
    bool point = false;
    for (++i; i < length; ++i) {
        const wchar_t c = text[i];
        if (IsDigit(c))
            continue;
        if (c != L'.' || point)
            return 0;
        point = true;
    }
    return 1;
}

int RemoveFile(CString path)
{
    try {
        CFile::Remove(path.GetString());
        return 1;
    } catch (CException* e) {
        e->Delete();
        return 0;
    } catch (...) {
        return 0;
    }
}

int AppendFileContent(CString path, CString text)
{
    // The in-memory form of the original platform's text: UTF-16 code units, little-endian.
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.GetLength()) * 2);
    auto unit = [&bytes](unsigned int u) {
        bytes.push_back(static_cast<char>(u & 0xFF));
        bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const unsigned int c = static_cast<unsigned int>(text[i]);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }

    CFile file;
    if (!file.Open(path.GetString(), CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate |
                                         CFile::shareDenyWrite | CFile::typeBinary))
        return 0;
    try {
        file.SeekToEnd();
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
        return 1;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    file.Abort();
    return 0;
}

int Split(CString text, CString separator, CStringArray& out)
{
    if (text.IsEmpty())
        return 0;
    SplitInto(text, separator, true, out);
    return 1;
}

int SplitRegularFormat(CString text, CString separator, CStringArray& out)
{
    text.Trim();
    if (text.IsEmpty()) {
        out.Add(CString());
        return 1;
    }
    SplitInto(text, separator, false, out);
    return 1;
}

}  // namespace QzFun::oth
