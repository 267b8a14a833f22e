// Whether the static types already decide a type test "value is T": then only one branch of an
// "if" on it is checked and generated.
#pragma once

class IsNode;

enum class TypeTestOutcome { Undecided, True, False };

// The test's value must have been checked.
TypeTestOutcome StaticTypeTestOutcome(const IsNode& test);
