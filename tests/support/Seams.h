// The layer's test seams as scoped guards, all in one place: each sets its
// hook when made and puts the real one back when it goes, so that a failed
// assertion between the two can never leave a hook set for the next test.
#pragma once

#include "gl/Texture.h"
#include "platform/FileDialog.h"
#include "platform/GLPlatform.h"
#include "platform/MessageBox.h"
#include "platform/Resource.h"

#include <utility>

template <typename Hook, void (*Set)(Hook)> class ScopedSeam {
  public:
    explicit ScopedSeam(Hook hook) { Set(std::move(hook)); }
    ~ScopedSeam() { Set(Hook{}); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;
};

// Built-in resources in place of the program's own, for the types and
// identifiers the hook takes.
using ScopedResources = ScopedSeam<ResourceOverride, SetResourceOverride>;
// A driver whose entry-point look-up answers otherwise.
using ScopedProcAddresses = ScopedSeam<ProcAddressOverride, SetProcAddressOverride>;
// The open dialog's answers, without the dialog; an empty answer is the real
// dialog.
using ScopedFileDialog = ScopedSeam<FileDialogAnswer, SetFileDialogAnswer>;

// A driver whose answers to the upload's size checks differ from this one's.
class ScopedDriverSizeAnswers {
  public:
    explicit ScopedDriverSizeAnswers(DriverSizeAnswers answers) : m_answers(answers) {
        SetDriverSizeAnswers(&m_answers);
    }
    ~ScopedDriverSizeAnswers() { SetDriverSizeAnswers(nullptr); }
    ScopedDriverSizeAnswers(const ScopedDriverSizeAnswers&) = delete;
    ScopedDriverSizeAnswers& operator=(const ScopedDriverSizeAnswers&) = delete;

  private:
    DriverSizeAnswers m_answers;
};
