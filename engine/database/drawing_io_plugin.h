#pragma once
// Drawings read and written through file-format plug-ins, and the progress function they report to.
#include <cstdint>
#include <functional>
#include <string_view>

namespace kx {

class KxDbDrawing;

// A plug-in's progress report relayed as the host's FioProgress event without a drawing: stage 2
// announces `value` items and restarts the running count, stage 3 counts one item, other stages are
// passed on as they are. Answers the value.
int FioProgressRelay(int stage, int value);

// The first enabled import (export) interface listing the file's extension reads (writes) the
// drawing; false when there is none, or when it answers 0 (its message then in errorText). An
// export writes the file, and any companion files, beside the target first: they replace the files
// already there only once the plug-in has succeeded, and beforeReplacing (when given) has run.
bool ImportWithPlugin(KxDbDrawing& drawing, std::u16string_view extension, std::u16string_view path,
                      char16_t* errorText);
bool ExportWithPlugin(KxDbDrawing& drawing, std::u16string_view extension, std::u16string_view path,
                      const uint8_t* preview, uint32_t previewLength, char16_t* errorText,
                      const std::function<void()>& beforeReplacing = {});

} // namespace kx
