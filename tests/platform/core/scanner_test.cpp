// Scanning through SANE with its own test scanner: the sources listed, and each kind of frame the
// scanner can send (grey at 1, 8 and 16 bits, colour in one pass or three, a height not known in
// advance) handed over as the packed bitmap its picture and resolution say; a driver that stops
// answering ends its session, not its caller.
#include "platform/scan/scanner.h"

#include "sane_test_scanners.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

namespace scanner_test {

using platform::ScanOutcome;

// The fields of the packed bitmap's information header, and its pixels.
struct Packed {
    explicit Packed(const std::vector<std::uint8_t>& packed) : bytes(packed) {}
    std::int32_t Int(size_t offset) const
    {
        // Copied rather than read through a cast pointer, since offset 14 is not aligned for a
        // 32-bit integer.
        std::int32_t value = 0;
        std::memcpy(&value, bytes.data() + offset, sizeof value);
        return value;
    }
    int Width() const { return Int(4); }
    int Height() const { return Int(8); }
    // The bit count is a 16-bit field; the read at 14 also picks up the two bytes after it, which
    // the mask drops on a little-endian machine.
    int Bits() const { return Int(14) & 0xFFFF; }
    int PerMetre() const { return Int(24); }
    // The pixels follow the 40-byte header and a palette of four bytes an entry, whose count is at
    // offset 32. With 256 entries they would start at 40 + 1024 = 1064.
    size_t PixelStart() const { return 40 + 4 * size_t(Int(32)); }
    // Rows are padded to a multiple of four bytes: 78 pixels take 80 bytes at 8 bits, and 234
    // rounded up to 236 at 24 bits.
    size_t Stride() const { return (size_t(Width()) * size_t(Bits()) / 8 + 3) & ~size_t(3); }
    std::uint8_t First() const { return bytes[PixelStart()]; }
    // A reference, not a copy: the vector must outlive this object, so callers keep the scan in a
    // named variable first.
    const std::vector<std::uint8_t>& bytes;
};

// One image from the single test scanner set up with the extra settings; empty on failure.
std::vector<std::uint8_t> Scan(const std::string& settings)
{
    // The extra settings come after the common ones, and all are written before the Scanner is
    // made.
    sane_test_scanners::ConfigureScanners("test\n",
                                          "number_of_devices 1\nresolution 50\nbr_x 40\nbr_y 20\n" + settings);
    platform::Scanner scanner;
    const std::vector<platform::ScanSource> sources = scanner.Sources();
    // The scanner as it is set, then its document feeder.
    EXPECT_EQ(sources.size(), 2u);
    std::vector<std::uint8_t> packed;
    // The ASSERT macros cannot be used in a function returning a value, and the EXPECT above does
    // not stop it, so an empty list has to be caught before sources[0] is read.
    if (sources.empty() || !scanner.Open(sources[0].name))
        return packed;
    EXPECT_EQ(scanner.Take(packed), ScanOutcome::Image) << scanner.Error();
    return packed;
}

TEST(Scanner, EachKindOfFrameBecomesAPackedBitmapOfItsPicture)
{
    // Grey comes out at 8 bits whatever the depth sent. The 1-bit cases check both black and white
    // because SANE sets a bit for black, the reverse of a grey sample, so a missed inversion would
    // swap 0 and 255.
    const struct {
        const char* settings;
        int bits;
        std::uint8_t first; // the bottom row's first sample
    } cases[] = {
        {"mode Gray\ndepth 8\ntest-picture \"Solid black\"\n", 8, 0},
        {"mode Gray\ndepth 1\ntest-picture \"Solid black\"\n", 8, 0},
        {"mode Gray\ndepth 1\ntest-picture \"Solid white\"\n", 8, 255},
        {"mode Gray\ndepth 16\ntest-picture \"Solid white\"\n", 8, 255},
        {"mode Color\ndepth 8\ntest-picture \"Solid white\"\n", 24, 255},
        {"mode Color\ndepth 8\nthree-pass true\ntest-picture \"Solid white\"\n", 24, 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const std::vector<std::uint8_t> bytes = Scan(c.settings);
        ASSERT_FALSE(bytes.empty());
        const Packed packed(bytes);
        // 40 / 25.4 * 50 is 78.7 and 20 / 25.4 * 50 is 39.4: both sizes are cut down to whole
        // pixels.
        EXPECT_EQ(packed.Width(), 78) << "40 mm at 50 dpi";
        EXPECT_EQ(packed.Height(), 39);
        EXPECT_EQ(packed.Bits(), c.bits);
        // 50 dots an inch is 50 / 0.0254 = 1968.5 a metre, rounded up here.
        EXPECT_EQ(packed.PerMetre(), 1969);
        EXPECT_EQ(bytes.size(), packed.PixelStart() + packed.Stride() * size_t(packed.Height()));
        EXPECT_EQ(packed.First(), c.first);
    }
}

TEST(Scanner, ThreePassColourMatchesOnePassAndAnUnknownHeightIsTakenFromTheData)
{
    // A pattern with differing channels is needed here: solid white would match even with the
    // three passes put together in the wrong order.
    const std::vector<std::uint8_t> onePass = Scan("mode Color\ntest-picture \"Color pattern\"\n");
    const std::vector<std::uint8_t> threePass =
        Scan("mode Color\nthree-pass true\nthree-pass-order BGR\ntest-picture \"Color pattern\"\n");
    // Two failed scans would both be empty and compare equal.
    ASSERT_FALSE(onePass.empty());
    EXPECT_EQ(onePass, threePass);

    const std::vector<std::uint8_t> hand = Scan("mode Gray\nhand-scanner true\ntest-picture \"Grid\"\n");
    ASSERT_FALSE(hand.empty());
    const Packed packed(hand);
    // The height is not fixed by the settings, so only its agreement with the amount of pixel data
    // is checked.
    EXPECT_GT(packed.Height(), 0);
    EXPECT_EQ(hand.size(), packed.PixelStart() + packed.Stride() * size_t(packed.Height()));
}

TEST(Scanner, AFeederGivesItsPagesUntilItHasNoMore)
{
    sane_test_scanners::ConfigureScanners("test\n", "number_of_devices 1\nresolution 50\nbr_x 40\nbr_y 20\n");
    platform::Scanner scanner;
    const std::vector<platform::ScanSource> sources = scanner.Sources();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0].feed.empty());
    EXPECT_EQ(sources[1].feed, "Automatic Document Feeder");
    // Flatbed and feeder are one device under one name; the feed alone tells them apart, so it has
    // to be passed to Open as well.
    EXPECT_EQ(sources[1].name, sources[0].name);

    ASSERT_TRUE(scanner.Open(sources[0].name, sources[0].feed)) << scanner.Error();
    EXPECT_FALSE(scanner.FeedsDocuments()) << "the flatbed";
    // Opened while the flatbed session is still open: no call to close comes between.
    ASSERT_TRUE(scanner.Open(sources[1].name, sources[1].feed)) << scanner.Error();
    EXPECT_TRUE(scanner.FeedsDocuments());
    std::vector<std::uint8_t> packed;
    int pages = 0;
    ScanOutcome outcome = ScanOutcome::Image;
    // The bound of 20 ends the loop should the feeder never run out. The outcome is assigned in
    // the condition, so after the loop it holds the answer that ended it.
    while (pages < 20 && (outcome = scanner.Take(packed)) == ScanOutcome::Image)
        ++pages;
    EXPECT_EQ(outcome, ScanOutcome::NoMoreDocuments);
    EXPECT_EQ(pages, 10);
    // The failed Open also ends the feeder session that was open until now.
    EXPECT_FALSE(scanner.Open(sources[1].name, "No such tray"));
    EXPECT_FALSE(scanner.IsOpen());
}

TEST(Scanner, WithoutScannersThereIsNoSourceAndNothingOpens)
{
    sane_test_scanners::ConfigureScanners("", "");
    platform::Scanner scanner;
    EXPECT_TRUE(scanner.Sources().empty());
    std::vector<std::uint8_t> packed;
    EXPECT_FALSE(scanner.Open("nosuchscanner:0"));
    EXPECT_FALSE(scanner.Error().empty());
    // Taking an image with nothing opened is an ordinary failure and leaves the output empty.
    EXPECT_EQ(scanner.Take(packed), ScanOutcome::Failed);
    EXPECT_TRUE(packed.empty());
}

TEST(Scanner, ADriverThatStopsAnsweringEndsItsStepInsteadOfHoldingTheCaller)
{
    // Stuck at "devices", the driver never gets as far as a list; stuck at "start", it lists and
    // opens normally and fails only once an image is taken.
    for (const char* step : {"devices", "start"}) {
        SCOPED_TRACE(step);
        sane_test_scanners::ConfigureStuckScanner(step);
        const auto begun = std::chrono::steady_clock::now();
        {
            platform::Scanner scanner(1);
            const std::vector<platform::ScanSource> sources = scanner.Sources();
            if (std::string(step) == "devices") {
                EXPECT_TRUE(sources.empty());
            } else {
                ASSERT_EQ(sources.size(), 1u);
                ASSERT_TRUE(scanner.Open(sources[0].name)) << scanner.Error();
                // Still true at this point, so the false expected after the failed Take comes from
                // that step and not from an earlier one.
                EXPECT_TRUE(scanner.Answered()) << "the device opened";
                std::vector<std::uint8_t> packed;
                EXPECT_EQ(scanner.Take(packed), ScanOutcome::Failed);
                EXPECT_TRUE(packed.empty());
                EXPECT_FALSE(scanner.IsOpen());
                // The reason follows "La numérisation a échoué :" in the user's language.
                EXPECT_EQ(scanner.Error(), "le pilote du scanner s'est arrêté");
            }
            EXPECT_FALSE(scanner.Answered());
        }
        // Measured after the inner block so that destroying the scanner counts too: a destructor
        // waiting on the stuck driver would hold the caller just as long.
        EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(10));
    }
}

} // namespace scanner_test
