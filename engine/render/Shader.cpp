/*
 * Compiles and links the GL programs that drawing uses and hands them out by integer key. A lookup
 * that misses the map goes on to a table of built-in fragment shaders, all paired with one vertex
 * shader, and the linked result is stored under its key for later lookups. Linking comes first and
 * the custom uniform is named afterwards, because its location and float count are read from the
 * linked program. Everything here calls GL, so a context must be current.
 */
#include "engine/render/Shader.h"

#include "engine/base/Log.h"

#include <GLES2/gl2.h>

#include <string>

namespace engine {

namespace {

// There is no model matrix: positions reach the shader already transformed, which lets one draw
// call span several nodes.
constexpr std::string_view kVertex = R"(
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_projection;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";

constexpr std::string_view kTextureColor = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Has no sampler, so a program built from it reports -1 as its texture location.
constexpr std::string_view kColor = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_color;
}
)";

// The test uses the texel's own alpha, before the tint, and discards equality too: with a value of
// 0.5 a texel of alpha 0.5 goes and one of 0.6 stays. A discarded fragment writes neither colour
// nor stencil.
constexpr std::string_view kAlphaTest = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    if (texel.a <= u_alphaValue)
        discard;
    gl_FragColor = v_color * texel;
}
)";

// The matrix works on the tinted colour as a vec4, so each output channel is a weighted sum of r,
// g, b and a, with no constant offset.
constexpr std::string_view kColorMatrixFragment = R"(
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat4 u_colorMatrix;
void main()
{
    gl_FragColor = u_colorMatrix * (v_color * texture2D(u_texture, v_texCoord));
}
)";

// Returns the shader name, or 0 after logging. The source goes in with an explicit length because
// a string_view need not end in a null character.
GLuint compile(GLenum kind, std::string_view source)
{
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Holds at most 1024 characters including the terminator; a longer log is cut off. The
        // resize then drops the unused tail.
        std::string log(1024, '\0');
        GLsizei written = 0;
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), &written, log.data());
        log.resize(static_cast<size_t>(written));
        logError("GLProgram: a {} shader does not compile: {}", kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Maps a uniform's GL type to its number of floats, so a mat3 gives 3 x 3 = 9. Types not made of
// floats, such as samplers, give 0.
int floatsOf(GLenum type)
{
    switch (type) {
    case GL_FLOAT:
        return 1;
    case GL_FLOAT_VEC2:
        return 2;
    case GL_FLOAT_VEC3:
        return 3;
    case GL_FLOAT_VEC4:
        return 4;
    case GL_FLOAT_MAT2:
        return 4;
    case GL_FLOAT_MAT3:
        return 9;
    case GL_FLOAT_MAT4:
        return 16;
    default:
        return 0;
    }
}

} // namespace

GLProgram::~GLProgram()
{
    if (m_program)
        glDeleteProgram(m_program);
}

bool GLProgram::init(std::string_view vertexSource, std::string_view fragmentSource)
{
    // Both stages are compiled before either result is checked, so one failed run logs the errors
    // of both. Deleting the name 0 is a no-op in GL, so the failure branch needs no test for which
    // one failed.
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Attribute locations take effect only at link time, so they must be bound before
    // glLinkProgram. Fixed locations let one vertex layout serve every program.
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log(1024, '\0');
        GLsizei written = 0;
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), &written, log.data());
        log.resize(static_cast<size_t>(written));
        logError("GLProgram: the program does not link: {}", log);
        glDeleteProgram(program);
        return false;
    }
    // Members are set only after a successful link. A location is -1 when the program does not use
    // that uniform.
    m_program = program;
    m_projectionLocation = glGetUniformLocation(program, "u_projection");
    m_textureLocation = glGetUniformLocation(program, "u_texture");
    return true;
}

// Needs a successful init first. The old location and count are cleared up front, so an unknown
// name leaves the program without a custom uniform.
void GLProgram::setCustomUniform(std::string_view name)
{
    m_customLocation = -1;
    m_customFloatCount = 0;
    if (!m_program)
        return;
    const std::string wanted(name);
    m_customLocation = glGetUniformLocation(m_program, wanted.c_str());
    if (m_customLocation < 0) {
        logError("GLProgram: no uniform \"{}\"", wanted);
        return;
    }
    GLint count = 0;
    glGetProgramiv(m_program, GL_ACTIVE_UNIFORMS, &count);
    // The index of an active uniform is not its location, so the type has to be found by comparing
    // names. For "u_alphaValue" the type is GL_FLOAT and the count becomes 1; for "u_colorMatrix"
    // it becomes 16.
    for (GLint i = 0; i < count; ++i) {
        char uniformName[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(m_program, static_cast<GLuint>(i), sizeof(uniformName), &length, &size, &type, uniformName);
        if (wanted == std::string_view(uniformName, static_cast<size_t>(length)))
            m_customFloatCount = floatsOf(type);
    }
}

ShaderCache& ShaderCache::getInstance()
{
    static ShaderCache cache;
    return cache;
}

// The pointer is borrowed from the cache. The map is searched first, so a program added under a
// built-in key takes the place of the built-in one.
GLProgram* ShaderCache::getProgram(int key)
{
    const auto it = m_programs.find(key);
    if (it != m_programs.end())
        return it->second.get();
    return buildIn(key);
}

void ShaderCache::addProgram(int key, GLProgram* program)
{
    m_programs[key] = program;
}

// Built-in programs are compiled again when next asked for; those given to addProgram must be
// added again.
void ShaderCache::reset()
{
    m_programs.clear();
}

GLProgram* ShaderCache::buildIn(int key)
{
    struct BuiltIn {
        int key;
        std::string_view fragment;
        std::string_view customUniform;
    };
    static constexpr BuiltIn kBuiltIns[] = {
        {kPositionTextureColor, kTextureColor, {}},
        {kPositionColor, kColor, {}},
        {kPositionTextureAlphaTest, kAlphaTest, "u_alphaValue"},
        {kColorMatrix, kColorMatrixFragment, "u_colorMatrix"},
    };
    for (const BuiltIn& builtIn : kBuiltIns) {
        if (builtIn.key != key)
            continue;
        // A new object starts with one reference and RefPtr takes another; the release leaves
        // RefPtr as the sole owner, so an early return destroys the program.
        RefPtr<GLProgram> program(new GLProgram());
        program->release();
        // A failure is not remembered: the next request for the key compiles, and logs, again.
        if (!program->init(kVertex, builtIn.fragment))
            return nullptr;
        if (!builtIn.customUniform.empty())
            program->setCustomUniform(builtIn.customUniform);
        m_programs[key] = program;
        return program.get();
    }
    return nullptr;
}

} // namespace engine
