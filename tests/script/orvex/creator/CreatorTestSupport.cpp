// Shared helpers of the tree creator tests.
#include "tests/script/orvex/creator/CreatorTestSupport.h"

#include <gtest/gtest.h>

#include "platform/MessageLog.h"
#include "script/orvex/compiler/CheckContext.h"
#include "script/orvex/compiler/ExpressionNodes.h"
#include "script/orvex/compiler/StatementNodes.h"
#include "script/orvex/creator/ParseSource.h"

namespace {

// The error listener reports every syntax error at info level; the tests read diagnostics.
class QuietLog : public ::testing::Environment {
    // Googletest runs this once before the first test, so the raised log level holds for the whole
    // test program.
    void SetUp() override { SetLogLevel(LOG_WARNING); }
};
// Googletest takes ownership of the environment and deletes it, so this pointer must not be
// deleted. The variable exists so that the registration runs during static initialisation, before
// the tests start.
const auto* quietLog = ::testing::AddGlobalTestEnvironment(new QuietLog);

std::string Messages(const std::vector<Diagnostic>& diagnostics) {
    std::string text;
    for (const auto& d : diagnostics) text += d.text + "\n";
    return text;
}
} // namespace

CompileResult ParseStatements(const std::string& statements) {
    std::vector<Diagnostic> diagnostics;
    // Passing true makes the parser read bare statements; the tests that parse whole units pass
    // false.
    CompileResult result = ParseTolerant(statements, true, diagnostics);
    // A syntax error fails the test but does not stop it, so callers still get a result and must
    // cope with a missing block.
    EXPECT_TRUE(diagnostics.empty()) << statements << "\n" << Messages(diagnostics);
    return result;
}

std::string PrintStatements(const std::string& statements) {
    CompileResult result = ParseStatements(statements);
    return result.block ? result.block->Print(0) : std::string("<no block>");
}

CompileResult ParseExpression(const std::string& expression) { return ParseStatements("x = " + expression + ";"); }

const INode* ExpressionNode(const CompileResult& result) {
    if (!result.block) return nullptr;
    const auto& statements = static_cast<const BlockNode&>(*result.block).statements;
    // Exactly one assignment is accepted, so text that splits into two statements, such as "a; b",
    // gives null rather than the first value.
    if (statements.size() != 1 || statements[0]->nodeKind != NodeKind::AssignNode) return nullptr;
    return static_cast<const AssignNode&>(*statements[0]).value.get();
}

std::string PrintExpression(const std::string& expression) {
    CompileResult result = ParseExpression(expression);
    const INode* node = ExpressionNode(result);
    return node ? node->Print(0) : std::string("<no expression>");
}

CompileResult ParseUnit(const std::string& source) {
    CheckContext context;
    CompileResult result = ParseSource(source, context);
    EXPECT_TRUE(context.diagnostics.empty()) << source << "\n" << Messages(context.diagnostics);
    return result;
}
