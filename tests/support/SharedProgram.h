// For every test binary's entry point, on either platform.
#pragma once

#include "gl/ShaderProgram.h"

#include <gtest/gtest.h>

// The program keeps one shader program for its life, where each test opens
// contexts of its own: every test starts without it.
class SharedProgramForgottenPerTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { CShaderProgram::ForgetSharedProgram(); }
};
