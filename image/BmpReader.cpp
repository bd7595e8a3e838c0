#include "image/BmpReader.h"

#include "gl/Texture.h"
#include "image/LittleEndian.h"
#include "image/LoadMessages.h"
#include "platform/MessageBox.h"
#include "platform/RegularFile.h"
#include "platform/Resource.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr std::uint16_t kSignature = 0x4D42; // "BM"
constexpr std::uint16_t kSupportedBitCount = 24;

struct FileHeader {
    std::uint16_t type;
    std::uint32_t size;
    std::uint32_t offBits;
};
FileHeader ParseFileHeader(const unsigned char* p) {
    return {LittleEndian16(p), LittleEndian32(p + 2), LittleEndian32(p + 10)};
}

struct InfoHeader {
    std::int32_t width;
    std::int32_t height;
    std::uint16_t bitCount;
};
InfoHeader ParseInfoHeader(const unsigned char* p) {
    return {static_cast<std::int32_t>(LittleEndian32(p + 4)),
            static_cast<std::int32_t>(LittleEndian32(p + 8)), LittleEndian16(p + 14)};
}

// The file header, if the file holds one: one too short for it, or without
// its "BM", is not a bitmap.
bool ReadFileHeader(const CRegularFile& file, FileHeader& fh) {
    unsigned char bytes[kFileHeaderSize];
    if (file.ReadAt(0, bytes, kFileHeaderSize) != kFileHeaderSize)
        return false;
    fh = ParseFileHeader(bytes);
    return fh.type == kSignature;
}

// Pixel byte count, as a signed 32-bit difference.
std::int32_t PixelCount(const FileHeader& fh) {
    return static_cast<std::int32_t>(fh.size - fh.offBits);
}

// Both headers, if the file holds them and claims pixels: without them it is
// not a bitmap. Only the first 40 bytes of the info header are read, whatever
// its size.
bool ReadHeaders(const CRegularFile& file, FileHeader& fh, InfoHeader& ih) {
    if (!ReadFileHeader(file, fh) || PixelCount(fh) <= 0)
        return false;
    unsigned char infoHeader[kInfoHeaderSize];
    if (file.ReadAt(kFileHeaderSize, infoHeader, kInfoHeaderSize) != kInfoHeaderSize)
        return false;
    ih = ParseInfoHeader(infoHeader);
    return true;
}

std::uint64_t Magnitude(std::int32_t side) {
    return side < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(std::int64_t{side})
                    : static_cast<std::uint64_t>(side);
}

// The bytes from an offset to the end of a file; 0 if unknown.
std::uint64_t BytesFrom(const CRegularFile& file, std::uint64_t offset) {
    const std::uint64_t size = file.Size();
    return size <= offset ? 0 : size - offset;
}

} // namespace

bool CBmpReader::ReadFromFile(std::u16string_view path, std::int32_t& width, std::int32_t& height,
                              CPixelBlock& pixels) {
    // A failure hands back no picture.
    width = 0;
    height = 0;
    pixels.Reset();

    // Open; a missing or unreadable file, or no regular file, fails silently.
    CRegularFile file;
    if (!file.Open(path))
        return false;

    // Both headers and a positive pixel count, or it is not a bitmap.
    FileHeader fh{};
    InfoHeader ih{};
    if (!ReadHeaders(file, fh, ih))
        return false;
    const std::int32_t count = PixelCount(fh);
    if (ih.bitCount != kSupportedBitCount) {
        AfxMessageBox(kOnly24Bit);
        return false;
    }

    // Size, sign included.
    width = ih.width;
    height = ih.height;

    // The block: the file's count, or the rows the upload reads if that is
    // more, never more than kMostUnheldBytes beyond what the file holds, so
    // that a few bytes cannot claim the machine's memory and the answer is the
    // same whatever memory it has. Rows past that are refused before any
    // memory is taken. A size no driver could take is refused by the upload
    // before it reads a byte, so its rows are never reserved. A block that
    // still cannot be had is a load that failed, and says so.
    const std::uint64_t held = BytesFrom(file, fh.offBits);
    const std::uint64_t bound = held + kMostUnheldBytes;
    const std::uint64_t rows =
        AnyDriverCouldTake(width, height) ? BytesUploadReads(width, height) : 0;
    if (rows > bound) {
        width = 0;
        height = 0;
        AfxMessageBox(kLoadFailed);
        return false;
    }
    const std::uint64_t size =
        std::max(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), bound), rows);
    if (size > std::numeric_limits<std::size_t>::max() / 2 || !pixels.Allocate(size)) {
        AfxMessageBox(kLoadFailed);
        return false;
    }

    // Pixels from bfOffBits, the count of them as one read takes them: what
    // the file does not supply, or a read error leaves unread, stays zero, and
    // the count read is not a failure. What the file holds is read on the
    // threads that commit it (a read error ends only its own slice); what it
    // lacks stays lazy, and a file grown since is read on to the count.
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(count), size));
    const auto inFile = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, held));
    pixels.Fill(inFile, [&](std::size_t from, std::size_t length) {
        file.ReadAt(fh.offBits + from, pixels.Data() + from, length);
    });
    file.ReadAt(fh.offBits + inFile, pixels.Data() + inFile, wanted - inFile);
    return true;
}

CBmpReader::FileCheck CBmpReader::CheckFile(std::u16string_view path, std::string& systemWords) {
    systemWords.clear();
    CRegularFile file;
    if (!file.Open(path)) {
        systemWords = file.Refusal();
        return systemWords.empty() ? FileCheck::NotRegularFile : FileCheck::CannotOpen;
    }
    FileHeader fh{};
    InfoHeader ih{};
    return ReadHeaders(file, fh, ih) ? FileCheck::Usable : FileCheck::NotBmp;
}

bool CBmpReader::ReadFromResource(int resourceId, std::int32_t& width, std::int32_t& height,
                                  CPixelBlock& pixels) {
    // A failure hands back no picture.
    width = 0;
    height = 0;
    pixels.Reset();

    // Look the bitmap up; its bytes must at least hold the info header.
    ResourceBytes resource;
    if (!FindResourceBytes(RT_BITMAP, resourceId, resource) || resource.size < kInfoHeaderSize)
        return false;

    // Info header at the start, rows 40 bytes on.
    const InfoHeader ih = ParseInfoHeader(resource.data);
    if (ih.bitCount != kSupportedBitCount) {
        AfxMessageBox(kOnly24Bit);
        return false;
    }

    // Size and byte count. Unpadded rows: only a bitmap whose rows are a
    // multiple of 4 bytes, and whose bytes hold them all, can be copied as the
    // upload will read it. The count is worked out from the sides' magnitudes,
    // so that no header can overflow it, and a negative count is refused.
    const std::uint64_t across = Magnitude(ih.width), down = Magnitude(ih.height);
    const bool negative = across != 0 && down != 0 && (ih.width < 0) != (ih.height < 0);
    const std::uint64_t available = (resource.size - kInfoHeaderSize) / 3;
    if (negative || across * 3 % 4 != 0 || (down != 0 && across > available / down))
        return false;
    const std::uint64_t count = across * down * 3;
    width = ih.width;
    height = ih.height;

    // The block, and the rows copied into it.
    if (!pixels.Allocate(static_cast<std::size_t>(count))) {
        AfxMessageBox(kLoadFailed);
        return false;
    }
    std::copy_n(resource.data + kInfoHeaderSize, count, pixels.Data());
    return true;
}
