// The block and member dialogs on blocks of a container: each kind of dialog changed through
// its controls stores exactly its block's new record on OK, as one undo step, and nothing on
// Cancel; a block that left the canvas while its dialog was open is not replaced by another;
// the function dialog's argument grid follows the kind, "Static" and "Virtual"; the class
// dialog offers the declared classes and keeps interfaces unique; a double click opens the
// dialog of the block's kind where it lands; a comment's colour survives a confirm unchanged;
// the member and comment dialogs read every caption from the language table.
#include "tests/editor/blocks/BlockGraphFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

#include "editor/blocks/dialogs/BlockDialogOpener.h"
#include "editor/blocks/dialogs/BlockGetter.h"
#include "editor/blocks/dialogs/ClassDialogBox.h"
#include "editor/blocks/dialogs/CommentDialogBox.h"
#include "editor/blocks/dialogs/EditDialogBox.h"
#include "editor/blocks/dialogs/EnumDialogBox.h"
#include "editor/blocks/dialogs/FunctionDialogBox.h"
#include "editor/blocks/dialogs/TypeDialogBox.h"
#include "editor/blocks/dialogs/VarFieldDialogBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/core/KeyCodes.h"
#include "gui/editorwidgets/ComboBox.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/CheckBox.h"
#include "gui/widgets/ColorPicker.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/TextBox.h"
#include "lua/ObjectPaths.h"
#include "script/commands/CommandString.h"
#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/SymbolTable.h"

namespace {

// Member order matters: Read and the expected column of the case table both fill this struct by
// position.
struct Stored {
    std::string classText;
    std::string funcText;
    int32_t count = 0;
    std::vector<std::string> names;
    int32_t color = 0;
};

// Adds a root to the graph fixture, for the dialogs to open on. Checks go through two views of a
// block: the object's stored config (Read, Config) and the canvas's own record (At).
class BlockDialogsTest : public BlockGraphTest {
protected:
    void SetUp() override {
        BlockGraphTest::SetUp();
        root = std::make_unique<BaseContainer>();
        // The size is the reference for the placement checks of the type list, which is laid out
        // relative to the root.
        root->SetSize(1280, 900);
    }
    // Reverse order of SetUp: the root goes first, while the base fixture's state still exists.
    void TearDown() override {
        root.reset();
        BlockGraphTest::TearDown();
    }
    // Loads a fresh record from the object, so the result shows what was stored and not what an
    // open dialog or the canvas holds.
    static Stored Read(const TQelObjRef& block) {
        BlockInfo record;
        record.LoadFromObject(block);
        return {record.classText, record.funcText, record.count, record.names, record.color};
    }
    // The whole config as raw text, so an equality check also covers the parts of the record that
    // Stored leaves out.
    std::string Config(const TQelObjRef& block) { return block.GetString(XmlId::BlockConfig).ToUtf8(); }
    // The getter looks its block up when called and gives null once the canvas no longer has it,
    // so a dialog can hold it longer than a BlockEditor reference.
    BlockGetter Getter(const TQelObjRef& block) { return BlockGetter(block, *canvas); }
    // A key event in the component, as the root routes it.
    static void Key(Component& target, uint32_t type, uint32_t key) {
        // The event goes straight to the target, so its delivery doesn't depend on which component
        // has the focus.
        Event event(type);
        event.key = key;
        target.HandleEvent(&event);
    }
    // Run after a dialog closes and before results are read. The notifications come first, so that
    // a reload requested while they run is done in the same call.
    void Settle() {
        FlushLinkNotifications();
        canvas->ReloadIfRequested();
    }
    std::unique_ptr<BaseContainer> root;
};

// Opens the block's dialog on the root, changes it the way a user would and returns it open.
using OpenAndChange = std::function<Dialog*(BlockEditor& block, BlockGetter getter, BaseContainer& root)>;

// Types the text over the box's whole text, as keys would.
void Type(TextBox& box, const std::string& text) {
    // Selects from the start to the end of the old text, so the first typed character replaces it
    // all. An empty new text sends no events and leaves the box as it was.
    box.carets.front() = {0, 0, box.GetText().size(), 0};
    for (const char c : text) {
        Event event(kEventChar);
        // A line break travels as character 13, the code of the Enter key. Other characters are
        // sent byte by byte, so the text has to be plain ASCII.
        event.key = c == '\n' ? 13 : uint32_t(c);
        box.HandleEvent(&event);
    }
}

// Null means either that no cell lies at this row and column or that its component is of another
// type. The tests use null to show that a row has no remove button.
template <class Box> Box* CellAt(GridSizer& grid, int32_t row, int32_t column) {
    for (const GridSizer::Cell& cell : grid.cells)
        if (cell.row == row && cell.column == column) return dynamic_cast<Box*>(cell.component);
    return nullptr;
}

std::string Lowered(std::string text) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Runs the callbacks directly, without a mouse event, so the button's position on the screen plays
// no part.
void Click(Button& button) {
    RunClickCallbacks(button.clickCallbacks);
}

// The openers of the table below: each shows its dialog and changes it as a user would.
Dialog* ClassAsItIs(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    // The block starts with ",IDoor,IKey": the part before the first comma, the superclass, is
    // empty. The dialog shows that as "object", yet OK stores the empty part unchanged. The class
    // name "interface" is not kept but becomes "class1".
    auto* d = new ClassDialogBox(b, g);
    ShowClassDialog(d, &r);
    EXPECT_EQ(d->SuperclassBox()->GetSelection(), 0);
    EXPECT_EQ(d->SuperclassBox()->GetSelectedItem().text, "object");
    return d;
}

// Starts from "Room,IDoor,IKey". Item 0 of the superclass box is "object", and removing interface
// 0 drops IDoor, which leaves "object,IKey". Here "object" is written out because it was picked,
// unlike an untouched empty superclass.
Dialog* ClassRenamedAndRebased(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new ClassDialogBox(b, g);
    ShowClassDialog(d, &r);
    Type(*d->NameBox(), "Cellar");
    d->SuperclassBox()->Select(0);
    d->InterfaceList()->SetSelection(0);
    d->RemoveSelectedInterface();
    return d;
}

Dialog* EnumValueAddedTwice(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new EnumDialogBox(b, g);
    ShowEnumDialog(d, &r);
    // Not a valid identifier: the leading digit, the space and the hyphen each become an
    // underscore, so "9 lives-x" is stored as "__lives_x".
    Type(*d->NewValueBox(), "9 lives-x");
    d->AddValue();
    // The second call adds the same value again, as the box keeps its raw text and the enum dialog
    // doesn't reject duplicates. "A,B" ends as "A,B,__lives_x,__lives_x".
    d->AddValue();
    EXPECT_EQ(d->NewValueBox()->GetText(), "9 lives-x");
    return d;
}

Dialog* EnumEmptied(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new EnumDialogBox(b, g);
    ShowEnumDialog(d, &r);
    d->AddValue(); // an empty new value adds nothing
    // "Calm" is the only value, so removing row 0 leaves an empty list. That is stored as an empty
    // text, while the name "Mood" stays.
    d->ValueList()->SetSelection(0);
    d->RemoveSelectedValue();
    return d;
}

Dialog* CommentRewrittenInBlue(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    // Changes only the canvas's record, not the stored config, so the comparison after Cancel
    // still holds. The low byte is red: 255 has to show as (255, 0, 0).
    b.record.color = 255;
    auto* d = new CommentDialogBox(b, g);
    ShowCommentDialog(d, &r);
    TColor shown;
    d->Picker()->GetColor(shown);
    EXPECT_EQ(std::vector<int>({shown.red, shown.green, shown.blue}), std::vector<int>({255, 0, 0}));
    Type(*d->CommentBox(), "new\ntext");
    // The picker's hue runs backwards: blue lies at 170/255, two thirds of the circle, so 1 minus
    // that is passed. Blue is the third byte of the stored colour, hence 255 * 65536 = 16711680.
    d->Picker()->SetHsva(1 - 170 / 255.0f, 1, 1, 1); // pure blue picked in the popup
    return d;
}

Dialog* StateRenamed(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new EditDialogBox(b.record.funcText);
    // The edit dialog knows only a text, so the callback ties it to the block. The getter is
    // captured by value because the dialog is closed after this function has returned.
    ShowEditDialog(d, &r, [g](bool ok, const std::string& text) { ApplyEditedBlockText(g, ok, text); });
    // The dialog opens with all four letters of "Idle" selected. This has to be checked before
    // Type, which sets the selection itself.
    EXPECT_EQ(d->Box()->carets.front().selectionEnd, 4u);
    Type(*d->Box(), "Walk");
    return d;
}

Dialog* FunctionArgumentAdded(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    // The block has neither signature nor name, so the dialog supplies them: the name "f", a
    // receiver "this" of the given class and a void return. The added argument is an int named "a"
    // and goes before the return type, giving "FuncPtr<Hall,int,void>".
    auto* d = new FunctionDialogBox(b, "Hall", g);
    ShowFunctionDialog(d, &r);
    d->AddArgument();
    return d;
}

Dialog* FunctionMadeDestructor(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new FunctionDialogBox(b, "Hall", g);
    ShowFunctionDialog(d, &r);
    // Choosing the destructor drops the int argument and leaves only the receiver:
    // "FuncPtr<Hall,int,void>" named "open" becomes "MemFuncPtr<Hall,void>" named ".dtor". The
    // count of 4 is kept.
    d->KindBox()->Select(FunctionDialogBox::kDestructor);
    // A destructor has no name box and no argument grid at all, whereas a constructor keeps a
    // disabled name box.
    EXPECT_EQ(d->NameBox(), nullptr);
    EXPECT_TRUE(d->Arguments()->cells.empty());
    return d;
}

Dialog* StaticConstructorMadeFunction(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new FunctionDialogBox(b, "Hall", g);
    ShowFunctionDialog(d, &r);
    EXPECT_EQ(d->KindBox()->GetSelection(), FunctionDialogBox::kStaticConstructor);
    // The name ".sctor" belongs to the old kind, so the function gets the default name "f". It
    // still has no receiver: the signature stays "FuncPtr<void>" and the names stay empty, while
    // the count goes from 6 to 1.
    d->KindBox()->Select(FunctionDialogBox::kFunction);
    return d;
}

Dialog* FieldMadeArray(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new VarFieldDialogBox(b, g);
    ShowVarFieldDialog(d, &r);
    using V = VarFieldDialogBox;
    // The start value 31 has five bits set, and a field shows these four boxes. On OK the bit
    // without a box is dropped: 31 - 8 = 23.
    for (const V::Bit bit : {V::kStatic, V::kOverride, V::kVirtual, V::kReadonly})
        EXPECT_TRUE(d->Box(bit) && d->Box(bit)->IsChecked()) << bit;
    EXPECT_EQ(d->Box(V::kOutlet), nullptr);
    // The element type is written first in the stored name: an array of int becomes "int__".
    d->SetType(bpType::InitWithElement(TypeKind::Array, IntType));
    return d;
}

Dialog* VariableRenamed(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new VarFieldDialogBox(b, g);
    ShowVarFieldDialog(d, &r);
    using V = VarFieldDialogBox;
    // A variable offers other boxes than a field. It starts with 9 | 4 | 16 = 29, and OK stores 9:
    // the bits 4 and 16 have no box here and are dropped.
    EXPECT_TRUE(d->Box(V::kStatic)->IsChecked());
    EXPECT_TRUE(d->Box(V::kOutlet)->IsChecked());
    EXPECT_EQ(d->Box(V::kVirtual), nullptr);
    Type(*d->NameBox(), "caption");
    return d;
}

Dialog* FieldMadeReference(BlockEditor& b, BlockGetter g, BaseContainer& r) {
    auto* d = new VarFieldDialogBox(b, g);
    ShowVarFieldDialog(d, &r);
    // A reference to a class is stored with a prefix, here as "ref_Hall".
    d->SetType(bpType(TypeKind::Class, true, InternSymbol("Hall")));
    return d;
}

// Every case runs twice on one block: first closed with 0, which must leave config and undo queue
// alone, then closed with 1, after which a single undo must bring both back.
TEST_F(BlockDialogsTest, EachDialogStoresItsBlockOnOkAsOneUndoStepAndNothingOnCancel) {
    struct Case {
        const char* what;
        // The arguments for Block, in its order: kind, class text, function text and count.
        struct {
            int32_t kind;
            const char *cls, *func;
            int32_t count;
        } start;
        // Called once for the Cancel pass and once for the OK pass, so it must build a new dialog
        // each time and rely on nothing left by the first.
        OpenAndChange open;
        Stored expected;
    };
    // clang-format off
    const Case cases[] = {
        {"class, as it is", {BlockClass, "interface", ",IDoor,IKey", 0}, ClassAsItIs,
         {"class1", ",IDoor,IKey", 0, {}, 0}},
        {"class, renamed and rebased", {BlockClass, "Hall", "Room,IDoor,IKey", 0}, ClassRenamedAndRebased,
         {"Cellar", "object,IKey", 0, {}, 0}},
        {"enum, a value added twice", {BlockEnum, "", "A,B", 0}, EnumValueAddedTwice,
         {"enum1", "A,B,__lives_x,__lives_x", 0, {}, 0}},
        {"enum, emptied", {BlockEnum, "Mood", "Calm", 0}, EnumEmptied,
         {"Mood", "", 0, {}, 0}},
        {"comment", {BlockComment, "", "old", 0}, CommentRewrittenInBlue,
         {"", "new\ntext", 0, {}, 16711680}},
        {"state name", {BlockState, "", "Idle", 0}, StateRenamed,
         {"", "Walk", 0, {}, 0}},
        {"new function", {BlockMethod, "", "", 0}, FunctionArgumentAdded,
         {"FuncPtr<Hall,int,void>", "f", 0, {"this", "a"}, 0}},
        {"destructor", {BlockMethod, "FuncPtr<Hall,int,void>", "open", 4}, FunctionMadeDestructor,
         {"MemFuncPtr<Hall,void>", ".dtor", 4, {"this"}, 0}},
        {"static constructor", {BlockMethod, "FuncPtr<void>", ".sctor", 6}, StaticConstructorMadeFunction,
         {"FuncPtr<void>", "f", 1, {}, 0}},
        {"field", {BlockField, "int", "speed", 31}, FieldMadeArray,
         {"int__", "speed", 23, {}, 0}},
        {"variable", {BlockVariable, "string", "label", 9 | 4 | 16}, VariableRenamed,
         {"string", "caption", 9, {}, 0}},
        {"reference field", {BlockField, "int", "n", 0}, FieldMadeReference,
         {"ref_Hall", "n", 0, {}, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TQelObjRef block = Block(c.start.kind, c.start.cls, c.start.func, c.start.count);
        Load();
        const std::string before = Config(block);
        // Taken after the block is created and loaded, so that only what the dialog adds is
        // measured.
        const int32_t queued = Queue().GetCurrentIndex();

        // The block and its getter are looked up again for each pass, since Settle may reload the
        // canvas in between.
        c.open(At(block), Getter(block), *root)->Close(0);
        Settle();
        EXPECT_EQ(Config(block), before);
        EXPECT_EQ(Queue().GetCurrentIndex(), queued);

        c.open(At(block), Getter(block), *root)->Close(1);
        Settle();
        const Stored stored = Read(block);
        EXPECT_EQ(stored.classText, c.expected.classText);
        EXPECT_EQ(stored.funcText, c.expected.funcText);
        EXPECT_EQ(stored.count, c.expected.count);
        EXPECT_EQ(stored.names, c.expected.names);
        EXPECT_EQ(stored.color, c.expected.color);
        // Greater than before says only that something was queued. That it is one step follows
        // from the single undo below, which must return to the old index.
        EXPECT_GT(Queue().GetCurrentIndex(), queued);

        ASSERT_TRUE(EditorUndo());
        // No canvas reload is needed here, as Config reads the object and not the canvas.
        FlushLinkNotifications();
        EXPECT_EQ(Config(block), before);
        EXPECT_EQ(Queue().GetCurrentIndex(), queued);
        // Removes the block so that the next case loads a canvas without it.
        game->DeleteObject(block.Get(), false, true);
    }
}

TEST_F(BlockDialogsTest, EnterPressedInTheNameBoxConfirmsAndNothingElseDoes) {
    const TQelObjRef block = Block(BlockEnum, "Mood", "Calm");
    Load();
    auto* closed = new EnumDialogBox(At(block), Getter(block));
    ShowEnumDialog(closed, root.get());
    // Changes the name before the stray release, so a wrong confirm would show up as a stored
    // "Temper".
    Type(*closed->NameBox(), "Temper");
    // The release of an Enter pressed before the dialog opened (a pick in the chooser).
    Key(*closed->NameBox(), kEventKeyUp, kKeyReturn);
    EXPECT_EQ(root->GetTopLayer(), closed);
    closed->Close(0); // the close button, Escape
    Settle();
    EXPECT_EQ(Read(block).classText, "Mood");

    auto* confirmed = new EnumDialogBox(At(block), Getter(block));
    ShowEnumDialog(confirmed, root.get());
    // The name box has the focus as soon as the dialog opens, so a name can be typed and confirmed
    // without a click.
    EXPECT_TRUE(confirmed->NameBox()->HasFocus());
    Type(*confirmed->NameBox(), "Temper");
    // A full press, down and then up in the same box, confirms; the release alone above did not.
    Key(*confirmed->NameBox(), kEventKeyDown, kKeyReturn);
    Key(*confirmed->NameBox(), kEventKeyUp, kKeyReturn);
    // From here on the pointer is only compared and no longer followed, as the dialog has been
    // closed.
    EXPECT_NE(root->GetTopLayer(), confirmed);
    Settle();
    EXPECT_EQ(Read(block).classText, "Temper");

    // The keypad's Enter confirms alike.
    auto* padConfirmed = new EnumDialogBox(At(block), Getter(block));
    ShowEnumDialog(padConfirmed, root.get());
    Type(*padConfirmed->NameBox(), "Mood");
    Key(*padConfirmed->NameBox(), kEventKeyDown, kKeyPadEnter);
    Key(*padConfirmed->NameBox(), kEventKeyUp, kKeyPadEnter);
    EXPECT_NE(root->GetTopLayer(), padConfirmed);
    Settle();
    EXPECT_EQ(Read(block).classText, "Mood");
}

// Two dialogs of different types stay open on the same block while it is deleted. Confirming them
// must neither queue a command nor touch the remaining block.
TEST_F(BlockDialogsTest, ABlockThatLeftTheCanvasIsNotReplacedByAnother) {
    const TQelObjRef first = Block(BlockClass, "First", "");
    const TQelObjRef gone = Block(BlockClass, "Gone", "");
    Load();
    const std::string firstBefore = Config(first);
    auto* classDialog = new ClassDialogBox(At(gone), Getter(gone));
    ShowClassDialog(classDialog, root.get());
    auto* nameDialog = new EditDialogBox("Gone");
    // Kept outside the callback too, so the test can ask directly what the dialog will get once
    // the block is gone.
    const BlockGetter getter = Getter(gone);
    ShowEditDialog(nameDialog, root.get(),
                   [getter](bool ok, const std::string& text) { ApplyEditedBlockText(getter, ok, text); });

    // Deletes through the editor's command, as an edit would, while both dialogs are open.
    ASSERT_TRUE(
        ExecuteCommandString(u"deleteObject('" + GetObjectIdText(gone) + u"')", nullptr, 0, wxString()));
    // The flush alone takes the block off the canvas; the checks below run without a reload.
    FlushLinkNotifications();
    ASSERT_EQ(canvas->Find(gone), nullptr);
    EXPECT_EQ(getter(), nullptr);
    // The getter follows its own object: the remaining block is still found, and never in place of
    // the deleted one.
    EXPECT_EQ(Getter(first)(), &At(first));
    // Read after the deletion, so that a step queued by the deletion itself isn't counted against
    // the dialogs.
    const int32_t queued = Queue().GetCurrentIndex();

    // The name dialog was shown last and lies on top, so it is closed first.
    Type(*nameDialog->Box(), "Renamed");
    nameDialog->Close(1);
    Type(*classDialog->NameBox(), "Renamed");
    classDialog->Close(1);
    Settle();
    EXPECT_EQ(Queue().GetCurrentIndex(), queued);
    EXPECT_EQ(Config(first), firstBefore);
    EXPECT_EQ(At(first).record.classText, "First");
}

// Walks one open dialog through its states, each step building on the one before. In an argument
// row column 1 holds the type button, 2 the name box and 3 the remove button; the row after the
// last argument is the return type.
TEST_F(BlockDialogsTest, TheFunctionGridFollowsKindStaticAndVirtual) {
    const TQelObjRef method = Block(BlockMethod);
    Load();
    auto* d = new FunctionDialogBox(At(method), "Hall", Getter(method));
    ShowFunctionDialog(d, root.get());
    // The sizer is kept, but its cells are looked up again after each change, because rows are
    // added, moved and removed.
    GridSizer& grid = *d->Arguments();
    const int32_t first = FunctionDialogBox::kFirstArgumentRow;
    // A new function: the fixed receiver row, then the return type.
    auto* receiverType = CellAt<Button>(grid, first, 1);
    ASSERT_NE(receiverType, nullptr);
    EXPECT_EQ(receiverType->GetLabel(), "Hall");
    // The receiver's type and name follow from the class, so both controls are disabled and the
    // row has no remove button.
    EXPECT_FALSE(receiverType->IsEnabled());
    EXPECT_EQ(CellAt<TextBox>(grid, first, 2)->GetText(), "this");
    EXPECT_FALSE(CellAt<TextBox>(grid, first, 2)->IsEnabled());
    EXPECT_EQ(CellAt<Button>(grid, first, 3), nullptr);
    EXPECT_EQ(CellAt<Button>(grid, first + 1, 1)->GetLabel(), "void");
    EXPECT_EQ(d->Name(), "f");

    // Calls the box's change callback as a user's tick would. A static function has no receiver,
    // so "this" leaves the names and the signature shrinks to "FuncPtr<void>".
    d->StaticBox()->changeCallbacks.front()(true);
    EXPECT_EQ(d->Names(), std::vector<std::string>{});
    EXPECT_EQ(d->Signature().ToString(false), "FuncPtr<void>");
    EXPECT_EQ(CellAt<Button>(grid, first, 1)->GetLabel(), "void"); // the return row moved up
    d->AddArgument();
    EXPECT_NE(CellAt<Button>(grid, first, 3), nullptr); // a static function's first argument goes
    EXPECT_EQ(d->Signature().ToString(false), "FuncPtr<int,void>");

    // Static and virtual exclude each other: turning virtual on clears static and puts the
    // receiver back in front of the argument "a", which is kept.
    d->VirtualBox()->changeCallbacks.front()(true);
    EXPECT_EQ(d->Flags(), FunctionDialogBox::kVirtual);
    EXPECT_FALSE(d->StaticBox()->IsChecked());
    EXPECT_TRUE(d->VirtualBox()->IsChecked());
    EXPECT_EQ(d->Names(), (std::vector<std::string>{"this", "a"}));
    EXPECT_EQ(d->Signature().ToString(false), "FuncPtr<Hall,int,void>");
    EXPECT_EQ(CellAt<Button>(grid, first, 3), nullptr);
    // The receiver took the first row again, so the argument and its remove button are now one row
    // further down.
    Click(*CellAt<Button>(grid, first + 1, 3));
    EXPECT_EQ(d->Signature().ToString(false), "FuncPtr<Hall,void>");

    d->KindBox()->Select(FunctionDialogBox::kConstructor);
    EXPECT_EQ(d->Name(), ".ctor");
    // A constructor takes the receiver and also returns the class, so "Hall" appears twice.
    EXPECT_EQ(d->Signature().ToString(false), "FuncPtr<Hall,Hall>");
    EXPECT_FALSE(d->NameBox()->IsEnabled());
    EXPECT_FALSE(d->StaticBox()->IsVisible());
    EXPECT_EQ(d->KindBox()->GetSelection(), FunctionDialogBox::kConstructor);
    d->Close(0);
}

// Covers three events: one with a stored signature, a new one opened without a class and a new one
// opened with a class. Only the last gets a receiver.
TEST_F(BlockDialogsTest, AnEventShowsNoKindNorModifiersAndKeepsItsReturnType) {
    const TQelObjRef event = Block(BlockFunctionDeclaration, "FuncPtr<int,void>", "OnOpen", 0, {"n"});
    Load();
    auto* d = new FunctionDialogBox(At(event), "", Getter(event));
    ShowFunctionDialog(d, root.get());
    d->AddArgument();
    EXPECT_FALSE(d->KindBox()->IsVisible());
    EXPECT_FALSE(d->StaticBox()->IsVisible());
    EXPECT_FALSE(d->VirtualBox()->IsVisible());
    const int32_t first = FunctionDialogBox::kFirstArgumentRow;
    EXPECT_TRUE(CellAt<Button>(*d->Arguments(), first, 1)->IsEnabled()); // no receiver
    const size_t layers = root->GetLayerCount();
    // The rows are now "n", the added "a" and then the return type, hence first + 2. An open type
    // list would add a layer to the root.
    Click(*CellAt<Button>(*d->Arguments(), first + 2, 1));
    EXPECT_EQ(root->GetLayerCount(), layers); // the return type stays
    d->Close(1);
    Settle();
    EXPECT_EQ(Read(event).classText, "FuncPtr<int,int,void>");
    EXPECT_EQ(Read(event).names, (std::vector<std::string>{"n", "a"}));

    // A new event opened without a class has no receiver row.
    const TQelObjRef fresh = Block(BlockFunctionDeclaration, "", "OnClose");
    Load();
    auto* opened = new FunctionDialogBox(At(fresh), "", Getter(fresh));
    ShowFunctionDialog(opened, root.get());
    EXPECT_TRUE(opened->Names().empty());
    opened->Close(1);
    Settle();
    EXPECT_EQ(Read(fresh).classText, "FuncPtr<void>");

    // One made in the chooser belongs to the class it is opened with: its receiver comes first,
    // and its type can be changed to the author's own class.
    const TQelObjRef chosen = Block(BlockFunctionDeclaration, "", "OnLit");
    Load();
    // Unlike a method's receiver, which is fixed, the one of an event stays enabled, so its type
    // can still be changed.
    auto* made = new FunctionDialogBox(At(chosen), "ObjectBehaviour", Getter(chosen));
    ShowFunctionDialog(made, root.get());
    EXPECT_EQ(made->Names(), std::vector<std::string>{"this"});
    auto* receiver = CellAt<Button>(*made->Arguments(), first, 1);
    ASSERT_NE(receiver, nullptr);
    EXPECT_EQ(receiver->GetLabel(), "ObjectBehaviour");
    EXPECT_TRUE(receiver->IsEnabled());
    made->Close(1);
    Settle();
    EXPECT_EQ(Read(chosen).classText, "FuncPtr<ObjectBehaviour,void>");
    EXPECT_EQ(Read(chosen).names, std::vector<std::string>{"this"});
}

TEST_F(BlockDialogsTest, TheTypeListNeedsAPickAndHandsItToTheMemberDialogOnOkOrDoubleClick) {
    const TQelObjRef field = Block(BlockField, "int", "speed");
    Load();
    auto* d = new VarFieldDialogBox(At(field), Getter(field));
    ShowVarFieldDialog(d, root.get());
    // The type list opens as a layer above the member dialog, so it is fetched from the root and
    // not from the dialog.
    Click(*d->TypeButton());
    auto* types = dynamic_cast<TypeDialogBox*>(root->GetTopLayer());
    ASSERT_NE(types, nullptr);
    // Centred over the member dialog, not pinned to the root's corner.
    const TRectF placed = types->GetRect();
    EXPECT_NEAR(placed.x, (root->GetRect().width - placed.width) / 2, 1.0f);
    EXPECT_NEAR(placed.y, (root->GetRect().height - placed.height) / 2, 1.0f);
    // With a root height of 900 the list is 810 high, and centring puts it at y = (900 - 810) / 2
    // = 45.
    EXPECT_NEAR(placed.height, 0.9f * root->GetRect().height, 1.0f);
    EXPECT_TRUE(types->FilterBox()->HasFocus());
    types->Confirm(); // nothing picked: stays open
    EXPECT_EQ(root->GetTopLayer(), types);
    // Capitals on purpose: the filter ignores case, so "STR" has to find "string".
    Type(*types->FilterBox(), "STR");
    // An assertion and not an expectation, since front() on an empty list below would be
    // undefined.
    ASSERT_FALSE(types->Shown().empty());
    EXPECT_EQ(types->Shown().front().ToString(false), "string");
    for (const bpType& shown : types->Shown())
        EXPECT_NE(Lowered(shown.ToString(false)).find("str"), std::string::npos) << shown.ToString(false);
    // Rows count within the filtered list, so row 0 is "string" here.
    types->Choices()->ToggleSelection(0, true);
    types->Confirm();
    EXPECT_EQ(root->GetTopLayer(), d);
    EXPECT_EQ(d->TypeButton()->GetLabel(), "string");
    // A double click on a row takes it and leaves the list at once.
    Click(*d->TypeButton());
    // Each click on the type button opens a new list, so the old pointer must not be reused. The
    // new one is unfiltered, and its row 1 is "int".
    types = dynamic_cast<TypeDialogBox*>(root->GetTopLayer());
    ASSERT_NE(types, nullptr);
    types->Choices()->ToggleSelection(1, true);
    // The event carries no position; the row to take is the one selected just before.
    Event doubleClick(kEventDoubleClick);
    types->Choices()->HandleEvent(&doubleClick);
    EXPECT_EQ(root->GetTopLayer(), d);
    EXPECT_EQ(d->TypeButton()->GetLabel(), "int");
    d->Close(1);
    Settle();
    // "int" is also the starting value. That the first pick really took effect is shown by the
    // "string" label above.
    EXPECT_EQ(Read(field).classText, "int");
}

TEST_F(BlockDialogsTest, TheClassDialogOffersDeclaredClassesAndKeepsInterfacesUnique) {
    // Room lies in another container than the block being edited and must still be offered as a
    // superclass.
    Block(BlockClass, "Room", "", 0, {}, NewContainer("rooms"));
    const TQelObjRef hall = Block(BlockClass, "Hall", "Room");
    Load();
    ClassDef door;
    door.symbol = InternSymbol("IOpenable");
    door.isInterface = 1;
    // Registered before the dialog is built, so that the interface can be among its choices.
    BlockClassTable().Set(door.symbol, &door);
    auto* d = new ClassDialogBox(At(hall), Getter(hall));
    ShowClassDialog(d, root.get());
    EXPECT_EQ(d->SuperclassBox()->GetSelectedItem().text, "Room");
    // "object", the block classes, then the library's classes, each group sorted by name.
    std::vector<std::string> offered;
    for (int32_t i = 0; i < d->SuperclassBox()->GetCount(); ++i) offered.push_back(d->SuperclassBox()->GetItem(i).text);
    ASSERT_GT(offered.size(), 3u);
    EXPECT_EQ(offered[0], "object");
    // The block classes come right after "object", so the first other name marks the start of the
    // library's classes.
    const auto libraryStart = std::find_if(offered.begin() + 1, offered.end(), [](const std::string& name) {
        return name != "Hall" && name != "Room";
    });
    EXPECT_TRUE(std::is_sorted(offered.begin() + 1, libraryStart));
    // The search starts at the library group, so finding the name also proves that it comes after
    // the block classes.
    const auto scene = std::find(libraryStart, offered.end(), "SceneBehaviour");
    ASSERT_NE(scene, offered.end());
    // is_sorted_until gives the first name that breaks the order. It has to lie beyond
    // SceneBehaviour, which proves the order up to there and says nothing about the rest of the
    // list.
    EXPECT_GT(std::is_sorted_until(libraryStart, offered.end()), scene);
    // The compiler's state-machine bases and their instances are no superclass to pick.
    for (const std::string& name : offered) {
        // Cuts off type arguments, so "Enumerator<int>" is compared as "Enumerator". Without a '<'
        // find gives npos and the whole name is used.
        const std::string base = name.substr(0, name.find('<'));
        for (const char* builtin : {"Coroutine", "CoroutineVoid", "Enumerable", "Enumerator"})
            EXPECT_NE(base, builtin) << name;
    }
    ComboBox& interfaces = *d->InterfaceBox();
    // Nothing has been picked yet, so this must add nothing; otherwise the list below would hold
    // more than one entry.
    d->AddSelectedInterface();
    bool found = false;
    for (int32_t i = 0; i < interfaces.GetCount(); ++i)
        if (interfaces.GetItem(i).text == "IOpenable") interfaces.SetSelection(i), found = true;
    ASSERT_TRUE(found);
    // An interface can be implemented but not extended here, so it must not appear among the
    // superclasses.
    for (int32_t i = 0; i < d->SuperclassBox()->GetCount(); ++i)
        EXPECT_NE(d->SuperclassBox()->GetItem(i).text, "IOpenable");
    d->AddSelectedInterface();
    // Adding the same interface again is ignored, unlike a repeated value in the enum dialog.
    d->AddSelectedInterface();
    EXPECT_EQ(d->Interfaces(), std::vector<std::string>{"IOpenable"});
    d->Close(1);
    // The table outlives this test's local ClassDef, so the entry is taken out before that
    // definition goes out of scope.
    BlockClassTable().Remove(door.symbol);
    Settle();
    EXPECT_EQ(Read(hall).funcText, "Room,IOpenable");
}

// A plain function for each dialog type, so the case table can hold it as a function pointer. It
// gives false for a null layer.
template <class Shown> bool Is(Component* layer) {
    return dynamic_cast<Shown*>(layer) != nullptr;
}

TEST_F(BlockDialogsTest, ADoubleClickOpensTheDialogOfTheKindWhereItLands) {
    const TQelObjRef hall = Block(BlockClass, "Hall", "", 2);
    const TQelObjRef speed = Block(BlockField, "int", "speed");
    const TQelObjRef method = Block(BlockMethod), accessor = Block(BlockMethod);
    // The links decide what a method block is: joined to a class it opens the function dialog,
    // joined to a field it is an accessor and opens none.
    StoreLink(hall, 0, method, 0);
    StoreLink(speed, 0, accessor, 0);
    // The initializers create further blocks, so the table has to be built before Load for the
    // canvas to know them.
    const struct {
        TQelObjRef block;
        int32_t hit;
        // Also the expected result: OpenBlockDialog must return true exactly when this is set.
        bool (*shows)(Component*); // null: no dialog
    } cases[] = {
        {hall, kHitBody, Is<ClassDialogBox>},
        {hall, 1000, nullptr},
        {Block(BlockEnum, "Mood"), kHitBody, Is<EnumDialogBox>},
        {Block(BlockComment), 1, Is<CommentDialogBox>},
        {Block(BlockComment), -1, nullptr},
        {Block(BlockState, "", "Idle"), kHitBody, Is<EditDialogBox>},
        {Block(BlockForeach), kHitVariableName, Is<EditDialogBox>},
        {Block(BlockForeach), kHitBody, nullptr},
        {Block(BlockLocalVariable, "int", "n"), kHitVariableName, Is<EditDialogBox>},
        {method, kHitBody, Is<FunctionDialogBox>},
        {accessor, kHitBody, nullptr},
        {Block(BlockFunctionDeclaration), kHitBody, Is<FunctionDialogBox>},
        {speed, kHitBody, Is<VarFieldDialogBox>},
        {Block(BlockVariable, "int", "v"), kHitBody, Is<VarFieldDialogBox>},
        {Block(BlockIf), kHitBody, nullptr},
    };
    Load();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(At(c.block).record.kind) + " at " + std::to_string(c.hit));
        const size_t layers = root->GetLayerCount();
        // The return value is checked together with the layers, so a refusal that still opened
        // something is caught, as is a success that opened nothing.
        EXPECT_EQ(OpenBlockDialog(*canvas, At(c.block), c.hit, root.get()), c.shows != nullptr);
        if (!c.shows) {
            EXPECT_EQ(root->GetLayerCount(), layers);
            continue;
        }
        Component* shown = root->GetTopLayer();
        EXPECT_TRUE(c.shows(shown));
        // Closed again so that the next case counts its layers from a root without this dialog.
        static_cast<Dialog*>(shown)->Close(0);
    }
    // The function's receiver is the class joined to its input pin 0.
    ASSERT_TRUE(OpenBlockDialog(*canvas, At(method), kHitBody, root.get()));
    auto* function = dynamic_cast<FunctionDialogBox*>(root->GetTopLayer());
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->Signature().ToString(false), "FuncPtr<Hall,void>");
    function->Close(0);
}

TEST_F(BlockDialogsTest, ACommentConfirmedWithoutAColourChangeKeepsItsColour) {
    // In several of these the channels differ by one step only, for example 1, 2 and 3. Such
    // colours easily shift by a step when converted to hue and saturation and back, so a dialog
    // that stored the converted value would show up here.
    for (const int32_t color : {0x40A0FF, 0x123456, 0x010203, 0xFEFDFC, 0x7F8081}) {
        SCOPED_TRACE(color);
        const TQelObjRef comment = Block(BlockComment, "", "note");
        // The colour is stored before Load, so the canvas and the dialog start from it.
        Store(comment, [color](BlockInfo& record) { record.color = color; });
        Load();
        auto* d = new CommentDialogBox(At(comment), Getter(comment));
        ShowCommentDialog(d, root.get());
        // The text has to change, so that OK really stores a new record and the colour goes
        // through that store.
        Type(*d->CommentBox(), "changed note");
        d->Close(1);
        Settle();
        EXPECT_EQ(Read(comment).funcText, "changed note");
        EXPECT_EQ(Read(comment).color, color);
    }
}

// The captions that a person reads in a dialog: its title and the texts of its labels, check
// boxes and buttons, at any depth; buttons that show a value, not a caption, are left out.
void CollectCaptions(Component& c, const std::set<Component*>& values, std::vector<std::string>& captions) {
    // Returns before looking at the children, so a value button is left out with everything in it.
    if (values.count(&c)) return;
    if (auto* label = dynamic_cast<Label*>(&c)) captions.push_back(label->GetText());
    if (auto* box = dynamic_cast<CheckBox*>(&c)) captions.push_back(box->GetLabel());
    if (auto* button = dynamic_cast<Button*>(&c)) captions.push_back(button->GetLabel());
    // Only containers have children to descend into. The dialog's title is not a component, so the
    // caller adds it itself.
    if (auto* container = dynamic_cast<Container*>(&c))
        for (Component* child : container->GetChildren()) CollectCaptions(*child, values, captions);
}

TEST_F(BlockDialogsTest, TheMemberAndCommentDialogsReadEveryCaptionFromTheLanguageTable) {
    // The English table with every text marked: a caption written into the code shows unmarked.
    const LanguageTextTable before = CopyLanguageTexts();
    ASSERT_TRUE(LoadLanguage(Utf8ToWxString(std::string(QEL_SOURCE_DIR) + "/xml/language.2.english.xml")));
    LanguageTextTable marked = CopyLanguageTexts();
    // For example "Cancel" becomes "[Cancel]". The dialogs must be built after the marked table is
    // in place, as they take their texts from it.
    for (auto& [key, text] : marked) text = "[" + text + "]";
    ReplaceLanguageTexts(marked);
    const auto marks = [](const std::string& caption) {
        // More than two characters are required, so an empty text, which gives just "[]", counts
        // as a failure.
        return caption.size() > 2 && caption.front() == '[' && caption.back() == ']';
    };
    struct Case {
        const char* what;
        int32_t kind;
        size_t captions; // title, labels, boxes and the OK and Cancel buttons
    };
    // A field has two captions more than a variable, which fits its four check boxes against the
    // variable's two.
    for (const Case& c : {Case{"field", BlockField, 9}, Case{"variable", BlockVariable, 7},
                          Case{"comment", BlockComment, 4}}) {
        SCOPED_TRACE(c.what);
        // For a comment the same "speed" is its text. It is shown in a text box, which isn't
        // collected as a caption.
        const TQelObjRef block = Block(c.kind, "int", "speed");
        Load();
        Dialog* dialog = nullptr;
        std::set<Component*> values;
        if (c.kind == BlockComment) {
            auto* comment = new CommentDialogBox(At(block), Getter(block));
            ShowCommentDialog(comment, root.get());
            dialog = comment;
        } else {
            auto* member = new VarFieldDialogBox(At(block), Getter(block));
            ShowVarFieldDialog(member, root.get());
            // This button shows the type "int", which is a value and rightly unmarked.
            values.insert(member->TypeButton());
            dialog = member;
        }
        std::vector<std::string> captions{dialog->GetTitle()};
        CollectCaptions(*dialog, values, captions);
        // Guards the loop below, which would pass without checking anything if no captions were
        // found.
        EXPECT_EQ(captions.size(), c.captions);
        for (const std::string& caption : captions) EXPECT_TRUE(marks(caption)) << caption;
        dialog->Close(0);
        game->DeleteObject(block.Get(), false, true);
    }
    // Restores the texts for the tests that follow. The checks since the replacement are all
    // expectations, which don't leave the test, so this line is reached even when one fails.
    ReplaceLanguageTexts(before);
}

} // namespace
