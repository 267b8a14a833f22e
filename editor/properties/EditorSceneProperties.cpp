/*
 * Builds one set of input rows for scenes and menus alike, binds them to fields of the edited
 * object, and then shows just the rows that suit the kind of object. The constructor creates and
 * binds the controls once; Refresh reads the object's flags and adapts enabled state and
 * visibility. Rows of the other kind are hidden, not destroyed, so the control pointers handed out
 * by the getters stay usable for both kinds.
 */
#include "editor/properties/EditorSceneProperties.h"

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/components/QelComponentControl.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelFaderCtrl.h"
#include "editor/controls/QelLangTextCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelLinkCtrl.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/PageRows.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/TIniFile.h"

namespace {
// Height requested for the audio bus list; the width is passed as kUnsetSize.
constexpr float kBusListHeight = 150;

// Answers false when there are no editor settings. The constructor asks once and hands the answer
// to the volume fader.
bool VolumesInPercent() {
    bool percent = false;
    if (const TIniFile* settings = GetEditorSettings()) settings->ReadBool(u"General/ShowVolumesInPercent", percent);
    return percent;
}

QelPathCtrl* PathControl(int32_t fileKind) {
    auto* path = new QelPathCtrl;
    path->SetFileType(fileKind);
    return path;
}
} // namespace

// The control pointers have no initial values, so they must all be assigned here before Refresh
// uses them at the end.
EditorSceneProperties::EditorSceneProperties() {
    auto* outer = new AlignSizer;
    outer->vertical = 1;
    SetSizer(outer);
    auto* inner = new AlignSizer;
    inner->vertical = 1;
    outer->AddSizer(inner, 0);
    auto* grid = new GridSizer;
    inner->AddSizer(grid, 0);

    name = new QelLangTextCtrl(false);
    name->GetTextBox()->SetSingleLine();
    // These two labels stay local because Refresh never toggles their rows; the labels kept as
    // members belong to rows that it shows and hides.
    auto* volumeLabel = MakePageLabel("SceneMusicVolume", "SceneMusicVolumeTip");
    auto* balanceLabel = MakePageLabel("SceneMusicBalance", "SceneMusicBalanceTip");
    AddPageRow(*grid, 1, MakePageLabel("SceneSprite"), sprite = PathControl(QelPathCtrl::kPicture));
    AddPageRow(*grid, 2, MakePageLabel("SceneName"), name);
    AddPageRow(*grid, 3, MakePageLabel("SceneBackgroundMusic"), music = PathControl(QelPathCtrl::kSound));
    // The same two field ids are bound to the volume and balance inputs below, so the preview and
    // those inputs refer to one pair of fields.
    music->SetPreviewFields(XmlId::SceneMusicVolume, XmlId::SceneMusicBalance);
    // The check box carries its own caption, so the label cell gets no control.
    AddPageRow(*grid, 4, nullptr, continueMusic = new QelCheckBox(GetLanguageText("SceneContinueMusic")));
    // The fader takes the opposite of the setting: with volumes shown in percent it receives
    // false, otherwise true.
    AddPageRow(*grid, 5, volumeLabel, volume = new QelFaderCtrl(!VolumesInPercent()));
    volume->SetTooltip(GetLanguageText("SceneMusicVolumeTip"));
    AddPageRow(*grid, 6, balanceLabel, balance = new QelSpinCtrl(-100, 100, 0));
    balance->SetTooltip(GetLanguageText("SceneMusicBalanceTip"));
    AddPageRow(*grid, 7, MakePageLabel("SceneLightMap", "SceneLightMapTip"),
               lightMap = PathControl(QelPathCtrl::kPicture));
    AddPageRow(*grid, 8, MakePageLabel("SceneParticleSystem"), particleSystem = new QelLinkComboBox);
    AddPageRow(*grid, 9, waySystemLabel = MakePageLabel("SceneWaySystem"), waySystem = new QelLinkComboBox);
    AddPageRow(*grid, 10, screenshotLabel = MakePageLabel("SceneSavegameScreenshot", "#SceneSavegameScreenshotTip"),
               screenshot = PathControl(QelPathCtrl::kPicture));
    AddPageRow(*grid, 11, nullptr, scrollOnEdges = new QelCheckBox(GetLanguageText("SceneScrollOnEdges")));
    AddPageRow(*grid, 12, cursorLabel = MakePageLabel("SceneCursor"), cursor = new QelLinkComboBox);
    // The spin control and its unit label share the input cell of this row, so Refresh has to
    // toggle three controls for it instead of two.
    AlignSizer* scrollStepRow = AddPageRowGroup(*grid, 13, 1, scrollStepLabel = MakePageLabel("SceneSavegameScroll"), 0);
    scrollStepRow->Add(scrollStep = new QelSpinCtrl(0, 100, 0), 0);
    scrollStepRow->Add(scrollStepUnit = MakePageLabel("SceneSavegameScrollPos"), 1);
    AddPageRow(*grid, 14, savegameFontLabel = MakePageLabel("SceneSavegameFont"), savegameFont = new QelLinkComboBox);
    AddPageRow(*grid, 15, testCharacterLabel = MakePageLabel("SceneTestCharacter"), testCharacter = new QelLinkCtrl);
    AddPageRow(*grid, 16, MakePageLabel("SceneAudioBusses"), audioBusses = new QelObjLinksCtrl);
    audioBusses->SetPreferredSize(kUnsetSize, kBusListHeight);
    // This control gets its field id here and its object through SetObject in Refresh; it takes no
    // part in the BindControl calls below. Its callback does nothing.
    AddPageRow(*grid, 17, nullptr,
               components = new QelComponentControl(XmlId::SceneComponents, "SceneBehaviour", nullptr,
                                                    [](const TQelObjRef&) {}, false));
    grid->MakeSingleColumn();

    // Without a game the bus list is given no filter, but the page is still built and bound.
    if (TQuelvarineGame* game = GetEditorGame()) {
        const TQelObjFilter busses(game, "\\eGame\\VGameAudioContainerLinks\\eAudioBusses");
        audioBusses->SetFilter(&busses, 0, game->GetGameObject());
    }

    // Binding goes by control pointer and field id, so the order here need not follow the rows. An
    // input added to the grid also needs its line here, or it has no field to edit.
    BindControl(sprite, XmlId::SceneSprite);
    BindControl(music, XmlId::SceneBackgroundMusic);
    BindControl(continueMusic, XmlId::SceneContinueMusic);
    BindControl(volume, XmlId::SceneMusicVolume);
    BindControl(balance, XmlId::SceneMusicBalance);
    BindControl(cursor, XmlId::SceneCursor);
    BindControl(lightMap, XmlId::SceneLightMap);
    BindControl(name, XmlId::SceneName);
    BindControl(particleSystem, XmlId::SceneParticleSystem);
    BindControl(waySystem, XmlId::SceneCurrentWaySystem);
    BindControl(scrollOnEdges, XmlId::SceneScrollOnEdges);
    BindControl(scrollStep, XmlId::SceneSavegameScrollStep);
    BindControl(savegameFont, XmlId::SceneSavegameFont);
    BindControl(screenshot, XmlId::SceneSavegameScreenshot);
    BindControl(audioBusses, XmlId::SceneAudioBusses);
    BindControl(testCharacter, XmlId::SceneTestCharacter);
    Refresh();
}

// Brings the page in line with the current object. For a menu the cursor, scroll step and savegame
// font rows appear and the way system, screenshot and test character rows vanish; for a scene it
// is the reverse.
void EditorSceneProperties::Refresh() {
    const TQelObjRef object = GetObject();
    // Just the path control is switched off; the stored path is not cleared, and volume and
    // balance stay as they are.
    music->SetEnabled(!object.GetBool(XmlId::SceneContinueMusic));
    components->SetObject(object);
    const bool menu = object.GetBool(XmlId::SceneIsMenu);
    // Labels are listed with their inputs, as a caption would otherwise remain beside an empty
    // cell.
    ShowComponents({waySystemLabel, waySystem, screenshotLabel, screenshot, testCharacterLabel, testCharacter}, !menu);
    ShowComponents({cursorLabel, cursor, savegameFontLabel, savegameFont, scrollStepLabel, scrollStep, scrollStepUnit},
                   menu);
    // Has to follow the visibility changes, so that the rows are arranged for what is now shown.
    Layout();
}
