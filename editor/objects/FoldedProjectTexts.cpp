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
    if (complete && project == &source && projectInstance == source.GetInstanceNumber() &&
        changeCount == changes)
        return true;
    // The buffers keep their room: the project is read again at about its old size.
    complete = false;
    texts.clear();
    textEnds.clear();
    textSources.clear();
    sources.clear();
    for (int32_t position = -1; position < TableId::kGameTableCount; ++position) {
        std::vector<TQelObjRef> objects = ObjectsOfPosition(source, position);
        bool stop = false;
        for (TQelObjRef& object : objects) {
            const ProjectReadScope reading;
            if (object.IsSet() && !object.IsEmpty() && object->GetDataGroup()) ReadObject(object);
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
