// Loading an XML project file: the file's text (plain, enciphered, or the chunked compressed
// stream of a packed game member) is read whole, and the XML reader parses it as it reads.
// Between a first and a second pass the text stays in memory.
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
// Reads the file into the process-wide text and checks that it holds an element.
bool DecodeXmlProjectFile(TQedFile& file, const wxString& password);
// Parses and reads the process-wide text into the project and leaves the text in place.
bool ReadDecodedXmlProject(TQuelvarine& project, bool savegame, int32_t rootId, int32_t pass,
                           int32_t* outVersion, TLoadObserver* observer, EventHandler* handler);
// Releases the process-wide text.
void ReleaseXmlProjectFile();
