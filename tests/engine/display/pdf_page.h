#pragma once
// A printed page read back from a PDF file through pdftoppm, to look at where ink landed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace display_test {

// A page read back from a PDF file: pdftoppm's picture of it at the resolution, in RGB bytes.
struct PageImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    bool RedAt(double xMm, double yMm, double dotsPerMm) const
    {
        const size_t at = 3 * (size_t(yMm * dotsPerMm) * width + size_t(xMm * dotsPerMm));
        return rgb[at] > 200 && rgb[at + 1] < 60 && rgb[at + 2] < 60;
    }
    bool WhiteAt(double xMm, double yMm, double dotsPerMm) const
    {
        const size_t at = 3 * (size_t(yMm * dotsPerMm) * width + size_t(xMm * dotsPerMm));
        return rgb[at] > 240 && rgb[at + 1] > 240 && rgb[at + 2] > 240;
    }
};

inline PageImage RenderFirstPage(const std::filesystem::path& pdf, int dotsPerInch)
{
    const std::filesystem::path ppm = pdf.parent_path() / "page";
    const std::string command = "pdftoppm -f 1 -l 1 -singlefile -r " + std::to_string(dotsPerInch) + " '" +
        pdf.string() + "' '" + ppm.string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(ppm.string() + ".ppm", std::ios::binary);
    std::string magic;
    int maximum = 0;
    PageImage page;
    in >> magic >> page.width >> page.height >> maximum;
    in.get();
    EXPECT_EQ(magic, "P6");
    page.rgb.resize(size_t(page.width) * page.height * 3);
    in.read(reinterpret_cast<char*>(page.rgb.data()), std::streamsize(page.rgb.size()));
    return page;
}

// The height in points of each word of the first page, as pdftotext -bbox reads them.
inline std::map<std::string, double> WordHeights(const std::filesystem::path& pdf)
{
    std::map<std::string, double> heights;
    FILE* out = popen(("pdftotext -bbox -f 1 -l 1 '" + pdf.string() + "' -").c_str(), "r");
    EXPECT_NE(out, nullptr);
    if (!out)
        return heights;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    EXPECT_EQ(pclose(out), 0);
    static const std::regex word(R"re(<word xMin="[^"]*" yMin="([^"]*)" xMax="[^"]*" yMax="([^"]*)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        heights[(*it)[3]] = std::stod((*it)[2]) - std::stod((*it)[1]);
    return heights;
}

} // namespace display_test
