#pragma once
// Where the table window's inventory report finds its template ("Inventaire.html") and logo
// ("Sorvalo.jpg"): the program folder, with a trailing separator; and where it writes the report:
// the user's temporary folder. The shell sets both once the user's folders are known.
#include <string>

struct InventoryReportFolders {
    std::u16string program;
    std::u16string temp;
};
InventoryReportFolders& InventoryFolders();
