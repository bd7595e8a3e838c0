// Records the program's messages for the length of a test.
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

// The program's messages as the tests expect them, spelled here alone and
// apart from the program's own spelling, so that a changed text is caught.
inline const std::u16string kOnly24 = u"Onlys supports 24 bit BMPs";
inline const std::u16string kUploadFailed = u"Texture loading failed";

class MessageLog {
  public:
    MessageLog() {
        SetMessageRecorder([this](std::u16string_view text) { texts.emplace_back(text); });
    }
    ~MessageLog() { SetMessageRecorder(nullptr); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;

    std::vector<std::u16string> texts;
};

inline std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}
