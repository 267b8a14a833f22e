/*
 * Builds the names of actions and action parts from language templates and stores them through
 * ExecSetName. A template is found through the XML definition that fits the object, its
 * placeholders are replaced by names, numbers and texts, and its segments in braces are evaluated
 * as Lua. For action parts the same pass can also record coloured ranges with their objects, which
 * are converted to byte offsets at the end. The two Generate functions rename every object they
 * pick from a table and mark the commands as one group.
 */
#include "editor/objects/ActionNaming.h"

#include <array>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/LuaLabelSegments.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/objects/TXMLElement.h"
#include "editor/objects/TemplateXML.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/SkinManager.h"
#include "lua/ObjectPaths.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "script/commands/CommandString.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommand.h"
#include "script/commands/TCommandQueue.h"

namespace {

// Both limits count the characters kept before "..." is added, so a cut string is 78 long and a
// cut text 123.
constexpr int kStringPlaceholderLimit = 75;
constexpr int kTextPlaceholderLimit = 120;

// A definition or label N has its template under N + "_Name", else under N.
wxString TemplateOfKey(const std::string& key) {
    const std::string nameKey = key + "_Name";
    const std::string text = GetLanguageText(nameKey.c_str());
    // A lookup that gives back the key itself is taken as a missing entry, and the plain key is
    // tried next.
    return Utf8ToWxString(text == nameKey ? GetLanguageText(key.c_str()) : text);
}

wxString ObjectNameText(const TQelObjRef& object) {
    return object.IsSet() ? object.GetName().ToWxString() : wxString();
}

wxString Neutralised(wxString text) {
    NeutraliseBraces(text, 0, text.Length());
    return text;
}

// Replaces every occurrence, going on after each inserted value.
void ReplaceAllOnce(wxString& text, const wxString& placeholder, const wxString& value) {
    size_t at = text.find(placeholder);
    while (at != wxString::npos) {
        text.replace(at, placeholder.size(), value);
        // Going on behind the value ends the loop even when a name itself contains the placeholder
        // being replaced.
        at = text.find(placeholder, at + value.size());
    }
}

// Relabels the command at the queue's current index, so it has to be called directly after the
// command that opens the group has been executed.
void SetGroupLabelAtCurrent(const char* key) {
    TCommandQueue* queue = GetCommandQueue();
    if (!queue) return;
    if (TCommand* command = queue->GetCommand(queue->GetCurrentIndex()))
        command->SetDescription(Utf8ToWxString(GetLanguageText(key)));
}

uint32_t RangeColor(const SkinManager* skin, const char* colorName) {
    return skin ? skin->GetNamedColor(colorName, 0) : 0;
}

// UTF-16 positions of the text turned into byte offsets of its UTF-8 form.
void ConvertRangesToBytes(const wxString& text, std::vector<TextColorRange>& ranges, size_t firstRange) {
    // Ranges before firstRange belong to earlier text and stay untouched. For "aé€" the offsets
    // are 0, 1, 3 and 6, so a range from 1 to 3 becomes 1 to 6.
    std::vector<uint64_t> offsets(text.size() + 1, 0);
    uint64_t bytes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        offsets[i] = bytes;
        const char16_t unit = text[i];
        if (unit < 0x80)
            bytes += 1;
        else if (unit < 0x800)
            bytes += 2;
        else if (unit >= 0xD800 && unit <= 0xDBFF)
            bytes += 4; // the low half adds nothing
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            bytes += 0;
        else
            bytes += 3;
    }
    // The extra offset behind the last unit serves ranges that end where the text ends.
    offsets[text.size()] = bytes;
    for (size_t i = firstRange; i < ranges.size(); ++i) {
        // Positions are clamped to the text's length, which keeps the index inside the offsets
        // table.
        ranges[i].start = offsets[std::min<size_t>(ranges[i].start, text.size())];
        ranges[i].end = offsets[std::min<size_t>(ranges[i].end, text.size())];
    }
}

enum class PartPlaceholder { kLink1, kLink2, kLink3, kInt1, kInt2, kInt3, kPath, kText, kString };

struct PlaceholderSpelling {
    const char16_t* text;
    PartPlaceholder kind;
};

// The first spelling that matches wins. No entry is the beginning of another, so their order is
// free now; a new spelling that begins a longer one would have to stand after it.
constexpr std::array<PlaceholderSpelling, 9> kPartPlaceholders{{
    {u"%link1", PartPlaceholder::kLink1},
    {u"%link2", PartPlaceholder::kLink2},
    {u"%link3", PartPlaceholder::kLink3},
    {u"%int1", PartPlaceholder::kInt1},
    {u"%int2", PartPlaceholder::kInt2},
    {u"%int3", PartPlaceholder::kInt3},
    {u"%path", PartPlaceholder::kPath},
    {u"%text", PartPlaceholder::kText},
    {u"%string", PartPlaceholder::kString},
}};

bool IsIntPlaceholder(PartPlaceholder kind) {
    return kind == PartPlaceholder::kInt1 || kind == PartPlaceholder::kInt2 || kind == PartPlaceholder::kInt3;
}

// Only the spelling's own length is compared, so "%link10" matches "%link1" and its "0" stays in
// the text.
const PlaceholderSpelling* MatchPlaceholder(const wxString& text, size_t at) {
    for (const PlaceholderSpelling& spelling : kPartPlaceholders)
        if (text.compare(at, std::char_traits<char16_t>::length(spelling.text), spelling.text) == 0)
            return &spelling;
    return nullptr;
}

// The text of the linked Texts object in the current language (cut), else its first entry
// (whole); false when there is none.
bool LinkedTextValue(const TQelObjRef& text, wxString& value) {
    TTextList entries;
    if (text.GetTextList(XmlId::TextTextLanguages, entries) <= 0 || entries.empty()) return false;
    const int32_t language = GetCurrentLanguage();
    for (const TextValue& entry : entries) {
        // The first entry in the current language decides, even when its text is empty; the
        // fallback is for a missing language only.
        if (entry.language != language) continue;
        value = entry.text.ToWxString();
        if (value.Length() > kTextPlaceholderLimit)
            value = value.Substring(0, kTextPlaceholderLimit) + u"...";
        return true;
    }
    value = entries.front().text.ToWxString();
    return true;
}

// Everything PlaceholderValue needs for one part. With use1 or use2 false, the matching
// placeholder shows its empty text even though a link is set; link3 has no such switch and shares
// empty1.
struct PartValues {
    TQelObjRef part, link1, link2, link3;
    wxString empty1, empty2;
    bool use1 = true, use2 = true;
};

// The value of a placeholder; false leaves it in the text. object and colour name are those
// of its link range (none for the numbers).
bool PlaceholderValue(const PartValues& values, PartPlaceholder kind, wxString& value, TQelObjRef& object,
                      const char*& colorName) {
    const TQelObjRef& part = values.part;
    // This colour stands for the path, text and string cases; the link cases replace it with their
    // table's colour.
    colorName = "strings";
    switch (kind) {
    case PartPlaceholder::kLink1:
        object = values.link1;
        value = values.use1 && object.IsSet() ? ObjectNameText(object) : values.empty1;
        // The colour follows the linked object even when its name is not shown. Without an object,
        // table -1 leads to the default colour "item".
        colorName = GetTableColorName(object.IsSet() ? object.GetId().table : -1);
        return true;
    case PartPlaceholder::kLink2:
        object = values.link2;
        value = values.use2 && object.IsSet() ? ObjectNameText(object) : values.empty2;
        colorName = GetTableColorName(object.IsSet() ? object.GetId().table : -1);
        return true;
    case PartPlaceholder::kLink3:
        object = values.link3;
        value = object.IsSet() ? ObjectNameText(object) : values.empty1;
        colorName = GetTableColorName(object.IsSet() ? object.GetId().table : -1);
        return true;
    case PartPlaceholder::kInt1:
        value = wxString::Format(u"%d", part.GetInt(XmlId::ActionPartInt));
        return true;
    case PartPlaceholder::kInt2:
        value = wxString::Format(u"%d", part.GetInt(XmlId::ActionPartAltInt));
        return true;
    case PartPlaceholder::kInt3:
        value = wxString::Format(u"%d", part.GetInt(XmlId::ActionPartAltInt2));
        return true;
    case PartPlaceholder::kPath:
        value = ExtractFileName(part.GetPath(XmlId::ActionPartPath));
        return true;
    case PartPlaceholder::kText: {
        const TQelObjRef text = part.GetLink(XmlId::ActionPartLink);
        // No link at all shows "<empty>", but a linked object without text entries returns false,
        // and "%text" then stays visible in the label.
        if (!text.IsSet()) {
            value = u"<empty>";
            return true;
        }
        return LinkedTextValue(text, value);
    }
    case PartPlaceholder::kString:
        value = part.GetString(XmlId::ActionPartString);
        // Line breaks become blanks before the length is tested, so the limit applies to the text
        // as shown.
        value.Replace(u"<br/>", u" ");
        if (value.Length() > kStringPlaceholderLimit)
            value = value.Substring(0, kStringPlaceholderLimit) + u"...";
        return true;
    }
    return false;
}

// The wording for an empty link: the general one, unless the link is in use, its control is 0 or 1
// and a link rule names characters or scenes.
wxString EmptyLinkText(const TQelObjRef& part, const TXMLElement* link, int32_t fieldId) {
    wxString empty = Utf8ToWxString(GetLanguageText("EmptyLink"));
    const int32_t control = link->GetInt("control", 0);
    if (!link->GetBool("use", false) || (control != 0 && control != 1)) return empty;
    const ValidLinkRule* rule = FindValidLinkRule(part, fieldId);
    if (!rule || rule->targetFilters.empty()) return empty;
    // Only the rule's first filter is looked at; a rule that lists scenes second gets the wording
    // of its first table.
    switch (rule->targetFilters.front().GetTableID()) {
    case TableId::Characters:
        return Utf8ToWxString(GetLanguageText("EmptyCharacterLink"));
    case TableId::Scenes:
        return Utf8ToWxString(GetLanguageText("EmptySceneLink"));
    default:
        return empty;
    }
}

} // namespace

void NeutraliseBraces(wxString& text, int start, int count) {
    // One unit replaces one unit, so the length and all positions stay valid. A negative start
    // still counts towards the end: start -2 with count 5 covers positions 0 to 2.
    for (int i = std::max(start, 0); i < start + count && i < text.Length(); ++i)
        if (text[i] == u'{' || text[i] == u'}') text[i] = u'_';
}

// Tables that share a colour share a case. The names are literals, so callers may keep the
// pointer.
const char* GetTableColorName(int32_t tableId) {
    switch (tableId) {
    case TableId::Characters:
    case TableId::Animations:
        return "characters";
    case TableId::Interfaces:
    case TableId::Buttons:
        return "interfaces";
    case TableId::Fonts:
        return "fonts";
    case TableId::Scenes:
        return "scenes";
    case TableId::Objects:
        return "items";
    case TableId::Actions:
    case TableId::Conditions:
    case TableId::Values:
        return "actions";
    case TableId::Texts:
        return "texts";
    case TableId::Cursors:
        return "cursors";
    case TableId::ParticleContainers:
        return "particles";
    case TableId::Scripts:
        return "scripts";
    default:
        return "item";
    }
}

TXMLElement* FindActionStructure(const TQelObjRef& action) {
    TXMLElement* actions = FindXMLElement("Actions", ActionsDocument(), false);
    if (!actions) {
        LogPrintf(LOG_ERROR, u"Could not find 'Actions' structure.");
        return nullptr;
    }
    // The first child whose filter matches wins, so the order of the XML elements matters. The
    // returned element remains owned by the document.
    for (const auto& child : actions->children) {
        const TQelObjFilter filter(GetEditorGame(), child->GetString("filter", ""));
        if (filter.MatchesObject(action)) return child.get();
    }
    LogPrintf(LOG_ERROR, u"Could not find action structure with matching filter for object '%s'.",
              GetObjectIdText(action));
    return nullptr;
}

// A null structure is looked up from the action. The name stays empty when no structure or labels
// element exists or no label has the action's execution type.
wxString BuildActionName(const TQelObjRef& action, TXMLElement* structure) {
    wxString name;
    if (!structure) structure = FindActionStructure(action);
    if (!structure) return name;
    const int32_t type = action.GetInt(XmlId::ActionExecutionType);
    TXMLElement* labels = structure->GetChild("labels");
    if (!labels) return name;
    for (const auto& label : labels->children) {
        // A label without a value attribute counts as 0, and the first label of the right type is
        // used.
        if (label->GetInt("value", 0) != type) continue;
        name = TemplateOfKey(label->name);
        break;
    }
    const TQelObjRef command = action.GetLink(XmlId::ActionCommand);
    const TQelObjRef fixture = action.GetLink(XmlId::ActionFixture);
    // Names go in with their braces neutralised: they are data, never Lua code.
    ReplaceAllOnce(name, u"%command", Neutralised(ObjectNameText(command)));
    ReplaceAllOnce(name, u"%fixture", Neutralised(ObjectNameText(fixture)));
    ReplaceAllOnce(name, u"%type", wxString::Format(u"%d", type));

    LuaLabelGlobals globals({"command", "fixture"}, {command, fixture});
    size_t from = 0;
    // The budget ends the loop when a segment keeps returning another segment, such as one whose
    // value is its own text in braces.
    for (int budget = kNameSubstitutionBudget; budget > 0; --budget) {
        const size_t open = name.find(u'{', from);
        if (open == wxString::npos) break;
        const size_t close = name.find(u'}', open + 1);
        if (close == wxString::npos) break;
        // The globals are set again for each segment, so that each one starts with the action's
        // own command and fixture.
        globals.Set();
        const wxString code = name.substr(open + 1, close - open - 1);
        wxString value;
        if (!EvaluateLuaLabelSegment(code, value))
            LogPrintf(LOG_ERROR, u"Invalid lua code {%s} for action label", code);
        // In "Use {f()} now" the braces are at 4 and 8: the code is the 3 units between them, and
        // 5 units are replaced. The search then resumes at 4, so a segment inside the value is
        // evaluated as well.
        name.replace(open, close - open + 1, value);
        from = open;
    }
    return name;
}

void ApplyActionName(const TQelObjRef& action, int32_t groupMark, TXMLElement* structure) {
    const wxString name = BuildActionName(action, structure);
    // The label is built before the rename is executed and therefore shows the action's old name.
    const wxString label =
        wxString::Format(Utf8ToWxString(GetLanguageText("CmdActionModified%s")), ObjectNameText(action));
    ExecSetName(action, name, groupMark, label);
}

void GenerateActionNames() {
    TQuelvarine* project = GetEditorGame();
    if (!project) return;
    std::vector<TQelObjRef> actions;
    project->GetObjects(TableId::Actions, actions, false);
    if (actions.empty()) return;
    bool first = true;
    for (const TQelObjRef& action : actions) {
        // Actions of execution type 5 keep their names. Because such an action may come last, the
        // group is closed by EndGroup after the loop and not by a mark on the last command.
        if (action.GetInt(XmlId::ActionExecutionType) == 5) continue;
        ApplyActionName(action, first ? TCommand::kGroupFirst : TCommand::kNoMark, nullptr);
        // The opening command has just been labelled for a single action; this gives it the label
        // of the whole run.
        if (first) SetGroupLabelAtCurrent("CmdActionNamesGenerated");
        first = false;
    }
    if (TCommandQueue* queue = GetCommandQueue()) queue->EndGroup();
}

// Command 0 succeeds and leaves the three texts as the caller passed them. A given definition
// skips the lookup by the part's command id.
bool GetActionPartTemplate(const TQelObjRef& part, wxString& text, wxString& emptyLink1, wxString& emptyLink2,
                           TXMLElement* definition) {
    const int32_t command = part.GetInt(XmlId::ActionPartCommand);
    if (command == 0) return true;
    if (!definition) {
        TXMLElement* parts = FindXMLElement("ActionParts", ActionPartDocument(), false);
        if (!parts) {
            LogPrintf(LOG_ERROR, u"Could not find 'ActionParts' structure.");
            return false;
        }
        definition = parts->FindChildByAttribute("id", std::to_string(command));
        if (!definition) {
            LogPrintf(LOG_ERROR, u"Could not find 'ActionPart' element with id %d.", command);
            return false;
        }
    }
    text = TemplateOfKey(definition->name);
    const TXMLElement* link1 = definition->GetChild("link1");
    const TXMLElement* link2 = definition->GetChild("link2");
    // Both link tags are required, even for a template that uses neither. By this point the text
    // is already set, so a caller that ignores the false result still has the template.
    if (!link1 || !link2) {
        LogPrintf(LOG_ERROR, u"Link tag '%s' for action part %d in actionParts.xml is invalid",
                  link1 ? u"link2" : u"link1", command);
        return false;
    }
    emptyLink1 = EmptyLinkText(part, link1, XmlId::ActionPartLink);
    emptyLink2 = EmptyLinkText(part, link2, XmlId::ActionPartAltLink);
    return true;
}

// Scans the template once from left to right and replaces as it goes. "Show %link1 for %int1 ms"
// with a link named Door and the number 500 becomes "Show Door for 500 ms", with a range from 5 to
// 9 for the name. Ranges and objects are appended in pairs, so an index fits both lists, and only
// when both lists are given.
wxString BuildActionPartText(const TQelObjRef& part, bool useLink1Name, bool useLink2Name,
                             std::vector<TextColorRange>* ranges, std::vector<TQelObjRef>* objects,
                             const SkinManager* skin) {
    wxString text;
    PartValues values;
    values.part = part;
    values.use1 = useLink1Name;
    values.use2 = useLink2Name;
    // The result is not needed: after a failure the scan works on whatever text was set, possibly
    // none.
    GetActionPartTemplate(part, text, values.empty1, values.empty2, nullptr);
    values.link1 = part.GetLink(XmlId::ActionPartLink);
    values.link2 = part.GetLink(XmlId::ActionPartAltLink);
    // The string names an object only for "%link3" and the segments' global link3.
    if (text.Contains(u"%link3") || text.Contains(u"{"))
        ResolveObjectReference(part.GetString(XmlId::ActionPartString), values.link3, false);

    // The list may already hold ranges of earlier parts, converted to bytes; only those from here
    // on are converted at the end.
    const size_t firstRange = ranges ? ranges->size() : 0;
    LuaLabelGlobals globals({"link1", "link2", "link3", "action"},
                            {values.link1, values.link2, values.link3, part.GetParent()});
    bool inBraces = false;
    size_t segmentStart = wxString::npos;
    int budget = kNameSubstitutionBudget;
    size_t at = 0;
    while (at < text.size() && budget > 0) {
        const char16_t unit = text[at];
        if (unit == u'%') {
            const PlaceholderSpelling* spelling = MatchPlaceholder(text, at);
            // Inside braces only the three numbers are replaced. Names, paths and strings stay out
            // of the Lua code, which has the linked objects as globals.
            if (spelling && (IsIntPlaceholder(spelling->kind) || !inBraces)) {
                const size_t length = std::char_traits<char16_t>::length(spelling->text);
                wxString value;
                TQelObjRef object;
                const char* colorName = nullptr;
                const bool ranged = !IsIntPlaceholder(spelling->kind);
                if (!PlaceholderValue(values, spelling->kind, value, object, colorName)) {
                    if (ranges && objects) {
                        // The placeholder that stays in the text still gets a range, paired with
                        // an unset object.
                        ranges->push_back({at, at + length, RangeColor(skin, colorName), -1, nullptr});
                        objects->push_back(TQelObjRef());
                    }
                    at += length;
                    continue;
                }
                // Inserted data is not scanned again: a name holding "%link1" or braces stays
                // as it is.
                if (ranged) NeutraliseBraces(value, 0, value.Length());
                text.replace(at, length, value);
                if (ranged && ranges && objects) {
                    // Later replacements all happen to the right of this range, so its positions
                    // hold until the final conversion.
                    ranges->push_back({at, at + value.size(), RangeColor(skin, colorName), -1, nullptr});
                    objects->push_back(object);
                }
                at += value.size();
                // Placeholders and Lua segments draw on the same budget; once it is used up, the
                // rest of the template stays unreplaced.
                --budget;
                continue;
            }
        } else if (unit == u'{') {
            // A second "{" does not move the start, so a segment runs from the outermost brace to
            // the first "}".
            if (!inBraces) segmentStart = at;
            inBraces = true;
        } else if (unit == u'}') {
            // A "}" with no open segment ends the scan, and what follows it stays as written.
            if (segmentStart == wxString::npos) {
                LogPrintf(LOG_ERROR, u"Missing '}' in label '%s'", text);
                break;
            }
            globals.Set();
            const wxString code = text.substr(segmentStart + 1, at - segmentStart - 1);
            wxString value;
            if (!EvaluateLuaLabelSegment(code, value))
                LogPrintf(LOG_ERROR, u"Invalid lua code {%s} for action part label", code);
            text.replace(segmentStart, at - segmentStart + 1, value);
            // A Lua value is scanned again, within the budget.
            at = segmentStart;
            segmentStart = wxString::npos;
            inBraces = false;
            --budget;
            continue;
        }
        ++at;
    }
    // Conversion waits for the finished text, because each replacement changes the byte offsets
    // behind it.
    if (ranges) ConvertRangesToBytes(text, *ranges, firstRange);
    return text;
}

void ApplyActionPartName(const TQelObjRef& part, int32_t groupMark, bool useLink1Name, bool useLink2Name) {
    const wxString text = BuildActionPartText(part, useLink1Name, useLink2Name, nullptr, nullptr, nullptr);
    wxString label;
    // Only the command that closes a group gets a label here; the others are passed an empty one.
    if (groupMark == TCommand::kGroupLast)
        label = wxString::Format(Utf8ToWxString(GetLanguageText("#CmdActionPartModified%s")), text);
    ExecSetName(part, text, groupMark, label);
}

void GenerateActionPartNames() {
    TQuelvarine* project = GetEditorGame();
    if (!project) return;
    std::vector<TQelObjRef> parts;
    project->GetObjects(TableId::ActionParts, parts, false);
    const size_t count = parts.size();
    // A single part goes in without a group mark: the loop would mark it as first, and no last
    // command would follow to close the group.
    if (count == 1) {
        ApplyActionPartName(parts.front(), TCommand::kNoMark, true, true);
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        // Three parts are marked first, none and last, so the whole run forms one group. With no
        // parts the loop does nothing.
        const int32_t mark = i == 0           ? TCommand::kGroupFirst
                             : i + 1 == count ? TCommand::kGroupLast
                                              : TCommand::kNoMark;
        ApplyActionPartName(parts[i], mark, true, true);
        if (i == 0) SetGroupLabelAtCurrent("CmdActionPartNamesGenerated");
    }
}
