// The parameters of a layer to create: LayerParam_T (colour and line type) and
// GjLayerParam_T (a layer name with its parameters).
#pragma once

#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

class QZBASE_API LayerParam_T {
public:
    // Colour index 7, no line type named (the layer keeps the host's default).
    LayerParam_T();
    LayerParam_T(const AcCmColor& color, const CString& lineType);

    // Copies of the colour and of the line type name.
    AcCmColor GetColor() const { return m_color; }
    CString GetLineType() const { return m_strLineType; }
    void SetColor(const AcCmColor& color) { m_color = color; }
    void SetLineType(const CString& lineType) { m_strLineType = lineType; }

private:
    AcCmColor m_color;
    CString m_strLineType;
};

}  // namespace QzCls::cad

namespace RvPubCls {

struct QZBASE_API GjLayerParam_T {
    GjLayerParam_T() = default;
    GjLayerParam_T(const CString& layerName, const QzCls::cad::LayerParam_T& layerParam)
        : strLayerName(layerName), param(layerParam)
    {
    }

    CString strLayerName;
    QzCls::cad::LayerParam_T param;
};

}  // namespace RvPubCls
