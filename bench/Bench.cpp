// Speed and memory figures, each printed as a ratio against a baseline measured
// in the same run (the machines are shared and noisy; nothing here judges).
//
//   velmora_bench reader|upload|frame|memory|dialog
//   velmora_bench write-large PATH     a solid 8192 x 8192 picture, for both programs
//   velmora_bench large PATH RUNS      prints: best median worst (ms)
#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "gl/GLContext.h"
#include "gl/GLProcTable.h"
#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "image/PictureUpload.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Resource.h"
#include "platform/WinApp.h"
#include "platform/qt/QtHandles.h"
#include "seams/TestSeams.h"
#include "tests/support/Seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <GL/gl.h>
#include <stb/stb_image.h>
#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Times and weighs the program's picture reader, texture upload, frame tick and file loading. The
// main function picks one mode from the first argument; the reader, upload and memory modes share
// a 192 MiB picture made afresh on disk. Modes that need the main window queue their work on a
// one-shot timer before DoModal, because DoModal blocks; the work then runs inside its event loop
// and must finish with EndDialog, or no figure is ever printed.
constexpr int kSide = 8192;
constexpr int kRuns = 5;

using Clock = std::chrono::steady_clock;

// Best of several runs: the least disturbed by other work on the machine.
double BestMs(const std::function<void()>& run, int runs = kRuns) {
    // Larger than any time a run can take, so the first run always replaces it.
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        run();
        best =
            std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    return best;
}

// The headers of a square 24-bit picture, rows bottom-up.
std::array<unsigned char, 54> BmpHeader(int side) {
    std::array<unsigned char, 54> header{'B', 'M'};
    // Rows are padded to a multiple of four bytes: side 5 gives 15 bytes, rounded to 20; side 8
    // gives 24 and needs none.
    const std::size_t row = (std::size_t(side) * 3 + 3) / 4 * 4;
    // The offsets 2, 10, 14 and so on are not all aligned for 32-bit access, hence the copy. It
    // writes the machine's own byte order, which must be little-endian for the format.
    auto put32 = [&](int at, std::uint32_t v) { std::memcpy(header.data() + at, &v, 4); };
    put32(2, static_cast<std::uint32_t>(54 + row * side));
    put32(10, 54);
    put32(14, 40);
    put32(18, side);
    // A positive height is what marks the rows as bottom-up.
    put32(22, side);
    // One plane and 24 bits per pixel. Both fields are two bytes wide; their high bytes, like the
    // compression field, stay zero from the array's initialisation.
    header[26] = 1;
    header[28] = 24;
    return header;
}

// The temporary directory deletes the file when it goes, so an object of this type has to outlive
// every read of its paths. The directory is declared first because the constructor builds both
// paths from it.
struct BigFile {
    QTemporaryDir dir;
    std::string path;
    std::u16string widePath;
    // Holds without padding only because a row of 8192 * 3 = 24576 bytes is already a multiple of
    // four; the total is 201326592 bytes, or 192 MiB. Another side may need the padded row here
    // and in the writing loop.
    static constexpr std::size_t kPixelBytes = std::size_t{kSide} * kSide * 3;

    BigFile() {
        path = dir.filePath(QStringLiteral("big.bmp")).toStdString();
        // The program's reader takes the UTF-16 path; fopen and stbi_load take the narrow one.
        widePath = QString::fromStdString(path).toStdU16String();
        std::vector<unsigned char> row(std::size_t{kSide} * 3);
        for (std::size_t i = 0; i < row.size(); ++i)
            row[i] = static_cast<unsigned char>(i * 7);
        std::ofstream out(path, std::ios::binary);
        const std::array<unsigned char, 54> header = BmpHeader(kSide);
        out.write(reinterpret_cast<const char*>(header.data()), header.size());
        for (int y = 0; y < kSide; ++y)
            out.write(reinterpret_cast<const char*>(row.data()),
                      static_cast<std::streamsize>(row.size()));
        // Flushes what the stream still buffers, so that the read below sees the whole file.
        out.close();
        // Into the page cache, so that every run reads from memory.
        std::vector<char> sink(1 << 20);
        std::ifstream in(path, std::ios::binary);
        // The last, short read sets the fail state and ends the loop, but its bytes have been read
        // by then.
        while (in.read(sink.data(), static_cast<std::streamsize>(sink.size())))
            ;
    }
};

// The ratio is baseline over ours, so above 1 means ours is faster: 10 ms against 30 ms prints
// 3.00x.
void Figure(const char* name, double ours, const char* unit, const char* baseline, double base,
            const char* target) {
    std::printf("%-8s %10.2f %s   %-28s %10.2f %s   ratio %6.2fx   (%s)\n", name, ours, unit,
                baseline, base, unit, base / ours, target);
    // Shows each figure at once, even if a later step aborts.
    std::fflush(stdout);
}

int Reader() {
    BigFile file;
    // The read alone; each block goes after the clock stops.
    double ours = 1e300, release = 1e300;
    // The loop stands outside BestMs because read and release are timed separately, and each read
    // must start with a fresh, empty block.
    for (int run = 0; run < kRuns; ++run) {
        CPixelBlock block;
        std::int32_t w = 0, h = 0;
        ours = std::min(ours, BestMs(
                                  [&] {
                                      // A failed or short read would count as a very fast one, so
                                      // it stops the benchmark instead.
                                      if (!CBmpReader().ReadFromFile(file.widePath, w, h, block) ||
                                          block.Size() != BigFile::kPixelBytes)
                                          std::abort();
                                  },
                                  1));
        release = std::min(release, BestMs([&] { block.Reset(); }, 1));
    }
    // Giving back a block as large, committed, on the thread that held it.
    double unmap = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        void* bytes = mmap(nullptr, BigFile::kPixelBytes, PROT_READ | PROT_WRITE,
                           MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (bytes == MAP_FAILED)
            std::abort();
        // Writing to every page makes the system back it with memory; unmapping untouched pages
        // would cost almost nothing and make a false baseline.
        std::memset(bytes, 1, BigFile::kPixelBytes);
        unmap = std::min(unmap, BestMs([&] { munmap(bytes, BigFile::kPixelBytes); }, 1));
    }
    // Opening, allocating and freeing are all inside this time, whereas the reader's release is
    // timed apart. The 54 header bytes are skipped, so only pixels are read.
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
            // The final 0 keeps the file's own channel count, so no alpha channel is added.
            stbi_uc* pixels = stbi_load(file.path.c_str(), &w, &h, &n, 0);
            if (!pixels)
                std::abort();
            stbi_image_free(pixels);
        },
        3);
    Figure("reader", ours, "ms", "malloc + fread", plain, "target >= 2x");
    Figure("reader", ours, "ms", "stbi_load", stb, "target >= 8x");
    Figure("release", release, "ms", "munmap on the same thread", unmap,
           "the block's release, as the loading thread waits for it");
    return 0;
}

// A context on a plain window, as the tests have it.
struct GLSurface {
    // Members go in reverse order: the context first, then the top window, which deletes the
    // surface as its child. The context therefore never outlives its window.
    QWidget top;
    QWidget* surface;
    CGLContext context;
    GLSurface(int w, int h) : surface(new QWidget(&top)) {
        top.setFixedSize(w, h);
        surface->setGeometry(0, 0, w, h);
        top.show();
        // Lets the toolkit handle the events of showing the window before a context is made on the
        // surface.
        QApplication::processEvents();
        std::u16string missing;
        // The order matters: entry points are looked up only after the context has been created.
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
    // Declared before the texture, so that the texture is destroyed while the context still
    // exists.
    GLSurface gl(64, 64);
    // Both sides replace a texture of the same size each run, as a load does,
    // and alternate, so that neither gets the warmer allocator.
    CTexture texture;
    // Zero names no texture and glDeleteTextures ignores it, so the first run needs no special
    // case.
    GLuint bare = 0;
    double ours = 1e300, base = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        ours = std::min(ours, BestMs(
                                  [&] {
                                      if (!texture.Upload(w, h, block.Data()))
                                          std::abort();
                                      // GL calls may return before the work is done; waiting here
                                      // puts the whole upload inside the measured time.
                                      glFinish();
                                  },
                                  1));
        base = std::min(base, BestMs(
                                  [&] {
                                      glDeleteTextures(1, &bare);
                                      glGenTextures(1, &bare);
                                      glBindTexture(GL_TEXTURE_2D, bare);
                                      // The rows are 24576 bytes long, which fits GL's default
                                      // unpack alignment of four, and GL_BGR is the byte order of
                                      // the file.
                                      glTexImage2D(GL_TEXTURE_2D, 0, 3, w, h, 0, GL_BGR,
                                                   GL_UNSIGNED_BYTE, block.Data());
                                      glFinish();
                                  },
                                  1));
    }
    glDeleteTextures(1, &bare);
    // Within 1.05x of the baseline's time means a ratio of at least 1 / 1.05, about 0.95.
    Figure("upload", ours, "ms", "bare glTexImage2D", base, "target within 1.05x: ratio >= 0.95");
    return 0;
}

class CountingDlg : public CBlendDlg {
  public:
    // Counts the window's own timer ticks and the benchmark's direct calls alike, since both
    // arrive at this override.
    void OnTimer(std::uintptr_t id) override {
        ++ticks;
        CBlendDlg::OnTimer(id);
    }
    long ticks = 0;
};

// Ticks of a running main window, called directly, each finished before the
// next; and the timer's own rate over 10 s. A dialog whose built-in pictures
// cannot be read is the baseline: its ticks do all but draw (clear, swap).
struct TickFigures {
    double tickUs = 0, perSecond = 0;
};

// Claims bitmaps only, and answers them with empty bytes. The shader resource must stay readable,
// because OnInitDialog ends the process without it.
bool NoBuiltInPictures(std::string_view type, int, ResourceBytes& out) {
    out = {};
    return type == RT_BITMAP;
}

TickFigures MeasureTicks(bool withPictures, bool measureRate) {
    // Has to be in place before DoModal, as the built-in pictures are loaded in OnInitDialog.
    const ScopedResources pictures(withPictures ? nullptr : NoBuiltInPictures);
    CountingDlg dialog;
    TickFigures figures;
    QTimer::singleShot(200, [&] {
        constexpr int kFrames = 300;
        // The best of three batches of 300 ticks, turned from milliseconds a batch into
        // microseconds a tick: 150 ms * 1000 / 300 = 500 us.
        figures.tickUs = BestMs(
                             [&] {
                                 for (int i = 0; i < kFrames; ++i) {
                                     dialog.OnTimer(0);
                                     glFinish();
                                 }
                             },
                             3) *
                         1000 / kFrames;
        if (measureRate) {
            // Taken after the batches above, so that their direct calls do not count towards the
            // timer's rate.
            const long before = dialog.ticks;
            QElapsedTimer elapsed;
            elapsed.start();
            QEventLoop loop;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            // A nested event loop keeps the dialog's frame timer firing while this callback waits.
            loop.exec();
            // Divides by the time that really passed, not the nominal ten seconds: 612 ticks in
            // 10000 ms are 61.2 a second.
            figures.perSecond = (dialog.ticks - before) * 1000.0 / elapsed.elapsed();
        }
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    return figures;
}

int Frame() {
    const TickFigures empty = MeasureTicks(false, false);
    const TickFigures full = MeasureTicks(true, true);
    // Here the baseline does less work than the measured tick, so a ratio below 1 is expected: 50
    // us against 100 us prints 0.50x.
    Figure("frame", full.tickUs, "us", "tick with nothing to draw", empty.tickUs,
           "per tick, finished; relink and draw included");
    // A 16 ms period allows at most 1000 / 16 = 62.5 ticks a second.
    std::printf("ticks    %10.2f /s   %-28s %10.2f /s   ratio %6.2fx   (target >= 61 of 62.5)\n",
                full.perSecond, "16 ms timer, ideal", 62.5, full.perSecond / 62.5);
    return 0;
}

// Enter in the open dialog to the large picture on screen, run after run: the
// first picture is a small solid one, the large one another solid colour, so
// that the mix shown is known; between runs a small picture takes its place.
std::vector<unsigned char> SolidBmp(int side, std::array<unsigned char, 3> bgr) {
    const std::size_t row = (std::size_t(side) * 3 + 3) / 4 * 4;
    // Zero-filled, so that the padding at the end of each row needs no writing of its own.
    std::vector<unsigned char> bytes(54 + row * side, 0);
    const std::array<unsigned char, 54> header = BmpHeader(side);
    std::copy(header.begin(), header.end(), bytes.begin());
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            std::memcpy(&bytes[54 + y * row + x * 3], bgr.data(), 3);
    return bytes;
}

// In the file's order of blue, green, red. The expected mix in the large mode repeats these
// numbers, so both must change together.
constexpr std::array<unsigned char, 3> kLargeBgr = {90, 200, 10};

bool WriteSolidBmp(const std::string& path, int side, std::array<unsigned char, 3> bgr) {
    std::ofstream out(path, std::ios::binary);
    const std::vector<unsigned char> bytes = SolidBmp(side, bgr);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

int WriteLarge(const char* path) {
    return WriteSolidBmp(path, kSide, kLargeBgr) ? 0 : 1;
}

// The file has to be the one write-large makes, since the end of each load is recognised by its
// known colour.
int Large(const char* largePath, int runs) {
    QTemporaryDir dir;
    const auto write = [&](const char* name, std::array<unsigned char, 3> bgr) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        WriteSolidBmp(path.toStdString(), 8, bgr);
        return path.toStdU16String();
    };
    // Blue 200, green 40, red 40. Mixed half and half with the large picture this gives red (40 +
    // 10) / 2 = 25, green 120 and blue 145.
    const std::u16string first = write("first.bmp", {200, 40, 40});
    // Black makes the mix red 20, green 20, blue 100, far enough from the expected colour that the
    // check cannot pass before the large picture is drawn.
    const std::u16string between = write("between.bmp", {0, 0, 0});
    const std::u16string large = QString::fromLocal8Bit(largePath).toStdU16String();
    // Half of each, as the mix starts.
    const std::array<int, 3> expected = {(40 + 10) / 2, (40 + 200) / 2, (200 + 90) / 2};

    std::u16string answer;
    Clock::time_point entered;
    const ScopedFileDialog answers([&](const CFileDialog::Request&) {
        // The clock starts when the dialog is answered, so the time covers reading, upload and the
        // first frame shown, but not the dialog itself.
        entered = Clock::now();
        return std::optional(answer);
    });
    CBlendDlg dialog;
    std::vector<double> times;
    QTimer::singleShot(300, [&] {
        QWidget* surface = WidgetFromHandle(dialog.GetDlgItem(IDC_DRAW_SURFACE));
        QWindow* gl = GLSurfaceOf(surface);
        // Reads the pixels back from the screen, so a picture counts as loaded only once it is
        // visible. Three points on the diagonal must all match, which rules out a partly drawn
        // surface.
        const auto shows = [&] {
            const QImage shot = surface->screen()
                                    ->grabWindow(gl->winId())
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            for (const QPoint p : {QPoint(shot.width() / 4, shot.height() / 4),
                                   QPoint(shot.width() / 2, shot.height() / 2),
                                   QPoint(shot.width() * 3 / 4, shot.height() * 3 / 4)}) {
                const QRgb c = shot.pixel(p);
                // Leaves room for rounding in the blend and the display: red 25 passes from 22 to
                // 28.
                if (std::abs(qRed(c) - expected[0]) > 3 || std::abs(qGreen(c) - expected[1]) > 3 ||
                    std::abs(qBlue(c) - expected[2]) > 3)
                    return false;
            }
            return true;
        };
        answer = first;
        dialog.OnCommand(IDC_LOAD_BMP1);
        for (int run = 0; run < runs; ++run) {
            answer = between;
            dialog.OnCommand(IDC_LOAD_BMP2);
            // Gives the frame timer time to show the black mix. Without it the previous run's
            // large picture could still be on screen and end the next run at once.
            QTest::qWait(300);
            answer = large;
            dialog.OnCommand(IDC_LOAD_BMP2);
            // Handling events lets the frame timer draw. After 20 seconds the wait gives up, and
            // the run is recorded with about that time.
            while (!shows() && Clock::now() - entered < std::chrono::seconds(20))
                QApplication::processEvents(QEventLoop::AllEvents, 1);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - entered).count());
        }
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    std::sort(times.begin(), times.end());
    // The median is the element at half the count: the third of five, or the upper of the two
    // middle ones when the count is even.
    std::printf("%.1f %.1f %.1f\n", times.front(), times[times.size() / 2], times.back());
    return 0;
}

// Finds the line that starts with the field name and converts what follows; stol skips the blanks
// and stops at the unit, so "VmRSS:  1234 kB" gives 1234. A field that is not there gives -1.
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
    long startup = 0, loaded = 0, afterLoad = 0, reloaded = 0, afterReload = 0;
    const ScopedFileDialog answers(
        [&](const CFileDialog::Request&) { return std::optional(file.widePath); });
    QTimer::singleShot(200, [&] {
        // VmHWM is the peak resident size, which does not fall when memory is given back. Each
        // later reading therefore shows only what went beyond the earlier peak.
        startup = StatusKiB("VmHWM:");
        dialog.OnCommand(IDC_LOAD_BMP2);
        loaded = StatusKiB("VmHWM:");
        // Drawn, as a user sees it, before the same picture is loaded again.
        QTest::qWait(500);
        // VmRSS is the present size, read after the wait so that it includes what drawing needs.
        afterLoad = StatusKiB("VmRSS:");
        dialog.OnCommand(IDC_LOAD_BMP2);
        reloaded = StatusKiB("VmHWM:");
        QTest::qWait(500);
        afterReload = StatusKiB("VmRSS:");
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    // The status figures are in KiB. With a peak of 102400 before and 409600 after, the load added
    // 300 MiB, or 1.56 times the picture. The 192 in the text and the division is the size of the
    // big file's pixels.
    const double mib = 1024.0;
    std::printf("memory   peak after start-up %.1f MiB; peak while loading 192 MiB %.1f MiB "
                "(+%.1f MiB = %.2fx the picture: reader's block + driver's texture); "
                "resident after %.1f MiB\n",
                startup / mib, loaded / mib, (loaded - startup) / mib,
                (loaded - startup) / mib / 192.0, afterLoad / mib);
    std::printf("reload   peak while loading it again %.1f MiB (+%.1f MiB over the first load's "
                "peak; 0 when the old texture is gone before the new one is made); resident "
                "after %.1f MiB\n",
                reloaded / mib, (reloaded - loaded) / mib, afterReload / mib);
    return 0;
}

// Loads through the toolkit's own open dialog, answered as a user would
// answer it (the file chosen, then Open), run after run: the resident memory
// as it goes, against the same loads through the in-process answer.
std::vector<long> DialogLoads(bool realDialog, int loads) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("small.bmp"));
    WriteSolidBmp(path.toStdString(), 8, {10, 20, 30});
    // No answer is the real dialog.
    const ScopedFileDialog answers(realDialog ? FileDialogAnswer()
                                              : FileDialogAnswer([&](const CFileDialog::Request&) {
                                                    return std::optional(path.toStdU16String());
                                                }));
    std::vector<long> resident;
    CBlendDlg dialog;
    QTimer::singleShot(200, [&] {
        // Runs one pass more than there are loads, so that the last sample follows the last load.
        // For 200 loads the samples fall at 0, 1, 50, 100, 150 and 200, and the caller relies on
        // these positions.
        for (int i = 0; i <= loads; ++i) {
            // Before the first load, after it, and at each quarter.
            if (i == 1 || i % (loads / 4) == 0)
                resident.push_back(StatusKiB("VmRSS:"));
            if (i == loads)
                break;
            if (realDialog)
                QTimer::singleShot(0, [&] {
                    auto* open = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                    if (!open)
                        std::abort();
                    // The name typed where the dialog takes it, then Enter.
                    auto* name = open->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                    if (!name)
                        std::abort();
                    open->selectFile(path);
                    QTest::keyClick(name, Qt::Key_Return);
                });
            // Alternates between the two pictures, starting with the first, so that both textures
            // are replaced again and again.
            dialog.OnCommand(i % 2 ? IDC_LOAD_BMP2 : IDC_LOAD_BMP1);
        }
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    return resident;
}

int Dialog() {
    constexpr int kLoads = 200;
    const std::vector<long> seam = DialogLoads(false, kLoads);
    const std::vector<long> real = DialogLoads(true, kLoads);
    const auto curve = [](const std::vector<long>& kib) {
        std::string text;
        // Whole MiB, rounded down: 2047 KiB prints as 1.
        for (long k : kib)
            text += (text.empty() ? "" : " ") + std::to_string(k / 1024);
        return text;
    };
    // From the first load on, and over the last three quarters: what the
    // toolkit sets up once against what a load would leave behind.
    const auto perLoad = [](const std::vector<long>& kib, std::size_t from, int loads) {
        // Growth from the chosen sample to the last, spread over the loads between them. Sample 1
        // leaves 199 loads and sample 2 leaves 150: a rise of 3000 KiB over 150 loads is 20 KiB
        // each.
        return double(kib.back() - kib[from]) / loads;
    };
    std::printf("dialog   %d loads through the open dialog: %.1f KiB a load after the first, "
                "%.1f KiB a load over the last %d (resident MiB before, after the first, at each "
                "quarter: %s)   in-process answer %.1f KiB a load (%s)\n",
                kLoads, perLoad(real, 1, kLoads - 1), perLoad(real, 2, kLoads * 3 / 4),
                kLoads * 3 / 4, curve(real).c_str(), perLoad(seam, 1, kLoads - 1),
                curve(seam).c_str());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    // Qt sees only the program name, so it does not interpret the mode and its arguments.
    // QApplication keeps a reference to this variable, which must live as long as it does.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // As the program has: the layer keeps its icons and held messages with it.
    const CWinApp application;
    // Takes the program's messages and drops them, so that an unattended run does not stop at a
    // message box.
    const ScopedMessageRecorder silent([](std::u16string_view) {});
    if (mode == "reader")
        return Reader();
    if (mode == "upload")
        return Upload();
    if (mode == "frame")
        return Frame();
    if (mode == "memory")
        return Memory();
    if (mode == "dialog")
        return Dialog();
    if (mode == "write-large" && argc > 2)
        return WriteLarge(argv[2]);
    if (mode == "large" && argc > 3)
        return Large(argv[2], std::atoi(argv[3]));
    // Reached by an unknown mode, and also by a known one that lacks its path or run count. The
    // exit code 2 differs from the 1 of a failed write.
    std::fprintf(stderr, "usage: velmora_bench reader|upload|frame|memory|dialog|write-large PATH|"
                         "large PATH RUNS\n");
    return 2;
}
