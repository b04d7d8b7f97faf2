#pragma once
// Shared libraries loaded at run time. Stands in for LoadLibrary, GetProcAddress, FreeLibrary and
// GetModuleFileName.
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

class DynamicLibrary {
public:
    DynamicLibrary() = default;
    // Loads at once (Load).
    explicit DynamicLibrary(std::u16string_view nameOrPath) { Load(nameOrPath); }
    ~DynamicLibrary() { Free(); }
    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    // Loads a library by path, or by bare file name: then the program's own folder is searched
    // first, as Windows does, then the system's library path. Frees any library held before.
    // False when it does not load; Error() says why.
    bool Load(std::u16string_view nameOrPath);
    void Free();
    bool IsLoaded() const { return handle_ != nullptr; }
    const std::string& Error() const { return error_; }

    // The address of an exported function or variable; null when absent or nothing is loaded.
    void* Symbol(const char* name) const;
    // The exported function typed as the caller declares it: Bind<int (*)(int)>("name").
    template <class FunctionPointer>
    FunctionPointer Bind(const char* name) const
    {
        return reinterpret_cast<FunctionPointer>(Symbol(name));
    }

private:
    void* handle_ = nullptr;
    std::string error_;
};

// A library loaded once for the whole process and never freed, one per Tag type: libraries keep state
// that unloading would lose, and objects destroyed at exit may still call into them. Held in static
// storage without a destructor rather than on the heap, so that unloading the module that holds it
// leaves no block behind.
template <class Tag>
DynamicLibrary& ProcessLibrary()
{
    alignas(DynamicLibrary) static unsigned char storage[sizeof(DynamicLibrary)];
    static auto* const library = new (storage) DynamicLibrary();
    return *library;
}

// Loads the library of Tag in place of the one it held. A failure keeps no text: on the heap it would
// outlive a module that is unloaded, the storage above being never destroyed.
template <class Tag>
bool LoadProcessLibrary(std::u16string_view nameOrPath)
{
    DynamicLibrary& library = ProcessLibrary<Tag>();
    if (library.Load(nameOrPath))
        return true;
    DynamicLibrary failed;
    std::swap(library, failed);
    return false;
}

// The folder of the program's executable file, without a trailing separator.
std::u16string ProgramFolder();
// The folder of the shared library or program that holds the given code or data address (pass
// the address of a function of the module), without a trailing separator; empty when unknown.
std::u16string ModuleFolder(const void* addressInModule);
// The handle of the shared library or program that holds the address: the address it is loaded at,
// as module handles are; null when the address belongs to no module.
const void* ModuleHandleOf(const void* addressInModule);

} // namespace platform
