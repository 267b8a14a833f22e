// The settings rows of the build, in the order the build dialog shows them.
#include "editor/build/ExporterSettingRows.h"

namespace {
constexpr int32_t kText = ExporterSettingDescriptor::kText;
constexpr int32_t kInteger = ExporterSettingDescriptor::kInteger;
constexpr int32_t kBoolean = ExporterSettingDescriptor::kBoolean;
} // namespace

// Defaults are text whatever the row's kind, such as "1280" for a number. A boolean's default must
// be exactly "true" to count as set, since ExporterSettings::IsTrue compares the whole text. The
// header declares these arrays without a length, so a reader finds the end by the null key alone
// and new rows must go above it.
const ExporterSettingDescriptor kGeneralSettingRows[] = {
    {"general/webp", kBoolean, "Convert WebP", "false"},
    {"general/dontConvertJpeg", kBoolean, "Don't convert Jpg to Webp", "false"},
    {"general/scale", kBoolean, "Change resolution", "false"},
    {"general/scaleX", kInteger, "Width", "1280"},
    {"general/scaleY", kInteger, "Height", "720"},
    {nullptr, 0, nullptr, nullptr}};

// A text row, since a version of four dotted parts is no integer.
const ExporterSettingDescriptor kWindowsSettingRows[] = {
    {"windows/versionCode", kText, "Version Code", "1.0.0.1"},
    {"windows/changeIcon", kBoolean, "Change Icon", "true"},
    {"windows/changeManifest", kBoolean, "Change Manifest", "true"},
    {nullptr, 0, nullptr, nullptr}};

const ExporterSettingDescriptor kAndroidSettingRows[] = {
    {"android/package", kText, "Package", "com.quelvarine.game"},
    {"android/versionCode", kInteger, "VersionCode", "1"},
    {"android/versionName", kText, "Version", "1.0"},
    {"android/orientation", kBoolean, "Portrait Orientation", "false"},
    {"android/obb", kBoolean, "Obb Export", "false"},
    {"android/obbLicense", kText, "ExpLicenseB64", ""},
    {"android/obbVersion", kInteger, "ExpVersion", "1"},
    {nullptr, 0, nullptr, nullptr}};

const ExporterSettingDescriptor kMacSettingRows[] = {
    {"mac/identifier", kText, "Indentifier", "com.quelvarine.player"},
    {nullptr, 0, nullptr, nullptr}};

// A loop that runs to the null key stops here at once, so an exporter without settings returns
// this table instead of a null pointer.
const ExporterSettingDescriptor kNoSettingRows[] = {{nullptr, 0, nullptr, nullptr}};
