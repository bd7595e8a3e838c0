// libFuzzer target for the whole path from bytes to the driver: each input is
// loaded as a file and, less its first 14 bytes, as a built-in bitmap into a
// real texture of a real context on the X display, so that whatever sizes the
// reader hands back reach the upload. Every load ends in one of three ways,
// each with its own messages: a failed read (no texture, a message exactly for
// a bit count other than 24 and for rows the file does not hold), a failed
// upload (a texture name and one "Texture loading failed"), or the picture
// (its sides as the header gives them).
#include "fuzz/FuzzInput.h"
#include "fuzz/Oracle.h"
#include "support/Seams.h"

#include "gl/GLContext.h"
#include "gl/Texture.h"
#include "image/PictureUpload.h"
#include "platform/MessageBox.h"
#include "platform/Resource.h"
#include "platform/qt/QtHandles.h"

#include <GL/gl.h>
#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Stage {
    std::unique_ptr<QApplication> application;
    std::unique_ptr<QWidget> window;
    CGLContext context;
    CTexture texture;
};
Stage* g_stage = nullptr;
std::vector<std::u16string> g_messages;

void Check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "upload fuzz: %s\n", what);
        std::abort();
    }
}

// One load through the program's own call, judged against the bytes.
template <typename Load>
void Judge(Load load, bool wrongDepth, bool rowsUnheld, const std::uint8_t* header,
           bool haveHeader) {
    g_stage->texture.Release();
    g_messages.clear();
    const bool ok = load(g_stage->texture);
    Check(glGetError() == GL_NO_ERROR, "an error left pending");
    const GLuint name = g_stage->texture.GetId();
    Check(g_messages == oracle::MessagesDue(wrongDepth, rowsUnheld, name != 0, ok),
          "messages not as due");
    // A wrong bit count and every other failed read leave no texture.
    Check(!wrongDepth || name == 0, "a texture for a bit count other than 24");
    Check(!rowsUnheld || name == 0, "a texture for rows the file does not hold");
    Check(name != 0 || !ok, "a load that succeeded without a texture");
    if (ok) {
        Check(haveHeader, "a picture without headers");
        GLint w = -1, h = -1;
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        const bool empty = oracle::Width(header) == 0 || oracle::Height(header) == 0;
        Check(empty ? w * h == 0 : (w == oracle::Width(header) && h == oracle::Height(header)),
              "a picture of other sides than its header's");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "upload fuzz: needs an X display (run it under Xvfb)\n");
        std::exit(1);
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    g_stage = new Stage;
    g_stage->application = std::make_unique<QApplication>(*argc, *argv);
    g_stage->window = std::make_unique<QWidget>();
    g_stage->window->setFixedSize(16, 16);
    g_stage->window->show();
    QApplication::processEvents();
    // A harness without a context would judge nothing.
    Check(g_stage->context.Create(HandleFromWidget(g_stage->window.get())), "no GL context");

    FuzzInput::Get();
    static const ScopedMessageRecorder messages(
        [](std::u16string_view text) { g_messages.emplace_back(text); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::Get().Present(data, size);
    Judge([](CTexture& t) { return LoadFileIntoTexture(FuzzInput::Get().Path(), t); },
          oracle::FileWrongDepth(data, size), oracle::FileRowsUnheld(data, size), data,
          size >= oracle::kHeaders);
    Judge([](CTexture& t) { return LoadResourceIntoTexture(129, t); },
          oracle::ResourceWrongDepth(data, size), false, data, size >= oracle::kHeaders);
    return 0;
}
