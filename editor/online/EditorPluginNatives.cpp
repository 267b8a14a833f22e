/*
 * Gives a plug-in's script its way into the editor through plain functions set in a GameNatives
 * table. Script strings and arrays are copied into standard strings first, then passed on to a
 * message dialog, the translations or the action-part definitions. The state kept here is the
 * lookup of the root container, which is asked anew at each message. An action part needs its id
 * before its definition is taken, so the claim of its name has to come before the script runs.
 */
#include "editor/online/EditorPluginNatives.h"

#include <cstring>
#include <string>
#include <vector>

#include "editor/online/PluginActionParts.h"
#include "editor/online/PluginRegistrations.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/MessageLog.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/ActionPartConfigObject.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

std::function<BaseContainer*()> messageRoot;

std::string TextOf(const ScriptString* text) {
    return text ? std::string(text->View()) : std::string();
}
std::string TextOf(const ScriptString& text) {
    return std::string(text.View());
}

// The entries of a string[]; none for a null array.
std::vector<std::string> StringsOf(const void* array) {
    // The array is a raw block with a 64-bit count at one offset and the strings in a row from
    // another; both offsets must match the script runtime's layout.
    std::vector<std::string> strings;
    if (!array) return strings;
    // Copied bytewise, so the read does not depend on the block's alignment or declared type.
    int64_t count = 0;
    std::memcpy(&count, static_cast<const char*>(array) + ArrayCountOffset, sizeof count);
    const auto* first = reinterpret_cast<const ScriptString*>(static_cast<const char*>(array) + ArrayElementsOffset);
    for (int64_t i = 0; i < count; ++i)
        strings.push_back(TextOf(first[i]));
    return strings;
}

void Message(const ScriptString* title, const ScriptString* message) {
    // Calling an empty std::function would throw, so it is tested before it is asked.
    BaseContainer* root = messageRoot ? messageRoot() : nullptr;
    if (!root) {
        QEL_LOG(LOG_ERROR, u"%s: %s", Utf8ToWxString(TextOf(title)), Utf8ToWxString(TextOf(message)));
        return;
    }
    auto* dialog = new MessageDialog(TextOf(message), TextOf(title), false);
    dialog->ShowModalDefaultSize(root, nullptr);
}

void Translation(int32_t language, const ScriptString* name, const ScriptString* text) {
    AddPluginTranslation(language, TextOf(name), TextOf(text));
}

ActionPartDefinition::Link LinkOf(const APConfigLinkValue& link) {
    return {TextOf(link.Text), link.Use, link.Control};
}
ActionPartDefinition::Integer IntegerOf(const APConfigIntegerValue& integer) {
    return {TextOf(integer.Text), integer.Control, integer.Min, integer.Max, integer.Val, StringsOf(integer.Options)};
}

// The configuration's condition flag and group are not read: the part goes to "custom".
void RegisterActionPart(const ScriptString* name, void* configuration) {
    const std::string part = TextOf(name);
    // A negative id means that the name has none; the definition is then logged and dropped.
    const int32_t id = PluginActionPartId(part);
    if (id < 0) {
        QEL_LOG(LOG_ERROR, u"action part %s not registered", Utf8ToWxString(part));
        return;
    }
    const auto* config = static_cast<const oq_ActionPartConfig*>(configuration);
    // A null configuration adds nothing and logs nothing, even for a name that has an id.
    if (!config) return;
    ActionPartDefinition definition;
    definition.link1 = LinkOf(config->Link1);
    definition.link2 = LinkOf(config->Link2);
    definition.integersUse = config->Integers.Use;
    definition.useInt3 = config->Integers.UseInt3;
    definition.pointLabel = TextOf(config->Integers.PointLabel);
    definition.pointDialog = config->Integers.PointDialog;
    definition.integer1 = IntegerOf(config->Integer1);
    definition.integer2 = IntegerOf(config->Integer2);
    definition.integer3 = IntegerOf(config->Integer3);
    definition.pathText = TextOf(config->Path.Text);
    definition.pathUse = config->Path.Use;
    definition.pathFilter = config->Path.Filter;
    definition.stringText = TextOf(config->String.Text);
    definition.stringUse = config->String.Use;
    definition.stringOptions = StringsOf(config->String.Options);
    // A null array leaves the filter unset and adds no rule, while an empty array sets an empty
    // list and does add one. The filters for the second link and the string stay unset on this
    // path.
    if (config->Link1Filter) definition.link1Filter = StringsOf(config->Link1Filter);
    AddPluginActionPart(part, id, definition, false);
}

// The game's action stepper is not in the editor.
void PlayerRegisterActionPart(const ScriptString*, void*) {}

} // namespace

void FillEditorPluginNatives(GameNatives& natives) {
    natives.editorMessage = &Message;
    natives.editorRegisterActionPart = &RegisterActionPart;
    natives.editorTranslation = &Translation;
    // A function that does nothing still fills the entry, so it is not left null.
    natives.playerRegisterActionPart = &PlayerRegisterActionPart;
}

void SetPluginMessageRoot(std::function<BaseContainer*()> currentRoot) {
    // Replaces the earlier lookup; an empty function sends later messages to the log.
    messageRoot = std::move(currentRoot);
}
