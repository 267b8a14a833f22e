// A block container in the demo project, edited the way the canvas does it: blocks made as
// objects of the container, loaded into a BlocksEditor, joined pin to pin, with the editor's
// command set running every write-back so that undo and redo go through the real queue.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/blocks/BlockConnections.h"
#include "editor/blocks/BlockSymbols.h"
#include "editor/blocks/BlockWriteBack.h"
#include "editor/blocks/BlocksEditor.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/EditorSettings.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/BaseContainer.h"
#include "platform/TIniFile.h"
#include "script/commands/CommandSystem.h"
#include "script/commands/TCommandQueue.h"
#include "script/orvex/blocks/BlockInfo.h"
#include "tests/platform/TempFolder.h"
#include "tests/gui/widgets/WidgetTestSupport.h"
#include "tests/script/orvex/library/DemoLibrary.h"

class BlockGraphTest : public testing::Test {
protected:
    void SetUp() override {
        game = &DemoLibrary::Game();
        SetEditorGame(game);
        RegisterEditorFieldNames();
        settings = TIniFile(folder.Engine("qeleditor.ini"));
        SetEditorSettings(&settings);
        InitEditorCommandSystem(game);
        container = NewContainer("graph");
        canvas = std::make_unique<BlocksEditor>();
    }
    void TearDown() override {
        canvas.reset();
        FlushLinkNotifications();
        ShutdownEditorCommandSystem();
        for (const TQelObjRef& made : containers) game->DeleteObject(made.Get(), false, true);
        ReleaseBlockSymbols();
        SetEditorSettings(nullptr);
        SetEditorGame(nullptr);
    }

    TQelObjRef NewContainer(const char* name) {
        const TQelObjRef made = game->CreateObject(TableId::BlockContainers, game->GetGameObject(),
                                                   XmlId::GameBlockContainers, false);
        made.SetName(TUtf8String(name));
        containers.push_back(made);
        return made;
    }
    // A block of the container with its configuration stored as the canvas writes it.
    TQelObjRef Block(int32_t kind, const std::string& cls = "", const std::string& func = "", int32_t count = 0,
                     const std::vector<std::string>& names = {}, const TQelObjRef& into = TQelObjRef()) {
        const TQelObjRef owner = into.IsSet() ? into : container;
        const TQelObjRef block = game->CreateObject(TableId::Blocks, owner, XmlId::BlockContainerBlocks, false);
        BlockInfo record;
        record.kind = kind;
        record.classText = cls;
        record.funcText = func;
        record.count = count;
        record.names = names;
        std::string text;
        std::vector<TObjectId> links;
        record.WriteConfig(text, links);
        block.SetInt(XmlId::BlockType, kind, 0);
        block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
        return block;
    }
    // Stores a connection of output pin `out` of a to input pin `in` of b as it is (no rules).
    static void StoreLink(const TQelObjRef& a, int32_t out, const TQelObjRef& b, int32_t in) {
        Store(a, [&](BlockInfo& record) { record.outputConnections.push_back(BlockConnection{out, b, in, 0}); });
        Store(b, [&](BlockInfo& record) { record.inputConnections.push_back(BlockConnection{in, a, out, 0}); });
    }
    template <class Change> static void Store(const TQelObjRef& block, Change change) {
        BlockInfo record;
        record.LoadFromObject(block);
        change(record);
        std::string text;
        std::vector<TObjectId> links;
        record.WriteConfig(text, links);
        block.SetString(XmlId::BlockConfig, Utf8ToWxString(text), 0);
        std::vector<TQelObjRef> handles;
        for (const TObjectId& id : links) handles.emplace_back(DemoLibrary::Game().GetObject(id));
        block.SetLinks(XmlId::BlockLinks, handles, false);
    }
    void Load() {
        FlushLinkNotifications();
        canvas->LoadContainer(container, TQelObjRef());
    }
    BlockEditor& At(const TQelObjRef& block) {
        BlockEditor* found = canvas->Find(block);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // Joins output pin `out` of a to input pin `in` of b and reloads as the next frame would.
    void Join(const TQelObjRef& a, int32_t out, const TQelObjRef& b, int32_t in) {
        ASSERT_TRUE(ConnectPins(At(a), 1000 + out, At(b), in));
        Settle();
    }
    // A default of the record's input pin: bool (4) true for a non-zero value, int (5) the value.
    static void AddDefault(BlockInfo& record, int32_t pin, uint8_t kind, int32_t value) {
        auto entry = std::make_unique<BlockDefault>();
        entry->pin = pin;
        entry->value.kind = kind;
        entry->value.intValue = value;
        entry->value.boolValue = value != 0;
        record.defaults.push_back(std::move(entry));
    }
    TCommandQueue& Queue() { return *GetCommandQueue(); }
    // A block of the container with a name, by which Connections shows it.
    TQelObjRef Named(const char* name, int32_t kind, const std::string& cls = "", const std::string& func = "",
                     int32_t count = 0, const std::vector<std::string>& names = {}) {
        const TQelObjRef block = Block(kind, cls, func, count, names);
        block.SetName(TUtf8String(name));
        return block;
    }
    // "pin>peer:peerPin" per output connection, then "<" per input connection; a block the
    // editor made (and the project named "Block...") shows as "new".
    std::string Connections(const TQelObjRef& block) {
        const BlockInfo& record = At(block).record;
        const auto name = [](const TQelObjRef& peer) {
            const std::string text = peer.GetName().ToStdString();
            return text.rfind("Block", 0) == 0 ? std::string("new") : text;
        };
        std::string text;
        for (const BlockConnection& c : record.outputConnections)
            text += std::to_string(c.pin) + ">" + name(c.other) + ":" + std::to_string(c.otherPin) + " ";
        for (const BlockConnection& c : record.inputConnections)
            text += std::to_string(c.pin) + "<" + name(c.other) + ":" + std::to_string(c.otherPin) + " ";
        return text;
    }
    // The link notifications delivered and the reload they asked for done, as at the next frame.
    void Settle() {
        FlushLinkNotifications();
        canvas->ReloadIfRequested();
    }

    TempFolder folder;
    TIniFile settings;
    TQuelvarineGame* game = nullptr;
    TQelObjRef container;
    std::vector<TQelObjRef> containers;
    std::unique_ptr<BlocksEditor> canvas;
};

// The same over a 1000 x 700 root of block-letter fonts, for the choosers and dialogs shown as
// its layers.
class BlockGraphInRootTest : public BlockGraphTest {
protected:
    void SetUp() override {
        BlockGraphTest::SetUp();
        InstallBlockFonts();
        root = std::make_unique<BaseContainer>();
        root->SetSize(1000, 700);
        SetCurrentRoot(root.get());
    }
    void TearDown() override {
        root.reset();
        BlockGraphTest::TearDown();
    }

    std::unique_ptr<BaseContainer> root;
};
