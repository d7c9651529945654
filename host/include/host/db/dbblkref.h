// Block references and attributes: AcDbBlockReference, AcDbAttributeDefinition,
// AcDbAttribute, and AcDbObjectIterator over a reference's attributes.
//
// A reference shows its block's entities placed by its position, rotation (radians,
// about its normal) and scale factors. Its attributes are objects of its database owned
// by it. blockTransform() is the position, normal plane, rotation and scale; the block's
// origin is not in it: explode and extents place a point p of the block at
// blockTransform() * (p - origin), which placement() gives as one matrix.
#pragma once

#include "host/db/dbents.h"
#include "host/ge/scale.h"

class AcDbAttribute;

// Walks a set of entity ids; the caller deletes it.
class AcDbObjectIterator {
public:
    explicit AcDbObjectIterator(const AcDbObjectIdArray& ids) : m_ids(ids) {}
    virtual ~AcDbObjectIterator() = default;
    bool done() const { return m_pos < 0 || m_pos >= m_ids.length(); }
    void start(bool atEnd = false) { m_pos = atEnd ? m_ids.length() - 1 : 0; }
    void step(bool backwards = false, bool skipErased = true);
    AcDbObjectId objectId() const { return done() ? AcDbObjectId() : m_ids[m_pos]; }
    bool seek(AcDbObjectId id);

private:
    AcDbObjectIdArray m_ids;
    int m_pos = 0;
};

class AcDbBlockReference : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbBlockReference);
    AcDbBlockReference();
    AcDbBlockReference(const AcGePoint3d& position, AcDbObjectId blockTableRecord);
    ~AcDbBlockReference() override;

    AcDbObjectId blockTableRecord() const;
    Acad::ErrorStatus setBlockTableRecord(AcDbObjectId id);
    AcGePoint3d position() const;
    Acad::ErrorStatus setPosition(const AcGePoint3d& p);
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The scale factors; setScaleFactors answers eInvalidInput (unchanged) for a zero or
    // non-finite factor. getScale/setScale are the same factors one by one (host side).
    AcGeScale3d scaleFactors() const;
    Acad::ErrorStatus setScaleFactors(const AcGeScale3d& scale);
    void getScale(double& x, double& y, double& z) const;
    Acad::ErrorStatus setScale(double x, double y, double z);

    // Position, normal plane, rotation and scale (the block's origin not included).
    AcGeMatrix3d blockTransform() const;
    // The placement that maps block coordinates to the world, origin taken out.
    AcGeMatrix3d placement() const;

    // Adds a new attribute owned by this reference; the reference must be in a database
    // and open for write. The attribute stays open for write (the caller closes it).
    Acad::ErrorStatus appendAttribute(AcDbAttribute* attribute);
    Acad::ErrorStatus appendAttribute(AcDbObjectId& id, AcDbAttribute* attribute);
    // An iterator over the attributes in order of appending; the caller deletes it.
    AcDbObjectIterator* attributeIterator() const;

    // Moves the reference; its attributes follow.
    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The block's entities placed (constant attribute definitions included, others not)
    // with the reference's visible attributes; eNullExtents for an empty block.
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // Placed copies of the block's entities, attribute definitions included (new, owned
    // by the caller); eCannotScaleNonUniformly when a piece cannot follow the scale
    // (nothing appended then).
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    // Copies the placement, not the attributes (they are objects of their own).
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

    // Host side: the attribute ids.
    const AcDbObjectIdArray& attributeIds() const { return m_attributes; }

protected:
    void listFields() const override;

private:
    AcDbObjectId m_block;
    AcGePoint3d m_position;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_rotation = 0.0;
    double m_scale[3] = {1.0, 1.0, 1.0};
    AcDbObjectIdArray m_attributes;
};

// An attribute's template in a block definition.
class AcDbAttributeDefinition : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttributeDefinition);
    AcDbAttributeDefinition();
    AcDbAttributeDefinition(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag, const ACHAR* prompt,
                            AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttributeDefinition() override;

    // The tag as a new copy the caller frees with acutDelString; tagConst a pointer.
    ACHAR* tag() const;
    const ACHAR* tagConst() const;
    Acad::ErrorStatus setTag(const ACHAR* tag);
    ACHAR* prompt() const;
    const ACHAR* promptConst() const;
    Acad::ErrorStatus setPrompt(const ACHAR* prompt);
    bool isInvisible() const;
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const;
    Acad::ErrorStatus setConstant(bool constant);
    bool isVerifiable() const;
    Acad::ErrorStatus setVerifiable(bool verify);
    bool isPreset() const;
    Acad::ErrorStatus setPreset(bool preset);
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    CString m_tag, m_prompt;
    bool m_invisible = false, m_constant = false, m_verifiable = false, m_preset = false;
};

// An attribute of a block reference.
class AcDbAttribute : public AcDbText {
public:
    ACRX_DECLARE_MEMBERS(AcDbAttribute);
    AcDbAttribute();
    AcDbAttribute(const AcGePoint3d& position, const ACHAR* text, const ACHAR* tag,
                  AcDbObjectId style = AcDbObjectId::kNull);
    ~AcDbAttribute() override;

    ACHAR* tag() const;
    const ACHAR* tagConst() const;
    Acad::ErrorStatus setTag(const ACHAR* tag);
    bool isInvisible() const;
    Acad::ErrorStatus setInvisible(bool invisible);
    bool isConstant() const;
    // Takes the definition's text properties, tag and flags, placed by xform.
    Acad::ErrorStatus setAttributeFromBlock(const AcDbAttributeDefinition* definition, const AcGeMatrix3d& xform);
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

private:
    CString m_tag;
    bool m_invisible = false, m_constant = false;
};
