#pragma once
// The engine as a host sees it: a copy of the built library in a scratch engine folder of its own,
// loaded with dlopen, its exported functions resolved by name from the interface table. Each copy is
// a fresh engine (its own folders, settings and start-up count); the folder goes with the object.
#include "engine/api/Kadrix.h"
#include "platform/core/dynamic_library.h"
#include "platform/ui/window.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace api_test {

class LoadedEngine {
public:
    // Sub-folders (Config, Fonts...) and plug-ins go in the folder before the library is loaded.
    LoadedEngine()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kadrix_engine_XXXXXX").string();
        folder_ = mkdtemp(pattern.data());
    }
    ~LoadedEngine()
    {
        // The copy stays loaded, but its window classes must go as they would with the library: the
        // class registry is the process's, the first registration of a name wins, and every later
        // drawing window (the process's own engine's among them) would run this copy's procedures
        // and fire this copy's events.
        if (library_)
            platform::UnregisterModuleWindowClasses(platform::ModuleHandleOf(reinterpret_cast<void*>(kxInitialize)));
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    LoadedEngine(const LoadedEngine&) = delete;
    LoadedEngine& operator=(const LoadedEngine&) = delete;

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path MakeFolder(const std::string& name) const
    {
        std::filesystem::create_directories(folder_ / name);
        return folder_ / name;
    }
    // One of the test plug-ins the build made ("testformat", "testoptions").
    void AddPlugin(const std::string& name) const
    {
        const std::filesystem::path built = std::getenv("VELDRA_TEST_PLUGINS");
        std::filesystem::copy_file(built / (name + ".kxplug"), folder_ / (name + ".kxplug"));
    }

    // Loads a new copy of the library (under a new file name, so that the loader does not hand back
    // an instance already loaded): the engine starts from its load-time state. Like a host, the test
    // never unloads an engine it started: what the engine keeps for the process (its fonts, the
    // libraries it bound) stays reachable until the process ends.
    void Load()
    {
        const std::filesystem::path copy = folder_ / ("libkadrix" + std::to_string(++copies_) + ".so");
        std::filesystem::copy_file(KADRIX_LIBRARY_PATH, copy);
        library_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_TRUE(library_) << dlerror();
#define KX_RESOLVE(built, result, name, parameters)                                                                    \
    if (built)                                                                                                         \
        name = reinterpret_cast<result(*) parameters>(dlsym(library_, #name));
        KX_FUNCTIONS(KX_RESOLVE)
#undef KX_RESOLVE
    }
#define KX_POINTER(built, result, name, parameters) result(*name) parameters = nullptr;
    KX_FUNCTIONS(KX_POINTER)
#undef KX_POINTER

private:
    std::filesystem::path folder_;
    void* library_ = nullptr;
    int copies_ = 0;
};

} // namespace api_test
