// Installs the checks of this library (and the name checks of the passes) into the node-check
// table, once at start-up, before any unit is checked.
#pragma once

void InstallOrvexChecks();
