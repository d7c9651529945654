// CLayerStatus: a layer name with a status value, a plain record.
#pragma once

#include <host/afx.h>

#include "qzbase/frame/QzExport.h"

namespace QzCls::cad {

class QZBASE_API CLayerStatus {
public:
    // Empty name, status 1.
    CLayerStatus();
    CLayerStatus(const CLayerStatus& other);
    CLayerStatus& operator=(const CLayerStatus& other);
    ~CLayerStatus();

    CString m_strLayerName;
    int m_nStatus;
};

}  // namespace QzCls::cad
