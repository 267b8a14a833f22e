// The player's calls of the scripts' text hooks (Game.TextTextHook and Game.TextRenderHook):
// when a running text takes a line, and when it is drawn, each hook is called in order under
// its own script guard with the text's state object; a render hook that answers true drew the
// text itself.
#pragma once

// Once per process; later calls add nothing.
void InstallOrvexTextHooks();
