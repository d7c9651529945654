// The framework's hashed map CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>, its POSITION walk and
// the hash and compare helpers it is built on (HashKey, CompareElements).
//
// A CMap owns copies of its keys and values. Entries live in a fixed number of hash
// buckets (17 unless InitHashTable chose another size); the map does not rehash as it
// grows, so a map meant to hold many entries is given a larger table first. The walk
// (GetStartPosition, then GetNextAssoc until the position is null) visits the buckets in
// order and, inside a bucket, the newest entry first. Removing the entry that the walk
// has just handed out is safe; any other change during a walk ends the walk's validity.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

#include "host/win/cstring.h"
#include "host/win/types.h"

// A place in a collection's walk; null before the start of an empty walk and after the
// last element.
struct __POSITION;
typedef __POSITION* POSITION;

// The hash of a key. Integers hash as their value, pointers by their address without
// the alignment bits, texts by their characters (exactly, case included).
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key)
{
    using K = std::remove_cv_t<std::remove_reference_t<ARG_KEY>>;
    if constexpr (std::is_pointer_v<K>) {
        return static_cast<UINT>(reinterpret_cast<UINT_PTR>(key) >> 4);
    } else {
        static_assert(std::is_integral_v<K> || std::is_enum_v<K>,
                      "HashKey needs a specialisation for this key type");
        const ULONGLONG v = static_cast<ULONGLONG>(key);
        return static_cast<UINT>(v ^ (v >> 32));
    }
}

namespace host::win::detail {
template <class Char>
inline UINT hashText(const Char* text)
{
    UINT hash = 0;
    if (text) {
        for (; *text; ++text)
            hash = (hash << 5) + hash + static_cast<UINT>(*text);
    }
    return hash;
}
}  // namespace host::win::detail

template <>
inline UINT HashKey<LPCWSTR>(LPCWSTR key)
{
    return host::win::detail::hashText(key);
}
template <>
inline UINT HashKey<LPWSTR>(LPWSTR key)
{
    return host::win::detail::hashText(key);
}
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key)
{
    return host::win::detail::hashText(key);
}
template <>
inline UINT HashKey<LPSTR>(LPSTR key)
{
    return host::win::detail::hashText(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key)
{
    return host::win::detail::hashText(key.GetString());
}
template <>
inline UINT HashKey<CString>(CString key)
{
    return host::win::detail::hashText(key.GetString());
}

// TRUE when the stored element equals the argument (operator==).
template <class TYPE, class ARG_TYPE>
inline BOOL CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return *pElement1 == *pElement2 ? TRUE : FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
public:
    // nBlockSize: how many entries the map makes room for at a time.
    explicit CMap(INT_PTR nBlockSize = 10) : m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10) {}
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;
    ~CMap() { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }

    // rValue = the value stored under key; TRUE when found, else FALSE and rValue is left
    // as it was.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT bucket = 0;
        const CAssoc* assoc = GetAssocAt(key, bucket);
        if (!assoc)
            return FALSE;
        rValue = assoc->value;
        return TRUE;
    }

    // The value stored under key, made (value-initialised) when the key is new. The
    // reference stays valid until the key is removed or the map is emptied.
    VALUE& operator[](ARG_KEY key)
    {
        UINT bucket = 0;
        CAssoc* assoc = GetAssocAt(key, bucket);
        if (assoc)
            return assoc->value;
        if (!m_pHashTable)
            AllocHashTable();
        assoc = NewAssoc(key);
        assoc->hash = bucketHash(key);
        bucket = assoc->hash % m_nHashTableSize;
        assoc->pNext = m_pHashTable[bucket];
        m_pHashTable[bucket] = assoc;
        ++m_nCount;
        return assoc->value;
    }

    // Stores newValue under key, replacing a value already there.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

    // Removes key and its value; FALSE when the key is absent.
    BOOL RemoveKey(ARG_KEY key)
    {
        if (!m_pHashTable)
            return FALSE;
        const UINT bucket = bucketHash(key) % m_nHashTableSize;
        for (CAssoc** link = &m_pHashTable[bucket]; *link; link = &(*link)->pNext) {
            if (CompareElements(&(*link)->key, &key)) {
                CAssoc* gone = *link;
                *link = gone->pNext;
                FreeAssoc(gone);
                --m_nCount;
                return TRUE;
            }
        }
        return FALSE;
    }

    // Removes every entry and frees the hash table (its size is kept) and the entries'
    // storage.
    void RemoveAll()
    {
        if (m_pHashTable) {
            for (UINT i = 0; i < m_nHashTableSize; ++i) {
                for (CAssoc* assoc = m_pHashTable[i]; assoc; assoc = assoc->pNext)
                    assoc->~CAssoc();
            }
            delete[] m_pHashTable;
            m_pHashTable = nullptr;
        }
        while (m_pBlocks) {
            Block* next = m_pBlocks->pNext;
            ::operator delete(m_pBlocks);
            m_pBlocks = next;
        }
        m_pFreeList = nullptr;
        m_nCount = 0;
    }

    // The first place of a walk over every entry; null when the map is empty.
    POSITION GetStartPosition() const
    {
        return m_nCount == 0 ? nullptr : ToPosition(FirstFrom(0));
    }

    // rKey and rValue = the entry at rNextPosition, which moves on to the next entry
    // (null after the last). rNextPosition must be a place this map's walk handed out.
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const
    {
        const CAssoc* assoc = FromPosition(rNextPosition);
        if (!assoc) {
            rNextPosition = nullptr;
            return;
        }
        const CAssoc* next = assoc->pNext;
        if (!next)
            next = FirstFrom(assoc->hash % m_nHashTableSize + 1);
        rNextPosition = ToPosition(next);
        rKey = assoc->key;
        rValue = assoc->value;
    }

    UINT GetHashTableSize() const { return m_nHashTableSize; }

    // Chooses the number of buckets (a prime about a fifth above the expected count
    // spreads best); bAllocNow makes the table at once rather than at the first entry.
    // Entries already held are spread over the new table.
    void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE)
    {
        if (hashSize == 0)
            hashSize = 1;
        CAssoc** old = m_pHashTable;
        const UINT oldSize = m_nHashTableSize;
        m_pHashTable = nullptr;
        m_nHashTableSize = hashSize;
        if (bAllocNow || old)
            AllocHashTable();
        if (old) {
            for (UINT i = 0; i < oldSize; ++i) {
                for (CAssoc* assoc = old[i]; assoc;) {
                    CAssoc* next = assoc->pNext;
                    const UINT bucket = assoc->hash % m_nHashTableSize;
                    assoc->pNext = m_pHashTable[bucket];
                    m_pHashTable[bucket] = assoc;
                    assoc = next;
                }
            }
            delete[] old;
        }
    }

private:
    struct CAssoc {
        explicit CAssoc(ARG_KEY k) : key(k), value() {}
        CAssoc* pNext = nullptr;
        UINT hash = 0;
        KEY key;
        VALUE value;
    };

    // Entries are made in blocks of m_nBlockSize; freed ones go to a free list.
    struct Block {
        Block* pNext;
    };
    union Slot {
        Slot* pNextFree;
        alignas(CAssoc) unsigned char bytes[sizeof(CAssoc)];
    };

    CAssoc* NewAssoc(ARG_KEY key)
    {
        if (!m_pFreeList) {
            const std::size_t head = (sizeof(Block) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
            const std::size_t count = static_cast<std::size_t>(m_nBlockSize);
            Block* block = static_cast<Block*>(::operator new(head + count * sizeof(Slot)));
            block->pNext = m_pBlocks;
            m_pBlocks = block;
            Slot* slots = reinterpret_cast<Slot*>(reinterpret_cast<unsigned char*>(block) + head);
            for (std::size_t i = count; i-- > 0;) {
                slots[i].pNextFree = m_pFreeList;
                m_pFreeList = &slots[i];
            }
        }
        Slot* slot = m_pFreeList;
        Slot* next = slot->pNextFree;
        CAssoc* assoc = nullptr;
        try {
            assoc = new (slot->bytes) CAssoc(key);
        } catch (...) {
            slot->pNextFree = next;  // the slot stays free
            throw;
        }
        m_pFreeList = next;
        return assoc;
    }

    void FreeAssoc(CAssoc* assoc)
    {
        assoc->~CAssoc();
        Slot* slot = reinterpret_cast<Slot*>(assoc);
        slot->pNextFree = m_pFreeList;
        m_pFreeList = slot;
    }

    static UINT bucketHash(ARG_KEY key) { return HashKey<ARG_KEY>(key); }

    static POSITION ToPosition(const CAssoc* assoc)
    {
        return reinterpret_cast<POSITION>(const_cast<CAssoc*>(assoc));
    }
    static const CAssoc* FromPosition(POSITION position) { return reinterpret_cast<const CAssoc*>(position); }

    void AllocHashTable()
    {
        m_pHashTable = new CAssoc*[m_nHashTableSize]();
    }

    // The first entry of the first non-empty bucket from bucket on; null when none.
    const CAssoc* FirstFrom(UINT bucket) const
    {
        if (!m_pHashTable)
            return nullptr;
        for (; bucket < m_nHashTableSize; ++bucket) {
            if (m_pHashTable[bucket])
                return m_pHashTable[bucket];
        }
        return nullptr;
    }

    CAssoc* GetAssocAt(ARG_KEY key, UINT& bucket) const
    {
        if (!m_pHashTable)
            return nullptr;
        bucket = bucketHash(key) % m_nHashTableSize;
        for (CAssoc* assoc = m_pHashTable[bucket]; assoc; assoc = assoc->pNext) {
            if (CompareElements(&assoc->key, &key))
                return assoc;
        }
        return nullptr;
    }

    CAssoc** m_pHashTable = nullptr;
    UINT m_nHashTableSize = 17;
    INT_PTR m_nCount = 0;
    INT_PTR m_nBlockSize;
    Block* m_pBlocks = nullptr;
    Slot* m_pFreeList = nullptr;
};
