// qeleditor: edits a game project.
#include "editor/app/EditorMain.h"

int main(int argc, char** argv) {
    return EditorEntry(argc, argv);
}
