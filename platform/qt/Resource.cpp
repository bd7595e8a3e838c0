#include "platform/Resource.h"
#include "platform/common/TestHooks.h"

#include "tables/StringTable.h"

#include <QFile>
#include <QResource>
#include <QString>
#include <QtGlobal>

#include <utility>

// The resources are compiled into this static library: naming their start-up
// here is what links them into the program.
static bool RegisterResources() {
    Q_INIT_RESOURCE(velmora_res);
    return true;
}

namespace {
constexpr std::size_t kBmpFileHeaderSize = 14;
} // namespace

bool FindResourceBytes(std::string_view type, int id, ResourceBytes& out) {
    out = {};
    if (ResourceOverridden(type, id, out))
        return out.data != nullptr;

    // Once for the process, not per application object: the bytes handed out
    // are the program's own, there for as long as it runs.
    static const bool registered = RegisterResources();
    (void)registered;
    // Resources are embedded uncompressed, so their bytes can be handed out in place.
    QResource resource(QStringLiteral(":/%1/%2").arg(QString::fromLatin1(type)).arg(id));
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression)
        return false;
    out.data = resource.data();
    out.size = static_cast<std::size_t>(resource.size());
    if (type == RT_BITMAP) {
        // A bitmap resource is a BMP file without its file header, as a resource
        // compiler stores it.
        if (out.size < kBmpFileHeaderSize) {
            out = {};
            return false;
        }
        out.data += kBmpFileHeaderSize;
        out.size -= kBmpFileHeaderSize;
    }
    return out.data != nullptr;
}

std::u16string LoadResourceString(int id) {
    const char16_t* text = FindStringResource(id);
    return text ? std::u16string(text) : std::u16string();
}
