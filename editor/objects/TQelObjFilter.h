// TQelObjFilter: an editor object-path filter, a chain of segments (table, conditions, the
// link to the next segment) that names a set of project objects. Parsed from and written to
// its text form ("\eScenes\VSceneObjects\eObjects(VObjectIsItem=true)"); tests one object and
// enumerates the selected ones. The head segment owns the segments after it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/TQelObjRef.h"
#include "files/TObjectId.h"
#include "platform/wxString.h"

class TQuelvarine;
class TQuelvarineObject;
class TXMLWriter;
struct FieldDescriptor;
namespace rapidxml {
template <class Ch> class xml_node;
}

// Where one field of one object was found, kept by a caller that asks several filters about
// the same object in a row with nothing else running in between (the notification flush).
struct FieldSlotMemo {
    const TQuelvarineObject* object = nullptr;
    int32_t field = 0;
    const FieldDescriptor* descriptor = nullptr;
    void* slot = nullptr;
};

struct ObjFilterConstraint {
    enum ValueType : int32_t { kBool = 0, kInt = 1, kString = 2, kLink = 16 };
    int32_t parentTable = 0; // 1: compares the table id of the object's parent
    int32_t field = 0;
    int32_t valueType = kInt;
    int32_t op = 0; // 0 "=", 1 "!="
    bool boolValue = false;
    int32_t intValue = 0;
    std::string stringValue;
    TObjectId linkValue;

    bool Holds(const TQelObjRef& object, FieldSlotMemo* memo = nullptr) const;
    // The same for an object known not to be empty.
    bool HoldsForLiveObject(const TQelObjRef& object, FieldSlotMemo* memo) const;
};

class TQelObjFilter {
public:
    TQelObjFilter();
    TQelObjFilter(const TQelObjFilter& other);
    TQelObjFilter(TQuelvarine* game, const std::string& path);
    TQelObjFilter(TQuelvarine* game, int32_t tableId);
    ~TQelObjFilter();
    TQelObjFilter& operator=(const TQelObjFilter& other);

    void Clear();
    void InitTable(TQuelvarine* game, int32_t tableId, bool relative);
    // False, after one log line, for an invalid path; what was built so far stays.
    bool InitPathFromString(TQuelvarine* game, const std::string& path);

    TQelObjFilter* AppendForward(int32_t fieldId, int32_t tableId);
    TQelObjFilter* AppendBackward(int32_t fieldId, int32_t tableId);
    void AddIntConstraint(int32_t fieldId, int32_t op, int32_t value, int32_t parentTable = 0);
    void AddLinkConstraint(int32_t fieldId, int32_t op, const TObjectId& value);
    void AddConstraint(const ObjFilterConstraint& constraint);
    void SetConstraint(size_t index, const ObjFilterConstraint& constraint);
    void RemoveConstraint(size_t index);
    void SetTableID(int32_t tableId);
    void SetAndMode(int32_t mode) { andMode = mode; }
    // The link-owner flag of the head: the path starts at the object that holds the link.
    void SetRelative(bool on) { relative = on; }
    // Destroys the segments after this one, which becomes the last.
    void RemoveFollowing();

    TQelObjFilter* GetNext() const { return next.get(); }
    TQelObjFilter* GetPrev() const { return prev; }
    const TQelObjFilter* GetFirst() const;
    const TQelObjFilter* GetLast() const;
    TQelObjFilter* GetLast();
    // The table of the objects the filter selects (the last segment's).
    int32_t GetTableID() const { return GetLast()->table; }
    // This segment's own table.
    int32_t GetSegmentTableID() const { return table; }
    // The field that links this segment to the next one.
    int32_t GetField() const { return field; }
    // Whether the next segment is reached through this one's link field (else from the next
    // segment's objects whose parent field is it).
    bool IsForwardLink() const { return forward; }
    // Negative on a segment marked as the result ("\\"): minus the segments after it.
    int32_t GetResultDistance() const { return resultDistance; }
    int32_t GetSegmentCount() const;
    int32_t GetRelativeDepth() const;
    const std::vector<ObjFilterConstraint>& GetConstraints() const { return constraints; }
    int32_t GetAndMode() const { return andMode; }
    bool IsRelative() const { return relative; }
    bool IsEmpty() const { return empty; }

    bool SegmentMatches(const TQelObjRef& object, FieldSlotMemo* memo = nullptr) const;
    bool MatchesObject(const TQelObjRef& object, FieldSlotMemo* memo = nullptr) const;
    void CollectObjects(std::vector<TQelObjRef>& out, int32_t mode, bool fromStart) const;
    bool CollectObjectsFrom(std::vector<TQelObjRef>& out, const TQelObjRef& owner, int32_t mode) const;
    bool HasObjectsFrom(const TQelObjRef& owner) const;

    // The full text form: parsing it gives this filter back.
    wxString ToString(const wxString& prefix = wxString()) const;
    static bool Equals(const TQelObjFilter& a, const TQelObjFilter& b);

    // An "ObjFilter" element's text parsed with the editor's game; false for another element,
    // without an open game, or for an invalid path.
    bool ReadXml(const rapidxml::xml_node<char>& element);
    // The element ObjFilter with the text form as its content.
    void WriteXml(TXMLWriter& writer) const;

private:
    TQelObjFilter* Append(int32_t fieldId, int32_t tableId, bool isForward);
    void CopyChainFrom(const TQelObjFilter& other);
    void WalkDown(const TQelObjRef& object, std::vector<TQelObjRef>& out, int32_t mode) const;
    void AppendSegmentText(std::string& text) const;

    TQuelvarine* project = nullptr;
    bool empty = true;
    int32_t table = 0;
    int32_t field = 0;
    bool forward = true;
    bool relative = false;
    std::vector<ObjFilterConstraint> constraints;
    int32_t andMode = 0;
    TQelObjFilter* prev = nullptr;
    std::unique_ptr<TQelObjFilter> next;
    int32_t resultDistance = 0;
};

// The ownership path from the topmost owner down to the object's table; null for an empty
// object, or when the owner chain runs in a circle.
std::unique_ptr<TQelObjFilter> CreateOwnershipFilter(const TQelObjRef& object);
