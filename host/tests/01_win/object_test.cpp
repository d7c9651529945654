// Runtime classes of the framework: descriptions made by the IMPLEMENT_ macros, the
// derivation tests, creation (direct and by class name), the class list a module's
// classes join and leave, and CObject's diagnostic dump.
#include <gtest/gtest.h>

#include <stdexcept>

#include "host/afx.h"
#include "host/sim/sim.h"

using host::sim::Shown;

// Test classes at namespace scope, as a module writes them.
class QzTestShape : public CObject {
    DECLARE_DYNAMIC(QzTestShape)
public:
    QzTestShape() = default;
};
// Defines the description that RUNTIME_CLASS returns. The second argument becomes the base link
// that the derivation tests follow, so it must name the direct base; this macro supplies no
// creator.
IMPLEMENT_DYNAMIC(QzTestShape, CObject)

class QzTestCircle : public QzTestShape {
    DECLARE_DYNCREATE(QzTestCircle)
public:
    // The initial value shows later that dynamic creation ran the constructor and did not just
    // hand out memory.
    double radius = 1.5;
};
IMPLEMENT_DYNCREATE(QzTestCircle, QzTestShape)

class QzTestStored : public CObject {
    DECLARE_SERIAL(QzTestStored)
public:
    int value = 7;
};
// The 3 is the schema number. A schema other than 0xFFFF is what sets a serializable class apart
// from the others in these tests.
IMPLEMENT_SERIAL(QzTestStored, CObject, 3)

class QzTestFragile : public CObject {
    DECLARE_DYNCREATE(QzTestFragile)
public:
    // Lets a test make CreateObject fail inside the constructor, although the class does have a
    // creator.
    QzTestFragile() { throw std::runtime_error("refused"); }
};
IMPLEMENT_DYNCREATE(QzTestFragile, CObject)

namespace {

// The class list is filled by static objects before the tests run, so the reset in SetUp clears
// the recorded output but must leave the classes registered.
class RuntimeClasses : public ::testing::Test {
protected:
    void SetUp() override { host::sim::resetSession(); }

    // Joins the recorded debug strings in order, because one dump can arrive in several pieces and
    // the tests compare or search the whole text.
    static std::wstring debugOutput()
    {
        std::wstring all;
        for (const std::wstring& s : host::sim::shown(Shown::DebugOutput))
            all += s;
        return all;
    }
};

TEST_F(RuntimeClasses, DescriptionsHoldNameSizeSchemaCreatorAndBase)
{
    struct Case {
        const char* name;
        CRuntimeClass* cls;
        int size;
        UINT schema;
        // True where the description has a creator function, which the DYNCREATE and SERIAL macros
        // supply and the DYNAMIC macro does not.
        bool creatable;
        CRuntimeClass* base;
    } cases[] = {
        {"CObject", RUNTIME_CLASS(CObject), int(sizeof(CObject)), 0xFFFF, false, nullptr},
        {"QzTestShape", RUNTIME_CLASS(QzTestShape), int(sizeof(QzTestShape)), 0xFFFF, false, RUNTIME_CLASS(CObject)},
        {"QzTestCircle", RUNTIME_CLASS(QzTestCircle), int(sizeof(QzTestCircle)), 0xFFFF, true,
         RUNTIME_CLASS(QzTestShape)},
        {"QzTestStored", RUNTIME_CLASS(QzTestStored), int(sizeof(QzTestStored)), 3, true, RUNTIME_CLASS(CObject)},
    };
    for (const Case& c : cases) {
        // Stops the test on a null description, since the checks below dereference it.
        ASSERT_NE(c.cls, nullptr) << c.name;
        EXPECT_STREQ(c.cls->m_lpszClassName, c.name);
        EXPECT_EQ(c.cls->m_nObjectSize, c.size) << c.name;
        EXPECT_EQ(c.cls->m_wSchema, c.schema) << c.name;
        EXPECT_EQ(c.cls->m_pfnCreateObject != nullptr, c.creatable) << c.name;
        EXPECT_EQ(c.cls->m_pBaseClass, c.base) << c.name;
    }
    EXPECT_EQ(QzTestCircle::_GetBaseClass(), RUNTIME_CLASS(QzTestShape));
    // CObject ends the base chain, so a walk from a derived class stops here on null.
    EXPECT_EQ(CObject::_GetBaseClass(), nullptr);
}

TEST_F(RuntimeClasses, AnObjectKnowsItsClassAndEveryBase)
{
    QzTestCircle circle;
    // Asking through a reference to the base shows that GetRuntimeClass is virtual and answers for
    // the real object.
    const CObject& asObject = circle;
    EXPECT_EQ(asObject.GetRuntimeClass(), RUNTIME_CLASS(QzTestCircle));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(QzTestCircle)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(QzTestShape)));
    EXPECT_TRUE(asObject.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(asObject.IsKindOf(RUNTIME_CLASS(QzTestStored)));
    // A null class matches nothing; the walk must not take the null at the end of the chain for a
    // match.
    EXPECT_FALSE(asObject.IsKindOf(nullptr));

    QzTestShape shape;
    EXPECT_FALSE(shape.IsKindOf(RUNTIME_CLASS(QzTestCircle)));  // a base is not its derived class
    EXPECT_TRUE(RUNTIME_CLASS(QzTestCircle)->IsDerivedFrom(RUNTIME_CLASS(QzTestShape)));
    EXPECT_FALSE(RUNTIME_CLASS(QzTestShape)->IsDerivedFrom(RUNTIME_CLASS(QzTestCircle)));
}

TEST_F(RuntimeClasses, OnlySerialClassesAreSerializable)
{
    QzTestStored stored;
    QzTestCircle circle;
    EXPECT_TRUE(stored.IsSerializable());
    // Being creatable is not enough: QzTestCircle has a creator but keeps schema 0xFFFF, while
    // QzTestStored has schema 3.
    EXPECT_FALSE(circle.IsSerializable());
}

TEST_F(RuntimeClasses, DynamicCreationMakesAnObjectOfTheClass)
{
    CObject* made = RUNTIME_CLASS(QzTestCircle)->CreateObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(QzTestCircle));
    EXPECT_DOUBLE_EQ(static_cast<QzTestCircle*>(made)->radius, 1.5);
    // The caller owns the created object. Deleting it through CObject relies on the virtual
    // destructor.
    delete made;
    // A successful creation writes no debug text; only a refusal does.
    EXPECT_TRUE(host::sim::shown(Shown::DebugOutput).empty());
}

TEST_F(RuntimeClasses, ClassesThatCannotBeCreatedAnswerNullAndSaySo)
{
    // QzTestShape has a base and a name but no creator, so the call answers null and writes the
    // reason to the debug output checked below.
    EXPECT_EQ(RUNTIME_CLASS(QzTestShape)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CObject)->CreateObject(), nullptr);
    EXPECT_NE(debugOutput().find(L"not DECLARE_DYNCREATE or DECLARE_SERIAL: QzTestShape"), std::wstring::npos);
    // A constructor that throws gives no object and lets nothing escape.
    EXPECT_EQ(RUNTIME_CLASS(QzTestFragile)->CreateObject(), nullptr);
}

TEST_F(RuntimeClasses, ClassesAreFoundAndCreatedByName)
{
    // The narrow and wide overloads must lead to the same description, and a class without a
    // creator is found as well.
    EXPECT_EQ(CRuntimeClass::FromName("QzTestCircle"), RUNTIME_CLASS(QzTestCircle));
    EXPECT_EQ(CRuntimeClass::FromName(L"QzTestCircle"), RUNTIME_CLASS(QzTestCircle));
    EXPECT_EQ(CRuntimeClass::FromName("QzTestShape"), RUNTIME_CLASS(QzTestShape));
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), RUNTIME_CLASS(CObject));

    // The row beyond ASCII is QzTestCircle plus one more character: a conversion that dropped what
    // it cannot represent would wrongly find QzTestCircle.
    struct Miss {
        const char* name;
        const wchar_t* wide;
    } misses[] = {
        {"unknown", L"QzTestNothing"},
        {"other case", L"qztestcircle"},
        {"beyond ASCII", L"QzTestCircle\u5706"},
        {"empty", L""},
    };
    for (const Miss& m : misses)
        EXPECT_EQ(CRuntimeClass::FromName(m.wide), nullptr) << m.name;
    // The casts choose the overload; a bare nullptr would fit both and not compile.
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCSTR>(nullptr)), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(static_cast<LPCWSTR>(nullptr)), nullptr);

    CObject* made = CRuntimeClass::CreateObject(L"QzTestStored");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(QzTestStored)));
    EXPECT_EQ(static_cast<QzTestStored*>(made)->value, 7);
    delete made;
    // Two ways to get null: the first name is not in the list, the second is found but has no
    // creator.
    EXPECT_EQ(CRuntimeClass::CreateObject("QzTestNothing"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("QzTestShape"), nullptr);
}

TEST_F(RuntimeClasses, AClassLeavesTheListWhenItsModuleGoes)
{
    // A module's registration lives as long as the module; an unloaded module's class
    // is no longer found by name.
    static const CRuntimeClass moduleClass = {"QzTestModuleClass", 8, 0xFFFF, nullptr,
                                              _RUNTIME_CLASS(CObject)};
    {
        // The constructor puts the class into the list and the destructor at the end of the block
        // takes it out. The description is static because the list refers to it by address, as the
        // pointer comparison below shows.
        AFX_CLASSINIT registration(const_cast<CRuntimeClass*>(&moduleClass));
        EXPECT_EQ(CRuntimeClass::FromName("QzTestModuleClass"), &moduleClass);
    }
    EXPECT_EQ(CRuntimeClass::FromName("QzTestModuleClass"), nullptr);
    // Taking one class out must leave the rest of the list reachable.
    EXPECT_EQ(CRuntimeClass::FromName("QzTestCircle"), RUNTIME_CLASS(QzTestCircle));
}

TEST_F(RuntimeClasses, DumpNamesTheClassAndTheAddress)
{
    QzTestCircle circle;
    afxDump << &circle;
    wchar_t address[40];
    // The address is expected as a dollar sign and uppercase hex digits without leading zeros; the
    // cast gives %llX the width it needs.
    std::swprintf(address, 40, L"$%llX", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&circle)));
    EXPECT_EQ(debugOutput(), std::wstring(L"a QzTestCircle at ") + address + L"\n");

    // Drops the first dump so that the next comparison sees only what dc writes.
    host::sim::clearShown();
    CDumpContext dc;
    // The casts select the inserters: a null object prints NULL, a null text prints (NULL). The
    // double comes out with six decimals, so 2.5 reads 2.500000.
    dc << static_cast<const CObject*>(nullptr) << L" " << static_cast<LPCWSTR>(nullptr) << " " << -3 << " " << 7u
       << " " << 2.5;
    EXPECT_EQ(debugOutput(), L"NULL (NULL) -3 7 2.500000");
    circle.AssertValid();  // CObject's invariants always hold
}

}  // namespace
