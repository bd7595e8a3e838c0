#include "support/BmpFile.h"
#include "support/ChildResult.h"
#include "support/GLWindow.h"
#include "support/Messages.h"
#include "support/NonRegularFiles.h"
#include "support/Seams.h"
#ifndef _WIN32
#include "support/posix/AddressSpace.h"
#endif

#include "fuzz/Oracle.h"

#include "gl/Texture.h"
#include "image/BmpReader.h"
#include "image/PictureUpload.h"
#include "platform/Resource.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class PictureUploadTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(window.Open()); }

    // Binds the texture as a side effect. The width starts at -1, so a query that wrote nothing
    // cannot pass for a size.
    GLint BoundWidth(const CTexture& t) {
        GLint width = -1;
        glBindTexture(GL_TEXTURE_2D, t.GetId());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }

    // Members are destroyed in reverse order, so the texture goes before the window that holds its
    // context. They are also constructed before SetUp opens the window.
    GLWindow window{32, 32};
    CTexture texture;
    TempFiles files;
    MessageLog log;
};

TEST_F(PictureUploadTest, BuiltInPicturesUpload) {
    EXPECT_TRUE(LoadResourceIntoTexture(129, texture));
    EXPECT_EQ(BoundWidth(texture), 480);
    EXPECT_TRUE(LoadResourceIntoTexture(130, texture));
    EXPECT_EQ(BoundWidth(texture), 500);
    EXPECT_TRUE(log.texts.empty());
}

// These inputs fail in the reader, before the texture is touched, so both the name and the
// 480-pixel picture must survive.
TEST_F(PictureUploadTest, ReadFailuresLeaveTheOldPicture) {
    ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
    const GLuint old = texture.GetId();

    BmpFile palette;
    palette.bitCount = 8;
    EXPECT_FALSE(LoadFileIntoTexture(files.Write("palette.bmp", palette.Bytes()), texture));
    // Wrong depth is the one read failure that speaks; the text file and the missing file below
    // stay silent.
    EXPECT_EQ(log.texts, std::vector{kOnly24});

    log.texts.clear();
    EXPECT_FALSE(LoadFileIntoTexture(files.Write("notes.txt", {'h', 'e', 'l', 'l', 'o'}), texture));
    EXPECT_FALSE(LoadFileIntoTexture(files.Path("missing.bmp"), texture));
    EXPECT_TRUE(log.texts.empty());

    EXPECT_EQ(texture.GetId(), old);
    EXPECT_EQ(BoundWidth(texture), 480);
}

TEST_F(PictureUploadTest, NegativeSidesFailTheUploadAndKeepAName) {
    // One negative side each time. The reader lets both through, so the failure comes from the
    // upload and shows the upload's message.
    for (auto [w, h] : {std::pair{3, -2}, {-3, 2}}) {
        log.texts.clear();
        BmpFile f;
        f.width = w;
        f.height = h;
        f.pixels = BmpFile::CountingRows(3, 2);
        EXPECT_FALSE(LoadFileIntoTexture(files.Write("flipped.bmp", f.Bytes()), texture));
        EXPECT_EQ(log.texts, std::vector{kUploadFailed});
        EXPECT_NE(texture.GetId(), 0u);
        // The upload must consume its own GL error, or a later check would blame another call.
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(PictureUploadTest, EmptyPictureLoadsSilently) {
    BmpFile f;
    f.width = 0;
    // Four bytes after the headers keep the count above zero; a file with no pixel bytes by its
    // own count would fail in the reader.
    f.pixels = {0, 0, 0, 0};
    EXPECT_TRUE(LoadFileIntoTexture(files.Write("empty.bmp", f.Bytes()), texture));
    EXPECT_TRUE(log.texts.empty());
    EXPECT_NE(texture.GetId(), 0u);
}

// How one load ended: its result, its messages, and what the texture then
// holds (the old picture, or a name without one).
struct Answer {
    bool ok;
    std::vector<std::u16string> messages;
    bool oldPictureKept;
    bool operator==(const Answer&) const = default;
};

// Headers whose sizes no driver can take (past its largest side, past a
// 32-bit byte count of the rows or of its own four-byte copy, or both sides at
// once), or whose rows lie far beyond the 64 bytes the file holds, or whose
// bfSize claims 2 GiB: each says the load failed, once, and the largest side
// the driver names still loads. The answers are written into answers, row by
// row, to be compared across memory limits.
void ExpectHostileSizesFailOnce(CTexture& texture, TempFiles& files, MessageLog& log,
                                std::vector<Answer>& answers) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    constexpr std::int64_t kClaims2GiB = 0x7FFFFFF0;
    const struct {
        std::int32_t width, height;
        std::int64_t size = -1;
    } hostile[] = {
        {maxSide + 1, 1},
        {1, maxSide + 1},
        {1 << 24, 1},
        {1 << 25, 1},
        {1, 1 << 25},
        {1 << 26, 1},
        {0x7FFFFFFF, 1},
        {1, 0x7FFFFFFF},
        {0x55555556, 1},
        {0x40000000, 1},
        {maxSide * 2, 2},
        {65536, 65536},
        {maxSide + 1, maxSide},
        {0x2AAAAAAB, 1},
        {maxSide, maxSide},
        {16384, 16384},
        {30000, 30000, kClaims2GiB},
        {40000, 1, kClaims2GiB},
        {3, 2, kClaims2GiB},
        {maxSide, 4096, kClaims2GiB},
    };
    answers.clear();
    for (const auto& size : hostile) {
        SCOPED_TRACE(::testing::Message()
                     << size.width << " x " << size.height << ", bfSize " << size.size);
        ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
        const GLuint old = texture.GetId();
        log.texts.clear();
        BmpFile f;
        f.width = size.width;
        f.height = size.height;
        f.size = size.size;
        f.pixels.assign(64, 0x7F);
        const bool ok = LoadFileIntoTexture(files.Write("huge.bmp", f.Bytes()), texture);
        answers.push_back({ok, log.texts, texture.GetId() == old});
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        // A 2 GiB claim on 3 x 2 pixels is only a count past the rows.
        if (size.width == 3)
            continue;
        EXPECT_FALSE(ok);
        EXPECT_EQ(log.texts, std::vector{kUploadFailed});
        EXPECT_NE(texture.GetId(), 0u);
    }

    log.texts.clear();
    BmpFile widest;
    widest.width = maxSide;
    widest.height = 2;
    widest.pixels.assign(static_cast<std::size_t>(PaddedRow(maxSide)) * 2, 0x40);
    EXPECT_TRUE(LoadFileIntoTexture(files.Write("widest.bmp", widest.Bytes()), texture));
    EXPECT_TRUE(log.texts.empty());
    GLint width = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, maxSide);
}

#ifdef _WIN32
// Wine takes a job object's limit on a process's committed memory and does not
// enforce it: here the table runs without a limit alone, and the picture
// without memory (below) does not run.
TEST_F(PictureUploadTest, HostileSizesFailOnce) {
    std::vector<Answer> answers;
    ExpectHostileSizesFailOnce(texture, files, log, answers);
}
#else
void PrintTo(const Answer& a, std::ostream* os) {
    *os << (a.ok ? "loaded" : "failed") << ", " << a.messages.size() << " message(s)"
        << (a.messages.empty() ? "" : " \"" + Narrow(a.messages.front()) + "\"")
        << (a.oldPictureKept ? ", old picture kept" : ", old picture gone");
}

// The same answers, row by row, with the address space unlimited and limited
// to 2 GiB and to 256 MiB beyond what the process holds: no answer depends on
// whether a file's claims could be reserved.
TEST_F(PictureUploadTest, HostileSizesAnswerAlikeUnderAnyMemoryLimit) {
    std::vector<Answer> unlimited;
    ExpectHostileSizesFailOnce(texture, files, log, unlimited);
    for (const rlim_t beyond : {rlim_t{2} << 30, rlim_t{256} << 20}) {
        SCOPED_TRACE(::testing::Message() << (beyond >> 20) << " MiB beyond what is held");
        const auto limitedRun = [&] {
            LimitAddressSpaceTo(beyond);
            std::vector<Answer> limited;
            ExpectHostileSizesFailOnce(texture, files, log, limited);
            EXPECT_EQ(limited, unlimited);
        };
        EXPECT_EXIT((limitedRun(), ExitWithThisTestsResult()), ::testing::ExitedWithCode(0), "");
    }
}

// A real picture whose block cannot be had: one message, and the picture on
// that side stays.
TEST_F(PictureUploadTest, PictureWithoutMemoryFailsOnceAndKeepsTheOldPicture) {
    const std::u16string path =
        files.Write("large.bmp", BmpFile::Solid(4096, 4096, {200, 40, 40}).Bytes());
    ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
    const GLuint old = texture.GetId();
    const auto limitedRun = [&] {
        LimitAddressSpaceTo(rlim_t{16} << 20);
        EXPECT_FALSE(LoadFileIntoTexture(path, texture));
        EXPECT_EQ(log.texts, std::vector{kUploadFailed});
        EXPECT_EQ(texture.GetId(), old);
        EXPECT_EQ(BoundWidth(texture), 480);
    };
    EXPECT_EXIT((limitedRun(), ExitWithThisTestsResult()), ::testing::ExitedWithCode(0), "");
}
#endif

// Whatever a path can name besides a regular file: each fails at once, as a
// file that cannot be opened does, silently and with the picture unchanged.
TEST_F(PictureUploadTest, ObjectsThatAreNoRegularFileFailAtOnce) {
    ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
    const GLuint old = texture.GetId();
    CNonRegularFiles objects;
    ASSERT_NO_FATAL_FAILURE(objects.Make(std::filesystem::path(files.Path("x")).parent_path()));

    for (const std::u16string& path : objects.Paths()) {
        SCOPED_TRACE(std::filesystem::path(path).string());
        EXPECT_FALSE(LoadFileIntoTexture(path, texture));
        EXPECT_TRUE(log.texts.empty());
        EXPECT_EQ(texture.GetId(), old);
    }
    EXPECT_EQ(BoundWidth(texture), 480);
}

#ifndef _WIN32
// Not on Windows: the suite runs Wine as root, whom no file's rights keep
// out, and Wine has no other user to become, as the child here does.
// A file this user may not read, with rights dropped where the test has them.
TEST(PictureUploadRights, UnreadableFileFailsSilently) {
    TempFiles files;
    BmpFile f;
    const std::u16string path = files.Write("locked.bmp", f.Bytes());
    const std::filesystem::path name(path);
    ASSERT_EQ(chmod(name.c_str(), 0), 0);
    ASSERT_EQ(chmod(name.parent_path().c_str(), 0755), 0);
    const auto readAsNobody = [&path] {
        if (geteuid() == 0 && setresuid(65534, 65534, 65534) != 0)
            _exit(3);
        MessageLog log;
        std::int32_t w = -1, h = -1;
        CPixelBlock block;
        const bool ok = CBmpReader().ReadFromFile(path, w, h, block);
        _exit(!ok && !block && w == 0 && h == 0 && log.texts.empty() ? 0 : 1);
    };
    EXPECT_EXIT(readAsNobody(), ::testing::ExitedWithCode(0), "");
}
#endif

TEST_F(PictureUploadTest, UnreadableBuiltInPictureLeavesNoTexture) {
    {
        // Claims that the resource exists but hands back no bytes, so the read fails and no upload
        // takes place.
        const ScopedResources none([](std::string_view, int, ResourceBytes& out) {
            out = {};
            return true;
        });
        EXPECT_FALSE(LoadResourceIntoTexture(129, texture));
    }
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_TRUE(log.texts.empty());
}

// The fuzz targets' seeds and findings, through both sources into a real
// texture: each load ends as its bytes say it must.
TEST_F(PictureUploadTest, FuzzCorpusAndRegressionsLoadAsTheirBytesSay) {
    std::vector<unsigned char> resource;
    static std::vector<unsigned char>* current = nullptr;
    current = &resource;
    int inputs = 0;
    for (const char* folder : {VELMORA_FUZZ_CORPUS, VELMORA_REGRESSIONS}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            const bool input = entry.path().extension() == ".bmp" || name.starts_with("crash-") ||
                               name.starts_with("leak-") || name.starts_with("timeout-");
            if (!entry.is_regular_file() || !input)
                continue;
            SCOPED_TRACE(name);
            ++inputs;
            std::ifstream file(entry.path(), std::ios::binary);
            ASSERT_TRUE(file);
            const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
            const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
            const auto size = bytes.size();

            for (bool asResource : {false, true}) {
                texture.Release();
                log.texts.clear();
                bool ok = false;
                if (asResource) {
                    resource.assign(data + std::min(size, oracle::kFileHeader), data + size);
                    const ScopedResources input([](std::string_view, int, ResourceBytes& out) {
                        out = {current->data(), current->size()};
                        return true;
                    });
                    ok = LoadResourceIntoTexture(129, texture);
                } else {
                    ok = LoadFileIntoTexture(entry.path().u16string(), texture);
                }
                const bool wrongDepth = asResource ? oracle::ResourceWrongDepth(data, size)
                                                   : oracle::FileWrongDepth(data, size);
                EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
                const bool rowsUnheld = !asResource && oracle::FileRowsUnheld(data, size);
                EXPECT_EQ(log.texts,
                          oracle::MessagesDue(wrongDepth, rowsUnheld, texture.GetId() != 0, ok));
                if (ok && oracle::Width(data) > 0 && oracle::Height(data) > 0) {
                    EXPECT_EQ(BoundWidth(texture), oracle::Width(data));
                }
            }
        }
    }
    EXPECT_GT(inputs, 0);
}

} // namespace
