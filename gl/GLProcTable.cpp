#include "gl/GLProcTable.h"

#include "platform/GLPlatform.h"

namespace {
enum Entry : std::size_t {
    kCreateProgramObject,
    kCreateShaderObject,
    kShaderSource,
    kCompileShader,
    kAttachObject,
    kLinkProgram,
    kUseProgramObject,
    kDeleteObject,
    kGetInfoLog,
    kGetUniformLocation,
    kGetAttribLocation,
    kUniform1i,
    kUniform1f,
    kActiveTexture,
};
} // namespace

// Compile and texture-unit selection are looked up under their core names.
const char* const CGLProcTable::kNames[kEntryCount] = {
    "glCreateProgramObjectARB", "glCreateShaderObjectARB", "glShaderSourceARB",
    "glCompileShader",          "glAttachObjectARB",       "glLinkProgramARB",
    "glUseProgramObjectARB",    "glDeleteObjectARB",       "glGetInfoLogARB",
    "glGetUniformLocationARB",  "glGetAttribLocationARB",  "glUniform1iARB",
    "glUniform1fARB",           "glActiveTexture",
};

bool CGLProcTable::Load(std::u16string& errorName) {
    errorName.clear();
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        m_entries[i] = wglGetProcAddress(kNames[i]);
        if (!m_entries[i]) {
            for (const char* c = kNames[i]; *c; ++c)
                errorName.push_back(static_cast<char16_t>(*c));
            return false;
        }
    }
    return true;
}

#define CALL_OR(entry, signature, fallback, ...)                                                   \
    auto* fn = Entry_<entry, signature>();                                                         \
    return fn ? fn(__VA_ARGS__) : fallback

GLuint CGLProcTable::CreateProgramObject() const {
    CALL_OR(kCreateProgramObject, GLuint(), 0u);
}
GLuint CGLProcTable::CreateShaderObject(GLenum kind) const {
    CALL_OR(kCreateShaderObject, GLuint(GLenum), 0u, kind);
}
void CGLProcTable::ShaderSource(GLuint shader, const char* const* strings,
                                const GLint* lengths) const {
    CALL_OR(kShaderSource, void(GLuint, GLsizei, const char* const*, const GLint*), void(), shader,
            1, strings, lengths);
}
void CGLProcTable::CompileShader(GLuint shader) const {
    CALL_OR(kCompileShader, void(GLuint), void(), shader);
}
void CGLProcTable::AttachObject(GLuint program, GLuint shader) const {
    CALL_OR(kAttachObject, void(GLuint, GLuint), void(), program, shader);
}
void CGLProcTable::LinkProgram(GLuint program) const {
    CALL_OR(kLinkProgram, void(GLuint), void(), program);
}
void CGLProcTable::UseProgramObject(GLuint program) const {
    CALL_OR(kUseProgramObject, void(GLuint), void(), program);
}
void CGLProcTable::GetInfoLog(GLuint object, GLsizei size, GLsizei* length, char* log) const {
    CALL_OR(kGetInfoLog, void(GLuint, GLsizei, GLsizei*, char*), void(), object, size, length, log);
}
GLint CGLProcTable::GetUniformLocation(GLuint program, const char* name) const {
    CALL_OR(kGetUniformLocation, GLint(GLuint, const char*), 0, program, name);
}
void CGLProcTable::Uniform1i(GLint location, GLint value) const {
    CALL_OR(kUniform1i, void(GLint, GLint), void(), location, value);
}
void CGLProcTable::Uniform1f(GLint location, GLfloat value) const {
    CALL_OR(kUniform1f, void(GLint, GLfloat), void(), location, value);
}
void CGLProcTable::ActiveTexture(GLenum unit) const {
    CALL_OR(kActiveTexture, void(GLenum), void(), unit);
}

#undef CALL_OR

CGLProcTable& GetProcTable() {
    static CGLProcTable table;
    return table;
}
