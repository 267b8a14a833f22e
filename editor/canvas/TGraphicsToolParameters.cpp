// The graphics tool's parameters, its element rows (sprites and animations of the selected
// item or of every item) and the editor's workspace functions it calls by name.
#include <lua.hpp>

#include "data/game/GameTableIds.h"
#include "editor/canvas/GraphicsToolMemory.h"
#include "editor/canvas/GraphicsToolPanel.h"
#include "editor/canvas/TGraphicsTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelLink.h"
#include "gui/widgets/Label.h"
#include "lua/LuaState.h"
#include "platform/MessageLog.h"
#include "platform/TStringTokenizer.h"

namespace {
constexpr int32_t kParameterLinkType = 16;

// Resolves a parameter value such as VCondition by dropping the V and looking up Condition. A
// value with no V, a lone V or an id that is not positive gives -1, so users of the result test
// for a positive id.
int32_t ParameterFieldId(const wxString& name) {
    // Field names come with their leading V.
    if (name.size() < 2 || name[0] != u'V') return -1;
    const int32_t id = FieldIdByName(name.substr(1));
    return id > 0 ? id : -1;
}

// Accepts exactly four characters in either case: setting bit 0x20 lowers ASCII letters, so T
// (0x54) becomes t (0x74). Other spellings, such as 1 or yes, count as false.
bool IsTrueText(const wxString& value) {
    if (value.size() != 4) return false;
    const char16_t* word = u"true";
    for (size_t i = 0; i < 4; ++i)
        if ((value[i] | 0x20) != word[i]) return false;
    return true;
}

// These flags live at file scope, so every instance of the tool shares them, and a parameter given
// to one changes them for all.
bool parameterPlayAnimations = false;
bool parameterPlayParticles = true;
bool parameterMute = true;
} // namespace

bool TGraphicsTool::PlaysAnimations() {
    return parameterPlayAnimations;
}

bool TGraphicsTool::MutesMovies() {
    return parameterMute;
}

void TGraphicsTool::Init(int32_t linksField, int32_t editField, const wxString& subTool,
                         const std::vector<std::string>& params) {
    TTool::Init(linksField, editField, subTool, params);
    for (const std::string& parameter : params) {
        const wxString text = Utf8ToWxString(parameter);
        TStringTokenizer parts(text, u'=');
        // A parameter is taken only as one key and one value. A value that itself contains an
        // equals sign, as in a=b=c, gives three tokens and is logged instead of applied.
        if (parts.CountTokens() == 2) {
            // The key is read in its own statement because C++ does not fix the order in which
            // call arguments are evaluated; with both reads in the call, key and value could swap.
            const wxString key = parts.GetNextToken();
            SetParameter(key, parts.GetNextToken());
        } else if (LogLevelEnabled(1)) {
            LogPrintf(1, u"Invalid parameter for tool '%s': '%s'", subToolName, text);
        }
    }
}

// Applies one parameter at once, so their order matters: Sprite and SpriteLabel append to their
// lists, while most others replace the earlier value. The three path keys have an empty branch,
// which keeps them from being logged as unknown.
void TGraphicsTool::SetParameter(const wxString& key, const wxString& value) {
    if (key == u"Condition") {
        conditionFieldId = ParameterFieldId(value);
    } else if (key == u"ConditionNegate") {
        negateFieldId = ParameterFieldId(value);
    } else if (key == u"DefaultAnimation") {
        defaultAnimationFieldId = ParameterFieldId(value);
    } else if (key == u"Sprite") {
        const int32_t id = ParameterFieldId(value);
        // An unresolved field is still appended, as -1, so the entries after it keep their
        // position in the list.
        spriteFieldIds.push_back(id);
        if (id > 0 && GetFieldValueType(id) == kParameterLinkType)
            spritesLink->SetTable(TableId::Sprites, nullptr);
        else
            spritesLink->Reset();
    } else if (key == u"SpriteLabel") {
        spriteLabelKeys.push_back(WxStringToUtf8(value));
    } else if (key == u"Animations") {
        animationsFieldId = ParameterFieldId(value);
        if (parent)
            animationsLink->SetTable(TableId::Animations, nullptr);
        else
            animationsLink->Reset();
    } else if (key == u"ToolWindowLabels" || key == u"ViewToolBarLabels") {
        // Both label sets share labelKeys: the ten tool window labels fill slots 0 to 9 and the
        // two toolbar labels slots 10 and 11. A wrong count returns before any slot is written, so
        // the earlier labels stay whole.
        const size_t count = key == u"ToolWindowLabels" ? 10 : 2;
        TStringTokenizer parts(value, u',');
        if (size_t(parts.CountTokens()) != count) {
            if (LogLevelEnabled(1)) {
                if (count == 10)
                    LogPrintf(
                        1,
                        u"GraphicsTool: '%s' should provide 10 values for the labels SpritesLabel, "
                        u"SpritesLabelAll, Visibility, VisibilityAll, SpritesAll, SpritesStd, SpritesNone, "
                        u"SpritesAllAll, SpritesStdAll and SpritesNoneAll.",
                        key);
                else
                    LogPrintf(1,
                              u"GraphicsTool: '%s' should provide 2 values for the labels PlayAnimations and "
                              u"StopAnimations.",
                              key);
            }
            return;
        }
        const size_t first = count == 10 ? 0 : 10;
        for (size_t i = 0; i < count; ++i)
            labelKeys[first + i] = parts.GetNextToken();
        // Without a panel the keys are only stored. Slots 2 and 3 are the third and fourth labels
        // of the tool window set, Visibility and VisibilityAll.
        if (panel) {
            panel->GetVisibilityCaption()->SetText(GetLanguageTextForKey(WxStringToUtf8(labelKeys[2])));
            panel->GetVisibilityAllCaption()->SetText(GetLanguageTextForKey(WxStringToUtf8(labelKeys[3])));
        }
        UpdateListCaption();
    } else if (key == u"HideGeneralToolSettings") {
        hideGeneralSettings = IsTrueText(value);
    } else if (key == u"WorkspacePath" || key == u"ToolWindowPath" || key == u"ViewToolBarPath") {
    } else if (key == u"Active") {
        // The value is not read; the parameter only triggers a refresh of the position fields.
        UpdatePositionFields();
    } else if (key == u"CreateWorkspaceFunction") {
        // This function runs immediately, whereas the hide function is only remembered here until
        // Release.
        RunWorkspaceFunction(value);
    } else if (key == u"HideWorkspaceFunction") {
        hideWorkspaceFunction = value;
    } else if (key == u"PlayAnimations") {
        // Frames are loaded with each animation: turning playing on needs no preload.
        parameterPlayAnimations = IsTrueText(value);
        if (!parameterPlayAnimations)
            for (TGraphicsItem* item : items)
                for (TGraphicsAnimation& animation : item->animations)
                    ResetAnimation(animation);
    } else if (key == u"PlayParticles") {
        parameterPlayParticles = IsTrueText(value);
    } else if (key == u"Mute") {
        parameterMute = IsTrueText(value);
    } else if (key == u"ShowMarquees") {
        SetShowMarquees(IsTrueText(value));
    } else if (key == u"ObjectCenter") {
        objectCenterFieldId = ParameterFieldId(value);
    } else if (LogLevelEnabled(1)) {
        LogPrintf(1, u"GraphicsTool: Unknown parameter '%s'", key);
    }
}

// Calls a global Lua function with no arguments and drops its results. A name that is not defined
// pushes nil, so the protected call fails and the problem ends up in the log instead of raising an
// error here.
void TGraphicsTool::RunWorkspaceFunction(const wxString& functionName) {
    lua_State* state = GetLuaState();
    if (!state) return;
    const std::string name = WxStringToUtf8(functionName);
    lua_getglobal(state, name.c_str());
    if (lua_pcall(state, 0, 0, 0) != LUA_OK) {
        // Only a string error is read; an error value of another type is logged as empty text. The
        // pointer belongs to Lua and is valid only while the value is on the stack, so the pop has
        // to come after the logging.
        const char* message = lua_type(state, -1) == LUA_TSTRING ? lua_tostring(state, -1) : "";
        if (LogLevelEnabled(0))
            LogPrintf(0, u"Could not run '%s': %s", functionName, Utf8ToWxString(message));
        lua_pop(state, 1);
    }
}

void TGraphicsTool::Release() {
    // The hide function runs only when no single item is selected. Clearing the name afterwards
    // keeps a second Release from running it again.
    if (selectedItem < 0 && !hideWorkspaceFunction.empty()) RunWorkspaceFunction(hideWorkspaceFunction);
    hideWorkspaceFunction.clear();
}

// Builds the rows for the selected item, or for every item when selectedItem is negative, with
// sprites before animations per item. Empty sprites get no row, so each row carries its own index:
// with three labelled sprites, the second empty, and one animation, rows 0, 1 and 2 mean sprite 0,
// sprite 2 and animation 0. List row numbers are resolved against this order.
std::vector<TGraphicsTool::ElementRow> TGraphicsTool::ElementRows() {
    std::vector<ElementRow> rows;
    for (size_t n = 0; n < items.size(); ++n) {
        if (selectedItem >= 0 && int32_t(n) != selectedItem) continue;
        TGraphicsItem* item = items[n];
        for (size_t i = 0; i < spriteLabelKeys.size() && i < item->sprites.size(); ++i)
            if (item->sprites[i] && !item->sprites[i]->IsEmpty()) rows.push_back({item, 0, int32_t(i)});
        for (size_t i = 0; i < item->animations.size(); ++i)
            rows.push_back({item, 1, int32_t(i)});
    }
    return rows;
}

void TGraphicsTool::SetListRowChecked(int32_t row, bool ticked) {
    const std::vector<ElementRow> rows = ElementRows();
    if (row < 0 || size_t(row) >= rows.size()) return;
    const ElementRow& r = rows[size_t(row)];
    if (r.kind == 0) {
        r.item->spriteFlags[size_t(r.index)] = ticked;
    } else {
        TGraphicsAnimation& animation = r.item->animations[size_t(r.index)];
        // Ticking an animation that is already active does not restart it. Unticking clears the
        // flag without stopping the animation.
        if (ticked && !animation.IsStateActive()) StartAnimation(animation);
        r.item->animationFlags[size_t(r.index)] = ticked;
    }
}

void TGraphicsTool::SelectListRow(int32_t row) {
    if (selectedItem < 0 || size_t(selectedItem) >= items.size()) return;
    const std::vector<ElementRow> rows = ElementRows();
    if (row < 0 || size_t(row) >= rows.size()) return;
    const ElementRow& r = rows[size_t(row)];
    // At most one of the two selections is set; the other becomes -1.
    selectedSprite = r.kind == 0 ? r.index : -1;
    selectedAnimation = r.kind == 1 ? r.index : -1;
    StoreSelection(*items[size_t(selectedItem)]);
    UpdatePositionFields();
}

// Mode 0 shows everything, mode 1 shows the sprites and only the default animation, and mode 2
// shows nothing. With animations A and B and A as default, mode 1 turns A on and B off.
void TGraphicsTool::SetElementsVisibility(int32_t mode) {
    for (size_t n = 0; n < items.size(); ++n) {
        if (selectedItem >= 0 && int32_t(n) != selectedItem) continue;
        TGraphicsItem& item = *items[n];
        for (size_t i = 0; i < item.spriteFlags.size(); ++i)
            item.spriteFlags[i] = mode != 2;
        const TQelObjRef defaultAnimation =
            defaultAnimationFieldId > 0 ? item.object.GetLink(defaultAnimationFieldId) : TQelObjRef();
        for (size_t i = 0; i < item.animations.size(); ++i) {
            // An item with no default animation therefore gets all its animations switched off in
            // mode 1.
            const bool on = mode == 0 || (mode == 1 && !defaultAnimation.IsEmpty() &&
                                          item.animations[i].animation == defaultAnimation);
            if (on && !item.animations[i].IsStateActive()) StartAnimation(item.animations[i]);
            item.animationFlags[i] = on;
        }
    }
    FillElementList();
}

// Changes only a single selected item; when all items are shown the call does nothing.
void TGraphicsTool::SetItemOpacity(int32_t percent) {
    if (selectedItem >= 0 && size_t(selectedItem) < items.size())
        items[size_t(selectedItem)]->opacity = percent;
}
