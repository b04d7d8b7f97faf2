// The custom entity's record: the size of the bytes it keeps, then the bytes as they came.
#include "entities/custom.h"

#include "foundation/vy_stream.h"

namespace kx {

bool KxDbCustom::Write(CVyStream& stream)
{
    stream.WriteInt4(int32_t(data_.size()), "Data size, bytes");
    if (!data_.empty())
        stream.WriteData(data_.data(), data_.size(), "Data");
    return !stream.Failed();
}

bool KxDbCustom::Read(CVyStream& stream)
{
    data_.clear();
    const int32_t size = stream.ReadInt4();
    if (stream.Failed())
        return false;
    if (size < 0 || size > kMaxDataSize) {
        stream.SetError();
        return false;
    }
    // The block grows as the bytes arrive: a damaged size costs no more memory than the record holds.
    if (size > 0 && !stream.ReadData(data_, size_t(size)))
        return false;
    return !stream.Failed();
}

} // namespace kx
