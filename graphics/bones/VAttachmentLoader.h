// VAttachmentLoader: the skeleton systems' own attachment loader, used when a skeleton comes
// without an atlas: every region and mesh gets a picture of its own, the attachment's path
// with ".png" in the folder of the skeleton file.
#pragma once

#include <memory>
#include <string>

#include "graphics/skeleton/AttachmentLoader.h"
#include "platform/wxString.h"

class VAttachmentLoader : public spine::AttachmentLoader {
public:
    std::unique_ptr<spine::RegionAttachment> newRegionAttachment(spine::Skin& skin, const std::string& name,
                                                                 const std::string& path,
                                                                 const spine::Sequence* sequence) override;
    std::unique_ptr<spine::MeshAttachment> newMeshAttachment(spine::Skin& skin, const std::string& name,
                                                             const std::string& path,
                                                             const spine::Sequence* sequence) override;

    // The folder of the file being loaded; pictures are looked up in it.
    void SetDirectory(const wxString& folder) { directory = folder; }
    const wxString& GetDirectory() const { return directory; }
    // The picture path of a name relative to the folder (and the image folder, when set),
    // joined with one separator each: a doubled separator would miss a packed member.
    wxString PicturePath(const std::string& name) const;

private:
    wxString directory;
    wxString imageFolder;
};

// The 3.8 wrapper's loader: the one runtime reads both versions, so it is the same loader.
using VAttachmentLoader3 = VAttachmentLoader;
