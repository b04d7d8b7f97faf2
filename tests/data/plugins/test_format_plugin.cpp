// A file-format plug-in for the tests of the plug-in list and of drawing load and save through
// plug-ins. Interface 0 imports and interface 1 exports files with the extensions tpl and tpx;
// interface 2 has a type the engine does not know. A file it reads must begin with "good"; one it
// writes holds "good" and the preview's length; the preview of a file it reads is the file's first
// four bytes. The tests read back what the last call received, and
// may ask the next export to write a companion file (as formats of several files do) or to fail once
// it has written. Its version block gives version 1.4.0.23, a company (which its interface names
// replace as author) and a copyright. Built with TEST_FORMAT_WITHOUT_NAMES it does not name its
// interfaces.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using Progress = int (*)(int stage, int value);

struct LastCall {
    int index = -1;
    void* drawing = nullptr;
    std::u16string path;
    int previewLength = -1;
    int progressAnswer = 0;
} lastCall;

struct ExportRequest {
    bool companion = false;
    bool failAfterWriting = false;
} nextExport;

std::string Narrow(const char16_t* path)
{
    std::string narrow;
    for (; *path; ++path)
        narrow += static_cast<char>(*path);
    return narrow;
}

void Record(int index, void* drawing, const char16_t* path)
{
    lastCall = LastCall{};
    lastCall.index = index;
    lastCall.drawing = drawing;
    lastCall.path = path;
}

void SetError(char16_t* errorText, const char16_t* text)
{
    std::u16string message = text;
    std::memcpy(errorText, message.c_str(), (message.size() + 1) * sizeof(char16_t));
}

} // namespace

extern "C" {

struct VersionBlockLayout {
    uint16_t fileVersion[4];
    const char* companyName;
    const char* legalCopyright;
};
__attribute__((visibility("default"))) extern const VersionBlockLayout VersionBlock;
const VersionBlockLayout VersionBlock = {{1, 4, 0, 23}, "Veldra Survey", "\u00A9 2026 Veldra"};

__attribute__((visibility("default"))) int KxPlug_CountIfaces()
{
    return 3;
}

__attribute__((visibility("default"))) int KxPlug_GetIType(int index)
{
    return index == 0 ? 2 : index == 1 ? 3 : 9;
}

#ifndef TEST_FORMAT_WITHOUT_NAMES
__attribute__((visibility("default"))) void KxPlug_GetIName(int index, char* name, char* description, char* author)
{
    std::snprintf(name, 64, "Test format %d", index);
    std::snprintf(description, 256, "Reads and writes test files \xE9t\xE9"); // "été" in Windows-1252
    std::snprintf(author, 64, "Veldra tests");
}
#endif

__attribute__((visibility("default"))) void KxPlug_GetFileExt(int, char* extensions, char* description)
{
    std::snprintf(extensions, 16, "tpl,TPX");
    std::snprintf(description, 64, "Test drawing (*.tpl)");
}

__attribute__((visibility("default"))) int KxPlug_Import(int index, void* drawing, const char16_t* path,
                                                         Progress progress, char16_t* errorText)
{
    Record(index, drawing, path);
    char head[5] = {};
    std::FILE* file = std::fopen(Narrow(path).c_str(), "rb");
    const bool good = file && std::fread(head, 1, 4, file) == 4 && std::strcmp(head, "good") == 0;
    if (file)
        std::fclose(file);
    if (!good) {
        // A careless plug-in: a message that fills the whole buffer, without an end.
        if (std::strcmp(head, "long") == 0)
            std::fill_n(errorText, 256, u'x');
        else
            SetError(errorText, u"Fichier illisible");
        return 0;
    }
    progress(2, 3);
    for (int i = 0; i < 3; ++i)
        progress(3, 100);
    lastCall.progressAnswer = progress(7, 42);
    return 1;
}

__attribute__((visibility("default"))) int KxPlug_GetPreview(const char16_t* path, void* memory, int capacity)
{
    std::FILE* file = std::fopen(Narrow(path).c_str(), "rb");
    if (!file)
        return 0;
    const size_t read = std::fread(memory, 1, static_cast<size_t>(std::min(capacity, 4)), file);
    std::fclose(file);
    return static_cast<int>(read);
}

__attribute__((visibility("default"))) int KxPlug_Export(int index, void* drawing, const char16_t* path, const uint8_t*,
                                                         int previewLength, Progress progress, char16_t* errorText)
{
    Record(index, drawing, path);
    lastCall.previewLength = previewLength;
    const ExportRequest request = nextExport;
    nextExport = ExportRequest{};
    const std::string target = Narrow(path);
    std::FILE* file = std::fopen(target.c_str(), "wb");
    if (!file) {
        SetError(errorText, u"Impossible d'\u00E9crire");
        return 0;
    }
    std::fprintf(file, "good %d", previewLength);
    std::fclose(file);
    if (request.companion) {
        // "<title>.tpi" beside the file, naming the file it goes with.
        if (std::FILE* companion = std::fopen((target.substr(0, target.rfind('.')) + ".tpi").c_str(), "wb")) {
            std::fputs(target.substr(target.rfind('/') + 1).c_str(), companion);
            std::fclose(companion);
        }
    }
    if (request.failAfterWriting) {
        SetError(errorText, u"Disque plein");
        return 0;
    }
    progress(2, 1);
    progress(3, 0);
    return 1;
}

// For the tests.
__attribute__((visibility("default"))) int TestPlugin_LastIndex()
{
    return lastCall.index;
}
__attribute__((visibility("default"))) void* TestPlugin_LastDrawing()
{
    return lastCall.drawing;
}
__attribute__((visibility("default"))) const char16_t* TestPlugin_LastPath()
{
    return lastCall.path.c_str();
}
__attribute__((visibility("default"))) int TestPlugin_LastPreviewLength()
{
    return lastCall.previewLength;
}
__attribute__((visibility("default"))) int TestPlugin_LastProgressAnswer()
{
    return lastCall.progressAnswer;
}
__attribute__((visibility("default"))) void TestPlugin_AskNextExport(int companion, int failAfterWriting)
{
    nextExport = ExportRequest{companion != 0, failAfterWriting != 0};
}
}
