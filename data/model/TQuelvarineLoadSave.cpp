// TQuelvarine: loading a whole project from an XML or binary file, saving it through a
// temporary file and a backup, and writing its document through a project-file writer.
#include "data/model/BinaryProjectFile.h"
#include "data/model/LoadSaveProgressEvent.h"
#include "data/model/TDataGroup.h"
#include "data/model/TObjectLoader.h"
#include "data/model/TQelObjRef.h"
#include "data/model/TQuelvarine.h"
#include "data/model/TQuelvarineObject.h"
#include "data/model/TTable.h"
#include "data/model/XmlProjectFileLoader.h"
#include "files/BaseXmlNames.h"
#include "files/TBufferedProjectFileWriter.h"
#include "files/TQedFile.h"
#include "files/TStopWatch.h"
#include "files/TXMLFileWriter.h"
#include "files/TXMLStringWriter.h"
#include "platform/FileFunctions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"
#include "platform/ShownPath.h"
#include "platform/wxFile.h"

#include <memory>

namespace {

constexpr int32_t kRootProject = 100;

void LogLoadFailure(const wxString& path) {
    QEL_LOG(LOG_ERROR, u"Failed to load qed file %s", ExtractFileBaseName(path));
}

// The file data of one load, decoded once and read by one or two passes.
class DecodedFile {
public:
    DecodedFile(bool binary, int32_t pass) : binary(binary), pass(pass) {}
    ~DecodedFile() {
        if (keep) return;
        if (binary)
            ReleaseBinaryProjectFile();
        else
            ReleaseXmlProjectFile();
    }
    bool Decode(TQedFile& file, const wxString& password) {
        return binary ? DecodeBinaryProjectFile(file) : DecodeXmlProjectFile(file, password);
    }
    bool ReadInto(TQuelvarine& project, bool savegame, int32_t* outVersion, TLoadObserver* observer,
                  EventHandler* handler) {
        if (binary) return ReadDecodedBinaryProject(project, savegame, pass, observer, outVersion, handler);
        return ReadDecodedXmlProject(project, savegame, savegame ? BaseXml::SaveGame : kRootProject, pass,
                                     outVersion, observer, handler);
    }

    // A successful first pass leaves the data for the second.
    void KeepForSecondPass() { keep = true; }

private:
    bool binary;
    int32_t pass;
    bool keep = false;
};

// Whether the file's text starts as an XML document does (after a byte order mark); the read
// position goes back to the start.
bool StartsAsXml(TQedFile& file) {
    uint8_t bytes[4] = {};
    uint32_t got = 0;
    while (got < sizeof bytes && file.Read(bytes + got, 1) == 1)
        ++got;
    file.Seek(0, 0);
    const uint32_t at = got >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF ? 3 : 0;
    return at < got && bytes[at] == '<';
}

} // namespace

bool TQuelvarine::Load(const wxString& path, const wxString& password, bool savegame, int32_t pass,
                       int32_t* outVersion, TLoadObserver* observer, EventHandler* handler) {
    if (pass < 0 || pass > 2) return false;
    auto takePath = [&] {
        if (!path.empty()) projectPath = path;
        fileName = path;
    };
    TStopWatch watch;
    watch.Start();

    // A project load of the editor reads into an empty project of the same schema and takes
    // its content only once all of it was read, so that a file that fails half-way leaves
    // this project as it was.
    std::unique_ptr<TQuelvarine> scratch(pass == 2 && !savegame ? CreateEmptyProject() : nullptr);
    if (!scratch) takePath();
    if (!scratch && pass != 1) {
        if (savegame) {
            ClearAllTables();
        } else {
            ClearAllObjects();
            FreeExtraValues();
            SelectFileVersion(GetCurrentFileVersion());
        }
    }

    TQedFile file;
    bool opened = file.Open(path);
    if (!opened && path == u"game.qeb") opened = file.Open(ToNativePath(u"game.qxx"));
    if (!opened) return false;
    file.DetectBinary();
    file.SetSaveGameMode(savegame);

    // A file named as a binary project that is no XML text is read as one, so that a damaged
    // one is refused for its magic, not as XML that does not begin with "<".
    DecodedFile decoded(file.IsBinary() || (IsBinaryProjectPath(path) && !StartsAsXml(file)), pass);
    if (pass != 1) {
        TObjectLoader::StartRecording();
        if (!decoded.Decode(file, password)) {
            LogLoadFailure(path);
            if (!scratch && !savegame) ClearAllObjects();
            return false;
        }
    }
    TQuelvarine& target = scratch ? *scratch : *this;
    wxString reason;
    const bool read = decoded.ReadInto(target, savegame, outVersion, observer, handler);
    const bool owned = !read || pass == 0 || TObjectLoader::CheckOwnership(reason);
    if (!read || !owned) {
        if (!reason.empty()) QEL_LOG(LOG_ERROR, u"Error reading project file. %s.", reason);
        LogLoadFailure(path);
        // A half-read project must not be taken for the file's content.
        if (!scratch && !savegame) ClearAllObjects();
        return false;
    }
    if (scratch) {
        takePath();
        ClearAllObjects();
        FreeExtraValues();
        AdoptContent(*scratch);
    }
    QEL_LOG(LOG_INFO, u"Serialization finished. Needed time: %ld ms", watch.Time());
    if (pass == 0) {
        decoded.KeepForSecondPass();
        return true;
    }
    watch.Start();
    SetupParents();
    QEL_LOG(LOG_INFO, u"SetupParents finished. Needed time: %ld ms", watch.Time());
    watch.Start();
    SortBackReferences();
    QEL_LOG(LOG_INFO, u"SortLinks finished. Needed time: %ld ms", watch.Time());
    return true;
}

bool TQuelvarine::Save(const wxString& path, EventHandler* handler) {
    const wxString target = ToNativePath(path);
    // Written completely beside the target first, so that a failed save leaves the
    // previous file untouched.
    const wxString temporary = target + u".tmp";
    ClearTemporaryName(temporary);
    if (IsBinaryProjectPath(target)) {
        if (!WriteBinaryProject(*this, target, handler, false, nullptr, temporary) ||
            !ReplaceWithTemporary(target, temporary)) {
            if (FileExists(temporary)) RemoveFile(temporary);
            return false;
        }
        // The project's own binary file holds what the XML file would; the scrambled copy that
        // a build packs is not the project's file and leaves the flag as it was.
        if (!IsScrambledProjectPath(target)) modified = false;
        return true;
    }

    PostProgress(handler, u"ProgressSave", -1, 0);
    // The project is written as the file it becomes; a failed save keeps the file it was.
    const wxString previousFileName = fileName;
    const wxString previousProjectPath = projectPath;
    fileName = path;
    projectPath = path;
    auto fail = [&] {
        if (FileExists(temporary)) RemoveFile(temporary);
        fileName = previousFileName;
        projectPath = previousProjectPath;
        return false;
    };
    if (!FixupLinks()) return fail();
    bool ok = false;
    {
        TXMLFileWriter writer(temporary);
        if (!writer.IsOpened()) {
            QEL_LOG(LOG_ERROR, u"failed to open file '%s' for saving", ToShownPath(temporary));
            return fail();
        }
        writer.SetSaveGameMode(false);
        ok = WriteProject(writer, handler, true);
        ok = writer.Finish() && ok;
    }
    if (!ok || !ReplaceWithTemporary(target, temporary)) return fail();
    SetCurrentDirectoryFromPath(target);
    modified = false;
    return true;
}

wxString TQuelvarine::SaveToString() {
    if (!FixupLinks()) return wxString();
    TXMLStringWriter writer;
    writer.SetSaveGameMode(false);
    if (!WriteProject(writer, nullptr, true) || !writer.Finish()) return wxString();
    const TMemoryBuffer& buffer = writer.GetOutputBuffer();
    wxString text;
    text.AssignUtf8(reinterpret_cast<const char*>(buffer.GetData()), static_cast<int>(buffer.GetSize()));
    return text;
}

bool TQuelvarine::SaveToWriter(TProjectFileWriter& writer) {
    writer.SetSaveGameMode(true);
    const bool written = WriteProject(writer, nullptr, false);
    return writer.Finish() && written;
}

bool TQuelvarine::WriteProject(TProjectFileWriter& writer, EventHandler* handler, bool forceXml) {
    const bool savegame = writer.IsSavegame();
    if (savegame && !forceXml) {
        auto* buffered = dynamic_cast<TBufferedProjectFileWriter*>(&writer);
        return buffered && WriteBinaryProject(*this, buffered->GetWriterFileName(), handler, true, buffered);
    }
    const int32_t rootId = savegame ? BaseXml::SaveGame : kRootProject;
    writer.BeginElement(rootId);
    if (!savegame) {
        writer.WriteIntAttribute(BaseXml::ProjectType, projectType);
        writer.WriteIntAttribute(BaseXml::Revision, revision);
    }
    const int32_t version = GetCurrentFileVersion();
    // Values kept for an older file's layout cannot outlive the change of layout.
    if (GetSelectedFileVersion() != version) FreeExtraValues();
    SelectFileVersion(version);
    writer.SetVersions(version, version);
    writer.WriteIntAttribute(BaseXml::Version, version);
    writer.EndStartTag(true);
    if (!gameObject || !gameGroup) return false;
    const int32_t fileKind = savegame ? 1 : 0;
    PostProgress(handler, u"ProgressSave%s", -1, 1);
    gameGroup->SelectFields(fileKind, false, true);
    if (!gameObject->WriteObject(writer)) return false;
    for (TTable* table : tablesInOrder) {
        PostProgress(handler, u"ProgressSave%s", table->GetTableId(), 1);
        if (TDataGroup* group = table->GetDataGroup()) group->SelectFields(fileKind, false, true);
        if (!table->Write(writer)) return false;
    }
    writer.EndElement(rootId);
    return true;
}
