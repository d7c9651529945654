// AcDbMText: multi-line text with inline format codes.
//
// The contents keep their format codes (\P ends a paragraph, \f \H \C \W \Q \T \A \p
// take a value up to ';', \L \O \K and their lower-case forms switch underline and the
// like, \S stacks a fraction, braces group); text() gives the plain text with paragraphs
// separated by line feeds. Lines are 5/3 of the text height apart times the spacing
// factor. The location is the point the attachment names (top left by default).
#pragma once

#include "host/db/dbents.h"

class AcDbMText : public AcDbEntity {
public:
    ACRX_DECLARE_MEMBERS(AcDbMText);
    enum AttachmentPoint {
        kTopLeft = 1, kTopCenter = 2, kTopRight = 3,
        kMiddleLeft = 4, kMiddleCenter = 5, kMiddleRight = 6,
        kBottomLeft = 7, kBottomCenter = 8, kBottomRight = 9,
    };

    AcDbMText();
    ~AcDbMText() override;

    AcGePoint3d location() const;
    Acad::ErrorStatus setLocation(const AcGePoint3d& p);
    AcGeVector3d normal() const;
    Acad::ErrorStatus setNormal(const AcGeVector3d& n);
    // The direction angle of the lines in the text's plane, radians.
    double rotation() const;
    Acad::ErrorStatus setRotation(double angle);
    double textHeight() const;
    Acad::ErrorStatus setTextHeight(double h);
    // The reference width for wrapping; 0 for none (lines end only at \P).
    double width() const;
    Acad::ErrorStatus setWidth(double w);
    AttachmentPoint attachment() const;
    Acad::ErrorStatus setAttachment(AttachmentPoint a);
    double lineSpacingFactor() const;
    Acad::ErrorStatus setLineSpacingFactor(double f);
    AcDbObjectId textStyle() const;
    Acad::ErrorStatus setTextStyle(AcDbObjectId id);
    // The contents with their format codes, as a new copy the caller frees with
    // acutDelString (contentsConst as a pointer valid until the contents change).
    ACHAR* contents() const;
    const ACHAR* contentsConst() const;
    Acad::ErrorStatus setContents(const ACHAR* text);
    // The plain text, paragraphs separated by '\n'.
    CString text() const;

    Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;
    // The box of the lines (each character 1 x height wide; at least the width).
    Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
    // One AcDbText per line (new, owned by the caller), aligned as the attachment says.
    Acad::ErrorStatus explode(AcDbVoidPtrArray& entitySet) const override;
    Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

protected:
    void listFields() const override;

private:
    AcGePoint3d m_location;
    AcGeVector3d m_normal = AcGeVector3d::kZAxis;
    double m_rotation = 0.0, m_height = 2.5, m_width = 0.0, m_spacing = 1.0;
    AttachmentPoint m_attachment = kTopLeft;
    AcDbObjectId m_style;
    CString m_contents;
};
