#include "platform/qt/DroppedFiles.h"

#include "platform/posix/FileUri.h"
#include "platform/posix/PathBytes.h"
#include "platform/qt/DragSourceList.h"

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
    std::vector<std::u16string> files;
    bool refused = false;
    std::size_t at = 0;
    // Judges the entries whole so far, from where the last call stopped; true
    // while the list is wanted further.
    const auto judge = [&](std::string_view list, bool end) {
        const std::string_view entries = end ? list : list.substr(0, list.rfind('\n') + 1);
        std::string_view uri;
        std::string bytes;
        while (!refused && files.size() < kFilesThatCount && NextUri(entries, at, uri)) {
            struct stat info {};
            if (!LocalFileBytes(uri, bytes) ||
                (stat(bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode)))
                refused = true;
            else
                files.push_back(PathFromBytes(bytes));
        }
        return !refused && files.size() < kFilesThatCount;
    };
    // From the dragging program itself, only as far as needed; the toolkit's
    // data, whole, where no program on the display gives it.
    switch (ReadDragList(judge)) {
    case DragList::kNone: {
        const QByteArray list = data->data(QLatin1String(kUriList));
        judge(std::string_view(list.constData(), static_cast<std::size_t>(list.size())), true);
        break;
    }
    case DragList::kRead:
        break;
    case DragList::kBroken:
        return {};
    }
    if (refused)
        return {};
    return files;
}

POINT PointOf(const QDropEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}
