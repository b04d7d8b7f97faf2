/*
 * Answers two questions through fontconfig: which scalable faces are installed, and which one best
 * fits a name, weight and italic flag. Both public functions fetch the configuration, build a
 * query pattern and turn the patterns they get back into InstalledFace values with
 * FaceFromPattern, so a listed and a resolved face are described alike. Listing only filters,
 * while resolving runs fontconfig's substitutions and takes its nearest match. If no configuration
 * can be loaded, the list is empty and the resolved face is absent.
 */
#include "platform/fonts/font_catalogue.h"

#include "platform/core/ascii_case.h"
#include "platform/core/utf.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <tuple>

namespace platform {

namespace font_catalogue_detail {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* s) const { FcObjectSetDestroy(s); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

// fontconfig reads its configuration (FONTCONFIG_FILE in tests) on first use.
FcConfig* Config()
{
    // FcInit loads the configuration once and then just reports success. The handle stays
    // fontconfig's, so callers must not destroy it.
    return FcInit() ? FcConfigGetCurrent() : nullptr;
}

// Fonts list their typographic names first and their legacy (Windows) names last, so the last value
// gives the family and style a Windows program would see ("DejaVu Sans Condensed", "Oblique").
std::u16string LastString(FcPattern* pattern, const char* object)
{
    FcChar8* value = nullptr;
    FcChar8* last = nullptr;
    // Values are probed by index until fontconfig reports no more. The pointers belong to the
    // pattern, hence the conversion to an owned string before returning.
    for (int i = 0; FcPatternGetString(pattern, object, i, &value) == FcResultMatch; ++i)
        last = value;
    return last ? Utf8ToUtf16(reinterpret_cast<const char*>(last)) : std::u16string();
}

// The result views either the constant or the caller's own characters, so it must not outlive
// faceName.
std::u16string_view StandInFor(std::u16string_view faceName)
{
    static constexpr std::u16string_view kWindowsFaces[] = {u"Tahoma", u"MS Sans Serif", u"MS Shell Dlg",
                                                            u"MS Shell Dlg 2"};
    for (auto windowsFace : kWindowsFaces)
        if (EqualsIgnoringAsciiCase(faceName, windowsFace))
            return kWindowsStandInFamily;
    return faceName;
}

std::optional<InstalledFace> FaceFromPattern(FcPattern* pattern)
{
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    InstalledFace face;
    face.file = reinterpret_cast<const char*>(file);
    face.family = LastString(pattern, FC_FAMILY);
    face.style = LastString(pattern, FC_STYLE);
    face.fullName = LastString(pattern, FC_FULLNAME);
    if (face.fullName.empty())
        face.fullName = face.family + u" " + face.style;
    FcPatternGetInteger(pattern, FC_INDEX, 0, &face.indexInFile);
    // A variable font may hold its weight as a range, which the integer read refuses; the face
    // then keeps the default 400.
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(pattern, FC_WEIGHT, 0, &weight) == FcResultMatch)
        face.weight = static_cast<int>(FcWeightToOpenTypeDouble(weight));
    int slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &slant);
    face.italic = slant != FC_SLANT_ROMAN;
    std::error_code error;
    // The error_code overload keeps a vanished file from throwing; its size becomes 0.
    auto size = std::filesystem::file_size(face.file, error);
    face.fileSize = error ? 0 : size;
    return face;
}

} // namespace font_catalogue_detail

std::vector<InstalledFace> ListInstalledFaces()
{
    using namespace font_catalogue_detail;
    std::vector<InstalledFace> faces;
    FcConfig* config = Config();
    if (!config)
        return faces;
    PatternPtr query(FcPatternCreate());
    FcPatternAddBool(query.get(), FC_SCALABLE, FcTrue);
    // Results carry just the properties named here, so a property newly read in FaceFromPattern
    // must be added too.
    std::unique_ptr<FcObjectSet, ObjectSetDeleter> objects(
        FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr));
    std::unique_ptr<FcFontSet, FontSetDeleter> found(FcFontList(config, query.get(), objects.get()));
    if (!found)
        return faces;
    for (int i = 0; i < found->nfont; ++i)
        if (auto face = FaceFromPattern(found->fonts[i]))
            faces.push_back(std::move(*face));
    std::sort(faces.begin(), faces.end(), [](const InstalledFace& a, const InstalledFace& b) {
        return std::tie(a.family, a.weight, a.italic, a.file, a.indexInFile) <
            std::tie(b.family, b.weight, b.italic, b.file, b.indexInFile);
    });
    return faces;
}

std::optional<InstalledFace> ResolveFace(std::u16string_view faceName, int weight, bool italic)
{
    using namespace font_catalogue_detail;
    FcConfig* config = Config();
    if (!config)
        return std::nullopt;
    PatternPtr query(FcPatternCreate());
    std::string family = Utf16ToUtf8(StandInFor(faceName));
    FcPatternAddString(query.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    // Fontconfig has its own weight scale: 700 becomes FC_WEIGHT_BOLD, and 0 or less is taken as
    // 400 first.
    FcPatternAddInteger(query.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(weight > 0 ? weight : 400));
    FcPatternAddInteger(query.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(query.get(), FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions to have been applied, configuration rules first and
    // then defaults for whatever is still unset.
    FcConfigSubstitute(config, query.get(), FcMatchPattern);
    FcDefaultSubstitute(query.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, query.get(), &result));
    if (!match || result != FcResultMatch)
        return std::nullopt;
    return FaceFromPattern(match.get());
}

} // namespace platform
