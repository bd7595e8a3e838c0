#include "platform/FileOpen.h"

#include <QFile>
#include <QString>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode) {
    const QByteArray name =
        QFile::encodeName(QString::fromUtf16(path.data(), static_cast<qsizetype>(path.size())));
    // A name with an embedded NUL would open some other file.
    if (name.isEmpty() || name.contains('\0'))
        return nullptr;
    return std::fopen(name.constData(), mode);
}
