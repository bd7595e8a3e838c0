// Speed and memory figures, each printed as a ratio against a baseline measured
// in the same run (the machines are shared and noisy; nothing here judges).
//
//   velmora_bench reader|upload|frame|memory
#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/GLContext.h"
#include "gl/GLProcTable.h"
#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "image/PictureUpload.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/QtHandles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <GL/gl.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSide = 8192;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

// Best of several runs: the least disturbed by other work on the machine.
double BestMs(const std::function<void()>& run, int runs = kRuns) {
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

struct BigFile {
    QTemporaryDir dir;
    std::string path;
    std::u16string widePath;
    static constexpr std::size_t kPixelBytes = std::size_t{kSide} * kSide * 3;

    BigFile() {
        path = dir.filePath(QStringLiteral("big.bmp")).toStdString();
        widePath = QString::fromStdString(path).toStdU16String();
        std::vector<unsigned char> row(std::size_t{kSide} * 3);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>(i * 7);
        std::ofstream out(path, std::ios::binary);
        unsigned char header[54] = {'B', 'M'};
        auto put32 = [&](int at, std::uint32_t v) { std::memcpy(header + at, &v, 4); };
        put32(2, 54 + kPixelBytes);
        put32(10, 54);
        put32(14, 40);
        put32(18, kSide);
        put32(22, kSide);
        header[26] = 1;
        header[28] = 24;
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        for (int y = 0; y < kSide; ++y)
            out.write(reinterpret_cast<const char*>(row.data()),
                      static_cast<std::streamsize>(row.size()));
        out.close();
        // Into the page cache, so that every run reads from memory.
        std::vector<char> sink(1 << 20);
        std::ifstream in(path, std::ios::binary);
        while (in.read(sink.data(), static_cast<std::streamsize>(sink.size())))
            ;
    }
};

void Figure(const char* name, double ours, const char* unit, const char* baseline, double base,
            const char* target) {
    std::printf("%-8s %10.2f %s   %-28s %10.2f %s   ratio %6.2fx   (%s)\n", name, ours, unit,
                baseline, base, unit, base / ours, target);
    std::fflush(stdout);
}

int Reader() {
    BigFile file;
    const double ours = BestMs([&] {
        std::int32_t w = 0, h = 0;
        CPixelBlock block;
        if (!CBmpReader().ReadFromFile(file.widePath, w, h, block) ||
            block.Size() != BigFile::kPixelBytes)
            std::abort();
    });
    const double plain = BestMs([&] {
        std::FILE* f = std::fopen(file.path.c_str(), "rb");
        std::fseek(f, 54, SEEK_SET);
        auto* bytes = static_cast<unsigned char*>(std::malloc(BigFile::kPixelBytes));
        if (std::fread(bytes, 1, BigFile::kPixelBytes, f) != BigFile::kPixelBytes)
            std::abort();
        std::fclose(f);
        std::free(bytes);
    });
    const double stb = BestMs(
        [&] {
            int w = 0, h = 0, n = 0;
            stbi_uc* pixels = stbi_load(file.path.c_str(), &w, &h, &n, 0);
            if (!pixels)
                std::abort();
            stbi_image_free(pixels);
        },
        3);
    Figure("reader", ours, "ms", "malloc + fread", plain, "target >= 2x");
    Figure("reader", ours, "ms", "stbi_load", stb, "target >= 8x");
    return 0;
}

// A context on a plain window, as the tests have it.
struct GLSurface {
    QWidget top;
    QWidget* surface;
    CGLContext context;
    GLSurface(int w, int h) : surface(new QWidget(&top)) {
        top.setFixedSize(w, h);
        surface->setGeometry(0, 0, w, h);
        top.show();
        QApplication::processEvents();
        std::u16string missing;
        if (!context.Create(HandleFromWidget(surface)) || !GetProcTable().Load(missing)) {
            std::fprintf(stderr, "no GL context\n");
            std::exit(1);
        }
    }
};

int Upload() {
    BigFile file;
    std::int32_t w = 0, h = 0;
    CPixelBlock block;
    if (!CBmpReader().ReadFromFile(file.widePath, w, h, block))
        return 1;
    GLSurface gl(64, 64);
    // Both sides replace a texture of the same size each run, as a load does,
    // and alternate, so that neither gets the warmer allocator.
    CTexture texture;
    GLuint bare = 0;
    double ours = 1e300, base = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(ours, BestMs(
                                  [&] {
                                      if (!texture.Upload(w, h, block.Data()))
                                          std::abort();
                                      glFinish();
                                  },
                                  1));
        base = std::min(base, BestMs(
                                  [&] {
                                      glDeleteTextures(1, &bare);
                                      glGenTextures(1, &bare);
                                      glBindTexture(GL_TEXTURE_2D, bare);
                                      glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_BGR,
                                                   GL_UNSIGNED_BYTE, block.Data());
                                      glFinish();
                                  },
                                  1));
    }
    glDeleteTextures(1, &bare);
    Figure("upload", ours, "ms", "bare glTexImage2D", base, "target within 1.05x: ratio >= 0.95");
    return 0;
}

class CountingDlg : public CBlendDlg {
  public:
    void OnTimer(std::uintptr_t id) override {
        ++ticks;
        CBlendDlg::OnTimer(id);
    }
    long ticks = 0;
};

int Frame() {
    CountingDlg dialog;
    double frameUs = 0, idleUs = 0, perSecond = 0;
    QTimer::singleShot(200, [&] {
        constexpr int kFrames = 300;
        // The tick's own work, called directly, against a clear and swap alone.
        const double ours = BestMs(
            [&] {
                for (int i = 0; i < kFrames; ++i)
                    dialog.OnTimer(0);
                glFinish();
            },
            3);
        const double clearOnly = BestMs(
            [&] {
                for (int i = 0; i < kFrames; ++i) {
                    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                    glFinish();
                }
            },
            3);
        frameUs = ours * 1000 / kFrames;
        idleUs = clearOnly * 1000 / kFrames;

        const long before = dialog.ticks;
        QElapsedTimer elapsed;
        elapsed.start();
        QEventLoop loop;
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        perSecond = (dialog.ticks - before) * 1000.0 / elapsed.elapsed();
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    Figure("frame", frameUs, "us", "clear + finish only", idleUs, "per tick, relink included");
    std::printf("ticks    %10.2f /s   %-28s %10.2f /s   ratio %6.2fx   (target >= 61 of 62.5)\n",
                perSecond, "16 ms timer, ideal", 62.5, perSecond / 62.5);
    return 0;
}

long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}

int Memory() {
    BigFile file;
    CBlendDlg dialog;
    long startup = 0, loaded = 0, afterLoad = 0;
    SetFileDialogAnswer([&](const CFileDialog::Request&) { return std::optional(file.widePath); });
    QTimer::singleShot(200, [&] {
        startup = StatusKiB("VmHWM:");
        dialog.OnCommand(IDC_LOAD_BMP2);
        loaded = StatusKiB("VmHWM:");
        afterLoad = StatusKiB("VmRSS:");
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    const double mib = 1024.0;
    std::printf("memory   peak after start-up %.1f MiB; peak while loading 192 MiB %.1f MiB "
                "(+%.1f MiB = %.2fx the picture: reader's block + driver's texture); "
                "resident after %.1f MiB\n",
                startup / mib, loaded / mib, (loaded - startup) / mib,
                (loaded - startup) / mib / 192.0, afterLoad / mib);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    SetMessageRecorder([](std::u16string_view) {});
    if (mode == "reader")
        return Reader();
    if (mode == "upload")
        return Upload();
    if (mode == "frame")
        return Frame();
    if (mode == "memory")
        return Memory();
    std::fprintf(stderr, "usage: velmora_bench reader|upload|frame|memory\n");
    return 2;
}
