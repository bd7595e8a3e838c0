/*
 * Declares the application class whose InitInstance runs the main dialog modally.
 */
#pragma once

#include "platform/WinApp.h"

class CBlendApp : public CWinApp {
  public:
    bool InitInstance() override;
};
