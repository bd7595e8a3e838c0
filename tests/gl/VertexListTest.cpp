/*
 * Tests a list of textured vertices: first its storage, which needs no GL context, then its
 * drawing in a real window. The drawing test depends on state that one Draw leaves for the next,
 * so the first frame is expected to look different from those after it.
 */
#include "support/GLWindow.h"
#include "support/Pictures.h"

#include "gl/Texture.h"
#include "gl/VertexList.h"

namespace {

// The main window's full-surface quad.
void FillQuad(CVertexList& quad) {
    // Arguments are index, x, y, z, s, t. Here s runs from top to bottom and t from left to right,
    // a quarter turn away from upright. A failed ASSERT leaves only this helper, not the calling
    // test.
    ASSERT_TRUE(quad.Allocate(4));
    ASSERT_TRUE(quad.SetVertex(0, -1, 1, 0, 0, 0));
    ASSERT_TRUE(quad.SetVertex(1, -1, -1, 0, 1, 0));
    ASSERT_TRUE(quad.SetVertex(2, 1, -1, 0, 1, 1));
    ASSERT_TRUE(quad.SetVertex(3, 1, 1, 0, 0, 1));
}

TEST(VertexList, RecordsAreBoundedAndReallocatedZeroed) {
    CVertexList list;
    FillQuad(list);
    EXPECT_FALSE(list.SetVertex(4, 9, 9, 9, 9, 9));
    EXPECT_FALSE(list.SetVertex(-1, 9, 9, 9, 9, 9));
    EXPECT_EQ(list.Records()[3].x, 1.0f);
    EXPECT_EQ(list.Records()[3].t, 1.0f);

    ASSERT_TRUE(list.Allocate(2));
    EXPECT_EQ(list.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TexVertex& v = list.Records()[i];
        EXPECT_EQ(v.s + v.t + v.x + v.y + v.z, 0.0f);
    }
    list.Free();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Records(), nullptr);
}

TEST(VertexList, QuadShowsBottomUpRowsUprightAfterTheFirstFrame) {
    constexpr int kSize = 64;
    GLWindow window(kSize, kSize);
    ASSERT_TRUE(window.Open());

    // Quadrants of an 8 x 8 picture, rows bottom-up: red lower-left, green
    // lower-right, blue upper-left, white upper-right.
    const Picture quadrants = MakePicture(8, 8, [](int x, int y) -> std::array<int, 3> {
        if (y < 4)
            return x < 4 ? std::array{255, 0, 0} : std::array{0, 255, 0};
        return x < 4 ? std::array{0, 0, 255} : std::array{255, 255, 255};
    });
    CTexture texture;
    ASSERT_TRUE(texture.Upload(8, 8, quadrants.rows.data()));
    // Clamped, so that the corners are not mixed with the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    // Wrap modes belong to the bound texture, so they are set after the upload, which creates the
    // name and leaves it bound.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    CVertexList quad;
    FillQuad(quad);

    glClear(GL_COLOR_BUFFER_BIT);
    quad.Draw(GL_QUADS);
    const auto first = window.ReadBack();
    // The upper-left vertex has s = t = 0, the picture's red lower-left corner, so the first frame
    // shows the picture turned.
    EXPECT_TRUE(Near(window.At(first, 1, kSize - 2), {255, 0, 0})) << "first frame, upper-left";

    // Upright needs s' = t and t' = 1 - s: the lower-left vertex (1, 0) then reads (0, 0), red.
    // The second pass shows that the turn does not add up from frame to frame.
    for (int frame = 0; frame < 2; ++frame) {
        glClear(GL_COLOR_BUFFER_BIT);
        quad.Draw(GL_QUADS);
        const auto pixels = window.ReadBack();
        // 16 and 48, the middles of the quadrants, far from the blended borders.
        const int lo = kSize / 4, hi = kSize * 3 / 4;
        EXPECT_TRUE(Near(window.At(pixels, lo, lo), {255, 0, 0})) << "lower-left";
        EXPECT_TRUE(Near(window.At(pixels, hi, lo), {0, 255, 0})) << "lower-right";
        EXPECT_TRUE(Near(window.At(pixels, lo, hi), {0, 0, 255})) << "upper-left";
        EXPECT_TRUE(Near(window.At(pixels, hi, hi), {255, 255, 255})) << "upper-right";
    }
}

TEST(VertexList, EmptyListDrawsAnEmptyPrimitive) {
    GLWindow window(16, 16);
    ASSERT_TRUE(window.Open());
    CVertexList empty;
    empty.Draw(GL_QUADS);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
