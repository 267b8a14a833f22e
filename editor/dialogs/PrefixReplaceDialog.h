// PrefixReplaceDialog: the layout the relocate and rename dialogs share: the current texts
// beside their preview, the search and replace boxes (proposed with the texts' common start)
// and OK, which runs the dialog's replacement as one undo step.
#pragma once

#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "gui/widgets/Dialog.h"

class ListBox;
class StringVecDataProvider;
class TextBox;

class PrefixReplaceDialog : public Dialog {
public:
    ~PrefixReplaceDialog() override;

    void UpdatePreview();
    // Runs the replacement and closes with 1.
    void Apply();

    TextBox* GetSearchBox() const { return searchBox; }
    TextBox* GetReplaceBox() const { return replaceBox; }
    const std::vector<std::string>& GetTexts() const { return texts; }
    const std::vector<std::string>& GetPreview() const;
    const std::vector<TQelObjRef>& GetObjects() const { return objects; }

protected:
    explicit PrefixReplaceDialog(const char* titleKey);
    // Takes the objects and their texts: fills both lists and proposes the search text.
    void SetContent(std::vector<TQelObjRef> newObjects, std::vector<std::string> newTexts);
    virtual std::vector<wxString> ReplacementCommands(const std::string& search, const std::string& replace) const = 0;
    virtual wxString UndoLabel() const = 0;

private:
    StringVecDataProvider* currentRows;
    StringVecDataProvider* previewRows;
    TextBox* searchBox;
    TextBox* replaceBox;
    ListBox* currentList;
    ListBox* previewList;
    std::vector<TQelObjRef> objects;
    std::vector<std::string> texts;
};
