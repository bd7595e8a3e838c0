// An environment variable set for a scope, for the child processes a test
// starts (a driver reads its overrides once, when a process first loads it);
// unset again when the scope ends, however it ends.
#pragma once

class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(const char* name, const char* value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    const char* m_name;
};
