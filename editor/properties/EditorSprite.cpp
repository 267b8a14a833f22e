/*
 * Edits one picture field and draws the chosen picture below it. A change in the path control or a
 * link event for the field leads to Refresh, which loads the sprite into a picture owned by the
 * page; the paint box calls back to draw that picture.
 */
#include "editor/properties/EditorSprite.h"

#include "editor/canvas/TScrolledPaintBox.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/properties/PageRows.h"
#include "graphics/Matrix3.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/AlignSizer.h"
#include "gui/widgets/Label.h"

EditorSprite::EditorSprite(int32_t fieldId) : picture(std::make_unique<TPictureIO>()) {
    auto* column = new AlignSizer;
    column->vertical = 1;
    SetSizer(column);
    auto* row = new AlignSizer;
    column->AddSizer(row);
    row->Add(MakePageLabel("SpritePath"));
    row->Add(path = new QelPathCtrl);
    path->SetFileType(QelPathCtrl::kPicture);
    column->Add(preview = new TScrolledPaintBox, 1);
    // Both callbacks receive the page as an untyped pointer, which the static functions cast back
    // to EditorSprite.
    preview->SetPaintCallback(&EditorSprite::Paint, this);
    path->SetSpriteChangedCallback(&EditorSprite::SpriteChanged, this);
    BindControl(path, fieldId);
}

// Defined here because the header only declares TPictureIO, and unique_ptr needs the complete type
// to delete it.
EditorSprite::~EditorSprite() = default;

void EditorSprite::Paint(void* page) {
    auto* self = static_cast<EditorSprite*>(page);
    Matrix3 transform;
    self->preview->DrawPicture(self->preview->GetTransform(transform), *self->picture, {0, 0}, 0xFFFFFF, 1.0f,
                               nullptr);
}

void EditorSprite::SpriteChanged(void* page) {
    static_cast<EditorSprite*>(page)->Refresh();
}

void EditorSprite::Refresh() {
    // Without an object the picture is emptied and the canvas keeps its previous size.
    if (GetObject().IsEmpty()) {
        picture->Assign(TSprite());
        picture->Unload();
        return;
    }
    picture->Assign(path->GetSprite());
    // Loading comes before the size is read, since the canvas takes its dimensions from the
    // picture.
    picture->EnsureLoaded(0);
    preview->SetCanvasSize(picture->GetPixelWidth(), picture->GetPixelHeight());
}

bool EditorSprite::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) {
        const auto& change = *static_cast<QelLinkEvent*>(event);
        // Other link changes, and links of other fields, go on to the base class.
        if (change.field == path->GetField() && (change.kind == ON_DELETE || change.kind == ON_ADD)) {
            Refresh();
            return true;
        }
    }
    return QelEditor::HandleEvent(event);
}
