// TranslationWorkspace: the game's texts in several languages. One side lists the texts,
// filtered by character, scene, search word and whether they lack a translation; the other
// shows the selected text in the source and the target language side by side, with text
// import and export and machine translation of that text or of every untranslated listed one.
// The source and target choices are the editor's current and translation languages.
#pragma once

#include <functional>
#include <vector>

#include "editor/workspaces/WorkspaceHooks.h"
#include "gui/editorwidgets/DockManager.h"

class Button;
class CheckBox;
class EditorTranslator;
class Label;
class QelObjComboBox;
class QelObjectList;
class TextBox;

inline constexpr int32_t kTranslationWorkspaceKey = 14;
extern const char* const kTranslationDefaultLayout;

struct TranslationWorkspaceHooks : WorkspaceHooks {
    // The main window's text import and export dialogs; export for a character, a scene or none.
    std::function<void()> importTexts;
    std::function<void(const TQelObjRef&)> exportTexts;
};

class TranslationWorkspace : public DockManager {
public:
    explicit TranslationWorkspace(const TranslationWorkspaceHooks& hooks);
    ~TranslationWorkspace() override;

    // A found text is selected in the list; anything else changes nothing.
    void Navigate(const std::vector<TQelObjRef>& found);
    // The shown rows, in order, with a text in the source language and none in the target one.
    std::vector<TQelObjRef> UntranslatedShownTexts() const;

    QelObjComboBox* character = nullptr;
    QelObjComboBox* scene = nullptr;
    TextBox* search = nullptr;
    CheckBox* onlyUntranslated = nullptr;
    Label* count = nullptr;
    QelObjectList* texts = nullptr;
    QelObjComboBox* sourceLanguage = nullptr;
    QelObjComboBox* targetLanguage = nullptr;
    EditorTranslator* translator = nullptr;
    Button* importButton = nullptr;
    Button* exportButton = nullptr;
    Button* translateButton = nullptr;
    Button* batchTranslateButton = nullptr;
    Button* optionsButton = nullptr;

private:
    void BuildTextSide();
    void BuildTextMain();
    void ApplyFilter();
    void OnSourceChosen();
    void OnTargetChosen();
    void ShowCounts(int32_t listed, int32_t untranslated);
    // Without a key the options open instead.
    void Translate(std::vector<TQelObjRef> chosen);
    void ShowOptions();

    TranslationWorkspaceHooks hooks;
};

// The caller owns the view; its navigation handler goes into hooks.navigation.
DockManager* CreateTranslationWorkspace(const TranslationWorkspaceHooks& hooks);
