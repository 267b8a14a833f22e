// The player's natives of Orvex engine objects: QelObj.To (field tweens of float, int and point
// fields through the game control) and QelObj.EntityId, Object.GetEntity, Animation.Start (two
// forms) and Stop, ActiveAnimation.GetSize, GetInnerSize and GetCurrentSprite (of the picture its
// run shows), Object.GetBody (the physics body of its entity), Character.TextPosition and
// CurrentAnimation, and Scene.ActiveObjects (the interactive objects of the shown scene).
#pragma once

struct GameNatives;

void FillOrvexObjectNatives(GameNatives& natives);
