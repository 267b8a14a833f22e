/*
 * Builds the page of game-wide settings in three scrolled columns and guards the two names that
 * become folder names. The constructor creates the controls and collects them with their fields in
 * a list, installs the checks on the names, then binds the list and sets the game object. Refresh
 * adjusts the action text controls to the drawing mode and checks both names again. Typing in a
 * name box leads through CheckGameName or CheckCompanyName to CheckName, which colours the box and
 * shows or closes the one warning tooltip both boxes share.
 */
#include "editor/properties/EditorGameProperties.h"

#include <initializer_list>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelComboBox.h"
#include "editor/controls/QelComboBoxPoint.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPathsCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelRectCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/ConfirmLanguageDeletion.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/CssContainer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/Tooltip.h"

// Has to list the same nine characters that HasForbiddenCharacter searches for, since this is the
// text the user sees when that check fails.
const char* const EditorGameProperties::kForbiddenText = "Not allowed: < > : \" / \\ | ? *";

namespace {

// True if at least one of the nine characters occurs: "Part 2: Home" is refused for its colon. An
// empty name contains none and passes.
bool HasForbiddenCharacter(const std::string& name) {
    return name.find_first_of("<>:\"/\\|?*") != std::string::npos;
}

} // namespace

namespace {

// Three columns of 500 make up the page width of 1500; a fourth column or another column width
// needs both numbers changed.
constexpr float kPageWidth = 1500, kColumnWidth = 500;
constexpr uint32_t kWarningBorder = 0x000000FF, kWarningBackground = 0x00000055;
constexpr int32_t kFolders = 5;

// The presets of the resolution combo after "---"; width and height as their texts say.
constexpr struct {
    int32_t width, height;
} kResolutions[] = {{320, 200},   {320, 240},   {640, 480},   {800, 600},   {1024, 768},  {1280, 720},
                    {1280, 1024}, {1366, 768},  {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1080},
                    {2560, 1440}, {2560, 1600}, {3840, 1080}, {3840, 1440}, {3840, 2160}};

// One check box: the key of its text, the key of its tip and the field it is bound to. A null tip
// means no tooltip.
struct CheckRow {
    const char* key;
    const char* tip;
    int32_t field;
};

// The boxes appear on the page in the order of these rows, so a new setting of this sort needs
// just one more row.
const CheckRow kGraphicsChecks[] = {
    {"KeepCharactersDuringMenus", "KeepCharactersDuringMenusTip", XmlId::GameKeepCharacterSpritesDuringMenus},
    {"NearestNeighborInterpolation", "NearestNeighborInterpolationTip", XmlId::GameNearestNeighborInterpolation},
    {"SmoothScrolling", nullptr, XmlId::GameSmoothScrolling},
    {"VGameActivateMipmapping", nullptr, XmlId::GameActivateMipmapping},
    {"VGameActivateMultiresolution", nullptr, XmlId::GameActivateMultiresolution},
};
const CheckRow kBehaviourChecks[] = {
    {"AlignCharacterOnImExec", "AlignCharacterOnImExecTip", XmlId::GameAlignCharacterOnImExecution},
    {"AllowDragItems", "AllowDragItemsTip", XmlId::GameDraggableItems},
    {"AllowSkipText", "AllowSkipTextTip", XmlId::GameAlwaysAllowSkipText},
    {"VGameSkipTextTransitionFirst", nullptr, XmlId::GameSkipTextTransitionFirst},
    {"ExecKeyActionsDuringDialogs", "ExecKeyActionsDuringDialogsTip", XmlId::GameExecuteActionsDuringDialog},
    {"AutoHideInterfaces", "AutoHideInterfacesTip", XmlId::GameAutoHideInterfacesInMenu},
    {"CommentWithStandardCommand", nullptr, XmlId::GameCommentWithStandardCommand},
};

// Skips the tooltip for a null key, which lets rows without a tip use the same helpers. The
// concrete type is returned so that the call can be nested in others.
template <class Control> Control* GameTipped(Control* control, const char* tipKey) {
    if (tipKey) control->SetTooltip(GetLanguageText(tipKey));
    return control;
}

// The order of the keys is the order of the entries and carries meaning: Refresh reads drawing
// mode 0 as the first entry of its combo and 2 as the third. New entries belong at the end, or
// stored values would change their meaning.
QelComboBox* Choices(std::initializer_list<const char*> keys, const char* tipKey = nullptr) {
    auto* combo = GameTipped(new QelComboBox, tipKey);
    for (const char* key : keys)
        combo->Append(GetLanguageText(key));
    return combo;
}

// A negative kind leaves the file type of the control as it is; the loading sprite uses this with
// -1.
QelPathCtrl* GamePathControl(int32_t fileKind) {
    auto* path = new QelPathCtrl;
    if (fileKind >= 0) path->SetFileType(fileKind);
    return path;
}

// A scrolled column of the given skin class; its vertical sizer takes the sections.
AlignSizer* AddColumn(AlignSizer& page, const char* skinClass) {
    auto* column = new CssContainer(skinClass);
    auto* sizer = new AlignSizer;
    sizer->vertical = 1;
    column->SetSizer(sizer);
    // Wrapping the column, and not the page, in a pane lets the three columns scroll independently
    // of one another.
    auto* pane = new ScrollPane(column);
    pane->SetMinSize(kColumnWidth, kUnsetSize);
    page.Add(pane);
    return sizer;
}

void AddHeader(AlignSizer& column, const char* key, const char* skinClass) {
    column.Add(new Label(GetLanguageText(key), "", skinClass));
}

// The grid joins the column at the point of the call, so headers, grids and check boxes appear in
// the order in which the constructor adds them.
GridSizer* AddGrid(AlignSizer& column) {
    auto* grid = new GridSizer;
    column.AddSizer(grid);
    return grid;
}

} // namespace

// The tooltip is created here but never added to the page's sizers; this object keeps it and
// deletes it in the destructor.
EditorGameProperties::EditorGameProperties() : warning(new Tooltip) {
    auto* page = new AlignSizer;
    SetSizer(page);
    SetMinSize(kPageWidth, kUnsetSize);
    TQuelvarineGame* game = GetEditorGame();
    // Without an open game this is an empty reference; the page is still built, and Refresh allows
    // for the empty object.
    const TQelObjRef gameObject = game ? game->GetGameObject() : TQelObjRef();
    std::vector<std::pair<QelControl*, int32_t>> bindings;
    // Notes the control with its field for the loop at the end and hands it back unchanged, so it
    // can wrap a control in the middle of an expression. The list holds base pointers while the
    // caller keeps the concrete type. A control that skips this call is not bound by that loop.
    const auto bind = [&bindings](auto* control, int32_t field) {
        bindings.emplace_back(control, field);
        return control;
    };
    const auto linkRow = [&](GridSizer& grid, int32_t row, const char* key, const char* tip, int32_t field) {
        AddPageRow(grid, row, MakePageLabel(key, tip), bind(GameTipped(new QelLinkComboBox, tip), field));
    };
    const auto spinRow = [&](GridSizer& grid, int32_t row, const char* key, const char* tip, int32_t low,
                             int32_t high, int32_t start, int32_t field) {
        AddPageRow(grid, row, MakePageLabel(key, tip), bind(GameTipped(new QelSpinCtrl(low, high, start), tip), field));
    };
    // The rows are taken by reference because the two arrays differ in length; passed by value
    // they would decay to a pointer, and the range loop would not compile.
    const auto checks = [&](AlignSizer& sizer, const auto& rows) {
        for (const CheckRow& row : rows)
            sizer.Add(bind(GameTipped(new QelCheckBox(GetLanguageText(row.key)), row.tip), row.field));
    };

    // Column 1: the game, its beginning and its languages.
    AlignSizer* first = AddColumn(*page, "container0");
    AddHeader(*first, "#Game", "container0label");
    GridSizer* gameGrid = AddGrid(*first);
    linkRow(*gameGrid, 0, "FirstScene", "FirstSceneTip", XmlId::GameFirstScene);
    linkRow(*gameGrid, 1, "ActiveCharacter", "ActiveCharacterTip", XmlId::GameFirstCharacter);
    linkRow(*gameGrid, 2, "DefaultLanguage", "DefaultLanguageTip", XmlId::GameStandardLanguage);
    AddPageRow(*gameGrid, 3, MakePageLabel("CompanyName", "CompanyNameTip"),
               companyName = bind(GameTipped(new QelTextCtrl, "CompanyNameTip"), XmlId::GameCompanyName));
    AddPageRow(*gameGrid, 4, MakePageLabel("GameName", "GameNameTip"),
               gameName = bind(GameTipped(new QelTextCtrl, "GameNameTip"), XmlId::GameGameName));
    auto* folders = bind(new QelPathsCtrl, XmlId::GameAdditionalFolders);
    folders->SetFileType(kFolders);
    folders->SetPreferredSize(500, 250);
    AddPageRow(*gameGrid, 5, MakePageLabel("AdditionalFolders", "AdditionalFoldersTip"), folders);

    AddHeader(*first, "#GameBeginning", "container0label");
    GridSizer* beginning = AddGrid(*first);
    auto* startAction = bind(new QelActionLinkCtrl, XmlId::GameStartAction);
    startAction->description = GetLanguageText("#StartActionDesc");
    AddPageRow(*beginning, 3, MakePageLabel("AtBeginStartFollowingAction", "AtBeginStartFollowingActionTip"), startAction);
    AddPageRow(*beginning, 5, MakePageLabel("IntroMovie", "IntroMovieTip"),
               bind(GamePathControl(QelPathCtrl::kVideo), XmlId::GameIntro));
    // The null label leaves the label place of the row to the check box, which carries its own
    // text.
    AddPageRow(*beginning, 6, nullptr,
               bind(new QelCheckBox(GetLanguageText("IntroMovieFullscreen")), XmlId::GameFullScreenIntro));

    AddHeader(*first, "#Languages", "container0label");
    // The framed list, so that a language can be added and removed by its toolbar.
    auto* languageFrame = new QelObjectList;
    first->Add(languageFrame);
    languageFrame->SetPreferredSize(200, 400);
    // The page keeps the inner list and not the frame, because the delete hook and
    // ConfirmLanguageDeletion work on the list.
    languages = languageFrame->GetList();
    if (game) {
        TQelObjFilter filter(game, "\\eGame\\VGameLanguages\\eLanguages");
        languageFrame->SetFilterWithOwner(&filter, 1, gameObject, wxString());
    }
    // The hook gives no answer of its own: it passes the decide callback on to
    // ConfirmLanguageDeletion, which receives the selected row and the number of rows with it. The
    // capture of this means the hook must not be called after the page is gone.
    languages->SetDeleteHook([this](int32_t selected, int32_t rows, std::function<void(bool)> decide, int32_t) {
        ConfirmLanguageDeletion(languages, selected, rows, std::move(decide));
    });

    // Column 2: graphics, audio and the savegame's configuration.
    AlignSizer* second = AddColumn(*page, "container1");
    AddHeader(*second, "#Graphics", "container1label");
    GridSizer* graphics = AddGrid(*second);
    AddPageRow(*graphics, 2, MakePageLabel("Resolution", "ResolutionTip"),
               resolution = bind(GameTipped(new QelComboBoxPoint, "ResolutionTip"), XmlId::GameWindowResolution));
    // Entry 0 stands for the size 0 x 0, so the presets begin at entry 1.
    resolution->Append("---");
    resolution->AddPoint({0, wxPoint(0, 0), true});
    for (const auto& preset : kResolutions) {
        // The count is read before the text is appended, so it equals the index the new entry is
        // about to get. For the first preset the count is 1: the point 320 x 200 is tied to entry
        // 1, and then "320 x 200" becomes that entry. With the two calls swapped every point would
        // be tied one entry too far.
        resolution->AddPoint({resolution->GetCount(), wxPoint(preset.width, preset.height), false});
        resolution->Append(std::to_string(preset.width) + " x " + std::to_string(preset.height));
    }
    spinRow(*graphics, 3, "FadeInDelay", "FadeInDelayTip", 0, 99999, 0, XmlId::GameFadeDelay);
    // The three numbers in these rows are lowest, highest and start value: this one runs from 20
    // to 500 and starts at 120.
    spinRow(*graphics, 5, "SpriteCacheSize", "SpriteCacheSizeTip", 20, 500, 120, XmlId::GamePictureCacheSize);
    spinRow(*graphics, 6, "VGameLimitFramerate", nullptr, 0, 300, 0, XmlId::GameLimitFramerate);
    AddPageRow(*graphics, 7, MakePageLabel("GameSavegameScreenshot", "GameSavegameScreenshotTip"),
               bind(GamePathControl(QelPathCtrl::kPicture), XmlId::GameSavegameScreenshot));
    AddPageRow(*graphics, 8, MakePageLabel("GameVideoPauseScreen", "GameVideoPauseScreenTip"),
               bind(GamePathControl(QelPathCtrl::kPicture), XmlId::GameVideoPauseScreen));
    // Left out of bind on purpose of its data: the picture belongs to the object linked by
    // GameLoading and not to the game object, so it is connected separately at the end of the
    // constructor.
    AddPageRow(*graphics, 9, MakePageLabel("LoadingSprite", "LoadingSpriteTip"), loadingSprite = GamePathControl(-1));
    checks(*second, kGraphicsChecks);

    AddHeader(*second, "#Audio", "container1label");
    GridSizer* audio = AddGrid(*second);
    audio->Add(MakePageLabel("SpeakerSoundPanFactor", "SpeakerSoundPanFactorTip"), 0, kPageCellFlags);
    audio->Add(bind(GameTipped(new QelSpinCtrl(0, 100, 8), "SpeakerSoundPanFactorTip"), XmlId::SpeakerSoundPanFactor), 1,
               kPageCellFlags);
    const std::pair<const char*, int32_t> busses[] = {{"VGameDefaultMusicBus", XmlId::GameDefaultMusicBus},
                                                      {"VGameDefaultSoundBus", XmlId::GameDefaultSoundBus},
                                                      {"VGameWalksoundBus", XmlId::GameWalksoundBus},
                                                      {"VGameDefaultSpeechBus", XmlId::GameDefaultSpeechBus},
                                                      {"VGameDefaultMovieBus", XmlId::GameDefaultMovieBus}};
    // The bound must equal the number of entries in busses; they fill grid rows 3 to 7.
    for (int32_t i = 0; i < 5; ++i)
        AddPageRow(*audio, 3 + i, MakePageLabel(busses[i].first), bind(new QelLinkCtrl, busses[i].second));

    AddHeader(*second, "#Savegame", "container1label");
    GridSizer* savegame = AddGrid(*second);
    // Label key, filter path and field of the two lists of what is kept in the configuration;
    // values and conditions differ in nothing else.
    const std::tuple<const char*, const char*, int32_t> kept[] = {
        {"VariablesSavedToConfig", "\\eScenes\\VSceneValues\\eValues", XmlId::GameConfigValues},
        {"ConditionsSavedToConfig", "\\eScenes\\VSceneConditions\\eConditions", XmlId::GameConfigConditions}};
    for (int32_t i = 0; i < 2; ++i) {
        const auto& [key, path, field] = kept[i];
        auto* links = bind(new QelObjLinksCtrl, field);
        links->SetPreferredSize(500, 150);
        // The filter needs a game to look into. Without one the list is still added and bound, but
        // gets no filter.
        if (game) {
            TQelObjFilter filter(game, path);
            links->SetFilter(&filter, 1, gameObject);
        }
        AddPageRow(*savegame, i, MakePageLabel(key), links);
    }

    // Column 3: behaviour and the action text.
    AlignSizer* third = AddColumn(*page, "container0");
    AddHeader(*third, "#Behaviour", "container0label");
    GridSizer* behaviour = AddGrid(*third);
    behaviour->Add(MakePageLabel("ActivateStdCommand", "ActivateStdCommandTip"), 0, kPageCellFlags);
    behaviour->Add(bind(Choices({"ActivateStdCommandAlways", "ActivateStdCommandNever", "ActivateStdCommandSuccess"},
                                "ActivateStdCommandTip"),
                        XmlId::GameCommandBehaviour),
                   1, kPageCellFlags);
    spinRow(*behaviour, 4, "ScrollSpeed", "ScrollSpeedTip", 0, 99999, 0, XmlId::GameScrollSpeed);
    AddPageRow(*behaviour, 7, MakePageLabel("TextAlignment"),
               bind(Choices({"TextAlignLeft", "TextAlignRight", "TextAlignCentered"}, "TextAlignmentTip"),
                    XmlId::GameTextAlignment));
    // The first three entries match those of the plain text alignment above in order, so 0, 1 and
    // 2 mean the same in both fields.
    AddPageRow(*behaviour, 8, MakePageLabel("SpeakerTextAlignment"),
               bind(Choices({"TextAlignLeft", "TextAlignRight", "TextAlignCentered", "TextAlignLeftWithCenterPos",
                             "TextAlignRightWithCenterPos", "TextAlignCenteredWithLeftPos"},
                            "SpeakerTextAlignmentTip"),
                    XmlId::GameSpeakerTextAlignment));
    AddPageRow(*behaviour, 11, MakePageLabel("DisableInteraction"),
               bind(Choices({"DisableInteractionNever", "DisableInteractionCharacterAnim", "DisableInteractionAlways"},
                            "DisableInteractionTip"),
                    XmlId::GameDisableInteractionDuringAnim));
    linkRow(*behaviour, 12, "ObjectTextFont", "ObjectTextFontTip", XmlId::GameObjectFont);
    spinRow(*behaviour, 13, "VGameMinDelayBetweenTextSkips", nullptr, 0, 99999, 0, XmlId::GameMinDelayBetweenTextSkips);
    linkRow(*behaviour, 16, "WaitCursor", "WaitCursorTip", XmlId::GameWaitCursor);
    AddPageRow(*behaviour, 17, MakePageLabel("DialogTextAlignment"),
               bind(Choices({"TextAlignLeft", "TextAlignRight", "TextAlignCentered"}), XmlId::GameDialogTextAlignment));
    // A sizer of its own keeps the check boxes together between the behaviour grid and the turning
    // grid.
    auto* behaviourChecks = new AlignSizer;
    behaviourChecks->vertical = 1;
    third->AddSizer(behaviourChecks);
    checks(*behaviourChecks, kBehaviourChecks);
    GridSizer* turning = AddGrid(*third);
    spinRow(*turning, 0, "VGameMinimumTurnAngle", nullptr, 0, 300, 0, XmlId::GameMinimumTurnAngle);
    spinRow(*turning, 1, "VGameMinimumWalkTurnAngle", nullptr, 0, 300, 0, XmlId::GameMinimumWalkTurnAngle);

    AddHeader(*third, "ActionText", "container1label");
    GridSizer* actionText = AddGrid(*third);
    // Refresh depends on this order: 0 draws no action text, 1 draws it at the cursor and 2 in the
    // rectangle. Refresh also dereferences the font and rectangle controls made next.
    AddPageRow(*actionText, 2, MakePageLabel("DrawActionText"),
               drawActionText = bind(Choices({"DontDrawActionText", "DrawActionTextAtCursor", "DrawActionTextAtRect"}),
                                     XmlId::GameDrawActionText));
    AddPageRow(*actionText, 3, MakePageLabel("ActionTextFont", "ActionTextFontTip"),
               actionTextFont = bind(GameTipped(new QelLinkComboBox, "ActionTextFontTip"), XmlId::GameActionTextFont));
    AddPageRow(*actionText, 4, MakePageLabel("ActionTextRect", "ActionTextRectTip"),
               actionTextRect = bind(new QelRectCtrl(false), XmlId::GameActionTextRect));
    AddPageRow(*actionText, 5, MakePageLabel("VGameActionTextOffset"),
               bind(new QelPointCtrl, XmlId::GameActionTextOffset));

    // The player makes folders of both names: a line break has no place in them.
    companyName->SetSingleLine();
    gameName->SetSingleLine();
    // The callbacks take care of the warning, while acceptsText below decides about storing. Both
    // rest on HasForbiddenCharacter, so a name that is refused is also the one that is marked.
    companyName->textChangedCallbacks.push_back([this] { CheckCompanyName(); });
    gameName->textChangedCallbacks.push_back([this] { CheckGameName(); });
    // Both names become folder names of the player and of exported games: a name that is not
    // allowed is warned of and not stored.
    for (QelTextCtrl* name : {companyName, gameName})
        name->acceptsText = [](const std::string& text) { return !HasForbiddenCharacter(text); };
    // Binding waits until here so that the callbacks and the acceptsText tests are in place before
    // the name boxes are tied to their fields.
    for (const auto& [control, field] : bindings)
        BindControl(control, field);
    SetObject(gameObject);
    // Follows the link from the game object to the loading object and ties the path control to the
    // LoadingSprite field there.
    loadingSprite->SetObject(gameObject.GetLink(XmlId::GameLoading), XmlId::LoadingSprite);
}

// The popup is closed before the tooltip is deleted; otherwise the root could go on holding a
// pointer to freed memory. A page that is not in a window has no root and nothing to close.
EditorGameProperties::~EditorGameProperties() {
    if (BaseContainer* root = GetRoot()) root->ClosePopup(warning);
    delete warning;
}

// An empty object counts as mode -1, which leaves the font open and the rectangle closed. Mode 0
// closes both, mode 1 opens the font alone, mode 2 opens both. The names are checked again here
// because a refresh may follow a change that was not typed into the boxes.
void EditorGameProperties::Refresh() {
    const int32_t mode = GetObject().IsEmpty() ? -1 : GetObject().GetInt(XmlId::GameDrawActionText);
    actionTextFont->SetEnabled(mode != 0);
    actionTextRect->SetEnabled(mode == 2);
    CheckGameName();
    CheckCompanyName();
}

void EditorGameProperties::Fit() {
    // The padding is cleared on each call and before the base class fits the page, so the fit is
    // worked out without any.
    paddingLeft = paddingTop = paddingRight = paddingBottom = 0;
    QelEditor::Fit();
}

void EditorGameProperties::CheckGameName() {
    CheckName(gameName);
}

void EditorGameProperties::CheckCompanyName() {
    CheckName(companyName);
}

// Marks or clears one name box. The colours are set whether or not the page is in a window; the
// tooltip needs the root, so without one just the colours change. A null box is ignored.
void EditorGameProperties::CheckName(QelTextCtrl* box) {
    if (!box) return;
    BaseContainer* root = GetRoot();
    if (!HasForbiddenCharacter(box->GetText())) {
        // Unset colours hand the look of the box back to its skin once the name is allowed again.
        box->SetNormalFaceColors(kSkinColorUnset, kSkinColorUnset);
        if (root) root->ClosePopup(warning);
        return;
    }
    box->SetNormalFaceColors(kWarningBorder, kWarningBackground);
    if (!root) return;
    warning->SetText(kForbiddenText);
    // Turns the box's own origin into root coordinates and goes down by its height, so the warning
    // sits just below the box. A box at 40, 100 with a height of 24 puts it at 40, 124.
    int32_t x = 0, y = 0;
    box->LocalToGlobal(x, y);
    y += int32_t(box->GetRect().height);
    // This runs on each change of the text, so a tooltip that is already showing is moved and not
    // pushed as a second layer.
    if (!root->HasLayer(warning)) root->ShowPopup(warning);
    // The rectangle gives the position with no size; UpdateSize then fits it to the text, which is
    // why the text is set earlier.
    warning->SetRect({float(x), float(y), 0, 0});
    warning->UpdateSize();
}
