#pragma once
// A printer context on the built-in PDF printer. Stands in for a Windows printer device context and
// its print job calls (StartDoc, StartPage, EndPage, EndDoc, AbortDoc): each document becomes one PDF
// file whose pages are the pages printed; the context's canvas draws on the current page, in device
// pixels of the printable area (GetDeviceCaps answers as PrinterCaps says).
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/canvas.h"
#include "platform/print/printer_settings.h"

typedef struct _cairo_surface cairo_surface_t;

namespace platform {

class PrinterContext {
public:
    explicit PrinterContext(PrinterSettings settings);
    ~PrinterContext(); // an unfinished document is aborted
    PrinterContext(const PrinterContext&) = delete;
    PrinterContext& operator=(const PrinterContext&) = delete;

    Canvas& GetCanvas() { return canvas_; }
    const DeviceCaps& Caps() const { return caps_; }
    const PrinterSettings& Settings() const { return settings_; }

    // Starts a document. Without an output path it goes to the settings' output folder, named after
    // the document (characters a file name cannot hold replaced by '_') with ".pdf", and numbered
    // " (2)", " (3)"... rather than replacing an existing file. A printer without an output folder
    // asks for the file in a save dialog instead, proposing the document's name with ".pdf" (for a
    // document named after a file: that file's name, in its folder). False when a document is already
    // open, the user cancels or the file cannot be created. The file is written beside its name and
    // replaces an earlier file of that name (or the file a link there leads to) only once whole.
    bool StartDocument(std::u16string_view documentName, std::u16string_view outputPath = {});
    bool StartPage();     // false outside a document or while a page is open
    bool EndPage();       // false when no page is open
    bool EndDocument();   // ends an open page; false when the file could not be written
    void AbortDocument(); // stops the document: what it wrote goes, an earlier file stays
    // The file of the current or last document, written or not.
    const std::u16string& OutputPath() const { return outputPath_; }
    // The last StartDocument stopped because the user cancelled the file dialog: the one failure that
    // is no failure to tell.
    bool Cancelled() const { return cancelled_; }

private:
    PrinterSettings settings_;
    DeviceCaps caps_;
    Canvas canvas_;
    cairo_surface_t* document_ = nullptr;
    struct Output;
    std::unique_ptr<Output> output_; // the document's file while it is written
    bool pageOpen_ = false;
    bool cancelled_ = false;
    std::u16string outputPath_;
};

// The file of the last document written, handed over once: empty when none was written since the
// last call. Whoever asked for a print tells the user where it went.
std::u16string TakeLastPrintedFile();

// The live printer context whose canvas is at the address, or none: a printer's context travels
// through the engine's interface as its canvas.
PrinterContext* PrinterContextOf(const void* canvas);

// The name a document gets as a file: characters that are not allowed or not safe in a file name
// become '_', leading dots and blanks go, and an empty result becomes "document".
std::u16string DocumentFileName(std::u16string_view documentName);

} // namespace platform
