// ADS basics: editor result codes, resbuf value types, entity and selection-set names
// and the resbuf node itself.
//
// A resbuf chain is a singly linked list of nodes allocated by acutNewRb and freed by
// acutRelRb; whoever receives a chain from the host owns it unless a function says
// otherwise.
#pragma once

#include <cstdint>

#include "host/win/types.h"

typedef double ads_real;
typedef ads_real ads_point[3];
typedef ads_real ads_matrix[4][4];
typedef std::int64_t ads_name[2];
typedef std::int64_t* ads_namep;
typedef ads_real* ads_pointp;

// Editor result codes.
#define RTNORM 5100
#define RTNONE 5000
#define RTERROR (-5001)
#define RTCAN (-5002)
#define RTREJ (-5003)
#define RTFAIL (-5004)
#define RTKWORD (-5005)
#define RTINPUTTRUNCATED (-5008)

// Resbuf value types.
#define RTREAL 5001
#define RTPOINT 5002
#define RTSHORT 5003
#define RTANG 5004
#define RTSTR 5005
#define RTENAME 5006
#define RTPICKS 5007
#define RTORINT 5008
#define RT3DPOINT 5009
#define RTLONG 5010
#define RTVOID 5014
#define RTLB 5016
#define RTLE 5017
#define RTDOTE 5018
#define RTNIL 5019
#define RTDXF0 5020
#define RTT 5021
#define RTRESBUF 5023
#define RTINT64 5031

struct ads_binary {
    short clen;  // byte count; may be negative in a damaged chain
    char* buf;
};

union ads_u_val {
    ads_real rreal;
    ads_real rpoint[3];
    short rint;
    ACHAR* rstring;
    LONG rlong;  // 32 bits, as on the original platform
    std::int64_t mnInt64;
    ads_name rlname;
    ads_binary rbinary;
    unsigned char ihandle[8];
};

struct resbuf {
    resbuf* rbnext;
    short restype;
    ads_u_val resval;
};

// Coordinate indexes of an ads_point.
enum { X = 0, Y = 1, Z = 2 };
