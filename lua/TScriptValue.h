// TScriptValue: the tagged value that carries command arguments and results and hook
// arguments and results between the engine and Lua. Kinds 6 to 20 may hold no payload (after
// SetKind); getters then, and for another kind, answer an empty default.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "data/model/ValueOperations.h"
#include "files/TSprite.h"
#include "files/TextValue.h"
#include "platform/TRect.h"
#include "platform/wxPoint.h"
#include "platform/wxString.h"

struct lua_State;
class TQuelvarineObject;

class TScriptValue {
public:
    enum Kind : int32_t {
        kNone = 0,
        kBool = 1,
        kInt = 2,
        kNumber = 3,
        kPoint = 4,
        kRect = 5,
        kString = 6,
        kPath = 7,
        kSprite = 8,
        kObject = 9,
        kText = 10,
        kIntList = 11,
        kFloatList = 12,
        kPointList = 13,
        kRectList = 14,
        kStringList = 15,
        kPathList = 16,
        kSpriteList = 17,
        kObjectList = 18,
        kTextList = 19,
        kBoolList = 20,
    };

    TScriptValue() = default;
    ~TScriptValue() = default;
    TScriptValue(const TScriptValue&) = delete;
    TScriptValue& operator=(const TScriptValue&) = delete;

    int32_t GetKind() const { return kind; }
    void Clear();
    void SetKind(int32_t newKind);
    void CopyTo(TScriptValue& target) const;

    void SetBool(bool value);
    void SetInt(int32_t value);
    void SetFloat(double value);
    void SetPoint(const wxPoint& value);
    void SetRect(const TRect& value);
    void SetString(const wxString& value);
    // A leading "qelpath:" is dropped.
    void SetPath(const wxString& value);
    void SetSprite(const TSprite& value);
    void SetObject(const TQelObjRef& value);
    void SetObjectPtr(TQuelvarineObject* value);
    void SetText(const TextValue& value);
    void SetIntList(const TIntList& value);
    void SetFloatList(const TFloatList& value);
    void SetPointList(const TPointList& value);
    void SetRectList(const TRectList& value);
    void SetStringList(const TStringList& value);
    void SetPathList(const TStringList& value);
    void SetSpriteList(const TSpriteList& value);
    void SetLinks(const std::vector<TQelObjRef>& value);
    void SetTextList(const TTextList& value);
    void SetBoolList(const TBoolList& value);

    void AppendInt(int32_t value);
    void AppendFloat(float value);
    void AppendPoint(const wxPoint& value);
    void AppendRect(const TRect& value);
    void AppendString(const wxString& value);
    void AppendPath(const wxString& value);
    void AppendSprite(const TSprite& value);
    // An empty handle is not appended (the value still becomes an object list).
    void AppendObject(const TQelObjRef& value);
    void AppendBool(bool value);

    bool GetBool() const;
    int32_t GetInt() const;
    // The stored double rounded to single precision.
    float GetNumber() const;
    const wxPoint& GetPoint() const;
    const TRect& GetRect() const;
    const wxString& GetString() const;
    const wxString& GetPath() const;
    const TSprite& GetSprite() const;
    TQelObjRef GetObject() const;
    const TextValue& GetText() const;
    const TIntList& GetIntList() const;
    const TFloatList& GetFloatList() const;
    const TPointList& GetPointList() const;
    const TRectList& GetRectList() const;
    const TStringList& GetStringList() const;
    const TStringList& GetPathList() const;
    const TSpriteList& GetSpriteList() const;
    const std::vector<TQelObjRef>& GetLinks() const;
    const TTextList& GetTextList() const;
    const TBoolList& GetBoolList() const;

    bool ConvertToInt();
    bool ConvertToIntList();
    bool ConvertToObject();
    bool ConvertToObjectList();

    // Pushes one value, or nothing for kind 0, a sprite list and kinds 8 to 20 without payload.
    void PushToLua(lua_State* state) const;

private:
    // The alternative index equals the kind; a kind without payload holds the monostate.
    using Payload = std::variant<std::monostate, bool, int32_t, double, wxPoint, TRect, wxString, wxString, TSprite,
                                 TQelObjRef, TextValue, TIntList, TFloatList, TPointList, TRectList, TStringList,
                                 TStringList, TSpriteList, std::vector<TQelObjRef>, TTextList, TBoolList>;

    template <size_t K> const std::variant_alternative_t<K, Payload>* Get() const {
        return kind == static_cast<int32_t>(K) ? std::get_if<K>(&payload) : nullptr;
    }
    template <size_t K> std::variant_alternative_t<K, Payload>& ListOf();

    int32_t kind = kNone;
    Payload payload;
};

// Reads the array part of the table at the index (entries through lua_gettable) into objects:
// userdata of the object class and object texts (reference or path). False at the first entry
// of another type or a text that does not resolve. Raises the object class's type error for a
// userdata of another class.
bool ReadObjectListFromLua(lua_State* state, std::vector<TQelObjRef>& target, int index);
// A table with the table-class metatable holding the object userdata at 1..n.
void PushObjectList(lua_State* state, const std::vector<TQelObjRef>& objects);
void PushObjectHandle(lua_State* state, const TQelObjRef& object);
bool ReadObjectFromLua(lua_State* state, TQelObjRef& target, int index);
