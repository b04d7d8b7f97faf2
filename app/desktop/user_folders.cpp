/*
 * Settles where the program's general, template and temporary folders lie and writes the paths
 * into the ProgramContext. Each path starts as the installation's; given a documents folder,
 * TakeUserFolder moves it under the product's folder there or puts the installation's back. The
 * product folder is tried before the three that lie in it, and Seed fills the general and template
 * ones.
 */
#include "app/desktop/user_folders.h"

#include "app/desktop/program_settings.h"
#include "app/desktop/tools.h"

#include "platform/core/file_system.h"
#include "platform/core/user_folders.h"

namespace user_folders_detail {

bool EnsureFolder(const std::u16string& folder)
{
    return platform::FolderExists(folder) || platform::CreateFolder(folder);
}

void ReportFolder(const std::u16string& folder)
{
    ShowInfoMessage(u"Impossible de créer le répertoire :\n" + folder, u"");
}

// The folder := the user's one, made when missing; when it cannot be made, a message and the
// installation's folder. True when the user's folder is taken.
bool TakeUserFolder(std::u16string& folder, const std::u16string& userFolder, const std::u16string& installed)
{
    // Set before the attempt, so the message names the user's path. userFolder and installed must
    // be strings apart from folder, as the temporaries PrepareUserFoldersIn passes are.
    folder = userFolder;
    if (EnsureFolder(folder))
        return true;
    ReportFolder(folder);
    folder = installed;
    return false;
}

// Copies the files of the installation's folder that the user's folder lacks; never overwrites.
void Seed(const std::u16string& from, const std::u16string& to)
{
    // A file the user deleted is copied again at the next call, since absence from the user's
    // folder is what is tested.
    for (const platform::FileEntry& entry : platform::FindFiles(from + u"/*.*"))
        if (entry.attributes != platform::kAttributeDirectory && !platform::FileExists(to + u"/" + entry.name))
            platform::CopyFile(from + u"/" + entry.name, to + u"/" + entry.name, false);
}

} // namespace user_folders_detail

bool PrepareUserFoldersIn(ProgramContext& program, const std::u16string& productName,
                          const std::u16string& programFolder, const std::u16string& documentsFolder)
{
    using namespace user_folders_detail;
    const std::u16string& p = programFolder;
    const std::u16string mine = documentsFolder + u"/" + productName;
    const bool documents = !documentsFolder.empty();

    std::u16string& general = program.generalFolder;
    general = p + u"general";
    if (documents && !EnsureFolder(mine)) {
        ReportFolder(mine);
        if (!platform::FolderExists(mine))
            ReportFolder(mine);
    }
    // Without a documents folder, Seed gets the same folder twice and finds the files already
    // there, so nothing is copied.
    if (!documents || TakeUserFolder(general, mine + u"/general", p + u"general"))
        Seed(p + u"general", general);

    std::u16string& templates = program.modelesFolder;
    templates = p + u"Modeles";
    if (!documents || TakeUserFolder(templates, mine + u"/Modeles", p + u"Modeles"))
        Seed(p + u"Modeles", templates);

    program.tempFolder = p + u"Temp";
    // True also with an empty documents folder, where Temp stays in the installation; false means
    // the user's Temp could not be made.
    return !documents || TakeUserFolder(program.tempFolder, mine + u"/Temp", p + u"Temp");
}

bool PrepareUserFolders(ProgramContext& program, const std::u16string& productName)
{
    return PrepareUserFoldersIn(program, productName, GetProgramFolder(), platform::DocumentsFolder());
}

std::u16string MifSystemTablePath(const std::u16string& generalFolder)
{
    return (generalFolder.empty() ? GetProgramFolder() + u"general" : generalFolder) + u"/FormatMIF.dat";
}
