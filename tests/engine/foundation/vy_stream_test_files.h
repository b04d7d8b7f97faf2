/*
 * Builds one path from the suite and test names, then moves raw bytes in and out of it with
 * standard streams, so the tests can check the record stream from outside. A derived fixture must
 * run this SetUp before it uses the path.
 */
#pragma once
// Scratch files for the record stream tests: one path per test, removed at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/core/utf.h"

class StreamFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Parameterized test names contain slashes, which would act as directory separators in the
        // path.
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::path(testing::TempDir()) / ("vy_stream_" + name);
    }

    void TearDown() override { std::filesystem::remove(path_); }

    std::u16string Path() const { return platform::Utf8ToUtf16(path_.string()); }

    std::string FileBytes() const
    {
        // Binary mode keeps CR LF as stored; a missing file reads as an empty string.
        std::ifstream in(path_, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    void SetFileBytes(const std::string& bytes) const
    {
        std::ofstream out(path_, std::ios::binary);
        out << bytes;
    }

    std::filesystem::path path_;
};
