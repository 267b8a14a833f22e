// The check of each expression node kind, as installed by InstallExpressionChecks; each takes
// a node of its kind.
#pragma once

class CheckContext;
class INode;

bool CheckIntLiteral(INode& node, CheckContext& context);
bool CheckLocalNode(INode& node, CheckContext& context);
bool CheckStringLiteral(INode& node, CheckContext& context);

bool CheckAssignment(INode& node, CheckContext& context);
bool CheckTernary(INode& node, CheckContext& context);
bool CheckNullCoalescing(INode& node, CheckContext& context);
bool CheckRange(INode& node, CheckContext& context);
bool CheckTypeTest(INode& node, CheckContext& context);
bool CheckConversionNode(INode& node, CheckContext& context);

bool CheckNew(INode& node, CheckContext& context);
bool CheckNewClass(INode& node, CheckContext& context);
bool CheckArrayLiteral(INode& node, CheckContext& context);
bool CheckMapLiteral(INode& node, CheckContext& context);

bool CheckCall(INode& node, CheckContext& context);
bool CheckOverloadValue(INode& node, CheckContext& context);
bool CheckFunctionLiteral(INode& node, CheckContext& context);
