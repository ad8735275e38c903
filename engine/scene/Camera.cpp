#include "engine/scene/Camera.h"

#include "engine/scene/Node.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Camera::Camera(Node& node) : m_node(&node) {}

Camera::~Camera()
{
    m_node->setAdditionalTransform(nullptr);
}

void Camera::setEye(float x, float y, float z)
{
    m_eye = Vec3(x, y, z);
    apply();
}

void Camera::setCenter(float x, float y, float z)
{
    m_center = Vec3(x, y, z);
    apply();
}

void Camera::setUp(float x, float y, float z)
{
    m_up = Vec3(x, y, z);
    apply();
}

void Camera::restore()
{
    m_eye = Vec3(0, 0, 1);
    m_center = Vec3(0, 0, 0);
    m_up = Vec3(0, 1, 0);
    m_node->setAdditionalTransform(nullptr);
}

Mat4 Camera::getViewMatrix() const
{
    // A degenerate view (eye on the centre, or up along the view) leaves the content as it is.
    const Vec3 forward = m_center - m_eye;
    if (glm::length(forward) <= 0 || glm::length(glm::cross(forward, m_up)) <= 0)
        return Mat4(1.0f);
    return glm::lookAt(m_eye, m_center, m_up);
}

void Camera::apply()
{
    // The extra transform applies in the parent's space, where the anchor point sits at the position.
    Vec2 pivot = m_node->getPosition();
    if (m_node->isIgnoreAnchorPointForPosition())
        pivot += m_node->getAnchorPointInPoints();
    m_transform = glm::translate(Mat4(1.0f), Vec3(pivot.x, pivot.y, 0)) * getViewMatrix() *
                  glm::translate(Mat4(1.0f), Vec3(-pivot.x, -pivot.y, 0));
    m_node->setAdditionalTransform(&m_transform);
}

} // namespace engine
