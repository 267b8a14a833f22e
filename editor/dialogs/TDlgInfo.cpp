// The about box's picture, text and OK.
#include "editor/dialogs/TDlgInfo.h"

#include "devtools/SkinFolders.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/TextBox.h"
#include "platform/wxString.h"

namespace {

// One line each: the box does not wrap, and its width is the dialog's.
constexpr const char* kAboutCredits =
    "Made with Lua, SDL, glslang, zlib, FreeType and the DejaVu fonts.\n"
    "Thanks to everyone who tested the editor and its games.";

} // namespace

// Version, engine and credits arrive as UTF-8 and are widened for the format; the finished text is
// turned back into UTF-8.
std::string AboutText(const std::string& version, int32_t build, const std::string& scriptEngine) {
    return wxString::Format(u"Quelvarine %s (Build %d) Powered by %s\n\n%s", Utf8ToWxString(version), build,
                            Utf8ToWxString(scriptEngine), Utf8ToWxString(kAboutCredits))
        .ToUtf8();
}

TDlgInfo::TDlgInfo(const std::string& version, int32_t build, const std::string& scriptEngine) : Dialog("") {
    SetTitle("About QelEdit");
    // Each size is multiplied by the interface scale. At a scale of 1.5 the square's side is 990,
    // the picture asks for 825 and the text for 150, so a change to one of the three heights has
    // to fit the other two.
    const float side = 660 * GetUiScale();
    SetRect({0, 0, side, side});
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    picture = new Bitmap(GetSkinIconDirectory() + "splash.png", "");
    picture->SetName("home-logo");
    // Only the height is requested here; the width stays unset for the layout to decide.
    picture->SetPreferredSize(kUnsetSize, 550 * GetUiScale());
    column->Add(picture);
    auto* text = new TextBox;
    text->SetPreferredSize(kUnsetSize, 100 * GetUiScale());
    text->SetText(AboutText(version, build, scriptEngine));
    text->SetReadOnly();
    column->Add(text);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button("&OK");
    // The callback keeps a plain pointer to the dialog, so the button must not be clicked after
    // the dialog is gone.
    ok->clickCallbacks.push_back([this] { Close(0); });
    buttons->Add(ok);
    Layout();
    Layout();
}

TDlgInfo::~TDlgInfo() = default;
