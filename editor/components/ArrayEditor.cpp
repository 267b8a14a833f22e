#include "editor/components/ArrayEditor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "editor/controls/ControlIcons.h"
#include "editor/objects/LanguageTexts.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/BaseContainer.h"
#include "gui/editorwidgets/Toolbar.h"
#include "gui/widgets/ListBox.h"
#include "gui/widgets/ScrollPane.h"
#include "gui/widgets/StringVecDataProvider.h"
#include "platform/Event.h"

namespace {

constexpr float kPopupMaxHeight = 200;

int32_t Coordinate(const rapidjson::Value& element, const char* axis) {
    const auto found = element.FindMember(axis);
    return found != element.MemberEnd() && found->value.IsNumber() ? int32_t(found->value.GetDouble()) : 0;
}

} // namespace

float EnumerationPopupTop(float rootHeight, float rowTop, float rowBottom, float popupHeight) {
    return rootHeight > rowBottom + popupHeight ? rowBottom : rowTop - popupHeight;
}

ArrayEditor::ArrayEditor(rapidjson::Document& document, int32_t elementType, const ComponentEnumeration* enumeration,
                         ArrayAccess array)
    : QelPanelCtrlBase("qelpathsctrl"), document(document), elementType(elementType), enumeration(enumeration),
      arrayOf(std::move(array)), list(new ListBox(this)) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* toolbar = new Toolbar(0, "toolbar");
    toolbar->SetPreferredSize(kUnsetSize, 25);
    column->Add(toolbar);
    const int32_t add = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/add"), "",
                                           GetLanguageText("AddObject"), 1, false);
    const int32_t remove = toolbar->AddButton(Toolbar::kPush, ControlIconPath("toolbar/delete"), "",
                                              GetLanguageText("DeleteObject"), 1, false);
    toolbar->EnableButton(add, true);
    toolbar->EnableButton(remove, true);
    toolbar->GetButtonCallbacks(add).push_back([this] { AddElement(); });
    toolbar->GetButtonCallbacks(remove).push_back([this] { DeleteElement(); });
    column->Add(new ScrollPane(list));
    if (elementType == kSettingEnumArray) {
        popupRows = new StringVecDataProvider;
        popupList = new ListBox(popupRows);
        popup = new ScrollPane(popupList);
    }
}

ArrayEditor::~ArrayEditor() {
    list->SetDataProvider(nullptr);
    if (popup) {
        if (BaseContainer* root = GetRoot()) root->ClosePopup(popup);
        popupList->SetDataProvider(nullptr);
        delete popup;
        delete popupRows;
    }
}

uint64_t ArrayEditor::GetCount(bool) {
    rapidjson::Value& array = Array();
    return array.IsArray() ? array.Size() : 0;
}

const char* ArrayEditor::GetText(uint64_t row) {
    rapidjson::Value& array = Array();
    text.clear();
    if (!array.IsArray() || row >= array.Size()) return text.c_str();
    const rapidjson::Value& element = array[rapidjson::SizeType(row)];
    char buffer[64];
    switch (elementType) {
    case kSettingBoolArray: text = element.IsTrue() ? "true" : "false"; break;
    case kSettingIntArray:
        std::snprintf(buffer, sizeof buffer, "%lld", element.IsNumber() ? (long long)element.GetDouble() : 0LL);
        text = buffer;
        break;
    case kSettingFloatArray:
        std::snprintf(buffer, sizeof buffer, "%g", element.IsNumber() ? element.GetDouble() : 0.0);
        text = buffer;
        break;
    case kSettingEnumArray: {
        text = "?";
        if (enumeration && element.IsInt())
            for (const auto& [name, value] : *enumeration)
                if (value == element.GetInt()) {
                    text = name;
                    break;
                }
        break;
    }
    case kSettingStringArray:
        if (element.IsString()) text.assign(element.GetString(), element.GetStringLength());
        break;
    case kSettingPointArray:
        if (element.IsObject()) {
            std::snprintf(buffer, sizeof buffer, "%d,%d", Coordinate(element, "x"), Coordinate(element, "y"));
            text = buffer;
        }
        break;
    default: break;
    }
    return text.c_str();
}

void ArrayEditor::SetText(uint64_t row, const std::string& typed) {
    rapidjson::Value& array = Array();
    if (!array.IsArray() || row >= array.Size()) return;
    rapidjson::Value& element = array[rapidjson::SizeType(row)];
    switch (elementType) {
    case kSettingIntArray: element.SetInt64(std::strtoll(typed.c_str(), nullptr, 10)); break;
    case kSettingFloatArray: element.SetDouble(double(float(std::strtod(typed.c_str(), nullptr)))); break;
    case kSettingStringArray: element.SetString(typed.c_str(), document.GetAllocator()); break;
    case kSettingPointArray: {
        int x = 0, y = 0;
        const int read = std::sscanf(typed.c_str(), "%d,%d", &x, &y);
        if (read < 1 || !element.IsObject()) return;
        if (element.HasMember("x")) element["x"].SetInt(x);
        if (read == 2 && element.HasMember("y")) element["y"].SetInt(y);
        break;
    }
    default: return;
    }
    list->InvalidateItem(int64_t(row));
    NotifyChanged();
}

void ArrayEditor::AddElement() {
    rapidjson::Value& array = Array();
    if (!array.IsArray()) array.SetArray();
    auto& allocator = document.GetAllocator();
    switch (elementType) {
    case kSettingBoolArray: array.PushBack(false, allocator); break;
    case kSettingIntArray:
    case kSettingEnumArray: array.PushBack(0, allocator); break;
    case kSettingFloatArray: array.PushBack(0.0, allocator); break;
    case kSettingStringArray: array.PushBack(rapidjson::Value(rapidjson::kStringType), allocator); break;
    case kSettingPointArray: {
        rapidjson::Value point(rapidjson::kObjectType);
        point.AddMember("x", 0, allocator).AddMember("y", 0, allocator);
        array.PushBack(point, allocator);
        break;
    }
    default: break;
    }
    NotifyChanged();
}

void ArrayEditor::DeleteElement() {
    rapidjson::Value& array = Array();
    const int64_t row = list->GetSelection();
    if (array.IsArray() && row >= 0 && uint64_t(row) < array.Size()) {
        array.Erase(array.Begin() + row);
        list->ClearSelection();
    }
    NotifyChanged();
}

void ArrayEditor::ToggleSelected() {
    rapidjson::Value& array = Array();
    const int64_t row = list->GetSelection();
    if (!array.IsArray() || row < 0 || uint64_t(row) >= array.Size()) return;
    rapidjson::Value& element = array[rapidjson::SizeType(row)];
    element.SetBool(!element.IsTrue());
    list->InvalidateItem(row);
    NotifyChanged();
}

void ArrayEditor::ChooseEntry(size_t entry) {
    rapidjson::Value& array = Array();
    const int64_t row = list->GetSelection();
    if (!enumeration || entry >= enumeration->size() || !array.IsArray() || row < 0 || uint64_t(row) >= array.Size())
        return;
    array[rapidjson::SizeType(row)].SetInt((*enumeration)[entry].second);
    NotifyChanged();
    list->InvalidateItem(-1);
}

void ArrayEditor::NotifyChanged() {
    for (const auto& callback : changeCallbacks)
        callback(0);
}

void ArrayEditor::OpenEnumerationPopup() {
    BaseContainer* root = GetRoot();
    const int64_t row = list->GetSelection();
    if (!root || !popup || !enumeration || row < 0) return;
    std::vector<std::string> names;
    for (const auto& entry : *enumeration)
        names.push_back(entry.first);
    popupRows->SetItems(names);
    popup->Fit();
    const float height = std::min(popup->GetPreferredSize().second, kPopupMaxHeight);
    int32_t listX = 0, listY = 0;
    list->LocalToGlobal(listX, listY);
    const float rowTop = float(listY + list->GetRowOffset(row)), rowBottom = float(listY + list->GetRowOffset(row + 1));
    popup->SetRect({float(listX), EnumerationPopupTop(float(root->GetSize().second), rowTop, rowBottom, height),
                    list->GetRect().width, height});
    popupList->SetSelection(0);
    popupRows->selectionCallbacks.clear();
    popupRows->selectionCallbacks.push_back([this](int64_t chosen) {
        if (chosen < 0) return;
        if (BaseContainer* shown = GetRoot()) shown->ClosePopup(popup);
        ChooseEntry(size_t(chosen));
    });
    root->ShowPopup(popup);
}

bool ArrayEditor::HandleEvent(Event* event) {
    if (event->type == kEventDoubleClick) {
        if (elementType == kSettingBoolArray) ToggleSelected();
        if (elementType == kSettingEnumArray) OpenEnumerationPopup();
    }
    return Container::HandleEvent(event);
}
