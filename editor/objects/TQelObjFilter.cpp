// Object-path filters: the segment chain, its text form, membership and enumeration.
#include "editor/objects/TQelObjFilter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_set>

#include <rapidxml/rapidxml.hpp>

#include "data/game/TQuelvarineGame.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "editor/objects/FieldHelpers.h"
#include "files/BaseXmlNames.h"
#include "files/TXMLWriter.h"
#include "files/XmlNameTable.h"
#include "platform/MessageLog.h"

namespace {

// The limit counts bytes, and a longer run of name characters is cut here. A name of 70 bytes
// comes back as a token of 63 and then one of 7, and the parser refuses that second token because
// it expects a delimiter there.
constexpr size_t kMaxFilterToken = 63;

// The check for zero is needed because strchr also finds the terminator of the delimiter list.
// Without it a zero byte in the text would count as a delimiter.
bool IsFilterDelimiter(char c) {
    return c != 0 && std::strchr("\\()=!,|&", c) != nullptr;
}

// Reads the path token by token; an empty token marks the end of the text.
class FilterTokenizer {
public:
    // Keeps a reference to the text, so the string must outlive the tokenizer.
    explicit FilterTokenizer(const std::string& text) : text(text) {}
    bool AtEnd() const { return position >= text.size(); }
    // False when a '!' is not followed by '='.
    bool Next(std::string& token) {
        token.clear();
        if (AtEnd()) return true;
        const char c = text[position];
        if (c == '!') {
            if (position + 1 >= text.size() || text[position + 1] != '=') return false;
            token = "!=";
            position += 2;
            return true;
        }
        if (IsFilterDelimiter(c)) {
            token.assign(1, c);
            ++position;
            return true;
        }
        // The dot and the quote are not delimiters, so "..VName" and "'text'" each arrive as one
        // token. A '!' ends a name, and the next call then checks that '=' follows it.
        while (!AtEnd() && !IsFilterDelimiter(text[position]) && token.size() < kMaxFilterToken)
            token.push_back(text[position++]);
        return true;
    }

private:
    const std::string& text;
    size_t position = 0;
};

// Accepts an optional '-' and then decimal digits. "+5", "1.5" and "-" are refused, and so is
// 2147483648, which from_chars reports as out of range. A refused token leaves the value as it
// was, so the caller can go on to test the token as something else.
bool ParseFilterNumber(const std::string& token, int32_t& value) {
    const char* begin = token.data();
    const char* end = begin + token.size();
    if (begin == end) return false;
    const char* digits = *begin == '-' ? begin + 1 : begin;
    if (digits == end) return false;
    for (const char* p = digits; p != end; ++p)
        if (*p < '0' || *p > '9') return false;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && result.ptr == end;
}

// Lower-cases the first argument alone, so the second must already be in lower case. "TRUE" equals
// "true" here.
bool EqualsNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

std::string FieldNameText(int32_t fieldId) {
    return GetXMLName(fieldId).ToUtf8();
}

std::string TableNameText(const TQuelvarine* project, int32_t tableId) {
    return project ? std::string(project->GetTableQelName(tableId, false).CStr()) : std::string();
}

// The field id of a "V<name>" token; 0 when the name is not registered.
int32_t FieldIdOfToken(const std::string& token) {
    if (token.size() < 2) return 0;
    const int32_t id = GetXMLNameId(Utf8ToWxString(token.substr(1)));
    return id > 0 ? id : 0;
}

} // namespace

// The entry for callers that may hold an empty reference, for which no constraint holds, not even
// one with "!=".
bool ObjFilterConstraint::Holds(const TQelObjRef& object, FieldSlotMemo* memo) const {
    return !object.IsEmpty() && HoldsForLiveObject(object, memo);
}

// The object must not be empty; SegmentMatches has checked that before it asks. The memo may be
// null. When given, it carries the last field found for an object from one constraint to the next,
// and a look-up of another object or field overwrites it.
bool ObjFilterConstraint::HoldsForLiveObject(const TQelObjRef& object, FieldSlotMemo* memo) const {
    // The flush's common case: a plain int or bool field the memo has found for this object.
    if (!parentTable && memo && memo->slot && memo->object == object.Get() && memo->field == field &&
        memo->descriptor->type == valueType && (valueType == kInt || valueType == kBool)) {
        const bool equal = valueType == kInt ? ValueAsInt(memo->slot) == intValue
                                             : (ValueAsBool(memo->slot) != 0) == boolValue;
        return op == 0 ? equal : !equal;
    }
    // One look-up of the field serves the type check and the read of a plain value: every
    // flush of change notifications asks this of every filtered link, and the flush's memo
    // serves the other links' constraints on the same field.
    void* slot = nullptr;
    if (!parentTable) {
        const FieldDescriptor* descriptor = nullptr;
        if (memo && memo->object == object.Get() && memo->field == field) {
            descriptor = memo->descriptor;
            slot = memo->slot;
        } else {
            const TDataGroup* group = object->GetDataGroup();
            const FieldDescriptor* found = group ? group->FindField(field) : nullptr;
            // A field the table lacks is looked up the logging way and never kept.
            descriptor = found || !group ? found : &group->GetField(field);
            // With an offset of -1 the slot stays null, and the value is read through the object's
            // getters further down. The memo then holds a null slot, which also keeps the quick
            // comparison above from using it.
            if (found && found->offset != -1) slot = object->GetValueAddress(*found);
            if (memo && found) *memo = {object.Get(), field, found, slot};
        }
        // A value of another type than the field's fails the constraint before the operator is
        // looked at. A test of an int field with "!=true" is therefore false, not true.
        if (!descriptor || descriptor->type != valueType) return false;
    }
    bool equal;
    switch (valueType) {
    case kBool:
        equal = (slot ? ValueAsBool(slot) != 0 : object.GetBool(field)) == boolValue;
        break;
    case kInt: {
        int32_t value;
        if (parentTable) {
            const TQelObjRef parent = object.GetParent();
            // An object without a parent counts as having parent table -1. That is also the table
            // for which CollectObjects starts at the game object, so "ParentTableID=-1" holds for
            // both kinds.
            value = parent.IsEmpty() ? -1 : parent.GetId().table;
        } else {
            value = slot ? ValueAsInt(slot) : object.GetInt(field);
        }
        equal = value == intValue;
        break;
    }
    case kString:
        equal = std::strcmp(object.GetUtf8String(field).CStr(), stringValue.c_str()) == 0;
        break;
    case kLink: {
        const TQelObjRef linked = object.GetLink(field);
        // An unset link is compared as the pair (-1, -1), which is what the parser stores for
        // "empty". "VName=empty" thus matches an unset link and "VName!=empty" a set one.
        const TObjectId id = linked.IsEmpty() ? TObjectId(-1, -1) : linked.GetId();
        equal = id == linkValue;
        break;
    }
    default:
        return false;
    }
    return op == 0 ? equal : !equal;
}

TQelObjFilter::TQelObjFilter() = default;

TQelObjFilter::TQelObjFilter(const TQelObjFilter& other) {
    CopyChainFrom(other);
}

TQelObjFilter::TQelObjFilter(TQuelvarine* game, const std::string& path) {
    InitPathFromString(game, path);
}

TQelObjFilter::TQelObjFilter(TQuelvarine* game, int32_t tableId)
    : project(game), empty(false), table(tableId) {}

TQelObjFilter::~TQelObjFilter() {
    // A link field belongs to a step that has a segment after it. When that segment goes, the
    // field of the one before returns to 0, and RemoveFollowing relies on this too.
    if (prev) prev->field = 0;
    // Unlinked one by one, so that a long chain does not recurse deeply.
    std::unique_ptr<TQelObjFilter> rest = std::move(next);
    while (rest) {
        // The back pointer must be cut first. From the second round on it points to a segment that
        // was freed at the end of the round before, and the destructor would write the link field
        // through it.
        rest->prev = nullptr;
        std::unique_ptr<TQelObjFilter> following = std::move(rest->next);
        rest = std::move(following);
    }
}

TQelObjFilter& TQelObjFilter::operator=(const TQelObjFilter& other) {
    if (this != &other) CopyChainFrom(other);
    return *this;
}

// Copies from the given segment to the end of its chain and leaves out the segments before it. A
// copy made from the middle of a path therefore starts with that middle segment. The back pointers
// are set to the new segments, so the two chains share nothing they own.
void TQelObjFilter::CopyChainFrom(const TQelObjFilter& other) {
    Clear();
    TQelObjFilter* target = this;
    for (const TQelObjFilter* source = &other; source; source = source->next.get()) {
        target->project = source->project;
        target->empty = source->empty;
        target->table = source->table;
        target->field = source->field;
        target->forward = source->forward;
        target->relative = source->relative;
        target->constraints = source->constraints;
        target->andMode = source->andMode;
        target->resultDistance = source->resultDistance;
        if (source->next) {
            target->next = std::make_unique<TQelObjFilter>();
            target->next->prev = target;
            target = target->next.get();
        }
    }
}

// Resets this segment and drops those after it. The back pointer stays, so a segment inside a
// chain remains attached to the one before it.
void TQelObjFilter::Clear() {
    project = nullptr;
    empty = true;
    table = 0;
    field = 0;
    forward = true;
    relative = false;
    constraints.clear();
    andMode = 0;
    resultDistance = 0;
    if (next) {
        next->prev = nullptr;
        next.reset();
    }
}

void TQelObjFilter::InitTable(TQuelvarine* game, int32_t tableId, bool isRelative) {
    Clear();
    project = game;
    empty = false;
    table = tableId;
    relative = isRelative;
}

// Works on the end of the chain, whichever segment it is called on. The link field and the
// direction are stored in the segment the step leaves, not in the new one, and the project comes
// from the head. The returned segment stays owned by the chain.
TQelObjFilter* TQelObjFilter::Append(int32_t fieldId, int32_t tableId, bool isForward) {
    TQelObjFilter* last = GetLast();
    last->field = fieldId;
    last->forward = isForward;
    last->next = std::make_unique<TQelObjFilter>(GetFirst()->project, tableId);
    last->next->prev = last;
    return last->next.get();
}

void TQelObjFilter::RemoveFollowing() {
    if (!next) return;
    // The destructor of the next segment clears this one's link field.
    std::unique_ptr<TQelObjFilter> rest = std::move(next);
    rest.reset();
    field = 0;
    forward = true;
    // A result marker counted segments that are gone.
    for (TQelObjFilter* segment = this; segment; segment = segment->prev)
        segment->resultDistance = 0;
}

TQelObjFilter* TQelObjFilter::AppendForward(int32_t fieldId, int32_t tableId) {
    return Append(fieldId, tableId, true);
}

TQelObjFilter* TQelObjFilter::AppendBackward(int32_t fieldId, int32_t tableId) {
    return Append(fieldId, tableId, false);
}

void TQelObjFilter::AddIntConstraint(int32_t fieldId, int32_t op, int32_t value, int32_t parentTable) {
    ObjFilterConstraint constraint;
    constraint.parentTable = parentTable;
    // A constraint on the parent's table reads no field of the object, so its field id is set to
    // -1 whatever the caller passed.
    constraint.field = parentTable ? -1 : fieldId;
    constraint.valueType = ObjFilterConstraint::kInt;
    constraint.op = op;
    constraint.intValue = value;
    constraints.push_back(constraint);
}

void TQelObjFilter::AddLinkConstraint(int32_t fieldId, int32_t op, const TObjectId& value) {
    ObjFilterConstraint constraint;
    constraint.field = fieldId;
    constraint.valueType = ObjFilterConstraint::kLink;
    constraint.op = op;
    constraint.linkValue = value;
    constraints.push_back(constraint);
}

void TQelObjFilter::AddConstraint(const ObjFilterConstraint& constraint) {
    constraints.push_back(constraint);
}

void TQelObjFilter::SetConstraint(size_t index, const ObjFilterConstraint& constraint) {
    if (index >= constraints.size()) {
        QEL_LOG(LOG_WARNING, u"%s %s", u"TQelObjFilter::SetConstraint", u"Index out of bounds.");
        return;
    }
    constraints[index] = constraint;
}

void TQelObjFilter::RemoveConstraint(size_t index) {
    // An index past the end is ignored without a log message, unlike in SetConstraint.
    if (index < constraints.size()) constraints.erase(constraints.begin() + std::ptrdiff_t(index));
}

void TQelObjFilter::SetTableID(int32_t tableId) {
    // The constraints are kept although their field ids were chosen for the old table. After a
    // real change of table the caller has to check or replace them.
    if (!constraints.empty() && tableId != table)
        QEL_LOG(LOG_WARNING, u"%s %s", u"TQelObjFilter::SetTableID",
                u"Existing constraints could be invalid.");
    table = tableId;
}

const TQelObjFilter* TQelObjFilter::GetFirst() const {
    const TQelObjFilter* segment = this;
    while (segment->prev)
        segment = segment->prev;
    return segment;
}

const TQelObjFilter* TQelObjFilter::GetLast() const {
    const TQelObjFilter* segment = this;
    while (segment->next)
        segment = segment->next.get();
    return segment;
}

TQelObjFilter* TQelObjFilter::GetLast() {
    TQelObjFilter* segment = this;
    while (segment->next)
        segment = segment->next.get();
    return segment;
}

int32_t TQelObjFilter::GetSegmentCount() const {
    int32_t count = 0;
    // Counting starts at the head whichever segment is asked, and a cleared filter counts 0
    // because its one segment is marked empty.
    for (const TQelObjFilter* segment = GetFirst(); segment && !segment->empty; segment = segment->next.get())
        ++count;
    return count;
}

// For a relative path, one plus the number of backward steps it opens with; 0 for other paths. In
// ".\A\..Vx\B\Vy\C" the step from A is backward and the one from B forward, so the depth is 2.
int32_t TQelObjFilter::GetRelativeDepth() const {
    const TQelObjFilter* head = GetFirst();
    if (!head->relative) return 0;
    int32_t depth = 1;
    for (const TQelObjFilter* segment = head; segment->next && !segment->forward;
         segment = segment->next.get())
        ++depth;
    return depth;
}

// Reads the path in one pass and appends segments as it goes. An empty text succeeds and leaves an
// empty filter. A refused text is logged and gives false, and the segments read up to that point
// stay in the filter, so the result has to be checked before the filter is used.
bool TQelObjFilter::InitPathFromString(TQuelvarine* game, const std::string& path) {
    Clear();
    project = game;
    auto invalid = [&] {
        QEL_LOG(LOG_ERROR, u"%s %s", u"TQelObjFilter::InitPathFromString",
                wxString::Format(u"Invalid path \"%s\"", Utf8ToWxString(path)));
        return false;
    };
    const bool isRelative = !path.empty() && path[0] == '.';
    const std::string body = isRelative ? path.substr(1) : path;
    FilterTokenizer tokens(body);
    std::string token;
    int32_t counter = -1;
    int32_t marker = -1;
    int32_t pendingField = 0;
    bool pendingForward = true;
    TQelObjFilter* current = this;

    auto finish = [&] {
        // A text may end in a step to a segment it never names: that one is not counted.
        const int32_t last = std::min(counter, GetSegmentCount() - 1);
        // Example: "\A\Vf\\B\Vg\C" sets the marker to 1 and the last index to 2, so the distance
        // is 1. C gets 1 and B gets -1, and WalkDown then lists the B objects instead of the C
        // objects. In "\A\Vf\\" the marker is 1 but the last named segment is 0, so the marker is
        // dropped.
        if (marker >= 0 && marker <= last) {
            const int32_t distance = last - marker;
            TQelObjFilter* last = GetLast();
            last->resultDistance = distance;
            if (distance > 0) {
                TQelObjFilter* marked = last;
                for (int32_t i = 0; i < distance && marked->prev; ++i)
                    marked = marked->prev;
                marked->resultDistance = -distance;
            }
        }
        return true;
    };

    for (;;) {
        // A segment: '\', an optional second '\' (the result marker), the table's e-name.
        if (tokens.AtEnd()) return finish();
        if (!tokens.Next(token) || token != "\\") return invalid();
        // Counts segments from 0 as their backslash is read, before it is known whether a table
        // name follows.
        ++counter;
        if (!tokens.Next(token)) return invalid();
        if (token.empty()) return finish();
        if (token == "\\") {
            marker = counter;
            if (!tokens.Next(token)) return invalid();
            if (token.empty()) return finish();
        }
        // Here -2 means that there is no such table or no project. The value -1 cannot serve for
        // that, since it is the table of the game object.
        const int32_t tableId = game ? game->GetTableIdByQelName(Utf8ToWxString(token), true) : -2;
        if (tableId == -2) return invalid();
        if (current->empty) {
            current->project = game;
            current->empty = false;
            current->table = tableId;
            current->forward = true;
            current->field = 0;
            current->relative = isRelative;
        } else {
            // The step read in the round before is stored only now that its target table is known.
            // A path that ends in a step, such as "\A\Vf", thus gives the same chain as "\A", with
            // no link field set on A.
            current =
                pendingForward ? AppendForward(pendingField, tableId) : AppendBackward(pendingField, tableId);
        }

        if (tokens.AtEnd()) return finish();
        if (!tokens.Next(token)) return invalid();
        if (token == "(") {
            bool sawAnd = false;
            for (;;) {
                ObjFilterConstraint constraint;
                // A text that stops inside a condition keeps what was complete.
                if (!tokens.Next(token)) return invalid();
                if (token.empty()) return finish();
                if (token == "ParentTableID") {
                    constraint.parentTable = 1;
                    constraint.field = -1;
                } else {
                    constraint.field = FieldIdOfToken(token);
                    if (constraint.field == 0) return invalid();
                }
                if (!tokens.Next(token)) return invalid();
                if (token.empty()) return finish();
                if (token == "=")
                    constraint.op = 0;
                else if (token == "!=")
                    constraint.op = 1;
                else
                    return invalid();
                if (!tokens.Next(token)) return invalid();
                if (token.empty()) return finish();
                // The order of these tests decides what a bare word means: true or false, then a
                // number, then "empty", and a table name last. A table with one of the earlier
                // words as its name cannot be written as a value.
                if (EqualsNoCase(token, "true") || EqualsNoCase(token, "false")) {
                    constraint.valueType = ObjFilterConstraint::kBool;
                    constraint.boolValue = EqualsNoCase(token, "true");
                } else if (ParseFilterNumber(token, constraint.intValue)) {
                    constraint.valueType = ObjFilterConstraint::kInt;
                } else if (token == "empty") {
                    constraint.valueType = ObjFilterConstraint::kLink;
                    constraint.linkValue = TObjectId(-1, -1);
                } else if (token[0] == '\'') {
                    if (token.size() < 2 || token.back() != '\'') return invalid();
                    constraint.valueType = ObjFilterConstraint::kString;
                    constraint.stringValue = token.substr(1, token.size() - 2);
                    // The filter's text is wide text, and XML when stored: a zero byte or bytes
                    // that are no UTF-8 would not read back as they were written.
                    if (constraint.stringValue.find('\0') != std::string::npos ||
                        InvalidUtf8At(constraint.stringValue) >= 0)
                        return invalid();
                } else if (token == "(") {
                    std::string name, comma, digits, close;
                    if (!tokens.Next(name)) return invalid();
                    // The project is not null here, because a segment's table must have been found
                    // in it before its conditions are read.
                    const int32_t linkTable = game->GetTableIdByQelName(Utf8ToWxString(name), true);
                    if (linkTable == -2 || !tokens.Next(comma) || comma != "," || !tokens.Next(digits) ||
                        !ParseFilterNumber(digits, constraint.linkValue.id) || !tokens.Next(close) ||
                        close != ")")
                        return invalid();
                    constraint.valueType = ObjFilterConstraint::kLink;
                    constraint.linkValue.table = linkTable;
                } else {
                    // A table name is stored as its number, which suits "ParentTableID=Name". The
                    // text form later shows the number instead of the name.
                    const int32_t valueTable = game->GetTableIdByQelName(Utf8ToWxString(token), true);
                    if (valueTable == -2) return invalid();
                    constraint.valueType = ObjFilterConstraint::kInt;
                    constraint.intValue = valueTable;
                }
                current->constraints.push_back(constraint);
                if (tokens.AtEnd()) return finish();
                if (!tokens.Next(token)) return invalid();
                if (token == ")") {
                    // The mode holds for the whole group. "(Va=1,Vb=2&Vc=3)" needs all three
                    // conditions, since the '&' comes after the comma, while "(Va=1&Vb=2,Vc=3)" is
                    // refused at the comma.
                    current->andMode = sawAnd ? 1 : 0;
                    if (tokens.AtEnd()) return finish();
                    if (!tokens.Next(token)) return invalid();
                    break;
                }
                // "&" turns the whole group to AND; an alternative after an "&" is refused.
                if (token == "&") {
                    sawAnd = true;
                } else if (token == "," || token == "|") {
                    if (sawAnd) return invalid();
                } else {
                    return invalid();
                }
                if (tokens.AtEnd()) return finish();
            }
        }
        // A step: '\', then "V<name>" forward or "..V<name>" backward.
        if (token.empty()) return finish();
        // Both ways to this point have the next token already read: a segment without conditions
        // at the test for '(', one with conditions after the closing bracket.
        if (token != "\\") return invalid();
        if (!tokens.Next(token)) return invalid();
        pendingForward = token.compare(0, 2, "..") != 0;
        if (!pendingForward) token.erase(0, 2);
        pendingField = FieldIdOfToken(token);
        if (pendingField == 0) return invalid();
        if (tokens.AtEnd()) return finish();
    }
}

// Tests one object against one segment: its table, the field through which its parent holds it,
// and then the constraints. Neighbouring segments matter only for the parent field, so the callers
// have to move through the path and the objects in step.
bool TQelObjFilter::SegmentMatches(const TQelObjRef& object, FieldSlotMemo* memo) const {
    // Read through the raw object: the flush asks this of every filtered link.
    const TQuelvarineObject* raw = object.Get();
    if (!raw || raw->IsEmpty() || raw->GetId().table != table) return false;
    // The parent field is stored with the child. A backward step therefore checks this segment's
    // own field, and a forward step checks the field of the segment before.
    if (next && !forward && raw->GetParentField() != field) return false;
    if (prev && prev->forward && raw->GetParentField() != prev->field) return false;
    if (constraints.empty()) return true;
    for (const ObjFilterConstraint& constraint : constraints) {
        const bool holds = constraint.HoldsForLiveObject(object, memo);
        // In mode 0 the first constraint that holds decides, in mode 1 the first that fails. If
        // the loop runs to its end, none held in mode 0 and none failed in mode 1, which gives the
        // result below.
        if (andMode == 0 && holds) return true;
        if (andMode == 1 && !holds) return false;
    }
    return andMode == 1;
}

// Answers from the object upwards, through parents, without listing anything. If the head steps
// forward, the object stands for the last segment. If the head steps backward, the object stands
// for the head itself.
bool TQelObjFilter::MatchesObject(const TQelObjRef& object, FieldSlotMemo* memo) const {
    // Most filters are one segment: the object alone decides.
    if (!prev && !next) return SegmentMatches(object, memo);
    const TQelObjFilter* head = GetFirst();
    // The object itself is matched without taking a reference: every flush asks this of every
    // filtered link, and most answers come from the object alone.
    const TQelObjRef* current = &object;
    std::optional<TQelObjRef> ancestor;
    const auto climb = [&current, &ancestor] {
        // From the second climb on, the current pointer refers to the stored ancestor. The parent
        // is fetched as a complete value before the assignment replaces that ancestor, so the
        // order within this statement matters.
        ancestor = current->GetParent();
        current = &*ancestor;
    };
    if (head->forward) {
        for (const TQelObjFilter* segment = head->GetLast();;) {
            if (!segment->SegmentMatches(*current, memo)) return false;
            segment = segment->prev;
            // In "\A\Vf\B" a B object is tested first and then its parent against A, where the
            // path begins and the answer is true. A backward step before the current segment ends
            // the climb too, as the parents no longer follow the path there.
            if (!segment || !segment->forward) return true;
            climb();
        }
    }
    for (const TQelObjFilter* segment = head;;) {
        if (!segment->SegmentMatches(*current, memo)) return false;
        // The first forward step ends the test, and the segments after it are not looked at. For
        // "\A\..Vx\B\Vy\C" an A object matches if its parent matches B, whether or not that parent
        // links to a C.
        if (segment->forward) return true;
        climb();
        segment = segment->next.get();
        if (!segment) return true;
    }
}

// Follows the path from one object and adds what it reaches, with no check for duplicates. Two
// children that step backward to the same parent add that parent twice.
void TQelObjFilter::WalkDown(const TQelObjRef& object, std::vector<TQelObjRef>& out, int32_t mode) const {
    if (object.IsEmpty() || !SegmentMatches(object)) return;
    if (!next) {
        // A positive distance on the last segment means that an earlier segment holds the result,
        // so the objects reached here are left out.
        if (resultDistance == 0) out.push_back(object);
        return;
    }
    // The marked object is added once its own segment matches, before the rest of the path is
    // tried. It stays in the list even if nothing further down matches.
    if (resultDistance < 0) out.push_back(object);
    if (!forward) {
        next->WalkDown(object.GetParent(), out, mode);
        return;
    }
    const int32_t type = object.GetFieldType(field);
    if (type == eDataLink) {
        next->WalkDown(object.GetLink(field), out, mode);
    } else if (type == eDataLinkList) {
        std::vector<TQelObjRef> linked;
        object.GetLinks(field, mode, linked);
        for (const TQelObjRef& target : linked)
            next->WalkDown(target, out, mode);
    } else {
        QEL_LOG(LOG_ERROR, u"Invalid field-type (%s), expected link(s).", FieldTypeName(type));
    }
}

void TQelObjFilter::CollectObjects(std::vector<TQelObjRef>& out, int32_t mode, bool fromStart) const {
    const TQelObjFilter* start = GetFirst();
    if (!fromStart) {
        start = GetLast();
        // Without fromStart the search begins at the start of the last run of forward steps, the
        // same stretch of path that MatchesObject checks when the head steps forward.
        while (start->prev && start->prev->forward)
            start = start->prev;
    }
    if (!start->project || start->empty) return;
    if (start->table == -1) {
        start->WalkDown(start->project->GetGameObject(), out, mode);
        return;
    }
    std::vector<TQelObjRef> objects;
    start->project->GetObjects(start->table, objects, mode != 0);
    for (TQelObjRef& object : objects) {
        // A one-segment path keeps the table's matching objects as they are.
        if (!start->next) {
            if (start->resultDistance == 0 && start->SegmentMatches(object)) out.push_back(std::move(object));
        } else {
            start->WalkDown(object, out, mode);
        }
    }
}

// Climbs from the owner through the leading backward steps, then walks down from the first segment
// that steps forward. True means that the owner and the parents climbed fit the path, not that
// something was found, which is why HasObjectsFrom looks at the list instead.
bool TQelObjFilter::CollectObjectsFrom(std::vector<TQelObjRef>& out, const TQelObjRef& owner,
                                       int32_t mode) const {
    const TQelObjFilter* segment = GetFirst();
    TQelObjRef current = owner;
    while (segment->SegmentMatches(current)) {
        if (segment->forward) {
            segment->WalkDown(current, out, mode);
            return true;
        }
        current = current.GetParent();
        segment = segment->next.get();
        if (!segment) return true;
    }
    return false;
}

bool TQelObjFilter::HasObjectsFrom(const TQelObjRef& owner) const {
    std::vector<TQelObjRef> found;
    CollectObjectsFrom(found, owner, 0);
    return !found.empty();
}

// Writes the form that InitPathFromString reads. Alternatives are joined with a comma, so a path
// typed with '|' comes back with ','.
void TQelObjFilter::AppendSegmentText(std::string& text) const {
    if (empty) return;
    if (relative) text += '.';
    text += resultDistance < 0 ? "\\\\" : "\\";
    text += TableNameText(GetFirst()->project, table);
    if (!constraints.empty()) {
        text += '(';
        for (size_t i = 0; i < constraints.size(); ++i) {
            const ObjFilterConstraint& constraint = constraints[i];
            if (i > 0) text += andMode == 1 ? '&' : ',';
            text +=
                constraint.parentTable ? std::string("ParentTableID") : "V" + FieldNameText(constraint.field);
            text += constraint.op == 0 ? "=" : "!=";
            switch (constraint.valueType) {
            case ObjFilterConstraint::kBool:
                text += constraint.boolValue ? "true" : "false";
                break;
            case ObjFilterConstraint::kInt:
                text += std::to_string(constraint.intValue);
                break;
            case ObjFilterConstraint::kString:
                text += "'" + constraint.stringValue + "'";
                break;
            case ObjFilterConstraint::kLink:
                if (constraint.linkValue == TObjectId(-1, -1))
                    text += "empty";
                else
                    text += "(" + TableNameText(GetFirst()->project, constraint.linkValue.table) + "," +
                            std::to_string(constraint.linkValue.id) + ")";
                break;
            default:
                break;
            }
        }
        text += ')';
    }
    if (field > 0)
        text += (forward ? "\\V" : "\\..V") + FieldNameText(field);
    else if (next)
        text += "\\!NOLINK!";
}

wxString TQelObjFilter::ToString(const wxString& prefix) const {
    std::string text = prefix.ToUtf8();
    for (const TQelObjFilter* segment = GetFirst(); segment; segment = segment->next.get())
        segment->AppendSegmentText(text);
    return Utf8ToWxString(text);
}

// Compares the text of the whole chains, as ToString starts at the head. Two segments of one chain
// are therefore equal, and the projects are not compared themselves.
bool TQelObjFilter::Equals(const TQelObjFilter& a, const TQelObjFilter& b) {
    return a.ToString() == b.ToString();
}

// The name and the value are taken with their sizes because rapidxml can leave them without a
// terminating zero. Another element, or no open game, gives false and leaves the filter as it was;
// a bad path clears it first.
bool TQelObjFilter::ReadXml(const rapidxml::xml_node<char>& element) {
    if (std::string_view(element.name(), element.name_size()) != "ObjFilter") return false;
    TQuelvarineGame* game = GetEditorGame();
    if (!game) return false;
    return InitPathFromString(game, std::string(element.value(), element.value_size()));
}

void TQelObjFilter::WriteXml(TXMLWriter& writer) const {
    writer.BeginElement(BaseXml::ObjFilter);
    writer.WriteContentAndEndById(BaseXml::ObjFilter, ToString());
}

// Builds the path that leads down to the object through its owners. The chain is collected from
// the object upwards and then read backwards, so the topmost owner becomes the head. An empty
// object or a circular chain gives null.
std::unique_ptr<TQelObjFilter> CreateOwnershipFilter(const TQelObjRef& object) {
    std::vector<TQelObjRef> chain;
    std::unordered_set<const TQuelvarineObject*> seen;
    TQelObjRef current = object;
    while (!current.IsEmpty() && current.GetId().table >= 0) {
        // A corrupt project may hold an ownership cycle.
        if (!seen.insert(current.Get()).second) {
            QEL_LOG(LOG_ERROR, u"%s %s", u"CreateOwnershipFilter", u"The owner chain runs in a circle.");
            return nullptr;
        }
        chain.push_back(current);
        current = current.GetParent();
    }
    // The loop stops at a negative table, and of those only the game object is added, as the head
    // of the path.
    if (!current.IsEmpty() && current.GetId().table == -1) chain.push_back(current);
    if (chain.empty()) return nullptr;
    auto filter = std::make_unique<TQelObjFilter>(chain.back().GetProject(), chain.back().GetId().table);
    // Starts below the head, which the constructor has already set. With a chain of object, owner
    // and game object, i takes the values 1 and 0, so the owner is appended first and the object
    // last.
    for (size_t i = chain.size() - 1; i-- > 0;)
        filter->AppendForward(chain[i].GetParentField(), chain[i].GetId().table);
    return filter;
}
