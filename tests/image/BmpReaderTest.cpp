#include "support/BmpFile.h"
#include "support/ChildResult.h"
#include "support/Messages.h"
#include "support/PeakMemory.h"
#include "support/Seams.h"
#ifndef _WIN32
#include "support/posix/AddressSpace.h"
#endif

#include "fuzz/Oracle.h"

#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "platform/Resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <ostream>

namespace {

struct ReadResult {
    bool ok;
    std::int32_t width, height;
    CPixelBlock block;
    std::vector<std::u16string> messages;
};

ReadResult ReadFile(const std::u16string& path) {
    // Exists before the read so that it catches the reader's messages, which are copied out before
    // it goes away.
    MessageLog log;
    ReadResult r{};
    r.ok = CBmpReader().ReadFromFile(path, r.width, r.height, r.block);
    r.messages = log.texts;
    return r;
}

// The reader's promise to the upload, whatever the file says: the rows of
// every size that some driver could take (the upload refuses the others
// before it reads).
void ExpectBlockCoversRows(const ReadResult& r) {
    if (!r.ok) {
        EXPECT_FALSE(r.block);
        return;
    }
    ASSERT_TRUE(r.block);
    // Sides beyond this limit carry no promise about the block's size: HugeSides below yields a
    // block of 3 bytes.
    if (oracle::DriverCouldTake(r.width, r.height)) {
        EXPECT_GE(r.block.Size(), BytesUploadReads(r.width, r.height));
    }
}

struct FileCase {
    const char* name;
    BmpFile file;
    bool ok;
    std::size_t messages;
    std::size_t blockSize;     // when ok
    std::size_t bytesFromFile; // leading block bytes that equal the file's pixel bytes
    bool sidesKept = false;    // a failed allocation leaves width and height filled in
};
// GoogleTest finds this overload by name and prints the case's name instead of its raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes a plain function pointer, so the lambdas passed in cannot capture; each changes a fresh
// default file.
BmpFile With(void (*bend)(BmpFile&)) {
    BmpFile f;
    bend(f);
    return f;
}

class ReaderFiles : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReaderFiles, ResultMessageAndBlock) {
    const FileCase& c = GetParam();
    TempFiles files;
    const std::vector<unsigned char> bytes = c.file.Bytes();
    const ReadResult r = ReadFile(files.Write("case.bmp", bytes));

    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.messages.size(), c.messages);
    // The 24-bit message is the one text the reader may show here, whatever the case.
    for (const auto& m : r.messages)
        EXPECT_EQ(m, kOnly24);
    ExpectBlockCoversRows(r);
    if (!r.ok) {
        EXPECT_EQ(r.width, c.sidesKept ? c.file.width : 0);
        EXPECT_EQ(r.height, c.sidesKept ? c.file.height : 0);
        return;
    }
    EXPECT_EQ(r.width, c.file.width);
    EXPECT_EQ(r.height, c.file.height);
    ASSERT_EQ(r.block.Size(), c.blockSize);
    const std::size_t from = static_cast<std::size_t>(c.file.offBits);
    // Guards the comparison below against a wrong table entry. When the offset lies past the end,
    // as with 5000, only a count of 0 passes.
    ASSERT_LE(from + c.bytesFromFile, std::max(from, bytes.size()));
    if (c.bytesFromFile > 0) {
        EXPECT_EQ(std::memcmp(r.block.Data(), bytes.data() + from, c.bytesFromFile), 0);
    }
    // What the file did not supply must be zero, not leftover memory, since an upload would show
    // it as pixels.
    for (std::size_t i = c.bytesFromFile; i < r.block.Size(); ++i)
        ASSERT_EQ(r.block.Data()[i], 0) << "byte " << i << " not supplied by the file";
}

// 3 x 2 pixels: rows of 9 bytes padded to 12, 24 pixel bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, ReaderFiles,
    ::testing::Values(
        FileCase{"Standard", BmpFile{}, true, 0, 24, 24},
        FileCase{"LargerInfoHeader", With([](BmpFile& f) {
                     f.infoSize = 124;
                     f.offBits = 138;
                 }),
                 true, 0, 24, 24},
        FileCase{"GapBeforePixels", With([](BmpFile& f) {
                     f.gap = 10;
                     f.offBits = 64;
                 }),
                 true, 0, 24, 24},
        FileCase{"EightBit", With([](BmpFile& f) { f.bitCount = 8; }), false, 1, 0, 0},
        FileCase{"ThirtyTwoBit", With([](BmpFile& f) { f.bitCount = 32; }), false, 1, 0, 0},
        FileCase{"NoSignature", With([](BmpFile& f) { f.type = 0x4D43; }), false, 0, 0, 0},
        FileCase{"SizeEqualsOffset", With([](BmpFile& f) { f.size = 54; }), false, 0, 0, 0},
        FileCase{"SizeBelowOffset", With([](BmpFile& f) { f.size = 20; }), false, 0, 0, 0},
        FileCase{"ShorterThanHeaders", With([](BmpFile& f) { f.truncateTo = 40; }), false, 0, 0, 0},
        FileCase{"EightBitShorterThanHeaders", With([](BmpFile& f) {
                     f.bitCount = 8;
                     f.truncateTo = 53;
                 }),
                 false, 0, 0, 0},
        FileCase{"PixelsShorterThanCount", With([](BmpFile& f) { f.truncateTo = 54 + 10; }), true,
                 0, 24, 10},
        // A block large enough to be mapped, and filled from more than one thread.
        FileCase{"LargePixelsShorterThanCount", With([](BmpFile& f) {
                     f.width = 4096;
                     f.height = 3072;
                     f.pixels = BmpFile::CountingRows(4096, 3072);
                     f.truncateTo = 54 + (34 << 20) + 5;
                 }),
                 true, 0, 36 << 20, (34 << 20) + 5},
        // Read on four threads at once, the last slice shorter than the others.
        FileCase{"LargeReadInFourSlices", With([](BmpFile& f) {
                     f.width = 5462;
                     f.height = 4099;
                     f.pixels = BmpFile::CountingRows(5462, 4099);
                 }),
                 true, 0, 16388 * 4099, 16388 * 4099},
        // A mapped block whose declared count ends inside a page, the file
        // holding rows past it: only the count comes from the file.
        FileCase{"MappedCountEndsInsideAPage", With([](BmpFile& f) {
                     f.width = 1024;
                     f.height = 1024;
                     f.pixels = BmpFile::CountingRows(1024, 1024);
                     f.size = 54 + (2 << 20) + 1234;
                 }),
                 true, 0, 3072 * 1024, (2 << 20) + 1234},
        FileCase{"OffsetPastTheEnd", With([](BmpFile& f) {
                     f.offBits = 5000;
                     f.size = 5024;
                 }),
                 true, 0, 24, 0},
        FileCase{"SizeTooSmallForRows", With([](BmpFile& f) { f.size = 54 + 4; }), true, 0, 24, 4},
        FileCase{"CountLargerThanRows", With([](BmpFile& f) { f.size = 54 + 100; }), true, 0, 100,
                 24},
        FileCase{"TopDown", With([](BmpFile& f) {
                     f.height = -2;
                     f.pixels = BmpFile::CountingRows(3, 2);
                 }),
                 true, 0, 24, 24},
        FileCase{"WidthZero", With([](BmpFile& f) {
                     f.width = 0;
                     f.pixels = {1, 2, 3, 4};
                 }),
                 true, 0, 4, 4},
        // No driver could take it: no memory is reserved for its rows, and
        // the upload refuses it as it would on any machine.
        FileCase{"HugeSides", With([](BmpFile& f) {
                     f.width = 0x7FFFFFFF;
                     f.height = 0x7FFFFFFF;
                     f.pixels = {1, 2, 3};
                 }),
                 true, 0, 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BmpReader, UnopenableFileFailsSilently) {
    TempFiles files;
    const ReadResult r = ReadFile(files.Path("missing.bmp"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.messages.empty());
    EXPECT_FALSE(r.block);
}

TEST(BmpReader, WidePathIsConvertedForTheFileSystem) {
    TempFiles files;
    // Holds one character beyond ASCII and one that takes two UTF-16 units, so a conversion unit
    // by unit would miss the file.
    const std::u16string path = files.Write("Bild \u00e4 \U0001F305.bmp", BmpFile{}.Bytes());
    // Makes sure the path still has the special character, or the test would prove nothing.
    ASSERT_NE(path.find(u'\u00e4'), std::u16string::npos);
    const ReadResult r = ReadFile(path);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.width, 3);
}

// What a file claims beyond the bytes it holds: the block never passes them
// by more than the allowance for a picture cut short, and rows past that fail
// the read at once, with the message of a load that failed and nothing held.
// Rows of 4096 bytes (1365 pixels); the file holds two of them.
TEST(BmpReader, BlockStaysWithinWhatTheFileHolds) {
    constexpr std::int32_t kAllowedRows = static_cast<std::int32_t>(kMostUnheldBytes / 4096);
    const struct {
        const char* name;
        std::int32_t width, height;
        std::int64_t size; // bfSize; -1: as the file holds
        bool ok;
        std::size_t blockSize;
    } cases[] = {
        {"RowsAtTheAllowance", 1365, 2 + kAllowedRows, -1, true, 4096u * (2 + kAllowedRows)},
        {"OneRowPastTheAllowance", 1365, 3 + kAllowedRows, -1, false, 0},
        {"HugeRowsOfATinyFile", 16000, 16000, -1, false, 0},
        {"CountClaiming2GiB", 1365, 2, 0x7FFFFFF0, true, 8192 + kMostUnheldBytes},
        {"CountClaiming2GiBOverSidesNoDriverTakes", 30000, 30000, 0x7FFFFFF0, true,
         8192 + kMostUnheldBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BmpFile f;
        f.width = c.width;
        f.height = c.height;
        f.size = c.size;
        f.pixels = BmpFile::CountingRows(1365, 2);
        TempFiles files;
        const long before = PeakResidentKiB();
        const ReadResult r = ReadFile(files.Write("claims.bmp", f.Bytes()));
        const long grown = PeakResidentKiB() - before;
        EXPECT_EQ(r.ok, c.ok);
        ExpectBlockCoversRows(r);
        if (!c.ok) {
            EXPECT_EQ(r.messages, std::vector{kUploadFailed});
            EXPECT_EQ(r.width, 0);
            EXPECT_EQ(r.height, 0);
            continue;
        }
        EXPECT_TRUE(r.messages.empty());
        ASSERT_EQ(r.block.Size(), c.blockSize);
        EXPECT_EQ(std::memcmp(r.block.Data(), f.pixels.data(), f.pixels.size()), 0);
        EXPECT_EQ(r.block.Data()[r.block.Size() - 1], 0);
        // What the file lacks is reserved, not committed.
        long allowed = 16 * 1024;
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer writes one shadow byte for every eight it hands out.
        allowed += static_cast<long>(r.block.Size() / 8 / 1024);
#endif
        EXPECT_LT(grown, allowed) << "KiB committed for a file of 8 KiB";
    }
}

// Not on Windows: Wine takes a job object's limit on committed memory and
// does not enforce it.
#ifndef _WIN32
// A block that cannot be had, with the address space limited to a little more
// than the process holds: the read fails with one message, and, as the only
// failure that does, leaves the sides filled in.
TEST(BmpReader, BlockThatCannotBeHadSaysTheLoadFailed) {
    TempFiles files;
    const std::u16string path =
        files.Write("large.bmp", BmpFile::Solid(4096, 4096, {200, 40, 40}).Bytes());
    const auto limitedRead = [&path] {
        LimitAddressSpaceTo(rlim_t{16} << 20);
        const ReadResult r = ReadFile(path);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.block);
        EXPECT_EQ(r.messages, std::vector{kUploadFailed});
        EXPECT_EQ(r.width, 4096);
        EXPECT_EQ(r.height, 4096);
    };
    EXPECT_EXIT((limitedRead(), ExitWithThisTestsResult()), ::testing::ExitedWithCode(0), "");
}
#endif

TEST(BmpReader, ReadsAFileWrittenByImageMagick) {
    // 5 x 3 pixels with a 124-byte header; pixel (x, y from the top) is
    // r = 50x + 10, g = 90y + 20, b = 30xy + 200.
    const std::u16string path =
        (std::filesystem::path(VELMORA_FIXTURES) / "imagemagick-v5-5x3.bmp").u16string();
    const ReadResult r = ReadFile(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.width, 5);
    EXPECT_EQ(r.height, 3);
    ASSERT_EQ(r.block.Size(), 48u);
    for (int row = 0; row < 3; ++row)
        for (int x = 0; x < 5; ++x) {
            const int y = 2 - row;
            const unsigned char* p = r.block.Data() + row * 16 + x * 3;
            EXPECT_EQ(p[0], (30 * x * y + 200) % 256);
            EXPECT_EQ(p[1], (90 * y + 20) % 256);
            EXPECT_EQ(p[2], (50 * x + 10) % 256);
        }
}

TEST(BmpReader, FuzzCorpusAndRegressionsKeepTheContract) {
    int files = 0;
    for (const char* folder : {VELMORA_FUZZ_CORPUS, VELMORA_REGRESSIONS}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_regular_file())
                continue;
            ++files;
            const ReadResult r = ReadFile(entry.path().u16string());
            SCOPED_TRACE(entry.path().filename().string());
            ExpectBlockCoversRows(r);
        }
    }
    EXPECT_GT(files, 0);
}

TEST(BmpReader, BuiltInPictures) {
    struct Case {
        int id, width, height;
        std::size_t bytes;
    };
    // Both widths give rows that need no padding: 480 * 3 * 316 = 455040 and 500 * 3 * 361 =
    // 541500.
    for (const Case c : {Case{129, 480, 316, 455040}, Case{130, 500, 361, 541500}}) {
        MessageLog log;
        std::int32_t w = -1, h = -1;
        CPixelBlock block;
        ASSERT_TRUE(CBmpReader().ReadFromResource(c.id, w, h, block));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(block.Size(), c.bytes);
        EXPECT_TRUE(log.texts.empty());
    }
}

// Bitmap resources made up by the tests, in the packed layout.
std::vector<unsigned char> g_resource;
// The answer points into g_resource instead of copying it, so the vector must not change while a
// read is using it.
bool MadeUpBitmap(std::string_view type, int id, ResourceBytes& out) {
    if (type != RT_BITMAP || id != 129)
        return false;
    out = {g_resource.data(), g_resource.size()};
    return true;
}

TEST(BmpReader, BadBitmapResourcesFailInsteadOfReadingPastThem) {
    struct Case {
        const char* name;
        BmpFile bitmap;
        std::int64_t keep; // bytes of the resource after its file header, -1 all
        bool ok;
        std::size_t messages;
    };
    // Fits has 4 * 3 * 2 = 24 bytes, just what the resource holds. The default width of 3 gives
    // rows of 9 bytes; the file reader takes them with padding, but as a resource they are
    // refused.
    const Case cases[] = {
        {"Fits", With([](BmpFile& f) { f.width = 4; }), -1, true, 0},
        {"RowsNotMultipleOf4", BmpFile{}, -1, false, 0},
        {"RowsShortOfTheCount", With([](BmpFile& f) { f.width = 4; }), 40 + 20, false, 0},
        {"ShorterThanInfoHeader", With([](BmpFile& f) { f.width = 4; }), 30, false, 0},
        {"EightBit", With([](BmpFile& f) {
             f.width = 4;
             f.bitCount = 8;
         }),
         -1, false, 1},
        // Sides whose byte count no 64-bit product holds, and signs that cancel.
        {"BothSidesMinimal", With([](BmpFile& f) {
             // Width times height is 2^62, and three bytes a pixel take that past the signed
             // 64-bit range.
             f.width = INT32_MIN;
             f.height = INT32_MIN;
         }),
         -1, false, 0},
        {"BothSidesMaximal", With([](BmpFile& f) {
             f.width = 0x7FFFFFFC;
             f.height = INT32_MAX;
         }),
         -1, false, 0},
        {"OneSideNegative", With([](BmpFile& f) {
             f.width = 4;
             f.height = -2;
             f.pixels = BmpFile::CountingRows(4, 2);
         }),
         -1, false, 0},
        {"BothSidesNegative", With([](BmpFile& f) {
             // The signs cancel in -4 * -2 * 3 = 24, so this is accepted, while a single negative
             // side is not.
             f.width = -4;
             f.height = -2;
             f.pixels = BmpFile::CountingRows(4, 2);
         }),
         -1, true, 0},
    };
    const ScopedResources madeUp(MadeUpBitmap);
    for (const Case& c : cases) {
        const auto bytes = c.bitmap.Bytes();
        // A resource starts at the info header, so the 14 bytes of the file header are left out.
        g_resource.assign(bytes.begin() + 14,
                          c.keep < 0 ? bytes.end() : bytes.begin() + 14 + c.keep);
        MessageLog log;
        std::int32_t w = 0, h = 0;
        CPixelBlock block;
        EXPECT_EQ(CBmpReader().ReadFromResource(129, w, h, block), c.ok) << c.name;
        EXPECT_EQ(log.texts.size(), c.messages) << c.name;
        EXPECT_EQ(bool(block), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(block.Size(), 24u);
            // The pixels follow the 40-byte info header directly.
            EXPECT_EQ(std::memcmp(block.Data(), g_resource.data() + 40, 24), 0);
        }
    }
}

} // namespace
