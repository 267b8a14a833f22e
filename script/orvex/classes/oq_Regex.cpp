#include "script/orvex/classes/oq_Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdio>
#include <cstring>
#include <new>

#include "script/orvex/compiler/ClassDef.h"
#include "script/orvex/compiler/RuntimeTypeRecords.h"
#include "script/orvex/compiler/ScriptObjectRefs.h"
#include "script/orvex/runtime/CommonArrayClasses.h"
#include "script/orvex/runtime/NativeMembers.h"
#include "script/orvex/runtime/NativeRecords.h"
#include "script/orvex/runtime/RangeBounds.h"
#include "script/orvex/runtime/ScriptFailure.h"
#include "script/orvex/runtime/ScriptObjectNew.h"

namespace {

constexpr uint32_t RegexDepthLimit = 3500;

// One match context for every search, as its limit is the same for all.
pcre2_match_context* RegexMatchContext() {
    static pcre2_match_context* const context = pcre2_match_context_create(nullptr);
    return context;
}

void DestroyRegex(void* object, int32_t) {
    auto* self = static_cast<oq_Regex*>(object);
    pcre2_code_free(static_cast<pcre2_code*>(self->pattern));
    self->mapped.Clear();
    self->~oq_Regex();
}

const TypeLocator RegexLocator{0, 0, 0, nullptr, nullptr, 0, nullptr};
void* const RegexSlots[2] = {const_cast<TypeLocator*>(&RegexLocator), reinterpret_cast<void*>(&DestroyRegex)};

oq_Regex* CheckedRegex(oq_Regex* self) {
    if (!self) nullcheck_fail();
    return self;
}

std::string_view RegexTextOf(const ScriptString* text) {
    return text ? text->View() : std::string_view();
}

int32_t SubjectLength(const oq_Regex* self) {
    return static_cast<int32_t>(self->subject.size());
}

// The length of the UTF-8 character that starts at the position (1 for a stray byte), never past
// the text's end.
int32_t CharacterLength(const std::string& text, int32_t at) {
    const auto lead = static_cast<unsigned char>(text[static_cast<size_t>(at)]);
    const int32_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const int32_t left = static_cast<int32_t>(text.size()) - at;
    return length < left ? length : left;
}

bool RegexSearch(oq_Regex* self, std::string_view text) {
    if (self->subject != text) {
        self->subject.assign(text);
        self->position = 0;
        self->subjectChecked = false;
    }
    if (self->position >= SubjectLength(self)) return false;
    auto* code = static_cast<pcre2_code*>(self->pattern);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!data) return false;
    const int found = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(self->subject.data()), self->subject.size(),
                                  static_cast<PCRE2_SIZE>(self->position),
                                  self->subjectChecked ? PCRE2_NO_UTF_CHECK : 0, data, RegexMatchContext());
    // Checked once per subject: skipping the check on bytes that are no UTF-8 is undefined.
    if (found >= 0 || found == PCRE2_ERROR_NOMATCH) self->subjectChecked = true;
    if (found < 0) {
        pcre2_match_data_free(data);
        return false;
    }
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data);
    const uint32_t pairs = pcre2_get_ovector_count(data);
    for (int32_t g = 0; g < self->groupCount; ++g) {
        const bool set = static_cast<uint32_t>(g) < pairs && g < found && vector[2 * g] != PCRE2_UNSET;
        self->offsets[2 * static_cast<size_t>(g)] = set ? static_cast<int32_t>(vector[2 * g]) : -1;
        self->offsets[2 * static_cast<size_t>(g) + 1] = set ? static_cast<int32_t>(vector[2 * g + 1]) : -1;
    }
    pcre2_match_data_free(data);
    const int32_t end = self->offsets[1];
    // An empty match would be found again at the same place: the next search starts one character on.
    self->position = end > self->offsets[0] || end >= SubjectLength(self)
                         ? end
                         : end + CharacterLength(self->subject, end);
    return true;
}

// A walk over all matches starts at the text's beginning.
void RegexRestart(oq_Regex* self, std::string_view text) {
    if (self->subject != text) {
        self->subject.assign(text);
        self->subjectChecked = false;
    }
    self->position = 0;
}

// The group's bytes within the subject; false for one outside the groups or not taking part.
bool GroupSpan(const oq_Regex* self, int32_t index, int32_t& start, int32_t& end) {
    if (index < 0 || index >= self->groupCount) return false;
    start = self->offsets[2 * static_cast<size_t>(index)];
    end = self->offsets[2 * static_cast<size_t>(index) + 1];
    return start >= 0 && end >= start && end <= SubjectLength(self);
}

std::string_view GroupView(const oq_Regex* self, int32_t index) {
    int32_t start, end;
    if (!GroupSpan(self, index, start, end)) return {};
    return std::string_view(self->subject).substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
}

void RegexAfterMatch(oq_Regex* self, RangeValue* result) {
    const int32_t end = CheckedRegex(self)->offsets[1];
    *result = end == -1 ? RangeValue{-1, -1, 1, 0} : RangeValue{end, SubjectLength(self) - 1, 1, 0};
}

void RegexBeforeMatchText(oq_Regex* self, ScriptString* result) {
    const int32_t start = CheckedRegex(self)->offsets[0];
    if (start < 0) return result->Clear();
    result->Set(std::string_view(self->subject).substr(0, static_cast<size_t>(start)));
}

void RegexAfterMatchText(oq_Regex* self, ScriptString* result) {
    const int32_t end = CheckedRegex(self)->offsets[1];
    if (end < 0 || end > SubjectLength(self)) return result->Clear();
    result->Set(std::string_view(self->subject).substr(static_cast<size_t>(end)));
}

// Each "$d" inserts group d, or the whole match for a d not below the group count.
void AppendExpanded(oq_Regex* self, std::string_view replace) {
    for (size_t i = 0; i < replace.size(); ++i) {
        if (replace[i] != '$') {
            self->built += replace[i];
        } else if (i + 1 == replace.size()) {
            self->built += '$';
        } else if (replace[i + 1] >= '0' && replace[i + 1] <= '9') {
            const int32_t group = replace[++i] - '0';
            self->built += GroupView(self, group < self->groupCount ? group : 0);
        } else {
            self->built += '$';
            self->built += replace[++i];
        }
    }
}

// The pieces between the matches of a walk over the text: before each match from the last
// match's end, then the rest after the last match. Callbacks may search with this regex, so
// nothing here lives across them but the object itself.
template <class Step> void EachMatch(oq_Regex* self, std::string_view text, Step step) {
    RegexRestart(self, text);
    int32_t last = 0;
    while (RegexSearch(self, self->subject)) {
        step(last, self->offsets[0]);
        last = self->offsets[1];
    }
    step(last, -1);
}

std::string_view SubjectPiece(const oq_Regex* self, int32_t from, int32_t to) {
    const int32_t length = SubjectLength(self);
    if (to < 0 || to > length) to = length;
    if (from < 0 || from > to) return {};
    return std::string_view(self->subject).substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

using MatchCallback = void (*)(void* closure, oq_Regex* regex);
using MapCallback = void (*)(void* closure, ScriptString* result, oq_Regex* regex);

template <class F> F ClosureCall(void* closure) {
    void* const* table;
    std::memcpy(&table, closure, sizeof table);
    return reinterpret_cast<F>(table[1]);
}

void RegexMatchAll(oq_Regex* self, const ScriptString* text, void* callback) {
    CheckedRegex(self);
    if (!callback) nullcheck_fail();
    const MatchCallback call = ClosureCall<MatchCallback>(callback);
    RegexRestart(self, RegexTextOf(text));
    while (RegexSearch(self, self->subject))
        call(callback, self);
}

constexpr int32_t kRxString = 0, kRxVoid = 3, kRxInt = 7, kRxRange = 8, kRxStrings = 9, kRxRegex = 41,
                  kRxMatchCallback = 42, kRxMapCallback = 43;
const NativeParam RegexSelf[] = {{"this", kRxRegex}, {nullptr, 0}};
const NativeParam RegexText[] = {{"this", kRxRegex}, {"text", kRxString}, {nullptr, 0}};
const NativeParam RegexIndex[] = {{"this", kRxRegex}, {"index", kRxInt}, {nullptr, 0}};
const NativeParam RegexMatchAllParams[] = {{"this", kRxRegex}, {"text", kRxString}, {"callback", kRxMatchCallback},
                                           {nullptr, 0}};
const NativeParam RegexReplaceParams[] = {{"this", kRxRegex}, {"text", kRxString}, {"replace", kRxString},
                                          {nullptr, 0}};
const NativeParam RegexMapParams[] = {{"this", kRxRegex}, {"text", kRxString}, {"replace", kRxMapCallback},
                                      {nullptr, 0}};
const char* const RegexTextNames[] = {"this", "text"};
const char* const RegexIndexNames[] = {"this", "index"};
const char* const RegexMatchAllNames[] = {"this", "text", "callback"};
const char* const RegexReplaceNames[] = {"this", "text", "replace"};

// clang-format off
const NativeMethodRecord RegexMethods[] = {
    {"Match", 1, NativeCode(&RegexMatch), 6, RegexText, 0, RegexTextNames},
    {"BeforeMatch", 1, NativeCode(&RegexBeforeMatch), kRxRange, RegexSelf, 0, nullptr},
    {"AfterMatch", 1, NativeCode(&RegexAfterMatch), kRxRange, RegexSelf, 0, nullptr},
    {"Group", 1, NativeCode(&RegexGroup), kRxRange, RegexIndex, 0, RegexIndexNames},
    {"BeforeMatchText", 1, NativeCode(&RegexBeforeMatchText), kRxString, RegexSelf, 0, nullptr},
    {"AfterMatchText", 1, NativeCode(&RegexAfterMatchText), kRxString, RegexSelf, 0, nullptr},
    {"GroupText", 1, NativeCode(&RegexGroupText), kRxString, RegexIndex, 0, RegexIndexNames},
    {"MatchAll", 1, NativeCode(&RegexMatchAll), kRxVoid, RegexMatchAllParams, 0, RegexMatchAllNames},
    {"Replace", 1, NativeCode(&RegexReplace), kRxString, RegexReplaceParams, 0, RegexReplaceNames},
    {"Map", 1, NativeCode(&RegexMap), kRxString, RegexMapParams, 0, RegexReplaceNames},
    {"Split", 1, NativeCode(&RegexSplit), kRxStrings, RegexText, 0, RegexTextNames},
    {nullptr, 0, 0, 0, nullptr, 0, nullptr},
};
// clang-format on

} // namespace

oq_Regex* RegexCompile(std::string_view pattern, std::string_view options, char (&error)[RegexErrorSize]) {
    error[0] = 0;
    for (char letter : options)
        if (letter == 0 || std::strchr("gimsu", letter) == nullptr) return nullptr;
    int code = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* compiled = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), PCRE2_UTF,
                                         &code, &offset, nullptr);
    if (!compiled) {
        PCRE2_UCHAR text[256];
        pcre2_get_error_message(code, text, sizeof text);
        std::snprintf(error, sizeof error, "regex compile fail at %d: %s", static_cast<int>(offset),
                      reinterpret_cast<const char*>(text));
        return nullptr;
    }
    uint32_t captures = 0;
    pcre2_pattern_info(compiled, PCRE2_INFO_CAPTURECOUNT, &captures);
    pcre2_set_depth_limit(RegexMatchContext(), RegexDepthLimit);
    auto* self = new (ScriptObjectNew(sizeof(oq_Regex))) oq_Regex{RegexSlots + 1, 1, {}, compiled, {}, 0, 0, false, {}, {}};
    self->groupCount = static_cast<int32_t>(captures) + 1;
    self->offsets.assign(2 * static_cast<size_t>(self->groupCount), 0);
    return self;
}

// The failure leaves through the guard: nothing with a destructor may be alive then.
oq_Regex* RegexNew(const ScriptString* regex, const ScriptString* options) {
    char error[RegexErrorSize];
    oq_Regex* self = RegexCompile(RegexTextOf(regex), RegexTextOf(options), error);
    if (!self && error[0]) ScriptFail(error);
    return self;
}

void RegexBeforeMatch(oq_Regex* self, RangeValue* result) {
    const int32_t start = CheckedRegex(self)->offsets[0];
    *result = start == -1 ? RangeValue{-1, -1, 1, 0} : RangeValue{0, start - 1, 1, 0};
}

bool RegexMatch(oq_Regex* self, const ScriptString* text) {
    return RegexSearch(CheckedRegex(self), RegexTextOf(text));
}

void RegexGroupText(oq_Regex* self, ScriptString* result, int32_t index) {
    result->Set(GroupView(CheckedRegex(self), index));
}

void RegexGroup(oq_Regex* self, RangeValue* result, int32_t index) {
    int32_t start, end;
    *result = GroupSpan(CheckedRegex(self), index, start, end) ? RangeValue{start, end - 1, 1, 0} : RangeValue{-1, -1, 1, 0};
}

void RegexReplace(oq_Regex* self, ScriptString* result, const ScriptString* text, const ScriptString* replace) {
    CheckedRegex(self);
    const std::string_view with = RegexTextOf(replace);
    const bool expand = with.find('$') != std::string_view::npos;
    self->built.clear();
    EachMatch(self, RegexTextOf(text), [self, with, expand](int32_t last, int32_t start) {
        self->built += SubjectPiece(self, last, start);
        if (start < 0) return;
        if (expand)
            AppendExpanded(self, with);
        else
            self->built += with;
    });
    result->Set(self->built);
    self->built.clear();
}

void RegexMap(oq_Regex* self, ScriptString* result, const ScriptString* text, void* callback) {
    CheckedRegex(self);
    if (!callback) nullcheck_fail();
    const MapCallback call = ClosureCall<MapCallback>(callback);
    self->built.clear();
    EachMatch(self, RegexTextOf(text), [self, call, callback](int32_t last, int32_t start) {
        self->built += SubjectPiece(self, last, start);
        if (start < 0) return;
        self->mapped.Clear();
        call(callback, &self->mapped, self);
        self->built += self->mapped.View();
        self->mapped.Clear();
    });
    result->Set(self->built);
    self->built.clear();
}

void* RegexSplit(oq_Regex* self, const ScriptString* text) {
    CheckedRegex(self);
    std::vector<std::pair<int32_t, int32_t>> pieces;
    EachMatch(self, RegexTextOf(text), [&pieces](int32_t last, int32_t start) { pieces.emplace_back(last, start); });
    void* array = ScriptArrayNew(CommonArrayClass(CommonElement::String), static_cast<int64_t>(pieces.size()),
                                 sizeof(ScriptString));
    auto* elements = reinterpret_cast<ScriptString*>(static_cast<char*>(array) + ArrayElementsOffset);
    for (size_t i = 0; i < pieces.size(); ++i)
        elements[i].Set(SubjectPiece(self, pieces[i].first, pieces[i].second));
    return array;
}

void AddRegexMembers(ClassDef& cls) {
    DeclareNativeRecords(cls, RegexMethods, nullptr, nullptr);
    const bpType string(TypeKind::String);
    AddNativeConstructor(cls, NativeCode(&RegexNew), bpType(TypeKind::Class, false, cls.symbol), {string, string});
}
