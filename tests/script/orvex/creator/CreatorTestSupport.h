// Shared helpers of the tree creator tests: statements or units parsed into a tree, and the
// printed form of what was built.
#pragma once

#include <string>

#include "script/orvex/creator/CompileResult.h"

// Parses statements (expects no syntax error) and returns the result holding their block.
CompileResult ParseStatements(const std::string& statements);
// The printed block of the statements.
std::string PrintStatements(const std::string& statements);
// The printed expression: the value of "x = <expression>;".
std::string PrintExpression(const std::string& expression);
// The node built for an expression, owned by the returned result's block.
const class INode* ExpressionNode(const CompileResult& result);
CompileResult ParseExpression(const std::string& expression);
// Parses a unit (expects no syntax error).
CompileResult ParseUnit(const std::string& source);
