/*
 * Makes an empty Qt state and hands it over as its common base.
 */
#include "platform/qt/QtState.h"

std::unique_ptr<PlatformState> MakePlatformState() {
    return std::make_unique<QtState>();
}
