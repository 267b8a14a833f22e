// Operations on one value slot of a given DataTypeCode: construct, clear, destroy, copy in,
// compare, measure, write to a project file and parse from attribute text. A slot is an
// untyped pointer into an object's value block; a null slot reads and writes a scratch value.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/DataTypeCode.h"
#include "data/model/TLink.h"
#include "files/TSprite.h"
#include "files/TUtf8String.h"
#include "files/TextValue.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"

class TObjectArena;

class TDataGroup;
class TProjectFileWriter;
class TQuelvarineObject;

// In-memory representation of each kind.
using TDataBool = uint8_t; // 0 false, any other byte true
using TRectList = std::vector<TRect>;
using TSpriteList = std::vector<TSprite>;
using TPointList = std::vector<wxPoint>;
using TStringList = std::vector<TUtf8String>;
using TIntList = std::vector<int32_t>;
using TFloatList = std::vector<float>;
using TLinkList = std::vector<TLink>;
using TTextList = std::vector<TextValue>;
using TBoolList = std::vector<bool>; // packed bits with their count

void InitDataValue(int32_t kind, void* slot);
// Constructs every value of the group's layout in the object's blocks (second may be null).
void InitGroupValues(const TDataGroup& group, char* mainBlock, char* secondBlock);
void ClearDataValue(int32_t kind, void* slot);
// A link drops the back reference its owner's live project keeps for it.
void DestroyDataValue(int32_t kind, void* slot, TQuelvarineObject* owner);
// Links and link lists are not assigned here: storing a link is the object's business.
void AssignDataValue(int32_t kind, void* slot, const void* source);
// Exchanges two slots of the same kind, links included, without touching any registry.
void SwapDataValues(int32_t kind, void* a, void* b);
// 0 when equal.
int CompareDataValues(int32_t kind, const void* a, const void* b);
// 0 when equal, -1 when different.
int CompareDataValueWith(int32_t kind, const void* slot, const void* value);
int GetDataValueSize(int32_t kind);
// Slots are placed at multiples of this within their block.
int GetDataValueAlignment(int32_t kind);
int64_t GetDataValueHeapSize(int32_t kind, const void* slot);

void WriteDataValueAttribute(TProjectFileWriter& writer, int32_t kind, int32_t fieldId, const void* slot);
bool WriteDataValueElement(TProjectFileWriter& writer, int32_t kind, int32_t fieldId, const void* slot);
bool WriteLinkList(TProjectFileWriter& writer, int32_t fieldId, const TLinkList& links);
// A string or path value goes to the texts arena when one is given, as PlaceText puts it.
void ParseDataValueAttribute(const char* begin, const char* end, int32_t kind, void* slot,
                             TObjectArena* texts = nullptr);
// Stores bytes read from a project file as a text. A zero byte inside them is dropped: a text
// cannot hold one (every C-string use would stop there) and XML cannot write it.
void AssignText(TUtf8String& out, const char* begin, const char* end);
// As AssignText; with an arena the bytes are copied there and lent to out, so that the texts
// of a table's objects take no heap block each. Bytes with a zero inside go to the heap.
void PlaceText(TObjectArena* arena, TUtf8String& out, const char* begin, const char* end);

// Typed slot accessors; a null slot logs "value for <kind> is NULL" at info level and gives
// the kind's scratch value.
TDataBool& ValueAsBool(void* slot);
int32_t& ValueAsInt(void* slot);
TUtf8String& ValueAsString(void* slot);
TUtf8String& ValueAsPath(void* slot);
float& ValueAsFloat(void* slot);
TRectList& ValueAsRectList(void* slot);
TSpriteList& ValueAsSpriteList(void* slot);
TPointList& ValueAsPointList(void* slot);
TStringList& ValueAsStringList(void* slot);
TIntList& ValueAsIntList(void* slot);
TStringList& ValueAsPathList(void* slot);
TFloatList& ValueAsFloatList(void* slot);
wxPoint& ValueAsPoint(void* slot);
TRect& ValueAsRect(void* slot);
TSprite& ValueAsSprite(void* slot);
TLink& ValueAsLink(void* slot);
TLinkList& ValueAsLinkList(void* slot);
TTextList& ValueAsTextList(void* slot);
TBoolList& ValueAsBoolList(void* slot);

// Equal link lists hold the same links the same number of times, in any order.
bool LinkListsEqual(const TLinkList& a, const TLinkList& b);
