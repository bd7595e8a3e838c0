// libFuzzer target: each input is written as a file and read back; the reader
// must either fail with no block or hand back a block that covers every row the
// upload will read for the size it reports.
#include "image/BmpReader.h"
#include "platform/MessageBox.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string g_path;
std::u16string g_widePath;
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/velmora-fuzz-XXXXXX";
    if (!mkdtemp(dir))
        std::abort();
    g_path = std::string(dir) + "/input.bmp";
    g_widePath.assign(g_path.begin(), g_path.end());
    SetMessageRecorder([](std::u16string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(g_path.c_str(), "wb");
    if (!file)
        std::abort();
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    std::int32_t width = 0, height = 0;
    CPixelBlock block;
    const bool ok = CBmpReader().ReadFromFile(g_widePath, width, height, block);
    if (!ok && block)
        std::abort();
    if (ok && (!block || block.Size() < BytesUploadReads(width, height)))
        std::abort();
    // The block must be readable to its last byte, as the upload reads it.
    if (ok && block.Size() > 0) {
        volatile unsigned char last = block.Data()[block.Size() - 1];
        (void)last;
    }
    return 0;
}
