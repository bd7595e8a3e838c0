#include "platform/Icon.h"
#include "platform/Resource.h"
#include "platform/qt/QtHandles.h"
#include "platform/qt/QtState.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {
constexpr int kSystemIconSize = 32;
constexpr std::size_t kDirectoryHeader = 6, kDirectoryEntry = 16, kInfoHeader = 40;

// The image's transparency mask, as the icon group stores it after the colour
// rows: Qt's reader leaves it out of the images without a palette, which
// then show black where the art is see-through. Applying it again to those
// it did mask changes nothing.
QImage WithMask(const QImage& image, const ResourceBytes& group, int index) {
    const std::size_t entry = kDirectoryHeader + kDirectoryEntry * static_cast<std::size_t>(index);
    if (group.size < entry + kDirectoryEntry)
        return image;
    const std::size_t offset = qFromLittleEndian<quint32>(group.data + entry + 12);
    if (offset > group.size || group.size - offset < kInfoHeader)
        return image;
    const unsigned char* info = group.data + offset;
    const int width = qFromLittleEndian<qint32>(info + 4);
    const int height = qFromLittleEndian<qint32>(info + 8) / 2;
    const int bits = qFromLittleEndian<quint16>(info + 14);
    std::size_t colours = qFromLittleEndian<quint32>(info + 32);
    if (colours == 0 && bits <= 8)
        colours = std::size_t{1} << bits;
    if (width != image.width() || height != image.height() || width <= 0 || height <= 0)
        return image;
    const std::size_t colourRow = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    const std::size_t mask = offset + kInfoHeader + colours * 4 + colourRow * height;
    if (mask > group.size || group.size - mask < maskRow * height)
        return image;
    QImage masked = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up; a set bit is a transparent pixel.
        const unsigned char* row = group.data + mask + maskRow * (height - 1 - y);
        auto* pixels = reinterpret_cast<QRgb*>(masked.scanLine(y));
        for (int x = 0; x < width; ++x)
            if (row[x / 8] & (0x80 >> (x % 8)))
                pixels[x] = qRgba(0, 0, 0, 0);
    }
    return masked;
}
} // namespace

HICON LoadAppIcon(int resourceId) {
    QtState* state = QtState::Current();
    if (!state)
        return nullptr;
    if (auto found = state->icons.find(resourceId); found != state->icons.end())
        return found->second.get();

    ResourceBytes bytes;
    if (!FindResourceBytes(RT_GROUP_ICON, resourceId, bytes))
        return nullptr;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data),
                                              static_cast<qsizetype>(bytes.size));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    auto icon = std::make_unique<PlatformIcon>();
    // Every image of the group, so that each size and depth picks its best match.
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon->icon.addPixmap(QPixmap::fromImage(WithMask(image, bytes, i)));
    }
    if (icon->icon.isNull())
        return nullptr;
    return state->icons.emplace(resourceId, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kSystemIconSize : 0;
}
