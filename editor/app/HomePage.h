// HomePage: the content of the Home workspace: the logo, the version line, the kind and
// revision of the open project, links to a new project, a new project from the template and
// the open dialog, and the recently opened project files with their modification times. The
// page reads its values once; a new page is built to show new ones. Every link asks the main
// window first whether the open project may be given up, and switches to the game's
// properties when the work is done.
#pragma once

#include <string>

#include "gui/core/Container.h"
#include "gui/core/CssSkinnedObject.h"

class Bitmap;
class Label;
class TIniFile;
class TMainFrame;

class HomePage : public CssSkinnedObject, public Container {
public:
    explicit HomePage(TMainFrame& frame);

    void Draw() override;
    void Layout() override;

private:
    Label* AddLink(class AlignSizer& column, const std::string& key, const std::string& name);
    void AddDescription(class AlignSizer& column, const std::string& key);
    void AddRecentFiles(class AlignSizer& column);
    // Shrinks the two gaps when the rows do not fit the page's height.
    void FitGaps();

    TMainFrame& frame;
    class AlignSizer* rows = nullptr;
    class EmptySpace* topGap = nullptr;
    class EmptySpace* linksGap = nullptr;
    Bitmap* logo = nullptr;
    Label* versionLabel = nullptr;
    Label* projectLabel = nullptr;
};

// The Home workspace's view: a container whose vertical sizer holds one page.
Component* CreateHomePageView(TMainFrame& frame);
// The time shown beside a recent file: "day.month.year, hour:minute" in local time, "file is
// missing" for a file that is gone, empty when the time cannot be converted.
std::string RecentFileTimeText(bool exists, int64_t modificationTime);
