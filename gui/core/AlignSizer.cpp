/*
 * Places visible components and nested sizers one after another along one axis and gives each the
 * full content box across it. CalcMin works upwards, fitting the children and combining their
 * sizes into this sizer's minimum. Layout works downwards: it measures the children again, sorts
 * them by group and order, divides the main axis between them, then hands each its rectangle and
 * lays it out. Items smaller than an equal share keep their size, and the others split what is
 * left.
 */
#include "gui/core/AlignSizer.h"

#include <algorithm>

#include "gui/core/Component.h"

namespace {
constexpr float kUnset = kUnsetSize;

// An item holds either a component or a nested sizer, and the other pointer is null.
bool AlignCounts(const AlignSizer::Item& item) {
    return item.component ? item.component->IsVisible() : item.sizer->HasVisibleItems();
}
} // namespace

AlignSizer::~AlignSizer() {
    Clear();
}

void AlignSizer::Clear() {
    // Nested sizers are owned here and components are not; for a component's item the pointer is
    // null and the delete does nothing.
    for (Item& item : items) delete item.sizer;
    items.clear();
}

void AlignSizer::Add(Component* component, int32_t order, int32_t group) {
    // An order of -1 takes the number of items already present, so the third item added gets 2 and
    // keeps its place by default.
    items.push_back({component, nullptr, order == -1 ? int32_t(items.size()) : order, group});
    Adopt(component);
}

void AlignSizer::AddSizer(Sizer* nested, int32_t order, int32_t group) {
    Nest(nested);
    items.push_back({nullptr, nested, order == -1 ? int32_t(items.size()) : order, group});
}

bool AlignSizer::HasVisibleItems() {
    return std::any_of(items.begin(), items.end(), AlignCounts);
}

void AlignSizer::CalcMin() {
    const float padX = paddingLeft + paddingRight;
    const float padY = paddingTop + paddingBottom;
    // A sum along the main axis and a maximum across it; the first unset size ends a pass.
    auto sumPass = [&](bool heights, float start) {
        float result = start;
        for (Item& item : items) {
            if (!AlignCounts(item)) continue;
            float size;
            if (item.component) {
                item.component->Fit();
                size = heights ? OuterPreferredHeight(item.component) : OuterPreferredWidth(item.component);
            } else {
                item.sizer->CalcMin();
                size = heights ? item.sizer->minHeight : item.sizer->minWidth;
            }
            // One unset child makes the whole length unset, since a sum without it would be too
            // small.
            if (size == kUnset) return kUnset;
            result += size;
        }
        // A total that happens to equal the unset marker must not be mistaken for it by the
        // parent.
        return result == kUnset ? 0.0f : result;
    };
    auto maxPass = [&](bool heights, float start, float pad) {
        float result = start;
        for (Item& item : items) {
            if (!AlignCounts(item)) continue;
            float size;
            if (item.component) {
                // Tested before Fit: an explicit preferred size that leaves the height open makes
                // the whole height unset.
                if (heights && item.component->HasExplicitPreferredSize() &&
                    item.component->GetPreferredSize().second == kUnset)
                    return kUnset;
                item.component->Fit();
                size = heights ? OuterPreferredHeight(item.component) : OuterPreferredWidth(item.component);
            } else {
                item.sizer->CalcMin();
                size = heights ? item.sizer->minHeight : item.sizer->minWidth;
            }
            if (size == kUnset) return kUnset;
            // Padding is added per item, so a vertical sizer with nothing visible has a width of
            // 0, while the sum along the main axis starts from the padding.
            result = std::max(result, size + pad);
        }
        return result == kUnset ? 0.0f : result;
    };
    if (vertical) {
        minHeight = sumPass(true, padY);
        minWidth = maxPass(false, 0, padX);
    } else {
        minHeight = maxPass(true, -1, padY);
        minWidth = sumPass(false, padX);
        if (minHeight == -1) minHeight = kUnset;
    }
}

void AlignSizer::Layout() {
    // Pointers into `items`, which must not be added to or cleared until the layout is finished.
    std::vector<Item*> taken;
    for (Item& item : items) {
        if (item.component) {
            item.component->Fit();
            if (item.component->IsVisible()) taken.push_back(&item);
        } else {
            item.sizer->CalcMin();
            if (item.sizer->HasVisibleItems()) taken.push_back(&item);
        }
    }
    // Group decides first, then order. Items equal in both have no guaranteed sequence, as
    // std::sort is not stable.
    std::sort(taken.begin(), taken.end(), [](const Item* a, const Item* b) {
        return a->group != b->group ? a->group < b->group : a->order < b->order;
    });

    const Box box = ContentBox();
    int32_t extent = vertical ? box.height : box.width;
    int32_t flexible = int32_t(taken.size());
    auto mainSize = [&](const Item* item) {
        if (item->component)
            return vertical ? OuterPreferredHeight(item->component) : OuterPreferredWidth(item->component);
        return vertical ? item->sizer->minHeight : item->sizer->minWidth;
    };
    // Flexible items share the room inside their margins alike: a margin (the gap before a tab)
    // widens its own item's share instead of narrowing its content.
    auto margins = [&](const Item* item) {
        return item->component ? ToPixels(SkinMargins(item->component, vertical != 0)) : 0;
    };
    // All items count as flexible at first; fixing one later takes its margins out again.
    int32_t flexibleMargins = 0;
    for (const Item* item : taken)
        flexibleMargins += margins(item);
    auto shareOf = [&] {
        if (!flexible) return extent;
        const int32_t room = extent - flexibleMargins;
        // Rounds down for negative room too, where plain division rounds towards 0: -7 shared by 3
        // gives -3, not -2.
        return room / flexible - (room % flexible < 0 ? 1 : 0);
    };
    // Fixed integer length per taken item; -1 while flexible.
    std::vector<int32_t> fixed(taken.size(), -1);
    // Fixing a small item leaves more for the rest, so the scan starts over. Without margins, 300
    // for sizes 50, 120 and unset starts with shares of 100; fixing 50 raises them to 125, then
    // 120 fits as well and the last item gets 130. Each restart fixes one more item, so the loop
    // ends.
    for (size_t i = 0; i < taken.size();) {
        const int32_t share = shareOf() + margins(taken[i]);
        const float size = mainSize(taken[i]);
        if (fixed[i] < 0 && size != kUnset && size < float(share)) {
            fixed[i] = int32_t(size);
            extent -= fixed[i];
            flexibleMargins -= margins(taken[i]);
            --flexible;
            i = 0;
        } else {
            ++i;
        }
    }
    // Whole pixels only: 100 split three ways gives 33 each and leaves 1 unused at the end.
    const int32_t share = shareOf();

    int32_t offset = 0;
    for (size_t i = 0; i < taken.size(); ++i) {
        const int32_t length = fixed[i] >= 0 ? fixed[i] : share + margins(taken[i]);
        const int32_t mainPos = (vertical ? box.y : box.x) + offset;
        const int32_t crossPos = vertical ? box.x : box.y;
        const int32_t crossSize = vertical ? box.width : box.height;
        if (Component* component = taken[i]->component) {
            // A fixed component keeps its fractional size, but the next position advances by whole
            // pixels: 20.6 is drawn at 20.6 and moves the offset by 20.
            const float mainLength = fixed[i] >= 0 ? mainSize(taken[i]) : float(length);
            if (vertical)
                component->SetRect({float(crossPos), float(mainPos), float(crossSize), mainLength});
            else
                component->SetRect({float(mainPos), float(crossPos), mainLength, float(crossSize)});
            // The rectangle set above includes the margins, so they are taken off before the
            // component lays out its own content.
            InsetByMargins(component);
            component->Layout();
        } else {
            Sizer* nested = taken[i]->sizer;
            if (vertical)
                nested->SetRect(crossPos, mainPos, crossSize, length);
            else
                nested->SetRect(mainPos, crossPos, length, crossSize);
            nested->Layout();
        }
        offset += length;
    }
}

void AlignSizer::DrawDebug() {
    DrawOutline();
    for (Item& item : items) {
        if (item.component && item.component->IsVisible())
            DrawComponentDebug(item.component);
        else if (item.sizer && item.sizer->HasVisibleItems())
            DrawNestedDebug(item.sizer);
    }
}

// Follows the sequence in which items were added, not the sorted one Layout uses. After the last
// item the search goes on in the parent sizer, and an unknown component gives null.
Component* AlignSizer::NextComponent(Component* component) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].component != component) continue;
        if (i + 1 < items.size()) return items[i + 1].component;
        return parent ? parent->NextComponentAfter(this) : nullptr;
    }
    return nullptr;
}
