/*
 * Builds the default list of dialog values and gives access to the shared settings record that
 * holds it. The list is made when a settings record is constructed, by appending keys dialog by
 * dialog, and FindDialogValue later searches it by key. The two setters check their value before
 * writing to the same record.
 */
#include "foundation/engine_settings.h"

#include "foundation/engine_context.h"

namespace kx {

namespace engine_settings_detail {

// Describes one dialog for the two helpers below; AddColumns reads only prefix and columns, which
// is why some calls pass 0 for width and height.
struct DialogKeys {
    const char* prefix;
    int width;
    int height;
    int columns;
    bool placed = true; // has a position and a size
};

void AddPlace(std::vector<DialogValue>& values, const DialogKeys& dialog)
{
    const std::string prefix = dialog.prefix;
    values.push_back({prefix + "_X", -1});
    values.push_back({prefix + "_Y", -1});
    values.push_back({prefix + "_W", dialog.width});
    values.push_back({prefix + "_H", dialog.height});
}

void AddColumns(std::vector<DialogValue>& values, const DialogKeys& dialog)
{
    // Columns count from 0: "DGLAY" with 11 columns gives "DGLAY_COLW0" to "DGLAY_COLW10".
    for (int column = 0; column < dialog.columns; ++column)
        values.push_back({std::string(dialog.prefix) + "_COLW" + std::to_string(column), 0});
}

} // namespace engine_settings_detail

std::vector<DialogValue> EngineSettings::DefaultDialogValues()
{
    using namespace engine_settings_detail;
    std::vector<DialogValue> values;
    // The order of the calls is the order of the keys: place first, then the dialog's own extra
    // keys, then column widths.
    AddPlace(values, {"DGLAY", 600, 400, 11});
    values.push_back({"DGLAY_FW", 190});
    values.push_back({"DGLAY_FILTERS", 1});
    AddColumns(values, {"DGLAY", 0, 0, 11});
    const DialogKeys plain[] = {
        {"DGLAY2", 600, 400, 11}, {"DGLT", 600, 400, 7},  {"DGSLT", 0, 0, 2, false},  {"DGLOADLT", 600, 400, 3},
        {"DGTS", 600, 400, 10},   {"DGIMG", 600, 400, 6}, {"DGPLUG", 0, 0, 4, false},
    };
    // These dialogs have no extra keys between place and columns. One marked as not placed gets
    // widths only, so "DGSLT" adds just "DGSLT_COLW0" and "DGSLT_COLW1".
    for (const DialogKeys& dialog : plain) {
        if (dialog.placed)
            AddPlace(values, dialog);
        AddColumns(values, dialog);
    }
    AddPlace(values, {"DGOPT", 550, 400, 2});
    values.push_back({"DGOPT_FW", 180});
    AddColumns(values, {"DGOPT", 0, 0, 2});
    AddPlace(values, {"DGLO", 600, 400, 4});
    AddColumns(values, {"DGLO", 0, 0, 4});
    AddPlace(values, {"DGSF", 550, 500, 4});
    values.push_back({"DGSF_SEP", 1});
    AddColumns(values, {"DGSF", 0, 0, 4});
    AddPlace(values, {"DGDPR", 500, 400, 2});
    AddColumns(values, {"DGDPR", 0, 0, 2});
    return values;
}

EngineSettings& CurrentSettings()
{
    return EngineArea<EngineSettings>();
}

int32_t* FindDialogValue(std::string_view key)
{
    // The pointer returned leads into the live list, so writing through it changes the setting; it
    // must not be kept across a change that reallocates or replaces the vector.
    for (DialogValue& entry : CurrentSettings().dialogValues)
        if (entry.key == key)
            return &entry.value;
    return nullptr;
}

bool SetLanguageName(std::u16string_view name)
{
    // The limit itself is allowed: 31 UTF-16 units pass, 32 are refused.
    if (name.size() > kLanguageNameLimit)
        return false;
    CurrentSettings().languageName = name;
    return true;
}

bool SetCommandFontSize(int32_t size)
{
    if (size < 8 || size > 24)
        return false;
    CurrentSettings().commandFontSize = size;
    return true;
}

} // namespace kx
