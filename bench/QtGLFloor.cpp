// The floor of start-up for a Qt Widgets window that mixes two pictures in GL:
// the main window's size and controls (two buttons, a scroll bar), a native GL
// surface, the same shader on the same two pictures, one frame, and nothing
// of the program's own code. What Velmora takes beyond it is its own.
//
//   qt_gl_floor SHADER PICTURE1 PICTURE2    a window named "qt-gl-floor"
#include <QApplication>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QPushButton>
#include <QScrollBar>
#include <QSurfaceFormat>
#include <QWindow>

#include <GL/gl.h>

class Surface : public QWindow {
  public:
    Surface(char** paths) : m_paths(paths) { setSurfaceType(OpenGLSurface); }

  protected:
    void exposeEvent(QExposeEvent*) override {
        if (!isExposed() || m_context.isValid())
            return;
        m_context.create();
        m_context.makeCurrent(this);
        m_shader.addShaderFromSourceFile(QOpenGLShader::Fragment,
                                         QString::fromLocal8Bit(m_paths[0]));
        m_shader.link();
        m_shader.bind();
        GLuint names[2];
        glGenTextures(2, names);
        for (int i = 0; i < 2; ++i) {
            const QImage picture = QImage(QString::fromLocal8Bit(m_paths[1 + i]))
                                       .convertToFormat(QImage::Format_RGB888);
            m_context.functions()->glActiveTexture(GL_TEXTURE0 + i);
            glBindTexture(GL_TEXTURE_2D, names[i]);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, picture.width(), picture.height(), 0, GL_RGB,
                         GL_UNSIGNED_BYTE, picture.constBits());
            m_shader.setUniformValue(i == 0 ? "texture1" : "texture2", i);
        }
        m_shader.setUniformValue("fInterpValue", 0.5f);
        const qreal scale = devicePixelRatio();
        glViewport(0, 0, int(width() * scale), int(height() * scale));
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners) {
            glTexCoord2f(c[0], 1 - c[1]);
            glVertex2f(c[0] * 2 - 1, c[1] * 2 - 1);
        }
        glEnd();
        m_context.swapBuffers(this);
    }

  private:
    char** m_paths;
    QOpenGLContext m_context;
    QOpenGLShaderProgram m_shader;
};

int main(int argc, char** argv) {
    // As Velmora asks: the EGL integration, and no wait for the display's refresh.
    qputenv("QT_XCB_GL_INTEGRATION", "xcb_egl");
    QSurfaceFormat format;
    format.setSwapInterval(0);
    QSurfaceFormat::setDefaultFormat(format);
    QApplication app(argc, argv);
    if (argc < 4)
        return 2;
    QWidget window;
    window.setWindowTitle(QStringLiteral("qt-gl-floor"));
    window.setFixedSize(847, 509);
    auto* surface = new Surface(argv + 1);
    QWidget::createWindowContainer(surface, &window)->setGeometry(12, 11, 823, 458);
    (new QPushButton(QStringLiteral("Load BMP1"), &window))->setGeometry(12, 475, 87, 23);
    (new QPushButton(QStringLiteral("Load BMP2"), &window))->setGeometry(747, 475, 87, 23);
    auto* mix = new QScrollBar(Qt::Horizontal, &window);
    mix->setGeometry(108, 475, 630, 18);
    mix->setRange(0, 255);
    mix->setValue(128);
    window.show();
    return app.exec();
}
