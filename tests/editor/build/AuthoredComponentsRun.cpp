// End to end, components as an author adds them: a physics body and a box fixture added to a
// scene object through the component page, the box drawn with the sheet's shape tool; beside
// it an object whose components carry the same settings written by hand. The build packs the
// game, the player runs it, and both objects fall alike. A text component on a falling crate
// shows for as long as the crate does, where the crate is.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "data/game/TTextRef.h"
#include "editor/canvas/TToolBox.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/components/QelComponent.h"
#include "editor/components/QelComponentControl.h"
#include "editor/components/QelComponentList.h"
#include "editor/components/TCBoxTool.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Button.h"
#include "gui/widgets/Spinner.h"
#include "platform/Event.h"
#include "player/PlayerInit.h"
#include "player/game/TPlayerRuntime.h"
#include "player/input/TPlayerLoop.h"
#include "runtime/control/TGameControl.h"
#include "tests/editor/build/AuthoredGameTest.h"
#include "tests/editor/build/BuildTestSupport.h"

namespace {

class AuthoredComponents : public AuthoredGameTest {
protected:
    static TQelObjRef Crate(const TQelObjRef& room, const char* name) {
        const TQelObjRef crate = Run("createObject(eObjects," + Ref(room) + ",VSceneObjects)");
        Run("setName(" + Ref(crate) + ",'" + name + "')");
        return crate;
    }
    // The transform's position typed into the sheet's spinners.
    static void Place(QelComponent& panel, int32_t x, int32_t y) {
        for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells) {
            if (!cell.sizer || cell.row != 1) continue;
            const auto& items = static_cast<AlignSizer*>(cell.sizer)->items;
            ASSERT_GE(items.size(), 2u);
            for (int32_t i = 0; i < 2; ++i)
                for (const auto& changed : static_cast<Spinner*>(items[size_t(i)].component)->valueCallbacks)
                    changed(i == 0 ? x : y);
        }
    }
    // The box fixture's "..." button starts the box tool; a press and a drag draw the box.
    static void DrawBox(QelComponent& panel, TToolBox& canvas) {
        for (const GridSizer::Cell& cell : static_cast<GridSizer*>(panel.GetSizer())->cells)
            if (cell.sizer && cell.column == 1)
                for (const AlignSizer::Item& item : static_cast<AlignSizer*>(cell.sizer)->items)
                    if (auto* button = dynamic_cast<Button*>(item.component))
                        for (const auto& click : button->clickCallbacks)
                            click();
        auto* tool = dynamic_cast<TCBoxTool*>(panel.GetShapeTool());
        ASSERT_NE(tool, nullptr);
        ASSERT_EQ(canvas.GetTools().size(), 1u);
        Event press(kEventLeftDown);
        press.x = -8, press.y = -8, press.left = true;
        tool->HandleEvent(&press);
        Event drag(kEventMouseMove);
        drag.x = 7, drag.y = 7, drag.left = true;
        tool->HandleEvent(&drag);
    }

    void Author(const std::string& projectFile) {
        TQuelvarineGame project;
        BeginAuthoring(project);
        const TQelObjRef room = AuthorRoomWithHero(project.GetGameObject());
        const TQelObjRef authored = Crate(room, "Authored"), written = Crate(room, "Written");
        {
            BaseContainer root;
            TToolBox canvas;
            QelComponentControl page(XmlId::ObjectComponents, "ObjectBehaviour", &canvas, nullptr, true);
            page.SetObject(authored);
            for (int32_t kind : {0, 3, 100})
                ASSERT_TRUE(page.CreateInternalComponent(authored, kind).IsSet());
            FlushLinkNotifications();
            ASSERT_EQ(page.GetList()->GetPanels().size(), 3u);
            Place(*page.GetList()->GetPanels()[0], 100, 20);
            DrawBox(*page.GetList()->GetPanels()[2], canvas);
            FlushLinkNotifications();
        }
        AddComponent(project, written, 0, u"{'pos':{'x':200.0,'y':20.0},'scx':1.0,'scy':1.0,'rot':0.0}");
        AddComponent(project, written, 3, u"{'st':false,'fr':false,'ld':0.0,'ad':0.0,'gs':1.0}");
        AddComponent(project, written, 100, u"{'s':false,'fr':0.0,'r':0.0,'d':1.0,'b':{'x':-8,'y':-8,'w':16,'h':16}}");
        ASSERT_NO_FATAL_FAILURE(SaveAuthored(project, projectFile));
    }
    static TQelObjRef AddComponent(TQuelvarineGame& project, const TQelObjRef& owner, int32_t kind,
                                   const char16_t* data) {
        TQelObjRef made = project.CreateObject(TableId::Components, owner, XmlId::ObjectComponents, false);
        made.SetInt(XmlId::ComponentType, kind, 0);
        made.SetString(XmlId::ComponentData, wxString(data), 0);
        return made;
    }
    // A crate whose text component reads "Crate" centred 30 points above it, falling from the
    // top of the room onto a floor along its bottom.
    void AuthorALabelledCrate(const std::string& projectFile) {
        TQuelvarineGame project;
        BeginAuthoring(project);
        const TQelObjRef room = AuthorRoomWithHero(project.GetGameObject());
        const TQelObjRef crate = Crate(room, "Crate"), floor = Crate(room, "Floor");
        AddComponent(project, crate, 0, u"{'pos':{'x':240.0,'y':30.0},'scx':1.0,'scy':1.0,'rot':0.0}");
        AddComponent(project, crate, 3, u"{'st':false,'fr':false,'ld':0.0,'ad':0.0,'gs':1.0}");
        AddComponent(project, crate, 100, u"{'s':false,'fr':0.0,'r':0.0,'d':1.0,'b':{'x':-8,'y':-8,'w':16,'h':16}}");
        const TQelObjRef label =
            AddComponent(project, crate, 1, u"{'tx':0,'ft':1,'a':2,'off':{'x':0,'y':-30},'r':false}");
        const TQelObjRef english =
            project.CreateObject(TableId::Languages, project.GetGameObject(), XmlId::GameLanguages, false);
        english.SetName(TUtf8String("English"));
        project.GetGameObject().StoreLink(XmlId::GameStandardLanguage, english, false, false);
        TTextRef text(project.CreateObject(TableId::Texts, label, XmlId::ComponentSubObject, false));
        text.GetOrAddLanguageEntry(english.GetId().id).text = TUtf8String("Crate");
        std::vector<TQelObjRef> fonts;
        project.GetGameObject().GetLinksSorted(XmlId::GameFontLinks, fonts);
        ASSERT_FALSE(fonts.empty());
        label.SetLinks(XmlId::ComponentLinks, {text, fonts.front()}, false);
        AddComponent(project, floor, 0, u"{'pos':{'x':160.0,'y':195.0},'scx':1.0,'scy':1.0,'rot':0.0}");
        AddComponent(project, floor, 3, u"{'st':true,'fr':false,'ld':0.0,'ad':0.0,'gs':1.0}");
        AddComponent(project, floor, 100, u"{'s':false,'fr':0.5,'r':0.0,'d':1.0,'b':{'x':-160,'y':-5,'w':320,'h':10}}");
        ASSERT_NO_FATAL_FAILURE(SaveAuthored(project, projectFile));
    }
};

TEST_F(AuthoredComponents, ABodyAddedThroughThePageFallsLikeTheSameSettingsWrittenByHand) {
    const std::string projectFile = folder.Engine("project/Game.qed").ToUtf8();
    Author(projectFile);
    if (HasFatalFailure()) return;
    TPlayer player;
    ASSERT_NO_FATAL_FAILURE(BuildAndStart(projectFile, player));
    const std::string log = PlayerLog();
    [&] {
        TGameControl& control = player.runtime->Control();
        for (int32_t i = 0; i < 40; ++i) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(5);
        }
        ASSERT_EQ(control.GetCurrentScene().GetName().ToStdString(), "Room");
        std::vector<TQelObjRef> objects;
        control.GetCurrentScene().GetLinks(XmlId::SceneObjects, 0, objects);
        ASSERT_EQ(objects.size(), 2u);
        const wxPoint authored = objects[0].GetPoint(XmlId::ObjectOffset);
        const wxPoint written = objects[1].GetPoint(XmlId::ObjectOffset);
        EXPECT_GT(authored.y, 30) << ReadTextFile(log);
        EXPECT_EQ(authored.y, written.y);
        EXPECT_EQ(authored.x, 100);
        EXPECT_EQ(written.x, 200);
    }();
    ShutdownPlayer(player);
}

// Ten seconds after the start, when a line's time would long have ended, the crate's text still
// shows, and where the crate lies on the floor, not where it fell from: white letters above the
// crate's resting place and none at the top of the room.
TEST_F(AuthoredComponents, ATextComponentShowsAtItsFallenBodyTenSecondsOn) {
    const std::string projectFile = folder.Engine("project/Game.qed").ToUtf8();
    AuthorALabelledCrate(projectFile);
    if (HasFatalFailure()) return;
    TPlayer player;
    BuildAndStart(projectFile, player);
    if (HasFatalFailure()) return;
    [&] {
        TGameControl& control = player.runtime->Control();
        const uint32_t end = SDL_GetTicks() + 10000;
        while (SDL_GetTicks() < end) {
            ASSERT_TRUE(player.runtime->Loop().RunPass());
            SDL_Delay(10);
        }
        std::vector<TQelObjRef> objects;
        control.GetCurrentScene().GetLinks(XmlId::SceneObjects, 0, objects);
        ASSERT_EQ(objects.size(), 2u);
        const wxPoint crate = objects[0].GetPoint(XmlId::ObjectOffset);
        EXPECT_GT(crate.y, 150) << "the crate did not fall";
        const auto white = [](const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
        EXPECT_GT(ScreenPixels(TRect(crate.x - 40, crate.y - 40, 80, 30), white), 20) << crate.x << "," << crate.y;
        EXPECT_EQ(ScreenPixels(TRect(crate.x - 40, 0, 80, 20), white), 0);
    }();
    ShutdownPlayer(player);
}

} // namespace
