/*
 * Ties the first-frame record to an object's life: construction empties and arms it, destruction
 * disarms and empties it.
 */
#include "platform/win32/SystemApi.h"

#include "support/FirstPresentedFrame.h"

#include "support/win32/PresentedFrames.h"

FirstPresentedFrame::FirstPresentedFrame() {
    ArmFirstPresentedFrame(true);
}

FirstPresentedFrame::~FirstPresentedFrame() {
    ArmFirstPresentedFrame(false);
}

Shot FirstPresentedFrame::Image() const {
    return FirstPresentedFrameSinceArmed();
}
