#include "support/BmpFile.h"
#include "support/GLWindow.h"
#include "support/MessageLog.h"

#include "gl/Texture.h"
#include "image/PictureUpload.h"
#include "platform/Resource.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

const std::u16string kUploadFailed = u"Texture loading failed";
const std::u16string kOnly24 = u"Onlys supports 24 bit BMPs";

class PictureUploadTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(window.Open()); }

    GLint BoundWidth(const CTexture& t) {
        GLint width = -1;
        glBindTexture(GL_TEXTURE_2D, t.GetId());
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        return width;
    }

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

TEST_F(PictureUploadTest, ReadFailuresLeaveTheOldPicture) {
    ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
    const GLuint old = texture.GetId();

    BmpFile palette;
    palette.bitCount = 8;
    EXPECT_FALSE(LoadFileIntoTexture(files.Write("palette.bmp", palette.Bytes()), texture));
    EXPECT_EQ(log.texts, std::vector{kOnly24});

    log.texts.clear();
    EXPECT_FALSE(LoadFileIntoTexture(files.Write("notes.txt", {'h', 'e', 'l', 'l', 'o'}), texture));
    EXPECT_FALSE(LoadFileIntoTexture(files.Path("missing.bmp"), texture));
    EXPECT_TRUE(log.texts.empty());

    EXPECT_EQ(texture.GetId(), old);
    EXPECT_EQ(BoundWidth(texture), 480);
}

TEST_F(PictureUploadTest, NegativeSidesFailTheUploadAndKeepAName) {
    for (auto [w, h] : {std::pair{3, -2}, {-3, 2}}) {
        log.texts.clear();
        BmpFile f;
        f.width = w;
        f.height = h;
        f.pixels = BmpFile::CountingRows(3, 2);
        EXPECT_FALSE(LoadFileIntoTexture(files.Write("flipped.bmp", f.Bytes()), texture));
        EXPECT_EQ(log.texts, std::vector{kUploadFailed});
        EXPECT_NE(texture.GetId(), 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(PictureUploadTest, EmptyPictureLoadsSilently) {
    BmpFile f;
    f.width = 0;
    f.pixels = {0, 0, 0, 0};
    EXPECT_TRUE(LoadFileIntoTexture(files.Write("empty.bmp", f.Bytes()), texture));
    EXPECT_TRUE(log.texts.empty());
    EXPECT_NE(texture.GetId(), 0u);
}

TEST_F(PictureUploadTest, UnreadableBuiltInPictureLeavesNoTexture) {
    SetResourceOverride([](std::string_view, int, ResourceBytes& out) {
        out = {};
        return true;
    });
    EXPECT_FALSE(LoadResourceIntoTexture(129, texture));
    SetResourceOverride(nullptr);
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_TRUE(log.texts.empty());
}

TEST(MessageBox, RealBoxIsModalWithOkOnlyAndTheProgramName) {
    SetMessageRecorder(nullptr);
    QString title, text;
    QStringList buttons;
    bool modal = false;
    QTimer::singleShot(50, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        modal = box->isModal();
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    EXPECT_EQ(AfxMessageBox(u"Texture loading failed"), IDOK);
    EXPECT_EQ(title, QApplication::applicationName());
    EXPECT_FALSE(title.isEmpty());
    EXPECT_EQ(text, "Texture loading failed");
    EXPECT_TRUE(modal);
    EXPECT_EQ(buttons.size(), 1);
}

} // namespace
