// The built-in library as the compiler sees it, registered once per process before the first
// compilation: the primitive type names, the checks, the class object, and one class per
// primitive kind whose operators, conversions and compound assignments are inline operations.
#pragma once

void RegisterOrvexLibrary();
