/*
 * Looks up the GL calls beyond 1.1 by name and forwards typed calls through the addresses found.
 * The entry list is expanded here into a table of names and requirements and into one call type
 * per entry; the class's enum comes from the same list, so one index fits them all. Load tests
 * each entry against the context's own strings and fills the slots that the wrappers call through.
 * The GL context must be current before Load, since strings and addresses both come from it.
 */
#include "gl/GLProcTable.h"

#include "platform/GLPlatform.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <type_traits>

namespace {

// What brings an entry point into a context: a core version, or an extension.
struct EntryPoint {
    const char* name;
    int major, minor;
    const char* extension;
};
constexpr EntryPoint kEntryPoints[] = {
#define VELMORA_ENTRY(entry, name, major, minor, extension, ...) {name, major, minor, extension},
    VELMORA_GL_ENTRY_POINTS(VELMORA_ENTRY)
#undef VELMORA_ENTRY
};
// Name and Load index this table by Entry value, so the lengths must agree.
static_assert(std::size(kEntryPoints) == CGLProcTable::kEntryCount);

// Each entry's call type, from the same list.
template <CGLProcTable::Entry E> struct Signature;
#define VELMORA_ENTRY(entry, name, major, minor, extension, ...)                                   \
    template <> struct Signature<CGLProcTable::k##entry> { using Type = __VA_ARGS__; };
VELMORA_GL_ENTRY_POINTS(VELMORA_ENTRY)
#undef VELMORA_ENTRY

// What the current context brings: its version and its extensions, as its
// own strings give them.
class ContextOffer {
  public:
    // With no current context both strings are null: the version stays 0.0, the extensions stay
    // empty, and Load stops at its first entry.
    ContextOffer() {
        if (const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION)))
            std::sscanf(version, "%d.%d", &m_major, &m_minor);
        if (const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))
            m_extensions = std::string(" ") + extensions + " ";
    }

    // An address alone proves nothing: the look-up may answer for a name the
    // context lacks (GLX answers for any name at all), and a call through
    // such an address does nothing at best.
    bool Brings(const EntryPoint& entry) const {
        // Major 0 means no core version; without that test every context would pass 0.0. For 1.3,
        // a 2.0 context passes on its major alone, while 1.2 fails on its minor.
        const bool byVersion =
            entry.major != 0 &&
            (m_major > entry.major || (m_major == entry.major && m_minor >= entry.minor));
        // The spaces on both sides force a whole-name match, so a longer extension name that
        // merely starts the same does not count.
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

// After a failure the earlier entries stay filled and the later ones keep what they held before.
bool CGLProcTable::Load(std::u16string& errorName) {
    errorName.clear();
    const ContextOffer offer;
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        const PROC found = wglGetProcAddress(kEntryPoints[i].name);
        m_entries[i] = found && offer.Brings(kEntryPoints[i]) ? found : nullptr;
        if (!m_entries[i]) {
            for (const char* c = kEntryPoints[i].name; *c; ++c)
                errorName.push_back(static_cast<char16_t>(*c));
            return false;
        }
    }
    return true;
}

template <CGLProcTable::Entry E, typename... Args> auto CGLProcTable::Call(Args... args) const {
    using Type = typename Signature<E>::Type;
    using Result = std::invoke_result_t<Type*, Args...>;
    // The slot's pointer type is generic, so it must be cast back to the entry's listed type
    // before the call.
    auto* fn = reinterpret_cast<Type*>(m_entries[E]);
    if constexpr (std::is_void_v<Result>) {
        if (fn)
            fn(args...);
    } else {
        return fn ? fn(args...) : Result{};
    }
}

GLuint CGLProcTable::CreateProgramObject() const {
    return Call<kCreateProgramObject>();
}
GLuint CGLProcTable::CreateShaderObject(GLenum kind) const {
    return Call<kCreateShaderObject>(kind);
}
void CGLProcTable::ShaderSource(GLuint shader, const char* const* strings,
                                const GLint* lengths) const {
    Call<kShaderSource>(shader, GLsizei{1}, strings, lengths);
}
void CGLProcTable::CompileShader(GLuint shader) const {
    Call<kCompileShader>(shader);
}
void CGLProcTable::AttachObject(GLuint program, GLuint shader) const {
    Call<kAttachObject>(program, shader);
}
void CGLProcTable::LinkProgram(GLuint program) const {
    Call<kLinkProgram>(program);
}
void CGLProcTable::UseProgramObject(GLuint program) const {
    Call<kUseProgramObject>(program);
}
// While the entry is empty, length and log are left unwritten, so the caller should initialise
// both.
void CGLProcTable::GetInfoLog(GLuint object, GLsizei size, GLsizei* length, char* log) const {
    Call<kGetInfoLog>(object, size, length, log);
}
GLint CGLProcTable::GetUniformLocation(GLuint program, const char* name) const {
    return Call<kGetUniformLocation>(program, name);
}
// The value goes to the program in use, so UseProgramObject comes first.
void CGLProcTable::Uniform1i(GLint location, GLint value) const {
    Call<kUniform1i>(location, value);
}
void CGLProcTable::Uniform1f(GLint location, GLfloat value) const {
    Call<kUniform1f>(location, value);
}
// The unit is GL_TEXTURE0 plus an index, not the bare index.
void CGLProcTable::ActiveTexture(GLenum unit) const {
    Call<kActiveTexture>(unit);
}

CGLProcTable& GetProcTable() {
    static CGLProcTable table;
    return table;
}
