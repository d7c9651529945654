// CArray: the framework's growable array of values (copied in and out), indexed from 0.
//
// Elements are copied with their copy assignment; an index out of range is a broken
// invariant and throws (the framework asserts).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "host/win/types.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
public:
    CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;
    virtual ~CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    void SetSize(INT_PTR size, INT_PTR /*growBy*/ = -1) { m_items.resize(size < 0 ? 0 : static_cast<std::size_t>(size)); }

    const TYPE& GetAt(INT_PTR i) const { return m_items.at(Index(i)); }
    TYPE& GetAt(INT_PTR i) { return m_items.at(Index(i)); }
    void SetAt(INT_PTR i, ARG_TYPE value) { m_items.at(Index(i)) = value; }
    TYPE& ElementAt(INT_PTR i) { return m_items.at(Index(i)); }
    const TYPE& operator[](INT_PTR i) const { return GetAt(i); }
    TYPE& operator[](INT_PTR i) { return GetAt(i); }
    const TYPE* GetData() const { return m_items.data(); }
    TYPE* GetData() { return m_items.data(); }

    // The index of the new element.
    INT_PTR Add(ARG_TYPE value)
    {
        m_items.push_back(value);
        return GetSize() - 1;
    }
    void InsertAt(INT_PTR i, ARG_TYPE value, INT_PTR count = 1)
    {
        if (i < 0 || i > GetSize())
            throw std::out_of_range("CArray::InsertAt");
        m_items.insert(m_items.begin() + i, static_cast<std::size_t>(count), value);
    }
    void RemoveAt(INT_PTR i, INT_PTR count = 1)
    {
        if (i < 0 || count < 0 || i + count > GetSize())
            throw std::out_of_range("CArray::RemoveAt");
        m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
    }
    void RemoveAll() { m_items.clear(); }
    // Appends copies of the other array's elements; the index of the first one.
    INT_PTR Append(const CArray& other)
    {
        const INT_PTR first = GetSize();
        m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
        return first;
    }
    void Copy(const CArray& other) { m_items = other.m_items; }

private:
    static std::size_t Index(INT_PTR i)
    {
        if (i < 0)
            throw std::out_of_range("CArray index");
        return static_cast<std::size_t>(i);
    }
    std::vector<TYPE> m_items;
};
