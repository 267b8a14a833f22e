// AnimationListings: the developer tools' and scripts' look into the running animations:
// counting, listing and describing them, their graphics memory, and lookups of running
// animations and of animation data by state, id or name. Nothing here changes an animation.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxString.h"

class TGAnimation;

// The run whose state object is the given one; null when none.
TGAnimation* FindAnimationByState(const TQelObjRef& state);
// The state object of the first run whose animation has the id (instances too); empty when none.
TQelObjRef FindAnimationStateById(int32_t id);
// The state object of the first run whose state has the name; empty for an empty name.
TQelObjRef FindAnimationStateByName(const wxString& name);
int32_t GetAnimationCount();
void CollectAnimationStates(std::vector<TQelObjRef>& states);

// Animation data by name: in the character's outfits (random, standing, talk and walk
// animations, outfit by outfit), in the named object of a scene, or in any object of a scene.
TQelObjRef FindCharacterAnimation(const TQelObjRef& character, const wxString& name);
TQelObjRef FindSceneObjectAnimation(const TQelObjRef& scene, const wxString& object, const wxString& name);
TQelObjRef FindSceneAnimation(const TQelObjRef& scene, const wxString& name);

// Appends the run's description lines.
void DescribeAnimation(TGAnimation& animation, std::vector<wxString>& lines);
// Every run's description followed by an empty line; with preloadedOnly only preloaded runs
// that no cursor owns.
void ListRunningAnimations(bool preloadedOnly, std::vector<wxString>& lines);
// The graphics memory of every frame picture of every run, in bytes.
int64_t GetAnimationsGraphicsMemory();
