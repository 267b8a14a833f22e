// EditorFontProperties: the page of a font: a TrueType font (file, size, border, shadow) or a
// sprite font (picture, alphabet, kerning, space width), their shared colour, line breaking,
// spacing and subtypes; rows enabled by the font's kind and its linked font. Setting the
// sprite picture finds its letters and stores them in the same undo step.
#pragma once

#include "editor/objects/QelEditor.h"

class QelCheckBox;
class QelColorCtrl;
class QelLinkComboBox;
class QelObjLinksCtrl;
class QelPathCtrl;
class QelPointCtrl;
class QelSpinCtrl;
class QelTextCtrl;

class EditorFontProperties : public QelEditor {
public:
    EditorFontProperties();
    void Refresh() override;

    // The sprite path control's change callback: the letters of the font's picture written to
    // its letter list with the mark that closes the path's undo group; none when the picture
    // does not load.
    static void DetectLetters(TQelObjRef font);

    QelCheckBox* GetTrueType() const { return trueType; }
    QelPathCtrl* GetSprite() const { return sprite; }
    QelPathCtrl* GetTrueTypePath() const { return trueTypePath; }
    QelLinkComboBox* GetLinkedFont() const { return linkedFont; }
    QelSpinCtrl* GetSize() const { return size; }
    QelCheckBox* GetAutoLineBreak() const { return autoLineBreak; }
    QelSpinCtrl* GetLineWidth() const { return lineWidth; }
    QelSpinCtrl* GetLetterSpacing() const { return letterSpacing; }
    QelSpinCtrl* GetLineSpacing() const { return lineSpacing; }
    QelSpinCtrl* GetSpaceWidth() const { return spaceWidth; }
    QelColorCtrl* GetColor() const { return color; }
    QelCheckBox* GetBorder() const { return border; }
    QelColorCtrl* GetBorderColor() const { return borderColor; }
    QelSpinCtrl* GetBorderSize() const { return borderSize; }
    QelCheckBox* GetShadow() const { return shadow; }
    QelPointCtrl* GetShadowOffset() const { return shadowOffset; }
    QelColorCtrl* GetShadowColor() const { return shadowColor; }
    QelTextCtrl* GetKerning() const { return kerning; }
    QelTextCtrl* GetAlphabet() const { return alphabet; }
    QelObjLinksCtrl* GetSubtypes() const { return subtypes; }

private:
    QelCheckBox* trueType;
    QelPathCtrl* sprite;
    QelPathCtrl* trueTypePath;
    QelLinkComboBox* linkedFont;
    QelSpinCtrl* size;
    QelCheckBox* autoLineBreak;
    QelSpinCtrl* lineWidth;
    QelSpinCtrl* letterSpacing;
    QelSpinCtrl* lineSpacing;
    QelSpinCtrl* spaceWidth;
    QelColorCtrl* color;
    QelCheckBox* border;
    QelColorCtrl* borderColor;
    QelSpinCtrl* borderSize;
    QelCheckBox* shadow;
    QelPointCtrl* shadowOffset;
    QelColorCtrl* shadowColor;
    QelTextCtrl* kerning;
    QelTextCtrl* alphabet;
    QelObjLinksCtrl* subtypes;
};
