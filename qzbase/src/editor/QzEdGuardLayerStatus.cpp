// CLayerStatus: the plain layer-status record.
#include "qzbase/editor/QzEdGuardLayerStatus.h"

namespace QzCls::cad {

CLayerStatus::CLayerStatus() : m_nStatus(1) {}
CLayerStatus::CLayerStatus(const CLayerStatus& other) = default;
CLayerStatus& CLayerStatus::operator=(const CLayerStatus& other) = default;
CLayerStatus::~CLayerStatus() = default;

}  // namespace QzCls::cad
