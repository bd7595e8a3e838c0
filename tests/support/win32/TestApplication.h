// The application object the tests run with, as the program runs with its
// one: made by the test main for the run.
#pragma once

// Ends the run's application object for its life, and makes a new one as it
// goes: what the layer keeps for the run is seen gone, and made afresh.
class ScopedNoApplication {
  public:
    ScopedNoApplication();
    ~ScopedNoApplication();
    ScopedNoApplication(const ScopedNoApplication&) = delete;
    ScopedNoApplication& operator=(const ScopedNoApplication&) = delete;
};
