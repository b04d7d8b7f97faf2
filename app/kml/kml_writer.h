#pragma once
// The program's KML 2.2 writer: the document is built line by line in memory and saved as one UTF-8
// file. The export run opens the document, writes the styles, then for each take-off row a folder of
// placemarks, one per polyline (polygons with holes included), line, arc, circle, ellipse, rectangle,
// block reference, point or single-line text, and saves it. Every point goes to WGS84 through the view's coordinate converter; the drawing
// itself is never changed.
#include "app/takeoff/kml_row_style.h"
#include "engine/api/Kadrix.h"

#include <string>
#include <vector>

namespace GeoConversion {
class CConversion;
}

class cGKML {
public:
    // What an entity converter answers.
    enum Result {
        kConversionFailed = -1, // a point did not convert to WGS84: nothing was written
        kNotWritten = 0,        // not of the converter's kind
        kWritten = 1,
    };

    // The converter takes points from the drawing's system to WGS84 (longitude, latitude).
    void SetConverter(const GeoConversion::CConversion* converter) { converter_ = converter; }

    void BeginDocument(const std::u16string& title, const std::u16string& description);
    // Ends the folders still open, then the document.
    void EndDocument();
    // Writes the document (replacing the file) and frees it; false, with the document kept and any
    // earlier file left as it was, when the file cannot be written.
    bool SaveToFile(const std::u16string& fileName);
    const std::vector<std::u16string>& Lines() const { return lines_; }

    void BeginFolder(const std::u16string& name, const std::u16string& description);
    void EndFolder();

    // Style "L" + id for lines and polygons; colours are 24-bit, opacities percent.
    void AddLineStyle(const std::u16string& id, int lineColour, int lineOpacity, int width, int fillColour,
                      int fillOpacity);
    // Style "I" + id for points and block references; an empty reference leaves the viewer's mark.
    void AddIconStyle(const std::u16string& id, const std::u16string& iconReference);
    // Style "T" + id for texts: an opaque label colour and a scale, and no icon.
    void AddLabelStyle(const std::u16string& id, int colour, double scale);

    // The entity converters. The row (may be null) gives the 3D options and the colouring, rowNumber
    // starts every style id. AddPolyline takes polylines, and lines, arcs, circles, ellipses and
    // rectangles as the paths and polygons of their outlines; it answers kNotWritten for any other
    // kind, the others for an entity without an insertion point. A text is named by its own content.
    int AddPolyline(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                    const KmlRowStyle* row, int rowNumber);
    int AddBlockRef(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                    const KmlRowStyle* row, int rowNumber);
    int AddPoint(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                 const KmlRowStyle* row, int rowNumber);
    int AddText(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                const KmlRowStyle* row, int rowNumber);
    // An arc, circle, ellipse or bulged polyline segment went into the document as chords.
    bool WroteArcsAsChords() const { return arcsAsChords_; }

private:
    struct Vertex {
        double x = 0, y = 0, z = 0;
    };
    using Path = std::vector<Vertex>;

    // Placemark head: name, visibility, description and style reference.
    void BeginPlacemark(const std::u16string& nameElement, const std::u16string& description,
                        const std::u16string& styleUrl, int visibility);
    // The geometry's extrude, tessellate and altitude-mode lines, as the current row asks.
    void WriteGeometryOptions();
    void WriteAltitudeMode();
    // The coordinate text of a point: longitude, latitude and the altitude part; false when the
    // point does not convert.
    bool CoordinateText(const Vertex& vertex, bool point, std::u16string& text) const;
    // The coordinates element, one line per point.
    bool WriteCoordinates(const Path& path, const std::u16string& indent);
    bool WriteRing(const char16_t* boundary, Path ring, bool reverse);
    // One polygon of the rings: its outer ring, then its holes, by index.
    bool WritePolygon(const std::vector<Path>& rings, const std::vector<size_t>& polygon);
    // The polygon, or the polygons as a multi-geometry, of a closed polyline's rings.
    bool WriteRegion(const std::vector<Path>& rings);
    bool WriteLineString(const Path& path);
    std::u16string StyleId(KxHandle entity) const;
    int AddPointLike(KxHandle entity, const std::u16string& name, const std::u16string& description, int visibility,
                     const KmlRowStyle* row, int rowNumber, const std::u16string& styleLetter);
    // Ends the entity's conversion: keeps the lines written from `mark` on when ok, else drops them.
    int Finish(size_t mark, bool ok);

    std::vector<std::u16string> lines_;
    int openFolders_ = 0;
    const GeoConversion::CConversion* converter_ = nullptr;
    // Of the entity being converted.
    const KmlRowStyle* row_ = nullptr;
    int rowIndex_ = 0;
    bool altitudeOn_ = false;
    bool arcsAsChords_ = false;
};
