/*
 * Resolves a fixed list of GL functions by name and forwards calls through the addresses found.
 * Load asks the current context once for its version and extensions, then accepts an address only
 * if one of the two vouches for that function. The accepted addresses sit in m_entries, where each
 * wrapper fetches its own by index and casts it to its real signature. A context must therefore be
 * current when Load runs, and Load must succeed before the wrappers have their full effect.
 */
#include "gl/GLProcTable.h"

#include "platform/GLPlatform.h"

#include <cstdio>
#include <string>

namespace {
// Each value indexes both kEntryPoints and m_entries, so this order must match the rows of the
// table below. A swapped pair would call one function through another's signature.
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

// Each entry point in look-up order, with what brings it into a context: a
// core version (0.0: none has it under this name), or an extension (null:
// none brings it under this name). Compile and texture-unit selection are
// looked up under their core names.
struct EntryPoint {
    const char* name;
    int major, minor;
    const char* extension;
};
constexpr EntryPoint kEntryPoints[CGLProcTable::kEntryCount] = {
    {"glCreateProgramObjectARB", 0, 0, "GL_ARB_shader_objects"},
    {"glCreateShaderObjectARB", 0, 0, "GL_ARB_shader_objects"},
    {"glShaderSourceARB", 0, 0, "GL_ARB_shader_objects"},
    {"glCompileShader", 2, 0, nullptr},
    {"glAttachObjectARB", 0, 0, "GL_ARB_shader_objects"},
    {"glLinkProgramARB", 0, 0, "GL_ARB_shader_objects"},
    {"glUseProgramObjectARB", 0, 0, "GL_ARB_shader_objects"},
    {"glDeleteObjectARB", 0, 0, "GL_ARB_shader_objects"},
    {"glGetInfoLogARB", 0, 0, "GL_ARB_shader_objects"},
    {"glGetUniformLocationARB", 0, 0, "GL_ARB_shader_objects"},
    {"glGetAttribLocationARB", 0, 0, "GL_ARB_vertex_shader"},
    {"glUniform1iARB", 0, 0, "GL_ARB_shader_objects"},
    {"glUniform1fARB", 0, 0, "GL_ARB_shader_objects"},
    {"glActiveTexture", 1, 3, "GL_ARB_multitexture"},
};

// What the current context brings: its version and its extensions, as its
// own strings give them.
class ContextOffer {
  public:
    // Reads only the leading numbers: a version string starting "2.1" gives 2 and 1. With no
    // string the version stays 0.0, which meets no core requirement, and the extension list stays
    // empty.
    ContextOffer() {
        if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
            std::sscanf(version, "%d.%d", &m_major, &m_minor);
        // The spaces at both ends let Brings search for a name with a space on each side, so the
        // first and last names match too and a name that is merely the start of a longer one does
        // not.
        if (const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
            m_extensions = std::string(" ") + extensions + " ";
    }

    // An address alone proves nothing: GLX hands one out for any name at all,
    // and calling one the driver lacks does nothing.
    bool Brings(const EntryPoint& entry) const {
        // Major 0 has to be ruled out first, or every context would satisfy 0.0. For
        // glActiveTexture, listed as 1.3, a 2.0 context passes on its major number alone, while
        // 1.2 fails here and needs GL_ARB_multitexture.
        const bool byVersion =
            entry.major != 0 &&
            (m_major > entry.major || (m_major == entry.major && m_minor >= entry.minor));
        const bool byExtension =
            entry.extension &&
            m_extensions.find(std::string(" ") + entry.extension + " ") != std::string::npos;
        return byVersion || byExtension;
    }

  private:
    int m_major = 0, m_minor = 0;
    std::string m_extensions;
};

} // namespace

const char* CGLProcTable::Name(std::size_t entry) {
    return kEntryPoints[entry].name;
}

// After a failure the refused entry is null and the later ones keep what they held before, which
// is null on a first load. On success errorName is left empty.
bool CGLProcTable::Load(std::u16string& errorName) {
    errorName.clear();
    const ContextOffer offer;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const PROC found = wglGetProcAddress(kEntryPoints[i].name);
        m_entries[i] = found && offer.Brings(kEntryPoints[i]) ? found : nullptr;
        if (!m_entries[i]) {
            // The names in the table are plain ASCII, so widening each character gives the same
            // name in UTF-16.
            for (const char* c = kEntryPoints[i].name; *c; ++c)
                errorName.push_back(static_cast<char16_t>(*c));
            return false;
        }
    }
    return true;
}

// Supplies a wrapper's whole body, a local and a return. Passing void() as the fallback gives both
// branches type void, so the same return also serves functions without a result.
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
    // The string count is fixed at 1, so only the first element of strings and of lengths is used.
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

// The table is built on the first call with all its entries null, and every later call gives the
// same object.
CGLProcTable& GetProcTable() {
    static CGLProcTable table;
    return table;
}
