// qeleditor: edits a game project.
#include "editor/app/EditorMain.h"
#include "platform/SystemLibraryLeaks.h"

#if defined(__SANITIZE_ADDRESS__)
// A sanitized editor's leak check at its end reports the program's leaks only.
extern "C" const char* __lsan_default_suppressions() {
    return SystemLibraryLeakSuppressions();
}
#endif

int main(int argc, char** argv) {
    return EditorEntry(argc, argv);
}
