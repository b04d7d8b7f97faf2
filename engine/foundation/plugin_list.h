#pragma once
// File-format plug-ins: shared libraries with the extension kxplug in the plug-in folder, each
// offering one or more interfaces (drawing import, drawing export, image loading) through entry
// points named KxPlug_... . The scan keeps one object per interface, in scan order, each holding its
// own handle on the library.
//
// The entry points, as the engine calls them (texts UTF-16 unless marked ANSI, i.e. Windows-1252):
//   int  KxPlug_CountIfaces(void)                      number of interfaces; 0 or less: ignored
//   int  KxPlug_GetIType(int index)                    2 import, 3 export, 4 image loader
//   void KxPlug_GetIName(int index, char name[64], char description[256], char author[64])   ANSI
//   void KxPlug_GetFileExt(int index, char extensions[16], char description[64])            ANSI
//   void KxPlug_DlgOptions(int index, void* parentWindow, int flag)    optional
//   void KxPlug_LoadOptions(const char16_t* configFolder)               optional
//   void KxPlug_GetOption(int option, char16_t value[256])              optional
//   int  KxPlug_SetOption(int option, const char16_t* value, int flag)  optional
//   int  KxPlug_Import(int index, void* drawing, const char16_t* path, KxPlugProgress progress,
//                      char16_t errorText[256])        non-zero: read
//   int  KxPlug_Export(int index, void* drawing, const char16_t* path, const uint8_t* preview,
//                      int previewLength, KxPlugProgress progress, char16_t errorText[256])
//                                                      non-zero: written
#include "foundation/vy_list.h"
#include "foundation/vy_object.h"
#include "platform/core/dynamic_library.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

inline constexpr int32_t kPluginImport = 2;
inline constexpr int32_t kPluginExport = 3;
inline constexpr int32_t kPluginLoadImage = 4;
// The error text buffer a plug-in fills, in UTF-16 units.
inline constexpr size_t kPluginErrorTextSize = 256;

extern "C" {
using KxPlugProgress = int (*)(int stage, int value);
using KxPlugImportEntry = int (*)(int index, void* drawing, const char16_t* path, KxPlugProgress progress,
                                  char16_t* errorText);
using KxPlugExportEntry = int (*)(int index, void* drawing, const char16_t* path, const uint8_t* preview,
                                  int previewLength, KxPlugProgress progress, char16_t* errorText);
}

// One interface of a plug-in library; its id is its serial number (1 for the first interface the
// scans create, counting up).
class KxPlugin : public CVyObject {
public:
    int32_t type = 0;
    int32_t index = 0;            // the interface's number inside its library
    std::u16string pluginName;    // the library's file name without folder and extension (15)
    uint16_t fileVersion[4] = {}; // major, minor, build, revision of the library's version block
    std::u16string copyright;     // the version block's copyright text (63)
    std::u16string interfaceName; // 63
    std::u16string description;   // 255
    std::u16string author;        // 63
    std::chrono::system_clock::time_point fileTime;
    uint32_t fileSize = 0;
    bool enabled = true;
    bool hasOptions = false; // the library exports KxPlug_DlgOptions
    platform::DynamicLibrary library;
};

// An import, export or image-loading interface with the file extensions it serves.
class KxPlugFileIO : public KxPlugin {
public:
    std::u16string extensions;        // without periods, separated by commas (15)
    std::u16string formatDescription; // 63

    int CountExts() const;
    // The n-th extension from 0; beyond the last, the last.
    std::u16string GetExt(int n) const;
    // Whether the list holds the extension, without regard to case.
    bool ListsExt(std::u16string_view extension) const;
};

// The text of an ANSI buffer a plug-in filled, up to its terminator or the buffer's end, cut to keep
// characters.
std::u16string PluginText(const char* buffer, size_t bufferSize, size_t keep);

// Appends an object for every interface of type 2, 3 or 4 of every "*.kxplug" library in the folder.
void ScanPlugins(std::u16string_view folder);
// The interfaces, in scan order.
const CVyList& Plugins();
// The first enabled interface of the type whose extension list holds the extension; null when none.
KxPlugFileIO* FindPluginForExt(int32_t type, std::u16string_view extension);
bool IsPluginImportExt(std::u16string_view extension);
// The first interface of the library of that name (without regard to case); null when none.
KxPlugin* FindPluginByName(std::u16string_view pluginName);
// Every interface that has an options dialog, enabled or not, loads its options from the folder
// (KxPlug_LoadOptions, given the folder in UTF-16).
void LoadPluginOptions(std::u16string_view configFolder);
// The interface's own options dialog (KxPlug_DlgOptions) over the parent window, told whether the
// recent-files list is written after each load; nothing for an interface without options.
void ShowPluginOptionsDialog(KxPlugin& plugin, void* parentWindow);

} // namespace kx
