#include "gui/widgets/StaticBox.h"

#include "gui/core/GuiFont.h"
#include "gui/skin/GuiDrawing.h"
#include "gui/widgets/TextColors.h"

void StaticBox::Fit() {
    Container::Fit();
    const float lineHeight = float(font ? font->lineHeight : 0);
    marginLeft = 5, marginTop = lineHeight + 5, marginRight = 5, marginBottom = 5;
}

void StaticBox::Draw() {
    if (font) {
        ResolveTextBackground(this, font);
        // Children blend their text against the same colour.
        backgroundColor = font->backgroundColor;
        const GuiDrawOrigin origin = DrawOrigin();
        // The shared font keeps the colour of whatever was drawn before; the title reads as
        // enabled or disabled as its box is.
        const uint32_t previous = font->textColor;
        font->textColor = IsEnabled() ? GetTextColor() : GetDisabledTextColor();
        font->DrawText(origin.x, origin.y - 2 - float(font->lineHeight), title, 1.0f, &cache);
        font->textColor = previous;
    }
    Container::Draw();
}
