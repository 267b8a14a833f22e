/*
 * Creates all widgets of a plug-in's panel up front and places them in nested sizers; which
 * buttons show is decided later by the code that knows the plug-in's state. The details live in
 * the panel's fields and reach the labels only through ShowDetails, so the fields have to be
 * filled first. The settings sheet comes from a maker function in a single static slot, which must
 * be installed before a panel that needs it is constructed.
 */
#include "editor/online/PluginInfo.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "platform/SystemServices.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"
#include "editor/online/PluginDetails.h"

namespace {

// Indexed by PluginState, so the rows keep the enum's order and a new state needs a row at its own
// number: kPluginDeactivated, 3, finds the fourth row.
constexpr PluginBadge kBadges[] = {
    {"PluginStateAvailable", "badge-available"},
    {"PluginStateLocallyAvailable", "badge-local-available"},
    {"PluginStateInstalled", "badge-installed"},
    {"PluginStateDeactivated", "badge-deactivated"},
    {"PluginStateError", "badge-error"},
    {"PluginStateUpdateAvailable", "badge-installed"},
};

// A function-local static is initialised at first use, so the slot can be filled even from another
// unit's start-up code.
PluginSettingsSheetMaker& SheetMaker() {
    static PluginSettingsSheetMaker maker = nullptr;
    return maker;
}

} // namespace

void InstallPluginSettingsSheet(PluginSettingsSheetMaker maker) {
    SheetMaker() = maker;
}

PluginBadge BadgeOfState(int32_t state) {
    if (state < 0 || size_t(state) >= std::size(kBadges)) return {"", "badge-available"};
    return kBadges[state];
}

bool IsWebAddress(const std::string& text) {
    return text.rfind("https://", 0) == 0 || text.rfind("http://", 0) == 0;
}

PluginInfo::PluginInfo(const TQelObjRef& component)
    : Container("plugininfo"),
      component(component),
      removeButton(new Button(GetLanguageText("PluginRemove"))),
      installButton(new Button(GetLanguageText("PluginInstall"))),
      deactivateButton(new Button(GetLanguageText("PluginDeactivate"))),
      activateButton(new Button(GetLanguageText("PluginActivate"))),
      updateButton(new Button(GetLanguageText("PluginUpdate"))),
      warningLabel(new Label("", "", "warning")),
      descriptionLabel(new Label("", "", "desc")),
      titleLabel(new Label("", "", "title")),
      infoLabel(new Label("", "", "info")),
      linkLabel(new Label("", "", "alink")),
      thumbnail(new Bitmap) {
    updateButton->Hide();
    descriptionLabel->EnableWordWrap();
    // The text is read at the click, so a link that ShowDetails sets later is the one opened.
    linkLabel->clickCallbacks.push_back([this] {
        const std::string text = linkLabel->GetText();
        if (IsWebAddress(text)) OpenWithShell(Utf8ToWxString(text));
    });
    SetPreferredSize(600, 400);
    // The panel's sizer: the thumbnail beside a column headed by the title and the buttons.
    auto* panel = new AlignSizer;
    SetSizer(panel);
    panel->Add(thumbnail);
    auto* column = new AlignSizer;
    column->vertical = 1;
    panel->AddSizer(column);
    auto* header = new AlignSizer;
    column->AddSizer(header);
    header->Add(titleLabel);
    header->Add(new EmptySpace(int32_t(kUnsetSize), 20));
    for (Button* button : {removeButton, updateButton, installButton, deactivateButton, activateButton})
        header->Add(button);
    for (Label* label : {infoLabel, descriptionLabel, warningLabel, linkLabel})
        column->Add(label);
    if (!component.IsEmpty() && SheetMaker()) {
        settingsSheet = SheetMaker()(component);
        column->Add(settingsSheet);
    }
}

PluginInfo::~PluginInfo() = default;

void PluginInfo::ShowDetails() {
    titleLabel->SetText(name.ToUtf8());
    descriptionLabel->SetText(description.ToUtf8());
    infoLabel->SetText(PluginInfoLine(date, versionText, author));
    linkLabel->SetText(link.ToUtf8());
}

void PluginInfo::SetThumbnail(const wxString& path) {
    // Without a file the current picture stays.
    if (FileExists(path)) thumbnail->Load(ToNativePath(path).ToUtf8(), "");
}

void PluginInfo::Fit() {
    // The order matters: the padding is read after ApplySkin and has reached the sizer before
    // Container::Fit runs.
    ApplySkin();
    if (sizer) sizer->SetPadding(paddingLeft, paddingTop, paddingRight, paddingBottom);
    Container::Fit();
}

void PluginInfo::Draw() {
    const GuiDrawOrigin origin = DrawOrigin();
    // The skin is drawn first so that the children are painted over it.
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, true, false, false, false);
    Container::Draw();
}
