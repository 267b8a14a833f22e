// ActionNaming: the generated names of actions (a label chosen by the action's execution type
// from the action structure whose filter matches it) and of action parts (a description from
// the part's definition with placeholders and Lua "{...}" segments), with the link ranges
// that make the names in an action-part row clickable. Names are stored through setName.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "editor/objects/TextColorRange.h"
#include "platform/wxString.h"

class SkinManager;
class TXMLElement;

// Substitutions (placeholders and Lua segments) one name may make; what a Lua value brings
// in beyond them stays literal, so a value that names itself cannot grow a name without end.
constexpr int kNameSubstitutionBudget = 1000;

TXMLElement* FindActionStructure(const TQelObjRef& action);
// A null structure: the one FindActionStructure finds.
wxString BuildActionName(const TQelObjRef& action, TXMLElement* structure);
void ApplyActionName(const TQelObjRef& action, int32_t groupMark, TXMLElement* structure);
// Every action whose execution type is not 5, as one command group.
void GenerateActionNames();

bool GetActionPartTemplate(const TQelObjRef& part, wxString& text, wxString& emptyLink1, wxString& emptyLink2,
                           TXMLElement* definition);
// With lists given, one range (byte offsets into the UTF-8 form of the result) and one object
// per link, path, text and string placeholder; a null skin gives colour 0.
wxString BuildActionPartText(const TQelObjRef& part, bool useLink1Name, bool useLink2Name,
                             std::vector<TextColorRange>* ranges, std::vector<TQelObjRef>* objects,
                             const SkinManager* skin);
void ApplyActionPartName(const TQelObjRef& part, int32_t groupMark, bool useLink1Name, bool useLink2Name);
void GenerateActionPartNames();

const char* GetTableColorName(int32_t tableId);
// Every "{" and "}" among the count characters from start becomes "_".
void NeutraliseBraces(wxString& text, int start, int count);
