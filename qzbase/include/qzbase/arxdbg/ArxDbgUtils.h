// Resbuf chain utilities: value types of group codes, copies of nodes, chains and
// ranges, text forms for diagnostics and error texts.
//
// Every chain these functions hand out is made of acutNewRb nodes with acutNewString
// texts and malloc'd byte runs, so the caller releases it with acutRelRb.
#pragma once

#include <host/afx.h>
#include <host/arx.h>

#include "qzbase/frame/QzExport.h"

namespace QzData {

// The result type (RT* value type) of a group code: 5005 text, 5009 point, 5001 real,
// 5003 16-bit, 5010 32-bit, 5006 entity name, 1004 binary chunk, 5000 none. Negative
// codes and codes from 5000 on are result types already and map to themselves, so a
// chain coded either way is handled alike.
QZBASE_API int DxfCodeToDataType(int code);

// A new node of the same code with a copy of the value (texts and byte runs copied), or
// null when the node is null or its type carries no value that is copied (5000, list
// markers, -5, -6, ...). The caller owns the copy.
QZBASE_API resbuf* DuplicateResbufNode(const resbuf* node);
// Copies of every node that DuplicateResbufNode copies, linked in order; the others are
// left out. Null for a null chain. The caller owns the copy.
QZBASE_API resbuf* DuplicateResbufChain(const resbuf* chain);
// The same for first through last inclusive; when last does not follow first the copy
// runs to the end of the chain. Null when either is null. The caller owns the copy.
QZBASE_API resbuf* DuplicateResbufRange(const resbuf* first, const resbuf* last);
// The last node of the chain; null for null.
QZBASE_API resbuf* TailOfResbufChain(resbuf* chain);
// One RT3DPOINT node per point, in order; the caller owns the chain. Null for an empty
// array, or when a node cannot be allocated (the nodes made so far are released).
QZBASE_API resbuf* PointArrayToResbufChain(const AcGePoint3dArray& points);

// The bytes as upper-case hexadecimal pairs with nothing between them; text is
// replaced. A null pointer or a length below 1 gives empty text. Returns text's buffer.
QZBASE_API const wchar_t* BytesToHexString(const unsigned char* bytes, int length, CString& text);
// The code as "%d" and the value as text by the node's result type; both replaced.
QZBASE_API void ResbufToText(const resbuf* node, CString& codeText, CString& valueText);
// Prints "\n(code . value)" for each node on the command line.
QZBASE_API void PrintResbufChain(const resbuf* chain);

// Prints "\nARX ERROR: <status text>" on the command line; nothing for eOk.
QZBASE_API void PrintArxError(Acad::ErrorStatus status);
// The host's text for the status; never null.
QZBASE_API const wchar_t* ArxErrorText(Acad::ErrorStatus status);

}  // namespace QzData
