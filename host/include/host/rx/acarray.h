// AcArray: the host's growable array template.
//
// Elements are held by value. The array has a logical length (elements in use), a
// physical length (room allocated) and a grow length. When an append finds no room the
// array grows by the larger of the grow length and the current logical length, the
// latter capped at 65536 bytes' worth of elements. Indexes out of range hit an
// always-on assertion: they are a caller's fault, never a silent read.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace host::detail {
[[noreturn]] inline void arrayIndexFault(int index, int length)
{
    std::fprintf(stderr, "AcArray: index %d out of range [0, %d)\n", index, length);
    std::abort();
}
}  // namespace host::detail

template <class T>
class AcArray {
public:
    explicit AcArray(int physicalLength = 0, int growLength = 8)
        : m_grow(growLength > 0 ? growLength : 8)
    {
        if (physicalLength > 0)
            reallocate(physicalLength);
    }
    AcArray(std::initializer_list<T> items) : AcArray(static_cast<int>(items.size()))
    {
        for (const T& v : items)
            append(v);
    }
    AcArray(const AcArray& other) : m_grow(other.m_grow)
    {
        reallocate(other.m_physical);
        for (int i = 0; i < other.m_logical; ++i)
            m_data[i] = other.m_data[i];
        m_logical = other.m_logical;
    }
    AcArray(AcArray&& other) noexcept { swap(other); }
    ~AcArray() { delete[] m_data; }

    AcArray& operator=(const AcArray& other)
    {
        if (this != &other) {
            if (m_physical < other.m_logical)
                reallocate(other.m_logical, false);
            for (int i = 0; i < other.m_logical; ++i)
                m_data[i] = other.m_data[i];
            m_logical = other.m_logical;
        }
        return *this;
    }
    AcArray& operator=(AcArray&& other) noexcept
    {
        if (this != &other) {
            AcArray tmp(std::move(other));
            swap(tmp);
        }
        return *this;
    }
    bool operator==(const AcArray& other) const
    {
        if (m_logical != other.m_logical)
            return false;
        for (int i = 0; i < m_logical; ++i)
            if (!(m_data[i] == other.m_data[i]))
                return false;
        return true;
    }

    T& operator[](int i) { check(i); return m_data[i]; }
    const T& operator[](int i) const { check(i); return m_data[i]; }
    T& at(int i) { check(i); return m_data[i]; }
    const T& at(int i) const { check(i); return m_data[i]; }
    T& first() { return at(0); }
    const T& first() const { return at(0); }
    T& last() { return at(m_logical - 1); }
    const T& last() const { return at(m_logical - 1); }
    AcArray& setAt(int i, const T& value) { at(i) = value; return *this; }
    AcArray& setAll(const T& value)
    {
        for (int i = 0; i < m_logical; ++i)
            m_data[i] = value;
        return *this;
    }

    int append(const T& value)
    {
        if (m_logical >= m_physical) {
            T copy = value;  // the value may live inside this array
            grow();
            m_data[m_logical] = std::move(copy);
        } else {
            m_data[m_logical] = value;
        }
        return m_logical++;
    }
    AcArray& append(const AcArray& other)
    {
        const AcArray copy(other);  // other may be this array
        for (int i = 0; i < copy.m_logical; ++i)
            append(copy.m_data[i]);
        return *this;
    }
    AcArray& insertAt(int index, const T& value)
    {
        if (index < 0 || index > m_logical)
            host::detail::arrayIndexFault(index, m_logical + 1);
        T copy = value;
        if (m_logical >= m_physical)
            grow();
        for (int i = m_logical; i > index; --i)
            m_data[i] = std::move(m_data[i - 1]);
        m_data[index] = std::move(copy);
        ++m_logical;
        return *this;
    }
    AcArray& removeAt(int index)
    {
        check(index);
        for (int i = index; i + 1 < m_logical; ++i)
            m_data[i] = std::move(m_data[i + 1]);
        --m_logical;
        return *this;
    }
    // Removes the first element equal to value; false when there is none.
    bool remove(const T& value, int start = 0)
    {
        int i = 0;
        if (!find(value, i, start))
            return false;
        removeAt(i);
        return true;
    }
    AcArray& removeFirst() { return removeAt(0); }
    AcArray& removeLast() { check(m_logical - 1); --m_logical; return *this; }
    AcArray& removeSubArray(int startIndex, int endIndex)
    {
        check(startIndex);
        check(endIndex);
        const int n = endIndex - startIndex + 1;
        for (int i = startIndex; i + n < m_logical; ++i)
            m_data[i] = std::move(m_data[i + n]);
        m_logical -= n;
        return *this;
    }
    AcArray& removeAll() { m_logical = 0; return *this; }

    bool contains(const T& value, int start = 0) const
    {
        int i = 0;
        return find(value, i, start);
    }
    bool find(const T& value, int& foundAt, int start = 0) const
    {
        for (int i = std::max(start, 0); i < m_logical; ++i)
            if (m_data[i] == value) {
                foundAt = i;
                return true;
            }
        return false;
    }
    int findFrom(const T& value, int start) const
    {
        int i = -1;
        return find(value, i, start) ? i : -1;
    }

    int length() const { return m_logical; }
    int logicalLength() const { return m_logical; }
    int physicalLength() const { return m_physical; }
    int growLength() const { return m_grow; }
    bool isEmpty() const { return m_logical == 0; }

    AcArray& setLogicalLength(int n)
    {
        if (n < 0)
            n = 0;
        if (n > m_physical)
            reallocate(n);
        for (int i = m_logical; i < n; ++i)
            m_data[i] = T();
        m_logical = n;
        return *this;
    }
    AcArray& setPhysicalLength(int n)
    {
        if (n < 0)
            n = 0;
        reallocate(n);
        if (m_logical > n)
            m_logical = n;
        return *this;
    }
    AcArray& setGrowLength(int n)
    {
        if (n > 0)
            m_grow = n;
        return *this;
    }
    AcArray& reverse()
    {
        std::reverse(m_data, m_data + m_logical);
        return *this;
    }
    AcArray& swap(int i, int j)
    {
        check(i);
        check(j);
        std::swap(m_data[i], m_data[j]);
        return *this;
    }
    void swap(AcArray& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_logical, other.m_logical);
        std::swap(m_physical, other.m_physical);
        std::swap(m_grow, other.m_grow);
    }

    T* asArrayPtr() { return m_data; }
    const T* asArrayPtr() const { return m_data; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_logical; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_logical; }

private:
    void check(int i) const
    {
        if (i < 0 || i >= m_logical)
            host::detail::arrayIndexFault(i, m_logical);
    }
    void grow()
    {
        const int cap = static_cast<int>(std::max<std::size_t>(1, 65536 / sizeof(T)));
        const int byLength = std::min(m_logical, cap);
        reallocate(m_physical + std::max(m_grow, byLength));
    }
    void reallocate(int n, bool keep = true)
    {
        T* fresh = n > 0 ? new T[n] : nullptr;
        const int keepN = keep ? std::min(m_logical, n) : 0;
        for (int i = 0; i < keepN; ++i)
            fresh[i] = std::move(m_data[i]);
        delete[] m_data;
        m_data = fresh;
        m_physical = n;
        if (m_logical > n)
            m_logical = n;
    }

    T* m_data = nullptr;
    int m_logical = 0;
    int m_physical = 0;
    int m_grow = 8;
};

typedef AcArray<void*> AcDbVoidPtrArray;
typedef AcArray<int> AcDbIntArray;
typedef AcArray<int> AcGeIntArray;
typedef AcArray<double> AcGeDoubleArray;
