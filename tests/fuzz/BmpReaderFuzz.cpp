// libFuzzer target for the reader's two sources. Each input is written as a
// file and read back, and its bytes after the first 14 are read as a bitmap
// resource. Either read fails with no block, or hands back a block that covers
// every row the upload will read; a message comes exactly when the bit count
// is read and is not 24.
#include "fuzz/Oracle.h"

#include "image/BmpReader.h"
#include "platform/MessageBox.h"
#include "platform/Resource.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
std::string g_path;
std::u16string g_widePath;
int g_messages = 0;
ResourceBytes g_resource;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

void CheckBlock(bool ok, std::int32_t w, std::int32_t h, const CPixelBlock& block) {
    Check(ok == bool(block));
    if (!ok)
        return;
    Check(block.Size() >= oracle::RowBytes(w, h));
    // Readable to its last byte, as the upload reads it.
    if (block.Size() > 0) {
        volatile unsigned char last = block.Data()[block.Size() - 1];
        (void)last;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    char dir[] = "/tmp/velmora-fuzz-XXXXXX";
    if (!mkdtemp(dir))
        std::abort();
    g_path = std::string(dir) + "/input.bmp";
    g_widePath.assign(g_path.begin(), g_path.end());
    SetMessageRecorder([](std::u16string_view text) {
        Check(text == u"Onlys supports 24 bit BMPs");
        ++g_messages;
    });
    SetResourceOverride([](std::string_view type, int, ResourceBytes& out) {
        out = g_resource;
        return type == RT_BITMAP;
    });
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
    g_messages = 0;
    bool ok = CBmpReader().ReadFromFile(g_widePath, width, height, block);
    CheckBlock(ok, width, height, block);
    Check(g_messages == (oracle::FileWrongDepth(data, size) ? 1 : 0));

    // The same bytes less a file header, as a built-in bitmap; a copy of
    // exactly its size, so that reading past it is caught.
    const std::size_t resourceSize = size > oracle::kFileHeader ? size - oracle::kFileHeader : 0;
    const std::vector<std::uint8_t> resource(data + (size - resourceSize), data + size);
    g_resource = {resource.data(), resourceSize};
    g_messages = 0;
    ok = CBmpReader().ReadFromResource(129, width, height, block);
    CheckBlock(ok, width, height, block);
    Check(g_messages == (oracle::ResourceWrongDepth(data, size) ? 1 : 0));
    if (ok)
        Check(block.Size() <= resourceSize - 40 &&
              std::memcmp(block.Data(), resource.data() + 40, block.Size()) == 0);
    return 0;
}
