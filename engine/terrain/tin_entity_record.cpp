// The TIN entity's own record fields, after the common entity record: the file name, the embedded
// flag and, when embedded, the TIN record of the model.
#include "foundation/vy_stream.h"
#include "terrain/tin_entity.h"

namespace kx {

namespace tin_entity_record_detail {

// The longest file name the reader takes.
constexpr size_t kMaxFileNameRead = 254;

} // namespace tin_entity_record_detail

bool KxDbTIN::Write(CVyStream& stream)
{
    stream.WriteText(fileName_, "TIN filename (Unicode)");
    stream.WriteInt1(embedded_ ? 1 : 0, "Embedded");
    if (embedded_)
        model.Write(stream);
    return !stream.Failed();
}

bool KxDbTIN::Read(CVyStream& stream)
{
    char16_t name[tin_entity_record_detail::kMaxFileNameRead + 1];
    stream.ReadText(name, std::size(name));
    embedded_ = stream.ReadInt1() != 0;
    if (stream.Failed())
        return false;
    if (embedded_) {
        // A record the model refuses leaves the stream where the drawing's next record cannot be
        // found: the drawing read must stop.
        if (!model.Read(stream))
            stream.SetError();
    } else if (!LoadFile(name, false)) {
        SetPlaceholder();
    }
    return !stream.Failed();
}

} // namespace kx
