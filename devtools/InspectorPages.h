// The tab builders with their tab numbers, and the helpers they share.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "devtools/InspectorPageContext.h"

class AlignSizer;
class Component;
class Container;
class DataProvider;
class ListBox;
class TextBox;
class TGameControl;
class TQelObjRef;

void ShowOverviewPage(InspectorPageContext& context);    // 0
void ShowLogPage(InspectorPageContext& context);         // 1
void ShowScenesPage(InspectorPageContext& context);      // 2
void ShowCharactersPage(InspectorPageContext& context);  // 3
void ShowInterfacesPage(InspectorPageContext& context);  // 4
void ShowItemsPage(InspectorPageContext& context);       // 5
void ShowValuesPage(InspectorPageContext& context);      // 6
void ShowConditionsPage(InspectorPageContext& context);  // 7
void ShowActionsPage(InspectorPageContext& context);     // 8
void ShowSoundsPage(InspectorPageContext& context);      // 9
void ShowAnimationsPage(InspectorPageContext& context);  // 10
void ShowTexturesPage(InspectorPageContext& context);    // 11
void ShowLuaExecutePage(InspectorPageContext& context);  // 12
void ShowLuaHandlersPage(InspectorPageContext& context); // 13
void ShowLuaErrorsPage(InspectorPageContext& context);   // 14
void ShowSavegamesPage(InspectorPageContext& context);   // 15

// A page being built; vertical 1 stacks its rows.
struct InspectorPage {
    Container* container = nullptr;
    AlignSizer* sizer = nullptr;
};
InspectorPage BeginInspectorPage(InspectorPageContext& context, int32_t tabIndex, int32_t vertical);
void EndInspectorPage(InspectorPageContext& context, const InspectorPage& page, std::function<void()> hook);

// Shared widget helpers.
AlignSizer* AddSizer(AlignSizer& parent, int32_t vertical);
// A scrolled list; it takes ownership of provider.
ListBox* AddList(AlignSizer& parent, DataProvider* provider);
TextBox* AddSearchBox(AlignSizer& parent);
// Calls action with the first selected row on a left double click.
void OnDoubleClick(ListBox& list, std::function<void(int64_t)> action);

// fieldId's links sorted by their order field.
std::vector<TQelObjRef> SortedLinks(const TQelObjRef& object, int32_t fieldId);
TGameControl& ControlOf(InspectorPageContext& context);
