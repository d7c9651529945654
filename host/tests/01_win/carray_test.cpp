// CArray: values copied in and out, insertions and removals that keep the order, and an
// index out of range refused without changing the array.
#include <stdexcept>

#include <gtest/gtest.h>

#include "host/afx.h"

namespace {

TEST(CArrayTest, KeepsOrderThroughInsertsAndRemovals)
{
    CArray<CString> a;
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(0, a.Add(L"b"));
    EXPECT_EQ(1, a.Add(L"d"));
    a.InsertAt(0, L"a");
    a.InsertAt(2, L"c");
    ASSERT_EQ(4, a.GetSize());
    EXPECT_STREQ(L"abcd", (a[0] + a[1] + a[2] + a[3]).GetString());
    a.RemoveAt(1, 2);
    EXPECT_STREQ(L"ad", (a.GetAt(0) + a.GetAt(1)).GetString());
    CArray<CString> b;
    b.Add(L"x");
    EXPECT_EQ(1, b.Append(a));
    EXPECT_EQ(3, b.GetCount());
    CArray<CString> c = b;
    c.SetAt(0, L"y");
    EXPECT_STREQ(L"x", b[0].GetString()) << "copies own their elements";
    c.Copy(a);
    EXPECT_EQ(2, c.GetSize());
    c.RemoveAll();
    EXPECT_EQ(-1, c.GetUpperBound());
}

TEST(CArrayTest, IndexOutOfRangeThrowsAndChangesNothing)
{
    CArray<int> a;
    a.Add(1);
    EXPECT_THROW(a.GetAt(1), std::out_of_range);
    EXPECT_THROW(a.RemoveAt(0, 2), std::out_of_range);
    EXPECT_THROW(a.InsertAt(2, 5), std::out_of_range);
    EXPECT_THROW(a[-1], std::out_of_range);
    ASSERT_EQ(1, a.GetSize());
    EXPECT_EQ(1, a[0]);
}

}  // namespace
