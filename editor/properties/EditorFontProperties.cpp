/*
 * Lays out the font page as four grids side by side with a grid of text rows below, binds the
 * controls to the font's fields and enables them by the font's state. The constructor creates the
 * controls, then binds them, then calls Refresh, which reads the flags and the linked font from
 * the current object. A change of the sprite path runs DetectLetters, which loads the picture,
 * finds the letter rectangles and writes them back to the font. The control pointers hold no value
 * until the constructor assigns them, so Refresh must not run earlier.
 */
#include "editor/properties/EditorFontProperties.h"

#include <memory>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/controls/QelCheckBox.h"
#include "editor/controls/QelColorCtrl.h"
#include "editor/controls/QelLinkComboBox.h"
#include "editor/controls/QelObjLinksCtrl.h"
#include "editor/controls/QelPathCtrl.h"
#include "editor/controls/QelPointCtrl.h"
#include "editor/controls/QelSpinCtrl.h"
#include "editor/controls/QelTextCtrl.h"
#include "editor/objects/CommandStringBuilders.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/LanguageTexts.h"
#include "editor/objects/TQelObjFilter.h"
#include "editor/properties/FontLetterDetection.h"
#include "editor/properties/PageRows.h"
#include "graphics/pictures/TPictureIO.h"
#include "gui/core/AlignSizer.h"
#include "gui/core/GridSizer.h"
#include "gui/widgets/Label.h"
#include "gui/widgets/TextBox.h"
#include "platform/PathFunctions.h"

namespace {
constexpr float kPathBoxWidth = 180;
constexpr int32_t kLinkedFontWidth = 236;
constexpr float kSubtypesWidth = 220, kSubtypesHeight = 130;
// Passed with the letter list in DetectLetters so that this write ends the undo group begun by the
// path change; undoing then takes back path and letters together.
constexpr int32_t kClosesGroup = 2;

QelCheckBox* FontCheckBox(const char* key) {
    return new QelCheckBox(GetLanguageText(key));
}

// Fixes the width of the path box and leaves its height unset, so the path rows line up whatever
// the length of the path.
QelPathCtrl* FontPathControl() {
    auto* path = new QelPathCtrl;
    path->GetPathBox()->SetPreferredSize(kPathBoxWidth, kUnsetSize);
    return path;
}

// A template, so that the concrete control type comes back and the result can be assigned to a
// member inside the AddPageRow call.
template <class Control> Control* WithTip(Control* control, const char* tipKey) {
    control->SetTooltip(GetLanguageText(tipKey));
    return control;
}
} // namespace

EditorFontProperties::EditorFontProperties() {
    auto* page = new AlignSizer;
    page->vertical = 1;
    SetSizer(page);
    auto* row = new AlignSizer;
    page->AddSizer(row);
    GridSizer* source = new GridSizer;
    GridSizer* layout = new GridSizer;
    GridSizer* looks = new GridSizer;
    GridSizer* subtypeGrid = new GridSizer;
    row->AddSizer(source);
    row->AddSizer(layout);
    row->AddSizer(looks);
    row->AddSizer(subtypeGrid);
    GridSizer* texts = new GridSizer;
    page->AddSizer(texts);

    // The members are assigned inside the call arguments here and below; these assignments are
    // their first values.
    source->AddCell(trueType = FontCheckBox("FontTrueTypeFont"), 0, 0, kPageCellFlags);
    AddPageRow(*source, 2, MakePageLabel("FontSprite"), sprite = FontPathControl());
    AddPageRow(*source, 3, MakePageLabel("FontTrueTypeFontPath"), trueTypePath = FontPathControl());
    AddPageRow(*source, 4, MakePageLabel("FontFont"), linkedFont = WithTip(new QelLinkComboBox, "FontFontTip"));
    linkedFont->SetFixedWidth(kLinkedFontWidth);
    linkedFont->SetExcludeBound(true);
    // The arguments are lowest value, highest value and start value: a size runs from 1 to 1000,
    // while the two spacings below also take negative values down to -1000.
    AddPageRow(*source, 5, MakePageLabel("FontSize"), size = new QelSpinCtrl(1, 1000, 1));

    layout->AddCell(autoLineBreak = WithTip(FontCheckBox("FontAutoLineBreak"), "FontAutoLineBreakTip"), 0, 0,
                    kPageCellFlags);
    AddPageRow(*layout, 1, MakePageLabel("FontLineWidth"), lineWidth = WithTip(new QelSpinCtrl(0, 5000, 0), "FontLineWidthTip"));
    AddPageRow(*layout, 2, MakePageLabel("FontLetterSpacing"),
               letterSpacing = WithTip(new QelSpinCtrl(-1000, 1000, 0), "FontLetterSpacingTip"));
    AddPageRow(*layout, 3, MakePageLabel("FontLineSpacing"),
               lineSpacing = WithTip(new QelSpinCtrl(-1000, 1000, 0), "FontLineSpacingTip"));
    AddPageRow(*layout, 4, MakePageLabel("FontSpaceWidth"), spaceWidth = WithTip(new QelSpinCtrl(0, 100, 0), "FontSpaceWidthTip"));

    AddPageRow(*looks, 3, MakePageLabel("FontColor"), color = new QelColorCtrl);
    looks->AddCell(border = FontCheckBox("FontBorder"), 4, 1, kPageCellFlags);
    AddPageRow(*looks, 5, MakePageLabel("FontBorderColor"), borderColor = new QelColorCtrl);
    AddPageRow(*looks, 6, MakePageLabel("FontBorderSize"), borderSize = new QelSpinCtrl(0, 10000, 10));
    borderSize->SetDecimals(1);
    looks->AddCell(shadow = FontCheckBox("FontShadow"), 7, 1, kPageCellFlags);
    AddPageRow(*looks, 8, MakePageLabel("FontShadowOffset"), shadowOffset = WithTip(new QelPointCtrl, "ShadowOffsetTip"));
    AddPageRow(*looks, 9, MakePageLabel("FontShadowColor"), shadowColor = new QelColorCtrl);
    shadowColor->EnableAlpha();

    subtypeGrid->Add(MakePageLabel("FontSubtypes"), 0, kPageCellFlags);
    subtypeGrid->AddCell(subtypes = new QelObjLinksCtrl, 1, 0, kPageCellFlags);
    subtypes->SetPreferredSize(kSubtypesWidth, kSubtypesHeight);
    // Without an open game there is nothing to filter, and the subtype list stays without a
    // filter.
    if (TQuelvarineGame* game = GetEditorGame()) {
        TQelObjFilter fonts(game, "\\eGame\\VGameFontLinks\\eFonts");
        subtypes->SetFilter(&fonts, 1, game->GetGameObject());
    }

    AddPageRow(*texts, 0, MakePageLabel("FontKerning", "FontKerningTip"), kerning = WithTip(new QelTextCtrl, "FontKerningTip"));
    AddPageRow(*texts, 1, MakePageLabel("FontAlphabet"), alphabet = new QelTextCtrl);

    sprite->SetFileType(QelPathCtrl::kPicture);
    // DetectLetters is static and gets the font as its argument, so the callback does not depend
    // on this page object.
    sprite->SetChangeCallback(&EditorFontProperties::DetectLetters);
    BindControl(subtypes, XmlId::FontSubtypes);
    BindControl(autoLineBreak, XmlId::FontAutoLineBreak);
    BindControl(lineWidth, XmlId::FontLineWidth);
    BindControl(trueType, XmlId::FontTrueTypeFont);
    BindControl(linkedFont, XmlId::FontFont);
    BindControl(trueTypePath, XmlId::FontTrueTypeFontPath);
    BindControl(size, XmlId::FontSize);
    BindControl(color, XmlId::FontColor);
    BindControl(border, XmlId::FontBorder);
    BindControl(borderColor, XmlId::FontBorderColor);
    BindControl(borderSize, XmlId::FontBorderSize);
    BindControl(shadow, XmlId::FontShadow);
    BindControl(shadowOffset, XmlId::FontShadowOffset);
    BindControl(shadowColor, XmlId::FontShadowColor);
    BindControl(sprite, XmlId::FontSprite);
    BindControl(letterSpacing, XmlId::FontLetterSpacing);
    // The field behind the line spacing row is named VerticalLetterSpacing; it is a different
    // field from FontLetterSpacing, bound just above.
    BindControl(lineSpacing, XmlId::VerticalLetterSpacing);
    BindControl(spaceWidth, XmlId::FontSpaceWidth);
    BindControl(kerning, XmlId::FontKerning);
    BindControl(alphabet, XmlId::FontAlphabet);
    // Has to stay last: Refresh dereferences controls from several of the grids. Called from a
    // constructor, it runs this class's version even if a derived class overrides it.
    Refresh();
}

// Derives the enabled state from four facts: linked font, TrueType flag, border flag and shadow
// flag. For a TrueType font with a border and no linked font, file, size, border and both border
// details are open. Once a font is linked those five close, while the shadow rows still follow the
// TrueType and shadow flags. For a sprite font the picture, space width and kerning open instead.
void EditorFontProperties::Refresh() {
    const TQelObjRef font = GetObject();
    const bool noLink = font.GetLink(XmlId::FontFont).IsEmpty();
    const bool isTrueType = font.GetBool(XmlId::FontTrueTypeFont);
    const bool hasBorder = font.GetBool(XmlId::FontBorder);
    const bool hasShadow = font.GetBool(XmlId::FontShadow);
    lineWidth->SetEnabled(font.GetBool(XmlId::FontAutoLineBreak));
    // The casts give the braced list a single element type; the controls are of different classes
    // and the list would not compile without them.
    for (Component* control : {(Component*)trueTypePath, (Component*)size, (Component*)border})
        control->SetEnabled(noLink && isTrueType);
    // The border details need the border flag as well, so they stay closed until the border box
    // above them is ticked.
    borderColor->SetEnabled(noLink && isTrueType && hasBorder);
    borderSize->SetEnabled(noLink && isTrueType && hasBorder);
    shadow->SetEnabled(isTrueType);
    shadowOffset->SetEnabled(isTrueType && hasShadow);
    shadowColor->SetEnabled(isTrueType && hasShadow);
    for (Component* control : {(Component*)sprite, (Component*)spaceWidth, (Component*)kerning})
        control->SetEnabled(!isTrueType);
}

// Starts from an empty letter list and fills it only when the path is not empty and the picture
// loads. The list is written in either case, so clearing the path or choosing an unreadable file
// also clears the letters of the former picture.
void EditorFontProperties::DetectLetters(TQelObjRef font) {
    TRectList letters;
    wxString path = font.GetSprite(XmlId::FontSprite).GetPath();
    // Converts the stored path in place; the test for an empty path and the loading both use the
    // converted form.
    MakeNativePath(path);
    auto picture = std::make_unique<TPictureIO>();
    if (!path.empty() && picture->LoadFromFile(path, 2)) letters = DetectFontLetters(FontPixelsOf(*picture));
    ExecSetValueRectList(font, XmlId::FontLetters, letters, kClosesGroup, wxString());
}
