// QzArray: the growable array for elements that move by plain memory copy (entity
// pointers and handles).
//
// It keeps the length rules of the host's AcArray: a physical length (slots allocated),
// a logical length (elements in use, never above the physical length) and a grow length
// (least number of slots added when it grows). Elements never have their copy
// constructors or destructors run when the storage moves.
//
// Ownership: the array owns its storage. For pointer elements it does not own the
// objects pointed to, except that deleteAll deletes them (and unregisters them from the
// allocation tracker).
//
// Only the declarations live here; the members that allocate are defined and
// instantiated in the library for its element types (AcDbEntity*, AcDbText*,
// AcDbMText*, AcDbLine*, AcDbArc*, AcDbPolyline*, AcDbHandle). The field layout is part
// of the library's interface, since exported functions take and fill such arrays.
//
// An index outside the elements in use stops the process with a message: it is the
// caller's fault, never a silent read or write.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Moves elements by one memory copy.
template <class T>
class QzArrayMemCopyReallocator {
public:
    // Copies count elements from source to dest; the two ranges may overlap.
    static void reallocate(T* dest, const T* source, int count)
    {
        if (count > 0)
            std::memmove(static_cast<void*>(dest), static_cast<const void*>(source), sizeof(T) * count);
    }
};

[[noreturn]] inline void QzArrayIndexFault(int index, int length)
{
    std::fprintf(stderr, "QzArray: index %d out of range [0, %d)\n", index, length);
    std::abort();
}

template <class T, class R = QzArrayMemCopyReallocator<T>>
class QzArray {
public:
    // Storage of physicalLength slots when that is positive (pointer slots start null,
    // handles null); a failed allocation leaves no storage and a physical length of 0.
    // A negative physical length counts as 0.
    explicit QzArray(int physicalLength = 0, int growLength = 8);
    // A copy of other's elements in storage of its physical length, other's grow length.
    QzArray(const QzArray& other);
    // Replaces the elements with other's; grows to other's logical length when needed.
    // When that growth fails the array is left unchanged.
    QzArray& operator=(const QzArray& other);
    // Frees the storage only; pointed-to objects are left alone.
    ~QzArray();

    // ---- growth and lengths (defined in the library) -------------------------------------

    // Appends other's elements behind the last one (other may be this array). When the
    // room is too small the storage grows to exactly the new logical length. Nothing
    // changes when other is empty or the growth fails.
    QzArray& append(const QzArray& other);
    // Stores value at index (0 <= index <= length), moving later elements up one slot;
    // insertAt(length(), value) appends. The value may be an element of this array. When
    // the array is full it grows by the larger of the grow length and the logical length,
    // the latter capped at 65536 bytes' worth of elements; when that fails nothing changes.
    QzArray& insertAt(int index, const T& value);
    // Sets the number of elements in use (a negative n gives 0). Above the physical
    // length the storage first grows to physical + max(grow length, capped physical
    // length), or to n when n is larger still; when that growth fails nothing changes.
    // Elements uncovered within the storage keep whatever their slots held.
    QzArray& setLogicalLength(int n);
    // Reallocates to exactly n slots (a negative n counts as 0; 0 frees the storage),
    // keeping the first min(n, length) elements and cutting the logical length to n.
    // When the new storage cannot be had, the old storage and both lengths stay.
    QzArray& setPhysicalLength(int n);
    // For pointer elements only: unregisters each element from the allocation tracker
    // and deletes it (null elements are only unregistered), in index order; then the
    // logical length is 0 and the storage stays allocated.
    void deleteAll();

    // Appends one element; its index, or -1 when no room could be made.
    int append(const T& value)
    {
        const int before = m_logicalLen;
        insertAt(before, value);
        return m_logicalLen > before ? before : -1;
    }

    // ---- access ----------------------------------------------------------------------------

    int length() const { return m_logicalLen; }
    int logicalLength() const { return m_logicalLen; }
    int physicalLength() const { return m_physicalLen; }
    int growLength() const { return m_growLen; }
    // A grow length below 1 is refused (unchanged).
    QzArray& setGrowLength(int n)
    {
        if (n > 0)
            m_growLen = n;
        return *this;
    }
    bool isEmpty() const { return m_logicalLen == 0; }

    T& at(int i) { check(i); return m_pArray[i]; }
    const T& at(int i) const { check(i); return m_pArray[i]; }
    T& operator[](int i) { return at(i); }
    const T& operator[](int i) const { return at(i); }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(m_logicalLen - 1); }
    const T& last() const { return at(m_logicalLen - 1); }
    QzArray& setAt(int i, const T& value)
    {
        at(i) = value;
        return *this;
    }

    // The first index at or after start holding value; false (foundAt unchanged) when none.
    bool find(const T& value, int& foundAt, int start = 0) const
    {
        for (int i = start < 0 ? 0 : start; i < m_logicalLen; ++i)
            if (m_pArray[i] == value) {
                foundAt = i;
                return true;
            }
        return false;
    }
    bool contains(const T& value, int start = 0) const
    {
        int i = 0;
        return find(value, i, start);
    }

    // Removing elements never frees storage and never deletes what pointers point to.
    QzArray& removeAt(int index)
    {
        check(index);
        R::reallocate(m_pArray + index, m_pArray + index + 1, m_logicalLen - index - 1);
        --m_logicalLen;
        return *this;
    }
    QzArray& removeFirst() { return removeAt(0); }
    QzArray& removeLast() { return removeAt(m_logicalLen - 1); }
    QzArray& removeAll()
    {
        m_logicalLen = 0;
        return *this;
    }

    // The storage; null when the physical length is 0. Valid until the array grows.
    T* asArrayPtr() { return m_pArray; }
    const T* asArrayPtr() const { return m_pArray; }
    T* begin() { return m_pArray; }
    T* end() { return m_pArray + m_logicalLen; }
    const T* begin() const { return m_pArray; }
    const T* end() const { return m_pArray + m_logicalLen; }

private:
    void check(int i) const
    {
        if (i < 0 || i >= m_logicalLen)
            QzArrayIndexFault(i, m_logicalLen);
    }
    // New storage of n slots holding the first min(n, length) elements; false, with the
    // array unchanged, when it cannot be had.
    bool reallocate(int n);
    // The increment of a growth from a length of `base` slots or elements.
    int growthFrom(int base) const;

    T* m_pArray;         // physical-length slots, owned; null when the physical length is 0
    int m_physicalLen;   // slots allocated
    int m_logicalLen;    // elements in use, never above m_physicalLen
    int m_growLen;       // least number of slots added when the array grows
};
