/*
 * Lets the user pick an object and hands it to a callback. OpenLinkChooser passes the request to
 * the installed factory, or to the plain chooser when that is empty. The plain chooser gets its
 * rows from CollectLinkCandidates, shows their names and maps the selected row back to an object
 * when the dialog closes.
 */
#include "editor/controls/LinkChooser.h"

#include <memory>

#include "data/game/TQuelvarineGame.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/ValidLinkRules.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/StringVecDataProvider.h"

namespace {

LinkChooserFactory& InstalledChooser() {
    static LinkChooserFactory factory;
    return factory;
}

void AppendTargets(const std::vector<ValidLinkRule>& rules, const TQelObjRef& owner, bool ownerMustMatch,
                   std::vector<TQelObjRef>& out) {
    // With ownerMustMatch, a rule with an empty owner filter is skipped too, so it does not count
    // as matching every owner.
    for (const ValidLinkRule& rule : rules) {
        if (ownerMustMatch && (rule.ownerFilter.IsEmpty() || !rule.ownerFilter.MatchesObject(owner)))
            continue;
        for (const TQelObjFilter& target : rule.targetFilters)
            if (!target.IsEmpty()) target.CollectObjects(out, 1, true);
    }
}

bool OpenPlainChooser(BaseContainer* root, const LinkChooserRequest& request, LinkChosen chosen) {
    if (!root) return false;
    // Shared with the callback so the rows outlive this function. The names are added in the same
    // order, so row i of the list is candidate i.
    auto candidates = std::make_shared<std::vector<TQelObjRef>>(CollectLinkCandidates(request));
    auto* names = new StringVecDataProvider;
    for (const TQelObjRef& object : *candidates)
        names->AddString(object.GetName().CStr());
    auto* dialog = new Dialog(GetLanguageText("#ChooseObject"));
    dialog->SetScaledRect({0, 0, 400, 500});
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog->SetContentSizer(column);
    auto* list = new ListBox(names);
    column->Add(list);
    // An unset preselection is ruled out, so it selects nothing.
    for (size_t i = 0; i < candidates->size(); ++i)
        if ((*candidates)[i] == request.preselected && request.preselected.IsSet())
            list->SetSelection(int64_t(i));
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    auto* ok = new Button(GetLanguageText("#OK"));
    ok->clickCallbacks.push_back([dialog] { dialog->Close(1); });
    buttons->Add(ok);
    auto* cancel = new Button(GetLanguageText("#Cancel"));
    cancel->clickCallbacks.push_back([dialog] { dialog->Close(0); });
    buttons->Add(cancel);
    return dialog->ShowModal(root, [list, candidates, chosen = std::move(chosen)](int32_t result) {
        const int64_t row = list->GetSelection();
        // A negative row is tested before the cast, which would turn it into a huge index.
        if (result == 1 && row >= 0 && size_t(row) < candidates->size()) chosen((*candidates)[size_t(row)]);
    });
}

} // namespace

void SetLinkChooserFactory(LinkChooserFactory factory) {
    InstalledChooser() = std::move(factory);
}

bool OpenLinkChooser(BaseContainer* root, const LinkChooserRequest& request, LinkChosen chosen) {
    if (InstalledChooser()) return InstalledChooser()(root, request, std::move(chosen));
    return OpenPlainChooser(root, request, std::move(chosen));
}

std::vector<TQelObjRef> CollectLinkCandidates(const LinkChooserRequest& request) {
    std::vector<TQelObjRef> out;
    // Rules win over the filter, and both over the field. The caller's rules are taken without an
    // owner test, the field's own only where the owner matches. With neither rules nor filter, a
    // missing project or a field of -1 leaves the list empty.
    if (request.rules) {
        AppendTargets(*request.rules, request.owner, false, out);
    } else if (request.filter) {
        request.filter->CollectObjects(out, 1, true);
    } else if (const TQuelvarine* project = GetEditorGame(); project && request.fieldId != -1) {
        const int32_t table = FindTableID(*project, request.fieldId);
        AppendTargets(GetValidLinkRules(table, request.fieldId), request.owner, true, out);
    }
    return out;
}
