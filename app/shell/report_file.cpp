#include "app/shell/report_file.h"

#include "app/shell/tools.h"

#include "platform/core/utf.h"

#include <filesystem>
#include <vector>
#include <zlib.h>

namespace report_file_detail {

std::filesystem::path PathOf(const std::u16string& name)
{
    return std::filesystem::path(platform::Utf16ToUtf8(name));
}

void Put16(std::string& out, unsigned value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned long value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, (value >> 16) & 0xFFFF);
}

// Raw deflate of the whole input (no zlib header), as a zip entry holds it.
std::string Deflate(const std::string& input)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string output(deflateBound(&z, input.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    z.avail_in = static_cast<uInt>(input.size());
    z.next_out = reinterpret_cast<Bytef*>(output.data());
    z.avail_out = static_cast<uInt>(output.size());
    deflate(&z, Z_FINISH);
    output.resize(z.total_out);
    deflateEnd(&z);
    return output;
}

} // namespace report_file_detail

bool cRapport::Open(const std::u16string& name)
{
    Close();
    const auto path = report_file_detail::PathOf(name);
    const bool exists = std::filesystem::exists(path);
    const auto mode = std::ios::out | (exists && append ? std::ios::in | std::ios::ate : std::ios::trunc);
    stream = std::make_unique<std::fstream>(path, mode);
    if (!*stream) {
        stream.reset();
        return false;
    }
    fileName = name;
    return true;
}

void cRapport::Close()
{
    stream.reset();
}

void cRapport::Show()
{
    Close();
    OpenWithViewer(fileName);
}

void ZipSingleFile(const std::u16string& source, const std::u16string& archive)
{
    using namespace report_file_detail;
    std::ifstream in(PathOf(source), std::ios::binary);
    if (!in) {
        ShowInfoMessage(u"Fichier '" + source + u"' inconnu", u"");
        return;
    }
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string packed = Deflate(data);
    const std::string name = PathOf(source).filename().string();
    const unsigned long crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    constexpr unsigned kDosTime = 0, kDosDate = (1 << 5) | 1; // 1980-01-01 00:00

    std::string local, central, end;
    Put32(local, 0x04034b50);
    for (unsigned v : {20u, 0u, 8u, kDosTime, kDosDate})
        Put16(local, v);
    Put32(local, crc);
    Put32(local, packed.size());
    Put32(local, data.size());
    Put16(local, static_cast<unsigned>(name.size()));
    Put16(local, 0);
    local += name;

    Put32(central, 0x02014b50);
    for (unsigned v : {20u, 20u, 0u, 8u, kDosTime, kDosDate})
        Put16(central, v);
    Put32(central, crc);
    Put32(central, packed.size());
    Put32(central, data.size());
    for (unsigned v : {static_cast<unsigned>(name.size()), 0u, 0u, 0u, 0u})
        Put16(central, v);
    Put32(central, 0); // external attributes
    Put32(central, 0); // the local header's offset
    central += name;

    Put32(end, 0x06054b50);
    for (unsigned v : {0u, 0u, 1u, 1u})
        Put16(end, v);
    Put32(end, central.size());
    Put32(end, local.size() + packed.size());
    Put16(end, 0);

    std::ofstream out(PathOf(archive), std::ios::binary | std::ios::trunc);
    out << local << packed << central << end;
}
