// The checks of statements: blocks, branches, loops, switch, break, continue and return, and
// the default value of a type.
#pragma once

class CheckContext;
class INode;

bool CheckBlock(INode& node, CheckContext& context);
bool CheckBranch(INode& node, CheckContext& context);
bool CheckWhile(INode& node, CheckContext& context);
bool CheckFor(INode& node, CheckContext& context);
bool CheckForeach(INode& node, CheckContext& context);
bool CheckSwitch(INode& node, CheckContext& context);
bool CheckBreak(INode& node, CheckContext& context);
bool CheckContinue(INode& node, CheckContext& context);
bool CheckReturnStatement(INode& node, CheckContext& context);
bool CheckDefault(INode& node, CheckContext& context);
