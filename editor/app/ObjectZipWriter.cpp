/*
 * Gathers the files a set of objects refers to and writes them, with the objects' XML, into one
 * zip. WriteObjectZip passes one path list through CollectObjectFiles for all its objects, so a
 * file that two of them use becomes one member. The members are then added through libzip, which
 * reads their sources at zip_close, so the XML text and the files have to stay in place until
 * then. A file that cannot be added is logged and skipped, while failing to open or close the
 * archive makes the result false.
 */
#include "editor/app/ObjectZipWriter.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineClipboard.h"
#include "data/model/TDataGroup.h"
#include "data/model/TQuelvarineObject.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

namespace {

enum FieldType { kString = 2, kPath = 3, kSpriteList = 7, kPathList = 11, kSprite = 15, kLink = 16, kLinkList = 17, kTextList = 18 };
constexpr int32_t kLuaScriptCommand = 138;

// The vector keeps the order of discovery and the hash set answers whether a path is known. The
// set starts with what the vector already holds, which is what removes repeats across several
// CollectObjectFiles calls on one vector. The vector is held by reference and must outlive this
// object.
class PathSet {
public:
    explicit PathSet(std::vector<wxString>& paths) : paths(paths), seen(paths.begin(), paths.end()) {}
    void Add(wxString path) {
        // Converted before the lookup, so spellings that become the same native path count as one.
        MakeNativePath(path);
        if (seen.insert(path).second) paths.push_back(path);
    }

private:
    std::vector<wxString>& paths;
    std::unordered_set<wxString> seen;
};

// Path fields whose files do not travel with the object: the composed files and the icon.
bool IsExcludedPath(int32_t field) {
    static const int32_t excluded[] = {XmlId::GameComposedFile,          XmlId::GameSceneComposedFile,
                                       XmlId::GameCharacterComposedFile, XmlId::GameMovieComposedFile,
                                       XmlId::GameInterfaceComposedFile, XmlId::GameGameComposedFile,
                                       XmlId::GameIconFile};
    return std::find(std::begin(excluded), std::end(excluded), field) != std::end(excluded);
}

// String fields worth scanning for "qelpath:" marks. An action part's string counts only when its
// command is the Lua script one; for other commands the same field is plain text.
bool HoldsFileReferences(const TQelObjRef& object, int32_t field) {
    switch (field) {
    case XmlId::ScriptScript:
    case XmlId::ParticleContainerSettings:
    case XmlId::AudioBusSettings:
    case XmlId::ComponentData:
        return true;
    case XmlId::ActionPartString:
        return object.GetInt(XmlId::ActionPartCommand) == kLuaScriptCommand;
    default:
        return false;
    }
}

// Each "qelpath:" with a character before it: the path runs to that character's next
// occurrence, or to the end of the text.
void CollectQelPaths(const wxString& text, PathSet& set) {
    static const wxString marker = u"qelpath:";
    for (size_t from = 0; from + marker.size() <= text.size();) {
        const size_t at = text.find(marker, from);
        if (at == wxString::npos) return;
        // Moves one past the marker's start, so the next search cannot find the same marker again.
        // In "qelpath:img/a.png" with its quotes, the marker is at 1, the path starts at 9, the
        // closing quote is at 18, and img/a.png is added.
        from = at + 1;
        // A marker at the very start has no character before it that could tell where the path
        // ends.
        if (at == 0) continue;
        const size_t start = at + marker.size();
        if (start >= text.size()) continue;
        const size_t end = text.find(text[at - 1], start);
        const wxString path = text.substr(start, end == wxString::npos ? wxString::npos : end - start);
        if (!path.empty()) set.Add(path);
    }
}

// Walks the object's fields by type and descends into linked objects. An unset object, or one
// without a data group, adds nothing.
void Collect(const TQelObjRef& object, PathSet& set) {
    const TDataGroup* group = object.IsSet() ? object->GetDataGroup() : nullptr;
    if (!group) return;
    for (const FieldDescriptor& field : group->GetFields()) {
        // Fields without storage in this project's version hold nothing.
        if (field.GetOffset() < 0) continue;
        const int32_t id = field.GetId();
        switch (field.GetType()) {
        case kString:
            if (HoldsFileReferences(object, id)) CollectQelPaths(object.GetString(id), set);
            break;
        case kPath:
            if (!IsExcludedPath(id)) set.Add(object.GetPath(id));
            break;
        case kSpriteList: {
            TSpriteList sprites;
            object.GetSpriteList(id, sprites);
            for (const TSprite& sprite : sprites)
                set.Add(sprite.GetPath());
            break;
        }
        case kPathList: {
            TStringList list;
            object.GetPathList(id, list);
            for (const TUtf8String& path : list)
                set.Add(path.ToWxString());
            break;
        }
        case kSprite:
            set.Add(object.GetSprite(id).GetPath());
            break;
        case kLink: {
            const TQelObjRef linked = object.GetLink(id);
            // Only an object whose parent is this one is entered. A link to an object elsewhere in
            // the project adds none of that object's files, and a link back up to the parent
            // cannot send the recursion round in circles.
            if (!linked.IsEmpty() && linked.GetParent() == object) Collect(linked, set);
            break;
        }
        case kLinkList: {
            std::vector<TQelObjRef> linked;
            object.GetLinks(id, 1, linked);
            for (const TQelObjRef& child : linked)
                if (!child.IsEmpty() && child.GetParent() == object) Collect(child, set);
            break;
        }
        case kTextList: {
            TTextList texts;
            object.GetTextList(id, texts);
            // The sound path is taken from every entry, not just from the current language. An
            // empty path that gets into the list is skipped when the zip is written.
            for (const TextValue& text : texts)
                set.Add(text.sound.ToWxString());
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void CollectObjectFiles(const TQelObjRef& object, std::vector<wxString>& paths) {
    PathSet set(paths);
    Collect(object, set);
}

bool WriteObjectZip(const wxString& zipPath, const std::vector<TQelObjRef>& objects) {
    std::vector<wxString> paths;
    for (const TQelObjRef& object : objects)
        CollectObjectFiles(object, paths);
    TQuelvarineClipboard clipboard;
    clipboard.CopyObjects(objects);
    const std::string text = clipboard.SaveToString().ToUtf8();
    const std::string osZip = ToOsPath(zipPath);
    if (FileExists(zipPath)) std::remove(osZip.c_str());
    int error = 0;
    zip_t* archive = zip_open(osZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    // Without an archive there is no handle to ask for a message, so the text is built from the
    // error code, and that error object has to be released again.
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        QEL_LOG(LOG_ERROR, u"Could not create the zip \"%s\": %s", ToShownPath(zipPath),
                Utf8ToWxString(zip_error_strerror(&reason)));
        zip_error_fini(&reason);
        return false;
    }
    // The buffer is read at zip_close; the text lives until then.
    zip_source_t* source = zip_source_buffer(archive, text.data(), text.size(), 0);
    if (!source) {
        QEL_LOG(LOG_ERROR, u"error adding file: tmpl.xml");
    } else if (zip_file_add(archive, "tmpl.xml", source, 0) < 0) {
        // libzip takes over a source once zip_file_add succeeds; after a failure it still belongs
        // to the caller and is freed here.
        zip_source_free(source);
        QEL_LOG(LOG_ERROR, u"error adding file: %s", Utf8ToWxString(zip_strerror(archive)));
    }
    for (const wxString& path : paths) {
        if (path.empty()) continue;
        const std::string name = path.ToUtf8();
        // A missing file would fail the whole archive at zip_close.
        if (!FileExists(path)) {
            QEL_LOG(LOG_ERROR, u"error adding file: %s", ToShownPath(path));
            continue;
        }
        // Start 0 and length -1 take the file from its beginning to its end. The member keeps the
        // stored path as its name, while the file is opened by its system path.
        zip_source_t* file = zip_source_file(archive, ToOsPath(path).c_str(), 0, -1);
        if (!file || zip_file_add(archive, name.c_str(), file, 0) < 0) {
            if (file) zip_source_free(file);
            QEL_LOG(LOG_ERROR, u"error adding file: %s", Utf8ToWxString(zip_strerror(archive)));
        }
    }
    if (zip_close(archive) < 0) {
        QEL_LOG(LOG_ERROR, u"Could not write the zip \"%s\": %s", ToShownPath(zipPath),
                Utf8ToWxString(zip_strerror(archive)));
        // A failed zip_close leaves the archive allocated; zip_discard releases it without
        // writing. It comes after the log line because the error text belongs to the archive.
        zip_discard(archive);
        return false;
    }
    return true;
}
