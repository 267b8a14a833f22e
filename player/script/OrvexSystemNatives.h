// The player's natives of the Orvex service classes: CursorPos of System and Qel (the cursor in
// game coordinates; a write moves the pointer over the game picture) and their DisplayResolution
// (the part of the window that shows the game picture), Qel.Tween (an eased value handed to a
// script function every frame), Qel.ExecuteObject (the current interaction executed as a click
// does), Editor.Message (logged; the editor's other two members do nothing in the player), the
// running dialog's choice list (Dialog.SelectOption, CurrentOption, ScrollPosition, OptionCount)
// and the fonts (Font.Current, LineHeight, Dimension, Draw).
#pragma once

struct GameNatives;

void FillOrvexSystemNatives(GameNatives& natives);
