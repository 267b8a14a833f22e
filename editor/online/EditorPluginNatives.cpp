#include "editor/online/EditorPluginNatives.h"

#include <cstring>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "editor/online/PluginRegistrations.h"
#include "gui/widgets/MessageDialog.h"
#include "platform/MessageLog.h"
#include "platform/TIniFile.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/library/ActionPartConfigObject.h"
#include "script/orvex/library/GameNatives.h"
#include "script/orvex/runtime/ScriptString.h"

namespace {

BaseContainer* messageRoot = nullptr;

std::string TextOf(const ScriptString* text) {
    return text ? std::string(text->View()) : std::string();
}
std::string TextOf(const ScriptString& text) {
    return std::string(text.View());
}

// The entries of a string[]; none for a null array.
std::vector<std::string> StringsOf(const void* array) {
    std::vector<std::string> strings;
    if (!array) return strings;
    int64_t count = 0;
    std::memcpy(&count, static_cast<const char*>(array) + ArrayCountOffset, sizeof count);
    const auto* first = reinterpret_cast<const ScriptString*>(static_cast<const char*>(array) + ArrayElementsOffset);
    for (int64_t i = 0; i < count; ++i)
        strings.push_back(TextOf(first[i]));
    return strings;
}

void Message(const ScriptString* title, const ScriptString* message) {
    if (!messageRoot) {
        QEL_LOG(LOG_ERROR, u"%s: %s", Utf8ToWxString(TextOf(title)), Utf8ToWxString(TextOf(message)));
        return;
    }
    auto* dialog = new MessageDialog(TextOf(message), TextOf(title), false);
    dialog->ShowModalDefaultSize(messageRoot, nullptr);
}

// The language id of the editor's interface language file; 1 for a file not in the table.
int32_t UiLanguageId() {
    static const char16_t* const files[] = {u"language.1.german.xml", u"language.2.english.xml",
                                            u"language.3.spanish.xml", u"language.4.french.xml",
                                            u"language.5.dutch.xml",   u"language.6.italian.xml"};
    wxString file = u"language.2.english.xml";
    if (TIniFile* settings = GetEditorSettings()) settings->Read(u"General/LanguageFile", file, u"language.2.english.xml");
    for (int32_t i = 0; i < 6; ++i)
        if (file == files[i]) return i + 1;
    return 1;
}

void Translation(int32_t language, const ScriptString* name, const ScriptString* text) {
    if (language == UiLanguageId()) SetLanguageText(TextOf(name), TextOf(text));
}

// A child as the built-in definitions have it, with their structure.
TXMLElement& Child(TXMLElement& definition, const TXMLElement* model, const char* name) {
    const TXMLElement* structure = nullptr;
    if (model)
        for (const auto& child : model->children)
            if (child->name == name) structure = child->structure;
    return definition.AddChild(name, structure);
}

void AddLink(TXMLElement& definition, const TXMLElement* model, const char* name, const APConfigLinkValue& link) {
    TXMLElement& child = Child(definition, model, name);
    child.SetBool("use", link.Use);
    child.SetString("label", TextOf(link.Text));
    child.SetInt("control", link.Control);
}

void AddInteger(TXMLElement& definition, const TXMLElement* model, const char* name,
                const APConfigIntegerValue& integer) {
    TXMLElement& child = Child(definition, model, name);
    child.SetString("label", TextOf(integer.Text));
    child.SetInt("control", integer.Control);
    child.SetInt("min", integer.Min);
    child.SetInt("max", integer.Max);
    child.SetInt("init", integer.Val);
    for (const std::string& option : StringsOf(integer.Options))
        child.AddChild(option, nullptr);
}

void RegisterActionPart(const ScriptString* name, void* configuration) {
    const std::string part = TextOf(name);
    const int32_t id = PluginActionPartId(part);
    if (id < 0) {
        QEL_LOG(LOG_ERROR, u"action part %s not registered", Utf8ToWxString(part));
        return;
    }
    TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
    const auto* config = static_cast<const oq_ActionPartConfig*>(configuration);
    if (!parts || !config) return;
    const TXMLElement* model = parts->children.empty() ? nullptr : parts->children.front().get();
    TXMLElement& definition = parts->AddChild(part, model ? model->structure : nullptr);
    MarkPluginDefinition(&definition);
    definition.SetInt("id", id);
    definition.SetString("group", "custom");
    AddLink(definition, model, "link1", config->Link1);
    AddLink(definition, model, "link2", config->Link2);
    TXMLElement& integers = Child(definition, model, "integers");
    integers.SetInt("use", config->Integers.Use);
    integers.SetBool("useint3", config->Integers.UseInt3);
    integers.SetString("pointlabel", TextOf(config->Integers.PointLabel));
    integers.SetInt("pointdialog", config->Integers.PointDialog);
    AddInteger(definition, model, "integer1", config->Integer1);
    AddInteger(definition, model, "integer2", config->Integer2);
    AddInteger(definition, model, "integer3", config->Integer3);
    TXMLElement& path = Child(definition, model, "path");
    path.SetBool("use", config->Path.Use);
    path.SetString("label", TextOf(config->Path.Text));
    path.SetInt("filter", config->Path.Filter);
    TXMLElement& string = Child(definition, model, "string");
    string.SetString("label", TextOf(config->String.Text));
    string.SetInt("use", config->String.Use);
    for (const std::string& option : StringsOf(config->String.Options))
        string.AddChild(option, nullptr);
    if (!config->Link1Filter) return;
    ValidLinkRule rule;
    rule.ownerFilter = TQelObjFilter(GetEditorGame(), wxString::Format(u"\\eActionParts(VActionPartCommand=%d)", id).ToUtf8());
    for (const std::string& target : StringsOf(config->Link1Filter))
        rule.targetFilters.emplace_back(GetEditorGame(), target);
    GetValidLinkRules(TableId::ActionParts, XmlId::ActionPartLink).push_back(std::move(rule));
}

// The game's action stepper is not in the editor.
void PlayerRegisterActionPart(const ScriptString*, void*) {}

} // namespace

void FillEditorPluginNatives(GameNatives& natives) {
    natives.editorMessage = &Message;
    natives.editorRegisterActionPart = &RegisterActionPart;
    natives.editorTranslation = &Translation;
    natives.playerRegisterActionPart = &PlayerRegisterActionPart;
}

void SetPluginMessageRoot(BaseContainer* root) {
    messageRoot = root;
}
