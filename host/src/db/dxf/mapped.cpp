// MappedFile: a drawing file mapped for reading (see mapped.h).
#include "mapped.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/db/dxf/fileio.h"
#include "host/sim/win.h"
#include "host/win/fileapi.h"

namespace host::dxf {

MappedFile::~MappedFile()
{
    if (m_map)
        ::munmap(m_map, m_size);
    if (m_file.m_hFile != CFile::hFileNull)
        m_file.Abort();
}

Acad::ErrorStatus MappedFile::open(const wchar_t* path)
{
    // The framework's open applies the sharing rules and the host's file faults, and
    // holds the file against writers while it is mapped.
    if (Acad::ErrorStatus es = openForRead(path, m_file); es != Acad::eOk)
        return es;
    const std::string real = host::sim::realPath(path);
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_size > 0 && static_cast<unsigned long long>(st.st_size) <= (1ull << 31)) {
        void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (p != MAP_FAILED) {
            m_map = p;
            m_size = static_cast<std::size_t>(st.st_size);
            ::madvise(m_map, m_size, MADV_SEQUENTIAL);
            m_view = std::string_view(static_cast<const char*>(m_map), m_size);
        }
    }
    if (fd >= 0)
        ::close(fd);
    if (m_map)
        return Acad::eOk;
    m_file.Close();
    Acad::ErrorStatus es = readWholeFile(path, m_copy);
    m_view = m_copy;
    return es;
}

void MappedFile::doneBefore(std::size_t offset)
{
    if (!m_map)
        return;
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    std::size_t end = offset / page * page;
    if (end > m_size)
        end = m_size / page * page;
    if (end < m_released)
        m_released = 0;  // a later pass over the bytes: its pages are given back anew
    if (end <= m_released)
        return;
    ::madvise(static_cast<char*>(m_map) + m_released, end - m_released, MADV_DONTNEED);
    m_released = end;
}

}  // namespace host::dxf
