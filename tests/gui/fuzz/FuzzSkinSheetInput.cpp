/*
 * Parses arbitrary bytes as a skin sheet and runs resolving, merging and formatting on whatever
 * came out; the results are dropped, so that only a crash or a sanitizer's report shows a failure.
 */
#include "FuzzSkinSheetInput.h"

#include <memory>
#include <string_view>

#include "gui/ResolvedSkinStyle.h"
#include "gui/SkinSheet.h"

void FuzzSkinSheetInput(const uint8_t* data, size_t size) {
    auto sheet = std::make_shared<SkinSheet>();
    sheet->Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    sheet->Prepare("skins/0/", 1.5f, "skin0");
    const SkinPath path{{"skin0"}, {"basecontainer"}, {"dialog"}, {"button"}};
    std::unique_ptr<ResolvedSkinStyle> style = sheet->ResolveStyle(sheet, path);
    sheet->MergeStyleClass(*style, path, "big");
    sheet->Resolve({{"script"}});
    sheet->FormatRulesForPath({{"basecontainer"}, {"checkbox"}, {"glyph"}});
}
