// Installs every check of this library into the node interface: the expression checks, then
// those of statements, function definitions, classes and declarations. The compile driver and
// the language service call it once before the first unit is checked.
#pragma once

void InstallOrvexChecks();
