/*
 * Extracts the file paths and the point from a drag for DialogWindow, which takes an empty list as
 * a refusal.
 */
#include "platform/qt/DroppedFiles.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

std::vector<std::u16string> LocalFiles(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    std::vector<std::u16string> files;
    for (const QUrl& url : data->urls()) {
        // A file of another host names a path here that is not that file.
        const bool local =
            url.isLocalFile() && (url.host().isEmpty() || url.host() == QLatin1String("localhost"));
        const QString path = local ? url.toLocalFile() : QString();
        // One unsuitable entry empties the whole list: two files and a folder give none, not two.
        // A path that does not exist is no folder and passes.
        if (path.isEmpty() || QFileInfo(path).isDir())
            return {};
        files.push_back(path.toStdU16String());
    }
    return files;
}

POINT PointOf(const QDropEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}
