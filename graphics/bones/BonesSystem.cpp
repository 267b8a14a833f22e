// The instance table shared by both skeleton wrappers.
#include "graphics/bones/BonesSystem.h"

// Supplies the slot bookkeeping the wrappers build on, with skin and attachment calls that do
// nothing unless overridden: an instance is an index into parallel tables, and freeing it only
// sets its flag.
void BonesSystem::SetSkin(const std::string&) {}
void BonesSystem::SetAttachment(const std::string&, const std::string&) {}

void BonesSystem::FreeInstance(int32_t instance) {
    // The unsigned comparison in IsValidInstance also rejects -1.
    if (IsValidInstance(instance)) freeFlags[size_t(instance)] = true;
}

float BonesSystem::GetInstanceTime(int32_t instance) const {
    return IsValidInstance(instance) ? instanceTimes[size_t(instance)] : 0.0f;
}

bool BonesSystem::IsInstanceFree(int32_t instance) const {
    return IsValidInstance(instance) && freeFlags[size_t(instance)];
}

void BonesSystem::CutFileNames() {
    for (wxString& name : fileNames)
        if (const size_t hash = name.find(u'#'); hash != wxString::npos) name.resize(hash);
}
