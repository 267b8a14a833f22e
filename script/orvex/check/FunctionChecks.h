// The check of a function definition.
#pragma once

class CheckContext;
class INode;

// Always true; reports into the context. Checks a function once.
bool CheckFunctionDef(INode& node, CheckContext& context);
