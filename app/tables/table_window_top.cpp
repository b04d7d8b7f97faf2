/*
 * Builds the button row at the top of the table window. The constructor creates its own controls
 * in the panel of the given controls, places them in one row with the save, export and update
 * buttons borrowed from there, and then ties its own buttons to the commands. The handlers keep a
 * reference to the commands, which must therefore outlive the clicks. The destructor takes down
 * the tip window.
 */
#include "app/tables/table_window_top.h"

#include "platform/core/number_text.h"
#include "platform/ui/tooltip.h"
#include "platform/ui/window.h"

#include <utility>
#include <vector>

TableWindowTop::TableWindowTop(platform::Window* form, TableWindowCommands& commands, TableWindowControls& controls)
    : bGO(u"bGO", controls.panTop.Handle(), u"0", true),
      bImprime(u"bImprime", controls.panTop.Handle(), u"Imprime"),
      AdvGlowButton2(u"AdvGlowButton2", controls.panTop.Handle(), u"Zoom"),
      bVisuFiche(u"bVisuFiche", controls.panTop.Handle(), u"Fiche"),
      bFiche(u"bFiche", controls.panTop.Handle(), u"Nouvelle fiche"),
      AdvGlowButton6(u"AdvGlowButton6", controls.panTop.Handle(), u"Couleurs"),
      Button2(u"Button2", controls.panTop.Handle(), u"Select Tout"),
      bGenere(u"bGenere", controls.panTop.Handle(), u"Génère"),
      hints(platform::CreateToolTip(form))
{
    // The order here is the order on screen; a null hint means that the button gets no tip.
    const std::pair<platform::forms::Control*, const char16_t*> row[] = {
        {&bGO, u"Recherche objet"},
        {&controls.bSave, u"Sauvegarde de la table"},
        {&bImprime, u"Imprime la table"},
        {&controls.bExport, u"Sauvegarde la Table au format EXCEL (*.XLS)"},
        {&controls.bRecup, u"Met à jour des données d'un fichier EXCEL (*.XLS)"},
        {&AdvGlowButton2, u"Zoom sur la sélection"},
        {&bVisuFiche, u"Voir la Fiche individuelle"},
        {&bFiche, u"Nouvelle fiche"},
        {&AdvGlowButton6, u"Gérer les couleurs et épaisseur"},
        {&Button2, u"Sélectionne tous les objets "},
        {&bGenere, nullptr},
    };
    bVisuFiche.Show(false);
    bFiche.Show(false);
    // The record-card buttons never show and take no room; the generator comes last.
    int left = 8;
    // Each placed control starts 3 pixels after the one before: the search field takes 8 to 64,
    // the next button starts at 67 and the one after it at 136.
    for (const auto& [control, hint] : row) {
        const int width = control == &bGO ? 56 : 66;
        if (control != &bVisuFiche && control != &bFiche) {
            control->SetBounds(left, 8, width, 25);
            left += width + 3;
        }
        if (hint)
            platform::ToolTipAddTool(hints, control->Handle(), 0, {0, 0, width, 25}, hint, false);
    }
    // Hidden only after the loop has given it bounds, so showing it later needs no new layout.
    bGenere.Show(false);

    bGO.OnChange = [this, &commands] { commands.JumpToEntity(platform::ParseInt(bGO.Text())); };
    bImprime.OnClick = [&commands] { commands.bImprimeClick(); };
    AdvGlowButton2.OnClick = [&commands] { commands.AdvGlowButton2Click(); };
    AdvGlowButton6.OnClick = [&commands] { commands.AdvGlowButton6Click(); };
    Button2.OnClick = [&commands] { commands.SelectAll(); };
    bGenere.OnClick = [&commands] { commands.GeneratePointValues(); };
}

TableWindowTop::~TableWindowTop()
{
    platform::DestroyWindow(hints);
}
