/*
 * Keeps one list of the windows hosts made, which is read to refresh property windows and at last
 * to delete what remains. Entries are not taken out when a window goes, so an address in the list
 * may be stale: each walk first asks IsLiveObject about the address and kind, and touches the
 * object only after that.
 */
#include "engine/api/host_windows.h"

#include "commands/cmd_window.h"
#include "dialogs/prop_window.h"
#include "foundation/live_objects.h"

#include <new>
#include <vector>

namespace kx {

namespace host_windows_detail {

struct KeptWindow {
    const void* object;
    LiveObjectKind kind;
    // A void pointer cannot be deleted, so each entry brings the function that restores its type.
    void (*destroy)(const void* object);
};

// Never destroyed: the windows stay listed (and reachable) until shut-down deletes them, also while
// other static objects go at exit.
std::vector<KeptWindow>& KeptWindows()
{
    alignas(std::vector<KeptWindow>) static unsigned char storage[sizeof(std::vector<KeptWindow>)];
    static auto* const windows = new (storage) std::vector<KeptWindow>();
    return *windows;
}

} // namespace host_windows_detail

void KeepHostCommandWindow(KxCmdWindow* window)
{
    if (window)
        host_windows_detail::KeptWindows().push_back({window, LiveObjectKind::CommandWindow, [](const void* object) {
                                                          delete static_cast<const KxCmdWindow*>(object);
                                                      }});
}

void KeepHostPropertyWindow(KxPropWindow* window)
{
    // The live set holds the window under its link's address.
    const KxPropWindowLink* link = window;
    if (window)
        host_windows_detail::KeptWindows().push_back({link, LiveObjectKind::PropertyWindow, [](const void* object) {
                                                          delete static_cast<const KxPropWindowLink*>(object);
                                                      }});
}

void RefreshHostPropertyWindows(const KxDbDrawing& drawing)
{
    for (const host_windows_detail::KeptWindow& kept : host_windows_detail::KeptWindows())
        if (kept.kind == LiveObjectKind::PropertyWindow && IsLiveObject(kept.object, kept.kind)) {
            // The stored address is that of the link part, so it is cast back to the link first
            // and only then to the window, whose address may differ.
            auto* window = static_cast<KxPropWindow*>(
                const_cast<KxPropWindowLink*>(static_cast<const KxPropWindowLink*>(kept.object)));
            if (window->Drawing() == &drawing)
                window->Update(false);
        }
}

void DeleteHostWindows()
{
    std::vector<host_windows_detail::KeptWindow> windows;
    // The list is emptied before the first deletion, so the loop runs on its own copy and a second
    // call finds nothing left to delete.
    windows.swap(host_windows_detail::KeptWindows());
    for (const host_windows_detail::KeptWindow& window : windows)
        if (IsLiveObject(window.object, window.kind))
            window.destroy(window.object);
}

} // namespace kx
