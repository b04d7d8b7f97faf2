/*
 * Checks reading and writing single settings in an INI file on disk. A read that finds no file,
 * key or valid number gives the caller's default, and reading never creates the file. Each read
 * must reflect what is on disk at that moment, even after another object or program has changed
 * it. A write that is refused or fails must leave the earlier bytes intact.
 */
#include "platform/core/ini_file.h"
#include "platform/core/native_path.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace fs = std::filesystem;
using platform::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { folder_ = scratch_.Root(); }
    std::u16string Path(const std::string& name) const { return platform::PathText(folder_ / name); }
    // Reads the raw bytes without going through IniFile, so the tests see the encoding and line
    // ends as they are on disk.
    std::string Read(const std::string& name) const
    {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void Write(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
    }

    ScratchFolder scratch_;
    fs::path folder_;
};

TEST_F(IniFileTest, AMissingFileReadsAsDefaultsAndTheFirstWriteCreatesIt)
{
    IniFile settings(Path("Brevanne.ini"));
    EXPECT_EQ(settings.ReadString(u"CLOUD", u"PATH", u""), u"");
    EXPECT_EQ(settings.ReadInteger(u"GENERAL", u"TLINE", 1), 1);
    EXPECT_FALSE(fs::exists(folder_ / "Brevanne.ini"));

    EXPECT_TRUE(settings.WriteString(u"CLOUD", u"PATH", u"/home/user/Nuage partagé"));
    // A file created by a write is in Windows-1252, with é as the single byte E9, and has CRLF
    // line ends.
    EXPECT_EQ(Read("Brevanne.ini"), "[CLOUD]\r\nPATH=/home/user/Nuage partag\xE9\r\n");
    EXPECT_EQ(settings.ReadString(u"cloud", u"path", u""), u"/home/user/Nuage partagé");
}

TEST_F(IniFileTest, EveryReadSeesTheFileAsItIsNow)
{
    // Two objects on one path stand for two users of the same file; the reader would fail here if
    // it kept values from its first read.
    IniFile writer(Path("KML.Kni"));
    IniFile reader(Path("KML.Kni"));
    ASSERT_TRUE(writer.WriteInteger(u"GENERAL", u"EPAIS", 0));
    EXPECT_EQ(reader.ReadInteger(u"GENERAL", u"EPAIS", 7), 0);
    ASSERT_TRUE(writer.WriteInteger(u"GENERAL", u"EPAIS", 1));
    EXPECT_EQ(reader.ReadInteger(u"GENERAL", u"EPAIS", 7), 1);

    // Another program rewrites the file (same size, so only its contents tell).
    Write("KML.Kni", "[GENERAL]\r\nEPAIS=2\r\n");
    EXPECT_EQ(reader.ReadInteger(u"GENERAL", u"EPAIS", 7), 2);
    fs::remove(folder_ / "KML.Kni");
    // With the file gone the default 7 comes back, not the 2 read last.
    EXPECT_EQ(reader.ReadInteger(u"GENERAL", u"EPAIS", 7), 7);
}

TEST_F(IniFileTest, IntegersReadAsTheIniObjectReadsThem)
{
    Write("numbers.ini",
          "[N]\na=42\nb=-17\nc=$1F\nd=0x10\ne=$FFFFFFFF\nf=12abc\ng=\nh=99999999999\n"
          "i=2147483647\nj=-2147483648\nk=2147483648\nl= 5 \nm=+3\nn=$\no=1.5\n");
    IniFile file(Path("numbers.ini"));
    struct Case {
        std::u16string_view key;
        int value;
    };
    // Hex may be written with "$" or "0x", and $FFFFFFFF wraps to -1 as a 32-bit value. Decimals
    // do not wrap: 2147483647 is read, but 2147483648 gives the default. So do trailing letters,
    // an empty value, a lone "$" and a fraction. The lowest int is written as -2147483647 - 1
    // because the literal 2147483648 does not fit an int.
    const Case cases[] = {{u"a", 42},      {u"b", -17}, {u"c", 31}, {u"d", 16},         {u"e", -1},
                          {u"f", -9},      {u"g", -9},  {u"h", -9}, {u"i", 2147483647}, {u"j", -2147483647 - 1},
                          {u"k", -9},      {u"l", 5},   {u"m", 3},  {u"n", -9},         {u"o", -9},
                          {u"missing", -9}};
    for (const auto& c : cases)
        EXPECT_EQ(file.ReadInteger(u"N", c.key, -9), c.value) << std::string(c.key.begin(), c.key.end());
}

TEST_F(IniFileTest, AFailedOrRefusedWriteLeavesTheFileAsItWas)
{
    Write("style.kni", "[LZONE]\nOK=1\n");
    IniFile style(Path("style.kni"));
    EXPECT_FALSE(style.WriteString(u"LZONE", u"LIB", u"two\nlines"));
    // The plain LF line ends are still there, which shows that the file was not even rewritten.
    EXPECT_EQ(Read("style.kni"), "[LZONE]\nOK=1\n");

    IniFile nowhere(Path("missing-folder/style.kni"));
    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(nowhere.WriteString(u"LZONE", u"OK", u"1"));
    EXPECT_FALSE(fs::exists(folder_ / "missing-folder"));

    fs::create_directory(folder_ / "style.kni.tmp~"); // the replacement cannot be written
    EXPECT_FALSE(style.WriteString(u"LZONE", u"OK", u"0"));
    EXPECT_EQ(Read("style.kni"), "[LZONE]\nOK=1\n");
    // The stored 1 is read, neither the 0 that failed to be written nor the default 5.
    EXPECT_EQ(style.ReadInteger(u"LZONE", u"OK", 5), 1);
}

} // namespace
