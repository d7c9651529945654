// Allocation and building of resbuf chains.
#pragma once

#include "host/rb/adsdef.h"

// A new node of the type (a value type or a group code), value zeroed, rbnext null.
// The caller owns it; free it with acutRelRb.
resbuf* acutNewRb(int type);
// Frees a whole chain: every node, and the strings and binary chunks its nodes own
// (which nodes own one is decided by the node's type as a value type or group code).
int acutRelRb(resbuf* chain);
// Builds a chain from (type, value) pairs ended by 0; RTDXF0 and group codes take the
// value kind of their code. The caller owns the chain; null on a bad argument list.
resbuf* acutBuildList(int type, ...);
// A copy of text allocated the way resbuf strings are; freed by acutRelRb or acutDelString.
ACHAR* acutNewString(const ACHAR* text);
void acutDelString(ACHAR*& text);
