// The GL entry points the program takes beyond OpenGL 1.1, in look-up order,
// once: the table's order, its names, what brings each into a context and
// each call's type are all expanded from this list.
//
// X(entry, name looked up, core major, core minor, extension, type): the core
// version that brings the entry under this name (0, 0: none does), and the
// extension that does (nullptr: none). Compile and texture-unit selection
// are looked up under their core names, which no extension brings:
// GL_ARB_multitexture brings only glActiveTextureARB.
#pragma once

#include <GL/gl.h>

#define VELMORA_GL_ENTRY_POINTS(X)                                                                 \
    X(CreateProgramObject, "glCreateProgramObjectARB", 0, 0, "GL_ARB_shader_objects", GLuint())    \
    X(CreateShaderObject, "glCreateShaderObjectARB", 0, 0, "GL_ARB_shader_objects",                \
      GLuint(GLenum))                                                                              \
    X(ShaderSource, "glShaderSourceARB", 0, 0, "GL_ARB_shader_objects",                            \
      void(GLuint, GLsizei, const char* const*, const GLint*))                                     \
    X(CompileShader, "glCompileShader", 2, 0, nullptr, void(GLuint))                               \
    X(AttachObject, "glAttachObjectARB", 0, 0, "GL_ARB_shader_objects", void(GLuint, GLuint))      \
    X(LinkProgram, "glLinkProgramARB", 0, 0, "GL_ARB_shader_objects", void(GLuint))                \
    X(UseProgramObject, "glUseProgramObjectARB", 0, 0, "GL_ARB_shader_objects", void(GLuint))      \
    X(DeleteObject, "glDeleteObjectARB", 0, 0, "GL_ARB_shader_objects", void(GLuint))              \
    X(GetInfoLog, "glGetInfoLogARB", 0, 0, "GL_ARB_shader_objects",                                \
      void(GLuint, GLsizei, GLsizei*, char*))                                                      \
    X(GetUniformLocation, "glGetUniformLocationARB", 0, 0, "GL_ARB_shader_objects",                \
      GLint(GLuint, const char*))                                                                  \
    X(GetAttribLocation, "glGetAttribLocationARB", 0, 0, "GL_ARB_vertex_shader",                   \
      GLint(GLuint, const char*))                                                                  \
    X(Uniform1i, "glUniform1iARB", 0, 0, "GL_ARB_shader_objects", void(GLint, GLint))              \
    X(Uniform1f, "glUniform1fARB", 0, 0, "GL_ARB_shader_objects", void(GLint, GLfloat))            \
    X(ActiveTexture, "glActiveTexture", 1, 3, nullptr, void(GLenum))
