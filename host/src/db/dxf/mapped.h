// A drawing file's bytes seen through a read-only mapping instead of a copy in memory,
// with the pages the reader is done with given back as it goes (they are read again
// from the file should it look back), so a load holds little more of the file than the
// part it is reading.
//
// Private to the drawing-file code.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "host/db/errorstatus.h"
#include "host/win/file.h"

namespace host::dxf {

class MappedFile {
public:
    MappedFile() = default;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    // Opens the file as readWholeFile does (same statuses; the file stays open, denying
    // writers, while it is mapped) and maps it; where it cannot be mapped its bytes are
    // read into memory instead.
    Acad::ErrorStatus open(const wchar_t* path);
    std::string_view bytes() const { return m_view; }
    // Gives back the pages that lie wholly before `offset` (a hint: the bytes stay readable).
    void doneBefore(std::size_t offset);

private:
    CFile m_file;
    void* m_map = nullptr;
    std::size_t m_size = 0;
    std::size_t m_released = 0;
    std::string m_copy;  // when no mapping could be made
    std::string_view m_view;
};

}  // namespace host::dxf
