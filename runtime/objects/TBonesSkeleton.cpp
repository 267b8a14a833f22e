// An animation's skeleton: the calls of the animation data on its skeleton system.
#include "runtime/objects/TBonesSkeleton.h"

#include "graphics/bones/BonesSystem.h"

// Passes an animation's skeleton calls on to the BonesSystem it refers to. Track numbers go
// through unchanged as the system's instance numbers, and no state is kept here besides the
// reference, so the system must outlive this object.
int32_t TBonesSkeleton::StartAnimation(const std::string& name, int32_t loop) {
    return system.StartAnimation(name, loop != 0);
}

int32_t TBonesSkeleton::StartAnimationFromFile(const std::string& file, const std::string& name,
                                               int32_t loop) {
    return system.StartFileAnimation(file, name, loop != 0);
}

double TBonesSkeleton::GetTrackDuration(int32_t track) const {
    return system.GetInstanceDuration(track);
}

void TBonesSkeleton::FreeTrack(int32_t track) {
    system.FreeInstance(track);
}

void TBonesSkeleton::SetTrackTime(int32_t track, float seconds, bool reset) {
    system.SetInstanceTime(track, seconds, reset);
}

float TBonesSkeleton::GetTrackTime(int32_t track) const {
    return system.GetInstanceTime(track);
}

void TBonesSkeleton::PlaceTrack(int32_t track, float x, float y, float scaleX, float scaleY) {
    system.SetPosition(track, x, y);
    // scaleX may be negative: TGAnimation::DrawBones passes -size to mirror the skeleton.
    system.SetScale(track, scaleX, scaleY);
}

void TBonesSkeleton::DrawTrack(int32_t track, const Matrix3& transform, float red, float green, float blue,
                               float alpha) {
    // The colour goes through as given, so the caller must already have multiplied it by alpha, as
    // TGAnimation::DrawBones does.
    system.Draw(track, transform, red, green, blue, alpha);
}

TRect TBonesSkeleton::GetTrackBounds(int32_t track) {
    return system.GetBounds(track);
}
