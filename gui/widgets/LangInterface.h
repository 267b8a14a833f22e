// LangInterface: the language service of a script editor. The editor knows no language; it
// asks its one service to colour, mark, complete and follow the caret. The editor owns the
// service and deletes it; a service keeps a plain pointer to its editor.
#pragma once

#include <cstdint>
#include <string>

class TQuelvarineObject;

class LangInterface {
public:
    // Closes the service's popups and frees what it owns.
    virtual ~LangInterface() = default;
    // The identifier at a text position, empty when none; re-marks its occurrences.
    virtual std::string GetNameAt(int32_t position) = 0;
    // Called before the editor replaces its whole text.
    virtual void Reset() = 0;
    // Called at the start of every re-flow: re-reads the text, rebuilds spans and markers.
    virtual void Analyse() = 0;
    virtual void OnF11KeyUp() = 0;
    virtual void OnLeftButtonUp() = 0;
    // A typed character (one UTF-16 unit), after the editor inserted it; Enter is 13.
    virtual void Complete(uint32_t character) = 0;
    // The project object the edited text belongs to; may be null.
    virtual void SetScriptObject(TQuelvarineObject* object) = 0;
    virtual void OnCaretMoved() = 0;
};
