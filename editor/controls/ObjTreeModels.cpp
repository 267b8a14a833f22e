/*
 * Builds the node graphs that tell a tree view what to show for outfits, dialog parts, way systems
 * and audio busses. Each builder fills the icon list, creates nodes with MakeNode, links them and
 * returns the root. Children are fixed branches below a node, while next leads on to the node for
 * the level below. Where a structure nests without end, next points back into the graph. Icon
 * numbers index the list filled by the same builder, so names and numbers must change together.
 */
#include "editor/controls/ObjTreeModels.h"

#include <initializer_list>
#include <string>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "devtools/SkinFolders.h"
#include "editor/controls/QelObjTreeLink.h"
#include "editor/objects/LanguageTexts.h"

namespace {

// A node as the model tables give it: item, text, icon, field, table, list, expand, C/D/R.
struct NodeSpec {
    // The builders fill these by position, so a swapped pair of flags compiles unnoticed. The
    // outfit node {true, nullptr, 1, -1, -2, false, false, false, true, true, 1} reads: an item
    // named after its object, icon 1, field -1, table -2, no list, not expanded, no create, but
    // remove and rename, context 1.
    bool item;
    const char* labelKey; // null: the object's name; "=text": the text itself
    int32_t icon;
    int32_t field;
    int32_t table;
    bool list;
    bool expand;
    bool create, remove, rename;
    int32_t context = -1;
};

QelObjTreeLink* MakeNode(TreeView* view, const NodeSpec& spec) {
    auto* node = new QelObjTreeLink(view);
    node->createsItem = spec.item;
    // "=Root" becomes the plain label Root, while "WaySystems" is looked up as a language text; a
    // null key leaves the label alone.
    if (spec.labelKey)
        node->label = spec.labelKey[0] == '=' ? spec.labelKey + 1 : GetLanguageText(spec.labelKey);
    node->icon = spec.icon;
    node->fieldId = spec.field;
    node->tableId = spec.table;
    node->isList = spec.list;
    node->expandItems = spec.expand;
    node->canCreate = spec.create;
    node->canDelete = spec.remove;
    node->canRename = spec.rename;
    node->selectionContext = spec.context;
    return node;
}

void FillIcons(PictureList* icons, const std::string& folder, std::initializer_list<const char*> names) {
    // A caller may pass no icon list and still get the model. Clearing first makes the first name
    // index 0 again when a list is refilled.
    if (!icons) return;
    ClearPictures(*icons);
    for (const char* name : names)
        AppendPicture(*icons, GetSkinIconDirectory() + folder + name);
}

void ListenFully(QelObjTreeLink* node, int32_t table) {
    node->Listen(table, true, true, true, true);
}

} // namespace

// The results index the pictures loaded by BuildAudioBusModel: type 2 gives 4, chipr.png, and type
// 4 gives 2, chips.png. An unknown type falls back to 0, chip2.png.
int32_t AudioBusTypeIcon(const TQelObjRef& bus) {
    switch (bus.GetInt(XmlId::AudioBusType)) {
    case 0:
    case 1:
        return 1;
    case 2:
        return 4;
    case 3:
        return 5;
    case 4:
        return 2;
    case 5:
        return 3;
    default:
        return 0;
    }
}

QelObjTreeLink* BuildOutfitAnimationModel(TreeView* view, PictureList* icons) {
    FillIcons(icons, "treeview/",
              {"tree_outfits.png", "tree_outfit.png", "tree_walkanim.png", "tree_standinganim.png",
               "tree_talkanim.png", "tree_randomanim.png", "tree_characteranim.png",
               "tree_turnanimation.png"});
    QelObjTreeLink* root =
        MakeNode(view, {true, "VCharacterOutfits", 0, -1, TableId::Outfits, true, true, false, false, false});
    QelObjTreeLink* outfits = MakeNode(view, {true, "VCharacterOutfits", 0, XmlId::CharacterOutfits,
                                              TableId::Outfits, true, true, true, false, false});
    QelObjTreeLink* outfit = MakeNode(view, {true, nullptr, 1, -1, -2, false, false, false, true, true, 1});
    ListenFully(outfit, TableId::Outfits);
    QelObjTreeLink* animation =
        MakeNode(view, {true, nullptr, -1, -1, -2, false, true, false, true, true, 0});
    ListenFully(animation, TableId::Animations);
    // One row per animation list of an outfit. A new row also needs its picture appended above,
    // since the icon numbers 2 to 7 follow the names there.
    const struct {
        const char* key;
        int32_t icon;
        int32_t field;
    } groups[] = {
        {"VOutfitWalkAnimations", 2, XmlId::OutfitWalkAnimations},
        {"VOutfitStandingAnimations", 3, XmlId::OutfitStandingAnimations},
        {"VOutfitTalkAnimations", 4, XmlId::OutfitTalkAnimations},
        {"VOutfitRandomAnimations", 5, XmlId::OutfitRandomAnimations},
        {"VOutfitCharacterAnimations", 6, XmlId::OutfitCharacterAnimations},
        {"VOutfitTurnAnimations", 7, XmlId::OutfitTurnAnimations},
    };
    for (const auto& group : groups) {
        QelObjTreeLink* node = MakeNode(view, {true, group.key, group.icon, group.field, TableId::Animations,
                                               true, false, true, false, false});
        // Each group holds one reference to the shared animation node.
        node->next = outfit->children.empty() ? animation : animation->Retain();
        // Must come after the test above: the empty list marks the first group, which takes the
        // reference the node was created with, while the other five add their own through Retain.
        outfit->children.push_back(node);
    }
    outfits->next = outfit;
    root->children.push_back(outfits);
    return root;
}

QelObjTreeLink* BuildDialogPartModel(TreeView* view, PictureList* icons) {
    FillIcons(icons, "treeview/", {"tree_dialog.png", "tree_dialogpart.png"});
    QelObjTreeLink* root = MakeNode(
        view, {true, "CharacterDialogRoot", 0, -1, TableId::DialogParts, false, true, false, false, false});
    QelObjTreeLink* parts = MakeNode(view, {true, "CharacterDialogRoot", 0, XmlId::DialogDialogParts,
                                            TableId::DialogParts, true, true, true, false, false});
    QelObjTreeLink* part = MakeNode(view, {true, nullptr, 1, XmlId::DialogPartNextDialog, TableId::Dialogs,
                                           false, true, true, true, true, 0});
    ListenFully(part, TableId::DialogParts);
    part->ownerLevels = 2;
    // Reached from a part's next dialog, this node lists that dialog's parts. It is the one node
    // built with createsItem false, as it stands for the step between two parts.
    QelObjTreeLink* followUp = MakeNode(view, {false, nullptr, -1, XmlId::DialogDialogParts,
                                               TableId::DialogParts, true, true, false, false, true});
    followUp->Listen(TableId::Dialogs, false, true, true, false);
    // A part's follow-up dialog lists parts again, to any depth. The link back holds no
    // reference, so releasing the part list tears the loop down.
    parts->next = part;
    // The walk goes from a part to its next dialog's parts and then to part again, so two nodes
    // serve any depth.
    part->next = followUp;
    followUp->next = part;
    root->children.push_back(parts);
    return root;
}

QelObjTreeLink* BuildSceneWaySystemModel(TreeView* view, PictureList* icons) {
    FillIcons(icons, "treeview/",
              {"waysystems16.png", "waysystem16.png", "wayborders16.png", "waypoints16.png",
               "actionareas16.png", "actionarea16.png"});
    QelObjTreeLink* root =
        MakeNode(view, {true, "=Root", 0, -1, TableId::Scenes, true, true, true, false, false});
    QelObjTreeLink* systems = MakeNode(view, {true, "WaySystems", 0, XmlId::SceneWaySystems,
                                              TableId::WaySystems, true, true, true, false, false});
    QelObjTreeLink* system =
        MakeNode(view, {true, nullptr, 1, -1, TableId::WaySystems, false, true, false, true, true, 0});
    ListenFully(system, TableId::WaySystems);
    // Both branches stay on the way system's own table and have no next, so the model ends there.
    system->children.push_back(MakeNode(view, {true, "WayBorders", 2, XmlId::WaySystemBorder,
                                               TableId::WaySystems, false, true, false, false, false}));
    system->children.push_back(MakeNode(view, {true, "WayPoints", 3, XmlId::WaySystemPoints,
                                               TableId::WaySystems, false, true, false, false, false}));
    systems->next = system;
    QelObjTreeLink* areas = MakeNode(view, {true, "ActionAreas", 4, XmlId::SceneActionAreas,
                                            TableId::ActionAreas, true, true, true, false, false});
    QelObjTreeLink* area = MakeNode(view, {true, nullptr, 5, XmlId::ActionAreaPolygon, TableId::ActionAreas,
                                           false, true, false, true, true, 0});
    ListenFully(area, TableId::ActionAreas);
    areas->next = area;
    root->children.push_back(systems);
    root->children.push_back(areas);
    return root;
}

// Mode 1 gives the containers, mode 2 the mixes and 0 both; with any other value the root comes
// back without children.
QelObjTreeLink* BuildAudioBusModel(TreeView* view, PictureList* icons, int32_t mode) {
    if (icons) {
        ClearPictures(*icons);
        // These pictures lie in the icon directory itself, not in treeview; their order must match
        // the numbers in AudioBusTypeIcon.
        for (const char* name :
             {"chip2.png", "chipm.png", "chips.png", "chipsw.png", "chipr.png", "audio.png"})
            AppendPicture(*icons, GetSkinIconDirectory() + name);
    }
    // The common part of the bus nodes. The icon depends on the bus shown, so iconFunction picks
    // it from the object.
    const auto bus = [view](bool expand) {
        QelObjTreeLink* node = MakeNode(view, {true, nullptr, -2, XmlId::AudioBusLinks, TableId::AudioBusses,
                                               true, expand, true, true, true, 0});
        node->iconFunction = AudioBusTypeIcon;
        return node;
    };
    // A sub-bus node lists busses below itself to any depth; the loop holds no reference.
    const auto subBus = [&](bool expand) {
        QelObjTreeLink* node = bus(expand);
        node->Listen(-3, false, false, false, false);
        node->next = node;
        return node;
    };
    QelObjTreeLink* root = MakeNode(view, {true, "=Root", 0, -1, -1, true, true, true, false, false});
    if (mode == 0 || mode == 1) {
        QelObjTreeLink* containers =
            MakeNode(view, {true, "AudioContainers", 0, XmlId::GameAudioContainerLinks, TableId::AudioBusses,
                            true, true, true, false, false});
        // The container node listens to the bus table with all flags, the sub-bus node below it
        // with none; one node shared by both levels would give them the same setting.
        QelObjTreeLink* container = bus(false);
        ListenFully(container, TableId::AudioBusses);
        container->next = subBus(false);
        containers->next = container;
        root->children.push_back(containers);
    }
    if (mode == 0 || mode == 2) {
        QelObjTreeLink* mixes = MakeNode(view, {true, "AudioBusses", 0, XmlId::GameAudioMixLinks,
                                                TableId::AudioBusses, true, true, true, false, false});
        // Built with expand on, unlike the containers, here and on the levels below.
        QelObjTreeLink* mix = bus(true);
        mix->Listen(-3, false, false, false, false);
        mix->next = subBus(true);
        mixes->next = mix;
        root->children.push_back(mixes);
    }
    return root;
}
