/*
 * Builds the sprite shaders on first use and draws a whole batch of quads with one indexed call.
 * The same source gives two variants, with and without the product by opacity, and opacity_
 * decides which one an object builds. A successful use() has to come before draw(), which sets up
 * only the vertex arrays and relies on the program and the picture's texture being bound already.
 */
#include "engine/gles/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <string>

#include "engine/Log.h"
#include "engine/gles/QuadBatch.h"

namespace engine {

namespace {

// One source for both programs: the one that scales by opacity is built with SCALES defined.
constexpr const char* kScales = "#define SCALES\n";

// Positions arrive in clip space, already transformed by the renderer, so sprites with different
// transforms can share a batch.
constexpr const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying vec2 v_texCoord;
#ifdef SCALES
attribute float a_opacity;
varying float v_opacity;
#endif
void main() {
    v_texCoord = a_texCoord;
#ifdef SCALES
    v_opacity = a_opacity;
#endif
    gl_Position = vec4(a_position, 0.0, 1.0);
}
)";

// The texture holds premultiplied colour, so opacity scales all four channels alike; at full
// opacity the product is the texture's colour itself.
constexpr const char* kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
#ifdef SCALES
varying float v_opacity;
#endif
void main() {
#ifdef SCALES
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_opacity;
#else
    gl_FragColor = texture2D(u_texture, v_texCoord);
#endif
}
)";

// Every program reads its inputs from the same places, so that no array another program left
// enabled is read for an input it lacks.
constexpr GLuint kPosition = 0, kTexCoord = 1, kOpacity = 2;

GLuint compile(GLenum kind, const char* source, bool scales) {
    const GLuint shader = glCreateShader(kind);
    // GL joins the strings in order, so the define stands ahead of every #ifdef that tests it.
    const char* const parts[] = {scales ? kScales : "", source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    char message[512] = {};
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    log("the sprite shader does not compile: %s", message);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

// A failed build leaves program_ at 0, so the next call tries again; after a success only the
// binding is repeated.
bool ShaderProgram::use() {
    if (program_ == 0) {
        const bool scales = opacity_ == Opacity::scales;
        const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader, scales);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader, scales);
        if (vertex == 0 || fragment == 0) {
            if (vertex != 0) glDeleteShader(vertex);
            if (fragment != 0) glDeleteShader(fragment);
            return false;
        }
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // Attribute locations take effect at linking, so they are bound before it.
        glBindAttribLocation(program, kPosition, "a_position");
        glBindAttribLocation(program, kTexCoord, "a_texCoord");
        if (scales) glBindAttribLocation(program, kOpacity, "a_opacity");
        glLinkProgram(program);
        // An attached shader is only marked for deletion here; GL frees it together with the
        // program.
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            char message[512] = {};
            glGetProgramInfoLog(program, sizeof message, nullptr, message);
            log("the sprite shaders do not link: %s", message);
            glDeleteProgram(program);
            return false;
        }
        program_ = program;
        sampler_ = glGetUniformLocation(program, "u_texture");
    }
    glUseProgram(program_);
    // Unit 0 is the one beginFrame() makes active, where the batch's texture is bound.
    glUniform1i(sampler_, 0);
    return true;
}

void ShaderProgram::draw(QuadBatch& batch) const {
    if (batch.empty()) return;
    const auto& indices = batch.indices(batch.quads());
    // Client-side arrays: a batch is written once and drawn once.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // With no buffer bound, GL takes the pointers below as memory addresses rather than offsets
    // into a buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    constexpr GLsizei stride = sizeof(QuadBatch::Vertex);
    // Counted in floats: position at 0, texture coordinates at 2, opacity at 4.
    const auto* base = reinterpret_cast<const float*>(batch.vertices().data());
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, base);
    glEnableVertexAttribArray(kTexCoord);
    glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride, base + 2);
    if (opacity_ == Opacity::scales) {
        glEnableVertexAttribArray(kOpacity);
        glVertexAttribPointer(kOpacity, 1, GL_FLOAT, GL_FALSE, stride, base + 4);
    } else {
        // Left enabled by the scaling variant, this array would still point at an earlier batch's
        // vertices.
        glDisableVertexAttribArray(kOpacity);
    }
    // The count comes from the batch, as the index list may be longer: 3 quads draw 18 indices.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads() * 6), GL_UNSIGNED_SHORT, indices.data());
}

void ShaderProgram::destroy() {
    if (program_ != 0) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine
