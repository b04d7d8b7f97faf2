/*
 * Fills the main form's actions from one table, places them on its tool bars and answers their
 * clicks. BuildActions() turns each table row into an action that calls a TFormG method, and
 * BuildToolBars() then finds those actions by name, so it has to run second. A click or
 * RunShortcut() ends in a handler, and many handlers are shared: they read the sender's tag to
 * know which engine command or file operation to start. The handlers that act on a drawing go
 * through view_, the current view, and do nothing while it is null.
 */
#include "app/workspace/workspace_form.h"

#include "app/desktop/tool_bar_pictures.h"
#include "app/desktop/tools.h"
#include "app/model/engine_api.h"
#include "app/model/image_file.h"
#include "app/view/open_drawings.h"

#include "platform/core/number_text.h"
#include "platform/ui/window.h"

namespace workspace_actions_detail {

namespace forms = platform::forms;

// One row of the table below, filled by position, so a field added or moved here means changing
// every row. The name is the key by which tool bars find the action and its picture. What the tag
// means depends on the handler: for _ExecExecute it is an engine command or, above
// kFileOperationBase, a file operation, while rows whose handler ignores it, such as fOuvrir,
// leave it 0. The texts are plain pointers to literals, which live as long as the program.
struct ActionRow {
    bool snapList; // ActionSnap, else ActionList2
    const char16_t* name;
    const char16_t* caption;
    const char16_t* hint;
    int tag;
    forms::Shortcut shortcut;
    bool autoCheck;
    bool checked;
    TFormG::Handler handler; // none: the action only flips its check state
};

// Actions bound to no command of the engine: its command line says the command is not available.
constexpr int kCmdSelectionOptions = 122, kCmdQuickSelection = 123, kCmdCleanUp = 315;

// The engine commands below this tag; the view's file operations above it.
constexpr int kFileOperationBase = 60000;

// Every action of the workspace, in the order of its list.
const ActionRow kActions[] = {
    {true, u"sNoeud", u"Noeud", u"Point ou noeud", kSnapNodeTag, {}, true, false, &TFormG::tbSnapClick},
    {true, u"sEnd", u"Extrémité", u"Extrémités", kSnapEndTag, {}, true, false, &TFormG::tbSnapClick},
    {true, u"sMilieu", u"Milieu", u"Milieu d'un segment", kSnapMiddleTag, {}, true, false, &TFormG::tbSnapClick},
    {true, u"sCentre", u"Centre", u"Centre du cercle", kSnapCentreTag, {}, true, false, &TFormG::tbSnapClick},
    {true, u"sProche", u"Proche", u"Point proche", kSnapNearestTag, {}, true, false, &TFormG::tbSnapClick},
    {true, u"sInter", u"Intersection", u"Intersection", kSnapIntersectionTag, {}, true, false, &TFormG::tbSnapClick},
    {true,
     u"sPerp",
     u"Perpendiculaire",
     u"Perpendiculaire",
     kSnapPerpendicularTag,
     {},
     true,
     false,
     &TFormG::tbSnapClick},
    {true, u"sTangent", u"Tangent", u"Point de tangence", kSnapTangentTag, {}, true, false, &TFormG::tbSnapClick},
    {true,
     u"sQuadrant",
     u"Quadrant",
     u"Point sur cercle (quadrant)",
     kSnapQuadrantTag,
     {},
     true,
     false,
     &TFormG::tbSnapClick},
    {true, u"sInsert", u"Insertion", u"Insertion", kSnapInsertionTag, {}, true, false, &TFormG::tbSnapClick},
    {true,
     u"snap",
     u"Accrochages",
     u"Paramètres Accrochages, Polaire et Ortho",
     kxCmdSnapSettings,
     {},
     false,
     false,
     &TFormG::_SnapExecExecute},
    {true,
     u"SnapOk",
     u"Active les accrochages",
     u"Autorise ou non les accrochages",
     kxCmdObjectSnap,
     {platform::key::F1 + 2, 0},
     true,
     true,
     &TFormG::SnapOkExecute},
    {true, u"Polaire", u"Mode Polaire", u"Mode Polaire", kxCmdPolar, {}, true, false, &TFormG::tbSnapClick},
    {true,
     u"Ortho",
     u"Mode Orthogonal",
     u"Mode Ortho",
     kxCmdOrtho,
     {platform::key::F1 + 7, 0},
     true,
     false,
     &TFormG::tbSnapClick},
    {true,
     u"Grille",
     u"Grille active",
     u"Affiiche la grille",
     kxCmdGrid,
     {platform::key::F1 + 6, 0},
     true,
     false,
     &TFormG::tbSnapClick},
    {true,
     u"AccrGrille",
     u"Accrochage sur la grille",
     u"Accrochage sur la grille",
     kxCmdGridSnap,
     {platform::key::F1 + 8, 0},
     true,
     false,
     &TFormG::tbSnapClick},
    {true, u"_SnapExec", u"_SnapExec", u"", 0, {}, false, false, &TFormG::_SnapExecExecute},
    {false, u"fSauve", u"&Sauvegarder", u"Enregistrer le dessin", kxCmdSave, {}, false, false, &TFormG::fSauveExecute},
    {false,
     u"fSaveAs",
     u"Sauvegarder sous",
     u"Enregistrer le dessin sous un autre nom",
     kxCmdSaveAs,
     {},
     false,
     false,
     &TFormG::fSaveAsExecute},
    {false, u"fImprime", u"&Imprimer", u"Imprime le dessin", kxCmdPrint, {}, false, false, &TFormG::fImprimeExecute},
    {false,
     u"fRaster",
     u"Rasterise",
     u"Créer une image du dessin",
     kxCmdRasterize,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dPoint", u"&Point", u"Point", kxCmdPoint, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dLigne", u"Ligne", u"Ligne", kxCmdLine, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dXLine",
     u"Ligne de construction",
     u"Ligne de construction",
     kxCmdXline,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"dRay",
     u"Rayon de construction",
     u"Rayon de construction",
     kxCmdRay,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dPolyligne", u"Polyligne", u"Polyligne", kxCmdPline, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dPolygone",
     u"Polygone régulier",
     u"Polygone régulier",
     kxCmdPolygon,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dRectangle", u"Rectangle", u"Rectangle", kxCmdRect, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dCercle",
     u"Cercle",
     u"Cercle (clic g pour options)",
     kxCmdCircle,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dArc", u"Arc", u"Arc (clic g pour options)", kxCmdArc, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dEllipse", u"Ellipse", u"Ellipse", kxCmdEllipse, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dText", u"Texte normal", u"Texte ordinaire", kxCmdText, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dTextMulti",
     u"Texte multiligne",
     u"Texte multiligne",
     kxCmdMtext,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dAtext", u"Texte en Arc", u"Texte en Arc", kxCmdAtext, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dIBlock", u"Insérer un bloc", u"Insérer un bloc", kxCmdInsert, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dVPort",
     u"Fenêtre de présentation",
     u"Fenêtre de présentation",
     kxCmdVport,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"oCouper",
     u"Couper",
     u"Couper",
     kxCmdClipboardCut,
     {'X', forms::modifier::Control},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"oCopie",
     u"Copier",
     u"Copier",
     kxCmdClipboardCopy,
     {'C', forms::modifier::Control},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"oColler",
     u"Coller",
     u"Coller",
     kxCmdPaste,
     {'V', forms::modifier::Control},
     false,
     false,
     &TFormG::_ExecExecute},
    // Ctrl+Z and Ctrl+Y wherever the keyboard is in the main window, not only in the drawing.
    {false,
     u"oUndo",
     u"Défaire",
     u"Défaire",
     kxCmdUndo,
     {'Z', forms::modifier::Control},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"oRefaire",
     u"Refaire",
     u"Refaire",
     kxCmdRedo,
     {'Y', forms::modifier::Control},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"oCopier", u"Copier", u"Copier des objets", kxCmdCopy, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oErase", u"Effacer", u"Effacer des objets", kxCmdErase, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oMove", u"Déplacer", u"Déplacer des objets", kxCmdMove, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oRotate", u"Tourner", u"Tourner des objets", kxCmdRotate, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oScale", u"Echelle", u"Echelle des objets", kxCmdScale, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oMiror", u"Miroir", u"Miroir", kxCmdMirror, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oExplode", u"Décompose", u"Décomposer des objets", kxCmdExplode, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oJoindre", u"Joindre", u"Joindre des objets", kxCmdJoin, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oDep", u"Nettoie", u"Nettoyer ", kCmdCleanUp, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oOrder", u"Ordonner", u"Ordonner", kxCmdOrder, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dFace", u"Face", u"Faces", kxCmd3dface, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"oCloseBlock",
     u"Fermer l'éditeur de bloc",
     u"Fermer l'éditeur de blocs",
     kxCmdExitBlockEdit,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"oTrim", u"Découpe", u"Découper des objets", kxCmdTrim, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oExtend", u"Etend", u"Prolonger des objets", kxCmdExtend, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oOffset", u"Décalage", u"Décaler des objets", kxCmdOffset, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oBreak", u"Arret", u"Stopper la commande en cours", kxCmdBreak, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oStrech", u"Etirer", u"Etire des objets", kxCmdStretch, {}, false, false, &TFormG::_ExecExecute},
    {false, u"oRaccord", u"Raccord", u"Raccordement", kxCmdFillet, {}, false, false, &TFormG::_ExecExecute},
    {false, u"TinAddPoint", u"Ajoute point", u"", kxCmdSwaptintr, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fLayer", u"Calques", u"Calques", kxCmdLayer, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"fLayerNF",
     u"Calques sans filtre",
     u"Tous les calques",
     kxCmdLayer2,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"fClouleur", u"Couleurs", u"Couleur", kxCmdColor, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fTLigne", u"Type de ligne", u"Type de lignes", kxCmdLinetype, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fTextStyle", u"Style de textes", u"Style de textes", kxCmdStyle, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fBlock", u"Créer un bloc", u"Créer un bloc", kxCmdBlock, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fBlockDial", u"Blocs", u"Blocs", kxCmdBlocks, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"fImage",
     u"Gestionnaire des images",
     u"Gestionnaire des images",
     kxCmdImage,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"fPtStype", u"Style de points", u"Style de point", kxCmdPstyle, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fDimStyle", u"Cotations", u"Styles de cote", kxCmdDims, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"fMultiLignes",
     u"Multilignes",
     u"Gestionnaire des multilignes",
     kxCmdMlstyle,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"fVues", u"Gestion des vues", u"Vues", kxCmdLayout, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fLimites", u"Limites", u"Limites", kxCmdLimits, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fUnités", u"Unités", u"Unités", kxCmdUnits, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"fParam",
     u"Paramètres dessin",
     u"Paramètres du dessin",
     kxCmdDrwprm,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"_Exec", u"Execute", u"", 0, {}, false, false, &TFormG::_ExecExecute},
    {false, u"_Custom", u"_Custom", u"", 0, {}, false, false, &TFormG::_CustomExecute},
    {false,
     u"fAddDrw",
     u"Ajoute dessin",
     u"Ajoute un Fichier dessin au dessin en cours",
     kFileOperationBase + ccOrv::kInsertFile,
     {},
     false,
     false,
     &TFormG::fAddDrwExecute},
    {false,
     u"fPurge",
     u"Purger",
     u"Purge les éléments du dessin",
     kFileOperationBase + ccOrv::kPurge,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"fRegen",
     u"Régénération",
     u"Régénération du dessin",
     kFileOperationBase + ccOrv::kRegenerate,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"fClearXData",
     u"Effacer les données étendues",
     u"",
     kFileOperationBase + ccOrv::kClearExtendedData,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"fTrier",
     u"Trier les tables",
     u"",
     kFileOperationBase + ccOrv::kSortTables,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"fGlobal",
     u"Paramètres généraux",
     u"Paramètres généraux",
     kxCmdOptions,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dLeader", u"Ligne de repère", u"Annotation", kxCmdLeader, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dDefAtt", u"Définition d'attribut", u"Attributs", kxCmdAttdef, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dHachure", u"Hachure", u"Hachure", kxCmdHatch, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dBoundary", u"Contour fermé", u"Contour fermé", kxCmdBoundary, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dWText", u"Texte TrueType", u"Texte TrueType", kxCmdWtext, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dDimAL", u"Cote alignée", u"Cotation alignée", kxCmdDimali, {}, false, false, &TFormG::_ExecExecute},
    {false, u"ddimRot", u"Cote orientée", u"Cotation orientée", kxCmdDimrot, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dDimOrd",
     u"Cote en coordonnées",
     u"Cotation suivant les axes",
     kxCmdDimord,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dDimRad", u"Cote radiale", u"Cotation radiale", kxCmdDimrad, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dDimDia",
     u"Cote de diamètre",
     u"Cotation du diamètre",
     kxCmdDimdia,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dDimAng", u"Cote angulaire", u"Cotation angulaire", kxCmdDimang, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"dCenterMark",
     u"Marque centre",
     u"Marquer le centre",
     kxCmdCenter,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dECW", u"ECW", u"Image ECW", kxCmdEcw, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dMline", u"Multiligne", u"Multiligne", kxCmdMline, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dSpline", u"Spline", u"Spline", kxCmdSpline, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dRoadPlan", u"Tracé en plan", u"Tracé en plan", kxCmdRplan, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dBezier", u"Bezier", u"Bezier", kxCmdBezier, {}, false, false, &TFormG::_ExecExecute},
    {false, u"dTin", u"Triangulation", u"Triangulation", kxCmdTin, {}, false, false, &TFormG::_ExecExecute},
    {false, u"_snap", u"_snap", u"", 0, {}, false, false, &TFormG::_snapExecute},
    {false,
     u"ZoomAll",
     u"Zoom étendu",
     u"Zoom sur l'étendue du dessin",
     kxCmdZoomExtents,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"ZoomWin", u"Zoom fenêtre", u"Zoom fenêtre", kxCmdZoom, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"ZoomPrev",
     u"Zoom précédent",
     u"Zoom Précédent",
     kxCmdZoomPrevious,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"ZoomPlus", u"Zoom +", u"Zoom +", kxCmdZoomOut, {}, false, false, &TFormG::_ExecExecute},
    {false, u"ZoomMoins", u"Zoom -", u"Zoom -", kxCmdZoomIn, {}, false, false, &TFormG::_ExecExecute},
    {false, u"ZoomPan", u"Panoramique", u"Panoramique", 0, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"ZoomSel",
     u"Zoom sur Sélection",
     u"Zoom sur sélection",
     kxCmdZoomSelection,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"ZoomRT", u"Zoom temps réel", u"Zoom temps réel", kxCmdZoomrt, {}, false, false, &TFormG::_ExecExecute},
    {false, u"mDist", u"Distance", u"Mesure de distances", kxCmdDist, {}, false, false, &TFormG::_ExecExecute},
    {false, u"mSurface", u"Surfaces", u"Mesure de surfaces", kxCmdArea, {}, false, false, &TFormG::_ExecExecute},
    {false, u"WEBNom", u"Nom connection", u"Nom de connection", 0, {}, false, false, &TFormG::WEBNomExecute},
    {false, u"WEBIP", u"Adresse IP", u"Adresse IP", 0, {}, false, false, &TFormG::WEBIPExecute},
    {false, u"WEBConnect", u"Connecté ?", u"Test de la connection", 0, {}, false, false, &TFormG::WEBConnectExecute},
    {false, u"dImage", u"dImage", u"Charger une image", 0, {}, false, false, &TFormG::dImageExecute},
    {false,
     u"fOuvrir",
     u"Ouvrir Dessin",
     u"Ouvrir et charger un fichier Dessin *KXD, *DXF ou *.DWG",
     0,
     {},
     false,
     false,
     &TFormG::fOuvrirExecute},
    {false,
     u"fRecent",
     u"Fichiers récents",
     u"Ouvre la liste des derniers fichiers utilisés",
     1,
     {},
     false,
     false,
     &TFormG::fRecentExecute},
    {false, u"fNew", u"Nouveau", u"Nouveau Dessin", 0, {}, false, false, &TFormG::fNewExecute},
    {false,
     u"fRaterize",
     u"Créer une image",
     u"Créer un fichier image du dessin en cours",
     kxCmdRasterize,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelByPol",
     u"Selection par polygone",
     u"Sélection des objets dans un polygone",
     kxCmdSelpgon,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelLayer",
     u"Layer courant",
     u"sélectionne les onjets du layer courant",
     kxCmdSelectOnLayer,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelClear",
     u"Supprime la sélection",
     u"Supprime la sélection en cours",
     kxCmdClearSelection,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelAll",
     u"Sélectionne Tout",
     u"Sélectionne tous les objets",
     kxCmdSelectAll,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelOptions",
     u"Options de sélection",
     u"Options de sélection",
     kCmdSelectionOptions,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"SelRapide",
     u"Sélection rapide",
     u"Sélection rapide",
     kCmdQuickSelection,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"Regen",
     u"Regénération",
     u"Régénération du dessin",
     kxCmdRegenerate,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"DivAide", u"Aide", u"Aide", kxCmdHelp, {}, false, false, &TFormG::_ExecExecute},
    {false, u"divReset", u"Redessine", u"Redessine", kxCmdEscape, {}, false, false, &TFormG::_ExecExecute},
    {false, u"DivLimites", u"Limites", u"Limites du dessin", kxCmdLimits, {}, false, false, &TFormG::_ExecExecute},
    {false, u"p", u"Unités", u"Definir les unités du dessin", kxCmdUnits, {}, false, false, &TFormG::_ExecExecute},
    {false,
     u"DivParamDes",
     u"Paramètres du dessin",
     u"Paramètres du dessin",
     kxCmdDrwprm,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"dPlaceImage",
     u"Placer une Image",
     u"Place une image dans le dessin",
     0,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"dCalibrePhoto",
     u"Calibrer un appareil Photo",
     u"Calibrer un appareil photo",
     0,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"FFermer", u"Fermer", u"Fermer la fenetre en cours", 0, {}, false, false, &TFormG::FFermerExecute},
    {false,
     u"dImageG90",
     u"Tourner de 90° à gauche",
     u"Tourne l'image de 90° à gauche",
     0,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false,
     u"dImageD90",
     u"Tourne de 90 ° à Droite",
     u"Tourne l'image de 90 ° à Droite",
     0,
     {},
     false,
     false,
     &TFormG::_ExecExecute},
    {false, u"dMiseEnPage", u"Mise en Page", u"Mise en page", 0, {}, false, false, &TFormG::dMiseEnPageExecute},
    {false, u"divCouleur", u"Couleur", u"", 0, {}, false, false, &TFormG::_ExecExecute},
    {false, u"divTopologie", u"Topologie", u"", 0, {}, false, false, &TFormG::_ExecExecute},
    {false, u"fFileBlocAdd", u"Ajouter fichier en Référence", u"", 0, {}, false, false, &TFormG::fFileBlocAddExecute},
    {false, u"ddXRef", u"Ref", u"", 0, {}, false, false, &TFormG::ddXRefClick},
    {false, u"divBoites", u"Boites", u"", 0, {}, false, false, &TFormG::_ExecExecute},
    {false, u"divCaptureVideo", u"Capture Vidéo", u"", 0, {}, true, false, &TFormG::divCaptureVideoExecute},
    {false, u"PointPoint", u"Points", u"", 1, {}, true, true, nullptr},
    {false, u"PointMatricules", u"Matricules", u"", 2, {}, true, false, nullptr},
    {false, u"PointAltitudes", u"Altitudes", u"", 3, {}, true, false, nullptr},
    {false, u"PointCode1", u"Codes 1", u"", 4, {}, true, false, nullptr},
};

// The program's own commands are known to the engine by their number plus this.
constexpr int kProgramCommandBase = 30000;
} // namespace workspace_actions_detail

using namespace workspace_actions_detail;

// Adds one action for each row of kActions, to actionSnap_ or actionList2_. Nothing here looks for
// actions already present, so the method is meant to run once per form, before BuildToolBars()
// asks for the actions by name.
void TFormG::BuildActions()
{
    // Rows are added in table order, and each list keeps that order among its own rows. The first
    // row, sNoeud, has snapList true and goes to actionSnap_; fSauve has it false and goes to
    // actionList2_.
    for (const ActionRow& row : kActions) {
        // The reference returned by Add() is the action held by the list, not the row, so setting
        // OnExecute on it below changes the real action. The first seven fields of the new action
        // come straight from the row; the handler cannot, because it is a member pointer that
        // still needs a form to be called on.
        forms::Action& action =
            (row.snapList ? actionSnap_ : actionList2_)
                .Add({row.name, row.caption, row.hint, row.tag, row.shortcut, row.autoCheck, row.checked});
        // Rows such as PointPoint have no handler, and calling through a null member pointer is
        // undefined, so their OnExecute stays unset. The lambda copies the member pointer and
        // keeps this, which means the actions must not be executed after the form is gone. The
        // action that was triggered arrives as sender, so one method can serve many rows.
        if (row.handler)
            action.OnExecute = [this, handler = row.handler](forms::Action& sender) { (this->*handler)(sender); };
    }
}

// Gives a key press to the actions and returns true when one of the two lists took it, so the
// caller can tell whether the key still needs handling. The actions of fileBarActions_ are not
// asked; the only one added in this code has no shortcut.
bool TFormG::RunShortcut(std::uint32_t key, std::uint32_t modifiers)
{
    // The second list is asked only when the first did not take the key, so one press runs one
    // action, and the snap list would win if both held the same shortcut. F3 (F1 + 2) is found in
    // actionSnap_ as SnapOk; Ctrl+Z is not there and goes on to actionList2_, where it is oUndo.
    return actionSnap_.RunShortcut(key, modifiers) || actionList2_.RunShortcut(key, modifiers);
}

// Puts the actions on the bars in the order of the calls, which is the order the user sees. An
// action may stand on several bars, as fLayer does on tbFichier and tbLayer: both buttons lead to
// the same action, so its tag, handler and check state are shared.
void TFormG::BuildToolBars()
{
    // Each name serves twice, to find the action and to find its picture, so it must be spelled
    // exactly as in kActions, case included: the table mixes forms such as snap, SnapOk and _snap.
    // Renaming a row there means renaming it in these lists too.
    const auto fill = [this](forms::ToolBar& bar, std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            bar.AddButton(FindAction(name), ToolBarPicture(name));
    };
    // This button's action is not in kActions and lives in a list of its own, so it is built by
    // hand here. The fields not named, among them the tag, the shortcut and the check state, keep
    // their defaults.
    forms::Action& refresh = fileBarActions_.Add(
        {.name = u"AdvToolBarButton1", .caption = u"Rafraîchir", .hint = u"Annule la commande et rafraîchit la vue"});
    // The click method takes no sender, so it does not fit the table's Handler type and is wrapped
    // here directly.
    refresh.OnExecute = [this](forms::Action&) { AdvToolBarButton1Click(); };
    // The picture is looked up by the action's own name, AdvToolBarButton1, the same rule that
    // fill() follows for the other buttons.
    tbFichier.AddButton(refresh, ToolBarPicture(refresh.Name()));
    tbFichier.AddSeparator();
    fill(tbFichier, {u"fOuvrir", u"fSauve", u"fSaveAs", u"fImprime", u"fRecent", u"oCouper", u"oCopie", u"oColler"});
    // The colour button is a control of the form and not an action, so fill() cannot place it. Its
    // present width is passed along, so the width has to be set before this line. Standing between
    // the two fill() calls, it appears after oColler and before fLayer.
    tbFichier.AddControl(bColor, bColor.Width());
    // With no action behind this control, its click is connected by hand. The lambda keeps this,
    // so the control must not be clicked once the form is gone.
    bColor.OnClick = [this] { bColorClick(); };
    fill(tbFichier, {u"fLayer", u"fTLigne", u"fTextStyle", u"fNew", u"ddXRef"});
    // These three actions are already on tbFichier; this bar offers them again by themselves.
    fill(tbLayer, {u"fLayer", u"fTLigne", u"fTextStyle"});
    // All the snap actions that have a button are gathered here, sixteen of them: the ten object
    // snaps, then the grid snap, the switches, the grid and the settings. The two vertical bars
    // built further down share out fifteen of these same actions, leaving out Grille.
    fill(tbSnap,
         {u"sNoeud", u"sEnd", u"sCentre", u"sInter", u"sMilieu", u"sPerp", u"sProche", u"sQuadrant", u"sTangent",
          u"sInsert", u"AccrGrille", u"SnapOk", u"Polaire", u"Ortho", u"Grille", u"snap"});
    // Nearly all of these buttons run through _ExecExecute with the command in their tag. dImage
    // is the exception: its tag is 0 and its own handler names the command.
    fill(tbDessin,
         {u"dPolyligne", u"dMline", u"dCercle", u"dArc", u"dHachure", u"dRectangle", u"dLeader", u"dIBlock", u"dText",
          u"dWText", u"dImage", u"dPoint", u"dBoundary"});
    // The names come from two groups of the table, fBlock beside the editing actions that start
    // with "o". The prefix has no effect on the bar; only the whole name is looked up.
    fill(tbModif,
         {u"fBlock", u"oCopier", u"oErase", u"oExplode", u"oExtend", u"oJoindre", u"oMiror", u"oMove", u"oOffset",
          u"oBreak", u"oRotate", u"oScale", u"oTrim"});
    fill(tbZoom, {u"ZoomAll", u"ZoomWin", u"ZoomMoins", u"ZoomPlus", u"ZoomPrev", u"ZoomRT", u"ZoomSel"});
    fill(tbMesure, {u"mSurface", u"mDist"});
    // The same actions as on tbSnap, in another order and for use inside asSnap. Since the actions
    // are shared, a snap switched on here is also on for the tbSnap button.
    fill(bgSnap,
         {u"sNoeud", u"sEnd", u"sMilieu", u"sCentre", u"sProche", u"sInter", u"sTangent", u"sQuadrant", u"sPerp",
          u"AccrGrille", u"sInsert", u"snap"});
    // The three general switches get a bar of their own, so that asSnap shows them as a separate
    // group from the single snap points.
    fill(snapSwitches, {u"SnapOk", u"Polaire", u"Ortho"});
    // Both bars are turned vertical and hidden before they are handed to asSnap, so they do not
    // show up on the form by themselves. The order in the braces is the order in asSnap: snap
    // points first, switches below.
    for (forms::ToolBar* group : {&bgSnap, &snapSwitches}) {
        group->SetVertical(true);
        group->Show(false);
        asSnap.AddControl(*group);
    }
    // The empty callback means the item does no work of its own; choosing it changes no snap and
    // runs no command. It is added after the loop so that it comes last.
    asSnap.AddItem(u"Fermer", [] {});
}

// Handler of the refresh button. It does more than the divReset action, which sends only the
// escape command to the engine.
void TFormG::AdvToolBarButton1Click()
{
    // Without a drawing view there is no command to cancel and nothing to redraw, and the lines
    // below use view_ freely, so the method leaves here.
    if (!view_)
        return;
    // The order matters: the view's paint state is cleared and the running command cancelled
    // first, then the layers are refreshed, and the redraw comes last so that it shows the result
    // of the steps before it.
    view_->paint.Clear();
    EngineApi::kxWndExeCommand(view_->GetWindow(), kxCmdEscape, 0);
    layerManager_->RefreshLayers(1);
    view_->Redraw();
}

// Shared handler of most of the table: the sender's tag alone decides what runs, so adding a plain
// command needs only a new row. Without a view the click has no effect, whichever kind of tag it
// carries.
void TFormG::_ExecExecute(forms::Action& sender)
{
    // Tags up to and including 60000 go to the engine unchanged, for example 315 for oDep. File
    // operations must therefore be numbered from 1, since only a tag above the base reaches the
    // other branch.
    if (sender.Tag() <= kFileOperationBase) {
        if (view_)
            EngineApi::kxWndExeCommand(view_->GetWindow(), sender.Tag(), 0);
    } else if (view_) {
        // Taking the base off again gives back the number the table added: fPurge carries 60000 +
        // ccOrv::kPurge, so RunFileCommand() receives ccOrv::kPurge.
        view_->RunFileCommand(sender.Tag() - kFileOperationBase);
    }
}

// Starts one of the program's own commands through the same engine call as _ExecExecute, but with
// the tag shifted into the program's range.
void TFormG::_CustomExecute(forms::Action& sender)
{
    // A tag of 5 is sent as 30005. The shift is made here and not in the tag, so a tag for this
    // handler holds the bare number; one that already included the base would be shifted twice.
    if (view_)
        EngineApi::kxWndExeCommand(view_->GetWindow(), sender.Tag() + kProgramCommandBase, 0);
}

// The sender is not used: what gets closed is the current view, whatever button or menu called.
// This handler only passes the request on, so anything to be settled before closing belongs in
// CanClose().
void TFormG::FFermerExecute(forms::Action&)
{
    if (view_)
        view_->CanClose();
}

// Sends the same command as the fImage action. The command is written here because the dImage row
// has tag 0, so changing that tag would not change what the button does.
void TFormG::dImageExecute(forms::Action&)
{
    if (view_)
        EngineApi::kxWndExeCommand(view_->GetWindow(), kxCmdImage, 0);
}

// Shows or hides the video window. The row is autoCheck, so the action's check state is the
// switch: checked asks for the window, unchecked asks for it to go.
void TFormG::divCaptureVideoExecute(forms::Action& sender)
{
    // This picture object is needed only to reach ShowVideoWindow() and is destroyed when the
    // handler returns. The window itself belongs to the program, through program_.video, and does
    // not depend on it.
    cImage picture;
    picture.ShowVideoWindow(program_.video, sender.Checked());
}

// Needs no drawing, so unlike the handlers above it does not look at view_. The argument chooses
// what GetLocalHostInfo() returns: 1 here, 0 in WEBIPExecute.
void TFormG::WEBNomExecute(forms::Action&)
{
    ShowInfoMessage(GetLocalHostInfo(1), u"");
}

void TFormG::WEBIPExecute(forms::Action&)
{
    ShowInfoMessage(GetLocalHostInfo(0), u"");
}

// The answer is shown as a bare number, because the message takes text and the result is only
// formatted as an integer, not turned into words.
void TFormG::WEBConnectExecute(forms::Action&)
{
    ShowInfoMessage(platform::FormatInteger(IsInternetConnected()), u"");
}
