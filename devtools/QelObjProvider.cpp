// Object rows: the name, and the play icon on the highlighted row.
#include "devtools/QelObjProvider.h"

#include "gui/core/SkinManager.h"

void DrawRowIcon(const TRectF& box, const std::string& name) {
    if (SkinManager* skins = GetSkinManager())
        skins->DrawIcon(float(int32_t(box.x - 20)), box.y, name, 0xFFFFFF);
}

const char* QelObjProvider::GetText(uint64_t row) {
    return row < objects.size() ? objects[row].GetName().CStr() : "";
}

void QelObjProvider::DrawItemDecoration(const TRectF& box, uint64_t row, ItemStyle&, bool, bool) {
    if (int64_t(row) == highlighted) DrawRowIcon(box, "play.png");
}
