// Point files (pnt) from outside: any bytes loaded into a model that holds a point already. The load
// answers true exactly when it added points and keeps the point that was there. The points are then
// written to a file, read into a new model and written again: when every line of the first file fits
// in one of the reader's line pieces, the two files must be the same bytes.
#include "terrain/tin_model.h"
#include "terrain/tin_point.h"

#include "scratch_folder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace point_file_fuzz_detail {

// The reader takes lines of up to this many bytes, line end included; a longer one comes in pieces.
constexpr size_t kWholeLineBytes = 249;

size_t PointCount(const kx::CVyTIN& tin)
{
    size_t count = 0;
    for (const kx::CVyObject* member = tin.points.Head(); member; member = member->Next())
        ++count;
    return count;
}

bool EveryLineWhole(std::string_view text)
{
    while (!text.empty()) {
        const size_t lineEnd = text.find('\n');
        const size_t length = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        if (length > kWholeLineBytes)
            return false;
        text.remove_prefix(length);
    }
    return true;
}

} // namespace point_file_fuzz_detail

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace point_file_fuzz_detail;
    static ScratchFolder scratch;
    const std::u16string input =
        scratch.Write("input.pnt", std::string_view(reinterpret_cast<const char*>(data), size)).u16string();

    kx::CVyTIN tin;
    const kx::CTinPoint* before = tin.AddPoint(u"BASE", 1, 2, 3);
    const bool loaded = tin.LoadFile(input);
    if (loaded != (PointCount(tin) > 1) || tin.points.Head() != before)
        std::abort();

    if (!tin.SaveFile(scratch.WidePath("saved.pnt")))
        std::abort();
    kx::CVyTIN reread;
    reread.LoadFile(scratch.WidePath("saved.pnt"));
    if (!reread.SaveFile(scratch.WidePath("again.pnt")))
        std::abort();
    const std::string saved = scratch.Read("saved.pnt");
    if (EveryLineWhole(saved) && scratch.Read("again.pnt") != saved)
        std::abort();
    return 0;
}
