// Shows the busy pointer over the program's windows for as long as it lives.
//
// Contract (user-interface thread): the pointer changes before the constructor
// returns, since the work that follows holds up the event loop; nested
// pointers restore in reverse order.
//
// Less than the Windows original: no Restore; the pointer comes back only when
// the object goes.
#pragma once

class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};
