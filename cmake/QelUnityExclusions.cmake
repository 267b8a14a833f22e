# Sources kept out of unity batches. Each either defines a file-local name (anonymous
# namespace, static, macro) that a sibling file of its folder also spells, or opens a namespace
# with a file-scope using-directive. In a batch such a name clashes with the sibling's, or worse,
# silently captures the sibling's use of a global of the same spelling. Giving the name a unique
# spelling lets a file leave this list.
set(QEL_UNITY_EXCLUDED
  # Xlib's macros (Bool, None, Status, ...) would reach the files after it.
  platform/DisplayConnection.cpp
  script/orvex/check/CallChecks.cpp
  script/orvex/check/ConstructionChecks.cpp
  script/orvex/check/ExpressionChecks.cpp
  script/orvex/check/FunctionLiteralChecks.cpp
  script/orvex/check/OperatorChecks.cpp
  script/orvex/check/OrvexChecks.cpp
  script/orvex/check/StateMachineLowering.cpp
  script/orvex/check/StatementChecks.cpp
  script/orvex/codegen/ExpressionGenerator.cpp
  script/orvex/codegen/StatementGenerator.cpp
  script/orvex/compiler/SourcePrinter.cpp
  script/orvex/creator/TreeCreatorLiterals.cpp
  script/orvex/creator/TreeCreatorSupport.cpp
  script/orvex/jit/MirGenerator.cpp
  script/orvex/jit/MirInterpreter.cpp
  script/orvex/resolve/Captures.cpp
  script/orvex/resolve/ClassHierarchy.cpp
  script/orvex/resolve/Extensions.cpp
  script/orvex/resolve/MemberLookup.cpp
  script/orvex/resolve/NameResolution.cpp
  script/orvex/resolve/TypeResolution.cpp
  tests/script/orvex/check/CallCheckTest.cpp
  tests/script/orvex/check/CheckTestSupport.cpp
  tests/script/orvex/check/ClassCheckTest.cpp
  tests/script/orvex/check/FunctionCheckTest.cpp
  tests/script/orvex/check/FunctionLiteralCheckTest.cpp
  tests/script/orvex/check/LoweringTest.cpp
  tests/script/orvex/check/MethodValueTest.cpp
  tests/script/orvex/check/OperatorCheckTest.cpp
  tests/script/orvex/check/StatementCheckTest.cpp
  tests/script/orvex/check/WholeUnitTest.cpp
  tests/script/orvex/compiler/CheckConversionTest.cpp
  tests/script/orvex/compiler/SourcePrinterTest.cpp
  tests/script/orvex/compiler/SyntaxTreeTest.cpp
  tests/script/orvex/compiler/bpTypeTest.cpp
  tests/script/orvex/jit/MirCallTest.cpp
  tests/script/orvex/jit/MirInstructionTest.cpp
  tests/script/orvex/jit/MirLinkTest.cpp
  tests/script/orvex/jit/MirLongJumpTest.cpp
  tests/script/orvex/resolve/MemberLookupTest.cpp
  tests/script/orvex/runtime/EndToEndTest.cpp
  tests/script/orvex/runtime/FailureTest.cpp
)
