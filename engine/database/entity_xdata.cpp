// The extra data of an entity: a 2-byte header (payload kind, 0) followed by the payload. The host
// writes it through entity properties 3031 to 3034.
#include "database/entity.h"

#include "platform/core/guid.h"

#include <cstring>
#include <memory>

namespace kx {

bool KxDbEntity::SetXDataSize(int32_t size)
{
    xdata_.reset();
    xdataSize_ = 0;
    if (size < 1 || size > kMaxXDataSize) {
        flags_ &= ~kEntFlagHasXData;
        return false;
    }
    xdata_ = std::make_unique<uint8_t[]>(size_t(size) + kXDataHeaderBytes);
    xdataSize_ = size;
    flags_ |= kEntFlagHasXData;
    return true;
}

bool KxDbEntity::SetXDataBytes(const void* bytes)
{
    if (!xdata_)
        return false;
    std::memcpy(xdata_.get() + kXDataHeaderBytes, bytes, size_t(xdataSize_));
    return true;
}

void KxDbEntity::SetXDataText(std::u16string_view text)
{
    const size_t bytes = (text.size() + 1) * sizeof(char16_t);
    if (bytes > size_t(kMaxXDataSize))
        return;
    // Every byte is written here, so the buffer is not zeroed first; it replaces the old one only
    // once filled, as the text may be read from it.
    auto filled = std::make_unique_for_overwrite<uint8_t[]>(kXDataHeaderBytes + bytes);
    filled[0] = kXDataText;
    filled[1] = 0;
    std::memcpy(filled.get() + kXDataHeaderBytes, text.data(), bytes - sizeof(char16_t));
    std::memset(filled.get() + kXDataHeaderBytes + bytes - sizeof(char16_t), 0, sizeof(char16_t));
    xdata_ = std::move(filled);
    xdataSize_ = int32_t(bytes);
    flags_ |= kEntFlagHasXData;
}

void KxDbEntity::SetXDataGuid(const uint8_t (&guid)[16])
{
    SetXDataSize(sizeof guid);
    SetXDataBytes(guid);
    xdata_[0] = kXDataGuid;
}

bool KxDbEntity::SetGuidFromText(std::u16string_view text)
{
    platform::Guid guid;
    if (text == u"<create>") {
        guid = platform::NewGuid();
    } else if (auto parsed = text.empty() ? std::nullopt : platform::ParseGuid(text)) {
        guid = *parsed;
    } else {
        SetXDataSize(0);
        return false;
    }
    uint8_t bytes[16];
    std::memcpy(bytes, guid.bytes.data(), sizeof bytes);
    SetXDataGuid(bytes);
    return true;
}

bool KxDbEntity::GetGuidText(std::u16string& text) const
{
    if (!xdata_ || xdata_[0] != kXDataGuid || xdataSize_ < 16)
        return false;
    platform::Guid guid;
    std::memcpy(guid.bytes.data(), XDataPayload(), guid.bytes.size());
    text = platform::GuidToText(guid);
    return true;
}

void KxDbEntity::CopyXData(const KxDbEntity& source)
{
    if (!SetXDataSize(source.xdataSize_))
        return;
    std::memcpy(xdata_.get(), source.xdata_.get(), size_t(xdataSize_) + kXDataHeaderBytes);
}

} // namespace kx
