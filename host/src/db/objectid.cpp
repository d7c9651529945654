// AcDbHandle and AcDbObjectId, and the process-wide table that turns an id's number
// into its slot.
#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <vector>

#include "dbimpl.h"

namespace {

// Id numbers look like the addresses the original host gives (so typed numbers rarely
// hit a live object by chance): a base plus eight per slot ever made.
constexpr Adesk::IntDbId kIdBase = 0x1F0000000LL;
constexpr Adesk::IntDbId kIdStep = 8;

// The table is kept in blocks of a fixed size: it grows without copying what it holds
// (a drawing's load adds a slot per object), and a block whose slots are all gone is
// given back, so the slots of databases long destroyed cost nothing. Serials are never
// reused: a dead id stays dead.
constexpr std::size_t kBlockBits = 12, kBlockSize = std::size_t(1) << kBlockBits;

struct IdBlock {
    AcDbStub* slots[kBlockSize] = {};
    std::size_t live = 0;
};

struct IdTable {
    std::vector<std::unique_ptr<IdBlock>> blocks;
    std::size_t next = 0;  // serials handed out so far
};

IdTable& idTable()
{
    static IdTable table;
    return table;
}

}  // namespace

namespace host::db::detail {

AcDbStub* stubOf(Adesk::IntDbId number)
{
    if (number < kIdBase || (number - kIdBase) % kIdStep != 0)
        return nullptr;
    const auto index = static_cast<std::size_t>((number - kIdBase) / kIdStep);
    const IdTable& t = idTable();
    if (index >= t.next)
        return nullptr;
    const IdBlock* block = t.blocks[index >> kBlockBits].get();
    return block ? block->slots[index & (kBlockSize - 1)] : nullptr;
}

Adesk::IntDbId registerStub(AcDbStub* stub)
{
    IdTable& t = idTable();
    const std::size_t index = t.next++;
    if ((index >> kBlockBits) >= t.blocks.size())
        t.blocks.push_back(std::make_unique<IdBlock>());
    IdBlock& block = *t.blocks[index >> kBlockBits];
    block.slots[index & (kBlockSize - 1)] = stub;
    ++block.live;
    return kIdBase + static_cast<Adesk::IntDbId>(index) * kIdStep;
}

void unregisterStub(AcDbStub* stub)
{
    if (stub == nullptr || stub->number == 0)
        return;
    const auto index = static_cast<std::size_t>((stub->number - kIdBase) / kIdStep);
    IdTable& t = idTable();
    if (index >= t.next)
        return;
    auto& block = t.blocks[index >> kBlockBits];
    if (!block || block->slots[index & (kBlockSize - 1)] != stub)
        return;
    block->slots[index & (kBlockSize - 1)] = nullptr;
    // A block every serial of which was handed out and is now gone is no longer needed.
    if (--block->live == 0 && ((index >> kBlockBits) + 1) * kBlockSize <= t.next)
        block.reset();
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
