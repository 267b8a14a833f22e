// AnimationListings: the developer tools' and scripts' look into the running animations:
// counting, listing, describing and previewing them, their graphics memory, and lookups of running
// animations and of animation data by state, id or name. Nothing here changes an animation.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

class GraphicsInterface;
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
// Draws the run at the list index into a 256 x 256 box at the position, framed by one pixel
// in the colour (0xRRGGBB): its current frame, or its first when it is inactive or has no
// current frame and firstFrameWhenInactive is set; pictures larger than the box are squeezed
// into it. Appends its description, or "Invalid Animation" for an index outside the list.
void DrawAnimationPreview(GraphicsInterface& renderer, int32_t index, const wxPoint& position, uint32_t color,
                          float alpha, std::vector<wxString>& lines, bool firstFrameWhenInactive);
// The graphics memory of every frame picture of every run, in bytes.
int64_t GetAnimationsGraphicsMemory();
