// FieldValueRecord: one value of any field kind, or one element of a list field, as setValue
// keeps the new and the old value. Only the member of the kind is meaningful.
#pragma once

#include <cstdint>
#include <vector>

#include "data/model/ValueOperations.h"
#include "files/TObjectId.h"
#include "files/TSprite.h"
#include "files/TextValue.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

// The field value type codes, plus this one for one element of a text list.
constexpr int32_t kTextElementKind = 19;
// The any-object as a link target.
inline const TObjectId kAnyObjectId{-2, -2};

struct FieldValueRecord {
    int32_t kind = -1; // -1: nothing stored
    // The scalar of a bool, int or float kind. One member: a setValue command holds two
    // records and stays small enough for the allocator's quick path.
    union {
        bool boolean;
        int32_t integer = 0;
        float number;
    };
    wxString text; // string and path
    wxPoint point;
    TRect rect;
    TSprite sprite;
    TextValue textValue;
    TObjectId link; // (-1,-1) no object, (-2,-2) the any-object
    TBoolList booleans;
    TIntList integers;
    TFloatList numbers;
    std::vector<TObjectId> links;
    TStringList strings; // string and path lists
    TPointList points;
    TRectList rects;
    TTextList texts;
    TSpriteList sprites;
};
