// TextHandlers: the script functions registered for text events and hooks, and the callbacks
// that Orvex scripts register for the text of a line and for drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

// Function names, UTF-8; empty: none.
void SetTextStartedHandler(const std::string& name);
void SetTextStoppedHandler(const std::string& name);
const std::string& GetTextStartedHandler();
const std::string& GetTextStoppedHandler();
void SetTextPositionHook(const std::string& name);
void SetTextRenderHook(const std::string& name);
void SetTextTextHook(const std::string& name);
const std::string& GetTextPositionHook();
const std::string& GetTextRenderHook();
const std::string& GetTextTextHook();

// Called with the state object when a line is taken; an exception ends only that callback.
using TextTextCallback = std::function<void(const TQelObjRef& state)>;
// May move the position; returns whether it drew the text itself. The colour is 0xRRGGBB.
using TextRenderCallback =
    std::function<bool(const TQelObjRef& state, const std::vector<wxString>& lines,
                       const std::vector<int32_t>& widths, wxPoint& position, int32_t alignment, uint32_t colour,
                       float alpha)>;
std::vector<TextTextCallback>& TextTextCallbacks();
std::vector<TextRenderCallback>& TextRenderCallbacks();

// Set only while a text without speaker is drawn.
bool IsDrawingSpeakerlessText();
void SetDrawingSpeakerlessText(bool on);
