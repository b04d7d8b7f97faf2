#pragma once
// The user's own folders: general data, templates and temporary files in a folder named after the
// product in the user's documents folder, seeded from the installation's folders of the same names.
// They are the program's: kept in its context, the general one also holding the settings file.
#include "app/model/program_context.h"

#include <string>

// Builds the three folders under the documents folder (platform::DocumentsFolder) and the program
// folder into the program's context; false when the temporary folder had to stay in the
// installation folder.
bool PrepareUserFolders(ProgramContext& program, const std::u16string& productName);
// The same with the folders given: programFolder ends with a separator; an empty documents folder
// keeps all three folders in the installation.
bool PrepareUserFoldersIn(ProgramContext& program, const std::u16string& productName,
                          const std::u16string& programFolder, const std::u16string& documentsFolder);

// The table of the MIF coordinate systems ("FormatMIF.dat") in the user's general folder, which the
// installation's copy seeds; before the user's folders are prepared (none given), that copy.
std::u16string MifSystemTablePath(const std::u16string& generalFolder);
