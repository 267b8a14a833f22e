// LayoutNode: a description of nested rows ("h") and columns ("v") of components, built
// into a container's sizers by BuildLayout.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Component;
class Container;

struct LayoutNode;

// Kind 1 owns a nested node, kind 0 names a component it does not own.
struct LayoutRef {
    LayoutRef(LayoutNode* nested);
    LayoutRef(Component* item) : component(item) {}
    LayoutRef(LayoutRef&&) noexcept;
    ~LayoutRef();
    int32_t Kind() const { return node ? 1 : 0; }

    std::unique_ptr<LayoutNode> node;
    Component* component = nullptr;
};

struct LayoutNode {
    // One to eight child references, moved into the node.
    template <typename... Refs>
    LayoutNode(std::string nodeName, Refs&&... refs) : name(std::move(nodeName)) {
        static_assert(sizeof...(Refs) >= 1 && sizeof...(Refs) <= 8, "a node holds one to eight references");
        (children.emplace_back(std::forward<Refs>(refs)), ...);
    }

    std::string name;
    int32_t value = 0;
    std::vector<LayoutRef> children;
};

// "v" makes a column and "h" a row: the container's sizer at the top, nested below; other
// names build nothing.
void BuildLayout(Container* container, LayoutNode& node);
