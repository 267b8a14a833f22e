// DataTypeCode: the closed set of value kinds a field can hold. Codes 5 and 19 name no kind.
#pragma once

#include <cstdint>

enum DataTypeCode : int32_t {
    eDataBool = 0,
    eDataInt = 1,
    eDataString = 2,
    eDataPath = 3,
    eDataFloat = 4,
    eDataRectList = 6,
    eDataSpriteList = 7,
    eDataPointList = 8,
    eDataStringList = 9,
    eDataIntList = 10,
    eDataPathList = 11,
    eDataFloatList = 12,
    eDataPoint = 13,
    eDataRect = 14,
    eDataSprite = 15,
    eDataLink = 16,
    eDataLinkList = 17,
    eDataTextList = 18,
    eDataBoolList = 20,
};
