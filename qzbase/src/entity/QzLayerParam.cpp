// The parameters of a layer to create.
#include "qzbase/entity/QzLayerParam.h"

namespace QzCls::cad {

LayerParam_T::LayerParam_T()
{
    m_color.setColorIndex(7);
}

LayerParam_T::LayerParam_T(const AcCmColor& color, const CString& lineType)
    : m_color(color), m_strLineType(lineType)
{
}

}  // namespace QzCls::cad
