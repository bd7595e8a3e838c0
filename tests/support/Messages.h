// The program's messages as the tests expect them, spelled here alone and
// apart from the program's own spelling, so that a changed text is caught.
// tests/windows/check-program.sh reads them from here too, each definition on
// a line of its own as it stands.
#pragma once

#include <string>

inline const std::u16string kOnly24 = u"Onlys supports 24 bit BMPs";
inline const std::u16string kUploadFailed = u"Texture loading failed";
inline const std::u16string kNoFragmentShader = u"Opengl not supports GL_ARB_fragment_shader";
inline const std::u16string kNoVertexShader = u"Opengl not supports GL_ARB_vertex_shader";
inline const std::u16string kShaderFailed = u"Shader creation failed";
// Followed at once by the missing entry point's name.
inline const std::u16string kProcFailed = u"wglGetProc failed for :";

// A message as a test prints or matches it; every message is ASCII.
inline std::string Narrow(const std::u16string& s) {
    return std::string(s.begin(), s.end());
}
