/*
 * Turns a component's stored settings text into a JSON document and back, and maintains the link
 * list that the document points into by index. Reading swaps the quotes, parses and then replaces
 * the old scale member. Writing makes the text again and runs its commands only if text or links
 * differ from the stored ones. ComponentLinkIndex can change both document and list, so after a
 * repair the two belong in the same write.
 */
#include "editor/components/ComponentSettings.h"

#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "data/game/GameXmlIds.h"
#include "editor/objects/CommandStringBuilders.h"
#include "lua/ObjectPaths.h"
#include "platform/JsonReading.h"
#include "script/commands/CommandString.h"

bool ParseComponentSettings(const wxString& stored, rapidjson::Document& document) {
    wxString text = stored;
    text.Replace(u"'", u"\"", true);
    const std::string utf8 = text.ToUtf8();
    const bool parsed = ReadJson(document, utf8, u"component's settings") && document.IsObject();
    // A failed parse still leaves an object, because FindMember, used next and by callers,
    // requires one.
    if (!parsed) document.SetObject();
    ReplaceLegacyScale(document);
    return parsed;
}

void ReplaceLegacyScale(rapidjson::Document& document) {
    const auto legacy = document.FindMember("sc");
    if (legacy == document.MemberEnd()) return;
    // The detour through float keeps single precision: 0.1 becomes 0.10000000149. A value that is
    // no number counts as 1.
    const double scale = legacy->value.IsNumber() ? double(float(legacy->value.GetDouble())) : 1.0;
    auto& allocator = document.GetAllocator();
    for (const char* key : {"scx", "scy"}) {
        const auto member = document.FindMember(key);
        // The old member wins over a newer one: {"sc":2,"scx":5} ends as {"scx":2,"scy":2}.
        if (member != document.MemberEnd())
            member->value.SetDouble(scale);
        else
            document.AddMember(rapidjson::Value(key, allocator), rapidjson::Value(scale), allocator);
    }
    // Removed by name, since AddMember may have moved the members and left the iterator from above
    // invalid.
    document.RemoveMember("sc");
}

wxString ComponentSettingsText(const rapidjson::Value& document) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    document.Accept(writer);
    // An apostrophe only ever stands inside a string in JSON text.
    std::string json;
    json.reserve(buffer.GetSize());
    // A double quote inside a string leaves the writer as \" and is stored as \', which the swap
    // on reading turns back.
    for (const char* c = buffer.GetString(); *c; ++c) {
        if (*c == '\'')
            json += "\\u0027";
        else
            json += *c == '"' ? '\'' : *c;
    }
    return Utf8ToWxString(json);
}

wxString ComponentLinksText(const std::vector<TQelObjRef>& links) {
    wxString text;
    for (const TQelObjRef& link : links) {
        if (!text.empty()) text += u",";
        text += u"'" + (link.IsSet() ? GetObjectIdText(link) : wxString(u"(-1,-1)")) + u"'";
    }
    return text;
}

std::vector<TQelObjRef> ReadComponentLinks(const TQelObjRef& component) {
    std::vector<TQelObjRef> links;
    component.GetLinks(XmlId::ComponentLinks, 0, links);
    return links;
}

void WriteComponentSettings(const TQelObjRef& component, const rapidjson::Value& document,
                            const std::vector<TQelObjRef>& links) {
    const wxString settings = ComponentSettingsText(document);
    // A number committed as it was typed already stands: no empty undo step.
    if (settings == component.GetString(XmlId::ComponentData) && links == ReadComponentLinks(component)) return;
    const wxString id = GetObjectIdText(component);
    ExecuteCommandString(wxString::Format(u"setValue(VComponentData,'%s','%s')", EscapeCommandArgument(settings), id),
                         nullptr, 1, wxString());
    ExecuteCommandString(wxString::Format(u"setValue(VComponentLinks,{%s},'%s')", ComponentLinksText(links), id),
                         nullptr, 2, wxString());
}

int32_t ComponentLinkIndex(rapidjson::Value& member, std::vector<TQelObjRef>& links, bool& repaired) {
    // IsInt comes first because GetInt requires an integer. With two links, a member of 5 gets a
    // new entry at position 2 and becomes 2.
    if (member.IsInt() && member.GetInt() >= 0 && size_t(member.GetInt()) < links.size()) return member.GetInt();
    links.emplace_back();
    member.SetInt(int32_t(links.size() - 1));
    repaired = true;
    return member.GetInt();
}
