// Shared pieces of the drawing-file tests: a session with a sandbox folder, a sample
// database holding every kind of data the host stores, and an object-by-object
// comparison of two databases.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/arx.h"

namespace dxftest {

// Handles of the sample's objects that tests look at.
struct Sample {
    AcDbDatabase* db = nullptr;  // owned by the caller (delete)
    AcDbHandle line, arc, circle, text, polyline, ray, ellipse, point, solid, mtext, polyline2d, hatch, insert, attrib, attdef, paperLine,
        blockLine, erased;
    AcDbHandle walls, grid, dashed, style, xrecord, namedDict, namedRow, sortents;
};

// A database built with the default drawing plus: layers "WALLS" and "轴网", line type
// "DASHED", text style "QZ", applications "QZAPP" and "QZ_轴网", a block "BLK" (a line and
// an attribute definition) with a reference to it holding one attribute, model
// space entities of every kind (with extended data, an extension dictionary holding an
// xrecord), a paper-space line, an erased line, a UCS, a view, a named-objects
// sub-dictionary with an xrecord and a nested dictionary, and a draw order of model space
// (the text at the bottom, the line on top).
Sample makeSample();

// Compares two databases object by object in handle order: class, handle, owner,
// extension dictionary, extended data and the fields of each kind. Failures name the
// handle and the field.
void expectSameDatabase(AcDbDatabase* expected, AcDbDatabase* actual);

// A chain as the drawing-file text of its pairs, pointers as the handles they name.
std::string chainText(const resbuf* chain);

// A fresh host session; answers a Windows path in its sandbox for a file named `name`.
std::wstring freshSessionPath(const wchar_t* name);

// The drawing-file text of db (writeDrawing); fails the test on a bad status.
std::string dxfText(AcDbDatabase* db);

}  // namespace dxftest
