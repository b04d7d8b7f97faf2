#pragma once
// The program's client of the coordinate-conversion library: it loads the library by name, lists the
// coordinate systems of the systems file, keeps a source and a destination system and converts points
// between them. WGS84 longitude/latitude is always offered, under the index -2.
#include "platform/core/dynamic_library.h"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace GeoConversion {

constexpr int kWgs84Index = -2;
constexpr int kSystemNotFound = -1;

// One entry of a system list shown to the user: its text and the system's index.
using SystemEntry = std::pair<std::u16string, int>;

class CConversion {
public:
    CConversion();
    CConversion(const CConversion&) = delete;
    CConversion& operator=(const CConversion&) = delete;

    // 2 when the library or the file is missing or the library rejects the file; otherwise the
    // number of systems offered.
    int LoadSystemsFile(const std::u16string& path);
    int SystemCount() const;
    std::u16string SystemName(int index) const;
    int FindSystem(const std::u16string& name) const;
    std::u16string SystemDescription(const std::u16string& name) const;
    // What the systems file gives PROJ for the system ("EPSG:2154"); empty for a system it does not list.
    std::u16string SystemDefinition(const std::u16string& name) const;
    // The WGS84 entry, then one entry per library system; answers the number of library systems.
    int FillSystemList(std::vector<SystemEntry>& list) const;

    // From a list entry text: the system named before its first "_".
    void SetSource(const std::u16string& entryText);
    void SetDestination(const std::u16string& entryText);
    // By a list entry's code: -2 WGS84, otherwise the library's index.
    void SetSourceIndex(int index) { sourceIndex_ = index; }
    void SetDestinationIndex(int index) { destinationIndex_ = index; }
    std::u16string GetSourceName() const;
    std::u16string GetDestName() const;
    int SourceIndex() const { return sourceIndex_; }
    int DestinationIndex() const { return destinationIndex_; }

    // The library's conversion of two coordinate texts; not 0 on success.
    int Convert(const std::u16string& sourceName, const std::u16string& destinationName, const std::u16string& xText,
                const std::u16string& yText, std::u16string& xOut, std::u16string& yOut) const;
    // -2 when source and destination are the same system (the point is copied), 1 when converted,
    // 0 when the conversion failed (the outputs are untouched).
    int ConvertPoint(double x, double y, double& outX, double& outY) const;
    // Converts the points in place, WGS84 in decimal degrees with the longitude in x; converted[i]
    // (as many as x) says whether point i moved (every point counts as converted between the same
    // system). Answers the number converted. One call to the library for them all when it offers it,
    // else point by point.
    int ConvertPoints(std::span<double> x, std::span<double> y, std::span<unsigned char> converted) const;

    // When not 0, the status bar shows converted cursor coordinates.
    int displaySwitch = 0;

private:
    using CountFn = int (*)();
    using NameFn = int (*)(int, char*, int);
    using ReadFileFn = int (*)(const char*, int);
    using ConversionFn = int (*)(const char*, int, const char*, int, const char*, int, const char*, int, int, char*,
                                 char*, int, char*, int, int);
    using BatchFn = int (*)(const char*, const char*, double*, double*, int, unsigned char*);

    platform::DynamicLibrary library_;
    ReadFileFn readFile_ = nullptr;
    CountFn systemCount_ = nullptr;
    NameFn systemName_ = nullptr;
    ConversionFn conversion_ = nullptr;
    BatchFn batch_ = nullptr;
    std::vector<std::u16string> systemsLines_;
    int sourceIndex_ = 0;
    int destinationIndex_ = 0;
};

// Reads a degrees-minutes-seconds text such as -2°30'0''; a degrees part that is not an integer
// counts 0 degrees.
double ParseDms(const std::u16string& text);

} // namespace GeoConversion
