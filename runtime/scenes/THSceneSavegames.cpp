// THScene: a menu's savegame areas: the list of savegames, its scrolling and selection, and
// the drawing of the shown entries into their areas.
#include "runtime/scenes/THScene.h"

#include <cstdlib>

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "runtime/control/TMSavegame.h"
#include "runtime/control/TSavegameStore.h"
#include "runtime/entities/TEntityRegistry.h"
#include "runtime/objects/RenderComponents.h"
#include "runtime/scenes/TSceneServices.h"
#include "text/TFontManager.h"

namespace {

// Reads a menu's savegame areas, keeps one entry per stored savegame and shows a window of that
// list in the areas. SetUpSavegames takes the areas first, since the thumbnail size and the
// starting scroll both depend on them. Area i stands for list index savegameOffset + i, and
// clicking, showing and drawing share that rule. An index may lie past the end of the list, which
// is how a new savegame is chosen. Areas are half-open: the pixel at x + width belongs to the next
// one.
bool AreaContains(const TRect& area, const wxPoint& point) {
    return point.x >= area.x && point.y >= area.y && point.x < area.x + area.width &&
           point.y < area.y + area.height;
}

} // namespace

// Selection and scroll are reset before the menu check, so a scene that is no menu also ends with
// nothing selected.
void THScene::SetUpSavegames() {
    selectedSavegame = -1;
    savegameOffset = 0;
    if (!IsMenu(data)) return;
    TRectList areas;
    data.GetRectList(XmlId::SceneSavegameAreas, areas);
    savegameAreas.assign(areas.begin(), areas.end());
    if (savegameAreas.empty()) return;
    // Every thumbnail gets the size of the first area, also those later shown in another one.
    thumbnailSize = wxPoint(savegameAreas.front().width, savegameAreas.front().height);
    LoadSavegames();
}

// Appends to savegames without emptying it, so the list must be empty on entry. Without a store,
// or when listing fails, nothing is loaded.
void THScene::LoadSavegames() {
    TSceneServices* services = TSceneServices::Get();
    const TSavegameStore* store = services ? services->GetSavegameStore() : nullptr;
    std::vector<int32_t> slots;
    if (!store || !store->ListSavegameSlots(slots)) return;
    savegameOffset = 0;
    // The list starts scrolled to its end.
    const int32_t step = std::abs(data.GetInt(XmlId::SceneSavegameScrollStep));
    // With 10 slots, 4 areas and step 3, left goes 10, 7, 4 and the offset ends at 6, showing 6 to
    // 9. With step 4 it ends at 8, showing two entries and two free areas.
    const int32_t areas = int32_t(savegameAreas.size());
    int32_t left = int32_t(slots.size());
    // A step of 0 would never bring left down, and a negative one would raise it, hence this check
    // and the absolute value above.
    if (step != 0)
        while (left > areas) {
            savegameOffset += step;
            left -= step;
        }
    for (int32_t slot : slots)
        savegames.push_back(
            std::make_unique<TMSavegame>(*store, false, slot, thumbnailSize.x, thumbnailSize.y));
    UpdateSavegameVisibility();
}

bool THScene::IsSavegameShown(int32_t index) const {
    return index >= savegameOffset && index < savegameOffset + int32_t(savegameAreas.size()) &&
           index < int32_t(savegames.size());
}

void THScene::UpdateSavegameVisibility() {
    for (int32_t i = 0; i < int32_t(savegames.size()); ++i)
        savegames[size_t(i)]->SetShown(IsSavegameShown(i));
}

void THScene::ScrollSavegames(bool up) {
    const int32_t step = data.GetInt(XmlId::SceneSavegameScrollStep);
    int32_t offset = savegameOffset + (up ? -step : step);
    // Scrolling up stops at 0: offset 2 with step 4 gives -2, then 0.
    if (offset < 0) offset = 0;
    // A step past the end is dropped whole: with 10 entries and offset 8, a step of 4 leaves 8. An
    // offset equal to the size is allowed and leaves all areas free.
    if (offset <= int32_t(savegames.size())) savegameOffset = offset;
    UpdateSavegameVisibility();
}

void THScene::SelectSavegameAt(const wxPoint& point) {
    for (size_t i = 0; i < savegameAreas.size(); ++i)
        if (AreaContains(savegameAreas[i], point)) {
            // The index is not checked against the list, so a free area can be selected for
            // GetSelectedSavegame to fill.
            selectedSavegame = savegameOffset + int32_t(i);
            return;
        }
}

TMSavegame* THScene::GetSavegameAt(const wxPoint& point) const {
    for (size_t i = 0; i < savegameAreas.size(); ++i) {
        if (!AreaContains(savegameAreas[i], point)) continue;
        const size_t index = size_t(savegameOffset) + i;
        return index < savegames.size() ? savegames[index].get() : nullptr;
    }
    return nullptr;
}

// For a selection past the end, create appends one entry directly after the last, however far past
// the end the selection lies.
TMSavegame* THScene::GetSelectedSavegame(bool create) {
    if (selectedSavegame < 0) return nullptr;
    if (selectedSavegame < int32_t(savegames.size())) return savegames[size_t(selectedSavegame)].get();
    TSceneServices* services = TSceneServices::Get();
    const TSavegameStore* store = services ? services->GetSavegameStore() : nullptr;
    if (!create || !store) return nullptr;
    // Numbering goes on from the last entry, not from the count: slots 0, 1, 4 give 5.
    const int32_t slot = savegames.empty() ? 0 : savegames.back()->GetSlot() + 1;
    savegames.push_back(std::make_unique<TMSavegame>(*store, false, slot, thumbnailSize.x, thumbnailSize.y));
    return savegames.back().get();
}

void THScene::RemoveSelectedSavegame() {
    // The selection keeps its number, which then means the entry that followed the erased one.
    if (selectedSavegame >= 0 && selectedSavegame < int32_t(savegames.size()))
        savegames.erase(savegames.begin() + selectedSavegame);
}

void THScene::ClearSavegames() {
    savegameAreas.clear();
    savegames.clear();
}

void THScene::PlaceSavegames() {
    const TQuelvarine* project = data.GetProject();
    const int32_t offsetY = project ? project->GetGameObject().GetInt(XmlId::GameSaveNameOffsetY) : 0;
    // Runs before each drawing, because scrolling changes which entry an area holds.
    for (size_t i = 0; i < savegameAreas.size(); ++i)
        if (IsSavegameShown(savegameOffset + int32_t(i)))
            savegames[size_t(savegameOffset) + i]->SetArea(savegameAreas[i], offsetY);
}

void THScene::DrawSavegamePictures() {
    if (savegames.empty()) return;
    PlaceSavegames();
    const Matrix3& transform = GetEntityRegistry().Get<RTransform>(entity).transform;
    for (size_t i = 0; i < savegameAreas.size(); ++i)
        if (IsSavegameShown(savegameOffset + int32_t(i)))
            savegames[size_t(savegameOffset) + i]->DrawPicture(transform);
}

// Draws the texts as well as placing them; a font that is not found is passed on as null.
void THScene::LayoutSavegames() {
    if (savegames.empty()) return;
    TSceneServices* services = TSceneServices::Get();
    TFontManager* fonts = services ? services->GetFontManager() : nullptr;
    TCFont* font = fonts ? fonts->FindFont(data.GetLink(XmlId::SceneSavegameFont)) : nullptr;
    const int32_t alignment = data.GetInt(XmlId::SceneSaveTextAlignment);
    PlaceSavegames();
    const Matrix3& transform = GetEntityRegistry().Get<RTransform>(entity).transform;
    for (size_t i = 0; i < savegameAreas.size(); ++i)
        if (IsSavegameShown(savegameOffset + int32_t(i)))
            savegames[size_t(savegameOffset) + i]->DrawText(transform, font, alignment);
}
