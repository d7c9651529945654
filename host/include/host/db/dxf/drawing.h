// Whole databases as drawing-file text (AC1024 DXF) and back.
//
// The file holds the header values the host keeps, every symbol table with its records,
// the blocks with their entities, model and paper space, the dictionaries, xrecords and
// every other object of the database, each under its own handle, with its owner, its
// extension dictionary and its extended data.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "host/db/dxf/tags.h"
#include "host/db/errorstatus.h"

class AcDbDatabase;

namespace host::dxf {

// Replaces `out` with the file text of db. eInvalidInput for a value no file can hold
// (a real that is no finite number, a code outside the file's range); `out` is then
// empty. Objects are read where they stand: an object open for write is written with
// its present state.
Acad::ErrorStatus writeDrawing(AcDbDatabase* db, std::string& out);

// The same text handed to `sink` in pieces as it is made (the whole text is never held);
// eFileAccessErr once the sink refuses bytes. On failure the sink may have had part of
// the text: write to a temporary file and keep it only on success.
Acad::ErrorStatus writeDrawing(AcDbDatabase* db, TagWriter::Sink sink, void* context);

// Builds the drawing in `bytes` into `target`, which must hold no objects. On failure
// `target` may hold a partly built drawing: build into a side database and swap it in
// only on success. Statuses: eNotADrawingFile (no DXF text at all), eBadDwgHeader (the
// header section is malformed), eEndOfFile (the text ends before "EOF"), eInvalidDxfCode
// (a line that should be a group code is none), eBadNumber (a value that is no number
// of its code's kind), eDanglingHandle (a reference to a handle the file does not hold),
// eDwgObjectImproperlyRead (pairs out of place or an object that cannot be built).
Acad::ErrorStatus readDrawing(std::string_view bytes, AcDbDatabase* target);
// The same, telling `doneBefore` now and then the offset before which the reader is done
// with the bytes for the pass it is in (a later pass may read them again).
Acad::ErrorStatus readDrawing(std::string_view bytes, AcDbDatabase* target,
                              const std::function<void(std::size_t)>& doneBefore);

}  // namespace host::dxf
