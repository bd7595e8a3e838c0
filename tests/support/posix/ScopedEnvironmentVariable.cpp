/*
 * The guard keeps the name's pointer, so the name must outlive it.
 */
#include "support/ScopedEnvironmentVariable.h"

#include <cstdlib>

ScopedEnvironmentVariable::ScopedEnvironmentVariable(const char* name, const char* value)
    : m_name(name) {
    setenv(name, value, 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable() {
    unsetenv(m_name);
}
