// A host program as its makers write one: it loads the engine library, binds the functions it calls
// by name, and runs with no display and no script of any kind. It loads a drawing, asks for a file
// name, and prints what the engine answered:
//   load <result> <error code> <error text>
//   file name <answer>
// Arguments: the engine library, the drawing file (ASCII path).
#include "engine/api/Kadrix.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace headless_host_detail {

template <class Function>
Function Bind(void* library, const char* name)
{
    Function function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        std::fprintf(stderr, "the engine has no %s\n", name);
    return function;
}

std::string Narrow(const KxChar* text)
{
    std::string narrow;
    for (; text && *text; ++text)
        narrow.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return narrow;
}

} // namespace headless_host_detail

int main(int argc, char** argv)
{
    using namespace headless_host_detail;
    if (argc != 3) {
        std::fprintf(stderr, "usage: headless_host <engine library> <drawing>\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 3;
    }
    auto initialize = Bind<decltype(&kxInitialize)>(library, "kxInitialize");
    auto createDrawing = Bind<decltype(&kxCreateDrawing)>(library, "kxCreateDrawing");
    auto load = Bind<decltype(&kxDrwLoad)>(library, "kxDrwLoad");
    auto errorCode = Bind<decltype(&kxGetErrorCode)>(library, "kxGetErrorCode");
    auto errorText = Bind<decltype(&kxGetErrorStr)>(library, "kxGetErrorStr");
    auto fileName = Bind<decltype(&kxDgGetFileName)>(library, "kxDgGetFileName");
    auto deleteDrawing = Bind<decltype(&kxDeleteDrawing)>(library, "kxDeleteDrawing");
    auto uninitialize = Bind<decltype(&kxUninitialize)>(library, "kxUninitialize");
    if (!initialize || !createDrawing || !load || !errorCode || !errorText || !fileName || !deleteDrawing ||
        !uninitialize)
        return 4;

    if (initialize() != 1)
        return 5;
    KxHandle drawing = createDrawing();
    const std::string path = argv[2];
    const std::u16string widePath(path.begin(), path.end());
    const int loaded = load(drawing, widePath.c_str(), nullptr, nullptr);
    std::printf("load %d %d %s\n", loaded, errorCode(), Narrow(errorText()).c_str());
    std::printf("file name %s\n", Narrow(fileName(nullptr, 0)).c_str());
    deleteDrawing(drawing);
    uninitialize(0);
    return 0;
}
