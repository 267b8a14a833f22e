// The player's natives of Orvex engine objects: QelObj.To (field tweens of float, int and point
// fields through the game control) and QelObj.EntityId, Object.GetEntity, Animation.Start (two
// forms) and Stop, ActiveAnimation.GetSize, GetInnerSize and GetCurrentSprite (of the picture its
// run shows), Object.GetBody (the physics body of its entity), Character.TextPosition and
// CurrentAnimation, Scene.ActiveObjects (the interactive objects of the shown scene), and
// Curve.CurveAt, CurveDirection and CurveDerivate (the curve sampled at a share of its length).
#pragma once

struct GameNatives;

void FillOrvexObjectNatives(GameNatives& natives);
