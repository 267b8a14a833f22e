// The text of standard error kept in a file of the working folder.
#include "graphics/render/StderrLog.h"

#include "platform/wxFile.h"

void WriteStderrLog(std::string text) {
    wxFile file;
    if (!file.Open(u"stderr.log", u"wb")) return;
    file.Write(text.data(), uint32_t(text.size()));
    file.Close();
}
