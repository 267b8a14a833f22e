// Loading an XML project file: the file's text (plain, enciphered, or the chunked compressed
// stream of a packed game member) is read whole, parsed in place and handed to the XML
// reader. Between a first and a second pass the text and the document stay in memory.
#pragma once

#include <cstdint>

#include "files/XmlText.h"
#include "platform/wxString.h"

class EventHandler;
class TLoadObserver;
class TQedFile;
class TQuelvarine;

// The most text a project file may decode to.
constexpr uint64_t kMaxProjectTextSize = uint64_t(1) << 30;

// Decodes the chunked stream from the file's position into text (appended); false with the
// stream's message logged when it is corrupt.
bool ReadChunkedStream(TQedFile& file, const wxString& password, XmlText& text);

bool LoadXmlProjectFile(TQuelvarine& project, TQedFile& file, const wxString& password, int32_t rootId,
                        int32_t pass, int32_t* outVersion, TLoadObserver* observer, EventHandler* handler);

// The two stages of a load, for a load whose passes read one document.
// Reads and parses the file into the process-wide document.
bool DecodeXmlProjectFile(TQedFile& file, const wxString& password);
// Walks the process-wide document into the project and leaves the document in place.
bool ReadDecodedXmlProject(TQuelvarine& project, bool savegame, int32_t rootId, int32_t pass,
                           int32_t* outVersion, TLoadObserver* observer, EventHandler* handler);
// Releases the process-wide text and document.
void ReleaseXmlProjectFile();
