// Wild-card matching of texts, as the editor's selection filters use it.
#pragma once

#include "host/rb/adsdef.h"

// RTNORM when the text matches the pattern, else RTERROR (also for a null argument).
// The comparison is case-sensitive. Patterns: '*' any run of characters, '?' one
// character, '#' a digit, '@' a letter, '.' a character that is neither, "[...]" one of
// the characters (ranges "a-z"; "[~...]" none of them), '`' takes the next character as
// it is, ',' separates alternatives, and a leading '~' negates an alternative.
int acutWcMatch(const ACHAR* string, const ACHAR* pattern);
