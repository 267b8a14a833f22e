// TModelCamera: projection, look-at view and change tracking.
#include "graphics/models/TModelCamera.h"

#include <glm/geometric.hpp>

#include <cmath>

TModelCamera::TModelCamera(float height, float angle) : height(height), angle(angle) {
    // The focal factor takes 22.5 as radians; stored files were framed with it.
    const float f = float(1.0 / std::tan(22.5));
    projection[0][0] = f;
    projection[1][1] = f;
    // These entries put the near plane at 1 and the far plane at 3: depth 1 gives (2 - 3) / 1 =
    // -1, depth 3 gives (6 - 3) / 3 = 1.
    projection[2][2] = -2;
    projection[2][3] = -1;
    projection[3][2] = -3;
    UpdateView();
}

// Only records the change; the view stays as it was until UpdateView runs.
void TModelCamera::SetAngle(float value) {
    if (value != angle) angleChanged = true;
    angle = value;
}

void TModelCamera::SetHeight(float value) {
    if (value != height) heightChanged = true;
    height = value;
}

bool TModelCamera::TakeChanged() {
    const bool changed = angleChanged || heightChanged;
    angleChanged = heightChanged = false;
    return changed;
}

void TModelCamera::UpdateView() {
    // Held at 89 degrees, since straight above or below the line of sight would be parallel to up
    // and the cross product in LookAt would be zero.
    const float a = angle >= 90 ? 89.0f : (angle <= -90 ? -89.0f : angle);
    const float b = -a * 3.1415927f / 180.0f;
    // An angle of 30 puts the eye 1 below the camera height and about 1.73 in front.
    eye = glm::vec3(0, 2 * std::sin(b) + height, 2 * std::cos(b));
    view = LookAt(eye, glm::vec3(0, height, 0), up);
}

glm::mat4 TModelCamera::LookAt(const glm::vec3& eye, const glm::vec3& centre, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(centre - eye);
    const glm::vec3 s = glm::normalize(glm::cross(f, up));
    const glm::vec3 u = glm::cross(s, f);
    glm::mat4 m(1.0f);
    for (int c = 0; c < 3; ++c) {
        m[c][0] = s[c];
        m[c][1] = u[c];
        m[c][2] = -f[c];
    }
    m[3][0] = -glm::dot(s, eye);
    m[3][1] = -glm::dot(u, eye);
    m[3][2] = glm::dot(f, eye);
    return m;
}
