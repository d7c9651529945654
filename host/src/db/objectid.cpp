// AcDbHandle and AcDbObjectId, and the process-wide table that turns an id's number
// into its slot.
#include <cstdio>
#include <cstdlib>
#include <cwctype>

#include "dbimpl.h"

namespace {

// Id numbers look like the addresses the original host gives (so typed numbers rarely
// hit a live object by chance): a base plus eight per slot ever made.
constexpr Adesk::IntDbId kIdBase = 0x1F0000000LL;
constexpr Adesk::IntDbId kIdStep = 8;

std::vector<AcDbStub*>& idTable()
{
    static std::vector<AcDbStub*> table;  // index = serial; null once the slot is gone
    return table;
}

}  // namespace

namespace host::db::detail {

AcDbStub* stubOf(Adesk::IntDbId number)
{
    if (number < kIdBase || (number - kIdBase) % kIdStep != 0)
        return nullptr;
    const auto index = static_cast<std::size_t>((number - kIdBase) / kIdStep);
    auto& t = idTable();
    return index < t.size() ? t[index] : nullptr;
}

Adesk::IntDbId registerStub(AcDbStub* stub)
{
    auto& t = idTable();
    t.push_back(stub);
    return kIdBase + static_cast<Adesk::IntDbId>(t.size() - 1) * kIdStep;
}

void unregisterStub(AcDbStub* stub)
{
    if (stub == nullptr || stub->number == 0)
        return;
    const auto index = static_cast<std::size_t>((stub->number - kIdBase) / kIdStep);
    auto& t = idTable();
    if (index < t.size() && t[index] == stub)
        t[index] = nullptr;
}

void fault(const char* what, const char* detail)
{
    std::fprintf(stderr, "host database fault: %s%s%s\n", what, detail ? ": " : "", detail ? detail : "");
    std::abort();
}

}  // namespace host::db::detail

// ---- AcDbHandle ------------------------------------------------------------------------

AcDbHandle::AcDbHandle(int lo, int hi)
    : m_value((static_cast<Adesk::UInt64>(static_cast<Adesk::UInt32>(hi)) << 32) | static_cast<Adesk::UInt32>(lo))
{
}

AcDbHandle::AcDbHandle(const ACHAR* text)
{
    if (text == nullptr || *text == 0)
        return;
    Adesk::UInt64 v = 0;
    int digits = 0;
    for (const ACHAR* p = text; *p; ++p) {
        const ACHAR c = *p;
        int d;
        if (c >= L'0' && c <= L'9')
            d = c - L'0';
        else if (c >= L'A' && c <= L'F')
            d = c - L'A' + 10;
        else if (c >= L'a' && c <= L'f')
            d = c - L'a' + 10;
        else
            return;  // not a handle
        if (v == 0 && d == 0) {
            ++digits;
            if (digits > 16)
                return;
            continue;
        }
        if (++digits > 16)
            return;
        v = (v << 4) | static_cast<Adesk::UInt64>(d);
    }
    m_value = v;
}

void AcDbHandle::setLow(Adesk::UInt32 lo) { m_value = (m_value & 0xFFFFFFFF00000000ULL) | lo; }
void AcDbHandle::setHigh(Adesk::UInt32 hi) { m_value = (m_value & 0xFFFFFFFFULL) | (static_cast<Adesk::UInt64>(hi) << 32); }

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer) const { return getIntoAsciiBuffer(buffer, 17); }

bool AcDbHandle::getIntoAsciiBuffer(ACHAR* buffer, std::size_t bufferLength) const
{
    if (buffer == nullptr || bufferLength == 0)
        return false;
    ACHAR digits[17];
    int n = 0;
    Adesk::UInt64 v = m_value;
    do {
        digits[n++] = L"0123456789ABCDEF"[v & 0xF];
        v >>= 4;
    } while (v != 0);
    if (static_cast<std::size_t>(n) + 1 > bufferLength) {
        buffer[0] = 0;
        return false;
    }
    for (int i = 0; i < n; ++i)
        buffer[i] = digits[n - 1 - i];
    buffer[n] = 0;
    return true;
}

// ---- AcDbObjectId ----------------------------------------------------------------------

const AcDbObjectId AcDbObjectId::kNull;

AcDbStub* AcDbObjectId::stub() const { return m_id == 0 ? nullptr : host::db::detail::stubOf(m_id); }

AcDbObjectId AcDbObjectId::fromStub(const AcDbStub* stub)
{
    AcDbObjectId id;
    if (stub != nullptr)
        id.m_id = stub->number;
    return id;
}

bool AcDbObjectId::isValid() const { return stub() != nullptr; }

bool AcDbObjectId::isErased() const
{
    const AcDbStub* s = stub();
    return s != nullptr && s->object != nullptr && s->object->isErased();
}

bool AcDbObjectId::isEffectivelyErased() const
{
    AcDbObjectId id = *this;
    for (int depth = 0; depth < 64; ++depth) {
        const AcDbStub* s = id.stub();
        if (s == nullptr || s->object == nullptr)
            return false;
        if (s->object->isErased())
            return true;
        id = s->object->ownerId();
    }
    return false;
}

AcDbDatabase* AcDbObjectId::database() const
{
    const AcDbStub* s = stub();
    return s ? s->db : nullptr;
}

AcDbHandle AcDbObjectId::handle() const
{
    const AcDbStub* s = stub();
    return s ? s->handle : AcDbHandle();
}

AcRxClass* AcDbObjectId::objectClass() const
{
    const AcDbStub* s = stub();
    return s && s->object ? s->object->isA() : nullptr;
}

AcDbObjectId& AcDbObjectId::setFromOldId(Adesk::IntDbId oldId)
{
    m_id = host::db::detail::stubOf(oldId) != nullptr ? oldId : 0;
    return *this;
}
