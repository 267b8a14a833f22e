/*
 * Walks a tree of layout nodes depth first, making one sizer per "v" or "h" node; a node with
 * another name is skipped with all its children.
 */
#include "gui/core/LayoutNode.h"

#include "gui/core/AlignSizer.h"
#include "gui/core/Container.h"

// Defined here, where LayoutNode is complete, because destroying the unique_ptr needs the full
// type.
LayoutRef::LayoutRef(LayoutNode* nested) : node(nested) {}
LayoutRef::LayoutRef(LayoutRef&&) noexcept = default;
LayoutRef::~LayoutRef() = default;

namespace {
void Build(Container* container, AlignSizer* enclosing, LayoutNode& node) {
    if (node.name != "v" && node.name != "h") return;
    auto* sizer = new AlignSizer;
    sizer->vertical = node.name == "v" ? 1 : 0;
    // Attached before its children are visited, since Sizer::Adopt ignores a component while there
    // is no owner.
    if (enclosing)
        enclosing->AddSizer(sizer);
    else
        container->SetSizer(sizer);
    for (LayoutRef& ref : node.children) {
        if (ref.node)
            Build(container, sizer, *ref.node);
        else if (ref.component)
            sizer->Add(ref.component);
    }
}
} // namespace

void BuildLayout(Container* container, LayoutNode& node) {
    Build(container, nullptr, node);
}
