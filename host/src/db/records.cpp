// The fields of the concrete symbol-table records.
#include <cmath>

#include "dbimpl.h"

// A getter that needs read and a setter that needs write, for a plain field.
#define HOST_FIELD_GET_(CLASS, TYPE, GETTER, FIELD) \
    TYPE CLASS::GETTER() const { assertReadEnabled(); return FIELD; }
// The write check comes before the assignment, and the value is stored exactly as passed. A field
// with a rule about its values therefore has its setter written out by hand, as setColor below
// does.
#define HOST_FIELD_SET_VOID_(CLASS, TYPE, SETTER, FIELD) \
    void CLASS::SETTER(TYPE v) { assertWriteEnabled(); FIELD = v; }
// The status is eOk for whatever value comes in, so a setter made from this macro cannot tell its
// caller that a value was unsuitable.
#define HOST_FIELD_SET_ES_(CLASS, TYPE, SETTER, FIELD) \
    Acad::ErrorStatus CLASS::SETTER(TYPE v) { assertWriteEnabled(); FIELD = v; return Acad::eOk; }

// ---- layer ---------------------------------------------------------------------------------

AcDbLayerTableRecord::AcDbLayerTableRecord() { m_color.setColorIndex(7); }

// The colour comes back by value. Changing the returned object leaves the layer as it was until it
// is handed to setColor.
HOST_FIELD_GET_(AcDbLayerTableRecord, AcCmColor, color, m_color)
void AcDbLayerTableRecord::setColor(const AcCmColor& c)
{
    assertWriteEnabled();
    // Objects take their colour from the layer when theirs is ByLayer, so the layer itself must
    // hold a real one. The function returns void, so a refused colour gives no sign: a new layer
    // passed ByBlock simply stays at index 7.
    if (c.isByLayer() || c.isByBlock() || c.isNone())
        return;  // not a colour a layer can have
    m_color = c;
}
// The setter stores the id without looking it up, so choosing an id that names a line type is up
// to the caller.
HOST_FIELD_GET_(AcDbLayerTableRecord, AcDbObjectId, linetypeObjectId, m_linetype)
HOST_FIELD_SET_VOID_(AcDbLayerTableRecord, AcDbObjectId, setLinetypeObjectId, m_linetype)
HOST_FIELD_GET_(AcDbLayerTableRecord, AcDb::LineWeight, lineWeight, m_lineWeight)
Acad::ErrorStatus AcDbLayerTableRecord::setLineWeight(AcDb::LineWeight w)
{
    assertWriteEnabled();
    // ByLayer and ByBlock send the reader elsewhere for the weight, and a layer is where that
    // search ends. Both are refused with the old weight kept; kLnWtByLwDefault passes.
    if (w == AcDb::kLnWtByLayer || w == AcDb::kLnWtByBlock)
        return Acad::eInvalidInput;
    m_lineWeight = w;
    return Acad::eOk;
}
HOST_FIELD_GET_(AcDbLayerTableRecord, AcCmTransparency, transparency, m_transparency)
Acad::ErrorStatus AcDbLayerTableRecord::setTransparency(const AcCmTransparency& t)
{
    assertWriteEnabled();
    // Unlike setColor, a refusal here reaches the caller as a status. The test comes before the
    // assignment, so the earlier transparency survives it.
    if (t.isInvalid())
        return Acad::eInvalidInput;
    m_transparency = t;
    return Acad::eOk;
}
HOST_FIELD_GET_(AcDbLayerTableRecord, bool, isOff, m_off)
HOST_FIELD_SET_VOID_(AcDbLayerTableRecord, bool, setIsOff, m_off)
HOST_FIELD_GET_(AcDbLayerTableRecord, bool, isFrozen, m_frozen)
Acad::ErrorStatus AcDbLayerTableRecord::setIsFrozen(bool frozen)
{
    assertWriteEnabled();
    // The current layer cannot be frozen.
    if (frozen && database() != nullptr && database()->clayer() == objectId())
        return Acad::eInvalidLayer;
    // Thawing gets here even for the current layer, and so does freezing a record that is in no
    // database, since there is then no current layer to compare it with.
    m_frozen = frozen;
    return Acad::eOk;
}
HOST_FIELD_GET_(AcDbLayerTableRecord, bool, isLocked, m_locked)
HOST_FIELD_SET_VOID_(AcDbLayerTableRecord, bool, setIsLocked, m_locked)
HOST_FIELD_GET_(AcDbLayerTableRecord, bool, isPlottable, m_plottable)
HOST_FIELD_SET_ES_(AcDbLayerTableRecord, bool, setIsPlottable, m_plottable)
HOST_FIELD_GET_(AcDbLayerTableRecord, bool, isHidden, m_hidden)
HOST_FIELD_SET_ES_(AcDbLayerTableRecord, bool, setIsHidden, m_hidden)
const ACHAR* AcDbLayerTableRecord::description() const { assertReadEnabled(); return m_description.GetString(); }
Acad::ErrorStatus AcDbLayerTableRecord::setDescription(const ACHAR* t)
{
    assertWriteEnabled();
    // A null pointer becomes an empty string before the assignment, so passing null clears the
    // description.
    m_description = t ? t : L"";
    return Acad::eOk;
}

// ---- line type -----------------------------------------------------------------------------

AcDbLinetypeTableRecord::AcDbLinetypeTableRecord() = default;
// The pointer leads into the record's own string. Copy the text if it must outlive a later
// setComments call or the record itself.
const ACHAR* AcDbLinetypeTableRecord::comments() const { assertReadEnabled(); return m_comments.GetString(); }
Acad::ErrorStatus AcDbLinetypeTableRecord::setComments(const ACHAR* t)
{
    assertWriteEnabled();
    // Null clears the comments, as it does for a layer's description.
    m_comments = t ? t : L"";
    return Acad::eOk;
}
// The pattern length is a field of its own and is not summed from the dashes. Code that changes
// dash lengths has to set it as well to keep the two in step.
HOST_FIELD_GET_(AcDbLinetypeTableRecord, double, patternLength, m_patternLength)
// Lengths are finite: a drawing holding an infinite or undefined one could not be saved.
Acad::ErrorStatus AcDbLinetypeTableRecord::setPatternLength(double v)
{
    assertWriteEnabled();
    // This turns away NaN and both infinities; zero and negative lengths pass.
    if (!std::isfinite(v))
        return Acad::eInvalidInput;
    m_patternLength = v;
    return Acad::eOk;
}
int AcDbLinetypeTableRecord::numDashes() const { assertReadEnabled(); return m_dashes.length(); }
// Sets how many dashes exist, and has to come before setDashLengthAt, which does not grow the
// array. After setNumDashes(3), indexes 0 to 2 can be written and 3 gives eInvalidIndex.
Acad::ErrorStatus AcDbLinetypeTableRecord::setNumDashes(int count)
{
    assertWriteEnabled();
    // Both 0 and 12 are accepted. Outside that range the array keeps its present length.
    if (count < 0 || count > 12)
        return Acad::eInvalidInput;
    m_dashes.setLogicalLength(count);
    return Acad::eOk;
}
double AcDbLinetypeTableRecord::dashLengthAt(int i) const
{
    assertReadEnabled();
    // An index out of range reads as 0.0, which is also the length of a dot. Compare the index
    // with numDashes() to tell the two apart.
    return i >= 0 && i < m_dashes.length() ? m_dashes[i] : 0.0;
}
Acad::ErrorStatus AcDbLinetypeTableRecord::setDashLengthAt(int i, double v)
{
    assertWriteEnabled();
    // The index is tested before the value, so a bad index with an infinite length reports
    // eInvalidIndex.
    if (i < 0 || i >= m_dashes.length())
        return Acad::eInvalidIndex;
    if (!std::isfinite(v))
        return Acad::eInvalidInput;
    // The sign is kept because it carries meaning in a line type: positive is a drawn dash,
    // negative a gap and zero a dot.
    m_dashes[i] = v;
    return Acad::eOk;
}
HOST_FIELD_GET_(AcDbLinetypeTableRecord, bool, isScaledToFit, m_scaledToFit)
HOST_FIELD_SET_VOID_(AcDbLinetypeTableRecord, bool, setIsScaledToFit, m_scaledToFit)

// ---- text style ----------------------------------------------------------------------------

AcDbTextStyleTableRecord::AcDbTextStyleTableRecord() = default;
HOST_FIELD_GET_(AcDbTextStyleTableRecord, double, textSize, m_textSize)
Acad::ErrorStatus AcDbTextStyleTableRecord::setTextSize(double v)
{
    assertWriteEnabled();
    // Zero has to pass, because in a text style it means that the height is not fixed and each
    // text gives its own.
    if (v < 0.0)
        return Acad::eInvalidInput;
    m_textSize = v;
    return Acad::eOk;
}
HOST_FIELD_GET_(AcDbTextStyleTableRecord, double, xScale, m_xScale)
Acad::ErrorStatus AcDbTextStyleTableRecord::setXScale(double v)
{
    assertWriteEnabled();
    // Written as "not greater than zero" so that NaN is refused along with zero and negatives. NaN
    // compares false with everything, so a test for v <= 0.0 would let it through.
    if (!(v > 0.0))
        return Acad::eInvalidInput;
    m_xScale = v;
    return Acad::eOk;
}
// These fields are independent of each other. Setting flagBits changes neither isShapeFile nor
// isVertical, and setting the text size does not update priorSize.
HOST_FIELD_GET_(AcDbTextStyleTableRecord, double, obliquingAngle, m_oblique)
HOST_FIELD_SET_ES_(AcDbTextStyleTableRecord, double, setObliquingAngle, m_oblique)
HOST_FIELD_GET_(AcDbTextStyleTableRecord, double, priorSize, m_priorSize)
HOST_FIELD_SET_ES_(AcDbTextStyleTableRecord, double, setPriorSize, m_priorSize)
HOST_FIELD_GET_(AcDbTextStyleTableRecord, bool, isShapeFile, m_shape)
HOST_FIELD_SET_VOID_(AcDbTextStyleTableRecord, bool, setIsShapeFile, m_shape)
HOST_FIELD_GET_(AcDbTextStyleTableRecord, bool, isVertical, m_vertical)
HOST_FIELD_SET_VOID_(AcDbTextStyleTableRecord, bool, setIsVertical, m_vertical)
HOST_FIELD_GET_(AcDbTextStyleTableRecord, Adesk::UInt8, flagBits, m_flagBits)
HOST_FIELD_SET_VOID_(AcDbTextStyleTableRecord, Adesk::UInt8, setFlagBits, m_flagBits)
Acad::ErrorStatus AcDbTextStyleTableRecord::fileName(const ACHAR*& n) const { assertReadEnabled(); n = m_fileName.GetString(); return Acad::eOk; }
// The name is stored as given, without looking for the file. Null is stored as an empty name.
Acad::ErrorStatus AcDbTextStyleTableRecord::setFileName(const ACHAR* n) { assertWriteEnabled(); m_fileName = n ? n : L""; return Acad::eOk; }
// The name comes back through the argument and points into the record's own string, so it must not
// be freed or kept past a change of the name.
Acad::ErrorStatus AcDbTextStyleTableRecord::bigFontFileName(const ACHAR*& n) const { assertReadEnabled(); n = m_bigFont.GetString(); return Acad::eOk; }
// Null gives an empty name, which stands for a style without a big font.
Acad::ErrorStatus AcDbTextStyleTableRecord::setBigFontFileName(const ACHAR* n) { assertWriteEnabled(); m_bigFont = n ? n : L""; return Acad::eOk; }

// ---- registered application, dimension style, UCS --------------------------------------------

AcDbRegAppTableRecord::AcDbRegAppTableRecord() = default;

AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
// The sizes are kept unscaled. With dimtxt at 2.5, setDimscale(2.0) leaves dimtxt() at 2.5, so
// applying the scale is left to whoever uses the style.
HOST_FIELD_GET_(AcDbDimStyleTableRecord, double, dimscale, m_dimscale)
HOST_FIELD_SET_ES_(AcDbDimStyleTableRecord, double, setDimscale, m_dimscale)
HOST_FIELD_GET_(AcDbDimStyleTableRecord, double, dimtxt, m_dimtxt)
HOST_FIELD_SET_ES_(AcDbDimStyleTableRecord, double, setDimtxt, m_dimtxt)
HOST_FIELD_GET_(AcDbDimStyleTableRecord, double, dimasz, m_dimasz)
HOST_FIELD_SET_ES_(AcDbDimStyleTableRecord, double, setDimasz, m_dimasz)
HOST_FIELD_GET_(AcDbDimStyleTableRecord, AcDbObjectId, dimtxsty, m_dimtxsty)
HOST_FIELD_SET_ES_(AcDbDimStyleTableRecord, AcDbObjectId, setDimtxsty, m_dimtxsty)

AcDbUCSTableRecord::AcDbUCSTableRecord() = default;
// Each axis is stored as given, neither made unit length nor squared against the other. Setting
// the x axis does not turn the y axis, so a caller rotating the UCS sets both.
HOST_FIELD_GET_(AcDbUCSTableRecord, AcGePoint3d, origin, m_origin)
HOST_FIELD_SET_VOID_(AcDbUCSTableRecord, const AcGePoint3d&, setOrigin, m_origin)
HOST_FIELD_GET_(AcDbUCSTableRecord, AcGeVector3d, xAxis, m_x)
HOST_FIELD_SET_VOID_(AcDbUCSTableRecord, const AcGeVector3d&, setXAxis, m_x)
HOST_FIELD_GET_(AcDbUCSTableRecord, AcGeVector3d, yAxis, m_y)
HOST_FIELD_SET_VOID_(AcDbUCSTableRecord, const AcGeVector3d&, setYAxis, m_y)

// ---- views and viewports -------------------------------------------------------------------

AcDbAbstractViewTableRecord::AcDbAbstractViewTableRecord() = default;
// Points and vectors go in by reference and come out by value, which is why one field is given two
// different types in its pair of macros. A clip distance and its enabled flag are separate fields:
// setting frontClipDistance does not switch front clipping on. Height and width are separate too,
// so keeping their ratio is the caller's task.
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, AcGePoint2d, centerPoint, m_center)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, const AcGePoint2d&, setCenterPoint, m_center)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, height, m_height)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setHeight, m_height)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, width, m_width)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setWidth, m_width)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, AcGePoint3d, target, m_target)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, const AcGePoint3d&, setTarget, m_target)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, AcGeVector3d, viewDirection, m_dir)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, const AcGeVector3d&, setViewDirection, m_dir)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, viewTwist, m_twist)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setViewTwist, m_twist)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, lensLength, m_lens)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setLensLength, m_lens)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, frontClipDistance, m_front)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setFrontClipDistance, m_front)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, double, backClipDistance, m_back)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, double, setBackClipDistance, m_back)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, bool, perspectiveEnabled, m_persp)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, bool, setPerspectiveEnabled, m_persp)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, bool, frontClipEnabled, m_frontOn)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, bool, setFrontClipEnabled, m_frontOn)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, bool, backClipEnabled, m_backOn)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, bool, setBackClipEnabled, m_backOn)
HOST_FIELD_GET_(AcDbAbstractViewTableRecord, bool, frontClipAtEye, m_frontAtEye)
HOST_FIELD_SET_VOID_(AcDbAbstractViewTableRecord, bool, setFrontClipAtEye, m_frontAtEye)

AcDbViewTableRecord::AcDbViewTableRecord() = default;
HOST_FIELD_GET_(AcDbViewTableRecord, bool, isPaperspaceView, m_paper)
HOST_FIELD_SET_VOID_(AcDbViewTableRecord, bool, setIsPaperspaceView, m_paper)

AcDbViewportTableRecord::AcDbViewportTableRecord() = default;
// The two corners are set one at a time and not compared, so a viewport may pass through a mixed
// state between the calls. Keeping the first corner below and to the left of the second is up to
// the caller.
HOST_FIELD_GET_(AcDbViewportTableRecord, AcGePoint2d, lowerLeftCorner, m_ll)
HOST_FIELD_SET_VOID_(AcDbViewportTableRecord, const AcGePoint2d&, setLowerLeftCorner, m_ll)
HOST_FIELD_GET_(AcDbViewportTableRecord, AcGePoint2d, upperRightCorner, m_ur)
HOST_FIELD_SET_VOID_(AcDbViewportTableRecord, const AcGePoint2d&, setUpperRightCorner, m_ur)

HOST_COPY_FROM_(AcDbLayerTableRecord)
HOST_COPY_FROM_(AcDbLinetypeTableRecord)
HOST_COPY_FROM_(AcDbTextStyleTableRecord)
HOST_COPY_FROM_(AcDbRegAppTableRecord)
HOST_COPY_FROM_(AcDbDimStyleTableRecord)
HOST_COPY_FROM_(AcDbUCSTableRecord)
HOST_COPY_FROM_(AcDbViewTableRecord)
HOST_COPY_FROM_(AcDbViewportTableRecord)
