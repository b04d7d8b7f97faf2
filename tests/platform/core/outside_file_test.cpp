/*
 * Checks how files from outside the program are read: whole or not at all, with a reason given for
 * each refusal. The first test compares the text and byte forms of the reader on the same cases;
 * the second offers paths that are not ordinary files to both the reader and the file mapping,
 * under a time limit since a wrong answer could be an endless wait.
 */
#include "platform/core/mapped_file.h"
#include "platform/core/outside_file.h"

#include "answer_within.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace outside_file_test {

using platform::OutsideFileRefusal;

TEST(OutsideFile, AFileIsReadWholeUpToItsLimitAndRefusedBeyond)
{
    ScratchFolder scratch;
    scratch.Write("ten.txt", "0123456789");
    scratch.Write("empty.txt", "");
    // The limit is inclusive: ten bytes pass at 10 and are refused at 9, and an empty file passes
    // at 0. A file one byte too long yields nothing, not its first nine bytes.
    const struct {
        const char* name;
        size_t limit;
        OutsideFileRefusal refusal;
        const char* bytes;
    } cases[] = {
        {"ten.txt", 10, OutsideFileRefusal::none, "0123456789"},
        {"ten.txt", 9, OutsideFileRefusal::tooLarge, ""},
        {"empty.txt", 0, OutsideFileRefusal::none, ""},
        {"missing.txt", 10, OutsideFileRefusal::absent, ""},
    };
    for (const auto& [name, limit, refusal, bytes] : cases) {
        // Both outputs start with old content, so a refusal that left them untouched would fail
        // the comparisons below.
        std::string text = "left over";
        std::vector<std::uint8_t> raw{1, 2};
        OutsideFileRefusal said{}, saidRaw{};
        EXPECT_EQ(platform::ReadOutsideFile(scratch.Path(name), limit, text, &said),
                  refusal == OutsideFileRefusal::none)
            << name << " " << limit;
        platform::ReadOutsideFile(scratch.Path(name), limit, raw, &saidRaw);
        EXPECT_EQ(said, refusal) << name << " " << limit;
        EXPECT_EQ(saidRaw, refusal) << name << " " << limit;
        EXPECT_EQ(text, bytes) << name << " " << limit;
        EXPECT_EQ(std::string(raw.begin(), raw.end()), bytes) << name << " " << limit;
    }
}

// A pipe would keep the reader waiting for a writer, a device would give bytes without end: both,
// and a folder, are refused without being read, and said.
TEST(OutsideFile, WhatIsNoOrdinaryFileIsRefusedWithoutWaiting)
{
    ScratchFolder scratch;
    // Nothing ever opens the writing end, so a plain blocking open for reading would not return.
    ASSERT_EQ(mkfifo(scratch.Path("pipe").c_str(), 0600), 0);
    // Reached through a link, so the refusal has to judge what the path leads to, not the link
    // itself.
    std::filesystem::create_symlink("/dev/zero", scratch.Path("zeros"));
    std::filesystem::create_directory(scratch.Path("folder"));
    for (const char* name : {"pipe", "zeros", "folder"}) {
        // 0 means that reader and mapping both refused for the same reason, 1 that either did not;
        // a negative answer is taken below as a reader that had to be stopped.
        const int answer = AnswerWithin(30, [&] {
            std::string bytes;
            OutsideFileRefusal refusal{};
            const bool read = platform::ReadOutsideFile(scratch.Path(name), 1 << 20, bytes, &refusal);
            const platform::MappedFile mapped(scratch.Path(name));
            return !read && refusal == OutsideFileRefusal::notOrdinary && !mapped.IsOpen() &&
                    mapped.Refusal() == OutsideFileRefusal::notOrdinary
                ? 0
                : 1;
        });
        EXPECT_EQ(answer, 0) << name << (answer < 0 ? ": the reader did not end by itself" : ": not refused");
    }
    EXPECT_EQ(platform::OutsideFileRefusalText(scratch.Path("pipe"), OutsideFileRefusal::notOrdinary),
              u"« " + scratch.WidePath("pipe") + u" » n'est pas un fichier ordinaire");
}

} // namespace outside_file_test
