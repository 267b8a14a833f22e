// Extension methods: attached to the class they extend, and detached again before a script is
// analysed anew.
#pragma once

class CheckContext;
class ExtensionDef;

void DeclareExtension(ExtensionDef& extension, CheckContext& context);
void DetachExtension(ExtensionDef& extension, CheckContext& context);
