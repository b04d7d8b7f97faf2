#pragma once
// What a view keeps about its layout: the sheet of paper a paper-space layout is drawn on (size,
// orientation, where it lies in paper space, the units its lengths are shown in) and how it is
// printed. Every view has these settings; only paper layouts write them.
#include "database/paper_size.h"
#include "foundation/ge_rect.h"
#include "foundation/lang_tables.h"

#include <cstdint>
#include <string>

namespace kx {

class CVyStream;

enum KxLayoutUnits : int32_t {
    kLayoutInches = 1,
    kLayoutMillimetres = 4,
};

// What is printed.
enum KxPrintArea : int32_t {
    kPrintAreaUnchosen = 0, // the print dialog picks Paper for layouts and Extents for model views
    kPrintAreaDisplay = 1,
    kPrintAreaExtents = 2,
    kPrintAreaWindow = 3,
    kPrintAreaPaper = 4,
};

struct KxPrintSettings {
    KxPrintSettings();

    void CopyFrom(const KxPrintSettings& other) { *this = other; }
    // The scale shown as a : b: scale : 1 from 1 up, else 1 : 1 / scale.
    void DeriveScaleRatio();

    CGeRect window; // printed when the print area is Window; 0, 0, 100, 100
    double offsetX = 0;
    double offsetY = 0;
    double scale = 1; // printed units per drawing unit
    bool scaleLineweights = false;
    bool fitToPaper = true;
    bool center = true;
    bool inchDisplay; // the print dialog shows inches; from the engine's settings, not saved
    double ratioA = 1;
    double ratioB = 1;
    int32_t area = kPrintAreaUnchosen;
    int32_t copies = 1;
    bool forceBlack = false;
};

struct KxLayoutSettings {
    explicit KxLayoutSettings(bool isPaperLayout) : paperLayout(isPaperLayout) {}

    // The sheet in paper-space units: from the paper origin, the paper's width across and its height
    // up (the other way round in landscape), in inches when the layout counts in inches.
    CGeRect GetPaperRect() const;
    // The layout record (paper layouts only); a read clears every print setting first.
    bool Write(CVyStream& stream) const;
    bool Read(CVyStream& stream);

    int32_t units = kLayoutMillimetres;
    bool paperLayout;
    KxPrintSettings print;
    KxPaperSize paper;
    double originX = 0; // millimetres
    double originY = 0;
};

// The part of a layout's sheet a print reaches, in the layout's units. The printer's floor registers
// how it takes its margins off (its registration answers the one it replaced); without one, the whole
// sheet.
using PrintableSheetFn = CGeRect (*)(const KxLayoutSettings& layout);
PrintableSheetFn RegisterPrintableSheet(PrintableSheetFn printable);
CGeRect PrintableSheet(const KxLayoutSettings& layout);

// "<paper name>, Album" or "<w> x <h> mm, Book" for a paper layout; empty for any other view.
std::u16string FormatPaperSize(const KxLayoutSettings& layout);

// The built-in English texts of the orientations, and their registration.
std::span<const LangText> LayoutStrings();
void RegisterLayoutStrings();

} // namespace kx
