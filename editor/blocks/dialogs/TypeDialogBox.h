// TypeDialogBox: picks one type for a member dialog from a filtered list: the basic types
// ("void" only when a return type is chosen), the classes the blocks declare and the script
// library's classes. OK or a double click hands the picked type to the result callback.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "gui/widgets/Dialog.h"
#include "script/orvex/compiler/bpType.h"

class BaseContainer;
class ListBox;
class StringVecDataProvider;
class TextBox;

class TypeDialogBox : public Dialog {
public:
    enum Mode { kValueType = 0, kReturnType = 1 };
    TypeDialogBox(const bpType& edited, int32_t mode);

    // Refills the list with the choices whose text holds the filter text (case-insensitive).
    void Refill();
    // With a picked choice: the result callback, then closing with 1; without, nothing.
    void Confirm();

    TextBox* FilterBox() const { return filter; }
    ListBox* Choices() const { return list; }
    const std::vector<bpType>& Shown() const { return shown; }
    const bpType& Working() const { return working; }

    // Receives the picked type.
    std::function<void(const bpType* type)> onResult;

private:
    bool HasPick() const;
    void DoubleClicked();

    bpType working;
    int32_t mode;
    TextBox* filter = nullptr;
    StringVecDataProvider* rows = nullptr;
    ListBox* list = nullptr;
    std::vector<bpType> shown;
};

// Opens a type dialog on the type above the root's current layers; the result callback
// receives the picked type.
void ShowTypeDialog(BaseContainer* root, const bpType& edited, int32_t mode,
                    std::function<void(const bpType* type)> onResult);
