#pragma once
// The KML icon picker: the icon pictures of the icon server's folder, ten a page in a task dialog,
// or, offline, the names of its last list in a list. The KML settings window asks it for an icon
// (PickIcon) and the export writes IconFolder followed by the chosen file name.
#include "app/kml/http_download.h"
#include "app/kml/icon_row.h"

#include "platform/forms/button.h"
#include "platform/forms/control.h"
#include "platform/forms/status_bar.h"

#include <functional>
#include <string>
#include <vector>

// What the picker needs of the program around it.
struct IconPickerServices {
    std::function<int()> connectionTest;                    // 1 connected, 0 not, -1 could not tell
    std::function<void(const std::u16string&)> showMessage; // the program's information box
    std::function<void(const std::u16string&)> showStatus;  // the workspace's status text
    std::function<std::u16string()> cacheFolder;            // holds "ListeImages.txt"
    std::function<std::u16string()> iconFolder;             // address ending with "/images/KML/"
    HttpLimits limits;
};

class TFWImage {
public:
    explicit TFWImage(IconPickerServices services);

    // Asks the user for an icon, the current one named. 1 when the user chose an icon or no icon
    // (the answer in ChosenName, empty for none); 0 when the user cancelled, refreshed the list,
    // accepted without choosing, or when no list is available.
    int PickIcon(const std::u16string& currentName);

    std::u16string IconFolder; // set at every load of the list
    // The base of the export's icon references: IconFolder, or before the first load of the list the
    // address configured for it, so that icons chosen in an earlier session still point at the server.
    std::u16string IconReferenceFolder() const;
    std::u16string ChosenName;

    // One icon of the list: its list entry, and once its page showed it, its picture.
    struct IconPicture {
        int tag = 0;
        bool downloaded = false;
        std::shared_ptr<platform::Bitmap> picture{}; // none when it did not download or is no picture
        int left = 0;
        bool visible = false;
    };

    // The workings of the two dialogs, open for tests and the dialogs' controls.
    void LoadIcons();
    void ShowPage(int size, int step);
    void SelectCurrentIcon(const std::u16string& name);
    void ChoosePanel(int panel);
    // The pointer at x over stBar: stBar1 invites a choice and names the icon under it.
    void PointerOverBar(int x);
    // The file name of the icon at a position of Icons, empty when there is none.
    std::u16string IconFileName(int position) const;

    std::vector<std::u16string> lb; // the list's entries: icon addresses, or cached names offline
    int lbIndex = -1;               // the entry selected in the offline list
    std::vector<IconPicture> Icons;
    int FirstIcon = 0;
    int IconSize = 40;
    int CurrentIndex = -1;
    int ChosenIcon = -1; // the list entry of the icon clicked last, -1 for none
    std::u16string CurrentAddress;
    std::vector<std::u16string> CacheNames;

    platform::forms::Form Form; // never shown: it only holds the icon panel between dialogs
    platform::forms::Panel Panel1;
    IconRow Pictures; // the shown icons, along the top of Panel1
    platform::forms::Button bGaucheGauche, bGauche, bDroite, bDroiteDroite;
    platform::forms::StatusBar stBar, stBar1;

private:
    std::u16string CacheFile() const;
    bool Connected() const;
    void SetNavigation();
    // Downloads the icon's picture when it has none yet; true when it is 32 pixels high.
    bool Fetch(IconPicture& icon);
    void WriteCache();
    void ReadCache();

    IconPickerServices services_;
    bool listFromServer_ = false; // the entries are the server's addresses, not cached names
};

inline constexpr int kIconPickerRefresh = 100, kIconPickerNoIcon = 101;
