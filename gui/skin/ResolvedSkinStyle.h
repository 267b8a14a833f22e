// ResolvedSkinStyle: the declarations of the sheet that apply to one widget, sorted into the
// lists of its states and glyphs. It keeps its sheet alive, so a widget that outlives a skin
// reload still points into valid declarations.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "gui/skin/SkinValue.h"

class SkinSheet;

enum SkinStyleList : int {
    kStyleNormal = 0,
    kStyleDown = 1,
    kStyleDisabled = 2,
    kStyleHover = 3,
    kStyleActive = 4,
    kStyleGlyph = 5,
    kStyleCheckedGlyph = 6,
    kStyleSecondGlyph = 7,
};

using SkinDeclarationList = std::vector<SkinDeclaration*>;

struct ResolvedSkinStyle {
    std::shared_ptr<SkinSheet> sheet;
    std::array<SkinDeclarationList, 8> lists;
};

// Same property: the later declaration replaces the earlier in place; custom and unknown
// properties are all kept, in order.
void MergeSkinDeclaration(SkinDeclarationList& list, SkinDeclaration* declaration);
