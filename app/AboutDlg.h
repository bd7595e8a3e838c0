/*
 * Declares the about box, which CBlendDlg runs modally from its window menu.
 */
#pragma once

#include "platform/Dialog.h"

class CAboutDlg : public CDialog {
  public:
    CAboutDlg();

    void DoDataExchange(CDataExchange* dx) override;
};
