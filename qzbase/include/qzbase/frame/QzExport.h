// QZBASE_API marks what the library exports from its shared object; everything else is
// hidden (the library builds with hidden visibility by default). On the original
// platform the same mark is the export/import declaration of the module.
#pragma once

#define QZBASE_API __attribute__((visibility("default")))
