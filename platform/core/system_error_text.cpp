/*
 * Maps an errno value to a short French phrase through one switch, keeping no state and never
 * reading errno itself, so the caller must pass the value it saved.
 */
#include "platform/core/system_error_text.h"

#include "platform/core/number_text.h"

#include <cerrno>

namespace platform {

std::u16string SystemErrorText(int error)
{
    switch (error) {
    case ENOSPC:
        return u"disque plein";
    case EDQUOT:
        return u"quota du disque dépassé";
    case EFBIG:
        return u"fichier trop grand pour le disque";
    case EACCES:
    case EPERM:
        return u"accès refusé";
    case EROFS:
        return u"disque en lecture seule";
    case ENOENT:
        return u"dossier introuvable";
    case EIO:
        return u"erreur de lecture ou d'écriture du disque";
    case ENAMETOOLONG:
        return u"nom de fichier trop long";
    case EISDIR:
        return u"le nom est celui d'un dossier";
    default:
        // Zero has no case of its own and lands here too, so call this only after a failure.
        return u"erreur système " + FormatInteger(error);
    }
}

} // namespace platform
