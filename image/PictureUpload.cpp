#include "image/PictureUpload.h"

#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "platform/MessageBox.h"

namespace {

constexpr char16_t kUploadFailed[] = u"Texture loading failed";

// The block is released when this returns, whatever the upload did.
bool UploadBlock(std::int32_t width, std::int32_t height, CPixelBlock pixels, CTexture& texture) {
    if (!texture.Upload(width, height, pixels.Data())) {
        AfxMessageBox(kUploadFailed);
        return false;
    }
    return true;
}

} // namespace

bool LoadResourceIntoTexture(int resourceId, CTexture& texture) {
    CBmpReader reader;
    std::int32_t width = 0, height = 0;
    CPixelBlock pixels;
    if (!reader.ReadFromResource(resourceId, width, height, pixels))
        return false;
    return UploadBlock(width, height, std::move(pixels), texture);
}

bool LoadFileIntoTexture(std::u16string path, CTexture& texture) {
    CBmpReader reader;
    std::int32_t width = 0, height = 0;
    CPixelBlock pixels;
    if (!reader.ReadFromFile(path, width, height, pixels))
        return false;
    return UploadBlock(width, height, std::move(pixels), texture);
}
