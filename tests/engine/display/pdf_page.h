#pragma once
// A printed page read back from a PDF file through pdftoppm, to look at where ink landed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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

} // namespace display_test
