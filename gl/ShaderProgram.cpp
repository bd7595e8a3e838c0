/*
 * Compiles a fragment shader from a resource and sets the uniforms of the program it belongs to.
 * The entry table must be loaded, with its context current, before the first instance is
 * constructed, because the constructor creates the shared program. CreateFromResource then
 * attaches the shader, Link makes it usable, and only after that can the setters find uniforms by
 * name.
 */
#include "gl/ShaderProgram.h"

#include "gl/GLProcTable.h"
#include "platform/Resource.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace {
constexpr std::string_view kShaderResourceType = "IDR_DATA";
constexpr GLenum kFragmentShader = 0x8B30; // GL_FRAGMENT_SHADER_ARB
constexpr GLsizei kInfoLogSize = 800;
constexpr GLenum kTextureUnit0 = 0x84C0; // GL_TEXTURE0
} // namespace

GLuint CShaderProgram::s_program = 0;

CShaderProgram::CShaderProgram() {
    // Zero means no program yet, so if creation answers 0 the next instance tries again.
    if (s_program == 0)
        s_program = GetProcTable().CreateProgramObject();
}

bool CShaderProgram::CreateFromResource(int resourceId) {
    const CGLProcTable& gl = GetProcTable();

    ResourceBytes resource;
    if (!FindResourceBytes(kShaderResourceType, resourceId, resource))
        return false;

    m_shader = gl.CreateShaderObject(kFragmentShader);
    if (m_shader == 0)
        return false;

    // The extra byte ends the text with a null; the length passed to GL leaves it out.
    std::vector<char> text(resource.size + 1, '\0');
    std::memcpy(text.data(), resource.data, resource.size);

    const char* strings[] = {text.data()};
    const GLint lengths[] = {static_cast<GLint>(resource.size)};
    gl.ShaderSource(m_shader, strings, lengths);

    gl.CompileShader(m_shader);

    // Any text at all in the log, a warning included, counts as a failed build.
    char log[kInfoLogSize] = {};
    GLsizei logLength = 0;
    gl.GetInfoLog(m_shader, kInfoLogSize, &logLength, log);
    if (logLength != 0)
        return false;

    gl.AttachObject(s_program, m_shader);
    return true;
}

bool CShaderProgram::Link() {
    GetProcTable().LinkProgram(s_program);
    return true;
}

bool CShaderProgram::SetSampler(const char* name, GLuint texture, int unit) {
    const CGLProcTable& gl = GetProcTable();
    // Uniform calls act on the program in use, so it is selected first, and it stays in use
    // afterwards.
    gl.UseProgramObject(s_program);
    const GLint location = gl.GetUniformLocation(s_program, name);
    if (location == -1)
        return false;
    // Binding affects the active unit, so the unit is chosen first. The sampler is then given the
    // unit's number, not the texture's name: unit 1 selects 0x84C1 and stores 1.
    gl.ActiveTexture(kTextureUnit0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture);
    gl.Uniform1i(location, unit);
    return glGetError() == GL_NO_ERROR;
}

bool CShaderProgram::SetFloat(const char* name, float value) {
    const CGLProcTable& gl = GetProcTable();
    gl.UseProgramObject(s_program);
    const GLint location = gl.GetUniformLocation(s_program, name);
    // GL answers -1 for a name that is not an active uniform, including one the shader declares
    // but never uses.
    if (location == -1)
        return false;
    gl.Uniform1f(location, value);
    return glGetError() == GL_NO_ERROR;
}
