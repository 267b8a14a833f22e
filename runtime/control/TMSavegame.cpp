// TMSavegame: a listed savegame's text and thumbnail, read from its container.
#include "runtime/control/TMSavegame.h"

#include <climits>
#include <ctime>

#include "data/game/GameXmlIds.h"
#include "data/game/LoadGame.h"
#include "data/game/TQuelvarineGame.h"
#include "data/model/TQelObjRef.h"
#include "files/GameFileAccess.h"
#include "files/TComposedFile.h"
#include "files/TFile.h"
#include "files/TMemoryBuffer.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureWebP.h"
#include "platform/FileFunctions.h"
#include "platform/wxFile.h"
#include "runtime/control/TSavegameStore.h"
#include "text/TCFont.h"

namespace {

// The name is drawn every frame under its thumbnail: a savegame's name may be megabytes long,
// and only its start is shown.
constexpr int32_t kMaxShownNameLength = 256;

} // namespace

// The path is worked out once, here. A slot that stands for the selected savegame is resolved at
// this moment and does not follow later selections. The store is kept by reference for its
// password, so it must outlive this entry.
TMSavegame::TMSavegame(const TSavegameStore& store, bool bookmark, int32_t slot, int32_t width,
                       int32_t height)
    : store(store), bookmark(bookmark), slot(slot), width(width), height(height),
      path(store.GetPath(bookmark, slot)) {}

TMSavegame::~TMSavegame() = default;

void TMSavegame::SetShown(bool show) {
    shown = show;
    // The old contents go first, so showing an entry again reads the file afresh, and a missing
    // file leaves no picture or text from before. The entry still counts as shown in that case.
    thumbnail.reset();
    text.clear();
    if (!show || path.empty() || !FileExists(path)) return;
    ReadThumbnail();
    ReadText();
}

void TMSavegame::ReadThumbnail() {
    TComposedFile container;
    TFile member;
    TMemoryBuffer bytes;
    // Any failure leaves the thumbnail null, and the entry is listed with its text alone. The
    // INT32_MAX limit keeps the cast of the size below from overflowing.
    if (!container.Open(path, store.GetPassword(), -1) ||
        !container.OpenMember(member, TSavegameStore::kThumbnailMember, 1) || !member.ReadContent(bytes) ||
        bytes.GetSize() == 0 || bytes.GetSize() > INT32_MAX)
        return;
    TPictureWebP webp;
    int32_t w = 0, h = 0;
    // The size comes from the file: only the size the menu asked for is decoded.
    if (!webp.ReadHeaderFromMemory(bytes.GetData(), int32_t(bytes.GetSize()), w, h) || w != width ||
        h != height)
        return;
    auto picture = std::make_unique<TPictureIO>();
    picture->SetSize(w, h);
    // The picture becomes the thumbnail only after its pixels are allocated and decoded, so a
    // half-read picture is never drawn.
    if (picture->AllocatePixels(true) && webp.ReadImageFromMemory(*picture)) thumbnail = std::move(picture);
}

// The saved state is loaded into a local game object just to get the name, which makes showing an
// entry costly. If that load fails, the date alone serves as the text.
void TMSavegame::ReadText() {
    TQuelvarineGame state;
    wxString name;
    if (OpenSavegameContainer(path, store.GetPassword()) &&
        LoadSavegameState(state, TSavegameStore::kStateMember, store.GetPassword()))
        name = state.GetGameObject().GetString(XmlId::GameSaveGameName).Substring(0, kMaxShownNameLength);
    const std::time_t modified = static_cast<std::time_t>(GetFileModificationTime(path));
    std::tm local{};
    char date[32] = "";
    // If the time cannot be converted, the date stays the empty string it was initialised to.
    if (localtime_r(&modified, &local)) std::strftime(date, sizeof date, "%Y-%m-%d %H:%M", &local);
    text = name.empty() ? Utf8ToWxString(date) : name + u" " + Utf8ToWxString(date);
}

bool TMSavegame::Delete() {
    // The thumbnail and text are dropped even when the removal then fails; SetShown(true) reads
    // them again.
    SetShown(false);
    return !path.empty() && FileExists(path) && RemoveFile(path);
}

void TMSavegame::SetArea(const TRect& area, int32_t textOffsetY) {
    picturePosition = wxPoint(area.x, area.y);
    // With y 40, height 90 and an offset of 5, the text starts at y 135.
    textPosition = wxPoint(area.x, area.y + area.height + textOffsetY);
}

void TMSavegame::DrawPicture(const Matrix3& transform) {
    if (!thumbnail) return;
    // The texture is made on the first draw and then reused. If making it fails, nothing is drawn
    // and the next draw tries again.
    if (!thumbnail->GetSpriteHandle() && !thumbnail->CreateTexture(true)) return;
    const Matrix3 at =
        Matrix3::Translation(float(picturePosition.x), float(picturePosition.y)).Multiply(transform);
    thumbnail->Draw(at, 1.0f, 0xFFFFFFFF, 1.0f, nullptr);
}

void TMSavegame::DrawText(const Matrix3& transform, TCFont* font, int32_t alignment) {
    if (!font || text.empty()) return;
    font->DrawText(transform, text, alignment, textPosition.x, textPosition.y, 1.0f, -1, false);
}
