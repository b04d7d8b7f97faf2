/*
 * Loads shared libraries through the dl functions and finds the folder or base address of a module
 * from an address inside it. A DynamicLibrary owns at most one handle: loading, move assignment
 * and destruction all release the one held. Load leaves its failure text in error_, cleared at the
 * start of each attempt.
 */
#include "platform/core/dynamic_library.h"

#include "platform/core/native_path.h"

#include <dlfcn.h>

#include <system_error>
#include <utility>

namespace platform {

namespace dynamic_library_detail {

void* Open(const std::filesystem::path& path, std::string& error)
{
    // RTLD_NOW resolves undefined functions here, so a missing one fails the load rather than a
    // later call. RTLD_LOCAL keeps the library's symbols from resolving those of libraries loaded
    // afterwards.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + path.string();
    }
    return handle;
}

} // namespace dynamic_library_detail

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)),
      error_(std::move(other.error_))
{
}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept
{
    // Without this test, moving an object onto itself would close its own library.
    if (this != &other) {
        Free();
        handle_ = std::exchange(other.handle_, nullptr);
        error_ = std::move(other.error_);
    }
    return *this;
}

bool DynamicLibrary::Load(std::u16string_view nameOrPath)
{
    // Released before the new name is even checked, so after a failed load the object holds
    // nothing and earlier symbol addresses must not be used.
    Free();
    error_.clear();
    std::filesystem::path path = NativePath(nameOrPath);
    if (path.empty()) {
        error_ = "no library name";
        return false;
    }
    // A bare name not found beside the program goes to dlopen without a slash, which makes it
    // search the system's library path.
    if (!path.has_parent_path()) {
        std::filesystem::path besideProgram = NativePath(ProgramFolder()) / path;
        std::error_code ignored;
        if (std::filesystem::is_regular_file(besideProgram, ignored))
            path = besideProgram;
    }
    handle_ = dynamic_library_detail::Open(path, error_);
    return handle_ != nullptr;
}

void DynamicLibrary::Free()
{
    if (handle_)
        dlclose(handle_);
    handle_ = nullptr;
}

void* DynamicLibrary::Symbol(const char* name) const
{
    return handle_ && name ? dlsym(handle_, name) : nullptr;
}

std::u16string ProgramFolder()
{
    std::error_code error;
    // The kernel's link to the running executable, independent of the working directory and the
    // command name.
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::u16string() : PathText(program.parent_path());
}

std::u16string ModuleFolder(const void* addressInModule)
{
    Dl_info info{};
    if (!addressInModule || dladdr(addressInModule, &info) == 0 || !info.dli_fname)
        return {};
    std::filesystem::path module = info.dli_fname;
    // Libraries are known by absolute paths; the program may be known only by its command name.
    if (!module.is_absolute())
        return ProgramFolder();
    std::error_code error;
    // Resolves links, so the folder is the one holding the real file.
    module = std::filesystem::weakly_canonical(module, error);
    return error ? std::u16string() : PathText(module.parent_path());
}

const void* ModuleHandleOf(const void* addressInModule)
{
    Dl_info info{};
    if (!addressInModule || dladdr(addressInModule, &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

} // namespace platform
