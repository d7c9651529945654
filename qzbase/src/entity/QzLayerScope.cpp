// CSetMyLayer: the current layer switched for a scope.
#include "qzbase/entity/QzLayerScope.h"

#include "qzbase/entity/QzLayer.h"

namespace RvPubCls {

CSetMyLayer::CSetMyLayer(const GjLayerParam_T& layer) : m_nSwitched(0)
{
    AcAxDocLock lock;
    m_strOldLayer = QzLayer::GetCurLayer();
    const CString& name = layer.strLayerName;
    if (name.IsEmpty())
        return;
    if (!QzLayer::HasLayer(name) && !QzLayer::CreateNewLayer(name, layer.param))
        return;
    CStringArray names;
    names.Add(name);
    QzLayer::ShowLayers(names, 1);
    m_nSwitched = QzLayer::SetCurLayer(name);
}

CSetMyLayer::~CSetMyLayer()
{
    if (m_nSwitched != 1)
        return;
    // The restore changes the drawing as the switch did: under a lock of its own.
    AcAxDocLock lock;
    QzLayer::SetCurLayer(m_strOldLayer);
}

}  // namespace RvPubCls
