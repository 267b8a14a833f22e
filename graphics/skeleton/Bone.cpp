// World transforms of bones for each way of taking the parent's transform.
#include "graphics/skeleton/Bone.h"

#include <cmath>
#include <numbers>

#include "graphics/skeleton/Skeleton.h"
#include "graphics/skeleton/SkeletonData.h"

namespace spine {

namespace {

// Turns a bone's local pose into its world matrix a, b, c, d and its position worldX, worldY.
// updateWorldTransform builds the local matrix, then joins it with the skeleton's scale and
// position for a root, or with the parent's world values for a child, so parents must be updated
// before their children. Transform modes other than Normal are handed to inheritPartly. The y
// direction is one flag shared by all skeletons, and changing it takes effect only when transforms
// are computed again.
bool yDownFlag = false;
constexpr float degRad = std::numbers::pi_v<float> / 180;

float cosDeg(float degrees) {
    return std::cos(degrees * degRad);
}
float sinDeg(float degrees) {
    return std::sin(degrees * degRad);
}

} // namespace

// Sets the local pose only; the world values need a call to updateWorldTransform.
Bone::Bone(const BoneData& data, Skeleton& skeleton, Bone* parent)
    : data_(data), skeleton_(skeleton), parent_(parent) {
    setToSetupPose();
}

void Bone::setYDown(bool yDown) {
    yDownFlag = yDown;
}
bool Bone::isYDown() {
    return yDownFlag;
}

void Bone::setToSetupPose() {
    x = data_.x, y = data_.y, rotation = data_.rotation;
    scaleX = data_.scaleX, scaleY = data_.scaleY, shearX = data_.shearX, shearY = data_.shearY;
}

void Bone::updateWorldTransform(float ax, float ay, float rot, float sx, float sy, float shx, float shy) {
    const float rx = rot + shx;
    const float cx = cosDeg(rx), sx0 = sinDeg(rx);
    // Without shear the y axis is the x axis turned a quarter: one sine and cosine serve both.
    float cy = -sx0, sy0 = cx;
    // Equal shears need no second sine and cosine: 10 and 10 just turn both axes by 10 degrees
    // more, leaving them a quarter turn apart.
    if (shx != shy) cy = cosDeg(rot + 90 + shy), sy0 = sinDeg(rot + 90 + shy);
    const float la = cx * sx, lb = cy * sy, lc = sx0 * sx, ld = sy0 * sy;
    if (!parent_) {
        // Skeleton scale and y direction enter at the root and reach the children through their
        // parents' matrices.
        const float skX = skeleton_.scaleX, skY = yDownFlag ? -skeleton_.scaleY : skeleton_.scaleY;
        a = la * skX, b = lb * skX, c = lc * skY, d = ld * skY;
        worldX = ax * skX + skeleton_.x;
        worldY = ay * skY + skeleton_.y;
        return;
    }
    const float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    // The position follows the parent's full matrix in every mode; the modes change only a, b, c
    // and d.
    worldX = pa * ax + pb * ay + parent_->worldX;
    worldY = pc * ax + pd * ay + parent_->worldY;
    if (data_.transformMode == TransformMode::Normal) {
        a = pa * la + pb * lc, b = pa * lb + pb * ld, c = pc * la + pd * lc, d = pc * lb + pd * ld;
        return;
    }
    inheritPartly(rot, sx, sy, shx, shy, la, lb, lc, ld);
}

// The modes other than Normal, out of line so that the common case stays small.
[[gnu::noinline]] void Bone::inheritPartly(float rot, float sx, float sy, float shx, float shy, float la,
                                           float lb, float lc, float ld) {
    const float skX = skeleton_.scaleX, skY = yDownFlag ? -skeleton_.scaleY : skeleton_.scaleY;
    float pa = parent_->a, pb = parent_->b, pc = parent_->c, pd = parent_->d;
    if (data_.transformMode == TransformMode::OnlyTranslation) {
        a = la, b = lb, c = lc, d = ld;
    } else if (data_.transformMode == TransformMode::NoRotationOrReflection) {
        // Keep the parent's scale and shear, drop its rotation and any reflection.
        float s = pa * pa + pc * pc, parentRotation;
        if (s > 0.0001f) {
            // The absolute determinant drops a reflection. For an unturned parent scaled 2 by 3
            // and a skeleton scale of 1, s is 6 / 4 = 1.5, and pd becomes 2 * 1.5 = 3, the y scale
            // again.
            s = std::abs(pa * pd - pb * pc) / s;
            pa /= skX, pc /= skY;
            pb = pc * s, pd = pa * s;
            parentRotation = std::atan2(pc, pa) / degRad;
        } else {
            // The parent's x axis has almost no length here, so its angle is taken from the y axis
            // instead.
            pa = 0, pc = 0;
            parentRotation = 90 - std::atan2(pd, pb) / degRad;
        }
        // The parent's rotation is taken off first because its matrix, applied below, puts it
        // back.
        const float rx2 = rot + shx - parentRotation, ry2 = rot + shy - parentRotation + 90;
        la = cosDeg(rx2) * sx, lb = cosDeg(ry2) * sy, lc = sinDeg(rx2) * sx, ld = sinDeg(ry2) * sy;
        a = pa * la - pb * lc, b = pa * lb - pb * ld, c = pc * la + pd * lc, d = pc * lb + pd * ld;
    } else { // NoScale or NoScaleOrReflection
        // Follow the parent's rotation with unit scale; with reflection kept, mirror as it does.
        const float cs = cosDeg(rot), sn = sinDeg(rot);
        float za = (pa * cs + pb * sn) / skX, zc = (pc * cs + pd * sn) / skY;
        float s = std::sqrt(za * za + zc * zc);
        // A near-zero axis is left as it is, to avoid dividing by zero. Otherwise (3, 4) becomes
        // (0.6, 0.8), and the length taken again below is 1.
        if (s > 0.00001f) s = 1 / s;
        za *= s, zc *= s;
        s = std::sqrt(za * za + zc * zc);
        if (data_.transformMode == TransformMode::NoScale &&
            (pa * pd - pb * pc < 0) != ((skX < 0) != (skY < 0)))
            s = -s;
        const float r = std::numbers::pi_v<float> / 2 + std::atan2(zc, za);
        const float zb = std::cos(r) * s, zd = std::sin(r) * s;
        // The bone's rotation is already in za and zc, so only shear and scale remain.
        la = cosDeg(shx) * sx, lb = cosDeg(90 + shy) * sy, lc = sinDeg(shx) * sx, ld = sinDeg(90 + shy) * sy;
        a = za * la + zb * lc, b = za * lb + zb * ld, c = zc * la + zd * lc, d = zc * lb + zd * ld;
    }
    // The skeleton scale was divided out or never included above, so it is applied once here.
    a *= skX, b *= skX, c *= skY, d *= skY;
}

void Bone::localToWorld(float localX, float localY, float& outX, float& outY) const {
    outX = localX * a + localY * b + worldX;
    outY = localX * c + localY * d + worldY;
}

// Turns the axes in world space and leaves worldX and worldY alone. Bones below keep their old
// transforms until they are updated.
void Bone::rotateWorld(float degrees) {
    const float cs = cosDeg(degrees), sn = sinDeg(degrees);
    // a and b are overwritten before c and d are computed from their old values.
    const float ra = a, rb = b;
    a = cs * ra - sn * c, b = cs * rb - sn * d;
    c = sn * ra + cs * c, d = sn * rb + cs * d;
}

} // namespace spine
