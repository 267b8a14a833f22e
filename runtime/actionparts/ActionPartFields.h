// What every action-part case reads of its part and run, and the game control it acts on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarineObject.h"
#include "runtime/actions/ActionInterpreter.h"

class TGameControl;

// The control installed with InstallActionParts; the cases run only while there is one.
TGameControl& PartControl();

// One group's cases, registered (install) or removed.
struct TPartCase {
    int32_t command;
    ActionCommandHandler handler;
};
template <size_t N> void RegisterParts(const TPartCase (&cases)[N], bool install) {
    for (const TPartCase& entry : cases) RegisterActionCommand(entry.command, install ? entry.handler : nullptr);
}

// The character in the object's scene at the object, facing direction (-1: the object's):
// at the object's position in its own scene, else placed at the object's walk target.
void PlaceCharacterAtObject(const TQelObjRef& character, const TQelObjRef& object, int32_t direction);

void RegisterScriptParts(bool install);
void RegisterGameParts(bool install);
void RegisterSceneParts(bool install);
void RegisterCharacterParts(bool install);
void RegisterTextSoundParts(bool install);

namespace parts {

constexpr int32_t kNotify = TQuelvarineObject::kNotifyIfDifferent;
constexpr int32_t kQuiet = TQuelvarineObject::kQuietIfDifferent;

inline TQelObjRef Link(const TActionStepContext& c) { return c.part.GetLink(XmlId::ActionPartLink); }
inline TQelObjRef AltLink(const TActionStepContext& c) { return c.part.GetLink(XmlId::ActionPartAltLink); }
inline int32_t Int(const TActionStepContext& c) { return c.part.GetInt(XmlId::ActionPartInt); }
inline int32_t AltInt(const TActionStepContext& c) { return c.part.GetInt(XmlId::ActionPartAltInt); }
inline int32_t AltInt2(const TActionStepContext& c) { return c.part.GetInt(XmlId::ActionPartAltInt2); }
inline wxString Path(const TActionStepContext& c) { return c.part.GetPath(XmlId::ActionPartPath); }

inline bool Started(const TActionStepContext& c) { return c.run.GetBool(XmlId::ActionActionPartStarted); }
inline void SetStarted(const TActionStepContext& c, bool flag) {
    c.run.SetBool(XmlId::ActionActionPartStarted, flag, kQuiet);
}
inline void Wait(TActionStepContext& c) { c.stop = true; }

} // namespace parts
