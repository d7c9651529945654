// The members of QzArray that allocate, and their instantiations for the element types
// the library uses, exported with the library.
//
// Storage comes from the process heap, so that a failed allocation answers null rather
// than ending the process; an array whose storage cannot grow stays as it was.
#include <companion/QzArray.h>

#include <new>
#include <type_traits>

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"
#include "qzbase/frame/QzTrack.h"

namespace {

// Slots the array may address at most: int lengths of 8-byte elements stay far below it.
constexpr SIZE_T kMaxBytes = SIZE_T(1) << 40;

template <class T>
T* AllocateSlots(int n)
{
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "QzArray elements move by memory copy and are never destroyed one by one");
    if (n <= 0 || SIZE_T(n) > kMaxBytes / sizeof(T))
        return nullptr;
    void* block = HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, SIZE_T(n) * sizeof(T));
    if (block == nullptr)
        return nullptr;
    T* slots = static_cast<T*>(block);
    for (int i = 0; i < n; ++i)
        ::new (static_cast<void*>(slots + i)) T();  // handles start null, pointers null
    return slots;
}

template <class T>
void FreeSlots(T* slots)
{
    if (slots != nullptr)
        HeapFree(GetProcessHeap(), 0, slots);
}

}  // namespace

template <class T, class R>
QzArray<T, R>::QzArray(int physicalLength, int growLength)
    : m_pArray(nullptr), m_physicalLen(physicalLength > 0 ? physicalLength : 0), m_logicalLen(0),
      m_growLen(growLength)
{
    if (m_physicalLen > 0) {
        m_pArray = AllocateSlots<T>(m_physicalLen);
        if (m_pArray == nullptr)
            m_physicalLen = 0;
    }
}

template <class T, class R>
QzArray<T, R>::QzArray(const QzArray& other)
    : m_pArray(nullptr), m_physicalLen(0), m_logicalLen(0), m_growLen(other.m_growLen)
{
    if (other.m_physicalLen > 0) {
        m_pArray = AllocateSlots<T>(other.m_physicalLen);
        if (m_pArray != nullptr) {
            m_physicalLen = other.m_physicalLen;
            R::reallocate(m_pArray, other.m_pArray, other.m_logicalLen);
            m_logicalLen = other.m_logicalLen;
        }
    }
}

template <class T, class R>
QzArray<T, R>& QzArray<T, R>::operator=(const QzArray& other)
{
    if (this == &other)
        return *this;
    if (other.m_logicalLen > m_physicalLen && !reallocate(other.m_logicalLen))
        return *this;
    R::reallocate(m_pArray, other.m_pArray, other.m_logicalLen);
    m_logicalLen = other.m_logicalLen;
    return *this;
}

template <class T, class R>
QzArray<T, R>::~QzArray()
{
    FreeSlots(m_pArray);
}

template <class T, class R>
int QzArray<T, R>::growthFrom(int base) const
{
    const int cap = static_cast<int>(65536 / sizeof(T));
    int increment = base < cap ? base : cap;
    if (increment < m_growLen)
        increment = m_growLen;
    return increment > 0 ? increment : 1;  // a grow length below 1 still makes room
}

template <class T, class R>
bool QzArray<T, R>::reallocate(int n)
{
    T* fresh = AllocateSlots<T>(n);
    if (fresh == nullptr)
        return false;
    R::reallocate(fresh, m_pArray, m_logicalLen < n ? m_logicalLen : n);
    FreeSlots(m_pArray);
    m_pArray = fresh;
    m_physicalLen = n;
    if (m_logicalLen > n)
        m_logicalLen = n;
    return true;
}

template <class T, class R>
QzArray<T, R>& QzArray<T, R>::append(const QzArray& other)
{
    const int count = other.m_logicalLen;  // read first: other may be this array
    if (count <= 0)
        return *this;
    const int needed = m_logicalLen + count;
    if (needed > m_physicalLen && !reallocate(needed))
        return *this;
    // After a reallocation of this array, other.m_pArray is the new storage too.
    R::reallocate(m_pArray + m_logicalLen, other.m_pArray, count);
    m_logicalLen = needed;
    return *this;
}

template <class T, class R>
QzArray<T, R>& QzArray<T, R>::insertAt(int index, const T& value)
{
    if (index < 0 || index > m_logicalLen)
        QzArrayIndexFault(index, m_logicalLen + 1);
    const T copy = value;  // value may live in the storage that is about to move
    if (m_logicalLen >= m_physicalLen && !reallocate(m_logicalLen + growthFrom(m_logicalLen)))
        return *this;
    R::reallocate(m_pArray + index + 1, m_pArray + index, m_logicalLen - index);
    m_pArray[index] = copy;
    ++m_logicalLen;
    return *this;
}

template <class T, class R>
QzArray<T, R>& QzArray<T, R>::setLogicalLength(int n)
{
    if (n > m_physicalLen) {
        int target = m_physicalLen + growthFrom(m_physicalLen);
        if (n > target)
            target = n;
        if (!reallocate(target))
            return *this;
    }
    m_logicalLen = n < 0 ? 0 : n;
    return *this;
}

template <class T, class R>
QzArray<T, R>& QzArray<T, R>::setPhysicalLength(int n)
{
    if (n < 0)
        n = 0;
    if (n == m_physicalLen)
        return *this;
    if (n == 0) {
        FreeSlots(m_pArray);
        m_pArray = nullptr;
        m_physicalLen = 0;
        m_logicalLen = 0;
        return *this;
    }
    reallocate(n);
    return *this;
}

template <class T, class R>
void QzArray<T, R>::deleteAll()
{
    static_assert(std::is_pointer<T>::value, "deleteAll deletes what pointer elements point to");
    for (int i = 0; i < m_logicalLen; ++i) {
        QZ_UNTRACK(m_pArray[i]);
        delete m_pArray[i];  // a virtual destructor; deleting null does nothing
    }
    m_logicalLen = 0;
}

// Pointer element types: the whole class.
template class QZBASE_API QzArray<AcDbEntity*, QzArrayMemCopyReallocator<AcDbEntity*>>;
template class QZBASE_API QzArray<AcDbText*, QzArrayMemCopyReallocator<AcDbText*>>;
template class QZBASE_API QzArray<AcDbMText*, QzArrayMemCopyReallocator<AcDbMText*>>;
template class QZBASE_API QzArray<AcDbLine*, QzArrayMemCopyReallocator<AcDbLine*>>;
template class QZBASE_API QzArray<AcDbArc*, QzArrayMemCopyReallocator<AcDbArc*>>;
template class QZBASE_API QzArray<AcDbPolyline*, QzArrayMemCopyReallocator<AcDbPolyline*>>;

// Handles: everything but deleteAll, which has nothing to delete.
using QzHandleArray = QzArray<AcDbHandle, QzArrayMemCopyReallocator<AcDbHandle>>;
template QZBASE_API QzHandleArray::QzArray(int, int);
template QZBASE_API QzHandleArray::QzArray(const QzHandleArray&);
template QZBASE_API QzHandleArray& QzHandleArray::operator=(const QzHandleArray&);
template QZBASE_API QzHandleArray::~QzArray();
template QZBASE_API QzHandleArray& QzHandleArray::append(const QzHandleArray&);
template QZBASE_API QzHandleArray& QzHandleArray::insertAt(int, const AcDbHandle&);
template QZBASE_API QzHandleArray& QzHandleArray::setLogicalLength(int);
template QZBASE_API QzHandleArray& QzHandleArray::setPhysicalLength(int);
