// CPropVariant, CPropVariants and VF: tagged values with owned payloads, a bag of them
// by key, printing for diagnostics.
#include "qzbase/arxdbg/CPropVariant.h"

#include <companion/Telvance.h>

#include "qzbase/frame/QzTrack.h"

namespace {

// The type names printed in front of a value, by tag.
const wchar_t* TypeName(int type)
{
    switch (type) {
    case vIUnknowPtr: return L"vIUnknowPtr";
    case vValue_LONG: return L"vValue_LONG";
    case vValue_BYTE: return L"vValue_BYTE";
    case vValue_SHORT: return L"vValue_SHORT";
    case vValue_INT: return L"vValue_INT";
    case vValue_FLOAT: return L"vValue_FLOAT";
    case vValue_DOUBLE: return L"vValue_DOUBLE";
    case vPtr: return L"vPtr";
    case vPStr: return L"vPStr";
    case vCString: return L"vCString";
    case vAcdbObjectID: return L"vAcdbObjectID";
    case vAcGePoint2d: return L"vAcGePoint2d";
    case vAcGePoint3d: return L"vAcGePoint3d";
    case vAcGeVector3d: return L"vAcGeVector3d";
    case vCGeBorder: return L"vCGeBorder";
    case vAcDbPolyline: return L"vAcDbPolyline";
    case vAcGePoint3dArray: return L"vAcGePoint3dArray";
    case vAcGeIntArray: return L"vAcGeIntArray";
    case vAcGeDoubleArray: return L"vAcGeDoubleArray";
    case vAcGeMatrix3d: return L"vAcGeMatrix3d";
    case vAcDbObjectIdArray: return L"vAcDbObjectIdArray";
    case vAcDbHandleArray: return L"vAcDbHandleArray";
    default: return L"";
    }
}

// ---- formatting: "<name>-><value>" ------------------------------------------------------

void NoHoldValue(const CString& name, CString& out) { out.Format(L"%s类型暂不支持", name.GetString()); }
void Format(const CString& name, int value, CString& out) { out.Format(L"%s->%d", name.GetString(), value); }
void Format(const CString& name, double value, CString& out) { out.Format(L"%s->%.3f", name.GetString(), value); }
void Format(const CString& name, const CString& value, CString& out)
{
    out.Format(L"%s->%s", name.GetString(), value.GetString());
}
void Format(const CString& name, const AcDbObjectId& value, CString& out)
{
    out.Format(L"%s->%I64d", name.GetString(), static_cast<long long>(value.asOldId()));
}
void Format(const CString& name, const AcGePoint2d& p, CString& out)
{
    out.Format(L"%s->(%.3f,%.3f)", name.GetString(), p.x, p.y);
}
void Format(const CString& name, const AcGePoint3d& p, CString& out)
{
    out.Format(L"%s->(%.3f,%.3f, %.3f)", name.GetString(), p.x, p.y, p.z);
}
void Format(const CString& name, const AcGeVector3d& v, CString& out)
{
    out.Format(L"%s->(%.3f,%.3f, %.3f)", name.GetString(), v.x, v.y, v.z);
}
void Format(const CString& name, const AcDbPolyline* pl, CString& out)
{
    AcGePoint3dArray points;
    AcGeDoubleArray bulges;
    if (QzPoly::GetPlPtAndBugle(pl, points, bulges) != 1)
        return;
    CString lines;
    for (int i = 0; i < points.length(); ++i)
        lines.AppendFormat(L"\n 节点:<<%d>>, 顶点:(%.3f,%.3f,%.3f), 突度:%.3f", i, points[i].x, points[i].y,
                           points[i].z, i < bulges.length() ? bulges[i] : 0.0);
    Format(name, lines, out);
}
void Format(const CString& name, const AcGePoint3dArray& points, CString& out)
{
    CString lines;
    for (int i = 0; i < points.length(); ++i)
        lines.AppendFormat(L"\n 第<<%d>>点:(%.3f,%.3f,%.3f)", i, points[i].x, points[i].y, points[i].z);
    Format(name, lines, out);
}
void Format(const CString& name, const AcGeDoubleArray& values, CString& out)
{
    CString lines;
    for (int i = 0; i < values.length(); ++i)
        lines.AppendFormat(L"\n 第<<%d>>个值:%.3f", i, values[i]);
    Format(name, lines, out);
}
void Format(const CString& name, const AcArray<int>& values, CString& out)
{
    CString lines;
    for (int i = 0; i < values.length(); ++i)
        lines.AppendFormat(L"\n 第<<%d>>个值:%d", i, values[i]);
    Format(name, lines, out);
}
void Format(const CString& name, const AcDbObjectIdArray& ids, CString& out)
{
    CString lines;
    for (int i = 0; i < ids.length(); ++i)
        lines.AppendFormat(L"\n 第<<%d>>个Id:%I64d", i, static_cast<long long>(ids[i].asOldId()));
    Format(name, lines, out);
}
void Format(const CString& name, const AcGeMatrix3d& m, CString& out)
{
    CString text = L"矩阵:\n";
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            text.AppendFormat(L"%.3f  ", m(r, c));
        text += L"\n";
    }
    Format(name, text, out);
}

// A heap copy of an array with a grow length of 8.
template <class A>
A* NewArray(const A& value)
{
    A* copy = new A(0, 8);
    copy->append(value);
    return copy;
}

template <class A>
void Refill(A& target, const A& value)
{
    if (&target == &value)
        return;
    target.setLogicalLength(0);
    target.append(value);
}

}  // namespace

// ---- CPropVariant ------------------------------------------------------------------------

CPropVariant::CPropVariant() : m_type(0), m_reserved(1) { m_slot.p = nullptr; }

CPropVariant::CPropVariant(const CPropVariant& other) : CPropVariant() { *this = other; }

CPropVariant::~CPropVariant() { Release(); }

template <class T>
T* CPropVariant::Held(unsigned short type) const
{
    return m_type == type ? static_cast<T*>(m_slot.p) : nullptr;
}

bool CPropVariant::Become(unsigned short type)
{
    if (m_type == type)
        return true;  // same kind: overwritten in place
    Release();
    m_type = type;
    return false;
}

template <class T>
void CPropVariant::SetHeap(unsigned short type, const T& value)
{
    if (Become(type) && m_slot.p) {
        *static_cast<T*>(m_slot.p) = value;
        return;
    }
    m_slot.p = QZ_TRACK(new T(value));
}

void CPropVariant::Release()
{
    void* p = m_slot.p;
    if (p) {
        switch (m_type) {
        case vCString: QZ_UNTRACK(p); delete[] static_cast<wchar_t*>(p); break;
        case vAcdbObjectID: QZ_UNTRACK(p); delete static_cast<AcDbObjectId*>(p); break;
        case vAcGePoint2d: QZ_UNTRACK(p); delete static_cast<AcGePoint2d*>(p); break;
        case vAcGePoint3d: QZ_UNTRACK(p); delete static_cast<AcGePoint3d*>(p); break;
        case vAcGeVector3d: QZ_UNTRACK(p); delete static_cast<AcGeVector3d*>(p); break;
        case vCGeBorder: QZ_UNTRACK(p); delete static_cast<CGeBorder*>(p); break;
        case vAcDbPolyline: QZ_UNTRACK(p); delete static_cast<AcDbPolyline*>(p); break;
        case vAcGePoint3dArray: QZ_UNTRACK(p); delete static_cast<AcGePoint3dArray*>(p); break;
        case vAcGeIntArray: QZ_UNTRACK(p); delete static_cast<AcArray<int>*>(p); break;
        case vAcGeDoubleArray: QZ_UNTRACK(p); delete static_cast<AcGeDoubleArray*>(p); break;
        case vAcGeMatrix3d: QZ_UNTRACK(p); delete static_cast<AcGeMatrix3d*>(p); break;
        case vAcDbObjectIdArray: QZ_UNTRACK(p); delete static_cast<AcDbObjectIdArray*>(p); break;
        case vAcDbHandleArray: QZ_UNTRACK(p); delete static_cast<QzArray<AcDbHandle>*>(p); break;
        default: break;  // scalars hold no pointer
        }
    }
    m_slot.p = nullptr;
    m_slot.d = 0.0;
    m_type = 0;
}

void CPropVariant::operator=(const CPropVariant& other)
{
    if (&other == this)
        return;
    Release();
    switch (other.m_type) {
    case vValue_LONG: SetAsLong(other.GetAsLong()); break;
    case vValue_BYTE: SetAsByte(other.GetAsByte()); break;
    case vValue_SHORT: SetAsShort(other.GetAsShort()); break;
    case vValue_INT: SetAsInteger(other.GetAsInteger()); break;
    case vValue_FLOAT: SetAsFloat(other.GetAsFloat()); break;
    case vValue_DOUBLE: SetAsDouble(other.GetAsDouble()); break;
    case vCString: SetAsString(other.GetAsString()); break;
    case vAcdbObjectID: SetAsObjectId(other.GetAsObjectId()); break;
    case vAcGePoint2d: SetAsPoint2d(other.GetAsPoint2d()); break;
    case vAcGePoint3d: SetAsPoint3d(other.GetAsPoint3d()); break;
    case vAcGeVector3d: SetAsVector3d(other.GetAsVector3d()); break;
    case vCGeBorder: SetAsGeBorder(other.GetAsGeBorder()); break;
    case vAcDbPolyline:
        if (const AcDbPolyline* pl = other.GetAsPolyline())
            SetAsPolyline(*pl);
        break;
    case vAcGePoint3dArray: SetAsPoint3dArray(*other.Held<AcGePoint3dArray>(vAcGePoint3dArray)); break;
    case vAcGeIntArray: SetAsIntArray(*other.Held<AcArray<int>>(vAcGeIntArray)); break;
    case vAcGeDoubleArray: SetAsDoubleArray(*other.Held<AcGeDoubleArray>(vAcGeDoubleArray)); break;
    case vAcGeMatrix3d: SetAsMatrix3d(other.GetAsMatrix3d()); break;
    case vAcDbObjectIdArray: SetAsObjectIdArray(*other.Held<AcDbObjectIdArray>(vAcDbObjectIdArray)); break;
    case vAcDbHandleArray: SetAsHandleArray(*other.Held<QzArray<AcDbHandle>>(vAcDbHandleArray)); break;
    default: break;
    }
}

void CPropVariant::SetAsLong(LONG value) { Become(vValue_LONG); m_slot.l = value; }
void CPropVariant::SetAsByte(BYTE value) { Become(vValue_BYTE); m_slot.b = value; }
void CPropVariant::SetAsShort(short value) { Become(vValue_SHORT); m_slot.s = value; }
void CPropVariant::SetAsInteger(int value) { Become(vValue_INT); m_slot.i = value; }
void CPropVariant::SetAsFloat(float value) { Become(vValue_FLOAT); m_slot.f = value; }
void CPropVariant::SetAsDouble(double value) { Become(vValue_DOUBLE); m_slot.d = value; }

void CPropVariant::SetAsString(CString value)
{
    // A text always gets a new buffer: its characters followed by a zero.
    Release();
    m_type = vCString;
    const int length = value.GetLength();
    wchar_t* text = new wchar_t[static_cast<std::size_t>(length) + 1];
    for (int i = 0; i < length; ++i)
        text[i] = value.GetString()[i];
    text[length] = L'\0';
    m_slot.p = QZ_TRACK(text);
}

void CPropVariant::SetAsObjectId(const AcDbObjectId& value) { SetHeap(vAcdbObjectID, value); }
void CPropVariant::SetAsPoint2d(const AcGePoint2d& value) { SetHeap(vAcGePoint2d, value); }
void CPropVariant::SetAsPoint3d(const AcGePoint3d& value) { SetHeap(vAcGePoint3d, value); }
void CPropVariant::SetAsVector3d(const AcGeVector3d& value) { SetHeap(vAcGeVector3d, value); }
void CPropVariant::SetAsGeBorder(const CGeBorder& value) { SetHeap(vCGeBorder, value); }
void CPropVariant::SetAsMatrix3d(const AcGeMatrix3d& value) { SetHeap(vAcGeMatrix3d, value); }

void CPropVariant::SetAsPolyline(const AcDbPolyline& value)
{
    AcDbPolyline* copy = AcDbPolyline::cast(value.clone());
    Release();
    if (!copy)
        return;
    m_type = vAcDbPolyline;
    m_slot.p = QZ_TRACK(copy);
}

#define QZ_SET_ARRAY_(Method, Type, Tag)                                          \
    void CPropVariant::Method(const Type& value)                                  \
    {                                                                             \
        if (Become(Tag) && m_slot.p) {                                            \
            Refill(*static_cast<Type*>(m_slot.p), value);                         \
            return;                                                               \
        }                                                                         \
        m_slot.p = QZ_TRACK(NewArray(value));                                     \
    }
QZ_SET_ARRAY_(SetAsPoint3dArray, AcGePoint3dArray, vAcGePoint3dArray)
QZ_SET_ARRAY_(SetAsIntArray, AcArray<int>, vAcGeIntArray)
QZ_SET_ARRAY_(SetAsDoubleArray, AcGeDoubleArray, vAcGeDoubleArray)
QZ_SET_ARRAY_(SetAsObjectIdArray, AcDbObjectIdArray, vAcDbObjectIdArray)
QZ_SET_ARRAY_(SetAsHandleArray, QzArray<AcDbHandle>, vAcDbHandleArray)
#undef QZ_SET_ARRAY_

LONG CPropVariant::GetAsLong() const { return m_type == vValue_LONG ? m_slot.l : 0; }
BYTE CPropVariant::GetAsByte() const { return m_type == vValue_BYTE ? m_slot.b : 0; }
short CPropVariant::GetAsShort() const { return m_type == vValue_SHORT ? m_slot.s : 0; }
int CPropVariant::GetAsInteger() const { return m_type == vValue_INT ? m_slot.i : 0; }
float CPropVariant::GetAsFloat() const { return m_type == vValue_FLOAT ? m_slot.f : 0.0f; }
double CPropVariant::GetAsDouble() const { return m_type == vValue_DOUBLE ? m_slot.d : 0.0; }

CString CPropVariant::GetAsString() const
{
    const wchar_t* text = Held<wchar_t>(vCString);
    return text ? CString(text) : CString();
}

#define QZ_GET_VALUE_(Method, Type, Tag, Empty)              \
    Type CPropVariant::Method() const                        \
    {                                                        \
        const Type* held = Held<Type>(Tag);                  \
        return held ? *held : Empty;                         \
    }
QZ_GET_VALUE_(GetAsObjectId, AcDbObjectId, vAcdbObjectID, AcDbObjectId())
QZ_GET_VALUE_(GetAsPoint2d, AcGePoint2d, vAcGePoint2d, AcGePoint2d::kOrigin)
QZ_GET_VALUE_(GetAsPoint3d, AcGePoint3d, vAcGePoint3d, AcGePoint3d::kOrigin)
QZ_GET_VALUE_(GetAsVector3d, AcGeVector3d, vAcGeVector3d, AcGeVector3d())
QZ_GET_VALUE_(GetAsGeBorder, CGeBorder, vCGeBorder, CGeBorder())
QZ_GET_VALUE_(GetAsMatrix3d, AcGeMatrix3d, vAcGeMatrix3d, AcGeMatrix3d::kIdentity)
QZ_GET_VALUE_(GetAsPoint3dArray, AcGePoint3dArray, vAcGePoint3dArray, AcGePoint3dArray())
QZ_GET_VALUE_(GetAsIntArray, AcArray<int>, vAcGeIntArray, AcArray<int>())
QZ_GET_VALUE_(GetAsDoubleArray, AcGeDoubleArray, vAcGeDoubleArray, AcGeDoubleArray())
QZ_GET_VALUE_(GetAsObjectIdArray, AcDbObjectIdArray, vAcDbObjectIdArray, AcDbObjectIdArray())
#undef QZ_GET_VALUE_

AcDbPolyline* CPropVariant::GetAsPolyline() const { return Held<AcDbPolyline>(vAcDbPolyline); }

AcDbPolyline& CPropVariant::GetAsPolylineRef() const
{
    if (AcDbPolyline* held = GetAsPolyline())
        return *held;
    static AcDbPolyline* const empty = new AcDbPolyline;  // lives with the process
    return *empty;
}

void CPropVariant::GetAsHandleArray(QzArray<AcDbHandle>& out) const
{
    out.setLogicalLength(0);
    if (const QzArray<AcDbHandle>* held = Held<QzArray<AcDbHandle>>(vAcDbHandleArray))
        out.append(*held);
}

int CPropVariant::GetPrintStr(CString& out) const
{
    out.Empty();
    const CString name = TypeName(m_type);
    switch (m_type) {
    case vIUnknowPtr: case vPtr: case vPStr: NoHoldValue(name, out); break;
    case vValue_LONG: Format(name, static_cast<int>(m_slot.l), out); break;
    case vValue_BYTE: Format(name, static_cast<int>(m_slot.b), out); break;
    case vValue_SHORT: Format(name, static_cast<int>(m_slot.s), out); break;
    case vValue_INT: Format(name, m_slot.i, out); break;
    case vValue_FLOAT: Format(name, static_cast<double>(m_slot.f), out); break;
    case vValue_DOUBLE: Format(name, m_slot.d, out); break;
    case vCString: Format(name, GetAsString(), out); break;
    case vAcdbObjectID: Format(name, GetAsObjectId(), out); break;
    case vAcGePoint2d: Format(name, GetAsPoint2d(), out); break;
    case vAcGePoint3d: Format(name, GetAsPoint3d(), out); break;
    case vAcGeVector3d: Format(name, GetAsVector3d(), out); break;
    case vAcDbPolyline: Format(name, GetAsPolyline(), out); break;
    case vAcGePoint3dArray: Format(name, *Held<AcGePoint3dArray>(vAcGePoint3dArray), out); break;
    case vAcGeIntArray: Format(name, *Held<AcArray<int>>(vAcGeIntArray), out); break;
    case vAcGeDoubleArray: Format(name, *Held<AcGeDoubleArray>(vAcGeDoubleArray), out); break;
    case vAcGeMatrix3d: Format(name, GetAsMatrix3d(), out); break;
    case vAcDbObjectIdArray: Format(name, *Held<AcDbObjectIdArray>(vAcDbObjectIdArray), out); break;
    default: break;  // empty, segment and handle array do not print
    }
    return out.IsEmpty() ? 0 : 1;
}

// ---- CPropVariants -----------------------------------------------------------------------

CPropVariants::CPropVariants() : m_map(10) {}

CPropVariants::CPropVariants(const CPropVariants& other) : CPropVariants() { *this = other; }

CPropVariants::~CPropVariants() { RemoveAll(); }

void CPropVariants::operator=(const CPropVariants& other)
{
    if (&other == this)
        return;
    for (POSITION pos = other.m_map.GetStartPosition(); pos;) {
        CString key;
        CPropVariant* value = nullptr;
        other.m_map.GetNextAssoc(pos, key, value);
        Put(key, new CPropVariant(*value));
    }
}

void CPropVariants::Release() {}

void CPropVariants::Put(const CString& key, CPropVariant* variant)
{
    Remove(key);
    CPropVariant* tracked = QZ_TRACK(variant);
    m_map.SetAt(key, tracked);
}

#define QZ_ADD_VALUE_(Type, Setter)                             \
    void CPropVariants::AddValue(CString key, Type value)       \
    {                                                           \
        CPropVariant* variant = new CPropVariant;               \
        variant->Setter(value);                                 \
        Put(key, variant);                                      \
    }
QZ_ADD_VALUE_(AcDbObjectId, SetAsObjectId)
QZ_ADD_VALUE_(AcGePoint2d, SetAsPoint2d)
QZ_ADD_VALUE_(AcGePoint3d, SetAsPoint3d)
QZ_ADD_VALUE_(AcGeVector3d, SetAsVector3d)
QZ_ADD_VALUE_(const AcDbPolyline&, SetAsPolyline)
QZ_ADD_VALUE_(const AcGePoint3dArray&, SetAsPoint3dArray)
QZ_ADD_VALUE_(const AcArray<int>&, SetAsIntArray)
QZ_ADD_VALUE_(const AcGeDoubleArray&, SetAsDoubleArray)
QZ_ADD_VALUE_(const AcGeMatrix3d&, SetAsMatrix3d)
QZ_ADD_VALUE_(const AcDbObjectIdArray&, SetAsObjectIdArray)
QZ_ADD_VALUE_(int, SetAsInteger)
QZ_ADD_VALUE_(double, SetAsDouble)
QZ_ADD_VALUE_(CString, SetAsString)
#undef QZ_ADD_VALUE_

int CPropVariants::GetValue(CString key, CPropVariant*& value)
{
    value = nullptr;
    return m_map.Lookup(key, value) ? 1 : 0;
}

void CPropVariants::Remove(CString key)
{
    CPropVariant* value = nullptr;
    if (!m_map.Lookup(key, value))
        return;
    m_map.RemoveKey(key);
    QZ_UNTRACK(value);
    delete value;
}

void CPropVariants::RemoveAll()
{
    Release();
    for (POSITION pos = m_map.GetStartPosition(); pos;) {
        CString key;
        CPropVariant* value = nullptr;
        m_map.GetNextAssoc(pos, key, value);
        QZ_UNTRACK(value);
        delete value;
    }
    m_map.RemoveAll();
}

void CPropVariants::TraceKeys()
{
    CString line;
    CString printed;
    for (POSITION pos = m_map.GetStartPosition(); pos;) {
        CString key;
        CPropVariant* value = nullptr;
        m_map.GetNextAssoc(pos, key, value);
        if (value->GetPrintStr(printed) == 1)
            line.Format(L"\n 关键字:<<%s>>, 值:<<%s>>", key.GetString(), printed.GetString());
        else
            line.Format(L"关键字:<<%s>>取打印值字符串出错!", key.GetString());
        acutPrintf(L"%s", line.GetString());
        QZERROR::PrintInfo(line, 1);
    }
    line.Format(L"\n 累计参数个数:<%d>", static_cast<int>(m_map.GetCount()));
    acutPrintf(L"%s", line.GetString());
    QZERROR::PrintInfo(line, 1);
}

void* CPropVariants::GetVarinatMapBuffer() { return &m_map; }

void CPropVariants::Append(CPropVariants&) {}

// ---- VF ------------------------------------------------------------------------------------

namespace VF {

namespace {
template <class T, class Get>
int Read(CPropVariants& bag, const CString& key, T& out, Get get)
{
    CPropVariant* value = nullptr;
    if (!bag.GetValue(key, value))
        return 0;
    out = (value->*get)();
    return 1;
}
}  // namespace

int GetValueFromVariants(CPropVariants& bag, const CString& key, int& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsInteger);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbObjectId& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsObjectId);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbObjectIdArray& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsObjectIdArray);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, AcGePoint3d& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsPoint3d);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, double& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsDouble);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, AcDbPolyline*& out)
{
    return Read(bag, key, out, &CPropVariant::GetAsPolyline);
}
int GetValueFromVariants(CPropVariants& bag, const CString& key, CString& out)
{
    // Walks the map and compares each key exactly.
    const CPropVariants::Map& map = *static_cast<const CPropVariants::Map*>(bag.GetVarinatMapBuffer());
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString stored;
        CPropVariant* value = nullptr;
        map.GetNextAssoc(pos, stored, value);
        if (stored == key) {
            out = value->GetAsString();
            return 1;
        }
    }
    return 0;
}

}  // namespace VF
