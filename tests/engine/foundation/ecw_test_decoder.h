#pragma once
// The tests' ECW decoder (tests/data/ecw): where it is built, its picture files, and its own counters
// read from the copy the engine loaded.
#include "platform/core/dynamic_library.h"

#include "scratch_folder.h"

#include <cstdint>
#include <string>

#ifndef ECW_TEST_DECODER_DIR
#error "ECW_TEST_DECODER_DIR names the folder of the tests' ECW decoder"
#endif

inline std::u16string EcwDecoderFolder()
{
    return std::filesystem::path(ECW_TEST_DECODER_DIR).u16string();
}

// The copy without the line read.
inline std::u16string PartialEcwDecoderFolder()
{
    return (std::filesystem::path(ECW_TEST_DECODER_DIR) / "partial").u16string();
}

struct EcwPicture {
    unsigned columns = 100;
    unsigned rows = 50;
    double originX = 1000;
    double originY = 2000;
    double cellX = 2;
    double cellY = -2;
    unsigned bands = 3;
    int failLine = -1;
    const char* datum = "WGS84";
    const char* projection = "GEODETIC";
};

// Writes the picture's description file and answers its path as the engine takes it.
inline std::u16string WriteEcwPicture(const ScratchFolder& folder, std::string_view name, const EcwPicture& p)
{
    const std::string text = "ECWTEST " + std::to_string(p.columns) + " " + std::to_string(p.rows) + " " +
        std::to_string(p.originX) + " " + std::to_string(p.originY) + " " + std::to_string(p.cellX) + " " +
        std::to_string(p.cellY) + " " + std::to_string(p.bands) + " " + std::to_string(p.failLine) + " " + p.datum +
        " " + p.projection + "\n";
    folder.Write(name, text);
    return folder.WidePath(name);
}

// The decoder's counters: the views it holds open and the last region asked of it (x0, y0, x1, y1,
// width, height).
class EcwDecoderProbe {
public:
    EcwDecoderProbe() : library_(EcwDecoderFolder() + u"/libNCSEcw4_RO.so") {}
    int OpenViews() const { return library_.Bind<int (*)()>("TestEcwOpenViews")(); }
    const uint32_t* LastRegion() const { return library_.Bind<const uint32_t* (*)()>("TestEcwLastRegion")(); }

private:
    platform::DynamicLibrary library_;
};
