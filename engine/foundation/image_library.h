#pragma once
// The image library (FreeImage), loaded by name at run time and bound function by function when a
// function is needed. Without it the engine reads and writes BMP files only.
namespace kx {

// Loads the library (beside the program first, then from the system's library path) and initialises
// it; false when it is not there. A second call changes nothing.
bool LoadImageLibrary();
bool ImageLibraryLoaded();
// De-initialises the library; the engine then works with BMP files only. The library itself stays
// in the process.
void UnloadImageLibrary();

} // namespace kx
