// Loader-mode attachments: one picture record per region or mesh.
#include "graphics/bones/VAttachmentLoader.h"

#include "files/TSprite.h"
#include "graphics/bones/BonesPicture.h"

namespace {

// Builds region and mesh attachments that each carry a picture record of their own. Both overrides
// go through MakeWithPicture, which asks PicturePath for the file name, wraps a sprite of it in a
// record and hands that record to the attachment. The skin and sequence arguments are ignored.
bool EndsWithSeparator(const wxString& path) {
    return !path.empty() && (path.back() == u'\\' || path.back() == u'/');
}

// Adds a separator only between two non-empty parts: "a" and "b" give "a\b", "a/" and "b" give
// "a/b", and an empty part leaves the path as it was.
void AppendPathPart(wxString& path, const wxString& part) {
    if (part.empty()) return;
    if (!path.empty() && !EndsWithSeparator(path)) path += u'\\';
    path += part;
}

template <class Made>
std::unique_ptr<Made> MakeWithPicture(const VAttachmentLoader& loader, const std::string& name,
                                      const std::string& path) {
    auto attachment = std::make_unique<Made>(name);
    // The record is a raw pointer because the attachment takes it as its renderer object, together
    // with DisposeBonesPicture as the function that disposes of it.
    auto* record = new BonesPicture(TSprite(loader.PicturePath(path + ".png")));
    attachment->setRendererObject(record, DisposeBonesPicture);
    attachment->path = path;
    return attachment;
}

} // namespace

// With directory "hero", no image folder and the name "arm.png" the result is "hero\arm.png".
wxString VAttachmentLoader::PicturePath(const std::string& name) const {
    wxString path = directory;
    AppendPathPart(path, imageFolder);
    AppendPathPart(path, Utf8CStringToWxString(name.c_str()));
    return path;
}

std::unique_ptr<spine::RegionAttachment> VAttachmentLoader::newRegionAttachment(spine::Skin&,
                                                                                const std::string& name,
                                                                                const std::string& path,
                                                                                const spine::Sequence*) {
    return MakeWithPicture<spine::RegionAttachment>(*this, name, path);
}

std::unique_ptr<spine::MeshAttachment> VAttachmentLoader::newMeshAttachment(spine::Skin&,
                                                                            const std::string& name,
                                                                            const std::string& path,
                                                                            const spine::Sequence*) {
    return MakeWithPicture<spine::MeshAttachment>(*this, name, path);
}
