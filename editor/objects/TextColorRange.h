// TextColorRange: one coloured range of a row text, as byte offsets into its UTF-8 form;
// the toolkit's text drawing takes it as a highlight span.
#pragma once

#include "gui/widgets/HighlightSpan.h"

using TextColorRange = HighlightSpan;
