// Reads an uncompressed 24-bit Windows bitmap, from a file or a built-in
// resource, into width, height and a block of bottom-up B, G, R rows, unchanged.
//
// Whatever a file claims, the block handed back holds at least
// height * padded row length bytes for the width and height handed back, so a
// texture upload never reads past it; only for a size that no driver could
// take (which the upload refuses unread) does it hold just what the file claims.
// A file's block is never more than kMostUnheldBytes beyond the bytes the file
// holds from its pixel offset: rows past that fail the read, with the same
// message as a block that cannot be had, before any memory is taken.
#pragma once

#include "image/PixelBlock.h"

#include <cstdint>
#include <string>
#include <string_view>

// Room for a picture cut short (a download that stopped): its missing rows
// read as black.
inline constexpr std::uint64_t kMostUnheldBytes = std::uint64_t{64} << 20;

class CBmpReader {
  public:
    // What the checks ReadFromFile makes before it looks at the bit depth say
    // of a file: it opens as a regular file, holds both BMP headers and
    // claims a positive pixel count.
    enum class FileCheck { Usable, CannotOpen, NotRegularFile, NotBmp };
    // CannotOpen comes with the system's words for why in systemWords.
    static FileCheck CheckFile(std::u16string_view path, std::string& systemWords);

    bool ReadFromFile(std::u16string_view path, std::int32_t& width, std::int32_t& height,
                      CPixelBlock& pixels);
    bool ReadFromResource(int resourceId, std::int32_t& width, std::int32_t& height,
                          CPixelBlock& pixels);
};
