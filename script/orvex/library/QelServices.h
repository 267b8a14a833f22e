// The game services of scripts: the static class Qel (the game object, the platform's name, the
// system language and the process-wide handlers) and the global function GetTime.
#pragma once

class CheckContext;
class TQuelvarine;

// The project whose game object Qel.Game and Qel.GetGame() give; null gives a wrapper of nothing.
void SetQelProject(TQuelvarine* project);
TQuelvarine* GetQelProject();
void DeclareGameServices(CheckContext& context);
