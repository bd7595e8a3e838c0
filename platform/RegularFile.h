// A regular file opened for reading by its UTF-16 name.
//
// Contract: Open answers true only for a regular file it could open for
// reading, at once and without blocking (a FIFO, a device, a folder or a
// socket answers false; so does a name that cannot be opened or that holds a
// NUL). Size answers the bytes the file holds now. ReadAt reads up to length
// bytes from offset on, as far as the file goes, and answers how many it
// read; a read error ends it as the end of the file does. ReadAt may be
// called from several threads at once. The file is closed when the object goes.
// After an Open that answered false, Refusal gives the system's words for why
// the name could not be opened (a folder's are those for reading a folder as
// a file), or is empty for something that opened but is no regular file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class CRegularFile {
  public:
    CRegularFile() = default;
    ~CRegularFile();
    CRegularFile(const CRegularFile&) = delete;
    CRegularFile& operator=(const CRegularFile&) = delete;

    bool Open(std::u16string_view path);
    std::uint64_t Size() const;
    std::size_t ReadAt(std::uint64_t offset, unsigned char* into, std::size_t length) const;
    const std::string& Refusal() const { return m_refusal; }

  private:
    std::intptr_t m_handle = -1; // the system's descriptor or handle; -1: none
    std::string m_refusal;
};
