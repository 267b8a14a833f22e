// The cursor drawn over the frame.
#include "player/game/TPlayerCursor.h"

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/Matrix3.h"
#include "player/game/TPlayerInteraction.h"
#include "runtime/control/TGameControl.h"
#include "runtime/interfaces/TItem.h"
#include "runtime/objects/EntityRendering.h"

// Draws the dragged item and then the cursor at the pointer position. Update lets the active
// command choose the shown cursor, GetCursorObject resolves that choice to a cursor object, and
// Draw picks its animation. The item and the picture are kept between frames and replaced only
// when the data object behind them changes.
TPlayerCursor::TPlayerCursor(TGameControl& control, TPlayerInteraction& interaction)
    : control(control), interaction(interaction) {}

TPlayerCursor::~TPlayerCursor() = default;

TQelObjRef TPlayerCursor::GetCursorObject() const {
    TQelObjRef cursor = control.GetCursorControl().GetShownCursor();
    // The shown object may be a command button. One without a cursor of its own leaves the
    // reference empty, and the next line then falls back to the game's cursor.
    if (cursor.IsSet() && cursor.GetId().table == TableId::Buttons) cursor = cursor.GetLink(XmlId::ButtonCursor);
    if (cursor.IsEmpty()) cursor = control.GetGame().GetGameObject().GetLink(XmlId::GameCursor);
    return cursor;
}

void ShowActiveCommandCursor(TGameControl& control) {
    const TQelObjRef command = control.GetGame().GetGameObject().GetLink(XmlId::GameActiveCommand);
    if (command.IsSet() && command.GetLink(XmlId::ButtonCursor).IsSet())
        control.GetCursorControl().SetShownCursor(command);
}

void TPlayerCursor::Update() {
    const TQelObjRef& scene = control.GetCurrentScene();
    // With no scene or in a menu, the shown cursor stays as it was last set.
    if (scene.IsEmpty() || scene.GetBool(XmlId::SceneIsMenu)) return;
    ShowActiveCommandCursor(control);
}

void TPlayerCursor::DrawDraggedItem() {
    const TQelObjRef& item = control.GetCursorControl().GetDraggedItem();
    // The runtime item is rebuilt only when another object is dragged; an empty reference drops
    // it.
    if (!dragged || dragged->GetDataObject() != item) {
        dragged.reset();
        if (item.IsEmpty()) return;
        dragged = std::make_unique<TItem>(item, false);
    }
    // The pointer holds the item at its anchor.
    const wxPoint pointer = control.GetCursorPosition();
    dragged->SetPosition(pointer);
    const wxPoint anchor = dragged->GetAnchor();
    // Shifts the item so that its anchor lands on the pointer. With the pointer at (100, 80) and
    // the anchor read as (116, 96), the item goes to (84, 64).
    dragged->SetPosition(pointer + (pointer - anchor));
    RenderEntity(dragged->GetEntity());
}

void TPlayerCursor::Draw() {
    DrawDraggedItem();
    const TQelObjRef game = control.GetGame().GetGameObject();
    const TQelObjRef cursor = GetCursorObject();
    // Hiding the cursor does not hide the dragged item, which is already drawn by now.
    if (cursor.IsEmpty() || game.GetBool(XmlId::GameHideCursor)) return;
    const bool active = interaction.IsCurrentInteractive();
    TQelObjRef animation = cursor.GetLink(active ? XmlId::CursorActiveAnimation : XmlId::CursorInactiveAnimation);
    if (animation.IsEmpty()) animation = cursor.GetLink(XmlId::CursorInactiveAnimation);
    // The sprite list is read only on a change of animation; one without sprites leaves an empty
    // picture.
    if (animation != shownAnimation) {
        shownAnimation = animation;
        TSpriteList sprites;
        animation.GetSpriteList(XmlId::AnimationSprites, sprites);
        picture.Assign(sprites.empty() ? TSprite() : sprites.front());
    }
    if (!picture.EnsureLoaded(0)) return;
    const wxPoint at = control.GetCursorPosition();
    picture.Draw(Matrix3::Translation(float(at.x), float(at.y)), 1.0f, 0xFFFFFFFF, 1.0f, nullptr);
}
