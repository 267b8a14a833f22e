// ProcessorClones: building a hot function twice, for the baseline x86-64 processor and for
// one with AVX2 and BMI, the program picking the one the processor runs when it starts.
#pragma once

// The newer instructions (three-operand vector forms, bit scans and clears in one step) take
// about a sixth off the instructions of the XML markup walk. What such a function calls runs
// the baseline build unless it is inlined into it. clang (the fuzz build) calls clones from
// other files only where each declaration carries the attribute too: it builds the baseline.
// So does the thread sanitizer's build: it instruments the resolver that picks a clone, which
// runs while the program is being relocated, before the sanitizer's runtime is set up.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define QEL_PROCESSOR_CLONES
#else
#define QEL_PROCESSOR_CLONES [[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif
