// Extended data helpers of the ADS layer: registering an application and measuring a
// chain against the per-object limit.
//
// Extended data of an object is grouped by registered application; each group starts
// with a 1001 node naming the application, and all groups of one object together may
// take at most kXdataSizeLimit bytes as measured by acdbXdSize.
#pragma once

#include "host/rb/adsdef.h"

// Bytes that one object's extended data may take, all applications together.
constexpr int kXdataSizeLimit = 16 * 1024;

// Bytes the chain takes as extended data: 2 per node for its code plus its value
// (text 2 + 2 per character, binary 1 + its length, point 24, real 8, long 4,
// short 2, 1001 application reference 2, entity name or handle 8). A null chain is 0.
int acdbXdSize(const resbuf* chain);

// Adds the application name to the working database's registered-application table
// when it is not there (names match without regard to case). RTNORM when the name is
// registered afterwards; RTERROR with no working database or a null or empty name.
int acdbRegApp(const ACHAR* appName);
