// The main window: two pictures mixed on the drawing surface, a scroll bar for
// the mix, two load buttons.
#pragma once

#include "gl/GLContext.h"
#include "gl/ShaderProgram.h"
#include "gl/Texture.h"
#include "gl/VertexList.h"
#include "platform/Dialog.h"
#include "platform/ScrollBar.h"

#include <memory>
#include <string>
#include <vector>

class CBlendDlg : public CDialog {
  public:
    explicit CBlendDlg(CDialog* parent = nullptr);

    void DoDataExchange(CDataExchange* dx) override;
    bool OnInitDialog() override;
    bool OnCommand(int controlId) override;
    void OnSysCommand(unsigned commandId, std::intptr_t lParam) override;
    void OnPaint() override;
    HICON OnQueryDragIcon() override;
    void OnTimer(std::uintptr_t id) override;
    void OnHScroll(unsigned code, unsigned position, CScrollBar* scrollBar) override;
    void OnLoadBmp1();
    void OnLoadBmp2();

    // Pictures to load into image 1 and 2 during start-up, as the command line
    // names them; nothing changes without them.
    void OpenAtStart(std::vector<std::u16string> paths);
    bool OnDragFilesOver(POINT point, std::size_t fileCount) override;
    void OnDropFiles(POINT point, const std::vector<std::u16string>& files) override;

  private:
    void LoadBmp(CTexture& image);
    CTexture* DropTargetAt(POINT point);
    // The first path into image 1, and a second, if any, into image 2.
    void LoadInOrder(const std::vector<std::u16string>& paths);

    // Declared in this order so that teardown runs in the reverse: scroll bar,
    // quad, image 2, image 1, context. The shader program makes no GL call
    // when it goes.
    HICON m_hIcon;
    CGLContext m_context;
    CTexture m_image1;
    CTexture m_image2;
    std::unique_ptr<CShaderProgram> m_shader;
    CVertexList m_quad;
    CScrollBar m_scrollBar;
    int m_blendPosition = 0;
    std::vector<std::u16string> m_openAtStart;
};
