// TModelLight: the point light of a model: position (stored with y turned over, as the model
// matrix turns y) and ambient and diffuse colours as RGBA floats.
#pragma once

class TModelLight {
public:
    TModelLight(const float* position, const float* ambient, const float* diffuse);

    void SetPosition(const float* value);
    void SetAmbientColor(const float* value);
    void SetDiffuseColor(const float* value);
    const float* GetPosition() const { return position; }
    const float* GetAmbientColor() const { return ambient; }
    const float* GetDiffuseColor() const { return diffuse; }

private:
    float position[3] = {};
    float ambient[4] = {};
    float diffuse[4] = {};
};
