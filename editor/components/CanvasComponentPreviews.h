// CanvasComponentPreviews: the component previews of the scene canvas. Each drawn object's
// components (scene objects' and buttons' lists) are read into preview records, drawn in the
// canvas's window pixels through the GUI renderer.
#pragma once

// Installs the drawer into the scene graphics tool; repeated calls change nothing.
void InstallCanvasComponentPreviews();
