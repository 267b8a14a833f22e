/*
 * Pushes one arbitrary byte string through the sheet reader and then through live widgets that use
 * the result. The parsed sheet is prepared, queried directly by path, and then made the current
 * sheet while a small dialog tree lays itself out. The current sheet is shared state, so each run
 * ends by putting an empty one in its place.
 */
#include "FuzzSkinSheetInput.h"

#include <memory>
#include <string_view>

#include "gui/core/BaseContainer.h"
#include "gui/core/CssSkinnedObject.h"
#include "gui/skin/ResolvedSkinStyle.h"
#include "gui/skin/SkinSheet.h"

namespace {

class FuzzSkinSheetInputWidget : public Component, public CssSkinnedObject {
public:
    using Component::Component;
};

// Widgets resolve their styles from the sheet: variables, faces, spacing and fonts.
void ApplyToWidgets(const std::shared_ptr<SkinSheet>& sheet) {
    SetCurrentSkinSheet(sheet);
    {
        // The inner scope ends the life of the root while this sheet is still the current one,
        // before it is replaced below.
        BaseContainer root;
        auto* dialog = new Container("dialog");
        dialog->SetParent(&root);
        root.GetChildren().push_back(dialog);
        for (const char* name : {"button", "checkbox", "label"}) {
            auto* widget = new FuzzSkinSheetInputWidget(name);
            widget->SetStyleClass("big");
            widget->SetParent(dialog);
            dialog->GetChildren().push_back(widget);
        }
        root.Layout();
        dialog->Layout();
    }
    SetCurrentSkinSheet(std::make_shared<SkinSheet>());
}

} // namespace

void FuzzSkinSheetInput(const uint8_t* data, size_t size) {
    auto sheet = std::make_shared<SkinSheet>();
    sheet->Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    sheet->Prepare("skins/0/", 1.5f, "skin0");
    const SkinPath path{{"skin0"}, {"basecontainer"}, {"dialog"}, {"button"}};
    std::unique_ptr<ResolvedSkinStyle> style = sheet->ResolveStyle(sheet, path);
    sheet->MergeStyleClass(*style, path, "big");
    sheet->Resolve({{"script"}});
    sheet->FormatRulesForPath({{"basecontainer"}, {"checkbox"}, {"glyph"}});
    ApplyToWidgets(sheet);
}
