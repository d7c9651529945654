// Wild-card matching shared by acutWcMatch and the selection filters.
#pragma once

namespace host::ed {

// True when text matches pattern (see acutWcMatch); ignoreCase compares letters without
// regard to case, as symbol names are compared.
bool wcMatch(const wchar_t* text, const wchar_t* pattern, bool ignoreCase);

}  // namespace host::ed
