// Layer-internal: what an implementation keeps for the run, in one struct
// that the application object owns: this part, which every implementation
// keeps alike, and each implementation's own beside it (Win32State, QtState).
// A call that keeps something asks for it through Current(); with no
// application object it gets null and answers the failure it already has.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct PlatformState {
    virtual ~PlatformState() = default;

    // The running application's; null while there is none.
    static PlatformState* Current();

    // The texts held while a CHeldMessages lives.
    int messageHolders = 0;
    std::vector<std::u16string> heldMessages;
};

// Each implementation's own: its state, empty. Making it asks nothing of the
// toolkit or the system: the application object is made before either is up.
std::unique_ptr<PlatformState> MakePlatformState();
