// The GL entry points beyond OpenGL 1.1 (gl/GLEntryPoints.h), found by name
// at run time; one table for the whole process. Each call does nothing while
// its entry is empty, and a call with a result answers 0 then: no object, and
// for GetUniformLocation a location that is valid, not -1, so the table must
// be loaded before the shader is used, as start-up does.
#pragma once

#include "gl/GLEntryPoints.h"

#include <GL/gl.h>

#include <cstddef>
#include <string>

class CGLProcTable {
  public:
    // The entries in look-up order, named as the list names them.
#define VELMORA_ENTRY(entry, ...) k##entry,
    enum Entry : std::size_t { VELMORA_GL_ENTRY_POINTS(VELMORA_ENTRY) kEntryCount };
#undef VELMORA_ENTRY

    // The entry's name, as it is looked up.
    static const char* Name(std::size_t entry);

    // Fills the entries in table order; stops at the first entry the look-up
    // answers nothing for, or the current context does not bring by its
    // version or its extensions, and hands that name back in errorName.
    bool Load(std::u16string& errorName);
    bool IsLoaded(std::size_t entry) const {
        return m_entries[entry] != nullptr;
    }

    GLuint CreateProgramObject() const;
    GLuint CreateShaderObject(GLenum kind) const;
    void ShaderSource(GLuint shader, const char* const* strings, const GLint* lengths) const;
    void CompileShader(GLuint shader) const;
    void AttachObject(GLuint program, GLuint shader) const;
    void LinkProgram(GLuint program) const;
    void UseProgramObject(GLuint program) const;
    void GetInfoLog(GLuint object, GLsizei size, GLsizei* length, char* log) const;
    GLint GetUniformLocation(GLuint program, const char* name) const;
    void Uniform1i(GLint location, GLint value) const;
    void Uniform1f(GLint location, GLfloat value) const;
    void ActiveTexture(GLenum unit) const;

  private:
    // The entry's call, as the list types it; with an empty entry, nothing
    // is called and a result is 0.
    template <Entry E, typename... Args> auto Call(Args... args) const;

    void (*m_entries[kEntryCount])() = {};
};

CGLProcTable& GetProcTable();
