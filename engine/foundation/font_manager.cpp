/*
 * Finds the font a text asks for, using two lists: the loaded fonts, and the available ones that a
 * scan found but did not open. ScanFonts fills the available list; FindFont looks among the loaded
 * fonts, then the available ones, and a hit among the latter goes through Load, which adds it to
 * the loaded list. Both lists and the id counter sit in one FontLists in the engine area. When
 * nothing matches, FindOrLoadFont falls back on the head of the loaded list.
 */
#include "foundation/font_manager.h"

#include "foundation/app_name.h"
#include "foundation/engine_context.h"
#include "foundation/engine_folders.h"
#include "foundation/font_replacements.h"
#include "foundation/name_text.h"
#include "foundation/path_text.h"
#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "platform/fonts/font_catalogue.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

namespace kx {

namespace font_manager_detail {

struct FontLists {
    std::unique_ptr<CVyList> loaded = std::make_unique<CVyList>();
    std::unique_ptr<CVyList> available = std::make_unique<CVyList>();
    uint64_t lastId = 0;
};

FontLists& Lists()
{
    return EngineArea<FontLists>();
}

uint64_t NextFontId()
{
    // Counted up before use, so the first id is 1 and 0 is not given out. InitFontLists starts the
    // count again.
    return ++Lists().lastId;
}

KxFont* Append(std::unique_ptr<KxFont> font)
{
    return Lists().loaded->Adopt(std::move(font));
}

// The first member of the list, all of type Member, that the predicate picks.
template <class Member, class Match>
Member* First(const CVyList& list, Match match)
{
    for (CVyObject* member = list.Head(); member; member = member->Next())
        if (match(*static_cast<Member*>(member)))
            return static_cast<Member*>(member);
    return nullptr;
}

template <class Match>
KxFont* FirstLoaded(Match match)
{
    return First<KxFont>(*Lists().loaded, match);
}

template <class Match>
KxAvaFont* FirstAvailable(Match match)
{
    return First<KxAvaFont>(*Lists().available, match);
}

// Listed even when its file cannot be read: texts then draw the default shape.
KxFont* Load(KxAvaFont& available)
{
    const uint64_t id = NextFontId();
    std::unique_ptr<KxFont> font = available.fontKind == KxAvaFont::TrueTypeFont
        ? KxFont::TrueType(available.fileName, available.name, available.fileSize, id)
        : KxFont::FromFontsFolder(available.fileName, id);
    available.loaded = true;
    return Append(std::move(font));
}

// Two passes over the loaded, then the available fonts: without case, then also loosely.
KxFont* FindByName(std::u16string_view name)
{
    // Because the strict pass covers both lists first, an available font that matches strictly
    // wins over a loaded one that matches only loosely.
    for (bool loose : {false, true}) {
        auto matches = [&](const std::u16string& candidate) {
            return platform::EqualsIgnoringAsciiCase(candidate, name) || (loose && NamesMatchLoosely(candidate, name));
        };
        if (KxFont* font = FirstLoaded([&](const KxFont& loaded) { return matches(loaded.Name()); }))
            return font;
        if (KxAvaFont* available = FirstAvailable([&](const KxAvaFont& font) { return matches(font.name); }))
            return Load(*available);
    }
    return nullptr;
}

// Shape files of other programs are looked for as vector fonts of the same title.
KxFont* FindByFileName(std::u16string_view name)
{
    std::u16string wanted = platform::AsciiLowered(name);
    const std::u16string extension = GetFileExt(wanted);
    if (extension == u"shx" || extension == u"shp")
        wanted = wanted.substr(0, wanted.rfind(u'.') + 1) + std::u16string(kVectorFontExtension);
    if (KxFont* font = FirstLoaded(
            [&](const KxFont& loaded) { return platform::EqualsIgnoringAsciiCase(loaded.FileName(), wanted); }))
        return font;
    // Loaded fonts were compared by whole file name, while this comparison stops at the dot, so an
    // available font with another extension can also answer.
    if (KxAvaFont* available =
            FirstAvailable([&](const KxAvaFont& font) { return KxAvaFont::MatchesName(wanted, font); }))
        return Load(*available);
    return nullptr;
}

// The header's name of a vector-font file, without testing its signature; the file title when the
// file cannot be read or is shorter than a header.
std::u16string VectorFontFileName(const std::u16string& folder, const std::u16string& fileName)
{
    std::array<char, 100> header{};
    std::ifstream in(platform::NativePath(JoinFolderAndName(folder, fileName)), std::ios::binary);
    if (!in.read(header.data(), header.size()))
        return GetFileTitle(fileName, false);
    const std::string_view field(header.data() + 8, 48);
    // The name field is bytes 8 to 55. It ends at its first NUL, or fills all 48 bytes when there
    // is none, and at most 30 UTF-16 units of it are kept.
    return platform::AnsiToUtf16(field.substr(0, field.find('\0'))).substr(0, 30);
}

void ScanVectorFonts()
{
    const std::u16string& folder = GetEngineFolders().fonts;
    if (folder.empty())
        return;
    const std::u16string pattern = JoinFolderAndName(folder, u"*.") + std::u16string(kVectorFontExtension);
    for (const platform::FileEntry& entry : platform::FindFiles(pattern)) {
        if (entry.attributes & platform::kAttributeDirectory)
            continue;
        auto font = std::make_unique<KxAvaFont>();
        font->fontKind = KxAvaFont::VectorFont;
        font->name = VectorFontFileName(folder, entry.name);
        font->fileName = entry.name;
        font->fileSize = uint32_t(entry.size);
        Lists().available->Append(font.release());
    }
}

// The installed faces stand in for the system's font registrations.
void ScanTrueTypeFonts()
{
    for (const platform::InstalledFace& face : platform::ListInstalledFaces()) {
        // Only the file's own name is recorded, without its folder; the full path serves just to
        // skip faces whose file does not exist.
        const std::u16string file = std::filesystem::path(face.file).filename().u16string();
        if (platform::FileExists(platform::PathText(face.file)))
            AddRegistryFont(face.fullName, file, uint32_t(face.fileSize));
    }
}

void AddTrueTypeFace(std::u16string_view piece, std::u16string_view fileName, uint32_t fileSize)
{
    // Compared after cleaning, so "Arial" and "Arial Bold" both arrive as "Arial" and only the
    // first one met is listed, with its file and size. Vector fonts are scanned earlier, so one
    // with exactly this name also keeps the face out.
    std::u16string faceName = CleanFaceName(piece);
    if (FindAvailableFont(faceName))
        return;
    auto font = std::make_unique<KxAvaFont>();
    font->fontKind = KxAvaFont::TrueTypeFont;
    font->name = std::move(faceName);
    font->fileName = fileName;
    font->fileSize = fileSize;
    Lists().available->Append(font.release());
}

// Blanks over the first occurrence of the word after the name's first blank.
void BlankWord(std::u16string& name, std::u16string_view word)
{
    const size_t firstBlank = name.find(u' ');
    // The search starts at the first blank, so a name that begins with the word, such as "Bold
    // Script", keeps it. Without a blank the start is npos and nothing is found. The word is
    // overwritten rather than erased; CleanFaceName then closes the gap.
    const size_t at = name.find(word, firstBlank);
    if (at != std::u16string::npos)
        std::fill_n(name.begin() + std::ptrdiff_t(at), word.size(), u' ');
}

} // namespace font_manager_detail

// Compares without ASCII case up to and including the request's first dot, against the file name
// and then the font name with a dot added. "arial.abc" thus matches the file "Arial.ttf" at
// "arial.", and also a font named "Arial". A request without a dot matches nothing.
bool KxAvaFont::MatchesName(std::u16string_view request, const KxAvaFont& font)
{
    auto agreeToDot = [&](std::u16string_view candidate) {
        for (size_t i = 0; i < request.size() && i < candidate.size(); ++i) {
            if (platform::AsciiLower(request[i]) != platform::AsciiLower(candidate[i]))
                return false;
            if (request[i] == u'.')
                return true;
        }
        return false;
    };
    return agreeToDot(font.fileName) || agreeToDot(font.name + u".");
}

void ScanFontsAndReplacements()
{
    ScanFonts();
    // Without a Config folder there is no file to carry the pairs.
    const std::u16string& config = GetEngineFolders().config;
    if (!config.empty())
        LoadFontReplacements(JoinFolderAndName(config, GetAppNames().fontReplacementFile));
}

void StopFonts(bool saveReplacements)
{
    // Saving must come first, since FreeFontLists also clears the replacement pairs.
    if (saveReplacements)
        SaveFontReplacements();
    FreeFontLists();
}

void InitFontLists()
{
    // Fresh lists take the place of the old ones, and the id counter returns to 0 with them.
    font_manager_detail::Lists() = {};
    ClearFontReplacements();
}

void FreeFontLists()
{
    InitFontLists();
}

const CVyList& LoadedFonts()
{
    return *font_manager_detail::Lists().loaded;
}

const CVyList& AvailableFonts()
{
    return *font_manager_detail::Lists().available;
}

KxFont* AddFontFromResource(std::span<const uint8_t> image, std::u16string_view name)
{
    using namespace font_manager_detail;
    // The id is drawn before the image is read, so an image that is not a font still uses one up
    // and leaves a gap in the numbering.
    std::unique_ptr<KxFont> font = KxFont::FromMemory(image, name, NextFontId());
    return font ? Append(std::move(font)) : nullptr;
}

KxFont* AddFontFile(std::u16string_view name, std::u16string_view path)
{
    using namespace font_manager_detail;
    // A font already loaded under this name is read into again instead of getting a second entry.
    // A new one is listed before its file is read and stays listed when the reading fails, though
    // the caller then gets null.
    KxFont* font =
        FirstLoaded([&](const KxFont& loaded) { return platform::EqualsIgnoringAsciiCase(loaded.Name(), name); });
    if (!font)
        font = Append(KxFont::Named(name, NextFontId()));
    return font->ReadHeader(path, true) ? font : nullptr;
}

KxFont* FindFont(std::u16string_view name)
{
    using namespace font_manager_detail;
    // The extension alone decides the route: "Arial" is sought by font name, "romans.shx" by file
    // name.
    return GetFileExt(name).empty() ? FindByName(name) : FindByFileName(name);
}

KxFont* FindOrLoadFont(std::u16string_view name)
{
    KxFont* font = FindFont(name);
    return font ? font : DefaultFont();
}

KxFont* DefaultFont()
{
    // Null while no font is loaded, so FindOrLoadFont can answer null too; available fonts are not
    // opened to fill the place.
    return static_cast<KxFont*>(font_manager_detail::Lists().loaded->Head());
}

void ScanFonts()
{
    using namespace font_manager_detail;
    // Emptied first, so that a repeated scan does not list the vector fonts twice. Loaded fonts
    // are left alone.
    Lists().available->Clear();
    ScanVectorFonts();
    ScanTrueTypeFonts();
}

void AddRegistryFont(std::u16string_view valueName, std::u16string_view fileName, uint32_t fileSize)
{
    const std::u16string file = platform::AsciiLowered(fileName);
    // Five characters is the shortest usable name, as in "a.ttf". Files of other types are passed
    // over.
    if (file.size() < 5 || !(file.ends_with(u"ttf") || file.ends_with(u"ttc")))
        return;
    // "Cambria & Cambria Math (TrueType)" loses its suffix, then gives two faces, "Cambria" and
    // "Cambria Math", both with the same file and size. Without the suffix, find answers npos and
    // the whole text is kept.
    std::u16string name(valueName.substr(0, valueName.find(u"(TrueType)")));
    if (name.find(u" & ") == std::u16string::npos) {
        font_manager_detail::AddTrueTypeFace(name, fileName, fileSize);
        return;
    }
    TrimTrailingSpaces(name);
    std::u16string_view rest = name;
    // Each step moves past the three characters of the separator; what remains after the last one
    // is added below the loop.
    for (size_t cut; (cut = rest.find(u" & ")) != std::u16string_view::npos; rest = rest.substr(cut + 3))
        font_manager_detail::AddTrueTypeFace(rest.substr(0, cut), fileName, fileSize);
    font_manager_detail::AddTrueTypeFace(rest, fileName, fileSize);
}

std::u16string CleanFaceName(std::u16string_view name)
{
    std::u16string cleaned(name);
    if (cleaned.find(u' ') == std::u16string::npos)
        return cleaned;
    // "Extra Bold" has to come before "Bold", which would otherwise leave "Extra" behind. "Arial
    // Extra Bold Italic" becomes "Arial" and a run of blanks, which the next loop shrinks to one
    // and the trim removes.
    for (std::u16string_view word : {u"Extra Bold", u"Bold", u"Italic"})
        font_manager_detail::BlankWord(cleaned, word);
    std::u16string single;
    for (char16_t c : cleaned)
        if (c != u' ' || single.empty() || single.back() != u' ')
            single += c;
    TrimTrailingSpaces(single);
    return single;
}

KxAvaFont* FindAvailableFont(std::u16string_view name)
{
    // An exact, case-sensitive comparison that loads nothing, unlike FindFont.
    return font_manager_detail::FirstAvailable([&](const KxAvaFont& font) { return font.name == name; });
}

std::u16string FontNameOf(const KxFont& font)
{
    return font.Name();
}

bool IsTrueTypeFont(const KxFont& font)
{
    return font.IsTrueType();
}

} // namespace kx
