// The editor widgets' window with text drawn as blocks, so the pictures do not depend on a font
// renderer: with the File menu open, then with the combo box's list open.
#include "EditorScreenshotWindow.h"

namespace {

TEST_F(EditorScreenshot, TheWidgetsWithAnOpenMenuMatchTheGoldenPicture) {
    const TRectF where = file->GetRect();
    PushMove(int32_t(where.x) + 5, 10);
    PushButton(true, int32_t(where.x) + 5, 10);
    Pump();
    ASSERT_TRUE(file->IsPanelOpen());
    Compare("editor_widgets_menu.png");
}

TEST_F(EditorScreenshot, TheWidgetsWithAnOpenComboBoxMatchTheGoldenPicture) {
    int32_t x = 0, y = 0;
    combo->LocalToGlobal(x, y);
    PushClick(x + 20, y + 10);
    Pump();
    ASSERT_TRUE(combo->IsPopupOpen());
    Compare("editor_widgets_combo.png");
}

} // namespace
