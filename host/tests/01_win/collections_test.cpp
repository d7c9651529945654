// CMap: look-up, replacement, removal and the POSITION walk, for the key kinds the
// library uses (a CString key passed as a wide text, integers, pointers).
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "host/afx.h"

namespace {

using TextMap = CMap<CString, LPCWSTR, int, int>;

// Every entry of the map as the walk hands it out.
std::map<std::wstring, int> Walk(const TextMap& map, int* visits = nullptr)
{
    std::map<std::wstring, int> out;
    int n = 0;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        out[key.str()] = value;
        ++n;
    }
    if (visits)
        *visits = n;
    return out;
}

TEST(CMapTest, AnEmptyMapHasNoEntriesAndNoWalk)
{
    TextMap map;
    EXPECT_EQ(0, map.GetCount());
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    int value = -7;
    EXPECT_FALSE(map.Lookup(L"a", value));
    EXPECT_EQ(-7, value) << "a failed look-up leaves the output alone";
    EXPECT_FALSE(map.RemoveKey(L"a"));
    EXPECT_EQ(17u, map.GetHashTableSize());
}

TEST(CMapTest, SetAtReplacesTheValueOfAKeyAndKeysAreExact)
{
    TextMap map;
    map.SetAt(L"Key", 1);
    map.SetAt(L"key", 2);
    map.SetAt(L"Key", 3);
    EXPECT_EQ(2, map.GetCount());
    int value = 0;
    ASSERT_TRUE(map.Lookup(L"Key", value));
    EXPECT_EQ(3, value);
    ASSERT_TRUE(map.Lookup(CString(L"key"), value));
    EXPECT_EQ(2, value);
    EXPECT_FALSE(map.Lookup(L"KEY", value)) << "case counts";
    EXPECT_FALSE(map.Lookup(L"Key ", value));
}

TEST(CMapTest, TheIndexOperatorMakesAMissingKeyWithAZeroValue)
{
    TextMap map;
    EXPECT_EQ(0, map[L"new"]);
    EXPECT_EQ(1, map.GetCount());
    map[L"new"] += 5;
    int value = 0;
    ASSERT_TRUE(map.Lookup(L"new", value));
    EXPECT_EQ(5, value);
}

TEST(CMapTest, RemoveKeyTakesOutOneEntryAndRemoveAllEmptiesTheMap)
{
    TextMap map;
    for (int i = 0; i < 40; ++i) {
        CString key;
        key.Format(L"k%d", i);
        map[key] = i;
    }
    EXPECT_TRUE(map.RemoveKey(L"k7"));
    EXPECT_FALSE(map.RemoveKey(L"k7")) << "already gone";
    EXPECT_EQ(39, map.GetCount());
    int value = 0;
    EXPECT_FALSE(map.Lookup(L"k7", value));
    ASSERT_TRUE(map.Lookup(L"k24", value)) << "a key sharing the bucket stays";
    EXPECT_EQ(24, value);

    map.RemoveAll();
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(nullptr, map.GetStartPosition());
    map[L"again"] = 1;  // the map is usable after RemoveAll
    EXPECT_EQ(1, map.GetCount());
}

TEST(CMapTest, TheWalkVisitsEveryEntryOnce)
{
    TextMap map;
    std::map<std::wstring, int> expected;
    for (int i = 0; i < 100; ++i) {
        CString key;
        key.Format(L"entry %d", i * 7);
        map[key] = i;
        expected[key.str()] = i;
    }
    int visits = 0;
    EXPECT_EQ(expected, Walk(map, &visits));
    EXPECT_EQ(100, visits);
}

TEST(CMapTest, TheWalkSurvivesRemovingTheEntryItJustHandedOut)
{
    TextMap map;
    for (int i = 0; i < 30; ++i) {
        CString key;
        key.Format(L"%d", i);
        map[key] = i;
    }
    int seen = 0;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        CString key;
        int value = 0;
        map.GetNextAssoc(pos, key, value);
        if (value % 2 == 0) {
            EXPECT_TRUE(map.RemoveKey(key));
        }
        ++seen;
    }
    EXPECT_EQ(30, seen);
    EXPECT_EQ(15, map.GetCount());
    for (const auto& entry : Walk(map))
        EXPECT_EQ(1, entry.second % 2) << "only odd values are left";
}

TEST(CMapTest, TheWalkGoesByBucketAndNewestFirstInsideABucket)
{
    // With one bucket every entry shares it: the walk hands out the newest first.
    CMap<int, int, int, int> map;
    map.InitHashTable(1);
    for (int i = 1; i <= 3; ++i)
        map[i] = i * 10;
    std::vector<int> keys;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key = 0, value = 0;
        map.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    EXPECT_EQ((std::vector<int>{3, 2, 1}), keys);

    // Integer keys hash as their value: the walk is in bucket order.
    CMap<int, int, int, int> spread;
    for (int key : {16, 3, 1, 9})
        spread[key] = 0;
    keys.clear();
    for (POSITION pos = spread.GetStartPosition(); pos;) {
        int key = 0, value = 0;
        spread.GetNextAssoc(pos, key, value);
        keys.push_back(key);
    }
    EXPECT_EQ((std::vector<int>{1, 3, 9, 16}), keys);
}

TEST(CMapTest, InitHashTableSpreadsHeldEntriesOverTheNewTable)
{
    TextMap map;
    for (int i = 0; i < 50; ++i) {
        CString key;
        key.Format(L"v%d", i);
        map[key] = i;
    }
    const std::map<std::wstring, int> before = Walk(map);
    map.InitHashTable(101);
    EXPECT_EQ(101u, map.GetHashTableSize());
    EXPECT_EQ(50, map.GetCount());
    EXPECT_EQ(before, Walk(map));
    int value = 0;
    ASSERT_TRUE(map.Lookup(L"v42", value));
    EXPECT_EQ(42, value);
}

TEST(CMapTest, KeysOfOtherKindsHashAndCompare)
{
    CMap<CString, const CString&, double, double> byText;
    byText[CString(L"pi")] = 3.14;
    double d = 0;
    EXPECT_TRUE(byText.Lookup(CString(L"pi"), d));
    EXPECT_DOUBLE_EQ(3.14, d);

    int a = 0, b = 0;
    CMap<void*, void*, CString, LPCWSTR> byPointer;
    byPointer.SetAt(&a, L"a");
    byPointer.SetAt(&b, L"b");
    CString text;
    EXPECT_TRUE(byPointer.Lookup(&b, text));
    EXPECT_EQ(CString(L"b"), text);
    EXPECT_FALSE(byPointer.Lookup(nullptr, text));

    CMap<ULONGLONG, ULONGLONG, int, int> byHandle;
    byHandle[0x100000001ull] = 1;
    byHandle[0x1ull] = 2;
    int v = 0;
    EXPECT_TRUE(byHandle.Lookup(0x100000001ull, v));
    EXPECT_EQ(1, v);
}

TEST(CMapTest, ManyInsertionsAndRemovalsAgreeWithAnOrderedMap)
{
    CMap<int, int, int, int> map(3);
    std::map<int, int> model;
    std::mt19937 random(12345);
    for (int step = 0; step < 5000; ++step) {
        const int key = static_cast<int>(random() % 300);
        if (random() % 3 == 0) {
            EXPECT_EQ(model.erase(key) == 1 ? TRUE : FALSE, map.RemoveKey(key)) << "step " << step;
        } else {
            map[key] = step;
            model[key] = step;
        }
    }
    ASSERT_EQ(static_cast<INT_PTR>(model.size()), map.GetCount());
    std::map<int, int> walked;
    for (POSITION pos = map.GetStartPosition(); pos;) {
        int key = 0, value = 0;
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(walked.emplace(key, value).second) << "key " << key << " visited twice";
    }
    EXPECT_EQ(model, walked);
}

TEST(CMapTest, HashKeyOfATextDependsOnEveryCharacterAndCase)
{
    EXPECT_EQ(HashKey<LPCWSTR>(L"abc"), HashKey<const CString&>(CString(L"abc")));
    EXPECT_NE(HashKey<LPCWSTR>(L"abc"), HashKey<LPCWSTR>(L"abd"));
    EXPECT_NE(HashKey<LPCWSTR>(L"abc"), HashKey<LPCWSTR>(L"ABC"));
    EXPECT_EQ(0u, HashKey<LPCWSTR>(nullptr));
    EXPECT_EQ(HashKey<LPCSTR>("abc"), HashKey<LPCWSTR>(L"abc")) << "narrow and wide texts agree";
}

}  // namespace
