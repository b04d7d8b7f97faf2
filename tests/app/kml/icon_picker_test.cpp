/*
 * Exercises the icon chooser from the text of a list page to the answer of its dialog, against
 * HTTP servers on the loopback address. The parsing and download functions are tested alone first.
 * The fixture then serves a list and PNG pictures and builds a TFWImage whose services read the
 * fixture's own members, so a test steers the picker by changing those members and judges it by
 * requests, cache file, panels and recorded texts. Pictures and dialog scripts have to be in place
 * before LoadIcons or PickIcon runs, and the picker has to die before the fixture its services
 * capture.
 */
#include "app/kml/http_download.h"
#include "app/kml/icon_list.h"
#include "app/kml/icon_picker.h"

#include "app/kml/loopback_http_server.h"
#include "scratch_folder.h"

#include "platform/core/utf.h"
#include "platform/forms/input_dialog.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/paint.h"
#include "platform/ui/window.h"

#include <FreeImage.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace icon_picker_test {

using loopback_http::Server;

// The table shows what a reference needs: a '"' and a '>' must both stand somewhere after it, so
// x.png followed by both is taken while only-close.png, with no quote behind it, gives nothing.
// Names that differ by case alone stay two entries.
TEST(IconList, AnchorsGiveAddressesResolvedAgainstTheList)
{
    const std::u16string list = u"http://srv:81/images/KML/liste_img.txt";
    struct Case {
        std::u16string document;
        std::vector<std::u16string> expected;
    } cases[] = {
        {u"<A HREF=\"Red.png\">r</A> <a href=\"red.png\">",
         {u"http://srv:81/images/KML/Red.png", u"http://srv:81/images/KML/red.png"}},
        // Without a quote the reference runs to the first '"' or '>', whichever comes first.
        {u"<a href=x.png>\"", {u"http://srv:81/images/KML/x.png"}},
        {u"<a href=/top.png>\"<a href=\\win.png>\"", {u"http://srv:81/top.png", u"http://srv:81\\win.png"}},
        {u"<a href=\"http://other/o.png\">", {u"http://other/o.png"}},
        {u"<a name=\"n\"><a href=\"y.png\">", {u"http://srv:81/images/KML/y.png"}}, // once only
        {u"<a href=\"only-quote.png\"", {}},
        {u"<a href=only-close.png>", {}},
        {u"<a href", {}},
        {u"", {}},
    };
    // The failure text narrows each UTF-16 unit to one char, which preserves it because the
    // documents above are plain ASCII.
    for (const Case& c : cases)
        EXPECT_EQ(ParseIconList(c.document, list), c.expected) << std::string(c.document.begin(), c.document.end());
    // The server runs up to the first slash after the double slash, port included; an address
    // without a scheme has no server and gives an empty text.
    EXPECT_EQ(ServerOf(u"https://h:8/a/b"), u"https://h:8");
    EXPECT_EQ(ServerOf(u"http://h"), u"http://h");
    EXPECT_EQ(ServerOf(u"h/a"), u"");
}

TEST(HttpDownload, OnlyTheAllowedServerAnswersWithinTheLimits)
{
    // The two servers share a host and differ by port, which is enough to make the second one
    // foreign to the allowed address.
    Server server, other;
    server.Put("/a.txt", "contenu");
    server.Put("/big.txt", std::string(2000, 'x'));
    server.Put("/moved.txt", "", 302);
    server.Stall("/stalled.txt");
    const std::string allowed = server.Address("/images/KML/");
    // The time limit comes first and the size cap second, so the 2000 bytes of big.txt go over the
    // 1000 allowed here.
    const HttpLimits limits{5000, 1000};

    // This success is the control for the refusals below: with a broken server they would pass as
    // well.
    EXPECT_EQ(HttpGet(server.Address("/a.txt"), allowed, limits), "contenu");
    EXPECT_EQ(HttpGet(server.Address("/absent.txt"), allowed, limits), std::nullopt);
    EXPECT_EQ(HttpGet(server.Address("/big.txt"), allowed, limits), std::nullopt) << "over the size cap";
    EXPECT_EQ(HttpGet(server.Address("/moved.txt"), allowed, limits), std::nullopt) << "redirections not followed";
    EXPECT_EQ(HttpGet(other.Address("/a.txt"), allowed, limits), std::nullopt);
    // The other server was given no a.txt, so an empty answer alone could also be a plain 404; the
    // empty request list proves it was not even contacted.
    EXPECT_TRUE(other.Requests().empty()) << "another port is another server";
    // The address lies under the allowed one, so it is the scheme that has it refused.
    EXPECT_EQ(HttpGet("file:///etc/hostname", "file:///etc/", limits), std::nullopt);
    // A server that never answers is given up after the time limit.
    EXPECT_EQ(HttpGet(server.Address("/stalled.txt"), allowed, {100, 1000}), std::nullopt);

    // Scheme case does not matter and port 80 is the default of http, so both addresses name one
    // server.
    EXPECT_TRUE(OnSameServer("HTTP://127.0.0.1:80/x", "http://127.0.0.1/images/"));
    EXPECT_FALSE(OnSameServer("https://127.0.0.1/x", "http://127.0.0.1/images/"));
    // The allowed host is the beginning of this longer one; hosts have to be compared whole, not
    // as a text prefix.
    EXPECT_FALSE(OnSameServer("http://127.0.0.1.evil/x", "http://127.0.0.1/images/"));
    EXPECT_FALSE(OnSameServer("not an address", "http://127.0.0.1/images/"));
}

// A red picture of the given height, as the icon server holds them.
std::string Png(int height)
{
    // Only the red byte of each pixel is written below; the drawing test compares with Rgb(255, 0,
    // 0) and so relies on the new bitmap starting at zero.
    FIBITMAP* picture = FreeImage_Allocate(32, height, 24);
    // At 24 bits a pixel takes three bytes, so pixel x starts at byte 3 * x of its row: pixel 31
    // starts at byte 93.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < 32; ++x)
            FreeImage_GetScanLine(picture, y)[3 * x + FI_RGBA_RED] = 255;
    FIMEMORY* memory = FreeImage_OpenMemory();
    FreeImage_SaveToMemory(FIF_PNG, picture, memory, 0);
    BYTE* data = nullptr;
    DWORD size = 0;
    // The pointer received here leads into the memory stream's own buffer, so the bytes must be
    // copied into the string before the stream is closed.
    FreeImage_AcquireMemory(memory, &data, &size);
    std::string bytes(reinterpret_cast<char*>(data), size);
    FreeImage_CloseMemory(memory);
    FreeImage_Unload(picture);
    return bytes;
}

class IconPicker : public ::testing::Test {
protected:
    void SetUp() override { platform::ResetWindowSystem(); }
    // Scripts and windows outlast a test, so a step left over from a failed one could otherwise
    // answer a dialog of the next.
    void TearDown() override
    {
        platform::ResetDialogScripts();
        platform::ResetWindowSystem();
    }

    // The server's list of `count` icons named i0.png, i1.png..., each a picture 32 pixels high.
    void ServeIcons(int count)
    {
        // The links are bare file names, which resolve beside the list itself; that is why the
        // pictures are put in the same folder as liste_img.txt.
        std::string list = "<html><body>\r\n";
        for (int i = 0; i < count; ++i) {
            const std::string name = "i" + std::to_string(i) + ".png";
            list += "<a href=\"" + name + "\">" + name + "</a>\r\n";
            server.Put("/images/KML/" + name, Png(32));
        }
        server.Put("/images/KML/liste_img.txt", list);
    }
    std::unique_ptr<TFWImage> MakePicker()
    {
        // The services read the members when they are called, not when they are made, so a test
        // can change `connected` between two picks of the same picker.
        IconPickerServices services;
        services.connectionTest = [this] { return connected; };
        services.showMessage = [this](const std::u16string& text) { messages.push_back(text); };
        services.showStatus = [this](const std::u16string& text) { statuses.push_back(text); };
        services.cacheFolder = [this] { return scratch.Root().u16string(); };
        services.iconFolder = [this] {
            // The address is ASCII, so widening it char by char gives the same text in UTF-16.
            const std::string folder = server.Address("/images/KML/");
            return std::u16string(folder.begin(), folder.end());
        };
        services.limits = {5000, 100000};
        return std::make_unique<TFWImage>(std::move(services));
    }
    std::string Cache() const
    {
        // Read in binary so that the \r\n of each line can be compared as written; a missing file
        // reads as an empty text.
        std::ifstream in(scratch.Path("ListeImages.txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    int Requested(const std::string& path) const
    {
        // Counts exact paths since the server started, so the figures add up over the successive
        // loads and picks of a test.
        const auto requests = server.Requests();
        return static_cast<int>(std::count(requests.begin(), requests.end(), path));
    }
    static bool Enabled(const platform::forms::Button& button) { return platform::IsEnabled(button.Handle()); }

    Server server;
    ScratchFolder scratch;
    // Answer of the connection test: 1 for online, 0 for offline.
    int connected = 1;
    std::vector<std::u16string> messages, statuses;
};

TEST_F(IconPicker, PagesMoveWithinTheListAndDownloadOnlyThePicturesShown)
{
    ServeIcons(30);
    auto picker = MakePicker();
    picker->LoadIcons();
    // The empty second text clears the status once the list is loaded.
    EXPECT_EQ(statuses, (std::vector<std::u16string>{u"Lecture des Icones ...", u""}));
    ASSERT_EQ(picker->lb.size(), 30u);
    EXPECT_EQ(picker->FirstIcon, 0);
    EXPECT_EQ(Requested("/images/KML/i10.png"), 0) << "the second page is not fetched yet";
    // Pictures start at x = 20 and follow every 40 pixels, so the fourth one stands at 140.
    EXPECT_EQ(picker->Icons[3].left, 20 + 3 * 40);
    EXPECT_TRUE(picker->Icons[9].visible);
    EXPECT_FALSE(picker->Icons[10].visible);

    // Ten icons make a page. Double arrows move by ten, single ones by one, and the first icon
    // stays between 0 and 30 - 10 = 20: the third step stays at 20, and the last goes from 9 to 0
    // instead of -1.
    struct Step {
        platform::forms::Button TFWImage::*button;
        int first;
        bool left, right;
    } steps[] = {
        {&TFWImage::bDroiteDroite, 10, true, true}, {&TFWImage::bDroiteDroite, 20, true, false},
        {&TFWImage::bDroite, 20, true, false},      {&TFWImage::bGauche, 19, true, true},
        {&TFWImage::bGaucheGauche, 9, true, true},  {&TFWImage::bGaucheGauche, 0, false, true},
    };
    for (const Step& step : steps) {
        ((*picker).*step.button).Click();
        EXPECT_EQ(picker->FirstIcon, step.first);
        EXPECT_EQ(Enabled(picker->bGauche), step.left);
        EXPECT_EQ(Enabled(picker->bGaucheGauche), step.left);
        EXPECT_EQ(Enabled(picker->bDroite), step.right);
        EXPECT_EQ(Enabled(picker->bDroiteDroite), step.right);
    }
    // Icon 29 is in view at both stops on 20, so a picture fetched again on redisplay would count
    // 2.
    EXPECT_EQ(Requested("/images/KML/i29.png"), 1) << "each picture is fetched once";

    // The pointer over the icon buttons names the icon under it.
    const std::u16string invite = u"Sélectionnez l'Icone souhaitée en cliquant sur le bouton associé : ";
    // The first 50 pixels of the bar belong to no icon and each icon then takes 40: x = 135 gives
    // (135 - 50) / 40 = 2, hence i2.png, while x = 5 names none.
    for (auto [x, name] :
         {std::pair{50 + 2 * 40 + 5, u"i2.png"}, std::pair{50 + 10 * 40 + 5, u"i10.png"}, std::pair{5, u""}}) {
        platform::SendMessage(picker->stBar.Handle(), platform::Message::MouseMove, 0, platform::PackPoint(x, 5));
        EXPECT_EQ(picker->stBar1.Panel(0).text, invite + name);
    }

    // Seven icons: one page whatever is pressed.
    ServeIcons(7);
    server.Put("/images/KML/liste_img.txt",
               "<a href=\"i0.png\"><a href=\"i1.png\"><a href=\"i2.png\"><a href=\"i3.png\">"
               "<a href=\"i4.png\"><a href=\"i5.png\"><a href=\"i6.png\">");
    picker->LoadIcons();
    // With seven icons the last possible start, 7 - 10, would be negative; it is held at 0.
    for (auto* button : {&picker->bDroiteDroite, &picker->bDroite, &picker->bGauche}) {
        button->Click();
        EXPECT_EQ(picker->FirstIcon, 0);
    }
    EXPECT_FALSE(Enabled(picker->bGauche));
    EXPECT_FALSE(Enabled(picker->bGaucheGauche));
    // In a list shorter than a page the right arrows stay enabled, unlike at the end of the long
    // list above.
    EXPECT_TRUE(Enabled(picker->bDroite));
    EXPECT_TRUE(Enabled(picker->bDroiteDroite));
}

TEST_F(IconPicker, OnlyPicturesOfTheIconServerThirtyTwoPixelsHighAreShown)
{
    Server elsewhere;
    server.Put("/images/KML/tall.png", Png(48));
    server.Put("/images/KML/ok.png", Png(32));
    server.Put("/top/dir/", Png(32));
    server.Put("/images/KML/liste_img.txt",
               "<a href=\"tall.png\"><a href=\"missing.png\"><a href=\"" + elsewhere.Address("/images/KML/far.png") +
                   "\"><a href=\"ok.png\"><a href=\"/top/dir/\">\"");
    auto picker = MakePicker();
    picker->LoadIcons();
    EXPECT_TRUE(elsewhere.Requests().empty()) << "a link to another server is never followed";
    // Five links less the foreign one leave four entries; the row of pictures is shorter still, so
    // positions in lb and in Icons do not match.
    ASSERT_EQ(picker->lb.size(), 4u);
    ASSERT_EQ(picker->Icons.size(), 2u) << "the tall and the missing pictures are taken out";
    EXPECT_EQ(picker->IconFileName(0), u"ok.png");
    // An address ending in a slash keeps its last folder as its name: /top/dir/ gives dir/.
    EXPECT_EQ(picker->IconFileName(1), u"dir/");
    EXPECT_EQ(Cache(), "tall.png\r\nmissing.png\r\nok.png\r\ndir/\r\n") << "file names only, every entry";

    // A failed list download leaves the cache of the last list.
    server.Put("/images/KML/liste_img.txt", "", 500);
    // The failed download empties the list in memory but does not touch the file, which is what an
    // offline pick reads.
    picker->LoadIcons();
    EXPECT_TRUE(picker->lb.empty());
    EXPECT_EQ(Cache(), "tall.png\r\nmissing.png\r\nok.png\r\ndir/\r\n");

    // Pictures that crash the image library or would make it allocate gigabytes are left out, the
    // reason said under the row.
    const std::filesystem::path data = std::filesystem::path(std::getenv("VELDRA_TEST_DATA")) / "pictures";
    std::ifstream damaged(data / "damaged_exif_thumbnail.jpg", std::ios::binary),
        huge(data / "declares_3_7_gigapixels.bmp", std::ios::binary);
    server.Put("/images/KML/damaged.jpg", std::string(std::istreambuf_iterator<char>(damaged), {}));
    server.Put("/images/KML/huge.bmp", std::string(std::istreambuf_iterator<char>(huge), {}));
    server.Put("/images/KML/liste_img.txt", "<a href=\"damaged.jpg\"><a href=\"ok.png\"><a href=\"huge.bmp\">");
    picker->LoadIcons();
    // The good picture sits between the two bad ones, so this also shows that a bad one does not
    // stop those after it.
    ASSERT_EQ(picker->Icons.size(), 1u);
    EXPECT_EQ(picker->IconFileName(0), u"ok.png");
    const std::string said = platform::Utf16ToUtf8(picker->stBar1.Panel(0).text);
    // The header alone asks for 1229539657 x 3, about 3.7 billion pixels, whatever the size of the
    // file itself.
    EXPECT_NE(said.find("huge.bmp » déclare 1229539657 x 3 pixels, plus que n'en admet une icône"), std::string::npos)
        << said;
}

TEST_F(IconPicker, PickAnswersTheChosenIconNoIconOrNothing)
{
    ServeIcons(12);
    auto picker = MakePicker();
    using platform::DialogDriver;
    // The script has to be queued before PickIcon, which returns once the dialog has closed.
    const auto run = [&](const std::u16string& current, std::vector<platform::DialogScriptStep> steps) {
        platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate, std::move(steps));
        return picker->PickIcon(current);
    };

    // Accepting before any icon was chosen changes nothing.
    EXPECT_EQ(run(u"", {[](DialogDriver& d) { d.Click(platform::kIdOk); }}), 0);
    EXPECT_EQ(Requested("/images/KML/liste_img.txt"), 1);

    // The current icon, named in another case, is chosen on its page; clicking another takes it.
    bool currentChosen = false;
    platform::Color drawn[2]{};
    EXPECT_EQ(run(u"I11.PNG", {[&](DialogDriver& d) {
                      // With 12 icons the last page starts at 12 - 10 = 2, so icon 11 is tenth in
                      // the row; it is panel 10 because panel 0 lies before the icons.
                      currentChosen =
                          picker->ChosenIcon == 11 && picker->FirstIcon == 2 && picker->stBar.Panel(10).dark;
                      // Pending painting is done now, so that the pixels read next show the
                      // current page.
                      platform::UpdateWindow(picker->Pictures.Surface());
                      const auto shown = platform::GetWindowSurface(picker->Pictures.Surface());
                      drawn[0] = shown->PixelAt(20 + 9 * 40 + 31, 31); // the last icon's far corner
                      drawn[1] = shown->PixelAt(19, 10);
                      // Panel 3 is the third icon of a page starting at 2, hence icon 4.
                      picker->stBar.OnPanelClick(3);
                      d.Click(platform::kIdOk);
                  }}),
              1);
    EXPECT_TRUE(currentChosen);
    EXPECT_EQ(drawn[0], platform::Rgb(255, 0, 0)) << "the pictures are drawn in their places";
    EXPECT_NE(drawn[1], platform::Rgb(255, 0, 0));
    EXPECT_EQ(picker->ChosenName, u"i4.png");
    EXPECT_EQ(picker->stBar1.Panel(0).text, u"i4.png");

    // Choosing no icon is an answer in its own right: the result is 1 with an empty name, where a
    // result of 0 leaves ChosenName alone.
    EXPECT_EQ(run(u"i4.png", {[](DialogDriver& d) { d.Click(platform::forms::kTaskButtonFirstId + 1); }}), 1);
    EXPECT_EQ(picker->ChosenName, u"") << "no icon";
    picker->ChosenName = u"kept";
    EXPECT_EQ(run(u"", {[](DialogDriver& d) { d.Click(platform::forms::kTaskButtonFirstId); }}), 0);
    // One request came from the first pick and one from this refresh; the picks between them
    // reused the list already loaded.
    EXPECT_EQ(Requested("/images/KML/liste_img.txt"), 2) << "refreshed";
    EXPECT_EQ(run(u"", {[](DialogDriver& d) { d.Close(); }}), 0);
    EXPECT_EQ(picker->ChosenName, u"kept");
}

TEST_F(IconPicker, OfflineThePickOffersTheCachedNames)
{
    connected = 0;
    auto picker = MakePicker();
    // With neither a connection nor a cache file the pick ends on the message, without opening a
    // dialog.
    EXPECT_EQ(picker->PickIcon(u"b.png"), 0);
    EXPECT_EQ(
        messages,
        std::vector<std::u16string>{u"Vous n'êtes pas connecté à Internet\net aucune liste n'est disponible\nAbandon"});

    // The é is the single byte E9 and must come back as été.png, so the cache is read as one byte
    // per character, not as UTF-8. The temporary stream closes at the end of the statement, before
    // the pick reads the file.
    std::ofstream(scratch.Path("ListeImages.txt"), std::ios::binary) << "a.png\r\nb.png\r\n\xe9t\xe9.png\r\n";
    int shownIndex = -1;
    platform::ScriptDialog(platform::forms::kChoiceDialogTemplate,
                           {[&](platform::DialogDriver& d) {
                                shownIndex = platform::ComboGetCurSel(d.Item(platform::forms::kChoiceDialogListId));
                                d.Choose(platform::forms::kChoiceDialogListId, 2);
                            },
                            [](platform::DialogDriver& d) { d.Click(platform::kIdOk); }});
    EXPECT_EQ(picker->PickIcon(u"b.png"), 1);
    EXPECT_EQ(shownIndex, 1) << "the entry equal to the current name";
    EXPECT_EQ(picker->ChosenName, u"été.png");
    EXPECT_EQ(Requested("/images/KML/liste_img.txt"), 0);

    // Once connected again the server's list replaces the cached names.
    ServeIcons(3);
    connected = 1;
    platform::ScriptDialog(platform::forms::kCustomInputDialogTemplate,
                           {[](platform::DialogDriver& d) { d.Press(platform::key::Escape); }});
    // Escape refuses the choice but not the download: the three addresses of the new list remain
    // in the picker.
    EXPECT_EQ(picker->PickIcon(u""), 0);
    EXPECT_EQ(picker->lb.size(), 3u);
    EXPECT_EQ(picker->lb[0], std::u16string(picker->IconFolder) + u"i0.png");
}

} // namespace icon_picker_test
