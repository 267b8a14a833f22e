/*
 * Declares the page functions, one for each inspector page, and the helpers they are built from.
 * Each page function takes the shared context, calls BeginInspectorPage, fills the returned sizer
 * and finishes with EndInspectorPage.
 */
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

void ShowOverviewPage(InspectorPageContext& context);
void ShowLogPage(InspectorPageContext& context);
void ShowScenesPage(InspectorPageContext& context);
void ShowCharactersPage(InspectorPageContext& context);
void ShowInterfacesPage(InspectorPageContext& context);
void ShowItemsPage(InspectorPageContext& context);
void ShowValuesPage(InspectorPageContext& context);
void ShowConditionsPage(InspectorPageContext& context);
void ShowActionsPage(InspectorPageContext& context);
void ShowSoundsPage(InspectorPageContext& context);
void ShowAnimationsPage(InspectorPageContext& context);
void ShowTexturesPage(InspectorPageContext& context);
void ShowLuaExecutePage(InspectorPageContext& context);
void ShowLuaHandlersPage(InspectorPageContext& context);
void ShowLuaErrorsPage(InspectorPageContext& context);
void ShowSavegamesPage(InspectorPageContext& context);

// What a page is built in between the two calls below; the sizer is already set on the container,
// so widgets are added to the sizer.
struct InspectorPage {
    Container* container = nullptr;
    AlignSizer* sizer = nullptr;
};
// Call this before creating the page's widgets: it also deactivates the hook of the page shown so
// far.
InspectorPage BeginInspectorPage(InspectorPageContext& context, int32_t tabIndex, int32_t vertical);
// The hook refreshes the page while it is shown; a page with nothing to refresh passes an empty
// lambda rather than a null function.
void EndInspectorPage(InspectorPageContext& context, const InspectorPage& page, std::function<void()> hook);

AlignSizer* AddSizer(AlignSizer& parent, int32_t vertical);
// Owns provider.
ListBox* AddList(AlignSizer& parent, DataProvider* provider);
TextBox* AddSearchBox(AlignSizer& parent);
// The action receives the index of the selected row, never a negative one.
void OnDoubleClick(ListBox& list, std::function<void(int64_t)> action);

std::vector<TQelObjRef> SortedLinks(const TQelObjRef& object, int32_t fieldId);
// The reference comes from the context's inspector, which must therefore be set.
TGameControl& ControlOf(InspectorPageContext& context);
