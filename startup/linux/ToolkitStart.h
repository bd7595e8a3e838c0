// The program's start-up on Linux up to its window: the command line, and the
// toolkit brought up on the session's display, with what the program must
// defend against on the way (closed standard streams, too few descriptors,
// scales no window can be built at, a display that cannot be reached or never
// answers, a display lost later, names from outside that hold control codes).
#pragma once

#include <memory>
#include <string>
#include <vector>

class QApplication;
class CDisplayWatch;
class CToolkitMessages;

class CToolkitStart {
  public:
    CToolkitStart(int argc, char** argv);
    ~CToolkitStart();
    CToolkitStart(const CToolkitStart&) = delete;
    CToolkitStart& operator=(const CToolkitStart&) = delete;

    // False when the program ends here, with Status(): help or version was
    // asked for, or the command line or the display would not do.
    bool Started() const { return m_status < 0; }
    int Status() const { return m_status; }
    // The pictures the command line names.
    const std::vector<std::u16string>& Pictures() const { return m_pictures; }
    // The toolkit's event loop, until the window closes; the exit status.
    int Run();

  private:
    int m_status = 1;
    std::vector<std::u16string> m_pictures;
    // The toolkit keeps these for as long as it lives.
    std::vector<char*> m_toolkitArgv;
    int m_toolkitArgc = 0;
    std::unique_ptr<CToolkitMessages> m_messages;
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<CDisplayWatch> m_displayWatch;
};
