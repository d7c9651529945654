// AcCmColor: by-layer, by-block, index and true colours.
#include "host/db/cmcolor.h"

#include <cstdlib>

// Holds a colour as a method plus an index and three colour bytes, where the method decides which
// of them counts. The setters keep the index in step for by-layer (256) and by-block (0), and the
// getters go by the method first, so leftover values of another method do not show through.
Acad::ErrorStatus AcCmColor::setColorMethod(AcCmEntityColor::ColorMethod method)
{
    switch (method) {
    case AcCmEntityColor::kByLayer: return setByLayer();
    case AcCmEntityColor::kByBlock: return setByBlock();
    case AcCmEntityColor::kByACI:
        // Coming from another method, m_index may hold 256 or 0, which stand for by-layer and
        // by-block, so it starts at 7. A colour already by index keeps its index.
        if (m_method != AcCmEntityColor::kByACI)
            m_index = 7;
        m_method = method;
        return Acad::eOk;
    case AcCmEntityColor::kByColor:
    case AcCmEntityColor::kNone:
    case AcCmEntityColor::kForeground:
        m_method = method;
        return Acad::eOk;
    default:
        return Acad::eInvalidInput;
    }
}

Acad::ErrorStatus AcCmColor::setByLayer()
{
    m_method = AcCmEntityColor::kByLayer;
    m_index = 256;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setByBlock()
{
    m_method = AcCmEntityColor::kByBlock;
    m_index = 0;
    return Acad::eOk;
}

namespace {
// The basic index colours 1 to 7 and their red, green, blue values.
const Adesk::UInt8 kBasic[8][3] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0}, {0, 255, 0},
                                   {0, 255, 255}, {0, 0, 255},   {255, 0, 255}, {255, 255, 255}};
}  // namespace

Adesk::UInt16 AcCmColor::colorIndex() const
{
    switch (m_method) {
    case AcCmEntityColor::kByLayer: return 256;
    case AcCmEntityColor::kByBlock: return 0;
    case AcCmEntityColor::kByACI: return m_index;
    case AcCmEntityColor::kByColor: {
        // The nearest basic colour by squared distance: 200,30,30 is 4825 from red and much
        // further from the others, so it gives 1. On a tie the lower index stays, because the test
        // is strict.
        int best = 7, bestD = 1 << 30;
        for (int i = 1; i <= 7; ++i) {
            int d = 0;
            for (int k = 0; k < 3; ++k)
                d += (m_rgb[k] - kBasic[i][k]) * (m_rgb[k] - kBasic[i][k]);
            if (d < bestD) {
                bestD = d;
                best = i;
            }
        }
        return static_cast<Adesk::UInt16>(best);
    }
    default: return 7;
    }
}

Acad::ErrorStatus AcCmColor::setColorIndex(Adesk::UInt16 index)
{
    // 256 and 0 are valid but switch the method, so kByACI is stored with 1 to 255 here.
    if (index > 256)
        return Acad::eInvalidInput;
    if (index == 256)
        return setByLayer();
    if (index == 0)
        return setByBlock();
    m_method = AcCmEntityColor::kByACI;
    m_index = index;
    return Acad::eOk;
}

Acad::ErrorStatus AcCmColor::setRGB(Adesk::UInt8 r, Adesk::UInt8 g, Adesk::UInt8 b)
{
    m_method = AcCmEntityColor::kByColor;
    m_rgb[0] = r;
    m_rgb[1] = g;
    m_rgb[2] = b;
    return Acad::eOk;
}

// Indexes above 7 have no entry in kBasic and read as 0, as do by-layer and by-block.
Adesk::UInt8 AcCmColor::red() const { return m_method == AcCmEntityColor::kByColor ? m_rgb[0] : (m_method == AcCmEntityColor::kByACI && m_index <= 7 ? kBasic[m_index][0] : 0); }
Adesk::UInt8 AcCmColor::green() const { return m_method == AcCmEntityColor::kByColor ? m_rgb[1] : (m_method == AcCmEntityColor::kByACI && m_index <= 7 ? kBasic[m_index][1] : 0); }
Adesk::UInt8 AcCmColor::blue() const { return m_method == AcCmEntityColor::kByColor ? m_rgb[2] : (m_method == AcCmEntityColor::kByACI && m_index <= 7 ? kBasic[m_index][2] : 0); }

bool AcCmColor::operator==(const AcCmColor& c) const
{
    if (m_method != c.m_method)
        return false;
    if (m_method == AcCmEntityColor::kByACI)
        return m_index == c.m_index;
    if (m_method == AcCmEntityColor::kByColor)
        return m_rgb[0] == c.m_rgb[0] && m_rgb[1] == c.m_rgb[1] && m_rgb[2] == c.m_rgb[2];
    // The remaining methods carry no value of their own, so equal methods are enough.
    return true;
}
