/*
 * Edits the action part definitions held as children of one element, and saves or reloads them
 * with their templates. Callers name a part by its address; removing and moving first find its
 * slot and return false when it is not there. Moves swap the owning pointers, so a part keeps its
 * address.
 */
#include "editor/dialogs/ActionPartDefinitions.h"

#include <algorithm>
#include <utility>

#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"

namespace {

using PartSlot = TXMLElementList::iterator;

PartSlot SlotOf(TXMLElement& parts, const TXMLElement* part) {
    // Compares addresses without reading the part, so a pointer to a part already removed is not
    // dereferenced.
    return std::find_if(parts.children.begin(), parts.children.end(),
                        [part](const std::unique_ptr<TXMLElement>& child) { return child.get() == part; });
}

std::string GroupOf(const TXMLElement& part) {
    return part.GetString("group", "");
}

} // namespace

TXMLElement* AddActionPartDefinition(TXMLElement& parts, const std::string& group) {
    parts.children.push_back(std::make_unique<TXMLElement>("newActionPart", "actionpart", &ActionPartTemplates()));
    TXMLElement* part = parts.children.back().get();
    part->SetString("group", group);
    return part;
}

bool RemoveActionPartDefinition(TXMLElement& parts, const TXMLElement* part) {
    const PartSlot slot = SlotOf(parts, part);
    if (slot == parts.children.end()) return false;
    // Destroys the part; the caller's pointer is dead after this.
    parts.children.erase(slot);
    return true;
}

bool MoveActionPartDefinition(TXMLElement& parts, const TXMLElement* part, bool up) {
    const PartSlot slot = SlotOf(parts, part);
    if (slot == parts.children.end()) return false;
    const std::string group = GroupOf(*part);
    const auto sameGroup = [&group](const std::unique_ptr<TXMLElement>& child) { return GroupOf(*child) == group; };
    if (up) {
        // The reverse search starts just before the slot and skips other groups. In A, B, A,
        // moving the last part up swaps slots 2 and 0, and B stays in place.
        const auto before = std::find_if(std::make_reverse_iterator(slot), parts.children.rend(), sameGroup);
        if (before == parts.children.rend()) return false;
        std::iter_swap(slot, before);
        return true;
    }
    const PartSlot after = std::find_if(std::next(slot), parts.children.end(), sameGroup);
    if (after == parts.children.end()) return false;
    std::iter_swap(slot, after);
    return true;
}

bool SaveActionPartDefinitions(const wxString& path) {
    return SaveTemplateXML(ActionPartDocument(), ActionPartTemplates(), path);
}

bool ReloadActionPartDefinitions(const wxString& path) {
    TXMLElementList instances;
    TXMLElementList templates;
    // Loaded into locals, so a failed load leaves the current definitions untouched.
    if (!LoadTemplateXML(instances, templates, path)) return false;
    SortActionParts(instances);
    // The old elements end up in the locals and are destroyed on return, so part pointers taken
    // before a reload must be fetched again.
    ActionPartDocument().swap(instances);
    ActionPartTemplates().swap(templates);
    return true;
}
