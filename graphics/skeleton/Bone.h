// A bone of a skeleton: its local pose and the world transform computed from it.
#pragma once

namespace spine {

struct BoneData;
class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Skeleton& skeleton, Bone* parent);

    // When set, world y grows downwards, as on screen. Process-wide, like the host's screen.
    static void setYDown(bool yDown);
    static bool isYDown();

    const BoneData& getData() const { return data_; }
    Skeleton& getSkeleton() const { return skeleton_; }
    Bone* getParent() const { return parent_; }

    void setToSetupPose();
    // The world transform from the local pose and the parent's world transform.
    void updateWorldTransform() { updateWorldTransform(x, y, rotation, scaleX, scaleY, shearX, shearY); }
    void updateWorldTransform(float x, float y, float rotation, float scaleX, float scaleY, float shearX,
                              float shearY);
    void localToWorld(float localX, float localY, float& worldX, float& worldY) const;
    // Turns the world transform by degrees about the bone's origin.
    void rotateWorld(float degrees);

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: x' = a x + b y + worldX, y' = c x + d y + worldY.
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    // False while the bone needs a skin that is not set: it keeps its last world transform and
    // its slots are not drawn.
    bool active = true;

private:
    void inheritPartly(float rot, float sx, float sy, float shx, float shy, float la, float lb, float lc,
                       float ld);

    const BoneData& data_;
    Skeleton& skeleton_;
    Bone* parent_;
};

} // namespace spine
