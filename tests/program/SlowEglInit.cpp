// Preloaded into the program by its check, to end the window while the driver
// is still loading: an eglInitialize off the main thread (the driver warm-up)
// says so on standard error and waits until the file that
// VELMORA_SLOW_EGL_RELEASE names exists; every eglTerminate is told too.
#include <EGL/egl.h>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// Never held for good, whatever the check does.
constexpr auto kLongestHold = std::chrono::seconds(300);

template <typename Fn> Fn Real(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}
} // namespace

extern "C" EGLBoolean eglInitialize(EGLDisplay display, EGLint* major, EGLint* minor) {
    using Fn = EGLBoolean (*)(EGLDisplay, EGLint*, EGLint*);
    static const Fn real = Real<Fn>("eglInitialize");
    const char* release = std::getenv("VELMORA_SLOW_EGL_RELEASE");
    if (release && syscall(SYS_gettid) != getpid()) {
        std::fprintf(stderr, "slow-egl: held %p\n", display);
        const auto end = std::chrono::steady_clock::now() + kLongestHold;
        while (access(release, F_OK) != 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return real(display, major, minor);
}

extern "C" EGLBoolean eglTerminate(EGLDisplay display) {
    using Fn = EGLBoolean (*)(EGLDisplay);
    static const Fn real = Real<Fn>("eglTerminate");
    std::fprintf(stderr, "slow-egl: terminate %p\n", display);
    return real(display);
}
