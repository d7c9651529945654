// CSetMyLayer: makes a layer current for the length of a scope.
#pragma once

#include <host/arx.h>

#include "qzbase/entity/QzLayerParam.h"
#include "qzbase/frame/QzExport.h"

namespace RvPubCls {

class QZBASE_API CSetMyLayer {
public:
    // Under a lock of the current document: remembers the current layer, creates the
    // named layer with its parameters when it is missing, turns it on and makes it
    // current. An empty name, or a layer that cannot be created, switches nothing.
    explicit CSetMyLayer(const GjLayerParam_T& layer);
    // Makes the remembered layer current again (under a document lock) when the
    // constructor switched.
    ~CSetMyLayer();
    // Copies carry the remembered layer and the switched flag: each copy that switched
    // restores the layer when it goes.
    CSetMyLayer(const CSetMyLayer& other) = default;
    CSetMyLayer& operator=(const CSetMyLayer& other) = default;

private:
    CString m_strOldLayer;  // the layer current before
    int m_nSwitched;        // 1 when the constructor made the wanted layer current
};

}  // namespace RvPubCls
