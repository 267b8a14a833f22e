// AndroidPlaformExporter: the game as one Android package: the Android player package with the
// game's files under "assets" (or in an expansion file beside it), the game's icon, package
// name, version and name written in, its old signature dropped, then aligned and signed by the
// Android tool kit's programs that the editor settings name.
#pragma once

#include "editor/build/PlatformExporter.h"

class AndroidPlaformExporter : public PackagePlatformExporter {
public:
    // The package name, versions and expansion settings checked; the tool programs asked for
    // (file dialogs) when the editor settings lack them, which never refuses.
    bool ValidateSettings(const ExporterSettings& settings, std::string& message) override;
    bool CheckSettings(const ExporterSettings& settings, std::string& message) override;
    // Writes "<output name>_android.apk" beside the output file, and with "android/obb" the
    // expansion file "<package>.<version>.obb" and "expansions.ini". False, with a status line,
    // when the package is missing, cannot be written, or is left unsigned.
    bool Export(BuildContext& context) override;
    const ExporterSettingDescriptor* GetSettingDescriptors() override;

protected:
    const char16_t* GetPackageName() const override { return u"qelplayer_android.zip"; }
};

// The editor settings' keys of the tool programs and the keystore's password.
inline constexpr char16_t kJarSignerSetting[] = u"Export/JDKJarSigner";
inline constexpr char16_t kApkSignerSetting[] = u"Export/ApkSigner";
inline constexpr char16_t kZipAlignSetting[] = u"Export/ZipAlign";
inline constexpr char16_t kKeystorePasswordSetting[] = u"Export/KeystorePassword";
// The password of a keystore made before the editor settings name one.
inline constexpr char16_t kInitialKeystorePassword[] = u"kilo_fernuv_3";
