// Graphics interface: the runtime classes of the drawing contexts and drawables, and
// text measurement by a text style.
#include "host/gi/acgi.h"

#include <cwchar>

#include "host/db/dbdatabase.h"
#include "host/rx/detail/define.h"

HOST_RX_NO_CONS(AcGiViewportGeometry, AcRxObject)
HOST_RX_NO_CONS(AcGiViewportDraw, AcRxObject)
HOST_RX_NO_CONS(AcGiDrawable, AcRxObject)
HOST_RX_NO_CONS(AcGiGlyph, AcGiDrawable)

AcGiDrawable::~AcGiDrawable() = default;

AcGiTextStyle::AcGiTextStyle(AcDbDatabase* pDb)
{
    if (pDb != nullptr)
        m_size = pDb->textsize();
}

AcGePoint2d AcGiTextStyle::extents(const ACHAR* pStr, Adesk::Boolean, int len, Adesk::Boolean, AcGiWorldDraw*) const
{
    if (pStr == nullptr)
        return AcGePoint2d(0, 0);
    std::size_t n = std::wcslen(pStr);
    if (len >= 0 && static_cast<std::size_t>(len) < n)
        n = static_cast<std::size_t>(len);
    if (n == 0)
        return AcGePoint2d(0, 0);
    return AcGePoint2d(static_cast<double>(n) * m_size * m_xScale, m_size);
}
