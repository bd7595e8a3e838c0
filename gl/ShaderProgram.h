// The blend shader: a fragment shader from a built-in GLSL text, attached to the
// one program object that all instances share. Vertex processing stays fixed.
#pragma once

#include <GL/gl.h>

class CShaderProgram {
  public:
    CShaderProgram();

    bool CreateFromResource(int resourceId);
    bool Link();
    bool SetSampler(const char* name, GLuint texture, int unit);
    bool SetFloat(const char* name, float value);

    static GLuint ProgramHandle() { return s_program; }
    // For tests that open a new context per case; the program itself has one
    // context for its whole life and never forgets the shared program.
    static void ForgetSharedProgram() { s_program = 0; }
    GLuint ShaderHandle() const { return m_shader; }

  private:
    GLuint m_shader = 0;
    static GLuint s_program;
};
