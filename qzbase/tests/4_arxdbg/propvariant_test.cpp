// The property bag: variants with owned payloads, the bag by key, printing and listing.
#include <companion/QZBaseOpr.h>
#include <qzbase/arxdbg/CPropVariant.h>

#include "QzTestFixture.h"

namespace {

using PropVariant = QzLibTest;

// The number of allocations the memory manager counts as live. Tests compare it with a count taken
// at their own start, so blocks that were there before do not matter.
int Live() { return CQZMemoryManager::Instance()->LiveCount(); }

// The output starts as "stale", so a GetPrintStr that failed to clear it would show up as that
// word and not as empty text.
std::wstring Printed(const CPropVariant& v)
{
    CString out = L"stale";
    v.GetPrintStr(out);
    return out.GetString();
}

TEST_F(PropVariant, ANewVariantHoldsNothingAndPrintsNothing)
{
    CPropVariant v;
    // Type 0 stands for a variant without a value. Printing it answers 0 and still empties the
    // output.
    EXPECT_EQ(0, v.GetValueType());
    CString out = L"stale";
    EXPECT_EQ(0, v.GetPrintStr(out));
    EXPECT_TRUE(out.IsEmpty());
}

struct PrintCase {
    const char* name;
    // Stores the row's value through the setter under test. A plain function pointer is enough
    // because the lambdas capture nothing.
    void (*set)(CPropVariant&);
    int tag;
    // Empty text marks a kind that does not print; the expected result of GetPrintStr is derived
    // from it.
    const wchar_t* printed;
};

TEST_F(PropVariant, EachKindPrintsAsItsTypeNameAndValue)
{
    // Real numbers print with three decimals, so 2.0/3 becomes 0.667. The spacing is part of the
    // expected text: a single 3D point has a blank before its third coordinate, while points
    // inside an array do not.
    const PrintCase cases[] = {
        {"long", [](CPropVariant& v) { v.SetAsLong(-7); }, vValue_LONG, L"vValue_LONG->-7"},
        {"byte", [](CPropVariant& v) { v.SetAsByte(200); }, vValue_BYTE, L"vValue_BYTE->200"},
        {"short", [](CPropVariant& v) { v.SetAsShort(-2); }, vValue_SHORT, L"vValue_SHORT->-2"},
        {"int", [](CPropVariant& v) { v.SetAsInteger(42); }, vValue_INT, L"vValue_INT->42"},
        {"float", [](CPropVariant& v) { v.SetAsFloat(1.25f); }, vValue_FLOAT, L"vValue_FLOAT->1.250"},
        {"double", [](CPropVariant& v) { v.SetAsDouble(2.0 / 3); }, vValue_DOUBLE, L"vValue_DOUBLE->0.667"},
        {"text", [](CPropVariant& v) { v.SetAsString(L"管线"); }, vCString, L"vCString->管线"},
        {"empty text", [](CPropVariant& v) { v.SetAsString(L""); }, vCString, L"vCString->"},
        {"2D point", [](CPropVariant& v) { v.SetAsPoint2d(AcGePoint2d(1, 2)); }, vAcGePoint2d,
         L"vAcGePoint2d->(1.000,2.000)"},
        {"3D point", [](CPropVariant& v) { v.SetAsPoint3d(AcGePoint3d(1, 2, 3)); }, vAcGePoint3d,
         L"vAcGePoint3d->(1.000,2.000, 3.000)"},
        {"vector", [](CPropVariant& v) { v.SetAsVector3d(AcGeVector3d(0, 0, 1)); }, vAcGeVector3d,
         L"vAcGeVector3d->(0.000,0.000, 1.000)"},
        {"points", [](CPropVariant& v) { AcGePoint3dArray a; a.append(AcGePoint3d(1, 0, 0)); v.SetAsPoint3dArray(a); },
         vAcGePoint3dArray, L"vAcGePoint3dArray->\n 第<<0>>点:(1.000,0.000,0.000)"},
        {"ints", [](CPropVariant& v) { v.SetAsIntArray(AcArray<int>{3, 4}); }, vAcGeIntArray,
         L"vAcGeIntArray->\n 第<<0>>个值:3\n 第<<1>>个值:4"},
        {"empty ints", [](CPropVariant& v) { v.SetAsIntArray(AcArray<int>()); }, vAcGeIntArray, L"vAcGeIntArray->"},
        {"doubles", [](CPropVariant& v) { v.SetAsDoubleArray(AcGeDoubleArray{0.5}); }, vAcGeDoubleArray,
         L"vAcGeDoubleArray->\n 第<<0>>个值:0.500"},
        {"matrix", [](CPropVariant& v) { v.SetAsMatrix3d(AcGeMatrix3d::kIdentity); }, vAcGeMatrix3d,
         L"vAcGeMatrix3d->矩阵:\n1.000  0.000  0.000  0.000  \n0.000  1.000  0.000  0.000  \n"
         L"0.000  0.000  1.000  0.000  \n0.000  0.000  0.000  1.000  \n"},
        {"segment", [](CPropVariant& v) { v.SetAsGeBorder(CGeBorder()); }, vCGeBorder, L""},
        {"handles", [](CPropVariant& v) { v.SetAsHandleArray(QzArray<AcDbHandle>()); }, vAcDbHandleArray, L""},
    };
    for (const PrintCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPropVariant v;
        c.set(v);
        EXPECT_EQ(c.tag, v.GetValueType());
        EXPECT_EQ(std::wstring(c.printed), Printed(v));
        CString out;
        // The result follows from the row: 0 where nothing prints, otherwise 1. An empty string
        // value still prints its type name, "vCString->", and so answers 1.
        EXPECT_EQ(*c.printed ? 1 : 0, v.GetPrintStr(out));
    }
}

TEST_F(PropVariant, IdsPrintTheirNumbersAndPolylinesTheirVertices)
{
    CPropVariant v;
    AcDbObjectId id;
    // The id is set to a known number so that the printed text is fixed.
    id.setFromOldId(0);
    v.SetAsObjectId(id);
    EXPECT_EQ(L"vAcdbObjectID->0", Printed(v));
    AcDbObjectIdArray ids;
    ids.append(id);
    v.SetAsObjectIdArray(ids);
    EXPECT_EQ(L"vAcDbObjectIdArray->\n 第<<0>>个Id:0", Printed(v));

    AcDbPolyline pl;
    // Only the first vertex is given a bulge; the second prints the default 0.000. The 2D vertices
    // print as 3D points with 0.000 as third coordinate.
    pl.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
    pl.addVertexAt(1, AcGePoint2d(2, 0));
    v.SetAsPolyline(pl);
    EXPECT_EQ(L"vAcDbPolyline->\n 节点:<<0>>, 顶点:(0.000,0.000,0.000), 突度:0.500"
              L"\n 节点:<<1>>, 顶点:(2.000,0.000,0.000), 突度:0.000",
              Printed(v));
}

TEST_F(PropVariant, ANewKindReleasesTheOldValue)
{
    // The count traces ownership: the text adds one block, the point takes its place and leaves
    // the count at one more than before, and the integer lives inside the variant, so the count
    // returns to the start.
    const int before = Live();
    CPropVariant v;
    v.SetAsString(L"text");
    EXPECT_EQ(before + 1, Live());
    v.SetAsPoint3d(AcGePoint3d(1, 2, 3));
    EXPECT_EQ(before + 1, Live()) << "the text was released";
    EXPECT_EQ(AcGePoint3d(1, 2, 3), v.GetAsPoint3d());
    v.SetAsPoint3d(AcGePoint3d(4, 5, 6));
    EXPECT_EQ(AcGePoint3d(4, 5, 6), v.GetAsPoint3d());
    v.SetAsInteger(3);
    EXPECT_EQ(before, Live());
}

// A getter of another kind does not convert. It gives a null pointer, an empty array, zero, the
// origin or the identity matrix, and the stored text is still there at the end.
TEST_F(PropVariant, AGetterOfAnotherKindGivesItsEmptyValue)
{
    CPropVariant v;
    v.SetAsString(L"text");
    EXPECT_EQ(AcGePoint3d::kOrigin, v.GetAsPoint3d());
    EXPECT_EQ(nullptr, v.GetAsPolyline());
    EXPECT_EQ(0u, v.GetAsPolylineRef().numVerts());
    EXPECT_EQ(0, v.GetAsObjectIdArray().length());
    EXPECT_EQ(0, v.GetAsInteger());
    EXPECT_EQ(AcGeMatrix3d::kIdentity, v.GetAsMatrix3d());
    QzArray<AcDbHandle> handles;
    // One handle is put in first, so that a length of 0 afterwards proves the getter cleared the
    // array and did not merely skip it.
    handles.append(AcDbHandle(5));
    v.GetAsHandleArray(handles);
    EXPECT_EQ(0, handles.length()) << "emptied";
    EXPECT_EQ(CString(L"text"), v.GetAsString());
}

TEST_F(PropVariant, AnAssignedPolylineIsAnIndependentClone)
{
    AcDbPolyline pl;
    pl.addVertexAt(0, AcGePoint2d(0, 0));
    pl.addVertexAt(1, AcGePoint2d(3, 4));
    // The source is on the heap so that it can be deleted while the copy lives on. If the two
    // shared one polyline, b would read released memory after the delete.
    auto* a = new CPropVariant;
    a->SetAsPolyline(pl);
    CPropVariant b;
    b = *a;
    ASSERT_NE(nullptr, b.GetAsPolyline());
    EXPECT_NE(a->GetAsPolyline(), b.GetAsPolyline());
    delete a;
    EXPECT_EQ(2u, b.GetAsPolylineRef().numVerts());
    CPropVariant c(b);
    EXPECT_EQ(2u, c.GetAsPolyline()->numVerts());
}

TEST_F(PropVariant, VariantAssignedToItselfKeepsItsValue)
{
    CPropVariant v;
    v.SetAsString(L"kept");
    CPropVariant& same = v;
    // An assignment that released the old value before copying would lose the text here, since
    // source and target are the same variant.
    v = same;
    EXPECT_EQ(CString(L"kept"), v.GetAsString());
}

TEST_F(PropVariant, HandleArraysCopyInAndOut)
{
    QzArray<AcDbHandle> in;
    in.append(AcDbHandle(0x1A));
    in.append(AcDbHandle(0x2B));
    CPropVariant v;
    v.SetAsHandleArray(in);
    CPropVariant copy;
    copy = v;
    QzArray<AcDbHandle> out;
    // The handles have been copied three times by now: into v, into copy and out again. The second
    // one is checked to show that order and value are kept.
    copy.GetAsHandleArray(out);
    ASSERT_EQ(2, out.length());
    EXPECT_EQ(AcDbHandle(0x2B), out[1]);
}

// ---- the bag ---------------------------------------------------------------------------

TEST_F(PropVariant, AddValueUnderAKeyKeepsOnlyTheLastValue)
{
    const int before = Live();
    {
        // The bag has its own scope so that the last check also counts what its destructor
        // releases.
        CPropVariants bag;
        bag.AddValue(L"k", 1);
        bag.AddValue(L"k", CString(L"two"));
        // Had the replaced integer variant been kept, the count would be one higher: two variants
        // and a text.
        EXPECT_EQ(before + 2, Live()) << "one variant and its text";
        CPropVariant* v = nullptr;
        ASSERT_EQ(1, bag.GetValue(L"k", v));
        EXPECT_EQ(CString(L"two"), v->GetAsString());
        // A failed lookup sets the pointer to null, so a value found earlier cannot be mistaken
        // for this key's.
        EXPECT_EQ(0, bag.GetValue(L"K", v)) << "keys compare exactly";
        EXPECT_EQ(nullptr, v);
        bag.Remove(L"k");
        EXPECT_EQ(before, Live());
        // Removing a key that is no longer there must do nothing.
        bag.Remove(L"k");
    }
    EXPECT_EQ(before, Live());
}

TEST_F(PropVariant, BagAssignmentCopiesEntriesAndKeepsTheOthers)
{
    CPropVariants a;
    a.AddValue(L"x", 1.5);
    a.AddValue(L"p", AcGePoint3d(1, 2, 3));
    CPropVariants b;
    b.AddValue(L"x", 9);
    b.AddValue(L"only", 7);
    // Assignment merges: "x" changes from the integer 9 to 1.5, "p" is added and "only" stays. To
    // get an exact copy, the target has to be empty first.
    b = a;
    double d = 0;
    EXPECT_EQ(1, VF::GetValueFromVariants(b, L"x", d));
    EXPECT_EQ(1.5, d);
    int i = 0;
    EXPECT_EQ(1, VF::GetValueFromVariants(b, L"only", i));
    EXPECT_EQ(7, i);
    CPropVariants c(a);
    // The source is emptied before the copy is read, which shows that c holds variants of its own.
    a.RemoveAll();
    AcGePoint3d p;
    EXPECT_EQ(1, VF::GetValueFromVariants(c, L"p", p));
    EXPECT_EQ(AcGePoint3d(1, 2, 3), p);
}

TEST_F(PropVariant, GetValueFromVariantsOfAMissingKeyLeavesTheOutput)
{
    CPropVariants bag;
    bag.AddValue(L"present", 1);
    // The outputs start with recognisable values, so a caller can set a default before asking and
    // keep it when the key is missing. This differs from the bag's own GetValue, which sets its
    // pointer to null.
    int i = 5;
    double d = 5.0;
    AcGePoint3d p(5, 5, 5);
    AcDbObjectId id;
    AcDbObjectIdArray ids;
    ids.append(id);
    AcDbPolyline* pl = reinterpret_cast<AcDbPolyline*>(0x5);
    CString text = L"five";
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", i));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", d));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", p));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", id));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", ids));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", pl));
    EXPECT_EQ(0, VF::GetValueFromVariants(bag, L"absent", text));
    EXPECT_EQ(5, i);
    EXPECT_EQ(5.0, d);
    EXPECT_EQ(1, ids.length());
    EXPECT_EQ(reinterpret_cast<AcDbPolyline*>(0x5), pl);
    EXPECT_EQ(CString(L"five"), text);
}

TEST_F(PropVariant, TraceKeysListsEveryEntryAndTheCount)
{
    CPropVariants empty;
    empty.TraceKeys();
    EXPECT_EQ(L"\n 累计参数个数:<0>", host::sim::commandLine());
    host::sim::clearShown();

    CPropVariants bag;
    bag.AddValue(L"a", 3);
    CPropVariant* slot = nullptr;
    bag.AddValue(L"b", 0);
    // GetValue hands out the bag's own variant, not a copy, so the change through slot alters the
    // entry "b" in place.
    bag.GetValue(L"b", slot);
    slot->SetAsGeBorder(CGeBorder());  // a kind that does not print
    bag.TraceKeys();
    // An entry that cannot be printed gets an error message in place of its value but still
    // counts, hence the total of 2.
    EXPECT_EQ(L"\n 关键字:<<a>>, 值:<<vValue_INT->3>>关键字:<<b>>取打印值字符串出错!\n 累计参数个数:<2>",
              host::sim::commandLine());
}

TEST_F(PropVariant, TheMapBufferIsTheBagsOwnMapOfKeyToValue)
{
    CPropVariants bag;
    bag.AddValue(L"count", 3);
    bag.AddValue(L"name", CString(L"轴线"));
    bag.AddValue(L"Name", 1.5);
    // The bag returns its map without a type, so the cast must name exactly CPropVariants::Map.
    auto* map = static_cast<CPropVariants::Map*>(bag.GetVarinatMapBuffer());
    ASSERT_NE(nullptr, map);
    // "name" and "Name" are separate keys, which makes three entries.
    EXPECT_EQ(3, map->GetCount());
    CPropVariant* value = nullptr;
    ASSERT_TRUE(map->Lookup(L"name", value));
    EXPECT_EQ(CString(L"轴线"), value->GetAsString());
    CPropVariant* held = nullptr;
    bag.GetValue(L"name", held);
    EXPECT_EQ(held, value) << "the map holds the bag's own variants";

    int walked = 0;
    // GetNextAssoc moves pos on and sets it to null after the last entry, which ends the loop. The
    // order is not defined, so each pair is checked by its key.
    for (POSITION pos = map->GetStartPosition(); pos;) {
        CString key;
        CPropVariant* v = nullptr;
        map->GetNextAssoc(pos, key, v);
        CPropVariant* byKey = nullptr;
        EXPECT_EQ(1, bag.GetValue(key, byKey));
        EXPECT_EQ(byKey, v) << key.GetString();
        ++walked;
    }
    EXPECT_EQ(3, walked);

    // The pointer fetched at the start is used again after the changes, so it is a live view and
    // not a snapshot. The variants in it go away with their entries.
    bag.Remove(L"count");
    EXPECT_EQ(2, map->GetCount()) << "the bag's changes show in its map";
    bag.RemoveAll();
    EXPECT_TRUE(map->IsEmpty());
}

}  // namespace
