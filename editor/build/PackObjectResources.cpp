// Packing one object's files by the types of its fields.
#include "editor/build/PackObjectResources.h"

#include <unordered_set>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/model/DataTypeCode.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarine.h"
#include "data/model/ValueOperations.h"
#include "editor/build/BuildContainers.h"
#include "editor/build/BuildProgress.h"
#include "editor/build/ContainerNames.h"
#include "editor/build/PackPicture.h"
#include "editor/build/PackingInputs.h"
#include "editor/build/ReplaceQelPaths.h"
#include "files/TFile.h"
#include "files/TSprite.h"
#include "platform/FileFunctions.h"
#include "platform/PathFunctions.h"
#include "platform/wxFile.h"

namespace {

// Added as they are, never converted.
constexpr int32_t kPlainFileFields[] = {XmlId::ParticleTexture, XmlId::SceneLightMap,
                                        XmlId::GameSavegameScreenshot, XmlId::SceneSavegameScreenshot,
                                        XmlId::GameVideoPauseScreen};
// The build's own settings: never packed, and cleared in the packed game. They name the
// author's folders, which a game's savegames may not (a savegame holding one never loads).
constexpr int32_t kUnpackedFields[] = {
    XmlId::GameComposedFile,      XmlId::GameSceneComposedFile,     XmlId::GameCharacterComposedFile,
    XmlId::GameMovieComposedFile, XmlId::GameInterfaceComposedFile, XmlId::GameGameComposedFile,
    XmlId::GameIconFile};

// N comes from the array itself, so a field can be added to a list without keeping a count.
template <size_t N> bool IsOneOf(const int32_t (&fields)[N], int32_t field) {
    for (int32_t candidate : fields)
        if (candidate == field) return true;
    return false;
}

// Gives a path the spelling used to look it up in packedFiles: "gfx\a.png" is looked up as
// "gfx/a.png".
wxString NormalisedPath(const wxString& path) {
    wxString copy = path;
    for (char16_t& c : copy)
        if (c == u'\\') c = u'/';
    return copy;
}

// The guard before packing a reference. References are rewritten to member names, so one that is
// met again is found here and is not packed a second time.
bool NotYetPacked(const wxString& path, const BuildContainers& containers) {
    return !path.empty() && !containers.packedFiles.count(NormalisedPath(path));
}

// Adds the file as it is; the reference becomes its member name, or is reported missing.
bool AddPlainFile(wxString& path, TComposedFile& container, BuildContainers& containers, int32_t flags) {
    // The path changes only on success, so after a false result the caller still holds the old
    // reference.
    wxString member;
    if (container.AddFile(ToNativePath(path), member, containers.packedFiles, flags)) {
        path = member;
        return true;
    }
    ReportMissingFile(ToNativePath(path));
    return false;
}

// Takes the path by value, so the caller's own path keeps its extension.
wxString WithExtension(wxString path, const wxString& extension) {
    SetFileExtension(path, extension);
    return path;
}

// A skeleton model with its atlas (after a byte 1) as one member, or with its picture
// references rewritten to member names when it has no atlas.
bool PackMergedModel(wxString& path, TComposedFile& container, BuildContainers& containers) {
    // This is the extension given below to a model merged with its atlas, so such a file is not
    // merged again. False tells the caller to leave the reference alone.
    if (path.EndsWith(u".m.json")) return false;
    const wxString native = ToNativePath(path);
    std::string model = ReadFileToString(container.ResolveSourcePath(native).ToUtf8().c_str());
    // An empty text counts as missing, whether or not the file exists.
    if (model.empty()) {
        ReportMissingFile(native);
        return false;
    }
    wxString folder = ExtractDirectory(native);
    if (!folder.empty() && folder.back() == u'\\') folder.pop_back();
    // Either empty or ending in a backslash, so a picture's name can be appended directly:
    // "models\hero.json" gives "models\".
    const wxString prefix = folder.empty() ? wxString() : folder + u"\\";
    wxString mergedName = native;
    const std::string atlas =
        ReadFileToString(container.ResolveSourcePath(WithExtension(native, u"atlas")).ToUtf8().c_str());
    wxString ignored;
    if (!atlas.empty()) {
        // JSON text cannot hold a raw control character, so this byte marks without doubt where
        // the model ends and the atlas begins.
        model.push_back('\x01');
        model += atlas;
        // A page's name runs from the start of its line through ".png". In "\nhero.png" the match
        // is at 5 and the line break at 0, so begin is 1 and the length 5 + 4 - 1 = 8, which gives
        // "hero.png".
        for (size_t at = atlas.find(".png"); at != std::string::npos; at = atlas.find(".png", at + 4)) {
            const size_t lineStart = atlas.rfind('\n', at);
            const size_t begin = lineStart == std::string::npos ? 0 : lineStart + 1;
            // The member name is dropped because the atlas text is stored unchanged and goes on
            // naming its pages as before.
            container.AddFile(ToNativePath(prefix + Utf8ToWxString(atlas.substr(begin, at + 4 - begin))),
                              ignored, containers.packedFiles, 0);
        }
        mergedName = WithExtension(native, u"m.json");
    } else {
        static const std::string kMarker = "\"path\":\"";
        // Finds only this exact spelling, without spaces around the colon. The search goes on from
        // the marker, which lies before the replaced value, so a member name of another length
        // does not upset it.
        for (size_t at = model.find(kMarker); at != std::string::npos; at = model.find(kMarker, at + 1)) {
            const size_t value = at + kMarker.size();
            const size_t close = model.find('"', value + 1);
            if (close == std::string::npos) break;
            wxString member;
            // The model names pictures without folder or extension: "arm" in a model below
            // "models" is looked for as "models\arm.png".
            const wxString picture =
                ToNativePath(prefix + Utf8ToWxString(model.substr(value, close - value)) + u".png");
            if (container.AddFile(picture, member, containers.packedFiles, 0))
                model.replace(value, close - value, member.ToUtf8());
        }
    }
    TMemoryBuffer buffer;
    buffer.Append(model.data(), model.size());
    wxString member;
    // The merged text exists only in memory, so it is handed to containers.Keep and added as data,
    // not as a file on disk.
    container.AddData(containers.Keep(std::move(buffer)), ToNativePath(mergedName), member, 0);
    path = member;
    return true;
}

// The order of the cases matters: those that need no ordinary container return before Obtain is
// called, and the rest choose how to pack by field first and by extension second.
void PackPathField(const TQelObjRef& object, int32_t field, const PackingInputs& inputs) {
    BuildContainers& containers = *inputs.containers;
    wxString path = object.GetPath(field);
    if (!NotYetPacked(path, containers)) return;
    if (field == XmlId::ActionPartPath && object.GetInt(XmlId::ActionPartCommand) == 66 &&
        inputs.rulePath == "\\eActionParts(VActionPartCommand=66)" &&
        inputs.rawPattern.find("c>") != std::string::npos) {
        // This case asks for its container with Replace where the others use Obtain, so it has to
        // return before the general path below.
        TComposedFile& video = containers.Replace(inputs.containerName);
        wxString member;
        if (video.AddFile(ToNativePath(path), member, containers.packedFiles, 0))
            object.SetPath(field, member, 0);
        return;
    }
    if (IsOneOf(kUnpackedFields, field)) {
        object.SetPath(field, wxString(), 0);
        return;
    }
    // Nothing is packed here. The reference only takes the name that PackMergedModel gives a model
    // with an atlas, so "hero.json" becomes "hero.m.json".
    if (field == XmlId::AnimationModelFile) {
        if (!path.EndsWith(u".m.json")) object.SetPath(field, WithExtension(path, u"m.json"), 0);
        return;
    }
    TComposedFile& container = containers.Obtain(inputs.containerName);
    bool changed;
    if (field == XmlId::ObjectModel) {
        // The plain fields are tested before the extension, so that a particle texture or a light
        // map saved as a png is not converted.
        changed = PackMergedModel(path, container, containers);
    } else if (!IsOneOf(kPlainFileFields, field) && IsPicturePath(path)) {
        PackPicture(path, container, containers, inputs.horizontal, inputs.vertical, inputs.convertToWebP,
                    inputs.keepJpeg);
        // PackPicture returns no result. When it stores nothing the path is unchanged, and the
        // same text is written back.
        changed = true;
    } else {
        changed = AddPlainFile(path, container, containers, 0);
    }
    if (changed) object.SetPath(field, path, 0);
}

void PackPathList(const TQelObjRef& object, int32_t field, const PackingInputs& inputs) {
    // Folders whose files the build adds on its own, not files.
    if (field == XmlId::GameAdditionalFolders) return;
    BuildContainers& containers = *inputs.containers;
    TStringList paths;
    object.GetPathList(field, paths);
    for (TUtf8String& entry : paths) {
        wxString path = entry.ToWxString();
        if (!NotYetPacked(path, containers)) continue;
        TComposedFile& container = containers.Obtain(inputs.containerName);
        bool changed;
        // The extension decides first, so pictures in an outfit's list go through PackPicture and
        // only its other files are treated as models.
        if (IsPicturePath(path)) {
            PackPicture(path, container, containers, inputs.horizontal, inputs.vertical, inputs.convertToWebP,
                        inputs.keepJpeg);
            changed = true;
        } else if (field == XmlId::OutfitModelFiles) {
            changed = PackMergedModel(path, container, containers);
        } else {
            changed = AddPlainFile(path, container, containers, 0);
        }
        if (!changed) continue;
        entry.Assign(path);
        // The paths are a local list, so a new member name reaches the object only by writing the
        // list back.
        object.SetPathList(field, paths, 0);
    }
}

// Changes only the sprite passed in. The caller checks NotYetPacked beforehand and stores the
// sprite in its object afterwards.
void PackSprite(TSprite& sprite, const PackingInputs& inputs) {
    wxString path = sprite.GetPathRef().ToWxString();
    TComposedFile& container = inputs.containers->Obtain(inputs.containerName);
    PackPicture(path, container, *inputs.containers, inputs.horizontal, inputs.vertical, inputs.convertToWebP,
                inputs.keepJpeg);
    sprite.SetPath(TUtf8String(path));
}

void PackSpeechFiles(const TQelObjRef& object, int32_t field, const PackingInputs& inputs) {
    BuildContainers& containers = *inputs.containers;
    TTextList* texts = nullptr;
    // Entries are changed in place through this pointer, with no set call after the loop as the
    // path and sprite lists have. The loop also stops at once when the pointer stays null.
    const int32_t count = object.GetTextListRef(field, texts);
    for (int32_t i = 0; i < count && texts; ++i) {
        TextValue& entry = (*texts)[size_t(i)];
        const wxString speech = ToNativePath(entry.sound.ToWxString());
        if (speech.empty() || ExtractFileBaseName(speech).empty() || !NotYetPacked(speech, containers))
            continue;
        // The object's container is the fallback. Only a language found in the table gives the
        // speech a container of its own, with the name expanded from the raw pattern.
        std::string name = inputs.containerName;
        if (inputs.speechByLanguage && inputs.languages) {
            const auto language = inputs.languages->find(entry.language);
            if (language != inputs.languages->end())
                name =
                    ExpandContainerName(inputs.rawPattern, language->second.GetName().CStr(), entry.language);
        }
        TComposedFile& container = containers.Obtain(name);
        // The companion's name is the whole speech name plus ".tsv", so "voice.ogg" has
        // "voice.ogg.tsv" beside it.
        const bool companion = FileExists(container.ResolveSourcePath(speech + u".tsv"));
        wxString member;
        if (container.AddFile(speech, member, containers.packedFiles, companion ? TFile::kWithCompanion : 0))
            entry.sound.Assign(member);
        else
            ReportMissingFile(speech);
    }
}

// Declared ahead because PackFields and PackOwned call each other to walk down the owned objects.
void PackOwned(const TQelObjRef& object, const PackingInputs& inputs,
               std::unordered_set<const void*>& visited);

// Goes through the fields of the object's table and picks the packing by each field's type. An
// object without a project or a data group is passed over.
void PackFields(const TQelObjRef& object, const PackingInputs& inputs,
                std::unordered_set<const void*>& visited) {
    const TQuelvarine* project = object.GetProject();
    const TDataGroup* group = project ? project->GetDataGroup(object.GetId().table) : nullptr;
    if (!group) return;
    BuildContainers& containers = *inputs.containers;
    for (const FieldDescriptor& descriptor : group->GetFields()) {
        const int32_t field = descriptor.GetId();
        const int32_t type = object.GetFieldType(field);
        switch (type) {
        case eDataString:
            // Of the string fields only this one is searched for paths. It is written back only
            // when a path in it was replaced.
            if (field == XmlId::ComponentData) {
                wxString text = object.GetString(field);
                if (ReplaceQelPaths(text, containers.Obtain(inputs.containerName), containers))
                    object.SetString(field, text, 0);
            }
            break;
        case eDataPath:
            PackPathField(object, field, inputs);
            break;
        case eDataSpriteList: {
            TSpriteList sprites;
            object.GetSpriteList(field, sprites);
            for (TSprite& sprite : sprites) {
                if (!NotYetPacked(sprite.GetPathRef().ToWxString(), containers)) continue;
                PackSprite(sprite, inputs);
                // Written back after each packed sprite, because the loop works on a local list.
                object.SetSpriteList(field, sprites, 0);
            }
            break;
        }
        case eDataPathList:
            PackPathList(object, field, inputs);
            break;
        case eDataSprite: {
            TSprite sprite = object.GetSprite(field);
            if (!NotYetPacked(sprite.GetPathRef().ToWxString(), containers)) break;
            PackSprite(sprite, inputs);
            object.SetSprite(field, sprite, 0);
            break;
        }
        case eDataLink: {
            const TQelObjRef linked = object.GetLink(field);
            // A link is followed only when the linked object has this one as its parent. Following
            // others would put the files of objects that belong elsewhere into this object's
            // container.
            if (!linked.IsEmpty() && linked.GetParent() == object) PackOwned(linked, inputs, visited);
            break;
        }
        case eDataLinkList: {
            std::vector<TQelObjRef> linked;
            object.GetLinks(field, 0, linked);
            for (const TQelObjRef& child : linked)
                if (child.GetParent() == object) PackOwned(child, inputs, visited);
            break;
        }
        case eDataTextList:
            PackSpeechFiles(object, field, inputs);
            break;
        default:
            break;
        }
    }
}

// A corrupt project may own an object twice; each is packed once per call.
void PackOwned(const TQelObjRef& object, const PackingInputs& inputs,
               std::unordered_set<const void*>& visited) {
    // Keyed by the object's address, so two references to one object count as the same. This also
    // ends the recursion when ownership runs in a circle.
    if (!visited.insert(object.Get()).second) return;
    PackFields(object, inputs, visited);
}

} // namespace

void PackObjectResources(const TQelObjRef& object, const PackingInputs& inputs) {
    // Lasts for one call only. Between calls it is packedFiles, shared through the containers,
    // that keeps files from being packed again.
    std::unordered_set<const void*> visited;
    PackOwned(object, inputs, visited);
}
