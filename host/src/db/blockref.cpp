// Block references, attribute definitions and attributes.
#include <cmath>

#include "host/ap/dbapserv.h"
#include "curvegeom.h"
#include "dbimpl.h"
#include "host/db/dbblkref.h"
#include "host/rb/resbuf.h"
#include "host/rx/detail/define.h"
#include "host/sim/sim.h"

using namespace host::db::detail;
using host::db::geom::Frame;

// Places a block's contents in a drawing through a reference that stores a block id, position,
// normal, rotation and scale, and handles the attribute texts that go with it. Extents and
// explosion walk the block's entities and pass them through placement(), which shifts the block
// origin to zero and then applies the stored placement. Attributes differ: they are database
// objects listed by the reference, already lie in its coordinates, and must be moved along when
// the reference is transformed. An attribute takes its text, tag and flags from a definition in
// the block by setAttributeFromBlock.
HOST_RX_CONS(AcDbBlockReference, AcDbEntity, L"INSERT")
HOST_RX_CONS(AcDbAttributeDefinition, AcDbText, L"ATTDEF")
HOST_RX_CONS(AcDbAttribute, AcDbText, L"ATTRIB")
HOST_COPY_FROM_(AcDbAttributeDefinition)
HOST_COPY_FROM_(AcDbAttribute)

// ---- AcDbObjectIterator ----------------------------------------------------------------

void AcDbObjectIterator::step(bool backwards, bool skipErased)
{
    if (done())
        return;
    // Moves at least one place, then on past erased objects if asked. done() is tested before
    // m_ids is indexed, so running off either end stops the loop without reading outside the
    // array.
    do
        m_pos += backwards ? -1 : 1;
    while (skipErased && !done() && m_ids[m_pos].isErased());
}

bool AcDbObjectIterator::seek(AcDbObjectId id)
{
    int at = -1;
    // If the id isn't in the list, the iterator keeps its position.
    if (!m_ids.find(id, at))
        return false;
    m_pos = at;
    return true;
}

// ---- AcDbBlockReference ----------------------------------------------------------------

AcDbBlockReference::AcDbBlockReference() = default;
AcDbBlockReference::AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId block)
    : m_block(block), m_position(position) {}
AcDbBlockReference::~AcDbBlockReference() = default;

Acad::ErrorStatus AcDbBlockReference::copyFrom(const AcRxObject* other)
{
    const AcDbBlockReference* o = AcDbBlockReference::cast(other);
    // Requires exactly the same class; an object of a derived class is refused in either
    // direction.
    if (o == nullptr || o->isA() != isA())
        return Acad::eNotThatKindOfClass;
    assertWriteEnabled();
    o->assertReadEnabled();
    AcDbEntity::operator=(*o);
    // Copies the placement but not m_attributes. Those ids name objects that were added to the
    // database for the other reference, and sharing them would let two references move the same
    // attributes.
    m_block = o->m_block;
    m_position = o->m_position;
    m_normal = o->m_normal;
    m_rotation = o->m_rotation;
    for (int k = 0; k < 3; ++k)
        m_scale[k] = o->m_scale[k];
    return Acad::eOk;
}

AcDbObjectId AcDbBlockReference::blockTableRecord() const { assertReadEnabled(); return m_block; }
Acad::ErrorStatus AcDbBlockReference::setBlockTableRecord(AcDbObjectId id)
{
    assertWriteEnabled();
    auto* block = peekAs<AcDbBlockTableRecord>(id);
    if (block == nullptr || block->isErased())
        return Acad::eInvalidInput;
    // A reference outside any database can take any live block, as there is nothing to compare
    // yet; once it has a database, the block must come from the same one.
    if (database() != nullptr && block->database() != database())
        return Acad::eWrongDatabase;
    m_block = id;
    return Acad::eOk;
}
AcGePoint3d AcDbBlockReference::position() const { assertReadEnabled(); return m_position; }
Acad::ErrorStatus AcDbBlockReference::setPosition(const AcGePoint3d& p) { assertWriteEnabled(); m_position = p; return Acad::eOk; }
double AcDbBlockReference::rotation() const { assertReadEnabled(); return m_rotation; }
Acad::ErrorStatus AcDbBlockReference::setRotation(double a) { assertWriteEnabled(); m_rotation = a; return Acad::eOk; }
AcGeVector3d AcDbBlockReference::normal() const { assertReadEnabled(); return m_normal; }
Acad::ErrorStatus AcDbBlockReference::setNormal(const AcGeVector3d& n)
{
    assertWriteEnabled();
    if (n.isZeroLength())
        return Acad::eInvalidInput;
    m_normal = n.normal();
    return Acad::eOk;
}
void AcDbBlockReference::getScale(double& x, double& y, double& z) const
{
    assertReadEnabled();
    x = m_scale[0];
    y = m_scale[1];
    z = m_scale[2];
}
AcGeScale3d AcDbBlockReference::scaleFactors() const
{
    assertReadEnabled();
    return {m_scale[0], m_scale[1], m_scale[2]};
}
Acad::ErrorStatus AcDbBlockReference::setScaleFactors(const AcGeScale3d& scale)
{
    return setScale(scale.sx, scale.sy, scale.sz);
}
Acad::ErrorStatus AcDbBlockReference::setScale(double x, double y, double z)
{
    assertWriteEnabled();
    // A zero factor would flatten the block and leave a transform that can't be inverted. Negative
    // factors are allowed and mean a mirrored axis.
    if (x == 0.0 || y == 0.0 || z == 0.0 || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
        return Acad::eInvalidInput;
    m_scale[0] = x;
    m_scale[1] = y;
    m_scale[2] = z;
    return Acad::eOk;
}

AcGeMatrix3d AcDbBlockReference::blockTransform() const
{
    assertReadEnabled();
    const Frame f(m_normal);
    // The block's X and Y directions after rotation about the normal, before scaling.
    const AcGeVector3d x = f.dir(m_rotation), y = f.dir(m_rotation + host::db::geom::kPi / 2.0);
    AcGeMatrix3d m;
    // The columns are the images of the block's axes, and the last one is the position. With the
    // frame along world X and Y, rotation π/2, scale 2 and position (10, 0, 0), the block point
    // (1, 0, 0) lands at (10, 2, 0).
    for (int r = 0; r < 3; ++r) {
        m.entry[r][0] = x[r] * m_scale[0];
        m.entry[r][1] = y[r] * m_scale[1];
        m.entry[r][2] = f.z[r] * m_scale[2];
        m.entry[r][3] = m_position[r];
    }
    return m;
}

AcGeMatrix3d AcDbBlockReference::placement() const
{
    AcGePoint3d origin;
    if (auto* block = peekAs<AcDbBlockTableRecord>(m_block)) {
        const InternalRead reading(block);
        origin = block->origin();
    }
    // The rightmost factor acts first: it moves the block origin to zero, so that this point ends
    // up at the reference's position. With origin (5, 0, 0), block point (6, 0, 0) enters
    // blockTransform() as (1, 0, 0).
    return blockTransform() * AcGeMatrix3d::translation(AcGePoint3d::kOrigin - origin);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbAttribute* attribute)
{
    AcDbObjectId id;
    return appendAttribute(id, attribute);
}

Acad::ErrorStatus AcDbBlockReference::appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute)
{
    if (attribute == nullptr)
        return Acad::eNullEntityPointer;
    // The attribute is filed under this reference's id and database, so the reference itself has
    // to be in a database first. All checks come before the first change, and a failed call leaves
    // both objects and id untouched.
    if (!isDatabaseResident())
        return Acad::eNotInDatabase;
    if (!isWriteEnabled())
        return Acad::eNotOpenForWrite;
    if (attribute->isDatabaseResident())
        return Acad::eAlreadyInDb;
    attribute->setDatabaseDefaults(database());
    id = addObject(database(), attribute, objectId());
    m_attributes.append(id);
    // The new attribute is left open for writing, so the caller can go on filling it in after the
    // call.
    AcDbObjectAccess::openForWriteNew(attribute);
    return Acad::eOk;
}

AcDbObjectIterator* AcDbBlockReference::attributeIterator() const
{
    assertReadEnabled();
    // Allocated with new; the caller has to delete it.
    return new AcDbObjectIterator(m_attributes);
}

Acad::ErrorStatus AcDbBlockReference::transformBy(const AcGeMatrix3d& m)
{
    assertWriteEnabled();
    // Images of the reference's own axes (rotation included, scale not).
    const Frame f(m_normal);
    const AcGeVector3d mx = m * f.dir(m_rotation), my = m * f.dir(m_rotation + host::db::geom::kPi / 2.0),
                       mz = m * f.z;
    const double kx = mx.length(), ky = my.length(), kz = mz.length();
    // The stored form is three perpendicular axes with a factor for each, so a sheared image can't
    // be kept. Unequal factors are fine while the axes stay perpendicular. The tolerance grows
    // with the lengths, which makes the test independent of drawing scale.
    if (kx <= 0.0 || ky <= 0.0 || kz <= 0.0 || std::fabs(mx.dotProduct(my)) > 1e-9 * kx * ky ||
        std::fabs(mx.dotProduct(mz)) > 1e-9 * kx * kz || std::fabs(my.dotProduct(mz)) > 1e-9 * ky * kz)
        return Acad::eCannotScaleNonUniformly;
    // This pass runs before any field changes, so a refusal leaves the reference and its
    // attributes where they were.
    for (const AcDbObjectId& aid : m_attributes)
        if (auto* a = peekAs<AcDbAttribute>(aid); a != nullptr && !a->isErased() && a->isOpen() && !a->isWriteEnabled())
            return Acad::eWasOpenForRead;  // an attribute held open elsewhere cannot follow
    // The normal follows its image; a mirror then shows as a negative y scale.
    const bool mirrored = mx.crossProduct(my).dotProduct(mz) < 0.0;
    m_normal = mz / kz;
    // The rotation is measured again in the frame of the new normal. Mirroring X for an unrotated
    // reference in the XY plane gives mx = (-1, 0, 0): normal Z, rotation π and y scale -1.
    // Rotated Y is then (0, -1, 0), and the negative factor turns it back to (0, 1, 0), as the
    // mirror requires.
    m_rotation = Frame(m_normal).angleOf(mx);
    m_scale[0] *= kx;
    m_scale[1] *= mirrored ? -ky : ky;
    m_scale[2] *= kz;
    m_position = m * m_position;
    for (const AcDbObjectId& aid : m_attributes)
        if (auto* a = peekAs<AcDbAttribute>(aid); a != nullptr && !a->isErased()) {
            // An attribute not open for writing gets the write flag just for this call, since
            // transformBy asserts it. The flag is cleared only if it was set here; one the caller
            // already had open must stay open.
            const bool open = a->isWriteEnabled();
            if (!open)
                AcDbObjectAccess::writer(a) = true;
            a->transformBy(m);
            if (!open)
                AcDbObjectAccess::writer(a) = false;
        }
    return Acad::eOk;
}

namespace {
// Whether an entity of the block shows in a reference.
bool shownInReference(const AcDbEntity* e)
{
    // A constant definition shows its own text in the reference. A variable one is only a pattern,
    // and its visible text comes from the reference's attributes, so counting it would add text
    // that isn't drawn.
    if (auto* def = AcDbAttributeDefinition::cast(e))
        return def->isConstant() && !def->isInvisible();
    return e->visibility() == AcDb::kVisible;
}
}  // namespace

Acad::ErrorStatus AcDbBlockReference::getGeomExtents(AcDbExtents& ext) const
{
    assertReadEnabled();
    ext = AcDbExtents();
    auto* block = peekAs<AcDbBlockTableRecord>(m_block);
    if (block == nullptr)
        return Acad::eNullExtents;
    // Computed once, as it is the same for all entities of the block.
    const AcGeMatrix3d place = placement();
    for (const AcDbObjectId& id : block->entityIds()) {
        auto* e = peekAs<AcDbEntity>(id);
        if (e == nullptr || e->isErased())
            continue;
        const InternalRead reading(e);
        if (!shownInReference(e))
            continue;
        AcDbEntity* placed = nullptr;
        AcDbExtents part;
        // Measuring a transformed copy gives a tight box. When no copy can be made, as for a
        // circle under unequal scales, the other branch transforms the entity's own box, which may
        // come out larger than the shape.
        if (e->getTransformedCopy(place, placed) == Acad::eOk) {
            const Acad::ErrorStatus es = placed->getGeomExtents(part);
            // Deleted before the status is looked at, so the copy is also freed when it has no
            // extents.
            delete placed;
            if (es != Acad::eOk)
                continue;
        } else if (e->getGeomExtents(part) == Acad::eOk) {
            part.transformBy(place);  // a shape the scale distorts: its placed box
        } else {
            continue;
        }
        ext.addExt(part);
    }
    // These are measured as they stand: they already lie in the reference's coordinates, and
    // applying place would move them twice.
    for (const AcDbObjectId& id : m_attributes) {
        auto* a = peekAs<AcDbAttribute>(id);
        if (a == nullptr || a->isErased())
            continue;
        const InternalRead reading(a);
        AcDbExtents part;
        if (!a->isInvisible() && a->getGeomExtents(part) == Acad::eOk)
            ext.addExt(part);
    }
    return ext.isEmpty() ? Acad::eNullExtents : Acad::eOk;
}

Acad::ErrorStatus AcDbBlockReference::explode(AcDbVoidPtrArray& entitySet) const
{
    assertReadEnabled();
    auto* block = peekAs<AcDbBlockTableRecord>(m_block);
    if (block == nullptr)
        return Acad::eInvalidInput;
    const AcGeMatrix3d place = placement();
    // Pieces are collected here first, so the caller's array receives all of them or none.
    AcDbVoidPtrArray pieces;
    for (const AcDbObjectId& id : block->entityIds()) {
        auto* e = peekAs<AcDbEntity>(id);
        if (e == nullptr || e->isErased())
            continue;
        // Unlike the extents, this applies no visibility filter: hidden entities and attribute
        // definitions are copied too, while the reference's own attributes are not.
        const InternalRead reading(e);
        AcDbEntity* placed = nullptr;
        const Acad::ErrorStatus es = e->getTransformedCopy(place, placed);
        if (es != Acad::eOk) {
            // One entity that can't be transformed fails the whole call, and the copies made so
            // far have no other owner.
            for (void* p : pieces)
                delete static_cast<AcDbEntity*>(p);
            return es;
        }
        pieces.append(placed);
    }
    // From here on the caller owns the copies.
    entitySet.append(pieces);
    return Acad::eOk;
}

void AcDbBlockReference::listFields() const
{
    auto* block = peekAs<AcDbBlockTableRecord>(m_block);
    CString s;
    // The block may be gone or never set, in which case the name is printed empty.
    s.Format(L"  Block Name: \"%s\"\n  at point, X=%.4f  Y=%.4f  Z=%.4f\n", block ? block->nameRef().GetString() : L"",
             m_position.x, m_position.y, m_position.z);
    acdbHostApplicationServices()->displayString(s.GetString(), s.GetLength());
}

// ---- AcDbAttributeDefinition -----------------------------------------------------------

AcDbAttributeDefinition::AcDbAttributeDefinition() = default;
// Null tag and prompt become empty strings. The empty tag is possible only through construction,
// as setTag refuses it.
AcDbAttributeDefinition::AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                                                 const ACHAR* prompt, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(tag ? tag : L""), m_prompt(prompt ? prompt : L"")
{
}
AcDbAttributeDefinition::~AcDbAttributeDefinition() = default;

// Returns a fresh copy that the caller must release with acutDelString.
ACHAR* AcDbAttributeDefinition::tag() const { assertReadEnabled(); return acutNewString(m_tag.GetString()); }
// Points into the stored string, so it must not be freed and shouldn't be used after the tag
// changes.
const ACHAR* AcDbAttributeDefinition::tagConst() const { assertReadEnabled(); return m_tag.GetString(); }
Acad::ErrorStatus AcDbAttributeDefinition::setTag(const ACHAR* t)
{
    assertWriteEnabled();
    if (t == nullptr || *t == 0)
        return Acad::eInvalidInput;
    m_tag = t;
    return Acad::eOk;
}
ACHAR* AcDbAttributeDefinition::prompt() const { assertReadEnabled(); return acutNewString(m_prompt.GetString()); }
const ACHAR* AcDbAttributeDefinition::promptConst() const { assertReadEnabled(); return m_prompt.GetString(); }
// The prompt is optional: null clears it, whereas a tag must have at least one character.
Acad::ErrorStatus AcDbAttributeDefinition::setPrompt(const ACHAR* p) { assertWriteEnabled(); m_prompt = p ? p : L""; return Acad::eOk; }
bool AcDbAttributeDefinition::isInvisible() const { assertReadEnabled(); return m_invisible; }
Acad::ErrorStatus AcDbAttributeDefinition::setInvisible(bool v) { assertWriteEnabled(); m_invisible = v; return Acad::eOk; }
// Decides whether shownInReference counts this definition as visible text of a reference.
bool AcDbAttributeDefinition::isConstant() const { assertReadEnabled(); return m_constant; }
Acad::ErrorStatus AcDbAttributeDefinition::setConstant(bool v) { assertWriteEnabled(); m_constant = v; return Acad::eOk; }
bool AcDbAttributeDefinition::isVerifiable() const { assertReadEnabled(); return m_verifiable; }
Acad::ErrorStatus AcDbAttributeDefinition::setVerifiable(bool v) { assertWriteEnabled(); m_verifiable = v; return Acad::eOk; }
bool AcDbAttributeDefinition::isPreset() const { assertReadEnabled(); return m_preset; }
Acad::ErrorStatus AcDbAttributeDefinition::setPreset(bool v) { assertWriteEnabled(); m_preset = v; return Acad::eOk; }

// ---- AcDbAttribute ---------------------------------------------------------------------

AcDbAttribute::AcDbAttribute() = default;
AcDbAttribute::AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, AcDbObjectId style)
    : AcDbText(position, text, style), m_tag(tag ? tag : L"")
{
}
AcDbAttribute::~AcDbAttribute() = default;

// As with the definition, this copy belongs to the caller, while tagConst() lends the stored
// string.
ACHAR* AcDbAttribute::tag() const { assertReadEnabled(); return acutNewString(m_tag.GetString()); }
const ACHAR* AcDbAttribute::tagConst() const { assertReadEnabled(); return m_tag.GetString(); }
Acad::ErrorStatus AcDbAttribute::setTag(const ACHAR* t)
{
    assertWriteEnabled();
    if (t == nullptr || *t == 0)
        return Acad::eInvalidInput;
    m_tag = t;
    return Acad::eOk;
}
bool AcDbAttribute::isInvisible() const { assertReadEnabled(); return m_invisible; }
Acad::ErrorStatus AcDbAttribute::setInvisible(bool v) { assertWriteEnabled(); m_invisible = v; return Acad::eOk; }
bool AcDbAttribute::isConstant() const { assertReadEnabled(); return m_constant; }

Acad::ErrorStatus AcDbAttribute::setAttributeFromBlock(const AcDbAttributeDefinition* def, const AcGeMatrix3d& xform)
{
    assertWriteEnabled();
    if (def == nullptr)
        return Acad::eNullObjectPointer;
    def->assertReadEnabled();
    AcDbAttribute next(*this);  // keeps identity-free copy to transform before committing
    // Takes over just the text part of the definition; the tag and flags aren't part of AcDbText
    // and are copied one by one below.
    next.AcDbText::operator=(*def);
    next.m_tag = def->tagConst();
    next.m_invisible = def->isInvisible();
    next.m_constant = def->isConstant();
    // The definition's geometry is in block coordinates, and xform carries it to where the
    // attribute belongs. If the text can't take that transform, only next is affected and this
    // attribute stays as it was.
    if (Acad::ErrorStatus es = next.transformBy(xform); es != Acad::eOk)
        return es;
    *this = next;
    return Acad::eOk;
}
