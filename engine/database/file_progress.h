#pragma once
// The host's file progress events of loads and saves: a group announces how many items follow, then
// each item reports the running count. The running counter is one process-wide number.
namespace kx {

// FioProgress(handle, 2, count, none) and the running counter back to 0.
void FileProgressStart(void* handle, int count);
// The running counter plus one, then FioProgress(handle, 3, counter, none). False when the host
// answered that the work should stop (a user who cancels a long read).
bool FileProgressStep(void* handle);
int FileProgressCounter();

} // namespace kx
