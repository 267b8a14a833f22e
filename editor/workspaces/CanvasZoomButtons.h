// The zoom buttons of a canvas's tool bar: in, original size, (the background's size,) out.
#pragma once

class TToolBox;
class Toolbar;

void AddCanvasZoomButtons(Toolbar& toolbar, TToolBox& canvas, bool backgroundSize);
