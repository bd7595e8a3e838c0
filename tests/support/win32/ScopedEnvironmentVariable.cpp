#include "platform/win32/SystemApi.h"

#include "support/ScopedEnvironmentVariable.h"

// The process's own block, which a child started without one of its own
// inherits. Under Wine the child's driver does not see it: it reads the Unix
// environment Wine was started with.
ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value)
    : m_name(name) {
    ::SetEnvironmentVariableA(name, value);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    ::SetEnvironmentVariableA(m_name, nullptr);
}
