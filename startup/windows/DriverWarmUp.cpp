// The system loads the driver to describe the screen's first pixel format,
// which is what choosing the surface's format later waits on.
#include "platform/win32/SystemApi.h"

#include "startup/common/DriverWarmUp.h"

CDriverWarmUp::CDriverWarmUp()
    : m_thread([] {
          const SysHDC screen = ::GetDC(nullptr);
          if (!screen)
              return;
          SysPIXELFORMATDESCRIPTOR format{};
          ::DescribePixelFormat(screen, 1, sizeof format, &format);
          ::ReleaseDC(nullptr, screen);
      }) {}

CDriverWarmUp::~CDriverWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
}
