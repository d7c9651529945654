// Allocation, release and building of resbuf chains.
//
// Nodes come from acutNewRb only. The texts and byte runs that nodes own are plain
// heap blocks (malloc): acutNewString makes texts, and a caller may malloc a node's
// byte run itself. acutRelRb decides what a node owns by its type alone
// (host/rb/groupcode.h): the text of a Text node, the bytes of a Binary node.
#pragma once

#include "host/rb/adsdef.h"

// A new node of the type (a value type or a group code), value zeroed, rbnext null; for
// a text or binary type nothing is allocated yet. The caller owns it and frees it with
// acutRelRb. Null when memory runs out.
resbuf* acutNewRb(int type);
// Frees a whole chain: every node, and the text or byte run each node owns. A null
// chain does nothing. Always RTNORM.
int acutRelRb(resbuf* chain);
// Builds a chain from (type, value) pairs ended by 0 or RTNONE. The value is taken by the type's
// value kind: a text as const ACHAR* (copied; null leaves the node's text null), a
// point as const ads_real* (RTPOINT takes two coordinates), a real as double, a short
// or a 32-bit long as int, a 64-bit integer as long long, an entity name as
// ads_name, a binary chunk as const ads_binary* (copied). RTLB, RTLE, RTDOTE, RTNIL,
// RTT, RTVOID and -3 take no value. The caller owns the chain; null (nothing left
// allocated) for a type that takes no value or a missing point, name or chunk.
resbuf* acutBuildList(int type, ...);
// A copy of the text allocated the way node texts are; freed by acutRelRb with its
// node, or by acutDelString. Null for a null text.
ACHAR* acutNewString(const ACHAR* text);
// Frees a text made by acutNewString (or owned by a node) and sets the pointer null.
void acutDelString(ACHAR*& text);
