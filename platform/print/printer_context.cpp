/*
 * Prints by drawing with cairo into a PDF file. StartDocument settles the file's name and opens an
 * Output and a cairo surface writing through it; StartPage lends that surface to the canvas,
 * EndPage takes it back and emits the page, and EndDocument or AbortDocument ends both. The Output
 * has to outlive the surface, which still writes through it while finishing. Contexts share two
 * function-local statics: the set of live contexts, searched by canvas address, and the path of
 * the last PDF written.
 */
#include "platform/print/printer_context.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unordered_set>
#include <utility>

#include "platform/core/file_replace.h"
#include "platform/core/native_path.h"
#include "platform/core/utf.h"
#include "platform/ui/file_dialog.h"

namespace platform {

namespace printer_context_detail {

std::filesystem::path ToPath(std::u16string_view text)
{
    return std::filesystem::path(Utf16ToUtf8(text));
}

// Tries the bare name, then numbers from 2 up: with Plan.pdf and Plan (2).pdf in the folder, Plan
// gives Plan (3).pdf. The error code keeps exists from throwing; a name it cannot look up counts
// as free.
std::filesystem::path FreeName(const std::filesystem::path& folder, const std::u16string& stem)
{
    std::error_code error;
    std::filesystem::path candidate = folder / ToPath(stem + u".pdf");
    for (int n = 2; std::filesystem::exists(candidate, error) && n < 10000; ++n) {
        candidate = folder / ToPath(stem + u" (" + Utf8ToUtf16(std::to_string(n)) + u").pdf");
    }
    return candidate;
}

// Built on first use, so a context made during static initialisation finds it ready.
std::unordered_set<PrinterContext*>& LiveContexts()
{
    static std::unordered_set<PrinterContext*> contexts;
    return contexts;
}

} // namespace printer_context_detail

std::u16string DocumentFileName(std::u16string_view documentName)
{
    std::u16string name;
    for (char16_t c : documentName) {
        const bool unsafe =
            c < 0x20 || c == 0x7F || std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos;
        name.push_back(unsafe ? u'_' : c);
    }
    // Trimmed after the replacement and before the cut: ../a:b becomes .._a_b and then _a_b. The
    // limit of 200 units leaves room for a number and the extension.
    const size_t start = name.find_first_not_of(u". ");
    name = start == std::u16string::npos ? std::u16string() : name.substr(start);
    if (name.size() > 200)
        name.resize(200);
    return name.empty() ? u"document" : name;
}

namespace printer_context_detail {

std::u16string& LastPrintedFile()
{
    static std::u16string file;
    return file;
}

// The PDF file the user names for the document: a document named after a file proposes that file's
// name in its folder; another starts where the last PDF went, else in the documents folder.
std::optional<std::u16string> AskOutputFile(std::u16string_view documentName)
{
    const std::filesystem::path named = ToPath(documentName);
    FileDialogRequest request;
    request.title = u"Enregistrer l'impression sous";
    request.filter = u"Document PDF (*.pdf)|*.pdf";
    request.defaultExtension = u"pdf";
    request.fileName = DocumentFileName(documentName) + u".pdf";
    std::error_code error;
    // A title counts as a file only when it is an absolute path in an existing folder:
    // /plans/roof.txt proposes roof.pdf in /plans.
    if (named.is_absolute() && std::filesystem::is_directory(named.parent_path(), error)) {
        request.folder = Utf8ToUtf16(named.parent_path().string());
        request.fileName = DocumentFileName(Utf8ToUtf16(named.stem().string())) + u".pdf";
    }
    const std::optional<FileDialogResult> chosen = ShowSaveFileDialog(request);
    if (!chosen)
        return std::nullopt;
    return chosen->path;
}

} // namespace printer_context_detail

std::u16string TakeLastPrintedFile()
{
    return std::exchange(printer_context_detail::LastPrintedFile(), std::u16string());
}

PrinterContext* PrinterContextOf(const void* canvas)
{
    for (PrinterContext* context : printer_context_detail::LiveContexts())
        if (&context->GetCanvas() == canvas)
            return context;
    return nullptr;
}

// The document's bytes go to the side file through here, so that a write the system refuses (a full
// disk) is known for certain before the file takes the place of an earlier one.
struct PrinterContext::Output {
    explicit Output(std::u16string_view path) : file(path)
    {
        // The stream stays null when the side file is not ready or cannot be opened, and
        // StartDocument then gives up.
        if (file.Ready())
            stream = std::fopen(NativePath(file.SidePath()).c_str(), "wb");
    }
    ~Output()
    {
        if (stream)
            std::fclose(stream);
    }
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length)
    {
        auto* output = static_cast<Output*>(closure);
        // One refused write sticks: later blocks are not written, and Finish reads the flag.
        output->failed = output->failed || std::fwrite(data, 1, length, output->stream) != length;
        return output->failed ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
    }
    // The whole document on the disk, in its file's place.
    bool Finish()
    {
        // Needs an open stream. The close runs even after a failed flush, and the exchange keeps
        // the destructor from closing again. Commit comes last, so it is reached only when the
        // writes, the flush and the close all went well.
        const bool flushed = std::fflush(stream) == 0 && !failed;
        const bool closed = std::fclose(std::exchange(stream, nullptr)) == 0;
        return flushed && closed && file.Commit();
    }

    ReplacingFileWrite file;
    std::FILE* stream = nullptr;
    bool failed = false;
};

PrinterContext::PrinterContext(PrinterSettings settings)
    : settings_(std::move(settings)),
      caps_(PrinterCaps(settings_)),
      canvas_(CanvasKind::Printer, nullptr)
{
    canvas_.AttachPage(nullptr, caps_);
    printer_context_detail::LiveContexts().insert(this);
}

PrinterContext::~PrinterContext()
{
    // Leaves the set first, so that PrinterContextOf cannot find a context being destroyed.
    printer_context_detail::LiveContexts().erase(this);
    if (document_)
        AbortDocument();
}

bool PrinterContext::StartDocument(std::u16string_view documentName, std::u16string_view outputPath)
{
    using namespace printer_context_detail;
    cancelled_ = false;
    if (document_)
        return false;
    std::filesystem::path file = ToPath(outputPath);
    if (outputPath.empty() && !settings_.outputFolder.empty()) {
        file = FreeName(ToPath(settings_.outputFolder), DocumentFileName(documentName));
    } else if (outputPath.empty()) {
        const std::optional<std::u16string> chosen = printer_context_detail::AskOutputFile(documentName);
        if (!chosen) {
            cancelled_ = true;
            return false;
        }
        file = ToPath(*chosen);
    }
    outputPath_ = Utf8ToUtf16(file.string());
    // A PDF page is measured in points, 72 to the inch: 2480 pixels at 300 per inch make 595.2
    // points.
    const double pointsWide = caps_.physicalWidth * 72.0 / caps_.logPixelsX;
    const double pointsHigh = caps_.physicalHeight * 72.0 / caps_.logPixelsY;
    output_ = std::make_unique<Output>(outputPath_);
    cairo_surface_t* surface = output_->stream
        ? cairo_pdf_surface_create_for_stream(Output::Write, output_.get(), pointsWide, pointsHigh)
        : nullptr;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        output_.reset();
        return false;
    }
    const std::string title = Utf16ToUtf8(documentName);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, title.c_str());
    document_ = surface;
    return true;
}

bool PrinterContext::StartPage()
{
    if (!document_ || pageOpen_)
        return false;
    pageOpen_ = true;
    canvas_.AttachPage(document_, caps_);
    return true;
}

bool PrinterContext::EndPage()
{
    if (!pageOpen_)
        return false;
    // Detached before the page is emitted, as the next page needs a StartPage of its own.
    canvas_.AttachPage(nullptr, caps_);
    cairo_surface_show_page(document_);
    pageOpen_ = false;
    return true;
}

bool PrinterContext::EndDocument()
{
    if (!document_)
        return false;
    if (pageOpen_)
        EndPage();
    // Finishing sends the rest of the PDF through Write, so the status is read after it, and
    // before the destroy gives the surface up.
    cairo_surface_finish(document_);
    const bool finished = cairo_surface_status(document_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(document_);
    const bool written = output_->Finish() && finished;
    document_ = nullptr;
    output_.reset();
    if (written)
        printer_context_detail::LastPrintedFile() = outputPath_;
    return written;
}

void PrinterContext::AbortDocument()
{
    if (!document_)
        return;
    canvas_.AttachPage(nullptr, caps_);
    pageOpen_ = false;
    // The finish still writes through output_, hence the reset after it; no Commit is made, so an
    // earlier file stays.
    cairo_surface_finish(document_);
    cairo_surface_destroy(document_);
    document_ = nullptr;
    output_.reset();
}

} // namespace platform
