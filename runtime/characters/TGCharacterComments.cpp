// TGCharacter: comment texts by command, and handing items to other characters.
#include "data/game/GameXmlIds.h"
#include "data/game/TCharacterRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/ProjectRandom.h"
#include "runtime/characters/TCharacterServices.h"
#include "runtime/characters/TGCharacter.h"

namespace {

// For commands with a type in this range, the members of their button group count as the command
// itself.
constexpr int32_t kCommandGroupButtonFirst = 5, kCommandGroupButtonLast = 6;

} // namespace

// Sorts the texts by command. Slot 0 exists from the start and holds the texts without a command,
// which SayComment uses as its fallback.
void TGCharacter::SetCommentSet(const TQelObjRef& commentSet) {
    comments.assign(1, {});
    std::vector<TQelObjRef> entries;
    commentSet.GetLinks(XmlId::CommentSetEntries, 1, entries);
    for (const TQelObjRef& entry : entries) {
        const TQelObjRef command = entry.GetLink(XmlId::CommentSetEntryCommand);
        size_t index = 0;
        if (command.IsSet()) {
            while (index < comments.size() && comments[index].first != command) ++index;
            // Entries that repeat a command share one slot, so their texts form one pool to draw
            // from.
            if (index == comments.size()) comments.push_back({command, {}});
        }
        comments[index].second.push_back(entry.GetLink(XmlId::CommentSetEntryText));
    }
}

// Takes the first slot whose command matches, directly or through its button group, and shows a
// random text from it. The search starts at 1 and ends at the first match, so 0 stands for no
// match.
void TGCharacter::SayComment(const TQelObjRef& command) {
    if (comments.empty()) return;
    size_t chosen = 0;
    for (size_t i = 1; i < comments.size() && chosen == 0; ++i) {
        const TQelObjRef& entryCommand = comments[i].first;
        if (entryCommand == command) chosen = i;
        const int32_t type = entryCommand.GetInt(XmlId::ButtonType);
        if (type < kCommandGroupButtonFirst || type > kCommandGroupButtonLast) continue;
        std::vector<TQelObjRef> group;
        entryCommand.GetLinks(XmlId::ButtonGroup, 0, group);
        for (const TQelObjRef& member : group)
            if (member == command) chosen = i;
    }
    const std::vector<TQelObjRef>& texts = comments[chosen].second;
    TCharacterServices* services = TCharacterServices::Get();
    // Only the fallback slot can be empty, since a command's slot is created together with its
    // first text. Then nothing is said.
    if (texts.empty() || !services) return;
    TQuelvarine* project = data.GetProject();
    const int32_t alignment = project ? project->GetGameObject().GetInt(XmlId::GameTextAlignment) : 0;
    services->ShowCharacterText(data, texts[ProjectRandom() % int32_t(texts.size())], alignment);
}

void TGCharacter::GiveAllItemsTo(const TQelObjRef& otherCharacter) {
    if (!otherCharacter.IsSet()) return;
    std::vector<TQelObjRef> items;
    data.GetLinks(XmlId::CharacterItems, 0, items);
    TCharacterRef(otherCharacter).AddItems(items);
    // Cleared after the handover, because the list was read from this link.
    data.SetLinks(XmlId::CharacterItems, {}, true);
}

// True means that both characters are set; it does not tell whether this one had the item.
bool TGCharacter::GiveItem(const TQelObjRef& otherCharacter, const TQelObjRef& item) {
    if (!otherCharacter.IsSet() || !data.IsSet()) return false;
    TCharacterRef(data).RemoveItem(item);
    TCharacterRef(otherCharacter).AddItem(item, false);
    return true;
}
