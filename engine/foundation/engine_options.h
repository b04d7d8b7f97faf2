#pragma once
// The engine's user options: process-wide settings with built-in defaults, kept in the configuration
// file and in option profiles under the keys named beside each field, most of them also readable and
// writable as global properties. Colours are r + g*256 + b*65536.
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

// The units record new drawings start from; painting and old drawing files use it where a drawing has
// none of its own. Only start-up sets these defaults: the options reset leaves them alone.
struct UnitDefaults {
    int32_t linearUnits = 2;      // LUNITS
    int32_t linearPrecision = 3;  // LUPREC
    int32_t insertionUnits = 4;   // INSUNITS
    int32_t angularUnits = 0;     // AUNITS
    double angleBase = 0;         // ANGBASE
    bool angleClockwise = false;  // ANGDIR
    int32_t angularPrecision = 2; // AUPREC
    int32_t pointMode = 3;        // PDMODE
    double pointSize = -3.0;      // PDSIZE; negative: a percentage of the view
};

struct EngineOptions {
    std::u16string newDrawingTemplate;        // TPLDRWNEW; kept by the options reset
    std::u16string templateFolder;            // TPLDIR; kept by the options reset
    bool showBlockBasePoint = true;           // SHOWBLOCKBP
    bool showHiddenBlocks = true;             // SHOWHIDBLOCKS
    bool autoSelect = true;                   // AUTOSEL
    bool pickFirst = true;                    // PICKFIRST
    bool pickAuto = true;                     // PICKAUTO
    bool pickDrag = false;                    // PICKDRAG
    bool pickAdd = true;                      // PICKADD
    int32_t pickBox = 4;                      // PICKBOX
    bool unselectAfter = true;                // UNSELAFTER
    bool selectInsidePolygons = true;         // SELINPGON
    bool selectByLayer = false;               // SELBYLAYER
    int32_t selectPenStyle = 2;               // SELPENSTYLE; 0 solid, otherwise dotted
    int32_t selectPenSize = 1;                // SELPENSIZE
    uint32_t selectPenColor = 16711935;       // SELPENCOLOR
    int32_t dragPenStyle = 0;                 // DRAGPENSTYLE
    int32_t dragPenSize = 1;                  // DRAGPENSIZE
    uint32_t dragPenColor = 13447885;         // DRAGPENCOLOR
    bool grips = true;                        // GRIPS
    int32_t gripSize = 4;                     // GRIPSIZE
    uint32_t gripColor = 16727808;            // GRIPCOLOR
    int32_t gripObjectLimit = 100;            // GRIPOBJLIM
    bool markPolylineVertices = true;         // MARKPLINEVER
    double zoomStep = 1.3;                    // ZOOMSTEP
    double panHorizontalStep = 0.333;         // PANHORSTEP
    double panVerticalStep = 0.333;           // PANVERSTEP
    bool realTimeScrollBars = true;           // RTSCROLLBAR
    bool cursorArrow = true;                  // CURSORARROW
    bool cursorCross = true;                  // CURSORCROSS
    int32_t crossSize = 0;                    // SIZECROSS
    int32_t splineSegments = 30;              // SPLINESEGS
    bool pixelEntities = true;                // PIXENT
    double charBoxSize = 5.0;                 // CHARBOXSIZE
    double charFillSize = 15.0;               // CHARFILLSIZE
    int32_t charQuality = 3;                  // CHARQUALITY
    int32_t panStep = 10;                     // PANSTEP
    bool panLowResolution = true;             // PANLOWRES
    bool panFilling = false;                  // PANFILLING
    bool panHatch = false;                    // PANHATCH
    bool panPolylineWidth = false;            // PANPLWIDTH
    bool panLineweight = false;               // PANLWEIGHT
    bool panLinetype = false;                 // PANLTYPE
    bool panFillChar = false;                 // PANFILLCHAR
    int32_t panRectChar = 15;                 // PANRECTCHAR
    std::u16string angleSeparators = u"d'\""; // ANGSEPDMS: degree, minute and second marks
    int32_t cursorPrompt = 1;                 // CURSORPROMPT
    uint32_t colorBackModel = 0;              // COLORBACKM
    uint32_t colorBackPaper = 11119017;       // COLORBACKP
    uint32_t colorForeModel = 16777215;       // COLORFOREM
    uint32_t colorForePaper = 0;              // COLORFOREP
    uint32_t colorCursorModel = 16777215;     // COLORCURSORM
    uint32_t colorCursorPaper = 0;            // COLORCURSORP
    uint32_t colorPaper = 16777215;           // COLORPAPER
    uint32_t colorPaperShadow = 4210752;      // COLORPAPER2
    UnitDefaults units;                       // LUNITS to PDSIZE
    uint32_t measurePointColor = 255;         // MEASCOLORPNT
    uint32_t measureLineColor = 65535;        // MEASCOLORLINE
    int32_t measureLineSize = 2;              // MEASLINESIZE
    bool measureFillArea = true;              // MEASFILLAREA
    bool snapMagnet = true;                   // OSMAGNET
    bool snapMarker = true;                   // OSMARK
    bool snapApertureBox = true;              // OSAPERBOX
    bool snapMiddleButtonMenu = false;        // OSMBMENU
    int32_t snapMarkerSize = 6;               // OSMARKSIZE
    int32_t snapApertureSize = 8;             // OSAPERSIZE
    uint32_t snapMarkerColor = 8372223;       // OSMARKCOLOR
    bool explodeArcs = false;                 // EXPLODEARC

    // Settings kept in no file that the options reset puts back as well (global properties 23, 111,
    // 115, 116).
    bool addLoadedFilesToRecent = true;
    bool walksSkipErased = false;
    bool printInInches = false;
    bool languageFileReplacesTable = false;
};

EngineOptions& CurrentOptions();

// The options dialog's reset: every option back to its default except the unit defaults and the two
// template settings.
void SetDefaultOptions();

// The option setters that check their value; a refused value leaves the option as it was unless said.
// The template drawing is emptied first; a name beginning with a backslash is taken below the templates
// folder; it is kept (at most 127 characters) only when it names an existing file.
void SetNewDrawingTemplate(std::u16string_view name);
// The file a template name stands for: a name beginning with a backslash lies below the templates
// folder; a bare name (no folder part) in the user's template folder when one is set; any other name
// is the path itself.
std::u16string TemplatePath(std::u16string_view name);
// Emptied first; a text longer than 3 characters is kept (at most 255) when it names an existing folder.
void SetTemplateDir(std::u16string_view folder);
// The first characters of the text, at most 3, up to the first blank or control character; returns
// how many were taken.
int SetAngleSeparators(std::u16string_view marks);
bool SetCharBoxSize(double size);  // 3 to 30
bool SetCharFillSize(double size); // 3 to 100
bool SetZoomStep(double step);     // 1.01 to 3

} // namespace kx
