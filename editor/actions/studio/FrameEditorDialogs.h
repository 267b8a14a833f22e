// FrameEditorDialogs: the real picture, sequence and studio dialogs installed as the animation
// frame editor's dialog factories, each opened over one root container.
#pragma once

class BaseContainer;

void InstallFrameEditorDialogs(BaseContainer* root);
