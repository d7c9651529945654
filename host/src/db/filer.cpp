// AcDbDwgFiler and AcDbDeepCloneFiler, and AcDbObject's filing in and out.
#include "host/db/dbfiler.h"

#include <string>

#include "dbimpl.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"

HOST_RX_NO_CONS(AcDbDwgFiler, AcRxObject)
HOST_RX_CONS(AcDbDeepCloneFiler, AcDbDwgFiler, nullptr)

struct AcDbDwgFiler::Item {
    enum Kind { Bool, Int, Real, Text, Point, Vector, Id, Snapshot };
    int kind = Bool;
    long long i = 0;
    double d = 0.0;
    std::wstring s;
    AcGePoint3d p;
    AcGeVector3d v;
    AcDbObjectId id;
    std::shared_ptr<AcDbObject> snapshot;
};

AcDbDwgFiler::AcDbDwgFiler() : m_items(new std::vector<Item>) {}
AcDbDwgFiler::~AcDbDwgFiler() { delete m_items; }
AcDbDeepCloneFiler::AcDbDeepCloneFiler() = default;
AcDbDeepCloneFiler::~AcDbDeepCloneFiler() = default;

Acad::ErrorStatus AcDbDwgFiler::seek(Adesk::Int64 offset, int method)
{
    const Adesk::Int64 base = method == AcDb::kSeekFromCurrent ? m_pos
                              : method == AcDb::kSeekFromEnd   ? static_cast<Adesk::Int64>(m_items->size())
                                                               : 0;
    const Adesk::Int64 to = base + offset;
    if (to < 0 || to > static_cast<Adesk::Int64>(m_items->size()))
        return Acad::eInvalidInput;
    m_pos = to;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbDwgFiler::put(Item item)
{
    // Writing at a position replaces what follows it.
    m_items->resize(static_cast<std::size_t>(m_pos));
    m_items->push_back(std::move(item));
    ++m_pos;
    return m_status;
}

const AcDbDwgFiler::Item* AcDbDwgFiler::take(int kind)
{
    if (m_pos >= static_cast<Adesk::Int64>(m_items->size()) || (*m_items)[static_cast<std::size_t>(m_pos)].kind != kind) {
        m_status = Acad::eEndOfFile;
        return nullptr;
    }
    return &(*m_items)[static_cast<std::size_t>(m_pos++)];
}

#define HOST_FILER_INT_(NAME, TYPE)                                  \
    Acad::ErrorStatus AcDbDwgFiler::write##NAME(TYPE v)              \
    {                                                                \
        Item it;                                                     \
        it.kind = Item::Int;                                         \
        it.i = static_cast<long long>(v);                            \
        return put(std::move(it));                                   \
    }                                                                \
    Acad::ErrorStatus AcDbDwgFiler::read##NAME(TYPE* v)              \
    {                                                                \
        const Item* it = take(Item::Int);                            \
        *v = it ? static_cast<TYPE>(it->i) : TYPE();                 \
        return m_status;                                             \
    }
HOST_FILER_INT_(Int16, Adesk::Int16)
HOST_FILER_INT_(Int32, Adesk::Int32)
HOST_FILER_INT_(UInt16, Adesk::UInt16)
HOST_FILER_INT_(UInt32, Adesk::UInt32)

Acad::ErrorStatus AcDbDwgFiler::writeBool(bool v)
{
    Item it;
    it.kind = Item::Bool;
    it.i = v ? 1 : 0;
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readBool(bool* v)
{
    const Item* it = take(Item::Bool);
    *v = it != nullptr && it->i != 0;
    return m_status;
}
Acad::ErrorStatus AcDbDwgFiler::writeDouble(double v)
{
    Item it;
    it.kind = Item::Real;
    it.d = v;
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readDouble(double* v)
{
    const Item* it = take(Item::Real);
    *v = it ? it->d : 0.0;
    return m_status;
}
Acad::ErrorStatus AcDbDwgFiler::writeString(const ACHAR* text)
{
    Item it;
    it.kind = Item::Text;
    it.s = text ? text : L"";
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readString(ACHAR** text)
{
    const Item* it = take(Item::Text);
    *text = acutNewString(it ? it->s.c_str() : L"");
    return m_status;
}
Acad::ErrorStatus AcDbDwgFiler::writePoint3d(const AcGePoint3d& p)
{
    Item it;
    it.kind = Item::Point;
    it.p = p;
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readPoint3d(AcGePoint3d* p)
{
    const Item* it = take(Item::Point);
    *p = it ? it->p : AcGePoint3d();
    return m_status;
}
Acad::ErrorStatus AcDbDwgFiler::writeVector3d(const AcGeVector3d& v)
{
    Item it;
    it.kind = Item::Vector;
    it.v = v;
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readVector3d(AcGeVector3d* v)
{
    const Item* it = take(Item::Vector);
    *v = it ? it->v : AcGeVector3d();
    return m_status;
}
Acad::ErrorStatus AcDbDwgFiler::writeId(const AcDbObjectId& id)
{
    Item it;
    it.kind = Item::Id;
    it.id = id;
    return put(std::move(it));
}
Acad::ErrorStatus AcDbDwgFiler::readId(AcDbObjectId* id)
{
    const Item* it = take(Item::Id);
    *id = it ? it->id : AcDbObjectId();
    return m_status;
}

Acad::ErrorStatus AcDbDwgFiler::writeSnapshot(AcDbObject* copy)
{
    Item it;
    it.kind = Item::Snapshot;
    it.snapshot.reset(copy);
    return put(std::move(it));
}

const AcDbObject* AcDbDwgFiler::readSnapshot()
{
    const Item* it = take(Item::Snapshot);
    return it ? it->snapshot.get() : nullptr;
}

// ---- AcDbObject ------------------------------------------------------------------------

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    AcDbObject* copy = AcDbObject::cast(clone());
    if (copy == nullptr)
        return Acad::eNotApplicable;
    return filer->writeSnapshot(copy);
}

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    const AcDbObject* state = filer->readSnapshot();
    if (state == nullptr || state->isA() != isA())
        return Acad::eInvalidInput;
    return copyFrom(state);
}
