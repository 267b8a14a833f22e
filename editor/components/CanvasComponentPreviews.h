// CanvasComponentPreviews: the component previews of the scene canvas. Each drawn object (scene
// objects and buttons) keeps the preview records of its components from draw to draw, drawn in
// the canvas's window pixels; a component whose kind, settings or links changed gets a new
// record.
#pragma once

// Installs the factory into the scene graphics tool; repeated calls change nothing.
void InstallCanvasComponentPreviews();
