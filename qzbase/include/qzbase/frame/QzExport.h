// QZBASE_API marks what the library exports from its shared object.
#pragma once

#if defined(QZBASE_BUILDING)
#define QZBASE_API __attribute__((visibility("default")))
#else
#define QZBASE_API __attribute__((visibility("default")))
#endif
