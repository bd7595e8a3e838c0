#include "app/BlendDlg.h"

#include "app/AboutDlg.h"
#include "app/Resource.h"
#include "gl/GLProcTable.h"
#include "image/PictureUpload.h"
#include "platform/FileDialog.h"
#include "platform/HeldMessages.h"
#include "platform/Icon.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/PaintDC.h"
#include "platform/Resource.h"
#include "platform/WaitCursor.h"
#include "platform/WinApp.h"

#include <GL/gl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

constexpr std::uintptr_t kFrameTimerId = 0;
constexpr unsigned kFramePeriodMs = 16;
constexpr int kScrollMin = 0;
constexpr int kScrollMax = 255;
constexpr int kInitialBlendPosition = 128;
constexpr double kBlendScale = 256.0;
constexpr int kTextureUnitImage1 = 1;
constexpr int kTextureUnitImage2 = 0;
// Not 0: whoever started the program must not be told it succeeded.
constexpr unsigned kShaderFailureExitCode = 1;

struct QuadRecord {
    float x, y, z, s, t;
};
// Laid out for a list that issues each coordinate after its position: with the
// last record's coordinate current before the first drawing, every frame shows
// the picture upright over the whole surface.
constexpr QuadRecord kQuad[] = {
    {-1, 1, 0, 0, 0},
    {-1, -1, 0, 1, 0},
    {1, -1, 0, 1, 1},
    {1, 1, 0, 0, 1},
};
constexpr int kQuadRecords = sizeof kQuad / sizeof kQuad[0];

} // namespace

CBlendDlg::CBlendDlg(CDialog* parent)
    : CDialog(IDD_VELMORA_DIALOG, parent), m_hIcon(LoadAppIcon(IDR_MAINFRAME)) {}

void CBlendDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BLEND_SCROLL, m_scrollBar);
}

bool CBlendDlg::OnInitDialog() {
    // The data exchange, which attaches the scroll bar set further down.
    CDialog::OnInitDialog();

    // The about entry of the window menu.
    if (CMenu* menu = GetSystemMenu(false)) {
        const std::u16string about = LoadResourceString(IDS_ABOUTBOX);
        if (!about.empty()) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about.c_str());
        }
    }

    // The window's big and small icon.
    SetIcon(m_hIcon, true);
    SetIcon(m_hIcon, false);

    // The context on the drawing surface; its result shows in the extension
    // checks that follow.
    m_context.Create(GetDlgItem(IDC_DRAW_SURFACE));

    // The two shader extensions.
    if (!m_context.HasExtension("GL_ARB_fragment_shader")) {
        AfxMessageBox(u"Opengl not supports GL_ARB_fragment_shader");
        return false;
    }
    if (!m_context.HasExtension("GL_ARB_vertex_shader")) {
        AfxMessageBox(u"Opengl not supports GL_ARB_vertex_shader");
        return false;
    }

    // The entry points.
    std::u16string missing;
    if (!GetProcTable().Load(missing)) {
        AfxMessageBox(u"wglGetProc failed for :" + missing);
        return false;
    }

    // Fixed state: black clear colour, identity matrices, and the coordinate
    // the quad's last record leaves current, so that the first frame maps the
    // corners as every later one does instead of showing a distorted picture.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTexCoord2f(kQuad[kQuadRecords - 1].s, kQuad[kQuadRecords - 1].t);

    // The full-surface quad.
    m_quad.Allocate(kQuadRecords);
    for (int i = 0; i < kQuadRecords; ++i)
        m_quad.SetVertex(i, kQuad[i].x, kQuad[i].y, kQuad[i].z, kQuad[i].s, kQuad[i].t);

    // The blend shader; without it the program cannot go on.
    m_shader = std::make_unique<CShaderProgram>();
    if (!m_shader->CreateFromResource(IDR_BLEND_SHADER)) {
        AfxMessageBox(u"Shader creation failed");
        ExitProcess(kShaderFailureExitCode);
    }

    // The scroll bar and the blend position, half and half.
    m_scrollBar.SetScrollRange(kScrollMin, kScrollMax, true);
    m_scrollBar.SetScrollPos(kInitialBlendPosition, true);
    m_blendPosition = kInitialBlendPosition;

    // The built-in pictures; a failure has said what it had to.
    LoadResourceIntoTexture(IDB_PICTURE1, m_image1);
    LoadResourceIntoTexture(IDB_PICTURE2, m_image2);

    // The pictures the command line names, in place of the built-in ones
    // before any frame is drawn, so that none of theirs ever shows. What a
    // file that cannot be used says shows once the window does.
    if (!m_openAtStart.empty()) {
        const CHeldMessages untilShown;
        LoadInOrder(m_openAtStart);
    }

    // The frame timer.
    SetTimer(kFrameTimerId, kFramePeriodMs, nullptr);

    // Files dropped on the window.
    DragAcceptFiles(true);

    // The focus on the first control, Load BMP1; an early stop above leaves it
    // on none.
    return true;
}

bool CBlendDlg::OnCommand(int controlId) {
    switch (controlId) {
    case IDC_LOAD_BMP2:
        OnLoadBmp2();
        return true;
    case IDC_LOAD_BMP1:
        OnLoadBmp1();
        return true;
    default:
        return CDialog::OnCommand(controlId);
    }
}

void CBlendDlg::OnSysCommand(unsigned commandId, std::intptr_t lParam) {
    if ((commandId & SC_COMMAND_MASK) == IDM_ABOUTBOX) {
        CAboutDlg about;
        about.DoModal();
    } else {
        CDialog::OnSysCommand(commandId, lParam);
    }
}

void CBlendDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<std::uintptr_t>(dc.GetSafeHdc()), 0);

    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = (rect.right - rect.left - iconWidth + 1) / 2;
    const int y = (rect.bottom - rect.top - iconHeight + 1) / 2;

    dc.DrawIcon(x, y, m_hIcon);
}

HICON CBlendDlg::OnQueryDragIcon() {
    return m_hIcon;
}

void CBlendDlg::OnTimer(std::uintptr_t id) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Only a frame with both pictures present is drawn.
    if (m_image1.GetId() != 0 && m_image2.GetId() != 0) {
        m_shader->Link();
        m_shader->SetSampler("texture1", m_image1.GetId(), kTextureUnitImage1);
        m_shader->SetSampler("texture2", m_image2.GetId(), kTextureUnitImage2);
        m_shader->SetFloat("fInterpValue", static_cast<float>(m_blendPosition / kBlendScale));
        m_quad.Draw(GL_QUADS);
    }

    // Swap always, so that a frame without pictures shows the clear colour.
    m_context.SwapBuffers();

    // The platform's own handling.
    CDialog::OnTimer(id);
}

void CBlendDlg::OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) {
    // Only the thumb of the program's own bar moves the mix, and only within
    // the bar's range: any program can send the window a scroll message, and
    // a factor past 255/256 would extrapolate beyond the second picture.
    const bool ownBar = scrollBar && m_scrollBar.GetSafeHwnd() &&
                        scrollBar->GetSafeHwnd() == m_scrollBar.GetSafeHwnd();
    if (ownBar && (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)) {
        const int kept = static_cast<int>(std::clamp<unsigned>(position, kScrollMin, kScrollMax));
        m_scrollBar.SetScrollPos(kept, true);
        m_blendPosition = kept;
    }
    CDialog::OnHScroll(code, position, scrollBar);
}

void CBlendDlg::OnLoadBmp1() {
    LoadBmp(m_image1);
}

void CBlendDlg::OnLoadBmp2() {
    LoadBmp(m_image2);
}

void CBlendDlg::LoadBmp(CTexture& image) {
    // The open dialog; anything but OK changes nothing.
    CFileDialog dialog(true, nullptr, u"*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"*.bmp|*.bmp||");
    if (dialog.DoModal() != IDOK)
        return;

    // The chosen file; a large picture takes a moment to read and upload.
    CWaitCursor busy;
    LoadFileIntoTexture(dialog.GetPathName(), image);
}

void CBlendDlg::OpenAtStart(std::vector<std::u16string> paths) {
    m_openAtStart = std::move(paths);
}

// A load button takes files for its picture, and each half of the drawing
// surface for the picture it shows on that side.
CTexture* CBlendDlg::DropTargetAt(POINT point) {
    const auto inside = [point](const RECT& r) {
        return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
    };
    RECT r;
    if (GetDlgItemRect(IDC_LOAD_BMP1, &r) && inside(r))
        return &m_image1;
    if (GetDlgItemRect(IDC_LOAD_BMP2, &r) && inside(r))
        return &m_image2;
    if (GetDlgItemRect(IDC_DRAW_SURFACE, &r) && inside(r))
        return point.x < (r.left + r.right) / 2 ? &m_image1 : &m_image2;
    return nullptr;
}

bool CBlendDlg::OnDragFilesOver(POINT point, std::size_t) {
    return DropTargetAt(point) != nullptr;
}

void CBlendDlg::OnDropFiles(POINT point, const std::vector<std::u16string>& files) {
    CTexture* target = DropTargetAt(point);
    if (!target || files.empty())
        return;
    CWaitCursor busy;
    // Two or more files: the first two are the two pictures, wherever they fell.
    if (files.size() > 1)
        LoadInOrder(files);
    else
        LoadFileIntoTexture(files[0], *target);
}

void CBlendDlg::LoadInOrder(const std::vector<std::u16string>& paths) {
    LoadFileIntoTexture(paths[0], m_image1);
    if (paths.size() > 1)
        LoadFileIntoTexture(paths[1], m_image2);
}
