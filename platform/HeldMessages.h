// Holds the program's messages back while work runs before its window shows.
//
// Contract (user-interface thread): while one lives, AfxMessageBox keeps each
// text and returns IDOK at once. When the last one ends, the texts show in
// their order, each as AfxMessageBox shows it, as soon as the event loop runs:
// over the window that the loop has shown by then.
#pragma once

class CHeldMessages {
  public:
    CHeldMessages();
    ~CHeldMessages();
    CHeldMessages(const CHeldMessages&) = delete;
    CHeldMessages& operator=(const CHeldMessages&) = delete;
};
