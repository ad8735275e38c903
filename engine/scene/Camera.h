// A node's camera: looks at the node's content from an eye point, turning it about the node's anchor point (where it
// stands when the eye is set). The default eye straight above shows the content unchanged; an eye off the z axis
// tilts it.
#pragma once

#include "engine/base/Geometry.h"

namespace engine {

class Node;

class Camera {
public:
    /// The camera of `node`; the node must outlive it.
    explicit Camera(Node& node);
    ~Camera();
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void setEye(float x, float y, float z);
    void setCenter(float x, float y, float z);
    void setUp(float x, float y, float z);
    const Vec3& getEye() const { return m_eye; }
    const Vec3& getCenter() const { return m_center; }
    const Vec3& getUp() const { return m_up; }
    /// Back to the untilted view.
    void restore();

    /// The look-at matrix, without the turn about the anchor point.
    Mat4 getViewMatrix() const;

private:
    void apply();

    Node* m_node = nullptr;
    Vec3 m_eye{0, 0, 1};
    Vec3 m_center{0, 0, 0};
    Vec3 m_up{0, 1, 0};
    Mat4 m_transform{1.0f};
};

} // namespace engine
