// AcCmColor and AcCmTransparency: an entity's or layer's colour and transparency.
//
// A colour is by layer (index 256), by block (index 0), an index colour (1 to 255) or a
// true colour (red, green, blue). A transparency is by layer, by block, or an alpha value
// from 0 (clear) to 255 (solid).
#pragma once

#include "host/db/errorstatus.h"
#include "host/rx/adesk.h"

class AcCmEntityColor {
public:
    enum ColorMethod : Adesk::UInt8 {
        kByLayer = 0xC0,
        kByBlock = 0xC1,
        kByColor = 0xC2,
        kByACI = 0xC3,
        kByPen = 0xC4,
        kForeground = 0xC5,
        kByDgnIndex = 0xC7,
        kNone = 0xC8,
    };
};

class AcCmColor {
public:
    AcCmColor() = default;  // by layer

    AcCmEntityColor::ColorMethod colorMethod() const { return m_method; }
    Acad::ErrorStatus setColorMethod(AcCmEntityColor::ColorMethod method);

    bool isByLayer() const { return m_method == AcCmEntityColor::kByLayer; }
    bool isByBlock() const { return m_method == AcCmEntityColor::kByBlock; }
    bool isByACI() const { return m_method == AcCmEntityColor::kByACI; }
    bool isByColor() const { return m_method == AcCmEntityColor::kByColor; }
    bool isNone() const { return m_method == AcCmEntityColor::kNone; }
    Acad::ErrorStatus setByLayer();
    Acad::ErrorStatus setByBlock();

    // 256 by layer, 0 by block, 1 to 255 an index colour; a true colour answers the index
    // nearest to it among the seven basic colours and white/black.
    Adesk::UInt16 colorIndex() const;
    // 0 gives by block, 256 by layer; above 256 is refused (eInvalidInput, unchanged).
    Acad::ErrorStatus setColorIndex(Adesk::UInt16 index);
    Acad::ErrorStatus setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);
    Adesk::UInt8 red() const;
    Adesk::UInt8 green() const;
    Adesk::UInt8 blue() const;

    bool operator==(const AcCmColor& c) const;
    bool operator!=(const AcCmColor& c) const { return !(*this == c); }

private:
    AcCmEntityColor::ColorMethod m_method = AcCmEntityColor::kByLayer;
    Adesk::UInt16 m_index = 256;
    Adesk::UInt8 m_rgb[3] = {0, 0, 0};
};

class AcCmTransparency {
public:
    enum transparencyMethod : Adesk::UInt8 { kByLayer = 0, kByBlock = 1, kByAlpha = 2, kErrorValue = 3 };

    AcCmTransparency() = default;  // by layer
    explicit AcCmTransparency(Adesk::UInt8 alpha) { setAlpha(alpha); }

    void setAlpha(Adesk::UInt8 alpha) { m_method = kByAlpha; m_alpha = alpha; }
    // 255 unless set by alpha.
    Adesk::UInt8 alpha() const { return m_method == kByAlpha ? m_alpha : 255; }
    void setMethod(transparencyMethod method) { m_method = method; }
    transparencyMethod method() const { return m_method; }
    bool isByLayer() const { return m_method == kByLayer; }
    bool isByBlock() const { return m_method == kByBlock; }
    bool isByAlpha() const { return m_method == kByAlpha; }
    bool isClear() const { return isByAlpha() && m_alpha == 0; }
    bool isSolid() const { return isByAlpha() && m_alpha == 255; }
    bool isInvalid() const { return m_method == kErrorValue; }

    bool operator==(const AcCmTransparency& t) const
    {
        return m_method == t.m_method && (m_method != kByAlpha || m_alpha == t.m_alpha);
    }
    bool operator!=(const AcCmTransparency& t) const { return !(*this == t); }

private:
    transparencyMethod m_method = kByLayer;
    Adesk::UInt8 m_alpha = 255;
};
