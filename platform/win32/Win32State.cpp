#include "platform/win32/Win32State.h"

std::unique_ptr<PlatformState> MakePlatformState() {
    return std::make_unique<Win32State>();
}

Win32State::~Win32State() {
    // Fails, harmlessly, while a surface is left: the class then goes with the process.
    if (surfaceClass)
        ::UnregisterClassW(MAKEINTATOM(surfaceClass), ProgramModule());
}
