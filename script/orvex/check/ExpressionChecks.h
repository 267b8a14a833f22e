// Installs the checks of the expression nodes into the node interface: after this, Check and
// CheckReference of names, member access, calls, function literals, operators, literals and
// constructions run their rules. The compile driver and the language service call it once
// before the first unit is checked; calling it again changes nothing.
#pragma once

void InstallExpressionChecks();
