// The reader's speed on Windows, against the plainest read the system offers
// (CreateFileW, ReadFile into malloc), both measured in the same run on the
// same 8192 x 8192 picture, read from the file cache. A figure, not a verdict.
//
//   reader_bench.exe      prints: reader ... ratio ...
#include "platform/win32/SystemApi.h"

#include "image/BmpReader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

constexpr int kSide = 8192;
constexpr int kRuns = 5;
constexpr std::size_t kHeaderBytes = 54;
// 8192 x 8192 x 3 is 201,326,592 bytes, which still fits the 32-bit count ReadFile takes; a larger
// kSide must keep within that.
constexpr std::size_t kPixelBytes = std::size_t{kSide} * kSide * 3;

using Clock = std::chrono::steady_clock;

// Best of several runs: the least disturbed by other work on the machine.
double BestMs(const std::function<void()>& run) {
    // Starts above any real time, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = Clock::now();
        run();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

std::filesystem::path WritePicture() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "velmora-bench.bmp";
    std::array<unsigned char, kHeaderBytes> header{'B', 'M'};
    // Copied byte by byte because offsets such as 2 and 10 are not aligned for a 32-bit store; the
    // value lands in the machine's own order, which must be little-endian for a BMP.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(header.data() + at, &v, 4); };
    put32(2, static_cast<std::uint32_t>(kHeaderBytes + kPixelBytes));
    put32(10, kHeaderBytes);
    put32(14, 40);
    put32(18, kSide);
    // A positive height means the rows are stored bottom-up. Header fields not set here stay zero,
    // which for the compression field means plain pixels.
    put32(22, kSide);
    header[26] = 1;
    header[28] = 24;
    // A BMP row is padded to a multiple of 4 bytes; 8192 x 3 = 24576 already is one, so none is
    // added. Another kSide may need padding.
    std::vector<unsigned char> row(std::size_t{kSide} * 3);
    for (std::size_t i = 0; i < row.size(); ++i)
        row[i] = static_cast<unsigned char>(i * 7);
    // Without binary mode, each pixel byte of value 10 would gain a carriage return on Windows and
    // shift the rest.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(header.data()), header.size());
    for (int y = 0; y < kSide; ++y)
        out.write(reinterpret_cast<const char*>(row.data()),
                  static_cast<std::streamsize>(row.size()));
    // The stream closes on return, so the file is flushed before main reads it.
    return path;
}

} // namespace

int main() {
    const std::filesystem::path path = WritePicture();
    const std::u16string wide = path.u16string();

    const double ours = BestMs([&] {
        // Made inside the timed call, so each run pays for its own block and its release, as the
        // plain read does with malloc and free.
        CPixelBlock block;
        std::int32_t w = 0, h = 0;
        if (!CBmpReader().ReadFromFile(wide, w, h, block) || block.Size() != kPixelBytes)
            std::abort();
    });
    const double plain = BestMs([&] {
        const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            std::abort();
        ::SetFilePointer(file, kHeaderBytes, nullptr, FILE_BEGIN);
        auto* bytes = static_cast<unsigned char*>(std::malloc(kPixelBytes));
        DWORD read = 0;
        // ReadFile can succeed with fewer bytes than asked, so the count is checked too.
        if (!bytes || !::ReadFile(file, bytes, kPixelBytes, &read, nullptr) || read != kPixelBytes)
            std::abort();
        ::CloseHandle(file);
        std::free(bytes);
    });
    std::filesystem::remove(path);
    // The ratio is plain time over reader time: 40 ms against 20 ms prints 2.00x, and above 1 the
    // reader is faster.
    std::printf("%-8s %10.2f %s   %-28s %10.2f %s   ratio %6.2fx   (%s)\n", "reader", ours, "ms",
                "ReadFile into malloc", plain, "ms", plain / ours,
                "on Windows, 8192 x 8192; the Linux figure's target is >= 2x");
    return 0;
}
