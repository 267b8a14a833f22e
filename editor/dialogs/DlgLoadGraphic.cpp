/*
 * Lets the user pick a picture, previews it on a zoomable canvas and hands it back as a sprite;
 * for an animation frame it also edits the sound, volume, balance and action. The two halves
 * differ in when they take effect: the frame controls are bound straight to the object's fields by
 * SetObject, while the picture stays in the sprite member until the caller fetches it with
 * GetSprite. Browsed and typed paths both go through TakeChosenFile, which checks them against the
 * project before the sprite changes. Position and pause are kept beside the sprite, so they
 * survive a change of picture.
 */
#include "editor/dialogs/DlgLoadGraphic.h"

#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "devtools/SkinFolders.h"
#include "editor/canvas/CreateTool.h"
#include "editor/canvas/EventLabelCtrl.h"
#include "editor/canvas/TLoadGraphicTool.h"
#include "editor/canvas/TToolBox.h"
#include "editor/controls/ControlIcons.h"
#include "editor/controls/ProjectPathChoice.h"
#include "editor/controls/QelActionLinkCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/PageLabels.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/FileDialog.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"

DlgLoadGraphic::DlgLoadGraphic() : Dialog(GetLanguageText("LoadGraphicTitle")) {
    auto* outer = new AlignSizer;
    outer->vertical = 1;
    SetContentSizer(outer);
    auto* body = new Container("loadgraphic");
    outer->Add(body);
    auto* column = new AlignSizer;
    column->vertical = 1;
    body->SetSizer(column);

    // Made before the toolbar, because the toolbar's two labels listen to its paint box; it joins
    // the column only after the toolbar and so sits below it.
    toolBox = new TToolBox;
    auto* toolbar = new Toolbar(0, "toolbar");
    toolbar->SetPreferredSize(kUnsetSize, 30);
    column->Add(toolbar);
    toolbar->AddComponent(new EventLabelCtrl(toolBox->GetPaintBox(), u"CursorPositionChanged"), 1, -1);
    const struct {
        const char* icon;
        const char* tooltip;
        int32_t step;
    } zooms[] = {{"toolbar/zoomin", "ZoomInButton", 1},
                 {"toolbar/zoomoriginal", "ZoomOriginalButton", 0},
                 {"toolbar/zoomout", "ZoomOutButton", -1}};
    for (const auto& zoom : zooms) {
        const int32_t id = toolbar->AddButton(1, ControlIconPath(zoom.icon), "", GetLanguageText(zoom.tooltip), 0, false);
        // The step is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        toolbar->GetButtonCallbacks(id).push_back([this, step = zoom.step] { toolBox->ZoomStep(step); });
    }
    toolbar->AddComponent(new EventLabelCtrl(toolBox->GetPaintBox(), u"ZoomChanged"), 1, -1);
    column->Add(toolBox);

    auto* pathRow = new AlignSizer;
    column->AddSizer(pathRow);
    pathBox = new TextBox;
    pathBox->SetSingleLine();
    // Leaving the box and pressing Enter both commit the typed path. Once a path has been taken,
    // the second of the two finds nothing changed and returns early.
    pathBox->Bind(kEventFocusLost, [this](Event*) {
        TakeTypedPath();
        return false;
    });
    pathBox->Bind(kEventKeyDown, [this](Event* event) {
        if (IsEnterKey(event->key)) TakeTypedPath();
        return false;
    });
    browseButton = new Bitmap(GetSkinIconDirectory() + "toolbar/open.png", "");
    browseButton->SetTooltip(GetLanguageText("BrowsePath"));
    clearButton = new Bitmap(ControlIconPath("toolbar/clear"), "");
    clearButton->SetTooltip(GetLanguageText("ClearPath"));
    pathRow->Add(pathBox);
    pathRow->Add(browseButton);
    pathRow->Add(clearButton);
    browseButton->clickCallbacks.push_back([this] { Browse(); });
    clearButton->clickCallbacks.push_back([this] { ClearPath(); });

    auto* grid = new GridSizer;
    column->AddSizer(grid);
    soundLabel = MakePageLabel("AnimationFrameSound");
    soundControl = new QelPathCtrl;
    volumeLabel = MakePageLabel("Volume");
    volumeControl = new QelSpinCtrl(-100, 0, 0);
    balanceLabel = MakePageLabel("Balance");
    balanceControl = new QelSpinCtrl(-100, 100, 0);
    actionLabel = MakePageLabel("AnimationFrameAction", "AnimationFrameActionTip");
    actionControl = new QelActionLinkCtrl;
    actionControl->description = GetLanguageText("#AnimationFrameActionDesc");
    const std::pair<Component*, Component*> rows[] = {
        {soundLabel, soundControl}, {volumeLabel, volumeControl}, {balanceLabel, balanceControl},
        {actionLabel, actionControl}};
    // The frame rows are built and bound to their fields here but stay hidden; SetObject shows
    // them once there is a frame to edit.
    for (int32_t row = 0; row < 4; ++row) {
        grid->AddCell(rows[row].first, row, 0, 2);
        grid->AddCell(rows[row].second, row, 1, 2);
        rows[row].first->Hide();
        rows[row].second->Hide();
    }
    soundControl->SetFileType(QelPathCtrl::kSound);
    soundControl->SetPreviewFields(XmlId::AnimationFrameSoundVolume, XmlId::AnimationFrameSoundBalance);
    soundControl->SetField(XmlId::AnimationFrameSound);
    volumeControl->SetField(XmlId::AnimationFrameSoundVolume);
    balanceControl->SetField(XmlId::AnimationFrameSoundBalance);
    actionControl->SetField(XmlId::AnimationFrameAction);

    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("OK"));
    auto* cancel = new Button(GetLanguageText("Cancel"));
    buttons->Add(ok);
    buttons->Add(cancel);
    ok->clickCallbacks.push_back([this] { Close(1); });
    cancel->clickCallbacks.push_back([this] { Close(0); });

    if (TTool* made = CreateTool(u"LoadGraphicTool", toolBox)) {
        // The cast leaves tool null if the factory returns another type; the made tool is added to
        // the tool box either way.
        tool = dynamic_cast<TLoadGraphicTool*>(made);
        made->name = u"LoadGraphicTool";
        toolBox->AddTool(made, true, true);
    }
    toolBox->SetFlagB(true);
}

DlgLoadGraphic::~DlgLoadGraphic() = default;

void DlgLoadGraphic::ShowGraphicPart(bool show) {
    for (Component* part : std::initializer_list<Component*>{toolBox, pathBox, browseButton, clearButton})
        part->Show(show);
}

// Two of the four parts are enough to ask, as ShowGraphicPart switches them together.
bool DlgLoadGraphic::IsGraphicPartShown() const {
    return toolBox->IsVisible() && pathBox->IsVisible();
}

bool DlgLoadGraphic::IsFramePartShown() const {
    return soundControl->IsVisible() && actionControl->IsVisible();
}

// An empty reference changes nothing, so the frame rows stay hidden and the dialog remains a plain
// picture chooser. With a frame, graphicMode decides whether the picture part shows beside them.
void DlgLoadGraphic::SetObject(const TQelObjRef& frame) {
    if (frame.IsEmpty()) return;
    soundControl->SetObject(frame, XmlId::AnimationFrameSound);
    volumeControl->SetObject(frame, XmlId::AnimationFrameSoundVolume);
    balanceControl->SetObject(frame, XmlId::AnimationFrameSoundBalance);
    actionControl->SetObject(frame, XmlId::AnimationFrameAction);
    ShowGraphicPart(graphicMode);
    for (Component* part : std::initializer_list<Component*>{soundLabel, soundControl, volumeLabel, volumeControl,
                                                             balanceLabel, balanceControl, actionLabel, actionControl})
        part->Show();
    // Visibility has changed, so the sizers must place the parts again.
    Layout();
}

void DlgLoadGraphic::ResetCanvasView() {
    toolBox->SetView(0, 0, 1.0f);
}

// A sprite without a path leaves the current picture, offset and pause in place; only the path box
// and preview are refreshed. Otherwise offset and pause are set aside here and written back by
// GetSprite.
void DlgLoadGraphic::SetSprite(const TSprite& given) {
    if (given.GetPathRef().HasText()) {
        offset = given.GetPosition();
        pause = given.GetPause();
        sprite.SetPath(given.GetPathRef());
        ResetCanvasView();
    }
    ShowPath();
    RefreshPreview();
}

// Reads the starting picture from a sprite field directly, or through a link field from the linked
// object's own sprite. An unset object, a field id of -1, an unset link or another field type
// gives an empty sprite, which SetSprite treats as nothing to take over.
void DlgLoadGraphic::SetSpriteFromField(const TQelObjRef& object, int32_t fieldId) {
    TSprite taken;
    if (object.IsSet() && fieldId != -1) {
        const int32_t type = GetFieldValueType(fieldId);
        if (type == eDataSprite) {
            taken = object.GetSprite(fieldId);
        } else if (type == eDataLink) {
            const TQelObjRef linked = object.GetLink(fieldId);
            if (linked.IsSet()) taken = linked.GetSprite(XmlId::SpriteSprite);
        }
    }
    SetSprite(taken);
}

TSprite DlgLoadGraphic::GetSprite() {
    // Text may still be in the box uncommitted, so it is taken first; without this the result
    // could carry the previous picture.
    TakeTypedPath();
    // TakeChosenFile starts from a fresh sprite, which drops the pause, so both values are put
    // back from the members before the copy is made.
    sprite.SetPosition(offset);
    sprite.SetPause(pause);
    // A sprite copy starts without size: the picture's size is handed on explicitly.
    TSprite result = sprite;
    result.SetSize(sprite.GetWidth(), sprite.GetHeight());
    return result;
}

void DlgLoadGraphic::Browse() {
    FileDialogSpec spec;
    wxString start = Utf8ToWxString(pathBox->GetText());
    // The box's text is taken as relative to the current directory, so its folder part is appended
    // to that directory. An empty box leaves the dialog's starting folder and name unset.
    if (!start.empty()) {
        MakeNativePath(start);
        spec.defaultFolder = WxStringToUtf8(GetCurrentDirectory() + u"\\" + ExtractDirectory(start));
        spec.defaultFileName = WxStringToUtf8(ExtractFileName(start));
    }
    spec.filter = GetLanguageText("ImageFileWildcard");
    // The canvas does not draw while the file dialog covers it.
    toolBox->SetFlagC(false);
    const bool chosen = ShowFileDialog(spec);
    // Drawing is switched on again before the result is looked at, so a cancelled dialog does not
    // leave the canvas frozen and a chosen picture can show at once.
    toolBox->SetFlagC(true);
    if (chosen) TakeChosenFile(Utf8ToWxString(spec.path));
}

// Returns false and keeps the old sprite when the project check turns the path down. The check
// gets a local copy because it takes the path by reference and may rewrite it; what it leaves
// there is what the sprite stores.
bool DlgLoadGraphic::TakeChosenFile(const wxString& chosen) {
    wxString path = chosen;
    if (!TakeProjectPath(path, this)) return false;
    // Starting from a new sprite keeps the old picture's size from clinging to the new one if its
    // header cannot be read.
    sprite = TSprite();
    sprite.SetPath(TUtf8String(path));
    ShowPath();
    sprite.SetPosition(offset);
    ResetCanvasView();
    RefreshPreview();
    return true;
}

void DlgLoadGraphic::TakeTypedPath() {
    const wxString typed = Utf8ToWxString(pathBox->GetText());
    // Compared in the shown form, because that is what ShowPath puts in the box; the engine's form
    // could differ for an untouched path and trigger a needless reload.
    if (typed == ToShownPath(sprite.GetPath())) return;
    if (typed.empty())
        ClearPath();
    else
        TakeChosenFile(typed);
}

// The box shows the path as the system writes it; the sprite keeps the engine's form.
void DlgLoadGraphic::ShowPath() {
    pathBox->SetText(WxStringToUtf8(ToShownPath(sprite.GetPath())));
}

// Offset and pause are left alone, so a picture chosen afterwards takes the same position and
// pause.
void DlgLoadGraphic::ClearPath() {
    pathBox->SetText("");
    sprite.SetPath(TUtf8String());
    toolBox->GetBackground().Assign(sprite);
    ResetCanvasView();
    RefreshPreview();
}

void DlgLoadGraphic::RefreshPreview() {
    // The canvas gets a copy of its own, so later changes to sprite reach it only through another
    // call. This runs before the path test so that a cleared path empties the canvas too.
    toolBox->SetBackground(new TSprite(sprite));
    if (!sprite.GetPathRef().HasText()) return;
    // The picture's header gives the size; a file that does not read keeps the old one.
    TPictureIO picture;
    const auto [width, height] = picture.OpenForPreload(sprite.GetPath());
    // The reader is closed as soon as the size is known, so the picture file is not held open
    // while the dialog stays up.
    picture.CloseReader();
    if (width > 0 && height > 0) sprite.SetSize(width, height);
}
