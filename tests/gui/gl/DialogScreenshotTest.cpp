// A dialog holding one of each widget, drawn with skin 0 by the OpenGL device under the
// private X server and compared with the golden picture within a tolerance. Text is drawn
// as blocks, so the picture does not depend on a font renderer. QEL_UPDATE_GOLDEN=1 writes
// the golden picture instead (look at it before checking it in).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "graphics/GraphicsTypes.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/SkinManager.h"
#include "gui/gl/GuiGraphicsGL.h"
#include "gui/skin/SkinSheet.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/Dialog.h"
#include "gui/widgets/EmptySpace.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ProgressBar.h"
#include "gui/widgets/RadioButtonCollector.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StatusBar.h"
#include "gui/widgets/TabBar.h"
#include "gui/widgets/TabButton.h"
#include "tests/graphics/gl/GLTestContext.h"
#include "tests/gui/widgets/WidgetTestSupport.h"

namespace {

// The window, the render target, the read-back and the PNG conversion all use this size; after a
// change the golden picture has to be written again.
constexpr int32_t kDialogScreenshotWidth = 340, kDialogScreenshotHeight = 330;
const std::string kGolden = std::string(QEL_TEST_DATA) + "/gui/dialog_widgets.png";

// Sets up block fonts, the drawing device and skin 0 around each test, and offers one drawing step
// and a read-back. The tests bind a target of their own before they draw.
class DialogScreenshot : public GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        InstallBlockFonts();
        SetGuiGraphics(&graphics);
        // Kept before the manager loads its skin, so that TearDown can put it back for whatever
        // runs next in the process.
        previousSheet = CurrentSkinSheet();
        manager = std::make_unique<SkinManager>();
        manager->SetSkinDirectory(std::string(QEL_SKINS_DIR) + "/0/");
        manager->LoadSkin();
        root = std::make_unique<BaseContainer>();
        root->SetSize(kDialogScreenshotWidth, kDialogScreenshotHeight);
    }
    void TearDown() override {
        // The widgets go first, while skin, drawing object and context still exist. The global
        // drawing pointer is cleared because it points into this fixture, and the context goes
        // last.
        root.reset();
        manager.reset();
        SetCurrentSkinSheet(previousSheet);
        SetGuiGraphics(nullptr);
        GLTest::TearDown();
    }
    void DrawFrame() {
        // Red is the low byte: 0x302820 is red 0x20, green 0x28 and blue 0x30. Filling the whole
        // window also wipes the previous frame, which matters while the dialog is still moving.
        graphics.FillRect(TRect(0, 0, kDialogScreenshotWidth, kDialogScreenshotHeight), 0x302820, 1.0f);
        root->Draw();
    }
    // Rows top first, RGBA.
    std::vector<uint8_t> ReadBack() {
        // The framebuffer is read with its bottom row first, so the loop turns the rows over: row
        // 0 of the result comes from row 329, row 329 from row 0. A row is 340 x 4 = 1360 bytes.
        std::vector<uint8_t> bottomUp(size_t(kDialogScreenshotWidth * kDialogScreenshotHeight * 4)),
            rows(bottomUp.size());
        Device().GetCurrentFramebuffer()->ReadAll(bottomUp.data());
        const size_t stride = size_t(kDialogScreenshotWidth) * 4;
        for (int32_t y = 0; y < kDialogScreenshotHeight; ++y)
            std::copy_n(&bottomUp[size_t(kDialogScreenshotHeight - 1 - y) * stride], stride,
                        &rows[size_t(y) * stride]);
        return rows;
    }

    GuiGraphicsGL graphics{Device()};
    std::shared_ptr<SkinSheet> previousSheet;
    std::unique_ptr<SkinManager> manager;
    std::unique_ptr<BaseContainer> root;
};

// A column of everything, laid out by the dialog's content sizer.
Dialog* MakeDialog() {
    auto* dialog = new Dialog("Every widget");
    dialog->SetScaledRect({0, 0, 320, 310});
    auto* column = new AlignSizer;
    column->vertical = 1;
    dialog->SetContentSizer(column);

    auto* label = new Label("Labels wrap at the last blank that fits the width.");
    label->EnableWordWrap();
    column->Add(label);
    auto* check = new CheckBox("Check box");
    check->SetChecked(true);
    column->Add(check);
    auto* group = new RadioButtonCollector(2);
    column->Add(group);
    group->SetOptions("Choice", {"One", "Two"});
    group->SetSelection(1);
    auto* bar = new ProgressBar;
    bar->SetValue(60);
    column->Add(bar);
    auto* tabs = new TabBar(false, "tabs", "tab");
    column->Add(tabs);
    for (const char* name : {"First", "Second"}) {
        auto* tab = new TabButton(name, "tab", nullptr, 0);
        // Just "Second" is selected, so that the picture holds a tab in either state.
        tab->SetSelected(std::string(name) == "Second");
        tabs->AddTab(tab);
    }
    auto* lines = new Container("lines");
    auto* lineColumn = new AlignSizer;
    lineColumn->vertical = 1;
    lines->SetSizer(lineColumn);
    for (int i = 0; i < 6; ++i)
        lineColumn->Add(new Label("Scrolled line " + std::to_string(i + 1)));
    // The content is six lines high while the pane asks for a height of 40, so it overflows as
    // soon as a line is 7 or higher.
    lines->SetPreferredSize(200, 6 * kLineHeight);
    auto* pane = new ScrollPane(lines);
    pane->SetPreferredSize(kUnsetSize, 40);
    column->Add(pane);
    column->Add(new EmptySpace(10, 6));
    auto* status = new StatusBar;
    status->SetText("Status text");
    status->SetColor(0x40A0E0);
    column->Add(status);
    auto* buttons = new AlignSizer;
    column->AddSizer(buttons);
    buttons->Add(new Button("&OK"));
    buttons->Add(new Button("Cancel"));
    return dialog;
}

// Counts pixels, not channels: the first channel beyond the tolerance settles a pixel. With a
// tolerance of 24, 100 against 124 still passes and 100 against 125 counts. Both pictures must
// have the same size, since b is indexed by a's length.
size_t DialogScreenshotCountDifferent(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                                      int tolerance) {
    size_t different = 0;
    for (size_t i = 0; i < a.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(a[i + c]) - int(b[i + c])) > tolerance) {
                ++different;
                break;
            }
    return different;
}

// Lets ImageMagick unpack the picture into raw RGBA bytes, top row first. A missing file or
// program gives an empty or short result instead of an error, which the caller notices by
// comparing sizes.
std::vector<uint8_t> ReadPng(const std::string& path) {
    std::vector<uint8_t> pixels;
    FILE* pipe = popen(("/usr/bin/convert '" + path + "' -depth 8 rgba:- 2>/dev/null").c_str(), "r");
    if (!pipe) return pixels;
    uint8_t buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        pixels.insert(pixels.end(), buffer, buffer + n);
    pclose(pipe);
    return pixels;
}

// Raw pixels carry no header, so the size is passed on the command line and the rows must be top
// first, as ReadBack returns them.
bool WritePng(const std::string& path, const std::vector<uint8_t>& pixels) {
    const std::string size =
        std::to_string(kDialogScreenshotWidth) + "x" + std::to_string(kDialogScreenshotHeight);
    FILE* pipe = popen(("/usr/bin/convert -size " + size + " -depth 8 rgba:- '" + path + "'").c_str(), "w");
    if (!pipe) return false;
    fwrite(pixels.data(), 1, pixels.size(), pipe);
    // popen succeeds once the shell has started, so a missing or failing converter shows up only
    // here, in the exit status. Closing also waits until the picture is written.
    return pclose(pipe) == 0;
}

TEST_F(DialogScreenshot, ADialogWithEachWidgetMatchesTheGoldenPicture) {
    const auto target = Target(kDialogScreenshotWidth, kDialogScreenshotHeight);
    graphics.SetTargetSize(kDialogScreenshotWidth, kDialogScreenshotHeight);
    // Alpha has factors of its own, so that the target stays opaque: a source alpha of 0.5 over 1
    // gives 0.5 + 0.5 x 1 = 1. The comparison includes alpha.
    Device().SetBlendFunc(BLEND_SRC_ALPHA, BLEND_INV_SRC_ALPHA, BLEND_ONE, BLEND_INV_SRC_ALPHA);
    Dialog* dialog = MakeDialog();
    dialog->ShowModal(root.get(), nullptr);
    // The opening animation and the progress bar's slide end on the 13th drawing.
    for (int i = 0; i < 13; ++i)
        DrawFrame();
    // Comparing a dialog still in motion would be meaningless, so the animation must be over
    // before the frame that is read back is drawn.
    ASSERT_EQ(dialog->GetAnimationState(), Dialog::kIdle);
    DrawFrame();
    const std::vector<uint8_t> drawn = ReadBack();

    // The variable's presence is enough, whatever its value. The run is then reported as skipped,
    // because nothing was compared.
    if (std::getenv("QEL_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WritePng(kGolden, drawn)) << "needs Debian's imagemagick";
        GTEST_SKIP() << "wrote " << kGolden;
    }
    const std::vector<uint8_t> golden = ReadPng(kGolden);
    // Must stop the test here, because the pixel comparison relies on equal sizes.
    ASSERT_EQ(golden.size(), drawn.size()) << "needs Debian's imagemagick and " << kGolden;
    // Software rendering may round edges differently; the layout may not move.
    const size_t different = DialogScreenshotCountDifferent(drawn, golden, 24);
    // One pixel in 200 may differ: 340 x 330 / 200 = 561.
    EXPECT_LE(different, size_t(kDialogScreenshotWidth * kDialogScreenshotHeight / 200))
        << different << " pixels differ";
    // Two blank pictures would match each other, so more than half of the pixels, 56100, must also
    // differ from all zeros.
    EXPECT_GT(DialogScreenshotCountDifferent(drawn, std::vector<uint8_t>(drawn.size(), 0), 24),
              size_t(kDialogScreenshotWidth * kDialogScreenshotHeight / 2));
}

TEST_F(DialogScreenshot, TheOpeningDialogIsTiltedAndScaledByTheDrawingTransform) {
    const auto target = Target(kDialogScreenshotWidth, kDialogScreenshotHeight);
    graphics.SetTargetSize(kDialogScreenshotWidth, kDialogScreenshotHeight);
    Dialog* dialog = MakeDialog();
    dialog->ShowModal(root.get(), nullptr);
    const Rgba background{0x20, 0x28, 0x30, 255};
    // After one drawing the dialog is tilted back about the window's top edge, so that it
    // covers only the top quarter of its height.
    DrawFrame();
    // A quarter of the dialog's height ends near row 80, so row 200 still shows the plain fill
    // while row 40 lies on the dialog. Column 170 is the middle of the window.
    ExpectNear(Pixel(170, 200), background, "below the tilted dialog", 0);
    const Rgba top = Pixel(170, 40);
    // One differing channel is enough to show that something covers the background.
    EXPECT_FALSE(top.r == background.r && top.g == background.g && top.b == background.b);
    // With the drawing above this makes 13, the count that ends the opening; the pixel that was
    // background before must now be covered.
    for (int i = 0; i < 12; ++i)
        DrawFrame();
    const Rgba open = Pixel(170, 200);
    EXPECT_FALSE(open.r == background.r && open.g == background.g && open.b == background.b);
}

} // namespace
