// FrameEditorDialogs: the real picture, sequence and studio dialogs installed as the animation
// frame editor's dialog factories, each opened over the root container that currentRoot names
// when it opens: a window replaces its root when it sets itself up and when its colours change.
#pragma once

#include <functional>

class BaseContainer;

void InstallFrameEditorDialogs(std::function<BaseContainer*()> currentRoot);
