// Every test process keeps session files (the clipboard's content) in a scratch runtime folder of
// its own, never in the user's. A process the tests start inherits its parent's folder.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace scratch_runtime_folder_detail {

class ScratchRuntimeFolder {
public:
    ScratchRuntimeFolder()
    {
        if (std::getenv("VELDRA_TEST_RUNTIME_DIR"))
            return;
        std::string folder = (std::filesystem::temp_directory_path() / "veldra-test-XXXXXX").string();
        if (!mkdtemp(folder.data()))
            std::abort();
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        setenv("VELDRA_TEST_RUNTIME_DIR", folder.c_str(), 1);
        owned_ = folder;
        owner_ = getpid();
    }
    ~ScratchRuntimeFolder()
    {
        std::error_code ignored;
        if (!owned_.empty() && getpid() == owner_)
            std::filesystem::remove_all(owned_, ignored);
    }

private:
    std::string owned_;
    pid_t owner_ = 0;
};

const ScratchRuntimeFolder scratch;

} // namespace scratch_runtime_folder_detail
