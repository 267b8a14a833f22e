// The game's interfaces in the running game: shown, picked and told the current character.
#include "player/game/TPlayerInterfaces.h"

#include "data/game/GameXmlIds.h"
#include "data/model/TQuelvarine.h"
#include "graphics/Matrix3.h"
#include "player/game/TPlayerCharacters.h"
#include "player/game/TPlayerInteraction.h"
#include "player/game/TPlayerScenes.h"
#include "runtime/characters/TGCharacter.h"
#include "runtime/control/TGameControl.h"
#include "runtime/entities/TEntityRegistry.h"
#include "text/TCFont.h"
#include "text/TFontManager.h"
#include "text/TextAlignment.h"

// Owns one panel per interface link of the game and acts as the host those panels call back. Build
// fills the list and lends plain pointers to the interaction, which Clear takes back before
// destroying the panels. Painting and picking both start from Shown, which works out the visible
// panels afresh at each call, while resets, refreshes and behaviours run over the owned panels
// whether visible or not.
TPlayerInterfaces::TPlayerInterfaces(TGameControl& control, TPlayerScenes& scenes, TPlayerInteraction& interaction,
                                     TFontManager& fonts)
    : control(control), scenes(scenes), interaction(interaction), fonts(fonts) {
    Install(this);
    Build();
}

TPlayerInterfaces::~TPlayerInterfaces() {
    Clear();
    // If another host has been installed since, its registration is left in place.
    if (Get() == this) Install(nullptr);
}

void TPlayerInterfaces::Build() {
    std::vector<TQelObjRef> links;
    control.GetGame().GetGameObject().GetLinksSorted(XmlId::GameInterfaces, links);
    std::vector<TGInterface*> list;
    for (const TQelObjRef& link : links) {
        interfaces.push_back(std::make_unique<THInterface>(link));
        // The pointer stays valid while the vector grows, because the vector moves the unique_ptr
        // and not the panel.
        list.push_back(interfaces.back().get());
    }
    interaction.SetInterfaces(list);
}

void TPlayerInterfaces::BuildBehaviours() {
    for (const auto& panel : interfaces) panel->BuildBehaviours();
}

void TPlayerInterfaces::ReleaseBehaviours() {
    for (const auto& panel : interfaces) panel->ReleaseBehaviours();
}

void TPlayerInterfaces::Clear() {
    // Must come before the panels are destroyed, or the interaction would keep dangling pointers.
    interaction.SetInterfaces({});
    interfaces.clear();
    // With no character remembered, the next Update passes the current character's items to the
    // rebuilt panels.
    itemsOf = TQelObjRef();
}

std::vector<TGInterface*> TPlayerInterfaces::Shown() const {
    std::vector<TGInterface*> shown;
    if (scenes.IsMenuShown() || control.GetGame().GetGameObject().GetBool(XmlId::GameHideInterfaces)) return shown;
    std::vector<TQelObjRef> links;
    control.GetCurrentCharacter().GetLinks(XmlId::CharacterInterfaces, 0, links);
    // The character's links drive the outer loop, so its order wins over the game's. Links B, A
    // over panels A, B give B, A: Paint then draws A on top, and GetEntityAt asks A first.
    for (const TQelObjRef& link : links)
        for (const auto& panel : interfaces)
            if (panel->GetDataObject() == link) shown.push_back(panel.get());
    return shown;
}

void TPlayerInterfaces::Reset() {
    for (const auto& panel : interfaces) panel->Reset();
}

void TPlayerInterfaces::Update(TPlayerCharacters& characters) {
    const TQelObjRef& current = control.GetCurrentCharacter();
    if (current == itemsOf) return;
    // Remembered before the search, so a current character with no match in the list is not
    // searched for again every frame.
    itemsOf = current;
    // The new current character's interfaces take its active command and its items.
    for (TGCharacter* character : characters.GetAll()) {
        if (character->GetDataObject() != current) continue;
        character->OnInterfacesChanged();
        character->PassItemsToInterfaces();
    }
}

void TPlayerInterfaces::Paint() {
    for (TGInterface* panel : Shown()) panel->Paint();
}

int32_t TPlayerInterfaces::GetEntityAt(const wxPoint& screen) {
    const std::vector<TGInterface*> shown = Shown();
    // Later interfaces are painted over earlier ones.
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if (const int32_t entity = (*it)->GetEntityAt(screen); entity != -1) return entity;
    return -1;
}

void TPlayerInterfaces::RefreshHover() { control.RefreshHover(); }

void TPlayerInterfaces::ResetCurrentObject() {
    // The hover is cleared at its source in the control as well as in the handler's copy.
    control.ResetCurrentObject(kNoEntity);
    interaction.Reset();
}

void TPlayerInterfaces::RefreshCommandState(TGInterface* changed) {
    // A null argument refreshes every panel, otherwise only the one that changed.
    for (const auto& panel : interfaces)
        if (!changed || changed == panel.get()) panel->Refresh(false);
}

TQelObjRef TPlayerInterfaces::GetCurrentCharacter() { return control.GetCurrentCharacter(); }

void TPlayerInterfaces::DrawActionText(const TGInterface& panel) {
    const TQelObjRef& data = panel.GetDataObject();
    TCFont* font = fonts.FindFont(data.GetLink(XmlId::InterfaceActionTextFont));
    if (!font) return;
    const wxString text = interaction.GetActionText();
    if (text.empty()) return;
    const TRect& area = data.GetRect(XmlId::InterfaceActionTextRect);
    const wxPoint at = panel.GetPosition();
    // The rectangle is relative to the panel. Centred text is anchored at the rectangle's middle
    // and top edge: a panel at (10, 400) with a rectangle at (20, 5), 200 wide, draws at (130,
    // 405).
    font->DrawText(Matrix3::Identity(), text, TextAlignCentered, at.x + area.x + area.width / 2, at.y + area.y,
                   panel.GetVisibility(), -1, false);
}
