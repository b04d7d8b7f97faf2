/*
 * Checks the two zlib wrappers against the library and against each other. Data packed by zlib
 * itself must unpack through the wrapper, and data packed by the wrapper must survive a round
 * trip. Both wrappers return the resulting length, or -1 on failure.
 */
#include "foundation/zlib_buffer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

TEST(ZlibBuffer, UnpacksOrAnswersMinusOne)
{
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i % 7);
    std::vector<uint8_t> packed(compressBound(data.size()));
    // Holds the capacity going in and the real packed length coming out.
    uLongf packedLength = packed.size();
    ASSERT_EQ(compress2(packed.data(), &packedLength, data.data(), data.size(), 6), Z_OK);

    std::vector<uint8_t> out(data.size());
    EXPECT_EQ(kx::UncompressBuffer(out.size(), out.data(), packed.data(), packedLength), 5000);
    EXPECT_EQ(out, data);
    EXPECT_EQ(kx::UncompressBuffer(out.size() - 1, out.data(), packed.data(), packedLength), -1) << "too small";
    // The damage stays in the buffer, so the intact cases must come first.
    packed[packedLength / 2] ^= 0xFF;
    EXPECT_EQ(kx::UncompressBuffer(out.size(), out.data(), packed.data(), packedLength), -1) << "corrupt";
    EXPECT_EQ(kx::UncompressBuffer(out.size(), out.data(), packed.data(), 0), -1) << "empty";
}

TEST(ZlibBuffer, PacksWhatUnpacksOrAnswersMinusOneWhenItDoesNotFit)
{
    std::vector<uint8_t> data(5000);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 31 % 251);
    std::vector<uint8_t> packed(kx::CompressedLengthBound(data.size()));
    int64_t length = kx::CompressBuffer(7, packed.size(), packed.data(), data.data(), data.size());
    // Stops here on -1, which would become a huge length when cast to size_t below.
    ASSERT_GT(length, 0);
    std::vector<uint8_t> out(data.size());
    EXPECT_EQ(kx::UncompressBuffer(out.size(), out.data(), packed.data(), size_t(length)), 5000);
    EXPECT_EQ(out, data);
    // The data takes 251 different byte values, far too much for ten bytes.
    EXPECT_EQ(kx::CompressBuffer(6, 10, packed.data(), data.data(), data.size()), -1) << "no room";
}
