// The GL entry points beyond OpenGL 1.1, found by name at run time; one table
// for the whole process. Each call does nothing while its entry is empty, and
// a call with a result answers 0 then: no object, and for GetUniformLocation a
// location that is valid, not -1, so the table must be loaded before the
// shader is used, as start-up does.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <string>

class CGLProcTable {
  public:
    static constexpr std::size_t kEntryCount = 14;
    // The entry's name, as it is looked up.
    static const char* Name(std::size_t entry);

    // Fills the entries in table order; stops at the first name the look-up does
    // not know and hands that name back in errorName.
    bool Load(std::u16string& errorName);
    bool IsLoaded(std::size_t entry) const { return m_entries[entry] != nullptr; }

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
    template <std::size_t Entry, typename Signature> Signature* Entry_() const {
        return reinterpret_cast<Signature*>(m_entries[Entry]);
    }

    void (*m_entries[kEntryCount])() = {};
};

CGLProcTable& GetProcTable();
