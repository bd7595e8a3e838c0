// The test seams, all in one place: every hook the program offers its tests
// is set through a guard made here. A guard sets its hook when made and puts
// back the one it replaced when it goes, so that a failed assertion between
// the two can never leave a hook set for the next test, and guards nest.
#pragma once

#include "seams/TestSeams.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Each setter answers the hook it replaces, which the guard keeps to put back.
template <typename Hook, Hook (*Set)(Hook)> class ScopedSeam {
  public:
    explicit ScopedSeam(Hook hook) : m_before(Set(std::move(hook))) {}
    ~ScopedSeam() { Set(std::move(m_before)); }
    ScopedSeam(const ScopedSeam&) = delete;
    ScopedSeam& operator=(const ScopedSeam&) = delete;

  private:
    Hook m_before;
};

// Built-in resources in place of the program's own, for the types and
// identifiers the hook takes.
using ScopedResources = ScopedSeam<ResourceOverride, SetResourceOverride>;
// A driver whose entry-point look-up answers otherwise.
using ScopedProcAddresses = ScopedSeam<ProcAddressOverride, SetProcAddressOverride>;
// The open dialog's answers, without the dialog; an empty answer is the real
// dialog.
using ScopedFileDialog = ScopedSeam<FileDialogAnswer, SetFileDialogAnswer>;
// Messages handed to the recorder instead of shown; an empty recorder shows
// real boxes.
using ScopedMessageRecorder = ScopedSeam<MessageRecorder, SetMessageRecorder>;

// A driver whose answers to the upload's size checks differ from this one's.
class ScopedDriverSizeAnswers {
  public:
    explicit ScopedDriverSizeAnswers(DriverSizeAnswers answers)
        : m_answers(answers), m_seam(&m_answers) {}

  private:
    DriverSizeAnswers m_answers;
    ScopedSeam<const DriverSizeAnswers*, SetDriverSizeAnswers> m_seam;
};

// The program's messages, taken down for the length of a test.
class MessageLog {
  public:
    std::vector<std::u16string> texts;

  private:
    ScopedMessageRecorder m_seam{[this](std::u16string_view text) { texts.emplace_back(text); }};
};
