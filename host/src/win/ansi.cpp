// Placeholder ANSI conversion, replaced by the code-page table.
#include "ansi.h"
namespace host::win::detail {
std::wstring ansiToWide(const char* text, std::size_t length)
{
    std::wstring out;
    for (std::size_t i = 0; i < length; ++i)
        out += static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
    return out;
}
}  // namespace host::win::detail
