/*
 * Builds a small confirmation that names the two ends of a list of picture files and closes with 1
 * for OK or 0 for Cancel. The constructor lays out the labels and buttons with placeholder names;
 * SetFiles then fills in the real ones through SequenceDisplayName and hides what does not apply.
 * It can be called again with another list.
 */
#include "editor/dialogs/DlgLoadSequence.h"

#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Label.h"

namespace {

// Unscaled; the constructor multiplies it by the UI scale.
constexpr float kNameGap = 6;

} // namespace

// A backslash wins even when a slash follows it: "a/b\c.png" gives "c.png", but "a\b/c.png" gives
// "b/c.png". A path with neither comes back whole.
wxString SequenceDisplayName(const wxString& path) {
    size_t cut = path.rfind(u'\\');
    if (cut == std::u16string::npos) cut = path.rfind(u'/');
    return cut == std::u16string::npos ? path : wxString(path.substr(cut + 1));
}

DlgLoadSequence::DlgLoadSequence()
    : Dialog(GetLanguageText("LoadSeqTitle")), firstLabel(new Label("FirstImage")),
      toLabel(new Label(GetLanguageText("to"))), lastLabel(new Label("LastImage")),
      okButton(new Button(GetLanguageText("OK"))) {
    SetAutoHeight();
    SetTitle(GetLanguageText("LoadSeqTitle"));
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetContentSizer(column);
    auto* text = new AlignSizer;
    text->vertical = 1;
    column->AddSizer(text);
    text->Add(new Label(GetLanguageText("LoadSeqTitle") + ":"));
    auto* names = new AlignSizer;
    text->AddSizer(names);
    names->Add(firstLabel);
    // The names and the word between them read apart.
    auto* between = new AlignSizer;
    between->paddingLeft = between->paddingRight = kNameGap * GetUiScale();
    names->AddSizer(between);
    between->Add(toLabel);
    names->Add(lastLabel);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* cancel = new Button(GetLanguageText("Cancel"));
    buttons->Add(okButton);
    buttons->Add(cancel);
    okButton->clickCallbacks.push_back([this] { Close(1); });
    cancel->clickCallbacks.push_back([this] { Close(0); });
}

DlgLoadSequence::~DlgLoadSequence() = default;

// An empty list hides the names and disables OK, so only Cancel is left.
void DlgLoadSequence::SetFiles(const std::vector<wxString>& paths) {
    if (paths.empty()) {
        firstLabel->Hide();
        toLabel->Hide();
        lastLabel->Hide();
        okButton->Disable();
    } else {
        // Undoes what an earlier call with an empty list may have hidden or disabled.
        firstLabel->Show();
        lastLabel->Show();
        okButton->SetEnabled(true);
        firstLabel->SetText(SequenceDisplayName(paths.front()).ToUtf8());
        // A single file appears as the first name alone, without the word between.
        if (paths.size() == 1) {
            lastLabel->SetText("");
            toLabel->Hide();
        } else {
            toLabel->Show();
            lastLabel->SetText(SequenceDisplayName(paths.back()).ToUtf8());
        }
    }
    // The texts and the visible labels have changed, so their places are computed anew.
    Layout();
}
