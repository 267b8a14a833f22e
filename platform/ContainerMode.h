// The process-wide switch that routes game-file access through the packed container.
#pragma once

bool IsContainerMode();
void SetContainerMode(bool on);
