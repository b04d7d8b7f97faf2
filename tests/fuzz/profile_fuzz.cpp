// Profile and configuration files: any bytes, with and without the profile signature.
#include "foundation/vy_profile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::string_view signature : {std::string_view(), std::string_view("Kadrix profile")}) {
        kx::CVyProfile profile;
        // A refusal moves on to the next signature instead of returning, so the same bytes are
        // tried both ways.
        if (!profile.Parse(bytes, signature))
            continue;
        std::u16string value;
        // The getters' answers are dropped: here only a crash or a sanitizer report fails the run.
        profile.GetString(u"ZOOMSTEP", value, 30);
        profile.GetReal(2, 1, 50, u"zoomstep");
        profile.GetReal(0, 0, 0, u"");
    }
    return 0;
}
