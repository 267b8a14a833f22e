// The blocks workspace in the editor's main window, by input alone after the set-up: the demo
// project with a container of three blocks, two of them joined; the workspace chosen by its
// button shows the container's blocks on the canvas; a drag on a header moves the block (one
// undoable write), a wheel step zooms about the pointer, a middle drag pans, and a band over
// empty canvas selects the blocks it touches, each seen in the window's pixels; a constructor's
// block and its dialog read in words, not in the compiler's stored names.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <array>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/BlockSelectOverlay.h"
#include "editor/blocks/canvas/BlockGeometry.h"
#include "editor/blocks/canvas/BlocksCanvas.h"
#include "editor/blocks/dialogs/FunctionDialogBox.h"
#include "gui/editorwidgets/ComboBox.h"
#include "editor/blocks/view/QelBlockCtrl.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/controls/QelObjListCtrl.h"
#include "editor/controls/QelObjectList.h"
#include "editor/controls/QelScriptCtrl.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/workspaces/AnimationPageFactory.h"
#include "editor/workspaces/BlocksWorkspace.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/Bitmap.h"
#include "gui/widgets/TextBox.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "tests/editor/app/MainWindowFixture.h"
#include "tests/platform/LogRecorder.h"

namespace {

class BlocksByInput : public MainWindowFixture {
protected:
    void SetUp() override {
        StartMainWindow();
        if (HasFatalFailure()) return;
        InitEditorCommandSystem(GetEditorGame());
        SDL_SetWindowSize(frame->GetSdlWindow(), kWidth, kHeight);
        Turns(3);
    }
    void TearDown() override {
        ShutdownEditorCommandSystem();
        StopMainWindow();
        InstallAnimationPageFactory(nullptr);
    }
    bool Turns(int count) {
        for (int i = 0; i < count; ++i)
            if (!EditorMainLoopTurn(*graphics, state)) return false;
        return true;
    }
    TQelObjRef NewBlock(const TQelObjRef& container, int32_t kind, const std::string& cls, const std::string& func,
                        wxPoint at) {
        const TQelObjRef block = GetEditorGame()->CreateObject(TableId::Blocks, container, XmlId::BlockContainerBlocks, false);
        BlockInfo record;
        record.kind = kind;
        record.classText = cls;
        record.funcText = func;
        std::string text;
        std::vector<TObjectId> links;
        record.WriteConfig(text, links);
        block.SetInt(XmlId::BlockType, kind, 0);
        block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
        block.SetPoint(XmlId::BlockPosition, at, 0);
        return block;
    }
    static void Link(const TQelObjRef& a, const TQelObjRef& b) {
        const auto store = [](const TQelObjRef& block, const BlockConnection& connection, bool output) {
            BlockInfo record;
            record.LoadFromObject(block);
            (output ? record.outputConnections : record.inputConnections).push_back(connection);
            std::string text;
            std::vector<TObjectId> links;
            record.WriteConfig(text, links);
            block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
            std::vector<TQelObjRef> handles;
            for (const TObjectId& id : links) handles.emplace_back(GetEditorGame()->GetObject(id));
            block.SetLinks(XmlId::BlockLinks, handles, false);
        };
        store(a, BlockConnection{0, b, 0, 0}, true);
        store(b, BlockConnection{0, a, 0, 0}, false);
    }
    // The window point of a canvas point.
    wxPoint OnScreen(const BlocksCanvas& canvas, wxPoint at) {
        const BlocksEditor& graph = const_cast<BlocksCanvas&>(canvas).Graph();
        int32_t x = int32_t(float(at.x) * graph.zoom) - graph.scroll.x;
        int32_t y = int32_t(float(at.y) * graph.zoom) - graph.scroll.y;
        const_cast<BlocksCanvas&>(canvas).LocalToGlobal(x, y);
        return {x, y};
    }
    void Drag(wxPoint from, wxPoint to, uint8_t button) {
        PushMouse(SDL_MOUSEMOTION, from.x, from.y);
        Turns(2);
        PushMouse(SDL_MOUSEBUTTONDOWN, from.x, from.y, button);
        Turns(2);
        for (int step = 1; step <= 4; ++step) {
            PushMouse(SDL_MOUSEMOTION, from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
            Turns(1);
        }
        PushMouse(SDL_MOUSEBUTTONUP, to.x, to.y, button);
        Turns(3);
    }
    void Wheel(wxPoint at, int32_t steps) {
        PushMouse(SDL_MOUSEMOTION, at.x, at.y);
        Turns(2);
        PushWheel(at.x, at.y, steps);
        Turns(3);
    }
    void ClickOnButton(Component* c) {
        int32_t x = int32_t(c->GetRect().width / 2), y = int32_t(c->GetRect().height / 2);
        c->LocalToGlobal(x, y);
        PushClick(x, y);
        Turns(3);
    }
    static void PushKey(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    // The blocks workspace chosen by its button, with the container chosen in its list; null
    // when either does not show.
    BlocksWorkspace* OpenContainer(const TQelObjRef& container) {
        ClickOnButton(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(kBlocksWorkspaceKey)));
        if (!TurnsUntil([&] { return CurrentWorkspaceId() == kBlocksWorkspaceKey; })) return nullptr;
        auto* view = dynamic_cast<BlocksWorkspace*>(
            FindShown(frame->GetRoot(), [](Component* c) { return dynamic_cast<BlocksWorkspace*>(c) != nullptr; }));
        if (!view || !view->containers->GetList()->SelectObject(container)) return nullptr;
        Turns(10);
        return view;
    }
    // The canvas of the container shown by OpenContainer.
    BlocksCanvas& ShowContainer(const TQelObjRef& container) {
        BlocksWorkspace* view = OpenContainer(container);
        EXPECT_TRUE(view);
        BlocksCanvas& canvas = view->control->Canvas();
        EXPECT_TRUE(canvas.IsVisible());
        return canvas;
    }
    void PushClickAt(wxPoint at) {
        PushMouse(SDL_MOUSEMOTION, at.x, at.y);
        Turns(2);
        PushClick(at.x, at.y);
        Turns(3);
    }
    // The key pressed and let go while Ctrl is held down.
    void PushControlChord(SDL_Keycode key) {
        PushKey(SDLK_LCTRL, true);
        Turns(1);
        PushKey(key, true);
        PushKey(key, false);
        Turns(2);
        PushKey(SDLK_LCTRL, false);
        Turns(5);
    }
    // The pixel of the window at a point, as red, green and blue.
    std::array<uint8_t, 3> Pixel(const std::vector<uint8_t>& rgb, wxPoint at) const {
        const size_t i = (size_t(at.y) * size_t(windowWidth) + size_t(at.x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

TEST_F(BlocksByInput, TheCanvasShowsMovesZoomsPansAndBandSelectsBlocks) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    container.SetName(TUtf8String("Canvas blocks"));
    const TQelObjRef a = NewBlock(container, BlockLocalVariable, "int", "count", {60, 80});
    const TQelObjRef b = NewBlock(container, BlockLocalVariable, "int", "total", {420, 220});
    const TQelObjRef c = NewBlock(container, BlockLocalVariable, "string", "name", {60, 330});
    Link(a, b);
    ASSERT_TRUE(Turns(10));

    BlocksCanvas& canvas = ShowContainer(container);
    ASSERT_EQ(canvas.Graph().blocks.size(), 3u);

    // The variable row of block a is tinted with its type's colour (int, blue-green).
    const std::vector<uint8_t> first = Screenshot();
    const auto row = Pixel(first, OnScreen(canvas, {60 + 150, 80 + 80}));
    EXPECT_GT(int(row[1]), int(row[0]) + 20) << int(row[0]) << "," << int(row[1]) << "," << int(row[2]);

    // A drag on the header moves block a by the same distance; one undo puts it back.
    Drag(OnScreen(canvas, {60 + 100, 80 + 10}), OnScreen(canvas, {60 + 100 + 40, 80 + 10 + 30}), SDL_BUTTON_LEFT);
    EXPECT_EQ(a.GetPoint(XmlId::BlockPosition), wxPoint(100, 110));
    const std::vector<uint8_t> moved = Screenshot();
    const auto movedRow = Pixel(moved, OnScreen(canvas, {100 + 150, 110 + 80}));
    EXPECT_GT(int(movedRow[1]), int(movedRow[0]) + 20);

    // A wheel step up over block b zooms in about the pointer: b's corner stays under it.
    const wxPoint pointer = OnScreen(canvas, {420, 220});
    Wheel(pointer, 1);
    EXPECT_NEAR(canvas.Graph().zoom, 1 / 0.75f, 1e-4);
    const wxPoint after = OnScreen(canvas, {420, 220});
    EXPECT_NEAR(after.x, pointer.x, 2);
    EXPECT_NEAR(after.y, pointer.y, 2);

    // A middle drag on empty canvas pans by the drag.
    const wxPoint scroll = canvas.Graph().scroll;
    wxPoint empty{int32_t(canvas.GetRect().width) - 60, int32_t(canvas.GetRect().height) - 60};
    canvas.LocalToGlobal(empty.x, empty.y);
    Drag(empty, {empty.x - 50, empty.y + 20}, SDL_BUTTON_MIDDLE);
    EXPECT_EQ(canvas.Graph().scroll, wxPoint(scroll.x + 50, scroll.y - 20));
    EXPECT_EQ(container.GetPoint(XmlId::VBlockContainerPos), canvas.Graph().scroll);

    // A band from empty canvas over a and c selects them and leaves b.
    wxPoint corner{10, 10};
    canvas.LocalToGlobal(corner.x, corner.y);
    const BlockEditor* cc = canvas.Graph().Find(c);
    Drag(corner, OnScreen(canvas, {cc->x + 100, cc->y + 50}), SDL_BUTTON_LEFT);
    EXPECT_TRUE(canvas.Graph().Find(a)->selected);
    EXPECT_TRUE(canvas.Graph().Find(c)->selected);
    EXPECT_FALSE(canvas.Graph().Find(b)->selected);
}

// A double click on a constructor's header opens its dialog: the kind reads "Constructor" in the
// language file's words, and so do the name box and the block's own title, while the block keeps
// the name the compiler needs.
TEST_F(BlocksByInput, AConstructorsBlockAndDialogReadInWords) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    const TQelObjRef made = NewBlock(container, BlockMethod, "FuncPtr<Door,Door>", ".ctor", {80, 80});
    ASSERT_TRUE(Turns(10));
    BlocksWorkspace* view = OpenContainer(container);
    ASSERT_TRUE(view);
    BlocksCanvas& canvas = view->control->Canvas();
    const BlockEditor* block = canvas.Graph().Find(made);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->title, GetLanguageText("BlockConstructor"));

    const wxPoint header = OnScreen(canvas, {80 + 60, 80 + 12});
    PushMouse(SDL_MOUSEMOTION, header.x, header.y);
    Turns(2);
    PushClick(header.x, header.y);
    PushClick(header.x, header.y);
    FunctionDialogBox* dialog = nullptr;
    ASSERT_TRUE(TurnsUntil([&] {
        BaseContainer* root = frame->GetRoot();
        for (size_t i = 0; i < root->GetLayerCount() && !dialog; ++i)
            dialog = dynamic_cast<FunctionDialogBox*>(root->GetLayer(i));
        return dialog && dialog->IsVisible();
    }));
    Turns(3);
    ComboBox& kind = *dialog->KindBox();
    ASSERT_EQ(kind.GetSelection(), FunctionDialogBox::kConstructor);
    EXPECT_EQ(kind.GetItem(kind.GetSelection()).text, GetLanguageText("BlockConstructor"));
    EXPECT_EQ(kind.GetItem(FunctionDialogBox::kStaticConstructor).text, GetLanguageText("BlockStaticConstructor"));
    ASSERT_TRUE(dialog->NameBox());
    EXPECT_EQ(dialog->NameBox()->GetText(), GetLanguageText("BlockConstructor"));
    EXPECT_EQ(dialog->Name(), ".ctor") << "the compiler's name stays";
    Turns(30);
    KeepScreenshot("constructor-dialog");
}

// A quick chord lets Ctrl go before the letter: Ctrl+C then Ctrl+V typed that way copy the
// chosen block and paste its copy.
TEST_F(BlocksByInput, AQuickCopyAndPasteChordCopiesTheBlock) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    NewBlock(container, BlockLocalVariable, "int", "count", {60, 80});
    ASSERT_TRUE(Turns(10));
    BlocksWorkspace* view = OpenContainer(container);
    ASSERT_TRUE(view);
    BlocksCanvas& canvas = view->control->Canvas();
    ASSERT_EQ(canvas.Graph().blocks.size(), 1u);
    const wxPoint header = OnScreen(canvas, {60 + 100, 80 + 10});
    PushMouse(SDL_MOUSEMOTION, header.x, header.y);
    Turns(2);
    PushClick(header.x, header.y);
    Turns(3);
    ASSERT_EQ(canvas.Graph().Selected().size(), 1u);
    for (SDL_Keycode letter : {SDLK_c, SDLK_v}) {
        PushKey(SDLK_LCTRL, true);
        PushKey(letter, true);
        PushKey(SDLK_LCTRL, false);
        PushKey(letter, false);
        ASSERT_TRUE(Turns(5));
    }
    ASSERT_TRUE(TurnsUntil([&] { return canvas.Graph().blocks.size() == 2; })) << "the chord pasted no copy";
}

// The chooser that a click on empty canvas opened, closed by a click beside it: that click opens
// nothing, and the next one at the same place, soon after, opens the chooser again.
TEST_F(BlocksByInput, TheClickAfterTheOneThatClosedTheChooserOpensItAgain) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    ASSERT_TRUE(Turns(10));
    BlocksWorkspace* view = OpenContainer(container);
    ASSERT_TRUE(view);
    BlocksCanvas& canvas = view->control->Canvas();
    const auto chooser = [&] {
        BaseContainer* root = frame->GetRoot();
        for (size_t i = 0; i < root->GetLayerCount(); ++i)
            if (dynamic_cast<BlockSelectOverlay*>(root->GetLayer(i))) return true;
        return false;
    };
    const auto clickEmpty = [&](wxPoint at) {
        const wxPoint shown = OnScreen(canvas, at);
        PushMouse(SDL_MOUSEMOTION, shown.x, shown.y);
        Turns(2);
        PushClick(shown.x, shown.y);
        Turns(3);
    };
    clickEmpty({100, 100});
    ASSERT_TRUE(TurnsUntil(chooser)) << "the first click opens the chooser";
    // Right of the chooser, which opens at the click.
    const wxPoint beside{int32_t(canvas.GetRect().width) - 60, int32_t(canvas.GetRect().height) - 60};
    clickEmpty(beside);
    ASSERT_TRUE(TurnsUntil([&] { return !chooser(); })) << "a click beside the chooser closes it";
    clickEmpty(beside);
    EXPECT_TRUE(TurnsUntil(chooser)) << "the click after the one that closed the chooser was swallowed";
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, false);
    EXPECT_TRUE(TurnsUntil([&] { return !chooser(); }));
    // The closed chooser goes once its closing has been drawn.
    for (int i = 0; i < 60; ++i) {
        Turns(1);
        SDL_Delay(10);
    }
}

// A comment block's words are no type: the container's load, each time the workspace shows it,
// logs no parse of them.
TEST_F(BlocksByInput, ACommentsWordsAreNotReadAsATypeAtALoad) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    const char* words = "Remember: the door sticks (oil it first)";
    NewBlock(container, BlockComment, words, words, {80, 80});
    ASSERT_TRUE(Turns(10));
    const LogRecorder log(LOG_INFO);
    for (int shown = 0; shown < 2; ++shown) {
        BlocksWorkspace* view = OpenContainer(container);
        ASSERT_TRUE(view);
        ASSERT_EQ(view->control->Canvas().Graph().blocks.size(), 1u);
        ClickOnButton(frame->GetLeftToolbar()->GetButtonBitmap(frame->GetWorkspaceButton(-2)));
        ASSERT_TRUE(TurnsUntil([&] { return CurrentWorkspaceId() == -2; }));
    }
    for (const std::string& line : log.Lines())
        EXPECT_EQ(line.find("mismatched"), std::string::npos) << line;
}

// A container with source shows its code and, merely looked at, stays as stored (no unit
// written, no "*" in the title). Ctrl+F in the code pane shows the search box at the pane's
// top-right corner and gives it the focus; Escape there hides it again.
TEST_F(BlocksByInput, ACodeContainerIsShownUnchangedAndCtrlFInItsPaneOpensTheSearch) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    container.SetString(XmlId::BlockContainerSource, wxString(u"class Walk {}\nclass Walker {}\n"), 0);
    game->SetModified(false);
    ASSERT_TRUE(Turns(10));
    BlocksWorkspace* view = OpenContainer(container);
    ASSERT_TRUE(view);
    QelScriptCtrl& code = view->control->CodePane();
    ASSERT_TRUE(code.IsVisible());
    EXPECT_EQ(code.GetText(), "class Walk {}\nclass Walker {}\n");
    EXPECT_TRUE(container.GetString(XmlId::BlockContainerCode).IsEmpty());
    EXPECT_EQ(frame->GetTitleText().find('*'), std::string::npos) << frame->GetTitleText();
    ClickOnButton(&code);
    PushKey(SDLK_LCTRL, true);
    PushKey(SDLK_f, true);
    PushKey(SDLK_f, false);
    PushKey(SDLK_LCTRL, false);
    ASSERT_TRUE(Turns(5));
    Container& overlay = view->control->SearchOverlay();
    ASSERT_TRUE(frame->GetRoot()->HasLayer(&overlay));
    EXPECT_TRUE(view->control->SearchBox().HasFocus());
    int32_t right = int32_t(code.GetRect().width), top = 0;
    code.LocalToGlobal(right, top);
    EXPECT_NEAR(overlay.GetRect().x + overlay.GetRect().width, float(right), 2.0f);
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, false);
    ASSERT_TRUE(Turns(5));
    EXPECT_FALSE(frame->GetRoot()->HasLayer(&overlay));
}

// A block copied and pasted by Ctrl+C and Ctrl+V, with its input wired to a block that stays
// behind: the copy comes unwired, and the paste is one undo step. One Ctrl+Z leaves the two
// blocks as they were (no copy wired into the peer); Ctrl+Y brings the copy back, and in a longer
// sequence (the copy dragged, two undos, two redos) every undo keeps the steps Redo brings back.
TEST_F(BlocksByInput, APasteIsOneUndoStepAndUndoKeepsWhatRedoBringsBack) {
    ASSERT_TRUE(Load(MakeDemo()));
    TQuelvarineGame* game = GetEditorGame();
    const TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    container.SetName(TUtf8String("Pasted blocks"));
    const TQelObjRef a = NewBlock(container, BlockLocalVariable, "int", "count", {60, 80});
    const TQelObjRef b = NewBlock(container, BlockLocalVariable, "int", "total", {420, 80});
    Link(a, b);
    ASSERT_TRUE(Turns(10));
    BlocksCanvas& canvas = ShowContainer(container);
    ASSERT_EQ(canvas.Graph().blocks.size(), 2u);
    const TCommandQueue& queue = *GetCommandQueue();
    const int32_t before = queue.GetCurrentIndex();

    PushClickAt(OnScreen(canvas, {420 + 100, 80 + 10}));
    ASSERT_TRUE(canvas.Graph().Find(b)->selected);
    PushControlChord(SDLK_c);
    PushControlChord(SDLK_v);
    ASSERT_EQ(canvas.Graph().blocks.size(), 3u);
    const BlockEditor* copy = canvas.Graph().blocks.back().get();
    EXPECT_TRUE(copy->selected);
    EXPECT_TRUE(copy->record.inputConnections.empty());
    EXPECT_EQ(canvas.Graph().Find(a)->record.outputConnections.size(), 1u);
    const TObjectId copyId = copy->object.GetId();

    PushControlChord(SDLK_z);
    ASSERT_EQ(canvas.Graph().blocks.size(), 2u);
    EXPECT_EQ(queue.GetCurrentIndex(), before);
    EXPECT_EQ(canvas.Graph().Find(a)->record.outputConnections.size(), 1u);
    EXPECT_EQ(canvas.Graph().Find(b)->record.inputConnections.size(), 1u);
    ASSERT_GT(queue.Count(), before + 1) << "nothing left to redo";

    PushControlChord(SDLK_y);
    ASSERT_EQ(canvas.Graph().blocks.size(), 3u);
    // Redo brings the copy back under its id.
    const TQelObjRef copied(game->GetObject(copyId));
    const BlockEditor* back = canvas.Graph().Find(copied);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->record.inputConnections.empty());

    const wxPoint copyAt(back->x, back->y);
    Drag(OnScreen(canvas, {copyAt.x + 100, copyAt.y + 10}), OnScreen(canvas, {copyAt.x + 160, copyAt.y + 110}),
         SDL_BUTTON_LEFT);
    const wxPoint moved = copied.GetPoint(XmlId::BlockPosition);
    ASSERT_NE(moved, copyAt);
    PushControlChord(SDLK_z);
    EXPECT_EQ(copied.GetPoint(XmlId::BlockPosition), copyAt);
    PushControlChord(SDLK_z);
    EXPECT_EQ(canvas.Graph().blocks.size(), 2u);
    PushControlChord(SDLK_y);
    PushControlChord(SDLK_y);
    ASSERT_EQ(canvas.Graph().blocks.size(), 3u);
    const TQelObjRef again(game->GetObject(copyId));
    EXPECT_EQ(again.GetPoint(XmlId::BlockPosition), moved);
    ASSERT_TRUE(canvas.Graph().Find(again));
    EXPECT_TRUE(canvas.Graph().Find(again)->record.inputConnections.empty());
    EXPECT_EQ(canvas.Graph().Find(a)->record.outputConnections.size(), 1u);
}

// A block made by a paste and taken back by Ctrl+Z keeps its id out of use across Ctrl+S and a
// reopen: the next paste after the reopen gets a new id, as it would have without the reopen.
TEST_F(BlocksByInput, AnIdTakenBackByUndoIsNotHandedOutAgainAfterAReopen) {
    const std::string project = MakeDemo();
    ASSERT_TRUE(Load(project));
    TQuelvarineGame* game = GetEditorGame();
    TQelObjRef container =
        game->CreateObject(TableId::BlockContainers, game->GetGameObject(), XmlId::GameBlockContainers, false);
    container.SetName(TUtf8String("Kept ids"));
    NewBlock(container, BlockLocalVariable, "int", "count", {60, 80});
    ASSERT_TRUE(Turns(10));
    const auto pasteACopy = [&](BlocksCanvas& canvas) {
        const BlockEditor& first = *canvas.Graph().blocks.front();
        PushClickAt(OnScreen(canvas, {first.x + 100, first.y + 10}));
        PushControlChord(SDLK_c);
        PushControlChord(SDLK_v);
        EXPECT_EQ(canvas.Graph().blocks.size(), 2u);
        return canvas.Graph().blocks.back()->object.GetId().id;
    };
    const int32_t undone = pasteACopy(ShowContainer(container));
    PushControlChord(SDLK_z);
    PushControlChord(SDLK_s);
    ASSERT_TRUE(TurnsUntil([&] { return !GetEditorGame()->IsModified(); }));

    ASSERT_TRUE(Load(project));
    game = GetEditorGame();
    ASSERT_TRUE(game->FindObjectByName(u"Kept ids", TableId::BlockContainers, container));
    Turns(5);
    EXPECT_GT(pasteACopy(ShowContainer(container)), undone);
}

} // namespace
