// FieldValueRecord: one value of any field kind, or one element of a list field, as setValue
// keeps the new and the old value. Only the member of the kind is meaningful.
#pragma once

#include <cstdint>
#include <memory>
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

// The sprite, text and list kinds.
struct FieldValueLists {
    TSprite sprite;
    TextValue textValue;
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

struct FieldValueScalars {
    int32_t kind = -1; // -1: nothing stored
    // The scalar of a bool, int or float kind.
    union {
        bool boolean;
        int32_t integer = 0;
        float number;
    };
    wxString text; // string and path
    wxPoint point;
    TRect rect;
    TObjectId link; // (-1,-1) no object, (-2,-2) the any-object
};

// The other kinds are held apart and made on first use: the two records of every queued
// setValue of a number, point or link stay small.
struct FieldValueRecord : FieldValueScalars {
    FieldValueRecord() = default;
    FieldValueRecord(const FieldValueRecord& other) : FieldValueScalars(other) { CopyListsFrom(other); }
    FieldValueRecord& operator=(const FieldValueRecord& other) {
        if (this == &other) return *this;
        FieldValueScalars::operator=(other);
        CopyListsFrom(other);
        return *this;
    }

    FieldValueLists& Lists() {
        if (!lists) lists = std::make_unique<FieldValueLists>();
        return *lists;
    }
    const FieldValueLists& Lists() const {
        static const FieldValueLists kNone;
        return lists ? *lists : kNone;
    }

private:
    void CopyListsFrom(const FieldValueRecord& other) {
        lists = other.lists ? std::make_unique<FieldValueLists>(*other.lists) : nullptr;
    }

    std::unique_ptr<FieldValueLists> lists;
};
