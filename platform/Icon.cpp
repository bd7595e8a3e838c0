/*
 * Decodes an icon group resource with Qt's ICO reader into one icon holding its readable images,
 * and keeps it in a function-local map that owns it, so later calls with the same identifier
 * return the same pointer.
 */
#include "platform/Icon.h"
#include "platform/QtHandles.h"
#include "platform/Resource.h"

#include <QBuffer>
#include <QImageReader>

#include <map>
#include <memory>

namespace {
constexpr int kSystemIconSize = 32;
} // namespace

HICON LoadAppIcon(int resourceId) {
    static std::map<int, std::unique_ptr<PlatformIcon>> icons;
    if (auto found = icons.find(resourceId); found != icons.end())
        return found->second.get();

    ResourceBytes bytes;
    if (!FindResourceBytes(RT_GROUP_ICON, resourceId, bytes))
        return nullptr;
    // Wraps the resource bytes without copying them, which relies on their staying valid while the
    // reader runs.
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
            icon->icon.addPixmap(QPixmap::fromImage(image));
    }
    // A failure is not stored, so the next call with this identifier looks up and decodes again.
    if (icon->icon.isNull())
        return nullptr;
    return icons.emplace(resourceId, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? kSystemIconSize : 0;
}
