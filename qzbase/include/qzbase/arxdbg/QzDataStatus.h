// The storage statuses of the library's own, beside the host's error statuses.
//
// The storage containers and the data records answer Acad::ErrorStatus values: 0 for
// success, the host's own status where a host call failed, and these two numbers.
#pragma once

#include <host/arx.h>

namespace QzData {

// An invalid object id, a null chain, a container that cannot write, or an exception
// caught inside a storage operation.
constexpr Acad::ErrorStatus kQzDataFailed = static_cast<Acad::ErrorStatus>(20050);
// The xrecord container found no extension dictionary, or no entry under the key.
constexpr Acad::ErrorStatus kQzDataNoEntry = static_cast<Acad::ErrorStatus>(335);

}  // namespace QzData
