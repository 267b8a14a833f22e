// ClipboardTransfer: the clipboard protocol around the clipboard project.
#include "data/game/ClipboardTransfer.h"

#include <functional>
#include <memory>

#include "data/game/TQuelvarineClipboard.h"
#include "platform/TClipboard.h"

namespace {

// Carries objects and animation frames over the system clipboard as text: a temporary clipboard
// project is filled and written out on copy, then read back and pasted from. The public functions
// supply only the step that differs, as a lambda, while Copy and Paste keep the order of open,
// access and close and close the clipboard before every return that follows a successful Open.
constexpr int kTextFormat = 1;

bool Copy(const std::function<void(TQuelvarineClipboard&)>& fill) {
    TClipboard& clipboard = TClipboard::Get();
    if (!clipboard.Open()) return false;
    // Cleared before the project is filled, so the former content is gone even if this copy then
    // fails.
    clipboard.Clear();
    auto project = std::make_unique<TQuelvarineClipboard>();
    fill(*project);
    const wxString text = project->SaveToString();
    // A project that could not be written leaves nothing to paste: that is a failure.
    const bool result = !text.empty() && clipboard.SetText(text);
    clipboard.Close();
    return result;
}

bool Paste(const std::function<bool(TQuelvarineClipboard&)>& paste) {
    TClipboard& clipboard = TClipboard::Get();
    if (!clipboard.Open()) return false;
    wxString text;
    if (!clipboard.IsSupported(kTextFormat) || !clipboard.GetText(text)) {
        clipboard.Close();
        return false;
    }
    auto project = std::make_unique<TQuelvarineClipboard>();
    if (!project->LoadFromText(text)) {
        clipboard.Close();
        return false;
    }
    // The text has been parsed into the temporary project by now, so the clipboard is released
    // before the target project is changed.
    clipboard.Close();
    return paste(*project);
}

} // namespace

bool CopyObjectsToClipboard(const std::vector<TQelObjRef>& objects) {
    return Copy([&](TQuelvarineClipboard& project) { project.CopyObjects(objects); });
}

bool CopyValueToClipboard(const TQelObjRef& animation, const std::vector<int32_t>& frameIndices) {
    return Copy([&](TQuelvarineClipboard& project) { project.CopyFrames(animation, frameIndices); });
}

bool PasteObjectsFromClipboard(TQuelvarine& project, const TQelObjRef& parent, int32_t fieldId,
                               std::vector<TQelObjRef>& created) {
    return Paste([&](TQuelvarineClipboard& clipboard) {
        return clipboard.PasteObjects(project, parent, fieldId, created);
    });
}

bool PasteValueFromClipboard(TQuelvarine& project, const TQelObjRef& animation,
                             std::vector<TQelObjRef>& created, int32_t index) {
    return Paste([&](TQuelvarineClipboard& clipboard) {
        return clipboard.PasteFrames(project, animation, created, index);
    });
}
