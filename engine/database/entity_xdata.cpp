// The extra data of an entity: a 2-byte header (payload kind, 0) followed by the payload. The host
// writes it through entity properties 3031 to 3034.
#include "database/entity.h"

#include "platform/core/guid.h"

#include <cstring>
#include <memory>

namespace kx {

void KxDbEntity::DropXData()
{
    if (rare_) {
        rare_->xdata.reset();
        rare_->xdataSize = 0;
    }
}

bool KxDbEntity::SetXDataSize(int32_t size)
{
    DropXData();
    if (size < 1 || size > kMaxXDataSize) {
        flags_ &= ~kEntFlagHasXData;
        return false;
    }
    Rare().xdata = std::make_unique<uint8_t[]>(size_t(size) + kXDataHeaderBytes);
    rare_->xdataSize = size;
    flags_ |= kEntFlagHasXData;
    return true;
}

bool KxDbEntity::SetXDataBytes(const void* bytes)
{
    if (!rare_ || !rare_->xdata)
        return false;
    std::memcpy(rare_->xdata.get() + kXDataHeaderBytes, bytes, size_t(rare_->xdataSize));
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
    Rare().xdata = std::move(filled);
    rare_->xdataSize = int32_t(bytes);
    flags_ |= kEntFlagHasXData;
}

void KxDbEntity::SetXDataGuid(const uint8_t (&guid)[16])
{
    SetXDataSize(sizeof guid);
    SetXDataBytes(guid);
    rare_->xdata[0] = kXDataGuid;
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
    if (XDataKind() != kXDataGuid || XDataSize() < 16)
        return false;
    platform::Guid guid;
    std::memcpy(guid.bytes.data(), XDataPayload(), guid.bytes.size());
    text = platform::GuidToText(guid);
    return true;
}

void KxDbEntity::CopyXData(const KxDbEntity& source)
{
    if (!SetXDataSize(source.XDataSize()))
        return;
    std::memcpy(rare_->xdata.get(), source.rare_->xdata.get(), size_t(rare_->xdataSize) + kXDataHeaderBytes);
}

} // namespace kx
