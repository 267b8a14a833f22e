// The static class Debug: Print writes a script's text to the message log at info level.
#pragma once

class CheckContext;

void RegisterDebugClass(CheckContext& context);
