/*
 * Converts coordinates between two chosen systems through a library loaded at run time, passing
 * each coordinate as text unless the library takes whole arrays. LoadSystemsFile gives the same
 * file to the library and keeps its lines here, since descriptions and definitions are read from
 * those lines while names and indices come from the library. The source and destination indices
 * set on the object then steer ConvertPoint and ConvertPoints, so they have to be chosen first.
 * WGS84 is handled here under its own index, and its results come back as degrees, minutes and
 * seconds for ParseDms to read.
 */
#include "app/gis/coordinate_converter.h"

#include "app/model/text_fields.h"
#include "platform/core/code_page.h"
#include "platform/core/file_system.h"
#include "platform/core/native_path.h"
#include "platform/core/number_text.h"
#include "platform/core/text_lines.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace GeoConversion {

namespace coordinate_converter_detail {

constexpr int kNameBufferSize = 500;
constexpr int kCoordinateBufferSize = 20;
constexpr char16_t kWgs84Name[] = u"WGS84";
constexpr char16_t kDegreeSign = u'\u00B0';

// The text read as a number with a point as decimal separator; the fallback when anything is left.
double NumberOr(const std::u16string& text, double fallback)
{
    // An empty text is 0 whatever the fallback; the fallback serves only a text with something
    // unread, such as "12abc".
    if (text.empty())
        return 0;
    size_t consumed = 0;
    double value = platform::ParseDouble(text, &consumed);
    return consumed == text.size() ? value : fallback;
}

// The shortest text that reads back as the same double.
std::u16string CoordinateText(double value)
{
    // 0.1 already reads back at 15 digits and stays "0.1", while 0.1 + 0.2 needs 17:
    // "0.30000000000000004".
    for (int precision = 15; precision <= 17; ++precision) {
        std::u16string text = platform::FormatDoubleW(value, 'g', precision);
        if (platform::ParseDouble(text) == value)
            return text;
    }
    // 17 digits bring back every finite double, so only a NaN, which equals nothing, gets here.
    return platform::FormatDoubleW(value, 'g', 17);
}

std::string Ansi(const std::u16string& text)
{
    return platform::Utf16ToAnsi(text);
}

int SystemIndexOf(const CConversion& converter, const std::u16string& entryText)
{
    // "WGS84 _ Longitude Latitude" gives "WGS84" once trimmed, hence -2; other names are looked up
    // in the library and give -1 when it has none such.
    const std::u16string name = TrimBlanks(GetField(entryText, 1, u"_"));
    return name == kWgs84Name ? kWgs84Index : converter.FindSystem(name);
}

} // namespace coordinate_converter_detail

using namespace coordinate_converter_detail;

CConversion::CConversion() : library_(u"libmervik.so")
{
    // Without the library the function pointers stay null, which the methods test before calling.
    if (!library_.IsLoaded())
        return;
    readFile_ = library_.Bind<ReadFileFn>("LitFichier");
    systemCount_ = library_.Bind<CountFn>("Nb_Projection_Active");
    systemName_ = library_.Bind<NameFn>("Nom_Projection_Active");
    conversion_ = library_.Bind<ConversionFn>("Conversion");
    batch_ = library_.Bind<BatchFn>("ConversionTableau");
}

int CConversion::LoadSystemsFile(const std::u16string& path)
{
    systemsLines_.clear();
    std::ifstream file(platform::NativePath(path), std::ios::binary);
    if (!readFile_ || !file)
        return 2;
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::string_view rest(content);
    while (!rest.empty())
        systemsLines_.push_back(platform::AnsiToUtf16(platform::NextLine(rest).text));
    std::string nativePath = platform::NativePath(path).string();
    // The length given here leaves out the terminating zero, unlike the text lengths in Convert.
    if (readFile_(nativePath.c_str(), static_cast<int>(nativePath.size())) != 0)
        return 2;
    return SystemCount();
}

int CConversion::SystemCount() const
{
    return systemCount_ ? systemCount_() : 0;
}

std::u16string CConversion::SystemName(int index) const
{
    if (!systemName_)
        return {};
    char buffer[kNameBufferSize] = {};
    systemName_(index, buffer, kNameBufferSize);
    // The last byte is forced to zero so that a name filling the buffer still ends inside it.
    buffer[kNameBufferSize - 1] = '\0';
    return platform::AnsiToUtf16(buffer);
}

int CConversion::FindSystem(const std::u16string& name) const
{
    // Each call asks the library for the names one by one; of equal names the lowest index wins.
    for (int index = 0, count = SystemCount(); index < count; ++index)
        if (SystemName(index) == name)
            return index;
    return kSystemNotFound;
}

std::u16string CConversion::SystemDescription(const std::u16string& name) const
{
    for (const std::u16string& line : systemsLines_) {
        size_t position = line.find(name);
        if (position == std::u16string::npos)
            continue;
        std::u16string rest = line.substr(position, kNameBufferSize);
        // Counted from the name, the quotes split the line into name, definition and description:
        // the third field is wanted. A name found on no line describes itself.
        return GetField(GetField(rest, 3, u"\""), 1, u"\"");
    }
    return name;
}

std::u16string CConversion::SystemDefinition(const std::u16string& name) const
{
    if (name == kWgs84Name)
        return u"EPSG:4326";
    for (const std::u16string& line : systemsLines_)
        if (TrimBlanks(GetField(line, 1, u"\"")) == name)
            return GetField(line, 2, u"\"");
    return {};
}

int CConversion::FillSystemList(std::vector<SystemEntry>& list) const
{
    list.clear();
    // WGS84 comes first, so a library system's row is its index plus one; the code to use is the
    // one stored in the entry. With 3 library systems the list has 4 entries and the answer is 3.
    list.emplace_back(u"WGS84 _ Longitude Latitude", kWgs84Index);
    int count = SystemCount();
    for (int index = 0; index < count; ++index) {
        std::u16string name = SystemName(index);
        // The name must stay ahead of the "_", because SetSource and SetDestination read it back
        // from this text.
        list.emplace_back(name + u"  _ " + SystemDescription(name), index);
    }
    return count;
}

void CConversion::SetSource(const std::u16string& entryText)
{
    sourceIndex_ = SystemIndexOf(*this, entryText);
}

void CConversion::SetDestination(const std::u16string& entryText)
{
    destinationIndex_ = SystemIndexOf(*this, entryText);
}

std::u16string CConversion::GetSourceName() const
{
    return sourceIndex_ == kWgs84Index ? kWgs84Name : SystemName(sourceIndex_);
}

std::u16string CConversion::GetDestName() const
{
    return destinationIndex_ == kWgs84Index ? kWgs84Name : SystemName(destinationIndex_);
}

int CConversion::Convert(const std::u16string& sourceName, const std::u16string& destinationName,
                         const std::u16string& xText, const std::u16string& yText, std::u16string& xOut,
                         std::u16string& yOut) const
{
    if (!conversion_)
        return 0;
    std::string source = Ansi(sourceName), destination = Ansi(destinationName);
    std::string x = Ansi(xText), y = Ansi(yText);
    char third[kCoordinateBufferSize] = {};
    char xBuffer[kCoordinateBufferSize] = {};
    char yBuffer[kCoordinateBufferSize] = {};
    // Input lengths count the terminating zero. Each result has 20 bytes, so at most 19 characters
    // of it are kept.
    int answer = conversion_(source.c_str(), static_cast<int>(source.size()) + 1, destination.c_str(),
                             static_cast<int>(destination.size()) + 1, x.c_str(), static_cast<int>(x.size()) + 1,
                             y.c_str(), static_cast<int>(y.size()) + 1, 0, third, xBuffer, kCoordinateBufferSize,
                             yBuffer, kCoordinateBufferSize, 1);
    // Leaving before the outputs are assigned keeps the caller's texts as they were on failure.
    if (answer == 0)
        return 0;
    xBuffer[kCoordinateBufferSize - 1] = yBuffer[kCoordinateBufferSize - 1] = '\0';
    xOut = platform::AnsiToUtf16(xBuffer);
    yOut = platform::AnsiToUtf16(yBuffer);
    return answer;
}

int CConversion::ConvertPoint(double x, double y, double& outX, double& outY) const
{
    // Equal indices need no library, so this copy works even when none is loaded.
    if (sourceIndex_ == destinationIndex_) {
        outX = x;
        outY = y;
        return -2;
    }
    std::u16string xText = CoordinateText(x), yText = CoordinateText(y);
    std::u16string sourceName = GetSourceName(), destinationName = GetDestName();
    // WGS84 values go out as decimal degrees with the sign appended, 2.5 as "2.5°", though they
    // come back in minutes and seconds.
    if (sourceName == kWgs84Name) {
        xText += kDegreeSign;
        yText += kDegreeSign;
    }
    std::u16string xOut, yOut;
    if (Convert(sourceName, destinationName, xText, yText, xOut, yOut) == 0)
        return 0;
    if (destinationName == kWgs84Name) {
        outX = ParseDms(xOut);
        outY = ParseDms(yOut);
    } else {
        outX = NumberOr(xOut, 0);
        outY = NumberOr(yOut, 0);
    }
    return 1;
}

int CConversion::ConvertPoints(std::span<double> x, std::span<double> y, std::span<unsigned char> converted) const
{
    // The shortest of the three spans sets the count, so none is overrun.
    const size_t count = std::min({x.size(), y.size(), converted.size()});
    const bool same = sourceIndex_ == destinationIndex_;
    std::fill_n(converted.begin(), count, same ? 1 : 0);
    if (same)
        return static_cast<int>(count);
    if (batch_) {
        const std::string source = Ansi(GetSourceName()), destination = Ansi(GetDestName());
        const int moved =
            batch_(source.c_str(), destination.c_str(), x.data(), y.data(), static_cast<int>(count), converted.data());
        // A negative answer from the library counts as no point converted.
        return std::max(moved, 0);
    }
    int moved = 0;
    for (size_t i = 0; i < count; ++i)
        if (ConvertPoint(x[i], y[i], x[i], y[i]) != 0) {
            converted[i] = 1;
            ++moved;
        }
    return moved;
}

double ParseDms(const std::u16string& text)
{
    // The sign is taken from the text because an integer cannot hold it for "-0°30'", which must
    // give -0.5.
    bool negative = !text.empty() && text[0] == u'-';
    size_t degreeSign = text.find(kDegreeSign);
    std::u16string degreesText = text.substr(0, degreeSign);
    size_t consumed = 0;
    long long degrees = platform::ParseInteger(degreesText, &consumed);
    if (degreesText.empty() || consumed != degreesText.size())
        degrees = 0;
    std::u16string afterDegrees = degreeSign == std::u16string::npos ? u"" : text.substr(degreeSign + 1);
    double minutes = NumberOr(afterDegrees.substr(0, afterDegrees.find(u'\'')), 0);
    size_t firstQuote = text.find(u'\'');
    size_t secondQuote = firstQuote == std::u16string::npos ? firstQuote : text.find(u'\'', firstQuote + 1);
    double seconds = 0;
    if (firstQuote != std::u16string::npos)
        seconds = NumberOr(
            text.substr(firstQuote + 1,
                        secondQuote == std::u16string::npos ? std::u16string::npos : secondQuote - firstQuote - 1),
            0);
    // The parts add up as a magnitude and the sign is applied after: -2°30'36'' gives 2 + 0.5 +
    // 0.01, then -2.51. Adding minutes to a negative degree count would move the value towards
    // zero.
    double value = std::fabs(static_cast<double>(degrees)) + minutes / 60 + seconds / 3600;
    if (value >= 0 && negative)
        value = -value;
    return value;
}

} // namespace GeoConversion
