#include "editor/objects/FoldedProjectTexts.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "data/game/GameTableIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/FieldDescriptor.h"
#include "data/model/ProjectChangeCount.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "script/commands/ProjectAccessLock.h"

namespace {

// Bytes kept free after the texts of an object read again that grew.
constexpr size_t kGrowthRoom = 64;

// Elements first to end of the list replaced by the others, in place when they are as many.
template <class T>
void FoldedProjectTextsReplace(std::vector<T>& list, size_t first, size_t end, const std::vector<T>& others) {
    const auto at = [&](size_t position) { return list.begin() + std::ptrdiff_t(position); };
    if (end - first == others.size()) {
        std::copy(others.begin(), others.end(), at(first));
        return;
    }
    list.erase(at(first), at(end));
    list.insert(at(first), others.begin(), others.end());
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

std::string Folded(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), LowerAscii);
    return folded;
}

// The objects of table position t: -1 the game object alone.
std::vector<TQelObjRef> ObjectsOfPosition(TQuelvarine& project, int32_t position) {
    const ProjectReadScope reading;
    std::vector<TQelObjRef> objects;
    if (position < 0)
        objects.push_back(project.GetGameObject());
    else if (project.GetTable(position))
        project.GetObjects(position, objects, true);
    return objects;
}

} // namespace

bool FoldedProjectTexts::Update(TQuelvarine& source, const std::function<bool()>& cancelled) {
    const uint64_t changes = GetProjectChangeCount();
    if (complete && project == &source && projectInstance == source.GetInstanceNumber()) {
        if (changeCount == changes) return true;
        if (ReadChangedObjects(source, changes)) {
            changeCount = changes;
            return true;
        }
    }
    // The buffers keep their room: the project is read again at about its old size.
    complete = false;
    texts.clear();
    textEnds.clear();
    textSources.clear();
    sources.clear();
    read.clear();
    readAt.clear();
    for (int32_t position = -1; position < TableId::kGameTableCount; ++position) {
        std::vector<TQelObjRef> objects = ObjectsOfPosition(source, position);
        bool stop = false;
        for (TQelObjRef& object : objects) {
            const ProjectReadScope reading;
            if (object.IsSet() && !object.IsEmpty() && object->GetDataGroup()) {
                readAt[object.GetId().ToPacked()] = read.size();
                read.push_back({object.GetId(), sources.size()});
                ReadObject(object);
            }
            if ((stop = cancelled && cancelled())) break;
        }
        // Handles are let go where the main thread cannot be deleting their objects.
        const ProjectReadScope reading;
        objects.clear();
        if (stop) return false;
    }
    project = &source;
    projectInstance = source.GetInstanceNumber();
    changeCount = changes;
    complete = true;
    return true;
}

bool FoldedProjectTexts::ReadChangedObjects(TQuelvarine& source, uint64_t changes) {
    if (changes - changeCount > kRecordedProjectChanges) return false;
    std::vector<size_t> changed;
    for (uint64_t count = changeCount + 1; count <= changes; ++count) {
        ProjectChange change;
        if (!FindProjectChange(count, change) || !change.project) return false;
        if (change.project != &source) continue;
        const auto found = readAt.find(change.object.ToPacked());
        if (found == readAt.end()) return false;
        changed.push_back(found->second);
    }
    std::sort(changed.begin(), changed.end());
    changed.erase(std::unique(changed.begin(), changed.end()), changed.end());
    for (size_t k : changed)
        if (!ReadAgain(source, k)) return false;
    return true;
}

bool FoldedProjectTexts::ReadAgain(TQuelvarine& source, size_t k) {
    FoldedProjectTexts fresh;
    {
        const ProjectReadScope reading;
        TQelObjRef object;
        if (!source.GetObject(read[k].object, object) || !object.IsSet() || object.IsEmpty() ||
            !object->GetDataGroup())
            return false;
        fresh.ReadObject(object);
        object.Reset();
    }
    // The object's sources, texts and bytes, replaced by the fresh ones; the indexes after them follow.
    const size_t firstSource = read[k].firstSource;
    const size_t endSource = k + 1 < read.size() ? read[k + 1].firstSource : sources.size();
    const auto firstText = size_t(std::lower_bound(textSources.begin(), textSources.end(), firstSource) -
                                  textSources.begin());
    const auto endText =
        size_t(std::lower_bound(textSources.begin(), textSources.end(), endSource) - textSources.begin());
    const size_t firstByte = firstText == 0 ? 0 : textEnds[firstText - 1] + 1;
    // The texts after those of an object that shrank stay where they are, behind zero bytes that
    // no word matches; one that grows takes some more room, so that edits back and forth stay in
    // place. Otherwise the texts after it move, a whole buffer's length for the first object.
    size_t endByte = endText == firstText ? firstByte : textEnds[endText - 1] + 1;
    while (endByte < texts.size() && texts[endByte] == '\0')
        ++endByte;
    const size_t room = endByte - firstByte;
    if (fresh.texts.size() > room) fresh.texts.resize(fresh.texts.size() + kGrowthRoom, '\0');
    const auto sourceShift = std::ptrdiff_t(fresh.sources.size()) - std::ptrdiff_t(endSource - firstSource);
    const auto byteShift = fresh.texts.size() > room ? std::ptrdiff_t(fresh.texts.size() - room) : 0;
    if (byteShift == 0) fresh.texts.resize(room, '\0');
    texts.replace(firstByte, room, fresh.texts);
    for (size_t& end : fresh.textEnds)
        end += firstByte;
    for (size_t& index : fresh.textSources)
        index += firstSource;
    FoldedProjectTextsReplace(textEnds, firstText, endText, fresh.textEnds);
    FoldedProjectTextsReplace(textSources, firstText, endText, fresh.textSources);
    FoldedProjectTextsReplace(sources, firstSource, endSource, fresh.sources);
    if (byteShift == 0 && sourceShift == 0) return true;
    for (size_t t = firstText + fresh.textEnds.size(); t < textEnds.size(); ++t) {
        textEnds[t] = size_t(std::ptrdiff_t(textEnds[t]) + byteShift);
        textSources[t] = size_t(std::ptrdiff_t(textSources[t]) + sourceShift);
    }
    for (size_t j = k + 1; j < read.size(); ++j)
        read[j].firstSource = size_t(std::ptrdiff_t(read[j].firstSource) + sourceShift);
    return true;
}

void FoldedProjectTexts::AddTexts(std::initializer_list<const char*> sourceTexts, const Source& source) {
    bool added = false;
    for (const char* text : sourceTexts) {
        const size_t length = std::strlen(text);
        if (length == 0) continue;
        if (!added) sources.push_back(source);
        added = true;
        const size_t start = texts.size();
        texts.resize(start + length + 1);
        std::transform(text, text + length, texts.begin() + std::ptrdiff_t(start), LowerAscii);
        texts.back() = '\0';
        textEnds.push_back(texts.size() - 1);
        textSources.push_back(sources.size() - 1);
    }
}

void FoldedProjectTexts::ReadObject(const TQelObjRef& object) {
    const TObjectId& id = object.GetId();
    const char* name = object.GetName().CStr();
    // A text's name that holds its id is no text of the project's own.
    if (!(id.table == TableId::Texts && Folded(name).find("id:") != std::string::npos))
        AddTexts({name}, {id, -2, -1});
    for (const FieldDescriptor& field : object->GetDataGroup()->GetFields()) {
        if (field.offset < 0) continue;
        switch (field.type) {
        case eDataString:
        case eDataPath:
            AddTexts({object.GetUtf8String(field.id).CStr()}, {id, field.id, -1});
            break;
        case eDataSprite:
            AddTexts({object.GetSprite(field.id).GetPathRef().CStr()}, {id, field.id, -1});
            break;
        case eDataSpriteList: {
            TSpriteList sprites;
            object.GetSpriteList(field.id, sprites);
            for (size_t i = 0; i < sprites.size(); ++i)
                AddTexts({sprites[i].GetPathRef().CStr()}, {id, field.id, int32_t(i)});
            break;
        }
        case eDataTextList: {
            TTextList* entries = nullptr;
            object.GetTextListRef(field.id, entries);
            if (!entries) break;
            for (const TextValue& entry : *entries)
                AddTexts({entry.text.CStr(), entry.sound.CStr()}, {id, field.id, -1});
            break;
        }
        default:
            break;
        }
    }
}

std::vector<FoldedProjectTexts::Source>
FoldedProjectTexts::Find(const std::vector<std::string>& words) const {
    std::vector<Source> found;
    std::vector<std::string> folded;
    for (const std::string& word : words) {
        // No text holds a zero byte: the texts end at their first one.
        if (word.empty() || word.find('\0') != std::string::npos) return found;
        folded.push_back(Folded(word));
    }
    if (folded.empty()) return found;
    // The longest word is the rarest guess: the scan looks for it, then checks the others in
    // the text where it was found.
    const std::string& lead =
        *std::max_element(folded.begin(), folded.end(),
                          [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    size_t lastSource = SIZE_MAX;
    size_t at = 0;
    while (at < texts.size()) {
        const void* hit = memmem(texts.data() + at, texts.size() - at, lead.data(), lead.size());
        if (!hit) break;
        const size_t position = size_t(static_cast<const char*>(hit) - texts.data());
        const size_t text =
            size_t(std::upper_bound(textEnds.begin(), textEnds.end(), position) - textEnds.begin());
        const size_t start = text == 0 ? 0 : textEnds[text - 1] + 1;
        const std::string_view whole(texts.data() + start, textEnds[text] - start);
        const bool all = std::all_of(folded.begin(), folded.end(), [&](const std::string& word) {
            return whole.find(word) != std::string_view::npos;
        });
        if (all && textSources[text] != lastSource) {
            lastSource = textSources[text];
            found.push_back(sources[lastSource]);
        }
        at = textEnds[text] + 1;
    }
    return found;
}
