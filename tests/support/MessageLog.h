// Records the program's messages for the length of a test.
#pragma once

#include "platform/MessageBox.h"

#include <string>
#include <vector>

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
