// Shader programs and the cache that gives them by key.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

/// A linked GL program. Every program takes the same attributes (position, colour, texture coordinate) and the
/// projection; it may take one custom uniform value, which nodes hand over with their quads.
class GLProgram : public Ref {
public:
    static constexpr uint32_t kAttribPosition = 0;
    static constexpr uint32_t kAttribColor = 1;
    static constexpr uint32_t kAttribTexCoord = 2;

    GLProgram() = default;
    ~GLProgram() override;

    /// False, with the compiler's log, when a shader does not compile or the program does not link.
    bool init(std::string_view vertexSource, std::string_view fragmentSource);
    /// Names the custom uniform: a mat4 ("u_colorMatrix") takes the first 16 floats of the value, a float or vec
    /// as many as it has.
    void setCustomUniform(std::string_view name);

    uint32_t getProgram() const { return m_program; }
    int getProjectionLocation() const { return m_projectionLocation; }
    int getTextureLocation() const { return m_textureLocation; }
    int getCustomLocation() const { return m_customLocation; }
    /// Floats the custom uniform takes (16 for a mat4), 0 for none.
    int getCustomFloatCount() const { return m_customFloatCount; }

private:
    uint32_t m_program = 0;
    int m_projectionLocation = -1;
    int m_textureLocation = -1;
    int m_customLocation = -1;
    int m_customFloatCount = 0;
};

/// Programs by key. The built-in ones exist once a GL context does.
class ShaderCache {
public:
    /// Textured, tinted by the vertex colour: what sprites draw with by default.
    static constexpr int kPositionTextureColor = 1;
    /// Untextured, vertex colour only.
    static constexpr int kPositionColor = 2;
    /// Textured, discarding texels whose alpha is below the custom value (stencil masks).
    static constexpr int kPositionTextureAlphaTest = 3;
    /// Textured and tinted, then multiplied by the 4 x 4 custom matrix "u_colorMatrix".
    static constexpr int kColorMatrix = 14;

    static ShaderCache& getInstance();

    /// Null for an unknown key; the built-in programs are compiled on first use.
    GLProgram* getProgram(int key);
    void addProgram(int key, GLProgram* program);
    /// Forgets all programs (the GL context went away).
    void reset();

private:
    GLProgram* buildIn(int key);
    std::unordered_map<int, RefPtr<GLProgram>> m_programs;
};

} // namespace engine
