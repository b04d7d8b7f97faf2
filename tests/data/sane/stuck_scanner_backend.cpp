// A scanner driver for the tests that stops answering: one device, "stuck:0", with no settings. The
// step named by VELDRA_STUCK_SCANNER_AT ("devices": the device list, "start": the start of a scan)
// never returns, as a driver waiting on a device that went silent. Loaded by SANE's own loader as the
// backend "stuck" from a folder on LD_LIBRARY_PATH.
#include <sane/sane.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

void StuckAt(const char* step)
{
    const char* at = std::getenv("VELDRA_STUCK_SCANNER_AT");
    if (at && std::strcmp(at, step) == 0)
        for (;;)
            pause();
}

int device = 0;

} // namespace

extern "C" {

SANE_Status sane_stuck_init(SANE_Int* version, SANE_Auth_Callback)
{
    if (version)
        *version = SANE_VERSION_CODE(1, 0, 0);
    return SANE_STATUS_GOOD;
}

void sane_stuck_exit() {}

SANE_Status sane_stuck_get_devices(const SANE_Device*** list, SANE_Bool)
{
    StuckAt("devices");
    static const SANE_Device stuck{"stuck:0", "Test", "Stuck", "flatbed scanner"};
    static const SANE_Device* devices[] = {&stuck, nullptr};
    *list = devices;
    return SANE_STATUS_GOOD;
}

SANE_Status sane_stuck_open(SANE_String_Const, SANE_Handle* handle)
{
    *handle = &device;
    return SANE_STATUS_GOOD;
}

void sane_stuck_close(SANE_Handle) {}

const SANE_Option_Descriptor* sane_stuck_get_option_descriptor(SANE_Handle, SANE_Int)
{
    return nullptr;
}

SANE_Status sane_stuck_control_option(SANE_Handle, SANE_Int, SANE_Action, void*, SANE_Int*)
{
    return SANE_STATUS_INVAL;
}

SANE_Status sane_stuck_get_parameters(SANE_Handle, SANE_Parameters*)
{
    return SANE_STATUS_INVAL;
}

SANE_Status sane_stuck_start(SANE_Handle)
{
    StuckAt("start");
    return SANE_STATUS_IO_ERROR;
}

SANE_Status sane_stuck_read(SANE_Handle, SANE_Byte*, SANE_Int, SANE_Int* length)
{
    *length = 0;
    return SANE_STATUS_IO_ERROR;
}

void sane_stuck_cancel(SANE_Handle) {}

SANE_Status sane_stuck_set_io_mode(SANE_Handle, SANE_Bool)
{
    return SANE_STATUS_UNSUPPORTED;
}

SANE_Status sane_stuck_get_select_fd(SANE_Handle, SANE_Int*)
{
    return SANE_STATUS_UNSUPPORTED;
}

} // extern "C"
