// What the program owes an input, worked out from its bytes alone, apart from
// the reader's own code: the fuzz targets and the suite's replay of their
// corpus judge the program by it. A resource is the input without its first
// 14 bytes (a file's header), so that one corpus serves both sources.
#pragma once

#include "support/Messages.h"

#include "image/BmpReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace oracle {

constexpr std::size_t kFileHeader = 14;
constexpr std::size_t kHeaders = 54;

inline std::uint32_t Le(const std::uint8_t* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | p[i];
    return v;
}

// The file's bit count is read, and is not 24: "Onlys supports 24 bit BMPs" is due.
inline bool FileWrongDepth(const std::uint8_t* d, std::size_t n) {
    if (n < kHeaders || d[0] != 'B' || d[1] != 'M')
        return false;
    const auto count = static_cast<std::int32_t>(Le(d + 2, 4) - Le(d + 10, 4));
    return count > 0 && Le(d + 28, 2) != 24;
}

inline bool ResourceWrongDepth(const std::uint8_t* d, std::size_t n) {
    return n >= kFileHeader + 40 && Le(d + kFileHeader + 14, 2) != 24;
}

inline std::int32_t Width(const std::uint8_t* d) {
    return static_cast<std::int32_t>(Le(d + 18, 4));
}
inline std::int32_t Height(const std::uint8_t* d) {
    return static_cast<std::int32_t>(Le(d + 22, 4));
}

// Bytes the upload reads for these sides: padded rows, none for an empty side.
inline unsigned __int128 RowBytes(std::int32_t w, std::int32_t h) {
    if (w <= 0 || h <= 0)
        return 0;
    return static_cast<unsigned __int128>((std::uint64_t(w) * 3 + 3) / 4 * 4) * std::uint64_t(h);
}

// Whether some driver could take these sides: its four-byte copy of the rows
// within a signed 32-bit byte count. The reader owes the rows only for these.
inline bool DriverCouldTake(std::int32_t w, std::int32_t h) {
    return w <= 0 || h <= 0 || std::uint64_t(w) * 4 * std::uint64_t(h) <= 0x7FFFFFFF;
}

// The file's sides are ones some driver could take, and their rows lie more
// than the reader's allowance beyond the bytes the file holds from its pixel
// offset: the read fails, saying "Texture loading failed", before any memory.
inline bool FileRowsUnheld(const std::uint8_t* d, std::size_t n) {
    if (n < kHeaders || d[0] != 'B' || d[1] != 'M' || FileWrongDepth(d, n))
        return false;
    const std::uint32_t offBits = Le(d + 10, 4);
    const auto count = static_cast<std::int32_t>(Le(d + 2, 4) - offBits);
    const std::uint64_t held = n > offBits ? n - offBits : 0;
    return count > 0 && DriverCouldTake(Width(d), Height(d)) &&
           RowBytes(Width(d), Height(d)) > held + kMostUnheldBytes;
}

// The messages a load owes, from how it ended: a bit count other than 24 says
// so (and leaves no texture); rows the file does not hold say that the load
// failed (and leave the texture as it was); a read that failed otherwise says
// nothing; an upload that failed, leaving a name without a picture, says so
// once.
inline std::vector<std::u16string> MessagesDue(bool wrongDepth, bool rowsUnheld, bool named,
                                               bool ok) {
    if (wrongDepth)
        return {kOnly24};
    if (rowsUnheld || (named && !ok))
        return {kUploadFailed};
    return {};
}

} // namespace oracle
