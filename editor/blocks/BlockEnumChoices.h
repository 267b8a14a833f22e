// The items of the inline choice box of an enum input: the enumeration's items in order, and
// for the field enumeration only the fields that fit: those of the kind a tween call animates,
// and those of the data table of the object the block works on.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class BlockEditor;
class BlocksEditor;

// (text, value) per item; current receives the index of the item of the input's value, or -1.
std::vector<std::pair<std::string, int32_t>> InlineEnumItems(const BlocksEditor& canvas, const BlockEditor& block,
                                                            int32_t pin, int32_t& current);
