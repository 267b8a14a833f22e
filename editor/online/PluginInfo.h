// PluginInfo: the detail panel of one plug-in in the plug-in manager: thumbnail, title, the
// author/date/version line, description, warning and link, the buttons that install, update,
// activate, deactivate or remove it, and the settings sheet of its component. The panel holds the plug-in's state and details;
// what the buttons do is bound by whoever builds the panel.
#pragma once

#include <cstdint>
#include <string>

#include "data/model/TQelObjRef.h"
#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"
#include "platform/wxString.h"

class Bitmap;
class Button;
class Label;

// The states a panel shows as a badge.
enum PluginState : int32_t {
    kPluginAvailable = 0,
    kPluginLocallyAvailable = 1,
    kPluginInstalled = 2,
    kPluginDeactivated = 3,
    kPluginError = 4,
    kPluginUpdateAvailable = 5,
};

struct PluginBadge {
    const char* textKey; // the language key of the badge's word; empty for no word
    const char* styleClass;
};
// The badge of a state; a value outside the table has no word and the "available" style.
PluginBadge BadgeOfState(int32_t state);

// The settings sheet of a plug-in's component. The components library installs its maker at
// start-up; without one a panel shows no sheet.
using PluginSettingsSheetMaker = Component* (*)(const TQelObjRef& component);
void InstallPluginSettingsSheet(PluginSettingsSheetMaker maker);

class PluginInfo : public Container, public CssSkinnedObject {
public:
    // component: the plug-in object's settings component, empty for a plug-in without object.
    explicit PluginInfo(const TQelObjRef& component);
    ~PluginInfo() override;

    void Draw() override;
    void Fit() override;

    // Title, info line, description and link from the details held here.
    void ShowDetails();
    // The picture file (engine form), when there is one.
    void SetThumbnail(const wxString& path);

    TQelObjRef component;
    Button* removeButton;
    Button* installButton;
    Button* deactivateButton;
    Button* activateButton;
    Button* updateButton;
    Label* warningLabel;
    Label* descriptionLabel;
    Label* titleLabel;
    Label* infoLabel;
    Label* linkLabel;
    Bitmap* thumbnail;
    // The component's sheet; null for a plug-in without component.
    Component* settingsSheet = nullptr;
    std::string keyName;
    int32_t state = kPluginAvailable;
    int32_t versionNumber = 0;
    wxString name, description, date, versionText, author, link;
};

// A link label opens its text only when it is a web address.
bool IsWebAddress(const std::string& text);
