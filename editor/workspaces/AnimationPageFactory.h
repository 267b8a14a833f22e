// AnimationPageFactory: the animation editor page of the workspaces comes from the animation
// subsystem, which installs its maker at start-up. Until one is installed the workspaces show
// a plain page with no controls in its place.
#pragma once

#include <functional>

class QelEditor;

// Makes a new animation page; the caller owns it.
using AnimationPageFactory = std::function<QelEditor*()>;

// An empty function removes the installed maker.
void InstallAnimationPageFactory(AnimationPageFactory factory);
// The installed maker's page, or a plain empty page while none is installed.
QelEditor* CreateAnimationPage();
