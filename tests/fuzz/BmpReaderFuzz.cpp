// libFuzzer target for the reader's two sources. Each input is written as a
// file and read back, and its bytes after the first 14 are read as a bitmap
// resource. Either read fails with no block, or hands back a block that covers
// every row the upload will read; a message comes exactly when the bit count
// is read and is not 24, or when a file's rows lie far beyond what it holds.
#include "fuzz/FuzzInput.h"
#include "fuzz/Oracle.h"
#include "support/Messages.h"
#include "support/Seams.h"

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
std::vector<std::u16string> g_messages;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

void CheckBlock(bool ok, std::int32_t w, std::int32_t h, const CPixelBlock& block) {
    Check(ok == bool(block));
    if (!ok)
        return;
    Check(!oracle::DriverCouldTake(w, h) || block.Size() >= oracle::RowBytes(w, h));
    // Readable to its last byte, as the upload reads it.
    if (block.Size() > 0) {
        volatile unsigned char last = block.Data()[block.Size() - 1];
        (void)last;
    }
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::Get();
    static const ScopedMessageRecorder messages(
        [](std::u16string_view text) { g_messages.emplace_back(text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput& input = FuzzInput::Get();
    input.Present(data, size);

    std::int32_t width = 0, height = 0;
    CPixelBlock block;
    g_messages.clear();
    bool ok = CBmpReader().ReadFromFile(input.Path(), width, height, block);
    CheckBlock(ok, width, height, block);
    Check(g_messages == oracle::MessagesDue(oracle::FileWrongDepth(data, size),
                                            oracle::FileRowsUnheld(data, size), false, true));

    // The same bytes less a file header, as a built-in bitmap.
    g_messages.clear();
    ok = CBmpReader().ReadFromResource(129, width, height, block);
    CheckBlock(ok, width, height, block);
    Check(g_messages ==
          oracle::MessagesDue(oracle::ResourceWrongDepth(data, size), false, false, true));
    const std::vector<std::uint8_t>& resource = input.Resource();
    if (ok)
        Check(block.Size() <= resource.size() - 40 &&
              std::memcmp(block.Data(), resource.data() + 40, block.Size()) == 0);
    return 0;
}
