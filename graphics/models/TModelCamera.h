// TModelCamera: the fixed square perspective of a model's render target and the view from a
// point on a circle of radius 2 around the model, raised by the camera height.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class TModelCamera {
public:
    TModelCamera(float height, float angle);

    void SetAngle(float value);
    void SetHeight(float value);
    void UpdateView();
    // True when the angle or the height changed since the last call.
    bool TakeChanged();

    const glm::mat4& GetProjection() const { return projection; }
    const glm::mat4& GetView() const { return view; }
    float GetHeight() const { return height; }
    float GetAngle() const { return angle; }

    // The right-handed look-at matrix, column-major.
    static glm::mat4 LookAt(const glm::vec3& eye, const glm::vec3& centre, const glm::vec3& up);

private:
    glm::vec3 eye{0, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::mat4 projection{0.0f};
    glm::mat4 view{1.0f};
    float height;
    float angle;
    bool angleChanged = false;
    bool heightChanged = false;
};
