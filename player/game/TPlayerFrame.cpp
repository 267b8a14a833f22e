// The player's frame: its start, its paint and the stick walk.
#include "player/game/TPlayerFrame.h"

#include <SDL2/SDL_events.h>
#include <lua.hpp>

#include "data/game/GameXmlIds.h"
#include "devtools/DebugGeometry.h"
#include "devtools/PerformanceCounters.h"
#include "devtools/RendererGeometryCanvas.h"
#include "devtools/TDebugConsole.h"
#include "devtools/TDebugInspector.h"
#include "graphics/render/GraphicsInterface.h"
#include "lua/LuaState.h"
#include "player/game/PlayerTexts.h"
#include "player/game/TPlayerCursor.h"
#include "player/game/TPlayerInterfaces.h"
#include "player/game/TPlayerScenes.h"
#include "player/game/TPlayerVideo.h"
#include "player/script/LuaFrameHooks.h"
#include "player/script/LuaShaderFunctions.h"
#include "player/script/OrvexDrawScopes.h"
#include "player/script/ScriptRenderer.h"
#include "player/script/TPlayerComponentScripts.h"
#include "player/startup/PlayerWindow.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/physics/b2DrawQel.h"
#include "text/TDeferredText.h"

TPlayerFrame::TPlayerFrame(TGameControl& control, TPlayerScenes& scenes, TPlayerInterfaces& interfaces,
                           TPlayerCursor& cursor, TPlayerVideo& video, TDebugConsole& console,
                           GraphicsInterface* renderer)
    : control(control), scenes(scenes), interfaces(interfaces), cursor(cursor), video(video),
      console(console), renderer(renderer) {
    SetScriptRenderer(renderer);
    SetScriptDisplayRectangle(renderer ? &DisplayRectangle : nullptr);
    InstallPlayerComponentScripts();
    if (!renderer) return;
    renderer->hooks.drawHook = RunShaderDrawCallback;
    renderer->hooks.shaderCallback = RunShaderObjectCallback;
}

TPlayerFrame::~TPlayerFrame() {
    if (renderer) {
        renderer->hooks.drawHook = nullptr;
        renderer->hooks.shaderCallback = nullptr;
    }
    RemovePlayerComponentScripts();
    SetScriptRenderer(nullptr);
    SetScriptDisplayRectangle(nullptr);
}

bool TPlayerFrame::TakeEvent(const SDL_Event& event) {
    // The open console completes its words with Tab: the key neither opens nor closes the
    // inspector then, whose text fields would take the typing that follows.
    const bool consoleTab = console.IsOpen() && (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) &&
                            event.key.keysym.sym == SDLK_TAB;
    if (inspector && !consoleTab && inspector->FilterEvent(event)) return true;
    return video.TakeEvent(event);
}

void TPlayerFrame::StartFrame() {
    // Whatever a script left on the stack last frame is garbage now.
    if (lua_State* state = GetLuaState()) lua_settop(state, 0);
    control.MaintainGlyphAtlases();
}

void TPlayerFrame::Paint() {
    if (renderer) {
        // Slot 3 of each row: from one frame start to the next.
        FinishFrameTimestamp(3);
        RecordFrameTimestamp(3);
    }
    if (video.Paint() || !renderer) return;
    renderer->BeginFrame(true, 0);
    // During a fade the scene going out is drawn into the first layer and the frame of the
    // scene coming in into the second; the renderer's transition blends them.
    const bool fading = scenes.IsFading();
    if (fading) {
        renderer->BeginFrame(false, 1);
        scenes.DrawOutgoing();
        renderer->BeginFrame(false, 2);
    }
    RunFrameHooks(-1);
    RunOrvexDrawScopes(-1);
    scenes.Draw();
    DrawPhysicsDebugView([this](const wxPoint& from, const wxPoint& to, uint32_t color) {
        renderer->DrawLine(from, to, color, 1.0f);
    });
    RunFrameHooks(0);
    RunOrvexDrawScopes(0);
    // The game's behaviours draw over the scene, under the interfaces.
    control.GetGameBehaviours().Render();
    interfaces.Paint();
    control.DrawFloatingTextPanes();
    DrawRunningTexts(control);
    if (TDialogDisplay* box = control.GetDialogDisplay(); box && !control.GetRunningDialog().IsEmpty())
        box->Draw();
    cursor.Draw();
    RunFrameHooks(1);
    RunOrvexDrawScopes(1);
    {
        // The canvas sends its last lines when it goes, before the console draws over them.
        RendererGeometryCanvas canvas(*renderer, control.GetFontManager());
        DrawDebugGeometry(canvas, geometry);
    }
    console.Draw();
    if (fading) {
        renderer->BeginFrame(true, 0);
        renderer->DrawTransition(scenes.GetFadeKind(), scenes.GetFadeProgress());
    } else {
        renderer->EndFrame(false, true);
    }
    // TrueType texts queued at the window's own resolution go over the composed frame.
    DrawDeferredTexts();
    if (inspector) inspector->Update();
    renderer->Present();
}

bool TPlayerFrame::GetCurrentCharacterWalk(wxPoint& position, double& size, double& speed) {
    const TQelObjRef& current = control.GetCurrentCharacter();
    const TGCharacter* character = TGCharacter::Find(current);
    if (!character) return false;
    position = character->GetPosition();
    size = current.GetFloat(XmlId::CharacterSize);
    speed = current.GetLink(XmlId::CharacterCurrentOutfit).GetInt(XmlId::OutfitCharacterSpeed);
    return true;
}

void TPlayerFrame::WalkCurrentCharacterTo(const wxPoint& target) {
    if (TGCharacter* character = TGCharacter::Find(control.GetCurrentCharacter()))
        character->WalkTo(target, false, true, true);
}
