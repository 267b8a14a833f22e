/*
 * Gathers what the canvas shows of the bound font and paints it. Prepare reads the cells, picture,
 * colour and TrueType settings from the model; Draw works from these copies and records where the
 * preview line went. A link watches the bound font, and its events make HandleEvent run Prepare
 * again, so the copies are rebuilt as a whole and not patched. Where the font is based on another
 * one, that base supplies the data and the bound font adds its own colour.
 */
#include "editor/canvas/TFontTool.h"

#include "data/game/GameXmlIds.h"
#include "editor/objects/LinkNotification.h"
#include "editor/objects/QelLinkEvent.h"
#include "editor/objects/TQelLink.h"
#include "graphics/Matrix3.h"
#include "gui/core/Component.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"
#include "text/TFreetypeFont.h"

TFontTool::TFontTool(IPaintBox* box) : TTool(box), changeLink(new TQelLink) {
    changeLink->SetAllReceivers(this);
    changeLink->SetActive(true);
}

TFontTool::~TFontTool() {
    TQelLink::Delete(changeLink);
}

bool TFontTool::HandleEvent(Event* event) {
    if (event->type == kEventQelLink) Prepare();
    return true;
}

void TFontTool::Prepare() {
    cells.clear();
    changeLink->Reset();
    pictureColour = 0xFFFFFF;
    picture.Unload();
    picture.Assign(TSprite());
    if (boundObject.IsEmpty() || editFieldId <= 0) return;
    const TQelObjRef base = boundObject.GetLink(XmlId::FontFont);
    // A font without a base is its own supplier, so the reads below need no second case.
    const TQelObjRef& supplier = base.IsSet() ? base : boundObject;
    TRectList rects;
    supplier.GetRectList(editFieldId, rects);
    cells.assign(rects.begin(), rects.end());
    alphabet = supplier.GetString(XmlId::FontAlphabet);
    if (base.IsSet()) {
        // The picture is loaded only for a derived font, and tinted with the colour of the bound
        // font, not that of the base.
        const wxString path = base.GetSprite(XmlId::FontSprite).GetPath();
        if (!path.empty()) picture.LoadFromFile(path, 0);
        pictureColour = uint32_t(boundObject.GetInt(XmlId::FontColor));
    }
    changeLink->SetObject(boundObject, -1);
    if (boundObject.GetBool(XmlId::FontTrueTypeFont)) LoadTrueTypeFont(supplier, boundObject);
    else trueTypeFont.reset();
}

void TFontTool::LoadTrueTypeFont(const TQelObjRef& supplier, const TQelObjRef& bound) {
    // The new font is loaded while the old one still holds the face's file, which it then
    // shares instead of reading it again.
    auto font = std::make_unique<TFreetypeFont>();
    const wxString path = supplier.GetPath(XmlId::FontTrueTypeFontPath);
    // A missing file is not opened again at every change of the font: reported once, it
    // leaves the preview font unloaded until the path changes or the file appears.
    if (!FileExists(path)) {
        if (path != failedPath)
            QEL_LOG(LOG_WARNING, u"The font file '%s' could not be loaded.", ToShownPath(path));
        failedPath = path;
        // The unloaded font still replaces the old one, so the preview does not go on showing the
        // former typeface.
        trueTypeFont = std::move(font);
        return;
    }
    const bool loaded = font->Load(
        path, supplier.GetFloat(XmlId::FontSize), uint32_t(supplier.GetInt(XmlId::FontColor)),
        supplier.GetBool(XmlId::FontBorder), supplier.GetFloat(XmlId::FontBorderSize),
        uint32_t(supplier.GetInt(XmlId::FontBorderColor)), supplier.GetBool(XmlId::FontShadow),
        supplier.GetPoint(XmlId::FontShadowOffset), uint32_t(supplier.GetInt(XmlId::FontShadowColor)));
    trueTypeFont = std::move(font);
    if (!loaded && path != failedPath)
        QEL_LOG(LOG_WARNING, u"The font file '%s' could not be loaded.", ToShownPath(path));
    // A successful load forgets the path, so a later failure of the same file is reported again.
    failedPath = loaded ? wxString() : path;
    // Load was given the supplier's colour; a derived font puts its own in its place.
    if (supplier != bound) trueTypeFont->textColor = uint32_t(bound.GetInt(XmlId::FontColor));
    trueTypeFont->letterSpacing = supplier.GetInt(XmlId::FontLetterSpacing);
    trueTypeFont->GetTextWidth(kFontPreviewText);
}

void TFontTool::Draw(IPaintBox* box) {
    TTool::Draw(box);
    if (!box) return;
    Matrix3 transform;
    box->GetTransform(transform);
    if (picture.GetWidth() > 0) box->DrawPicture(transform, picture, FloatPoint{0, 0}, pictureColour, 1.0f, nullptr);
    if (!cells.empty()) box->DrawRects(cells, active ? 0xFFFFFF : 0x808080, 0x000000, 1.0f);
    if (!trueTypeFont) return;
    int32_t x = 0, y = 0;
    // A paint box that is no Component leaves the origin at 0,0.
    if (auto* component = dynamic_cast<Component*>(box)) component->LocalToGlobal(x, y);
    int32_t scrollX = 0, scrollY = 0;
    float zoom = 1.0f;
    box->GetView(&scrollX, &scrollY, &zoom);
    // The line starts 5 window pixels from the scrolled origin, and this margin does not grow with
    // the zoom: a component at x 100 scrolled by 30 gives 100 - 30 + 5 = 75.
    previewX = float(x - scrollX + 5);
    previewY = float(y - scrollY + 5);
    previewScale = zoom;
    trueTypeFont->DrawText(previewX, previewY, kFontPreviewText, zoom, nullptr, true, nullptr, nullptr, 0, nullptr);
}
