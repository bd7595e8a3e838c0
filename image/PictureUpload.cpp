#include "image/PictureUpload.h"

#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "image/LoadMessages.h"
#include "platform/MessageBox.h"

namespace {

// Reads with one of the reader's two sources, then uploads. A read failure has
// already said what it had to say; the block goes when this returns.
template <typename Read> bool ReadAndUpload(Read read, CTexture& texture) {
    CBmpReader reader;
    std::int32_t width = 0, height = 0;
    CPixelBlock pixels;
    if (!read(reader, width, height, pixels))
        return false;
    if (!texture.Upload(width, height, pixels.Data())) {
        AfxMessageBox(kLoadFailed);
        return false;
    }
    return true;
}

} // namespace

bool LoadResourceIntoTexture(int resourceId, CTexture& texture) {
    return ReadAndUpload(
        [resourceId](CBmpReader& reader, std::int32_t& w, std::int32_t& h, CPixelBlock& block) {
            return reader.ReadFromResource(resourceId, w, h, block);
        },
        texture);
}

bool LoadFileIntoTexture(std::u16string path, CTexture& texture) {
    return ReadAndUpload(
        [&path](CBmpReader& reader, std::int32_t& w, std::int32_t& h, CPixelBlock& block) {
            return reader.ReadFromFile(path, w, h, block);
        },
        texture);
}
