// The functions that build the inspector's pages, one per tab button (its position after each),
// and the steps every page takes: select its button, stop the old page's hook, build a
// container, install its own hook, show the container.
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

// The page being built: its container and its outermost sizer (vertical 1: a column).
struct InspectorPage {
    Container* container = nullptr;
    AlignSizer* sizer = nullptr;
};
InspectorPage BeginInspectorPage(InspectorPageContext& context, int32_t tabIndex, int32_t vertical);
void EndInspectorPage(InspectorPageContext& context, const InspectorPage& page, std::function<void()> hook);

// Building blocks of the pages.
AlignSizer* AddSizer(AlignSizer& parent, int32_t vertical);
// A list over the provider inside a scroll pane; the list owns the provider.
ListBox* AddList(AlignSizer& parent, DataProvider* provider);
TextBox* AddSearchBox(AlignSizer& parent);
// Runs the action with the list's first selected row on a left double click; nothing without one.
void OnDoubleClick(ListBox& list, std::function<void(int64_t)> action);

// The objects linked from the field, sorted by order.
std::vector<TQelObjRef> SortedLinks(const TQelObjRef& object, int32_t fieldId);
TGameControl& ControlOf(InspectorPageContext& context);
