/*
 * Shows one component as a panel with a clickable header and a settings sheet, working on its own
 * copies of the stored settings and links. The constructor reads the copies, settles the kind and
 * then builds the sheet; a behaviour's kind depends on its settings, so that order matters. Edits
 * travel to the component through WriteSettings, and changes reported by link events come back
 * through MergeStored, which ends by running the refresh callbacks. A static set of fresh
 * components carries word from the code that creates a component to the code that first takes the
 * mark.
 */
#include "editor/components/QelComponent.h"

#include <set>
#include <utility>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "editor/canvas/TToolBox.h"
#include "editor/components/BehaviourClasses.h"
#include "editor/components/BehaviourSettings.h"
#include "editor/components/ComponentSettings.h"
#include "editor/controls/ConfirmDelete.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "gui/core/GridSizer.h"
#include "gui/core/GuiFont.h"
#include "gui/core/SkinManager.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/skin/UiScale.h"
#include "gui/widgets/EmptySpace.h"
#include "lua/ObjectPaths.h"
#include "platform/Event.h"
#include "script/commands/CommandString.h"

QelComponent::QelComponent(const std::string& contextClassName, const TQelObjRef& component, TToolBox* canvas,
                           int32_t sceneMode, SelectCallback selectCallback)
    : QelPanelCtrlBase("component"), canvas(canvas), contextClassName(contextClassName),
      selectCallback(std::move(selectCallback)), sceneMode(sceneMode), shaderLink(new TQelLink),
      component(component) {
    // The skin base has a member of the same name, so it has to be qualified; it points to this
    // control, while the panel's own member is the game object.
    CssSkinnedObject::component = this;
    shaderLink->SetAllReceivers(this);
    shaderLink->SetTable(TableId::Shaders, nullptr);
    shaderLink->SetActive(true);
    if (component.IsEmpty()) {
        // An empty handle or an unknown kind leaves a panel of no size and without a kind, which
        // Draw skips.
        SetPreferredSize(0, 0);
        return;
    }
    kind = FindComponentKind(component.GetInt(XmlId::ComponentType));
    ReadStored();
    // Has to follow ReadStored, because the class name is looked up in the parsed document. It
    // replaces whatever the kind table gave.
    if (component.GetInt(XmlId::ComponentType) == kKindBehaviour) BuildBehaviourKind();
    if (!kind) {
        SetPreferredSize(0, 0);
        return;
    }
    SetObject(component, -1);
    BuildSheet();
}

QelComponent::~QelComponent() {
    // The canvas pointer alone can't tell whether the canvas still exists, so the lifetime is
    // tested before the tool is taken off it.
    if (shapeTool && canvas && !canvasLifetime.expired()) canvas->RemoveTool(shapeTool);
    TQelLink::Delete(shaderLink);
}

void QelComponent::ReadStored() {
    links = ReadComponentLinks(component);
    ParseComponentSettings(component.GetString(XmlId::ComponentData), document);
}

void QelComponent::BuildBehaviourKind() {
    behaviourKind = std::make_unique<ComponentKind>();
    behaviourKind->number = kKindBehaviour;
    behaviourKind->label = "Behaviour";
    // In the plug-in context the class is fixed, so the row for choosing one is left out.
    if (contextClassName != "EditorPlugin") {
        ComponentSetting choice;
        choice.type = kSettingClass;
        choice.label = "Link";
        choice.key = "sh";
        behaviourKind->settings.push_back(choice);
    }
    // Without a class name, or with one that isn't found, the kind keeps just the settings added
    // so far and the panel still appears.
    const auto name = document.FindMember("sh");
    if (name != document.MemberEnd() && name->value.IsString())
        if (ClassDef* cls = FindBehaviourClass(name->value.GetString()))
            AppendBehaviourSettings(*cls, contextClassName, *behaviourKind);
    // Points into behaviourKind, so the pointer is valid only as long as this panel keeps that
    // object.
    kind = behaviourKind.get();
    ownsKind = true;
}

void QelComponent::WriteSettings() {
    WriteComponentSettings(component, document, links);
}

void QelComponent::DeleteComponent() {
    ExecuteCommandString(wxString::Format(u"deleteObject('%s')", GetObjectIdText(component)), nullptr, 0, wxString());
}

void QelComponent::Refresh() {
    for (const auto& callback : refreshCallbacks)
        callback(0);
}

namespace {
// By table and id, which a project never gives twice.
std::set<std::pair<int32_t, int32_t>>& FreshComponents() {
    // Shared by the whole process; an entry stays until TakeFreshComponent erases it.
    static std::set<std::pair<int32_t, int32_t>> fresh;
    return fresh;
}

std::pair<int32_t, int32_t> Key(const TQelObjRef& component) {
    return {component.GetId().table, component.GetId().id};
}
} // namespace

void MarkFreshComponent(const TQelObjRef& component) {
    if (component.IsSet()) FreshComponents().insert(Key(component));
}

bool TakeFreshComponent(const TQelObjRef& component) {
    // Erasing returns the number removed, so the first call after a mark gives true and a second
    // gives false.
    return component.IsSet() && FreshComponents().erase(Key(component)) > 0;
}

TQelObjRef& QelComponent::LinkEntry(size_t index) {
    // Index 2 on an empty list makes three entries. Lengthening can move the list's storage, so a
    // reference returned earlier must not be kept across another call.
    if (index >= links.size()) links.resize(index + 1);
    return links[index];
}

void QelComponent::MergeStored() {
    // Entries appended by this sheet and not written yet stay, empty, at their positions.
    const size_t shown = links.size();
    links = ReadComponentLinks(component);
    // Without this, indices already in the document could point past the end of the shorter stored
    // list.
    if (links.size() < shown) links.resize(shown);
    rapidjson::Document stored;
    if (ParseComponentSettings(component.GetString(XmlId::ComponentData), stored) && !stored.ObjectEmpty())
        for (auto& member : stored.GetObject()) {
            // Values are copied into the existing members rather than replacing the document.
            // Members found only in the stored text are ignored, and those found only here keep
            // their value. The copy uses this document's allocator because the stored document
            // ends with this method.
            const auto own = document.FindMember(member.name);
            if (own != document.MemberEnd()) own->value.CopyFrom(member.value, document.GetAllocator());
        }
    Refresh();
}

void QelComponent::ToggleOpen() {
    open = !open;
    // Spacers stay visible, as one of them holds the header's height while everything else is
    // hidden.
    for (Component* child : GetChildren())
        if (!dynamic_cast<EmptySpace*>(child)) child->Show(open);
    const float scale = GetUiScale();
    if (headerSpacer) headerSpacer->SetPreferredSize(1, (open ? 32 : 15) * scale);
    // The panel's height has changed, so the layout runs from the topmost container and can move
    // the neighbours too.
    for (Container* page = GetParent(); page; page = page->GetParent())
        if (!page->GetParent()) page->Layout();
}

bool QelComponent::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        const auto* link = static_cast<const QelLinkEvent*>(event);
        if (link->link == shaderLink) {
            // The sheet is built again only when the compiled field of the shader in the first
            // link changes, as its uniform rows depend on that shader. Other events of this link
            // are consumed without effect.
            if (kind && kind->number == kKindShader && !links.empty() && links[0].IsSet() &&
                link->object == links[0] && link->field == XmlId::ShaderCompiled) {
                BuildSheet();
                if (GetParent()) GetParent()->Layout();
            }
            return true;
        }
        MergeStored();
        return true;
    }
    const float scale = GetUiScale();
    // The header zones grow with the interface scale: at scale 2 the header is 50 units high and
    // the toggle 36 wide. A release that belongs to a capturing child is not a header click.
    if (event->type == kEventLeftUp && !GetCaptureChild() && float(event->y) < 25 * scale) {
        if (float(event->x) < 18 * scale) {
            ToggleOpen();
            return true;
        }
        if (float(event->x) > rect.width - 30 * scale) {
            ConfirmDelete(this, [this] { DeleteComponent(); });
            return true;
        }
        // Tested after the delete zone, so at the right edge deleting takes precedence over
        // selecting the owner.
        if (sceneMode == 1 && float(event->x) > 200 * scale && selectCallback) {
            selectCallback(component.GetParent());
            return true;
        }
    }
    return Container::HandleEvent(event);
}

const char* QelComponent::ToggleIcon(bool open) {
    return open ? "png/workspaces/comp_close.png" : "png/workspaces/comp_open.png";
}

void QelComponent::Draw() {
    if (!kind) return;
    const GuiDrawOrigin origin = DrawOrigin();
    const float scale = GetUiScale();
    DrawSkin(TRectF{origin.x, origin.y, rect.width, rect.height}, IsEnabled(), GetParent() && GetParent()->GetHoveredChild() == this,
             false, false);
    if (SkinManager* skin = GetSkinManager()) {
        skin->DrawIcon(origin.x + 6 * scale, origin.y + 6 * scale, ToggleIcon(open), 0xFFFFFF);
        skin->DrawIcon(origin.x + rect.width - 22 * scale, origin.y + 12 * scale, "png/toolbar/delete.svg", 0xFFFFFF);
    }
    if (font) {
        font->DrawText(origin.x + 25 * scale, origin.y + 8 * scale, kind->label.c_str(), 1.0f, nullptr);
        if (sceneMode == 1)
            font->DrawText(origin.x + 200 * scale, origin.y + 8 * scale,
                           component.GetParent().GetName().ToWxString().ToUtf8().c_str(), 1.0f, nullptr);
    }
    if (GuiGraphics* graphics = GetGuiGraphics())
        graphics->DrawLine(int32_t(origin.x + 3), int32_t(origin.y + 27 * scale), int32_t(origin.x + 3 + rect.width),
                           int32_t(origin.y + 27 * scale), 0x363636, 1.0f);
    // Children come last, on top of the skin and the header.
    Container::Draw();
}
