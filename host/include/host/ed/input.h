// User input at the command line: points, corners, keywords, texts, numbers and entity
// picks, with the input conditions of acedInitGet.
//
// Every prompt is shown (recorded as host::sim::Shown::Prompt). Points are given and
// answered in the current UCS. Esc answers RTCAN; Enter answers RTNONE unless RSG_NONULL
// forbids it; text that matches a keyword of the list answers RTKWORD (acedGetInput then
// gives the keyword); input that the prompt cannot take is refused with a message and
// asked again. A keyword matches an answer that is an abbreviation of it, without
// regard to case (a leading '_' ignored); the first keyword of the list that matches
// wins.
#pragma once

#include <cstddef>

#include "host/rb/adsdef.h"

// Input conditions for acedInitGet.
#define RSG_NONULL 0x0001
#define RSG_NOZERO 0x0002
#define RSG_NONEG 0x0004
#define RSG_NOLIM 0x0008
#define RSG_GETZ 0x0010
#define RSG_DASH 0x0020
#define RSG_2D 0x0040
#define RSG_OTHER 0x0080
#define RSG_DDISTFIRST 0x0100
#define RSG_TRACKUCS 0x0200
#define RSG_NOORTHOZ 0x0400
#define RSG_NOOSNAP 0x0800
#define RSG_NODDIST 0x1000

// The longest answer the forms without a buffer size give back: 132 characters and a
// terminator, as the host's command line holds.
constexpr std::size_t kMaxInputLength = 133;

// Conditions and keywords (blank-separated; may be null) for the next input call only.
// RTNORM.
int acedInitGet(int val, const ACHAR* kwl);

// A point. pt, when given, is the base of a rubber band. Typed "x,y" or "x,y,z" is a
// point too. RSG_OTHER takes any other text as a keyword.
int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result);
// The other corner of a window from pt (which must be given: RTERROR without it).
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result);

// A keyword of the acedInitGet list; result gets the whole keyword as written in the
// list. The first form writes at most kMaxInputLength characters with the terminator;
// an answer that does not fit is cut and RTINPUTTRUNCATED answered.
int acedGetKword(const ACHAR* prompt, ACHAR* result);
int acedGetKword(const ACHAR* prompt, ACHAR* result, std::size_t bufsize);
// The keyword (or RSG_OTHER text) of the last input call that answered RTKWORD; RTERROR
// when there is none. Sizes as for acedGetKword.
int acedGetInput(ACHAR* str);
int acedGetInput(ACHAR* str, std::size_t bufsize);

// A text; cronly non-zero lets it hold blanks (else the text ends at its first blank).
// Enter gives the empty text with RTNORM. Sizes as for acedGetKword.
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result);
int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, std::size_t bufsize);

// Numbers: typed text, checked against RSG_NOZERO and RSG_NONEG.
int acedGetInt(const ACHAR* prompt, int* result);
int acedGetReal(const ACHAR* prompt, ads_real* result);
// A distance: typed, or the distance from pt (when given) to a point entered; without
// pt, two points are asked for.
int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result);

// An entity picked with its pick point; a point (a click) picks the newest entity the
// pick box finds there. A pick on empty space answers RTERROR (ERRNO 7), as does Enter
// (ERRNO 52); entres and ptres are written only on RTNORM.
int acedEntSel(const ACHAR* prompt, ads_name entres, ads_point ptres);
