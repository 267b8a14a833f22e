// The dialog boxes that block creation asks for, installed into its table: each shown modally
// on the current root for the new block, which it finds again through a getter when it applies.
#pragma once

void InstallBlockCreationDialogs();
