/*
 * Swaps one slot of the executable's import table for SwapWatched, which copies the back buffer
 * into a Frame kept per window and then calls the real function. One static Watch holds those
 * copies, the real function's address and the first frame taken while armed. Queries turn a copy
 * into a Shot on demand. Arming installs the watch itself, but LastPresentedFrame finds only what
 * was swapped after WatchPresentedFrames ran.
 */
#include "platform/win32/SystemApi.h"

#include "support/win32/PresentedFrames.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

using SwapFunction = BOOL(WINAPI*)(SysHDC);

// Rows bottom up, as GL reads them; turned into a shot only when asked for.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

struct Watch {
    SwapFunction real = nullptr;
    std::map<SysHWND, Frame> last;
    bool armed = false;
    Frame first;
};

Watch& State() {
    static Watch watch;
    return watch;
}

void Read(Frame& frame, int width, int height) {
    frame.width = width;
    frame.height = height;
    frame.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    GLint alignment = 4, readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // With 4-byte pixels, an alignment of 4 adds no row padding. A leftover 8 would pad a 3-pixel
    // row from 12 to 16 bytes and overrun the buffer. Both settings are put back afterwards, as
    // the context is the program's own.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.rgba.data());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
}

Shot ShotOf(const Frame& frame) {
    if (frame.width <= 0 || frame.height <= 0)
        return {};
    Shot shot(frame.width, frame.height);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            // Flips the rows: at height 3, y 0 takes stored row 2. Alpha is dropped.
            const std::uint8_t* p =
                &frame.rgba[(static_cast<std::size_t>(frame.height - 1 - y) * frame.width + x) * 4];
            shot.Set(x, y, Rgb(p[0], p[1], p[2]));
        }
    return shot;
}

BOOL WINAPI SwapWatched(SysHDC dc) {
    Watch& w = State();
    const SysHWND window = ::WindowFromDC(dc);
    SysRECT area{};
    // Only the current context's own window can be read here.
    if (window && ::wglGetCurrentDC() == dc && ::GetClientRect(window, &area) && area.right > 0 &&
        area.bottom > 0) {
        Frame& frame = w.last[window];
        Read(frame, area.right, area.bottom);
        // An empty buffer means none taken yet, so later swaps leave the first frame alone.
        if (w.armed && w.first.rgba.empty())
            w.first = frame;
    }
    return w.real(dc);
}

// Where this executable's import of the system's SwapBuffers is kept.
void** SwapImport(void* real) {
    auto* base = reinterpret_cast<std::uint8_t*>(::GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (!imports.VirtualAddress)
        return nullptr;
    for (auto* d = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         d->Name; ++d) {
        if (_stricmp(reinterpret_cast<const char*>(base + d->Name), "gdi32.dll") != 0)
            continue;
        // The loader has filled this table with resolved addresses, so the slot is found by
        // comparing addresses; a null entry ends it.
        for (auto* thunk = reinterpret_cast<void**>(base + d->FirstThunk); *thunk; ++thunk)
            if (*thunk == real)
                return thunk;
    }
    return nullptr;
}

} // namespace

void WatchPresentedFrames() {
    Watch& w = State();
    // Once patched, the slot no longer holds the real address, so a second search would fail and
    // report it.
    if (w.real)
        return;
    void* real =
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"gdi32.dll"), "SwapBuffers"));
    void** slot = real ? SwapImport(real) : nullptr;
    DWORD before = 0;
    if (!slot || !::VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &before)) {
        ADD_FAILURE() << "this executable's import of SwapBuffers cannot be watched";
        return;
    }
    // Set before the slot changes, because SwapWatched calls through it.
    w.real = reinterpret_cast<SwapFunction>(real);
    *slot = reinterpret_cast<void*>(SwapWatched);
    ::VirtualProtect(slot, sizeof *slot, before, &before);
}

void ForgetPresentedFrames() {
    State().last.clear();
}

Shot LastPresentedFrame(SysHWND window) {
    const auto found = State().last.find(window);
    return found == State().last.end() ? Shot() : ShotOf(found->second);
}

void ArmFirstPresentedFrame(bool armed) {
    WatchPresentedFrames();
    State().armed = armed;
    // Emptied on disarming too, so a frame must be fetched before then.
    State().first = Frame();
}

Shot FirstPresentedFrameSinceArmed() {
    return ShotOf(State().first);
}
