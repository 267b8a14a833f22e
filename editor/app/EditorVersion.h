// The editor's version record, fixed when the tree is configured.
#pragma once

struct EditorVersion {
    const char16_t* version;
    int buildNumber;
    const char16_t* buildTime;
    const char16_t* edition;
};

const EditorVersion& GetEditorVersion();
