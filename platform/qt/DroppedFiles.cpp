#include "platform/qt/DroppedFiles.h"

#include "platform/posix/FileUri.h"
#include "platform/posix/PathBytes.h"

#include <QDropEvent>
#include <QMimeData>

#include <sys/stat.h>

#include <string_view>

namespace {
constexpr char kUriList[] = "text/uri-list";
// The two pictures; files after them are not looked at.
constexpr std::size_t kFilesThatCount = 2;
} // namespace

std::vector<std::u16string> LocalFiles(const QMimeData* data) {
    if (!data || !data->hasFormat(QLatin1String(kUriList)))
        return {};
    const QByteArray list = data->data(QLatin1String(kUriList));
    const std::string_view entries(list.constData(), static_cast<std::size_t>(list.size()));
    std::vector<std::u16string> files;
    std::size_t at = 0;
    std::string_view uri;
    std::string bytes;
    while (files.size() < kFilesThatCount && NextUri(entries, at, uri)) {
        struct stat info {};
        if (!LocalFileBytes(uri, bytes) ||
            (stat(bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
            return {};
        files.push_back(PathFromBytes(bytes));
    }
    return files;
}

POINT PointOf(const QDropEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}
