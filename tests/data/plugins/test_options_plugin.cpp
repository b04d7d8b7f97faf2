// A plug-in with one image-loading interface and options, for the tests of the plug-in manager: it
// keeps the folder it loaded its options from (option 1) and the values set on it (options 2 and up);
// a set answers the option number plus 100 times the flag. Its options dialog shows nothing: it keeps
// "index flag parent" of its last opening as option 0.
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

namespace {

std::u16string loadedFrom;
std::map<int, std::u16string> values;

void Copy(char16_t* buffer, const std::u16string& text)
{
    const size_t length = text.size() < 255 ? text.size() : 255;
    std::memcpy(buffer, text.data(), length * sizeof(char16_t));
    buffer[length] = 0;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int KxPlug_CountIfaces()
{
    return 1;
}

__attribute__((visibility("default"))) int KxPlug_GetIType(int)
{
    return 4;
}

__attribute__((visibility("default"))) void KxPlug_GetIName(int, char* name, char* description, char* author)
{
    std::strcpy(name, "Test options");
    std::strcpy(description, "Loads test images");
    std::strcpy(author, "Veldra tests");
}

__attribute__((visibility("default"))) void KxPlug_GetFileExt(int, char* extensions, char* description)
{
    std::strcpy(extensions, "tim");
    std::strcpy(description, "Test image (*.tim)");
}

__attribute__((visibility("default"))) void KxPlug_DlgOptions(int index, void* parent, int flag)
{
    const std::string call = std::to_string(index) + " " + std::to_string(flag) + " " +
        std::to_string(reinterpret_cast<std::uintptr_t>(parent));
    values[0] = std::u16string(call.begin(), call.end());
}

__attribute__((visibility("default"))) void KxPlug_LoadOptions(const char16_t* folder)
{
    loadedFrom = folder;
}

__attribute__((visibility("default"))) void KxPlug_GetOption(int option, char16_t* value)
{
    Copy(value, option == 1 ? loadedFrom : values[option]);
}

__attribute__((visibility("default"))) int KxPlug_SetOption(int option, const char16_t* value, int flag)
{
    values[option] = value;
    return option + 100 * flag;
}

} // extern "C"
