/*
 * Turns JSON text into a tree of docking containers and such a tree back into text. ReadDockLayout
 * takes the root from the document and hands it to a LayoutReader, which recurses through the
 * hierarchies and creates the leaves, asking the manager for windows and titles and remembering
 * which ids it has docked. WriteNode recurses in the same way and writes the members the reader
 * looks for, so a new member has to be added on both sides. Malformed parts are skipped or read as
 * defaults, and the rest of the layout still loads.
 */
#include "gui/editorwidgets/DockLayoutDocument.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "gui/editorwidgets/DockManager.h"
#include "gui/editorwidgets/DockingHierarchy.h"
#include "gui/skin/UiScale.h"
#include "platform/JsonReading.h"
#include "platform/MessageLog.h"

namespace {

// Deeper documents are cut off there: no editor layout nests that far.
constexpr int kMaxDockDepth = 32;
// Sizes beyond any screen are held to this, so that scaling stays defined.
constexpr int64_t kMaxDockSize = 1000000;
// The spacing put to the left of a tab that follows an "sp" entry.
constexpr int32_t kGap = 30;

using JsonValue = rapidjson::Value;

// A missing member, or one that is not a boolean, counts as false. The node must be an object,
// since FindMember asserts on other values.
bool IsTrue(const JsonValue& node, const char* member) {
    const auto found = node.FindMember(member);
    return found != node.MemberEnd() && found->value.IsBool() && found->value.GetBool();
}

int64_t IntegerOf(const JsonValue& node, const char* member) {
    const auto found = node.FindMember(member);
    // Missing members, strings, fractions and numbers outside the 32-bit range read as 0; even
    // 200.0 does, because IsInt is false for a number written with a fraction.
    return found != node.MemberEnd() && found->value.IsInt() ? found->value.GetInt() : 0;
}

void ReadSizing(DockableContainer& container, const JsonValue& node) {
    container.staticSizing = IsTrue(node, "staticSizing");
    const int64_t size = std::clamp(IntegerOf(node, "prefSize"), int64_t(0), kMaxDockSize);
    // Rounded both ways, so that a weight of 1 survives a save at a scale of 1.5.
    container.prefSize = int32_t(std::lround(double(size) * double(GetUiScale())));
    // Anything but 1 becomes 0, so the rest of the code deals with two sides only.
    container.alignment = IntegerOf(node, "alignment") == 1 ? 1 : 0;
}

// Made anew for each document, because the set of docked ids must start empty.
class LayoutReader {
public:
    LayoutReader(DockManager& manager) : manager(manager) {}

    // The node's sizing is read by the caller, before the hierarchy takes its place.
    void ReadNode(DockingHierarchy& hierarchy, const JsonValue& node, int depth) {
        hierarchy.vertical = IsTrue(node, "vertical");
        hierarchy.manager = &manager;
        const auto list = node.FindMember("subContainer");
        // Without a list the hierarchy simply stays empty.
        if (list == node.MemberEnd() || !list->value.IsArray()) return;
        for (const JsonValue& element : list->value.GetArray()) {
            if (!element.IsObject()) continue;
            if (IsTrue(element, "hierarchy")) {
                // The root has depth 0, so hierarchies down to depth 32 are built. One nested
                // below that is dropped with everything in it, while its sibling leaves are still
                // read.
                if (depth >= kMaxDockDepth) continue;
                auto* child = new DockingHierarchy;
                // Its alignment decides where AddChild sorts it among its siblings.
                ReadSizing(*child, element);
                hierarchy.AddChild(child);
                ReadNode(*child, element, depth + 1);
            } else if (element.FindMember("name") == element.MemberEnd()) {
                ReadTabs(hierarchy, element);
            } else {
                ReadNamed(hierarchy, element);
            }
        }
    }

private:
    // A registered id not docked yet; logs the others.
    Component* Dockable(const std::string& id) {
        Component* window = manager.FindWindow(id);
        if (!window) {
            if (LogLevelEnabled(LOG_ERROR))
                LogPrintfUtf8(LOG_ERROR, u"cant dock window with id '%s'", id.c_str());
            return nullptr;
        }
        // A window has one parent: an id named again is left where it was docked first.
        if (!docked.insert(id).second) {
            if (LogLevelEnabled(LOG_ERROR))
                LogPrintfUtf8(LOG_ERROR, u"window with id '%s' is docked twice", id.c_str());
            return nullptr;
        }
        return window;
    }

    void Dock(DockableContainer& container, Component* window, const std::string& id, int32_t gap) {
        const std::string* title = manager.FindTitle(window);
        container.AddWindow(window, id, title ? *title : std::string(), gap);
    }

    void ReadTabs(DockingHierarchy& hierarchy, const JsonValue& element) {
        auto* container = new DockableContainer;
        container->manager = &manager;
        ReadSizing(*container, element);
        // Added before the tabs are looked at, so the leaf keeps its place and size even when no
        // window can be docked in it.
        hierarchy.AddChild(container);
        const auto tabs = element.FindMember("tabs");
        if (tabs == element.MemberEnd() || !tabs->value.IsArray()) return;
        bool gapPending = false;
        for (const JsonValue& entry : tabs->value.GetArray()) {
            if (!entry.IsString()) continue;
            const std::string id(entry.GetString(), entry.GetStringLength());
            // "sp" is a spacer, unless a window is registered under that very id; then it is
            // docked as a window.
            if (id == "sp" && !manager.FindWindow(id)) {
                gapPending = true;
                continue;
            }
            if (Component* window = Dockable(id)) {
                // In ["a", "sp", "b"] tab b gets a spacing of 30 and a gets 0. The pending gap
                // passes over ids that cannot be docked to the next window that can; several
                // spacers in a row count once, and one at the end has no effect.
                Dock(*container, window, id, gapPending ? kGap : 0);
                gapPending = false;
            }
        }
    }

    void ReadNamed(DockingHierarchy& hierarchy, const JsonValue& element) {
        // FindMember: the subscript asserts on a missing member.
        const auto name = element.FindMember("name");
        const std::string id = name != element.MemberEnd() && name->value.IsString()
                                   ? std::string(name->value.GetString(), name->value.GetStringLength())
                                   : std::string();
        Component* window = Dockable(id);
        // Unlike a tab list, a named leaf without a window is left out altogether, so the
        // container is created only after this check.
        if (!window) return;
        auto* container = new DockableContainer;
        Dock(*container, window, id, 0);
        container->manager = &manager;
        ReadSizing(*container, element);
        hierarchy.AddChild(container);
    }

    DockManager& manager;
    std::set<std::string> docked;
};

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void WriteNode(JsonWriter& writer, const DockableContainer& node) {
    writer.StartObject();
    writer.Key("hierarchy");
    writer.Bool(node.IsHierarchy());
    writer.Key("staticSizing");
    writer.Bool(node.staticSizing);
    writer.Key("prefSize");
    // Back to logical units, the reverse of ReadSizing, so that a layout saved at one UI scale
    // fits another.
    writer.Int(int32_t(std::lround(double(node.prefSize) / double(GetUiScale()))));
    writer.Key("alignment");
    writer.Int(node.alignment);
    if (const auto* hierarchy = dynamic_cast<const DockingHierarchy*>(&node)) {
        writer.Key("vertical");
        writer.Bool(hierarchy->vertical);
        writer.Key("subContainer");
        writer.StartArray();
        for (const DockableContainer* child : hierarchy->GetChildList())
            WriteNode(writer, *child);
        writer.EndArray();
    } else {
        const std::vector<std::string>& ids = node.GetWindowIds();
        // One window is written as a name, two or more as tabs. Read back, a named leaf whose
        // window is unknown disappears, while a tab list stays.
        if (ids.size() == 1) {
            writer.Key("name");
            // The length is passed along, so writing does not depend on a terminating zero.
            writer.String(ids.front().c_str(), rapidjson::SizeType(ids.front().size()));
        } else {
            // A leaf whose windows were all missing keeps its place as an empty tab list.
            writer.Key("tabs");
            writer.StartArray();
            for (const std::string& id : ids)
                writer.String(id.c_str(), rapidjson::SizeType(id.size()));
            writer.EndArray();
        }
    }
    writer.EndObject();
}

} // namespace

void ReadDockLayout(DockManager& manager, DockingHierarchy& root, const std::string& text) {
    rapidjson::Document document;
    // Every early return comes before root is touched, so a text that fails here leaves the tree
    // empty.
    if (!ReadJson(document, text, u"workspace layout") || !document.IsObject()) return;
    // At the top level "hierarchy" is an array whose first element is the root, and further
    // elements are ignored; inside a node the same name is a boolean.
    const auto hierarchy = document.FindMember("hierarchy");
    if (hierarchy == document.MemberEnd() || !hierarchy->value.IsArray() || hierarchy->value.Empty()) return;
    const JsonValue& first = hierarchy->value[0];
    if (!first.IsObject()) return;
    // ReadNode leaves the sizing to its caller, so the root's is read here.
    ReadSizing(root, first);
    LayoutReader(manager).ReadNode(root, first, 0);
}

std::string WriteDockLayout(const DockingHierarchy& root) {
    rapidjson::StringBuffer buffer;
    JsonWriter writer(buffer);
    writer.StartObject();
    // The root is wrapped in an array of one element, the form ReadDockLayout expects.
    writer.Key("hierarchy");
    writer.StartArray();
    WriteNode(writer, root);
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}
