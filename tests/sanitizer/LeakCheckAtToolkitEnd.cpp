// The sanitizer build's leak check, added to the program and to every test
// binary by the build alone. It runs as the application object starts to go,
// while the toolkit and the driver still stand and their threads are idle: at
// the end of the process they are exiting, one by one, while the check stops
// every thread to scan it. The later check at the end of the process then
// does nothing.
#include <QCoreApplication>

#include <dlfcn.h>
#include <link.h>

#include <sanitizer/lsan_interface.h>

namespace {

// Every loaded library stays mapped to the end, so that the check names the
// library of each allocation: the GL driver and the toolkit's plugins unload
// first otherwise, and what they still hold shows as an unknown module that
// nothing can tell from a leak of ours.
void PinLoadedLibraries() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            if (info->dlpi_name && info->dlpi_name[0])
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

void CheckLeaksNow() {
    PinLoadedLibraries();
    __lsan_do_leak_check();
}

// The application object's first act on going is to run its post routines.
void CheckWhenTheToolkitGoes() {
    qAddPostRoutine(CheckLeaksNow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(CheckWhenTheToolkitGoes)
