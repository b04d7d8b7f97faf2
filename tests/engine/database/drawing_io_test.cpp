/*
 * Exercises how a KxDbDrawing goes to and from files and memory blocks: native saves and loads,
 * inserts, exploded copies, and the extensions handed over to import and export plug-ins.
 * DrawingIoTest holds a sample drawing, two scratch folders, scripted message boxes and a
 * process-wide list of progress events, which its SetUp empties. Success is mostly checked by
 * reading a saved file into a second drawing and comparing serialized bytes; a refused operation
 * is checked by taking those bytes before it and comparing them after. PluginIoTest adds a test
 * plug-in, bound a second time so that the tests can ask it which calls it received. Tests that
 * count boxes or events depend on clearing, or noting, what was already recorded.
 */
#include "database/drawing.h"

#include "answer_within.h"
#include "database/drawing_file_identity.h"
#include "database/drawing_io_plugin.h"
#include "database/file_progress.h"
#include "drawing_file_support.h"
#include "engine/api/builtin_strings.h"
#include "entities/arc.h"
#include "foundation/error_state.h"
#include "foundation/ge_vertex_list.h"
#include "foundation/plugin_list.h"
#include "platform/core/dynamic_library.h"
#include "platform/core/file_replace.h"
#include "platform/core/scripted_message_boxes.h"
#include "platform/core/system_error_text.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace {

using namespace db_test;

// Records the host's file progress events.
struct Progress {
    // The drawing being read or written, compared as an address. It is null for steps relayed from
    // a plug-in, and also where a test's own handler drops it.
    void* handle;
    // In the sequences expected below, 0 brackets a load and 1 a save, with value 0 at the start
    // and 1 at the end. 2 announces how many items follow, and 3 gives the number of the item
    // reached, counted from 1.
    int code;
    int value;
    // A copy, so the event stays valid after the callback returns. The handler stores a null path
    // as an empty one, which lets count and step events be compared with u"".
    std::u16string path;
    // All four fields take part, so an event with the right numbers but sent for another drawing
    // makes the comparison fail.
    friend bool operator==(const Progress&, const Progress&) = default;
    // googletest finds this by argument-dependent lookup and uses it to print a mismatch. Each
    // UTF-16 unit is narrowed to one char, which is enough to read an ASCII path.
    friend void PrintTo(const Progress& p, std::ostream* out)
    {
        *out << "(" << p.handle << ", " << p.code << ", " << p.value << ", "
             << std::string(p.path.begin(), p.path.end()) << ")";
    }
};

// The handlers capture nothing, so they reach the list through this function rather than through
// the fixture. It outlives each test: SetUp clears it, and a test that checks a second operation
// alone must clear it again.
std::vector<Progress>& ProgressEvents()
{
    static std::vector<Progress> events;
    return events;
}

class DrawingIoTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        RegisterBuiltinStrings(); // the refusals' English texts
        // The previous service is kept for TearDown, since boxes dies with the fixture and must
        // not stay installed after it.
        previousBoxes = platform::InstallService(&boxes);
        ProgressEvents().clear();
        RegisterHostEvent<HostEvent::FioProgress>([](void* handle, int code, int value, const char16_t* path) {
            ProgressEvents().push_back({handle, code, value, path ? path : u""});
        });
        // The pictures get a folder of their own, so that folder holds just what the test itself
        // writes. The plug-in tests compare its whole listing and would otherwise find the
        // pictures there.
        BuildSampleDrawing(sample, pictures);
    }
    void TearDown() override { platform::InstallService(previousBoxes); }

    std::u16string Path(std::string_view name) const { return folder.WidePath(name); }

    // A drawing takes some of its names from the builtin strings when it is made: the sample below is
    // made after them whatever test ran before, or none.
    struct BuiltinStringsFirst {
        // Members are initialized in the order they are declared, so this constructor runs before
        // sample's only while builtinStringsFirst stands above it. SetUp would be too late: sample
        // already exists by then.
        BuiltinStringsFirst()
        {
            ResetEngineContext();
            RegisterBuiltinStrings();
        }
    } builtinStringsFirst;
    // An answer is queued with Answer before the call that shows the box, and Shown keeps the
    // boxes of the whole test, so later checks count from a size noted earlier.
    platform::ScriptedMessageBoxes boxes;
    platform::MessageBoxes* previousBoxes = nullptr;
    ScratchFolder folder;
    ScratchFolder pictures;
    KxDbDrawing sample;
};

// Round-trips the sample through the binary, text and memory forms. Files are compared through
// ContentOf, which agrees although the two identities differ; the memory form keeps the identity
// and can be compared whole.
TEST_F(DrawingIoTest, ASavedDrawingReloadsToTheSameContentInEveryForm)
{
    const std::vector<uint8_t> content = ContentOf(sample);
    // The upper-case name shows that the extension selects the form whatever its case.
    for (const char* name : {"plan.kxd", "plan.kxt", "PLAN.KXT"}) {
        ASSERT_TRUE(sample.SaveFile(Path(name), nullptr, 0, nullptr)) << name;
        KxDbDrawing back;
        ASSERT_TRUE(back.LoadFile(Path(name), nullptr)) << name;
        EXPECT_TRUE(SameBytes(content, ContentOf(back))) << name;
        EXPECT_NE(back.Guid(), sample.Guid()) << "every saved file carries a fresh identity";
        EXPECT_EQ(back.FileName(), Path(name));
        EXPECT_FALSE(back.IsModified());
        EXPECT_EQ(back.Layers().Active()->Name(), u"Walls");
        EXPECT_EQ(back.TextStyles().Active()->Name(), u"Titles");
        EXPECT_EQ(back.DimStyles().Active()->Name(), u"Metric");
        EXPECT_EQ(back.Images().Count(), 3);
        EXPECT_EQ(back.Views().Count(), 2);
        // Model space alone is counted. The insert test lists five of these, a line, circle, arc,
        // point and polyline; the custom entity, which an insert does not copy, makes six.
        EXPECT_EQ(back.ModelSpace()->CountEnts(), 6);
        // The counter may come back higher but not lower, or an entity added after the load could
        // be given an identifier already in use.
        EXPECT_GE(back.IdCounter(), sample.IdCounter());
    }

    const std::vector<uint8_t> memory = MemoryForm(sample);
    KxDbDrawing back;
    ASSERT_TRUE(back.LoadMem(memory.data(), uint32_t(memory.size())));
    EXPECT_TRUE(SameBytes(memory, MemoryForm(back))) << "the memory form keeps the drawing's own identity";
    EXPECT_EQ(back.FileName(), u"");
}

// Saves, loads and saves again, then blanks the identity in both files and compares the rest byte
// for byte. Anything lost, reordered or defaulted by the load would show up here.
TEST_F(DrawingIoTest, AReSaveIsByteIdenticalButForTheIdentity)
{
    for (const char* name : {"first.kxd", "first.kxt"}) {
        const bool text = std::string_view(name).ends_with("kxt");
        ASSERT_TRUE(sample.SaveFile(Path(name), nullptr, 0, nullptr));
        KxDbDrawing back;
        ASSERT_TRUE(back.LoadFile(Path(name), nullptr));
        const std::string again = text ? "again.kxt" : "again.kxd";
        ASSERT_TRUE(back.SaveFile(Path(again), nullptr, 0, nullptr));
        std::string first = folder.Read(name);
        std::string second = folder.Read(again);
        // In the text form the marker is 21 characters long, 15 for the comment, 2 for the line
        // end, 2 for the length and 2 for its line end, so the identity starts right after it. In
        // the binary form it lies at the fixed offset 14.
        const size_t guidAt = text ? first.find("// Text 74 GUID\r\n36\r\n") + 21 : 14;
        // The text form states a length of 36 characters; the binary form holds the same 36 at two
        // bytes each, hence 72.
        const size_t guidLength = text ? 36 : 72;
        EXPECT_NE(first.substr(guidAt, guidLength), second.substr(guidAt, guidLength));
        // Replacing with the same number of dashes keeps the two files aligned, so a later
        // difference is reported at its true place.
        first.replace(guidAt, guidLength, guidLength, '-');
        second.replace(guidAt, guidLength, guidLength, '-');
        EXPECT_TRUE(SameBytes(first, second)) << name;
    }
}

TEST_F(DrawingIoTest, ProgressEventsComeInTheirOrder)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    // Entities are counted over all blocks, not model space alone, because the save reports a step
    // for each of them.
    const int entities = sample.Blocks().CountEntities();
    // A save opens with its path, announces a single count, the entities, then steps through them
    // and closes with the path again.
    std::vector<Progress> expected{{&sample, 1, 0, Path("plan.kxd")}, {&sample, 2, entities, u""}};
    for (int i = 1; i <= entities; ++i)
        expected.push_back({&sample, 3, i, u""});
    expected.push_back({&sample, 1, 1, Path("plan.kxd")});
    EXPECT_EQ(ProgressEvents(), expected);

    ProgressEvents().clear();
    KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(Path("plan.kxd"), nullptr));
    // A load announces three counts, each followed by its own steps starting again at 1: 2 text
    // styles, 3 images, then the entities. The end event follows the last entity.
    expected = {{&back, 0, 0, Path("plan.kxd")},
                {&back, 2, 2, u""},
                {&back, 3, 1, u""},
                {&back, 3, 2, u""},
                {&back, 2, 3, u""},
                {&back, 3, 1, u""},
                {&back, 3, 2, u""},
                {&back, 3, 3, u""},
                {&back, 2, entities, u""}};
    for (int i = 1; i <= entities; ++i)
        expected.push_back({&back, 3, i, u""});
    expected.push_back({&back, 0, 1, Path("plan.kxd")});
    EXPECT_EQ(ProgressEvents(), expected) << "text styles, images, then entities";
}

// The event switch is global, so a load that turns it off has to put back the value it found. The
// test loads once with the switch on and once with it off to tell restoring from simply turning
// on.
TEST_F(DrawingIoTest, EventsAreOffDuringALoadAndRestoredAfterIt)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    KxDbDrawing back;
    back.InitDefaults();
    RecordEvents();
    ASSERT_TRUE(EventsEnabled());
    ASSERT_TRUE(back.LoadFile(Path("plan.kxd"), nullptr));
    EXPECT_TRUE(EventsEnabled());
    EXPECT_EQ(RecordedEvents(), (std::vector<RecordedEvent>{{"PropChanged", &back, kx::kEventDrawingModified}}))
        << "one drawing-modified event, no file-name event";

    RecordedEvents().clear();
    SetEventsEnabled(false);
    ASSERT_TRUE(back.LoadFile(Path("plan.kxd"), nullptr));
    EXPECT_FALSE(EventsEnabled()) << "a switch that was off stays off";
    EXPECT_TRUE(RecordedEvents().empty());
    // The switch must be on again here, or the save below would record nothing.
    SetEventsEnabled(true);

    // The change marks the sample as modified, so the save has a mark to clear and an event to
    // send for it. What the change itself raised is dropped on the next line, leaving only the
    // save's events.
    sample.SetComment(u"changed");
    RecordedEvents().clear();
    // The new name differs from the plan.kxd of the first save, which is why a file-name event
    // follows the modified one.
    ASSERT_TRUE(sample.SaveFile(Path("other.kxd"), nullptr, 0, nullptr));
    EXPECT_EQ(RecordedEvents(),
              (std::vector<RecordedEvent>{{"PropChanged", &sample, kx::kEventDrawingModified},
                                          {"PropChanged", &sample, kx::kEventFileNameChanged}}));
    EXPECT_FALSE(sample.IsModified());
    EXPECT_EQ(sample.FileName(), Path("other.kxd"));
}

TEST_F(DrawingIoTest, AFailedLoadLeavesTheOpenDrawingAsItWas)
{
    ASSERT_TRUE(sample.SaveFile(Path("good.kxd"), nullptr, 0, nullptr));
    ASSERT_TRUE(sample.SaveFile(Path("good.kxt"), nullptr, 0, nullptr));
    const std::string good = folder.Read("good.kxd");
    const std::string goodText = folder.Read("good.kxt");
    // The embedded picture's packed data no longer inflates.
    std::string corrupt = good;
    // 78 DA is a zlib stream header. The bytes changed below lie just past it, so the stream is
    // still recognized and the failure comes while its data is being inflated.
    const size_t packed = corrupt.find("\x78\xDA");
    ASSERT_NE(packed, std::string::npos);
    corrupt[packed + 4] ^= 0x5A;
    corrupt[packed + 5] ^= 0x77;
    // Only the last 9 bytes are missing, so nearly the whole drawing has been read when the load
    // fails. That is the hardest case for leaving the open drawing alone.
    folder.Write("cut.kxd", good.substr(0, good.size() - 9));
    folder.Write("cut.kxt", goodText.substr(0, goodText.size() / 2));
    folder.Write("corrupt.kxd", corrupt);
    folder.Write("foreign.kxd", "GIF89a and more");
    folder.Write("empty.kxd", "");

    KxDbDrawing open;
    BuildSampleDrawing(open, pictures);
    // Saving first gives the drawing a file name and an identity of its own, so a failed load that
    // replaced either of them would be noticed.
    ASSERT_TRUE(open.SaveFile(Path("open.kxd"), nullptr, 0, nullptr));
    const std::vector<uint8_t> before = MemoryForm(open);
    // Saved, then with changes not saved: the mark stays what it was.
    for (const bool modified : {false, true}) {
        open.SetModified(modified);
        // One answer serves a pass over seven names because only the foreign file shows a box. Two
        // passes therefore make the two boxes counted at the end.
        boxes.Answer(platform::MessageAnswer::Ok);
        for (const char* name :
             {"missing.kxd", "cut.kxd", "cut.kxt", "corrupt.kxd", "foreign.kxd", "empty.kxd", "plan.dxf"}) {
            EXPECT_FALSE(open.LoadFile(Path(name), nullptr)) << name;
            EXPECT_TRUE(SameBytes(before, MemoryForm(open))) << name;
            EXPECT_EQ(open.FileName(), Path("open.kxd")) << name;
            EXPECT_EQ(open.IsModified(), modified) << name;
        }
    }
    EXPECT_EQ(boxes.Shown().size(), 2u) << "the foreign file said so";
}

TEST_F(DrawingIoTest, ALoadTellsWhyASignatureIsRefused)
{
    // The memory form starts with the same 8-byte signature as a binary file, so one altered block
    // can be tried both through LoadFile and through LoadMem.
    const std::vector<uint8_t> memory = MemoryForm(sample);
    const std::string record(memory.begin(), memory.end());
    struct Case {
        const char* name;
        std::string signature;
        const char16_t* message;
    };
    // The explicit length of 8 keeps the closing zero byte as part of each signature. The first
    // case keeps the known letters with a lower number and is told as an old version; the second
    // changes the letters and is told as foreign.
    const Case cases[] = {
        {"old.kxd", std::string("KXD0030\0", 8), u"Error: old file format version"},
        {"foreign.kxd", std::string("DXF0063\0", 8), u"Error: not Kadrix drawing"},
    };
    for (const Case& c : cases) {
        // Everything after the signature is left as saved, so the signature is the only possible
        // reason for the refusal.
        const std::string bytes = c.signature + record.substr(8);
        folder.Write(c.name, bytes);
        // Boxes of the previous case are still in the list, so this case's two are found from this
        // index on.
        const size_t shown = boxes.Shown().size();
        char16_t error[kPluginErrorTextSize] = u"";
        boxes.Answer(platform::MessageAnswer::Ok);
        KxDbDrawing drawing;
        EXPECT_FALSE(drawing.LoadFile(Path(c.name), error)) << c.name;
        EXPECT_EQ(std::u16string(error), c.message) << c.name;
        // The box of the file load used up the first answer; the memory load shows its own and
        // needs another.
        boxes.Answer(platform::MessageAnswer::Ok);
        EXPECT_FALSE(drawing.LoadMem(bytes.data(), uint32_t(bytes.size()))) << c.name;

        ASSERT_EQ(boxes.Shown().size(), shown + 2) << c.name << ": one box for the file, one for the memory block";
        for (size_t i = shown; i < shown + 2; ++i) {
            EXPECT_EQ(boxes.Shown()[i].text, c.message) << c.name;
            EXPECT_EQ(boxes.Shown()[i].caption, u"Kadrix");
            EXPECT_EQ(boxes.Shown()[i].icon, platform::MessageIcon::Error);
        }
    }
}

// A pipe named as a drawing (or as a reference drawing, which loads the same way) would keep the
// load waiting for a writer: it is refused at once, and said.
TEST_F(DrawingIoTest, APipeOrADeviceIsRefusedWithoutWaiting)
{
    // Nothing opens the pipe for writing, so a plain open for reading would block.
    ASSERT_EQ(mkfifo(folder.Path("pipe.kxd").c_str(), 0600), 0);
    // Reached through a link, so the check has to look at what the name leads to and not at the
    // link itself. The device never reports an end, and reading it to the end would not finish.
    std::filesystem::create_symlink("/dev/zero", folder.Path("zeros.kxt"));
    for (const char* name : {"pipe.kxd", "zeros.kxt"}) {
        // The checks are folded into the returned number instead of EXPECT macros: 0 means refused
        // and told, 1 means not. A negative answer is left for a call that did not end in time.
        const int answer = AnswerWithin(30, [&] {
            const std::u16string expected = u"« " + Path(name) + u" » n'est pas un fichier ordinaire";
            char16_t error[kPluginErrorTextSize] = u"";
            boxes.Answer(platform::MessageAnswer::Ok);
            KxDbDrawing drawing;
            const bool refused = !drawing.LoadFile(Path(name), error);
            const bool told = error == expected && boxes.Shown().size() == 1 && boxes.Shown()[0].text == expected;
            return refused && told ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << name << (answer < 0 ? ": the load did not end by itself" : ": not refused as told");
    }
}

TEST_F(DrawingIoTest, AFailedSaveLeavesThePreviousFileAsItWas)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    const std::string previous = folder.Read("plan.kxd");
    // The side file's place is taken by a folder, so the new file cannot be written.
    std::filesystem::create_directories(folder.Path(".~plan.kxd") / "inside");
    // Makes the drawing modified, so that the check below can tell a failed save that wrongly
    // clears the mark.
    sample.SetColor(IndexColor(4));
    ProgressEvents().clear();
    // The path is a valid one with a good file already there. Only the side file cannot be made,
    // so this shows that the old file is not touched before the new one is complete.
    EXPECT_FALSE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    EXPECT_EQ(folder.Read("plan.kxd"), previous);
    EXPECT_TRUE(sample.IsModified());
    EXPECT_EQ(ProgressEvents().back(), (Progress{&sample, 1, 1, Path("plan.kxd")}))
        << "the save still ends its progress";

    EXPECT_FALSE(sample.SaveFile(Path("no/such/folder/plan.kxd"), nullptr, 0, nullptr));
    EXPECT_FALSE(sample.SaveFile(Path("plan.dxf"), nullptr, 0, nullptr)) << "no plug-in writes dxf";
    // An extension nobody writes must be refused before the target is created; an empty plan.dxf
    // would be a trace of the failed save.
    EXPECT_FALSE(std::filesystem::exists(folder.Path("plan.dxf")));
}

// Runs one save per cause of failure and compares the whole message, a fixed opening followed by
// the system's reason. The causes are set up before the loop, except the size limit, which is
// applied around its own save alone.
TEST_F(DrawingIoTest, AFailedSaveSaysTheSystemsReason)
{
    struct Case {
        const char* what;
        std::u16string file;
        std::u16string reason;
    } cases[] = {
        {"a folder in the side file's place", Path("plan.kxd"), u"le nom est celui d'un dossier"},
        {"a missing folder", Path("no/such/folder/plan.kxd"), u"dossier introuvable"},
        // A disk that fills up: the process's file size limit fails the writes as a full disk would.
        {"a file beyond what the disk takes", Path("big.kxd"), u"fichier trop grand pour le disque"},
        // In a folder that may be written: the new file would take its place, writable.
        {"a read-only drawing", Path("lu.kxd"), u"fichier en lecture seule"},
    };
    // The inner folder matters: a save takes away a stale side file, and an empty folder could be
    // removed in the same way, whereas one that holds something cannot.
    std::filesystem::create_directories(folder.Path(".~plan.kxd") / "inside");
    ASSERT_TRUE(sample.SaveFile(Path("lu.kxd"), nullptr, 0, nullptr));
    const std::string readOnly = folder.Read("lu.kxd");
    std::filesystem::permissions(folder.Path("lu.kxd"),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                     std::filesystem::perms::others_read);
    for (const Case& c : cases) {
        char16_t text[kPluginErrorTextSize] = {};
        const bool limited = c.file == Path("big.kxd");
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        // Only the soft limit is lowered, to 100 bytes. The hard limit keeps its value, since an
        // unprivileged process could not raise it again afterwards.
        const rlimit small{100, previous.rlim_max};
        // By default SIGXFSZ ends the process. When it is ignored, the write that passes the limit
        // fails with EFBIG instead, and the save can report it.
        sighandler_t handler = limited ? std::signal(SIGXFSZ, SIG_IGN) : nullptr;
        if (limited)
            setrlimit(RLIMIT_FSIZE, &small);
        EXPECT_FALSE(sample.SaveFile(c.file, nullptr, 0, text)) << c.what;
        if (limited) {
            // The limit holds for the whole process, so it is lifted right after the save, before
            // anything else has to write. The signal handler is put back only once the limit is
            // gone.
            setrlimit(RLIMIT_FSIZE, &previous);
            std::signal(SIGXFSZ, handler);
        }
        EXPECT_EQ(std::u16string(text), u"Enregistrement impossible : " + c.reason) << c.what;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~big.kxd"))) << "the partial file goes";
    EXPECT_EQ(folder.Read("lu.kxd"), readOnly);
    // The save must also leave the permissions alone, not make the file writable in order to
    // replace it.
    EXPECT_EQ(std::filesystem::status(folder.Path("lu.kxd")).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                  std::filesystem::perms::others_read);
    // The size limit produces EFBIG and not ENOSPC, so the text for a full disk is checked
    // directly.
    EXPECT_EQ(platform::SystemErrorText(ENOSPC), u"disque plein");
}

TEST_F(DrawingIoTest, APartialFileLeftByAKilledSaveGoesAtTheNextOpenOrSave)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    folder.Write(".~plan.kxd", "half a drawing");
    KxDbDrawing open;
    // The load alone has to remove the leftover: nothing has been saved since it was written.
    ASSERT_TRUE(open.LoadFile(Path("plan.kxd"), nullptr));
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.kxd")));

    // A stale side file that leads elsewhere is taken away, not written through.
    folder.Write("other.txt", "kept");
    std::filesystem::create_symlink(folder.Path("other.txt"), folder.Path(".~plan.kxd"));
    // Writing through the link would overwrite other.txt, and renaming the link into place would
    // leave plan.kxd as a link. The three checks that follow exclude both and confirm that the
    // file reads.
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    EXPECT_EQ(folder.Read("other.txt"), "kept");
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path("plan.kxd")));
    ASSERT_TRUE(open.LoadFile(Path("plan.kxd"), nullptr));
}

// Another process saving the drawing holds its side file while it writes: opening the drawing leaves
// that file, and a second save is refused with the reason.
TEST_F(DrawingIoTest, OpeningADrawingLeavesTheSideFileOfASaveUnderWay)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    const std::string saved = folder.Read("plan.kxd");
    {
        // Stands for the other process's save and holds the side file until the end of this block.
        // Compare the test above, where the same file with no holder is removed by a load.
        platform::ReplacingFileWrite saving(Path("plan.kxd"));
        // The side file receives a complete drawing because Commit puts it in the place of
        // plan.kxd, which is compared with the saved bytes afterwards.
        folder.Write(".~plan.kxd", saved);
        KxDbDrawing open;
        ASSERT_TRUE(open.LoadFile(Path("plan.kxd"), nullptr));
        EXPECT_TRUE(std::filesystem::exists(folder.Path(".~plan.kxd")));
        EXPECT_TRUE(saving.Commit());
    }
    EXPECT_EQ(folder.Read("plan.kxd"), saved);
    EXPECT_FALSE(std::filesystem::exists(folder.Path(".~plan.kxd")));

    // This second writer is never committed, so the refused save must leave both its half-written
    // side file and the earlier plan.kxd as they are.
    platform::ReplacingFileWrite first(Path("plan.kxd"));
    folder.Write(".~plan.kxd", "half a drawing");
    char16_t text[kPluginErrorTextSize] = {};
    EXPECT_FALSE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, text));
    EXPECT_EQ(std::u16string(text),
              u"Enregistrement impossible : fichier en cours d'enregistrement par un autre programme");
    EXPECT_EQ(folder.Read(".~plan.kxd"), "half a drawing");
    EXPECT_EQ(folder.Read("plan.kxd"), saved);
}

TEST_F(DrawingIoTest, SaveMemCountsFirstThenFillsABlockOfThatSize)
{
    // With no block, the call only returns the number of bytes needed. The same number comes back
    // from the two calls below, whether the block is large enough or not, so a caller compares it
    // with its own size to know if the data is complete.
    const uint32_t size = sample.SaveMem(nullptr, 0);
    std::vector<uint8_t> block(size);
    EXPECT_EQ(sample.SaveMem(block.data(), size), size);
    std::vector<uint8_t> small(size / 2);
    EXPECT_EQ(sample.SaveMem(small.data(), uint32_t(small.size())), size) << "a small block still learns the size";

    KxDbDrawing back;
    back.InitDefaults();
    // The point is there to be lost: a failed LoadMem empties the drawing, unlike a failed
    // LoadFile, which keeps what was open. A caller that needs the old content must save it
    // elsewhere first.
    AddPoint(*back.ModelSpace(), {1, 2});
    EXPECT_FALSE(back.LoadMem(small.data(), uint32_t(small.size())));
    EXPECT_EQ(back.ModelSpace()->CountEnts(), 0) << "a failed memory load leaves a new drawing";
    EXPECT_FALSE(back.LoadMem(nullptr, 100));
    ASSERT_TRUE(back.LoadMem(block.data(), size));
    EXPECT_EQ(back.Comment(), sample.Comment());
}

// Saves a drawing with several inconsistencies at once and checks that the load repairs each of
// them. The save itself accepts them, so the repairs are looked for in the loaded copy.
TEST_F(DrawingIoTest, ALoadedDrawingIsMadeConsistent)
{
    KxDbDrawing drawing;
    BuildSampleDrawing(drawing, pictures);
    // An empty layout, a block without a name, no current layer or block, a stray boundary mark, and
    // a picture that now lies beside the drawing rather than where it was linked from.
    auto* paper = drawing.Blocks().Join(std::make_unique<KxDbBlock>(&drawing, kBlockPaperSpace), false);
    paper->SetName(u"*Paper_Space2");
    KxDbView* empty = drawing.Views().Add(u"", paper);
    // The layout about to be dropped is made the active one, so the load must also choose another;
    // the first remaining view is expected.
    drawing.Views().SetActiveRecord(empty);
    KxDbBlock* unnamed = drawing.Blocks().Add(nullptr, u"unnamed");
    unnamed->SetName(u"");
    drawing.Blocks().SetActive(nullptr);
    drawing.Layers().SetActiveRecord(nullptr);
    KxDbLine* marked = AddLinePts(*drawing.ModelSpace(), {0, 0}, {1, 1});
    // No hatch is made here that would use this line as its boundary, so the load is expected to
    // clear the mark.
    marked->SetFlagBits(kEntFlagHatchBoundary, true);
    marked->SetColor(0x0000FF);
    // The colour list and the identifier counter also take in what lies beyond model space.
    KxDbLine* inBlock = AddLinePts(*static_cast<KxDbBlock*>(drawing.Blocks().FindByName(u"door")), {0, 0}, {2, 0});
    inBlock->SetBorder(true);
    inBlock->SetBorderColor(IndexColor(9));
    // Far above the identifiers given so far, and in a block rather than in model space. A counter
    // computed from model space alone would stay below it.
    inBlock->id = 1'000'000;
    folder.Write("beside.bmp", pictures.Read("photo.bmp"));
    // The picture is linked from the pictures folder, where no beside.bmp exists; the only copy
    // lies next to the drawing. The load has to look there and then change the stored path.
    drawing.Images().Add(u"beside", pictures.WidePath("beside.bmp"));
    ASSERT_TRUE(drawing.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));

    KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(Path("plan.kxd"), nullptr));
    EXPECT_EQ(back.Views().Count(), 2) << "the empty layout went";
    EXPECT_EQ(back.Views().Active(), back.Views().First());
    EXPECT_EQ(back.Blocks().FindByName(u"block 1")->Flags() & kBlockFlagSystem, 0u) << "a generated name";
    EXPECT_EQ(back.Blocks().Current()->Name(), u"door") << "the first ordinary block";
    EXPECT_EQ(back.Layers().Active(), back.Layers().First());
    EXPECT_FALSE(back.ModelSpace()->LastEntity()->HasFlag(kEntFlagHatchBoundary));
    // The list starts with the two special colors and indexes 1 to 7, then takes other colors as
    // they are met: 0x0000FF from the marked line, index 9 from the border of the line in the door
    // block. That makes 2 + 7 + 2 = 11 entries.
    std::vector<uint32_t> colors = {kColorByLayer, kColorByBlock};
    for (int index = 1; index <= 7; ++index)
        colors.push_back(IndexColor(index));
    colors.push_back(0x0000FF);
    colors.push_back(IndexColor(9));
    EXPECT_EQ(back.ColorList(), colors);
    // Exactly the highest identifier found, so the next entity gets one above it.
    EXPECT_EQ(back.IdCounter(), 1'000'000u);
    auto* beside = static_cast<KxDbImage*>(back.Images().FindByName(u"beside"));
    EXPECT_TRUE(beside->Picture() && beside->Picture()->HasPixels()) << "found beside the drawing";
    EXPECT_EQ(beside->FileName(), Path("beside.bmp"));
    EXPECT_EQ(back.Images().Active(), back.Images().First());
    // The repairs made by the load do not count as changes by the user.
    EXPECT_FALSE(back.IsModified());
}

TEST_F(DrawingIoTest, TheExplodedCopyHoldsOnlyPointsLinesArcsAndCirclesOnLayersOfTheSameNames)
{
    auto* trees = static_cast<KxDbLayer*>(sample.Layers().FindByName(u"Trees"));
    auto* hidden = static_cast<KxDbLayer*>(sample.Layers().Add(u"Notes", IndexColor(2), nullptr, 18, false, true));
    // Whether a layer prints decides if its entities are copied. The line added to this layer
    // below must not appear, nor the layer itself.
    hidden->SetPrintable(false);
    KxDbLine* onTrees = AddLinePts(*sample.ModelSpace(), {5, 5}, {6, 6});
    onTrees->SetLayer(trees);
    onTrees->SetColor(0x123456);
    AddLinePts(*sample.ModelSpace(), {0, 0}, {1, 0})->SetLayer(hidden);

    KxDbDrawing target;
    ASSERT_TRUE(KxDbDrawing::SaveExploded(sample, target));
    std::vector<uint16_t> codes;
    for (KxDbEntity* entity = target.ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity())
        codes.push_back(entity->TypeCode());
    // Eight pieces: the sample's line, circle, arc and point, then an arc and two lines from its
    // polyline, then the line added on Trees. The line on Notes would have been a ninth.
    EXPECT_EQ(codes,
              (std::vector<uint16_t>{kEntLine, kEntCircle, kEntArc, kEntPoint, kEntArc, kEntLine, kEntLine, kEntLine}))
        << "no custom entity, no erased line, the polyline's pieces, nothing from a layer that does not print";
    EXPECT_EQ(target.ModelSpace()->FirstEntity()->Layer()->Name(), u"Walls");
    KxDbEntity* last = target.ModelSpace()->LastEntity();
    auto* copiedTrees = static_cast<const KxDbLayer*>(last->Layer());
    // The copy must belong to the target: a pointer to the source's layer would dangle once the
    // source is gone.
    EXPECT_EQ(copiedTrees->Drawing(), &target);
    EXPECT_EQ(copiedTrees->Name(), u"Trees");
    EXPECT_EQ(copiedTrees->Color(), trees->Color());
    // Trees is locked and switched off, yet its line was copied. Those states are carried over to
    // the new layer and do not exclude it, unlike not being printable.
    EXPECT_FALSE(copiedTrees->IsUnlocked());
    EXPECT_FALSE(copiedTrees->IsOn());
    EXPECT_EQ(last->Color(), 0x123456u);
    EXPECT_EQ(target.Layers().FindByName(u"Notes"), nullptr);

    ASSERT_TRUE(target.SaveFile(Path("exploded.kxd"), nullptr, 0, nullptr));
    KxDbDrawing back;
    ASSERT_TRUE(back.LoadFile(Path("exploded.kxd"), nullptr));
    EXPECT_EQ(back.ModelSpace()->CountEnts(), 8);
}

TEST_F(DrawingIoTest, AnExplodedPolylineBecomesItsLinesAndArcsPathByPath)
{
    KxDbDrawing source;
    source.InitDefaults();
    KxDbPolyline* closed = AddSamplePolyline(*source.ModelSpace());
    closed->SetColor(IndexColor(4));
    // Two open paths, the first ending at its second vertex; a bulge too small to be an arc.
    KxDbPolyline* open = NewPolyline(*source.ModelSpace());
    // A bulge is the tangent of a quarter of the arc's angle. Here that gives about 0.002 radian,
    // which is drawn as a straight line from 10,0 to 11,0.
    open->AddVertex({10, 0}, 0.0005, 0, 0);
    open->AddVertex({11, 0}, 0, 0, 0)->SetPathEnd(true);
    // A bulge of -1 gives 4 atan(-1), a clockwise half circle, seen below as a sweep of -3.1416.
    // The path end set on the vertex before it is why no line joins 11,0 to 20,0.
    open->AddVertex({20, 0}, -1, 0, 0);
    open->AddVertex({22, 0}, 0, 0, 0);
    open->plineFlags |= kPlineHasValues | kPlineMultiPath;
    KxDbPolyline* spline = AddSamplePolyline(*source.ModelSpace());
    spline->SetFitType(kPlineFitCubic);

    KxDbDrawing target;
    ASSERT_TRUE(KxDbDrawing::SaveExploded(source, target));
    // To three places, without a sign for zero.
    const auto rounded = [](double value) { return std::round(value * 1000) / 1000 + 0.0; };
    std::vector<std::string> pieces;
    for (KxDbEntity* entity = target.ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity()) {
        char text[96];
        // An exploded polyline gives only arcs and lines, so whatever is not an arc is read as a
        // line. The casts are unchecked and rely on that.
        if (entity->TypeCode() == kEntArc) {
            const auto* arc = static_cast<KxDbArc*>(entity);
            const CGePoint start = arc->GetStartPoint();
            const CGePoint end = arc->GetEndPoint();
            std::snprintf(text, sizeof text, "arc %g,%g %g,%g sweep %.4f", rounded(start.x), rounded(start.y),
                          rounded(end.x), rounded(end.y), arc->sweep);
        } else {
            const auto* line = static_cast<KxDbLine*>(entity);
            std::snprintf(text, sizeof text, "line %g,%g %g,%g", line->x1, line->y1, line->x2, line->y2);
        }
        pieces.push_back(text);
    }
    // The fitted curve follows as the lines of its drawn path.
    CGeVertexList drawn;
    ASSERT_TRUE(spline->GetGePath(drawn));
    // A drawn path of n points makes n - 1 lines. They come after the five pieces of the first two
    // polylines, 3 from the closed one and 2 from the open one, and are cut off before the exact
    // comparison.
    ASSERT_EQ(pieces.size(), 5 + drawn.Count() - 1);
    pieces.resize(5);
    EXPECT_EQ(pieces,
              (std::vector<std::string>{
                  "arc 0,0 4,0 sweep 1.8546", // 4 atan(0.5)
                  "line 4,0 4,3",
                  "line 4,3 0,0",
                  "line 10,0 11,0",
                  "arc 20,0 22,0 sweep -3.1416",
              }))
        << "the closing segment, no segment between the paths";
    // The pieces take the color of the polyline they come from.
    EXPECT_EQ(target.ModelSpace()->FirstEntity()->Color(), IndexColor(4));
}

TEST_F(DrawingIoTest, InsertingADrawingFileAddsItsModelSpaceWithWhatItUses)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    KxDbDrawing drawing;
    drawing.InitDefaults();
    drawing.Linetypes().AddStandard();
    // The file's layer is called Walls, so the match by name must ignore case. The different color
    // shows which layer wins: the drawing's own stays as it is.
    KxDbLayer* walls = drawing.Layers().Add(u"WALLS", IndexColor(5), nullptr, 18, false, true);
    // An entity present before the insert. It must stay first in the list and keep an identifier
    // at or below the counter noted below.
    AddPoint(*drawing.ModelSpace(), {-1, -1});
    // A name and a cleared mark are set so that the end of the check can show that an insert marks
    // the drawing as modified but does not take the inserted file's name.
    drawing.SetFileName(Path("site.kxd"));
    drawing.ClearModified();
    const uint64_t counter = drawing.IdCounter();

    ASSERT_TRUE(drawing.Insert(Path("plan.kxd"), nullptr, 0, nullptr));
    std::vector<uint16_t> codes;
    std::set<uint64_t> ids;
    for (KxDbEntity* entity = drawing.ModelSpace()->FirstEntity(); entity; entity = entity->NextEntity()) {
        codes.push_back(entity->TypeCode());
        ids.insert(entity->id);
        EXPECT_EQ(entity->Layer()->Drawing(), &drawing);
        if (entity != drawing.ModelSpace()->FirstEntity()) {
            EXPECT_GT(entity->id, counter) << "an identifier of this drawing's";
        }
    }
    EXPECT_EQ(codes, (std::vector<uint16_t>{kEntPoint, kEntLine, kEntCircle, kEntArc, kEntPoint, kEntPolyline}))
        << "the erased line and the custom entity (never copied) stay behind";
    // Repeated identifiers would collapse in the set, so equal sizes mean that each entity has its
    // own.
    EXPECT_EQ(ids.size(), codes.size());
    EXPECT_EQ(drawing.ModelSpace()->LastEntity()->Layer(), walls) << "a layer of the same name is the one used";
    EXPECT_EQ(walls->Color(), IndexColor(5));
    EXPECT_EQ(drawing.Layers().FindByName(u"Trees"), nullptr) << "only what the entities use comes";
    EXPECT_EQ(drawing.Blocks().FindByName(u"door"), nullptr) << "a block nothing refers to stays behind";
    EXPECT_EQ(drawing.FileName(), Path("site.kxd"));
    EXPECT_TRUE(drawing.IsModified());

    // An entity on a layer the drawing lacks brings the layer and the layer's linetype.
    KxDbDrawing other;
    other.InitDefaults();
    ASSERT_TRUE(other.Insert(Path("plan.kxd"), nullptr, 0, nullptr));
    auto* copied = static_cast<KxDbLayer*>(other.Layers().FindByName(u"Walls"));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->Color(), IndexColor(1));
    ASSERT_NE(copied->Linetype(), nullptr);
    EXPECT_EQ(copied->Linetype()->Name(), u"DASHED");
    // The linetype reached through the copied layer must be a copy too. A layer still pointing at
    // the linetype of the drawing that was read would be left with a dangling pointer.
    EXPECT_EQ(copied->Linetype()->Drawing(), &other);
    EXPECT_GT(other.IdCounter(), 0u);
    EXPECT_EQ(other.ModelSpace()->FirstEntity()->Layer(), copied);
}

TEST_F(DrawingIoTest, AnInsertThatCannotLoadItsFileChangesNothing)
{
    folder.Write("foreign.kxd", "GIF89a and more");
    // Only 7 bytes, the current signature without its closing zero, so the file ends before the
    // signature is complete.
    folder.Write("cut.kxd", "KXD0063");
    // A single answer is enough: of the four files, the foreign one is expected to show a box.
    boxes.Answer(platform::MessageAnswer::Ok);
    sample.SetFileName(Path("sample.kxd"));
    sample.ClearModified();
    // The memory form includes the drawing's identity, so the comparison would also catch an
    // insert that took over the file's.
    const std::vector<uint8_t> before = MemoryForm(sample);
    for (const char* name : {"missing.kxd", "foreign.kxd", "cut.kxd", "plan.dxf"}) {
        EXPECT_FALSE(sample.Insert(Path(name), nullptr, 0, nullptr)) << name;
        EXPECT_TRUE(SameBytes(before, MemoryForm(sample))) << name;
        EXPECT_EQ(sample.FileName(), Path("sample.kxd"));
        EXPECT_FALSE(sample.IsModified()) << name;
    }
}

// A user who cancels a long read answers the progress of an entity: the read stops there and the
// drawing, loaded into or inserted into, is as it was, with the reason kept as the error.
TEST_F(DrawingIoTest, AnAnsweredProgressStepStopsTheReadAndChangesNothing)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    // Replaces the handler installed by SetUp. The handle is recorded as null because an insert
    // reads the file into another drawing, whose address the test cannot know.
    RegisterHostEvent<HostEvent::FioProgress>([](void*, int code, int value, const char16_t*) {
        ProgressEvents().push_back({nullptr, code, value, u""});
        // The third count announces the entities; the second of them is answered.
        const auto counts = std::count_if(ProgressEvents().begin(), ProgressEvents().end(),
                                          [](const Progress& p) { return p.code == 2; });
        // A nonzero return code set during a step asks the reader to stop. Waiting for the third
        // count lets the text styles and images through, so the stop comes with part of the
        // drawing already read.
        if (code == 3 && counts == 3 && value == 2)
            SetEventReturnCode(1);
    });
    KxDbDrawing open;
    BuildSampleDrawing(open, pictures);
    // This save also runs under the new handler but is not stopped. The list then holds two
    // counts, one from each save, and the condition needs three.
    ASSERT_TRUE(open.SaveFile(Path("open.kxd"), nullptr, 0, nullptr));
    const std::vector<uint8_t> before = MemoryForm(open);
    const size_t shown = boxes.Shown().size();
    const auto read = [&](bool insert) {
        // Clearing makes the handler's count start at zero, without which the third count would
        // not be the entities'. The error code is reset as well, or the second pass could succeed
        // on the value left by the first.
        ProgressEvents().clear();
        SetErrorCode(kErrorNone);
        return insert ? open.Insert(Path("plan.kxd"), nullptr, 0, nullptr) : open.LoadFile(Path("plan.kxd"), nullptr);
    };
    for (const bool insert : {false, true}) {
        EXPECT_FALSE(read(insert)) << insert;
        // The entity total is larger than the 2 text styles and 3 images, so this search cannot
        // stop at one of their counts.
        const auto entities = std::find(ProgressEvents().begin(), ProgressEvents().end(),
                                        Progress{nullptr, 2, sample.Blocks().CountEntities(), u""});
        ASSERT_NE(entities, ProgressEvents().end()) << "the text styles and images are all read";
        EXPECT_EQ(std::vector<Progress>(entities + 1, ProgressEvents().end()),
                  (std::vector<Progress>{{nullptr, 3, 1, u""}, {nullptr, 3, 2, u""}, {nullptr, 0, 1, u""}}))
            << "no entity is read after the answered one";
        EXPECT_EQ(GetErrorCode(), kErrorUserCancelled);
        EXPECT_TRUE(SameBytes(before, MemoryForm(open))) << insert;
        EXPECT_EQ(open.FileName(), Path("open.kxd"));
        EXPECT_FALSE(open.IsModified());
    }
    // The code kErrorUserCancelled is the only trace of a cancelled read.
    EXPECT_EQ(boxes.Shown().size(), shown) << "a stop asked for is no failure to tell";
}

// A drawing loaded from a file shares the file's identifier with every other drawing loaded from it,
// such as the one a copy from that file reads: the copies must still take this drawing's layers and
// linetypes, since the one read is gone once the copy is done.
TEST_F(DrawingIoTest, CopiesFromTheDrawingsOwnFileTakeItsOwnLayersAndLinetypes)
{
    ASSERT_TRUE(sample.SaveFile(Path("plan.kxd"), nullptr, 0, nullptr));
    struct Route {
        const char* what;
        std::function<bool(KxDbDrawing&)> copy;
    };
    // Three ways of copying out of a file, each brought to the same signature so that one loop can
    // make the same checks on all of them.
    const Route routes[] = {
        {"insert", [&](KxDbDrawing& d) { return d.Insert(Path("plan.kxd"), nullptr, 0, nullptr); }},
        {"model space as a block",
         [&](KxDbDrawing& d) { return d.Blocks().AddFile(u"plan", nullptr, Path("plan.kxd"), 0) != nullptr; }},
        {"blocks",
         [&](KxDbDrawing& d) { return d.Blocks().AddFromFile(Path("plan.kxd"), u"", 1, nullptr) != nullptr; }},
    };
    for (const Route& route : routes) {
        KxDbDrawing drawing;
        // Each route gets a drawing freshly loaded from the very file it then copies from, which
        // is what makes the two identifiers equal. Telling the drawings apart by identifier would
        // leave references into the one just read.
        ASSERT_TRUE(drawing.LoadFile(Path("plan.kxd"), nullptr));
        const uint64_t counter = drawing.IdCounter();
        ASSERT_TRUE(route.copy(drawing)) << route.what;
        EXPECT_GT(drawing.IdCounter(), counter) << route.what << ": entities were copied";
        // All blocks are walked, not model space alone, because two of the routes put their copies
        // into blocks.
        for (KxDbBlock* block = drawing.Blocks().FirstBlock(); block; block = block->NextBlock()) {
            for (KxDbEntity* entity = block->FirstEntity(); entity; entity = entity->NextEntity()) {
                ASSERT_NE(entity->Layer(), nullptr);
                EXPECT_EQ(entity->Layer()->Drawing(), &drawing) << route.what;
                if (entity->Linetype()) {
                    EXPECT_EQ(entity->Linetype()->Drawing(), &drawing) << route.what;
                }
            }
        }
        // By now the drawing that was read is gone, so the save goes through the copied references
        // once more, when a stray one would no longer lead to anything.
        EXPECT_TRUE(drawing.SaveFile(Path("copy.kxd"), nullptr, 0, nullptr)) << route.what;
    }
}

// Runs the drawing tests' fixture with a test plug-in in the engine's list. The fixture opens the
// same library itself, so that functions exported only for tests can report what the engine asked
// of it and set how the next export behaves.
class PluginIoTest : public DrawingIoTest {
protected:
    void SetUp() override
    {
        DrawingIoTest::SetUp();
        // The variable must name the folder holding the built testformat.kxplug; there is no
        // default.
        const std::filesystem::path built = std::getenv("VELDRA_TEST_PLUGINS");
        // Copied alone into an empty folder, so the scan finds this plug-in and nothing else.
        std::filesystem::copy_file(built / "testformat.kxplug", plugins.Path("testformat.kxplug"));
        ScanPlugins(plugins.WidePath(""));
        // Must be the path that was just scanned: the system then hands back the library already
        // loaded, with its record of calls. Another copy of the file would be a separate library
        // with an empty record.
        ASSERT_TRUE(plugin.Load(plugins.WidePath("testformat.kxplug")));
    }
    void TearDown() override
    {
        // Releases the fixture's own hold first, then resets the engine context that holds the
        // plug-in list, before the base puts the message boxes back.
        plugin.Free();
        ResetEngineContext();
        DrawingIoTest::TearDown();
    }

    int LastIndex() const { return plugin.Bind<int (*)()>("TestPlugin_LastIndex")(); }
    void* LastDrawing() const { return plugin.Bind<void* (*)()>("TestPlugin_LastDrawing")(); }
    // Returned as a string of its own, so that it does not change when the plug-in records a later
    // call.
    std::u16string LastPath() const { return plugin.Bind<const char16_t* (*)()>("TestPlugin_LastPath")(); }
    // Sets what the coming export does: write a second file next to the main one, and report
    // failure after having written. The tests call it right before the save it is meant for.
    void AskNextExport(bool companion, bool failAfterWriting) const
    {
        plugin.Bind<void (*)(int, int)>("TestPlugin_AskNextExport")(companion, failAfterWriting);
    }
    // The names in the test folder.
    std::set<std::string> FolderEntries() const
    {
        // A set, because a directory is listed in no particular order. Names starting with a dot
        // are included, so a side file left behind would show up in the comparison.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path("")))
            names.insert(entry.path().filename().string());
        return names;
    }

    ScratchFolder plugins;
    platform::DynamicLibrary plugin; // the same library the plug-in list loaded, for its record of calls
};

TEST_F(PluginIoTest, OtherExtensionsAreReadByTheImportPlugInThatListsThem)
{
    // The capital letters check that the plug-in's extensions are matched whatever their case.
    folder.Write("site.TPL", "good data");
    KxDbDrawing drawing;
    drawing.InitDefaults();
    ASSERT_TRUE(drawing.LoadFile(Path("site.TPL"), nullptr));
    // The test plug-in reads with its format 0 and writes with its format 1, as the export test
    // shows.
    EXPECT_EQ(LastIndex(), 0);
    EXPECT_EQ(LastDrawing(), &drawing);
    EXPECT_EQ(LastPath(), Path("site.TPL"));
    EXPECT_EQ(drawing.FileName(), Path("site.TPL"));
    EXPECT_EQ(ProgressEvents(),
              (std::vector<Progress>{{&drawing, 0, 0, Path("site.TPL")},
                                     {nullptr, 2, 3, u""},
                                     {nullptr, 3, 1, u""},
                                     {nullptr, 3, 2, u""},
                                     {nullptr, 3, 3, u""},
                                     {nullptr, 7, 42, u""},
                                     {&drawing, 0, 1, Path("site.TPL")}}))
        << "the plug-in's progress relayed without a drawing";

    folder.Write("bad.tpl", "bad data");
    drawing.SetComment(u"kept");
    // Starts with a text in the buffer, so the check shows that the plug-in's message replaces it.
    char16_t error[kPluginErrorTextSize] = u"old";
    EXPECT_FALSE(drawing.LoadFile(Path("bad.tpl"), error));
    EXPECT_EQ(std::u16string(error), u"Fichier illisible");
    EXPECT_EQ(drawing.Comment(), u"kept");
    EXPECT_EQ(drawing.FileName(), Path("site.TPL"));

    // A message that fills the buffer is ended at its last unit, so that it reads as a text.
    folder.Write("long.tpl", "long message");
    EXPECT_FALSE(drawing.LoadFile(Path("long.tpl"), error));
    // Asserted before the comparison, which reads up to the terminating zero and would run past
    // the buffer without one. The text kept is then one unit shorter than the buffer.
    ASSERT_EQ(error[kPluginErrorTextSize - 1], 0);
    EXPECT_EQ(std::u16string(error), std::u16string(kPluginErrorTextSize - 1, u'x'));
}

// A plug-in opens its file itself: a pipe would keep it waiting for a writer, a device feed it
// without end. Neither reaches it, for a load or for a file dialog's preview; a refused load is told
// as the native reader tells it, the drawing as it was.
TEST_F(PluginIoTest, APipeOrADeviceNeverReachesTheImportPlugIn)
{
    folder.Write("site.tpl", "good data");
    uint8_t preview[8] = {};
    // Shows first that an ordinary file does give a preview, 4 bytes reading "good". Without this,
    // the zeros expected below would also be met by a preview that never works.
    ASSERT_EQ(ExtractFilePreview(Path("site.tpl"), preview, sizeof preview), 4);
    ASSERT_EQ(std::string(preview, preview + 4), "good");
    ASSERT_EQ(mkfifo(folder.Path("pipe.tpl").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", folder.Path("zeros.tpl"));
    for (const char* name : {"pipe.tpl", "zeros.tpl"}) {
        const int previewed =
            AnswerWithin(30, [&] { return int(ExtractFilePreview(Path(name), preview, sizeof preview)); });
        EXPECT_EQ(previewed, 0) << name << (previewed < 0 ? ": the preview did not end by itself" : ": previewed");
        const int answer = AnswerWithin(30, [&] {
            KxDbDrawing drawing;
            drawing.InitDefaults();
            // Returns 2 when the preparation fails, so this is not confused with the 1 of a wrong
            // refusal.
            if (!drawing.LoadFile(Path("site.tpl"), nullptr))
                return 2;
            drawing.SetComment(u"kept");
            const std::u16string expected = u"« " + Path(name) + u" » n'est pas un fichier ordinaire";
            char16_t error[kPluginErrorTextSize] = u"";
            boxes.Answer(platform::MessageAnswer::Ok);
            // The last path the plug-in recorded must still be that of the earlier good load,
            // which proves that it was not called for the pipe or the device.
            const bool refused = !drawing.LoadFile(Path(name), error) && LastPath() == Path("site.tpl");
            const bool told = error == expected && boxes.Shown().size() == 1 && boxes.Shown()[0].text == expected;
            const bool kept = drawing.Comment() == u"kept" && drawing.FileName() == Path("site.tpl");
            return refused && told && kept ? 0 : 1;
        });
        EXPECT_EQ(answer, 0) << name << (answer < 0 ? ": the import did not end by itself" : ": not refused as told");
    }
}

TEST_F(PluginIoTest, OtherExtensionsAreWrittenByTheExportPlugInUnderTheirOwnNames)
{
    // Both targets already exist, so the export has to replace them and not just create them.
    folder.Write("site.tpx", "previous");
    folder.Write("site.tpi", "previous companion");
    const uint8_t preview[3] = {1, 2, 3};
    AskNextExport(true, false);
    ASSERT_TRUE(sample.SaveFile(Path("site.tpx"), preview, 3, nullptr));
    EXPECT_EQ(LastIndex(), 1);
    EXPECT_EQ(LastDrawing(), &sample);
    const std::filesystem::path written = LastPath();
    EXPECT_EQ(written.filename(), std::filesystem::path("site.tpx"));
    // One level is for the temporary folder: going up twice from the written file gives the folder
    // of the target. The plug-in sees the final file name, which is why its companion can name
    // site.tpx correctly.
    EXPECT_EQ(written.parent_path().parent_path(), folder.Path("site.tpx").parent_path())
        << "written in a folder beside the file";
    // The number is the length of the preview passed to SaveFile, 3 here; an export without a
    // preview writes "good 0".
    EXPECT_EQ(folder.Read("site.tpx"), "good 3");
    EXPECT_EQ(folder.Read("site.tpi"), "site.tpx") << "the companion file, naming the file it goes with";
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"site.tpi", "site.tpx"})) << "nothing left behind";
    EXPECT_EQ(sample.FileName(), Path("site.tpx"));
    EXPECT_FALSE(sample.IsModified());
}

// An export through a link writes the file the link leads to, beside it, as a save does: the link
// stays a link.
TEST_F(PluginIoTest, AnExportThroughALinkWritesTheFileItLeadsTo)
{
    ScratchFolder elsewhere;
    elsewhere.Write("real.tpx", "previous");
    std::filesystem::create_symlink(elsewhere.Path("real.tpx"), folder.Path("site.tpx"));
    AskNextExport(true, false);
    ASSERT_TRUE(sample.SaveFile(Path("site.tpx"), nullptr, 0, nullptr));
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path("site.tpx")));
    // The companion and the temporary folder belong beside the real file. Either of them showing
    // up here would mean that the link's own folder had been used.
    EXPECT_EQ(FolderEntries(), std::set<std::string>{"site.tpx"});
    EXPECT_EQ(elsewhere.Read("real.tpx"), "good 0");
    EXPECT_EQ(elsewhere.Read("real.tpi"), "real.tpx");
}

TEST_F(PluginIoTest, AnExportThatFailsLeavesTheFilesThereAsTheyWere)
{
    folder.Write("site.tpx", "previous");
    folder.Write("site.tpi", "previous companion");
    char16_t error[kPluginErrorTextSize] = u"";
    // The plug-in writes both files and only then reports failure, so there is something to
    // discard.
    AskNextExport(true, true);
    EXPECT_FALSE(sample.SaveFile(Path("site.tpx"), nullptr, 0, error));
    EXPECT_EQ(std::u16string(error), u"Disque plein");
    EXPECT_EQ(folder.Read("site.tpx"), "previous");
    EXPECT_EQ(folder.Read("site.tpi"), "previous companion");
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"site.tpi", "site.tpx"})) << "what it wrote is gone";
    EXPECT_TRUE(sample.IsModified());

    // A folder where the companion file would go: the export succeeds, but no file takes its place.
    std::filesystem::remove(folder.Path("site.tpi"));
    // The folder is not empty and so cannot simply be replaced by a file. The first file could
    // still be moved into place, but the pair must go together, so site.tpx has to keep its
    // previous content.
    std::filesystem::create_directories(folder.Path("site.tpi") / "inside");
    AskNextExport(true, false);
    EXPECT_FALSE(sample.SaveFile(Path("site.tpx"), nullptr, 0, nullptr));
    EXPECT_EQ(folder.Read("site.tpx"), "previous");
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path("site.tpi") / "inside"));
    EXPECT_EQ(FolderEntries(), (std::set<std::string>{"site.tpi", "site.tpx"}));

    // The target's folder does not exist. The message expected here is not the text the plug-in
    // gave for its own failure above, and it must have replaced that text in the buffer.
    EXPECT_FALSE(sample.SaveFile(Path("none/site.tpx"), nullptr, 0, error));
    EXPECT_EQ(std::u16string(error), u"Impossible d'\u00E9crire");
}

} // namespace
