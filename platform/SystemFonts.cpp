#include "platform/SystemFonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>

#include "platform/PathFunctions.h"

namespace {

std::string Lower(std::string text) {
    // The cast matters: tolower is undefined for negative values, which the bytes of non-ASCII
    // UTF-8 names become where char is signed.
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsRegular(const std::string& style) {
    const std::string lower = Lower(style);
    return lower == "regular" || lower == "book" || lower == "normal" || lower == "roman";
}

// Gives the property's first value as a copy, which stays valid after the font set that owns the
// original is destroyed.
std::string FontString(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    return FcPatternGetString(pattern, object, 0, &value) == FcResultMatch && value
               ? reinterpret_cast<const char*>(value)
               : "";
}

// The best installed font whose family starts with the name; empty when none does.
std::string FindByPrefix(FcConfig* config, const std::string& name) {
    const std::string wanted = Lower(name);
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, nullptr);
    // The pattern has no properties, so it matches every installed font; the object set limits
    // what is returned for each to family, style and file.
    FcFontSet* fonts = FcFontList(config, pattern, objects);
    // Sort key: exact family first, regular style first, shorter family, then the file name.
    std::tuple<bool, bool, size_t, std::string> best{true, true, SIZE_MAX, ""};
    std::string bestFile;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        const std::string file = FontString(fonts->fonts[i], FC_FILE);
        const std::string style = FontString(fonts->fonts[i], FC_STYLE);
        FcChar8* familyValue = nullptr;
        // A font can list several family names, for instance in different languages, so each is
        // tried until the index runs out.
        for (int f = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, f, &familyValue) == FcResultMatch;
             ++f) {
            const std::string family = Lower(reinterpret_cast<const char*>(familyValue));
            // An empty name would be a prefix of every family, so it finds nothing.
            if (wanted.empty() || family.compare(0, wanted.size(), wanted) != 0 || file.empty()) continue;
            // False sorts before true, hence the negated conditions. For "dejavu sans", the family
            // "DejaVu Sans" in style Book gets {false, false, 11, file} and beats "DejaVu Sans
            // Mono" with {true, false, 16, file}. The file name settles ties, so the result does
            // not depend on the listing order.
            const std::tuple<bool, bool, size_t, std::string> key{family != wanted, !IsRegular(style),
                                                                  family.size(), file};
            if (bestFile.empty() || key < best) {
                best = key;
                bestFile = file;
            }
        }
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return bestFile;
}

// Whether fontconfig's own substitution takes the family for a monospaced one.
bool IsMonospaced(FcConfig* config, const std::string& name) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(""));
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // Both substitution steps have to come before FcFontMatch, which expects a pattern completed
    // by them.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    // Stays proportional when there is no match or the match states no spacing.
    int spacing = FC_PROPORTIONAL;
    if (match) FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return spacing == FC_MONO || spacing == FC_DUAL;
}

} // namespace

wxString GetSystemFontPath(const wxString& family) {
    // A configuration of its own each time: one kept for the process leaks inside the library.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    const std::string name = family.ToUtf8();
    std::string file = FindByPrefix(config, name);
    if (file.empty() && !name.empty())
        file = FindByPrefix(config, IsMonospaced(config, name) ? "DejaVu Sans Mono" : "DejaVu Sans");
    FcConfigDestroy(config);
    return FromOsPath(file);
}

wxString FindInstalledFontPath(const wxString& family) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    const std::string file = FindByPrefix(config, family.ToUtf8());
    FcConfigDestroy(config);
    return FromOsPath(file);
}
