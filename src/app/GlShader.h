#pragma once
// A linked GLSL program with uniform locations looked up once by name.
#include <GL/glew.h>

#include <string>
#include <unordered_map>

namespace qe {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    GLuint program = 0;

    // Compiles and links; on failure returns false with the driver's log in error.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void use() const { glUseProgram(program); }
    GLint uniform(const char* name);

private:
    std::unordered_map<std::string, GLint> locations_;
};

} // namespace qe
