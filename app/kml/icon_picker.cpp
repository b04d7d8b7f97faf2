/*
 * Lets the user choose an icon for the KML export, by picture when the server can be reached and
 * by name from a list otherwise. PickIcon drives it: it loads the list when needed, runs one of
 * two dialogs and leaves the answer in ChosenName. lb holds the list entries and Icons the
 * pictures, each tied to its entry by tag, so an icon can be dropped from Icons while CurrentIndex
 * and ChosenIcon, which are indices into lb, stay valid. ShowPage downloads pictures only when
 * their page comes up, and ChoosePanel turns a click into ChosenIcon.
 */
#include "app/kml/icon_picker.h"

#include "app/kml/icon_list.h"
#include "app/model/text_fields.h"

#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"
#include "platform/core/text_lines.h"
#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace icon_picker_detail {

constexpr int kPageIcons = 10, kPictureHeight = 32, kNavigationWidth = 25, kNavigationHeight = 19;
constexpr char16_t kCacheName[] = u"ListeImages.txt";

std::string Utf8(const std::u16string& text)
{
    return platform::Utf16ToUtf8(text);
}

} // namespace icon_picker_detail

// The controls are built parent first: Form, then Panel1 on it, then the rest on Panel1, which
// relies on the order the members are declared in. The handlers set here capture this, so the
// picker must stay at one address for as long as its controls live.
TFWImage::TFWImage(IconPickerServices services)
    : Form(u"FWImage", u"", 500, 200),
      Panel1(u"Panel1", Form.Handle()),
      Pictures(u"Pictures", Panel1.Handle()),
      bGaucheGauche(u"bGaucheGauche", Panel1.Handle(), u"<<"),
      bGauche(u"bGauche", Panel1.Handle(), u"<"),
      bDroite(u"bDroite", Panel1.Handle(), u">"),
      bDroiteDroite(u"bDroiteDroite", Panel1.Handle(), u">>"),
      stBar(u"stBar", Panel1.Handle()),
      stBar1(u"stBar1", Panel1.Handle()),
      services_(std::move(services))
{
    Panel1.Show(false);
    stBar.SetAlign(platform::forms::Align::None);
    // Four panels are only a placeholder: ShowPage leaves the bar's panels alone until LoadIcons
    // has given it the twelve of an icon page.
    stBar.SetPanels(std::vector<platform::forms::StatusPanel>(4));
    stBar1.SetPanels({{u"", 10 * IconSize + 100}});
    stBar1.SetAlign(platform::forms::Align::Bottom);
    stBar.OnPanelClick = [this](int panel) { ChoosePanel(panel); };
    stBar.OnPointerMove = [this](platform::Point client) { PointerOverBar(client.x); };
    // The double arrows move by a whole page of ten, the single ones by one icon; ShowPage keeps
    // the result within the list.
    bGaucheGauche.OnClick = [this] { ShowPage(40, -10); };
    bGauche.OnClick = [this] { ShowPage(40, -1); };
    bDroite.OnClick = [this] { ShowPage(40, 1); };
    bDroiteDroite.OnClick = [this] { ShowPage(40, 10); };
}

// Without a connection test the picker works offline.
bool TFWImage::Connected() const
{
    // A test that could not run (-1) counts as connected: the downloads then tell.
    return services_.connectionTest && services_.connectionTest() != 0;
}

std::u16string TFWImage::IconReferenceFolder() const
{
    if (!IconFolder.empty() || !services_.iconFolder)
        return IconFolder;
    return services_.iconFolder();
}

std::u16string TFWImage::CacheFile() const
{
    return (services_.cacheFolder ? services_.cacheFolder() : std::u16string()) + u"/" + icon_picker_detail::kCacheName;
}

// A position counts in Icons, not in lb. Once the picture of entry 2 has been dropped, position 2
// holds the icon with tag 3, so the name must be looked up through the tag.
std::u16string TFWImage::IconFileName(int position) const
{
    if (position < 0 || position >= static_cast<int>(Icons.size()))
        return {};
    return GetLastSlashField(lb[Icons[position].tag]);
}

void TFWImage::LoadIcons()
{
    // The icons go before lb is refilled, because their tags index the old entries.
    Icons.clear();
    CurrentAddress.clear();
    CurrentIndex = -1;
    if (services_.showStatus)
        services_.showStatus(u"Lecture des Icones ...");
    IconFolder = services_.iconFolder ? services_.iconFolder() : std::u16string();
    lb.clear();
    lbIndex = -1;
    listFromServer_ = Connected();
    if (listFromServer_) {
        // The name is appended as it is, so IconFolder has to end with a slash.
        const std::u16string listAddress = IconFolder + u"liste_img.txt";
        const std::string server = icon_picker_detail::Utf8(std::u16string(ServerOf(IconFolder)));
        const auto document = HttpGet(icon_picker_detail::Utf8(listAddress), server, services_.limits);
        // Only the icon folder's own server is ever asked for a picture.
        if (document)
            for (std::u16string& address : ParseIconList(platform::AnsiToUtf16(*document), listAddress))
                if (OnSameServer(icon_picker_detail::Utf8(address), server))
                    lb.push_back(std::move(address));
        // The new list starts at its first icon, and at this point each tag equals its position;
        // the two part once Fetch refuses a picture.
        FirstIcon = 0;
        for (int i = 0; i < static_cast<int>(lb.size()); ++i)
            Icons.push_back({i});
        // Twelve panels: one of 50 pixels at either end and ten between them, numbered 1 to 10,
        // for the icons of a page.
        std::vector<platform::forms::StatusPanel> panels(icon_picker_detail::kPageIcons + 2);
        panels.front().width = panels.back().width = 50;
        stBar.SetPanels(std::move(panels));
        ChosenIcon = -1;
        // This downloads the first page at once. CurrentIndex is -1 here, so no icon is chosen by
        // it.
        ShowPage(40, 0);
        // A failed download keeps the names of the last list for the offline picks.
        if (document)
            WriteCache();
    } else {
        ReadCache();
    }
    if (services_.showStatus)
        services_.showStatus(u"");
}

void TFWImage::WriteCache()
{
    // Only file names are kept, one per CRLF line in the ANSI code page, which is the form
    // ReadCache reads back.
    CacheNames.clear();
    std::string text;
    for (const std::u16string& address : lb) {
        CacheNames.push_back(GetLastSlashField(address));
        text += platform::Utf16ToAnsi(CacheNames.back()) + "\r\n";
    }
    // Written beside, then renamed over the cache, so that the earlier list stays whole until then.
    const std::filesystem::path cache(icon_picker_detail::Utf8(CacheFile()));
    std::filesystem::path written = cache;
    written += ".new";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the rename needs it.
    std::ofstream(written, std::ios::binary | std::ios::trunc) << text;
    std::error_code ignored;
    // When the rename fails, the error is dropped and the earlier cache remains in use.
    std::filesystem::rename(written, cache, ignored);
}

void TFWImage::ReadCache()
{
    // A missing cache leaves the list empty; the pick then says that no list is available.
    std::ifstream in(std::filesystem::path(icon_picker_detail::Utf8(CacheFile())), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string_view rest = text;
    // Only lb is filled. Icons stays empty offline, so no picture is ever requested from these
    // names.
    while (!rest.empty())
        lb.push_back(platform::AnsiToUtf16(platform::NextLine(rest).text));
}

void TFWImage::SetNavigation()
{
    const int count = static_cast<int>(Icons.size());
    for (auto* button : {&bGaucheGauche, &bGauche})
        platform::EnableWindow(button->Handle(), FirstIcon != 0);
    for (auto* button : {&bDroite, &bDroiteDroite})
        platform::EnableWindow(button->Handle(), count != FirstIcon + icon_picker_detail::kPageIcons);
}

// The flag is set before the download, so each icon is tried once per loaded list and a failed one
// is not asked for again when the user pages back. A failed download adds no text of its own; only
// a decoding failure is shown. A false answer makes ShowPage drop the icon.
bool TFWImage::Fetch(IconPicture& icon)
{
    if (!icon.downloaded) {
        icon.downloaded = true;
        const auto bytes = HttpGet(icon_picker_detail::Utf8(lb[icon.tag]),
                                   icon_picker_detail::Utf8(std::u16string(ServerOf(IconFolder))), services_.limits);
        std::u16string failure;
        if (bytes)
            icon.picture = DecodePicture(*bytes, lb[icon.tag], failure);
        // A picture the server sent that cannot be shown is said under the row; it is left out.
        if (!failure.empty())
            stBar1.SetPanelText(0, failure);
    }
    return icon.picture && icon.picture->Height() == icon_picker_detail::kPictureHeight;
}

// Moves the first icon by step, lays out the panel for icons of the given size and fetches what
// the page shows. The clamp keeps the last page full: with 25 icons, FirstIcon 10 and step 10 it
// gives 15, not 20. With fewer than ten icons it gives 0. Size 40 makes a panel 500 wide and 120
// high, with the navigation row at y 40.
void TFWImage::ShowPage(int size, int step)
{
    FirstIcon =
        std::clamp(FirstIcon + step, 0, std::max(0, static_cast<int>(Icons.size()) - icon_picker_detail::kPageIcons));
    SetNavigation();
    IconSize = size;
    Panel1.SetBounds(0, 0, icon_picker_detail::kPageIcons * size + 100, 2 * size + 40);
    const int row = size; // the navigation row under the pictures
    bGaucheGauche.SetBounds(0, row, icon_picker_detail::kNavigationWidth, icon_picker_detail::kNavigationHeight);
    bGauche.SetBounds(icon_picker_detail::kNavigationWidth, row, icon_picker_detail::kNavigationWidth,
                      icon_picker_detail::kNavigationHeight);
    bDroite.SetBounds(Panel1.Width() - 2 * icon_picker_detail::kNavigationWidth, row,
                      icon_picker_detail::kNavigationWidth, icon_picker_detail::kNavigationHeight);
    bDroiteDroite.SetBounds(Panel1.Width() - icon_picker_detail::kNavigationWidth, row,
                            icon_picker_detail::kNavigationWidth, icon_picker_detail::kNavigationHeight);
    Pictures.SetBounds(0, 0, Panel1.Width(), row);
    stBar.SetBounds(2 * icon_picker_detail::kNavigationWidth, row,
                    Panel1.Width() - 4 * icon_picker_detail::kNavigationWidth, icon_picker_detail::kNavigationHeight);
    for (IconPicture& icon : Icons)
        icon.visible = false;
    // The end panels are kept and the ten icon panels replaced. This comes before the picture
    // loop, since ChoosePanel may mark a panel there and a later replacement would undo it.
    if (stBar.PanelCount() == icon_picker_detail::kPageIcons + 2) {
        std::vector<platform::forms::StatusPanel> panels;
        for (int i = 0; i < stBar.PanelCount(); ++i)
            panels.push_back(stBar.Panel(i));
        for (int i = 1; i <= icon_picker_detail::kPageIcons; ++i)
            panels[i] = {u"", IconSize, u"", false};
        stBar.SetPanels(std::move(panels));
    }
    std::vector<IconRow::Placed> shown;
    for (int k = 0; k < icon_picker_detail::kPageIcons;) {
        const int position = FirstIcon + k;
        if (position >= static_cast<int>(Icons.size()))
            break;
        IconPicture& icon = Icons[position];
        if (!Fetch(icon)) {
            // Never shown; its list entry stays.
            Icons.erase(Icons.begin() + position);
            // k is not advanced: the erase has moved the next icon to this position, so it is
            // tried for the same place. The reference icon is no longer valid here.
            continue;
        }
        icon.left = 20 + IconSize * k;
        icon.visible = true;
        shown.push_back({icon.picture, icon.left});
        // Panel numbers start at 1 because panel 0 is the text panel, so place k belongs to panel
        // k + 1.
        if (icon.tag == CurrentIndex)
            ChoosePanel(k + 1);
        ++k;
    }
    Pictures.SetPictures(std::move(shown));
    // The loop may have shortened Icons, so the buttons are set again for the new count.
    SetNavigation();
}

// Clicks on the end panels or past the last icon change nothing. With FirstIcon 15, panel 6 is
// position 20, and the tag found there is stored, so the choice survives paging and dropped icons.
void TFWImage::ChoosePanel(int panel)
{
    const int position = FirstIcon + panel - 1;
    if (panel < 1 || panel > icon_picker_detail::kPageIcons || position >= static_cast<int>(Icons.size()))
        return;
    ChosenIcon = Icons[position].tag;
    stBar1.SetPanelText(0, IconFileName(position));
    for (int i = 1; i <= icon_picker_detail::kPageIcons; ++i)
        stBar.SetPanelDark(i, i == panel);
}

void TFWImage::PointerOverBar(int x)
{
    // Guards the division below. With icons of 40 pixels and FirstIcon 5, x = 130 gives 80 / 40 +
    // 5, position 7; a position outside the list yields an empty name.
    if (IconSize == 0)
        return;
    // The icon panels start after the 50-pixel text panel.
    stBar1.SetPanelText(0,
                        u"Sélectionnez l'Icone souhaitée en cliquant sur le bouton associé : " +
                            IconFileName((x - 50) / IconSize + FirstIcon));
}

// Looks the name up as a full address, ignoring ASCII case, first in lb and then by tag in Icons,
// since its picture may have been dropped. With an empty or unknown name the page stays where it
// was.
void TFWImage::SelectCurrentIcon(const std::u16string& name)
{
    CurrentIndex = -1;
    CurrentAddress.clear();
    if (name.empty())
        return;
    CurrentAddress = platform::AsciiUppered(IconFolder + name);
    const auto entry = std::find_if(lb.begin(), lb.end(), [&](const std::u16string& address) {
        return platform::EqualsIgnoringAsciiCase(address, CurrentAddress);
    });
    if (entry == lb.end())
        return;
    CurrentIndex = static_cast<int>(entry - lb.begin());
    const auto icon =
        std::find_if(Icons.begin(), Icons.end(), [&](const IconPicture& p) { return p.tag == CurrentIndex; });
    if (icon == Icons.end())
        return;
    // ShowPage clamps this start: of 25 icons, number 20 gives a page from 15, and the icon
    // appears at place 5, where ShowPage chooses panel 6.
    FirstIcon = static_cast<int>(icon - Icons.begin());
    ShowPage(40, 0);
}

int TFWImage::PickIcon(const std::u16string& currentName)
{
    const bool connected = Connected();
    // The list is loaded at the first pick, from the server or, offline, from the cache of the last
    // one; a list read offline is loaded again once the server can be reached.
    if (lb.empty() || (connected && !listFromServer_))
        LoadIcons();
    const std::vector<platform::forms::TaskButton> buttons{{u"Rafraichir", kIconPickerRefresh},
                                                           {u"Pas d'Icone  ", kIconPickerNoIcon}};
    int answer = 0;
    if (connected) {
        SelectCurrentIcon(currentName);
        platform::forms::InputDialog dialog{u"Liste des Icones", u"Sélectionnez l'Icone associée", u""};
        dialog.custom = &Panel1;
        dialog.buttons = buttons;
        answer = dialog.Run(nullptr);
        if (answer == 1) {
            // Accepting before any icon was chosen answers nothing.
            if (ChosenIcon < 0)
                return 0;
            // ChosenIcon is an index into lb, so the name is found even when the icon's page is no
            // longer shown.
            ChosenName = GetLastSlashField(lb[ChosenIcon]);
        }
    } else {
        // LoadIcons has just run in this case, so the cache gave no entry either.
        if (lb.empty()) {
            if (services_.showMessage)
                services_.showMessage(
                    u"Vous n'êtes pas connecté à Internet\net aucune liste n'est disponible\nAbandon");
            return 0;
        }
        const auto named = std::find(lb.begin(), lb.end(), currentName);
        lbIndex = named == lb.end() ? 0 : static_cast<int>(named - lb.begin());
        platform::forms::ChoiceDialog dialog{u"Liste des Icones (non connecté)", u"Sélectionnez l'Icone associée", lb,
                                             lbIndex};
        dialog.buttons = buttons;
        answer = dialog.Run(nullptr);
        if (answer == 1) {
            if (dialog.index < 0 || dialog.index >= static_cast<int>(lb.size()))
                return 0;
            lbIndex = dialog.index;
            ChosenName = lb[lbIndex];
        }
    }
    // An empty ChosenName together with the answer 1 is how the caller learns that no icon is
    // wanted.
    if (answer == kIconPickerNoIcon)
        ChosenName.clear();
    else if (answer == kIconPickerRefresh)
        LoadIcons();
    // A refresh reloads the list but closes the dialog and returns 0, leaving ChosenName as it
    // was; the caller has to call again to show the new list.
    return answer == 1 || answer == kIconPickerNoIcon ? 1 : 0;
}
