#include "player/script/ScriptSprites.h"

#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"

Matrix3 SpriteTransform(const SpritePose& pose) {
    const float cx = pose.rotationCenterX == -1 ? 0.0f : float(pose.rotationCenterX);
    const float cy = pose.rotationCenterY == -1 ? 0.0f : float(pose.rotationCenterY);
    // Multiply applies the left matrix first: to the centre, scale, rotate, and back.
    Matrix3 transform = Matrix3::Translation(-cx, -cy);
    if (pose.scaleX != 1.0f || pose.scaleY != 1.0f)
        transform = transform.Multiply(Matrix3::Scaling(pose.scaleX, pose.scaleY));
    if (pose.rotation != 0.0f) transform = transform.Multiply(Matrix3::Rotation(pose.rotation));
    return transform.Multiply(Matrix3::Translation(cx, cy));
}

bool LoadScriptSprite(TPictureIO& picture, std::string path) {
    if (path.starts_with("qelpath:")) path.erase(0, 8);
    for (char& c : path)
        if (c == '/') c = '\\';
    // Pixels only: the first draw makes the texture.
    return picture.LoadFromFile(Utf8ToWxString(path), 2);
}
