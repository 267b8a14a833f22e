// The constraint dialog as the filter path dialog's editor of constraints, installed by the
// editor at start-up.
#pragma once

void InstallFilterPathConstraintEditor();
