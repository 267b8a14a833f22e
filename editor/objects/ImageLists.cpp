// The editor's image lists.
#include "editor/objects/ImageLists.h"

#include <cstring>
#include <map>
#include <memory>

#include "editor/objects/EditorXmlReading.h"
#include "platform/MessageLog.h"
#include "platform/ShownPath.h"

namespace {

using ImageListRegistry = std::map<wxString, std::map<wxString, ImageList>>;

ImageListRegistry& RegisteredImageLists() {
    static ImageListRegistry* registry = new ImageListRegistry;
    return *registry;
}

bool ImageListFailure(const char16_t* message, const char* attribute = nullptr) {
    return XmlReaderFailure(u"LoadImageLists", message, attribute);
}

// The first of the attributes that the element lacks, or null.
const char* MissingImageAttribute(rapidxml::xml_node<char>* node, std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (!XmlAttributeValue(node, name)) return name;
    return nullptr;
}

bool ReadImageList(rapidxml::xml_node<char>* element, const std::string& iconFolder) {
    if (const char* missing = MissingImageAttribute(element, {"name", "which", "width", "height"}))
        return ImageListFailure(u"Attribute '%s' not found.", missing);
    const wxString name = Utf8CStringToWxString(XmlAttributeValue(element, "name"));
    ImageList& list =
        RegisteredImageLists()[name][Utf8CStringToWxString(XmlAttributeValue(element, "which"))];
    QEL_LOG(LOG_INFO, u"Loading image-list \"%s\"...", name);
    for (auto* image = element->first_node(); image; image = image->next_sibling()) {
        if (image->type() != rapidxml::node_element || !image->first_attribute()) continue;
        if (const char* missing = MissingImageAttribute(image, {"name", "file"}))
            return ImageListFailure(u"Attribute '%s' not found.", missing);
        list.names.push_back(XmlAttributeValue(image, "name"));
        list.files.push_back(iconFolder + XmlAttributeValue(image, "file"));
    }
    return true;
}

// Loose bitmaps: only checked, nothing is kept.
bool CheckBitmaps(rapidxml::xml_node<char>* element) {
    if (!XmlAttributeValue(element, "imagepath"))
        return ImageListFailure(u"Attribute '%s' not found.", "imagepath");
    for (auto* group = element->first_node(); group; group = group->next_sibling()) {
        if (group->type() != rapidxml::node_element) continue;
        for (auto* item = group->first_node(); item; item = item->next_sibling()) {
            if (item->type() != rapidxml::node_element) continue;
            const char* required = std::strcmp(item->name(), "image") == 0     ? "file"
                                   : std::strcmp(item->name(), "pattern") == 0 ? "filenameprefix"
                                                                               : nullptr;
            if (required && !XmlAttributeValue(item, required))
                return ImageListFailure(u"Attribute '%s' not found.", required);
        }
    }
    return true;
}

} // namespace

bool LoadImageLists(const wxString& path, const std::string& iconFolder) {
    QEL_LOG(LOG_INFO, u"Loading '%s'...", ToShownPath(path));
    std::unique_ptr<TXmlDocument> document;
    try {
        document = LoadXMLDocument(path);
    } catch (const rapidxml::parse_error&) {
        document.reset();
    }
    if (!document) return ImageListFailure(u"Failed to parse document.");
    rapidxml::xml_node<char>* root = document->GetFirstNode();
    while (root && root->type() != rapidxml::node_element)
        root = root->next_sibling();
    if (!root || std::strcmp(root->name(), "images") != 0)
        return ImageListFailure(u"Invalid root-element. Expected <images>.");
    for (auto* child = root->first_node(); child; child = child->next_sibling()) {
        if (child->type() != rapidxml::node_element || !child->first_node()) continue;
        if (std::strcmp(child->name(), "imagelist") == 0 && !ReadImageList(child, iconFolder)) return false;
        if (std::strcmp(child->name(), "bitmaps") == 0 && !CheckBitmaps(child)) return false;
    }
    return true;
}

ImageList* GetImageList(const wxString& name, const wxString& which) {
    ImageListRegistry& registry = RegisteredImageLists();
    const auto named = registry.find(name);
    if (named == registry.end()) return nullptr;
    const auto variant = named->second.find(which);
    if (variant == named->second.end()) return nullptr;
    ImageList& list = variant->second;
    for (size_t i = list.pictures.size(); i < list.files.size(); ++i)
        AppendPicture(list.pictures, list.files[i]);
    return &list;
}

void FreeImageLists() {
    for (auto& [name, variants] : RegisteredImageLists())
        for (auto& [which, list] : variants)
            ClearPictures(list.pictures);
    RegisteredImageLists().clear();
}
