#include "app/gis/mif_file.h"

#include "platform/core/code_page.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Mif {

namespace mif_file_detail {

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

std::u16string_view Trim(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::u16string_view> Words(std::u16string_view line)
{
    std::vector<std::u16string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::u16string Upper(std::u16string_view text)
{
    std::u16string upper(text);
    for (char16_t& c : upper)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return upper;
}

// A number written with a point; nothing else may stand in the text.
std::optional<double> Number(std::u16string_view text)
{
    std::string ascii;
    for (char16_t c : text) {
        if (c > 0x7F)
            return std::nullopt;
        ascii += static_cast<char>(c);
    }
    if (!ascii.empty() && ascii[0] == '+')
        ascii.erase(0, 1);
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> Count(std::u16string_view text)
{
    const std::optional<double> value = Number(text);
    if (!value || *value < 0 || *value != std::floor(*value) || *value > 1e9)
        return std::nullopt;
    return static_cast<int>(*value);
}

std::vector<std::u16string> Lines(std::u16string_view text)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(u'\n', start);
        if (end == std::u16string::npos)
            end = text.size();
        std::u16string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == u'\r')
            line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// A failed reading: the message to show.
struct Fault {
    std::u16string message;
};

class Reader {
public:
    explicit Reader(std::vector<std::u16string> lines) : lines_(std::move(lines)) {}

    Contents Run()
    {
        for (std::u16string line = NextLine(); !line.empty(); line = NextLine())
            Statement(line);
        return std::move(contents_);
    }
    // The separator of the .MID values, a tab unless the header names one.
    char16_t Delimiter() const { return delimiter_; }

private:
    std::u16string NextLine()
    {
        while (index_ < lines_.size()) {
            const std::u16string_view line = Trim(lines_[index_++]);
            if (!line.empty())
                return std::u16string(line);
        }
        return {};
    }

    std::u16string RequiredLine(std::u16string_view what)
    {
        std::u16string line = NextLine();
        if (line.empty())
            throw Fault{u"fin de fichier avant " + std::u16string(what)};
        return line;
    }

    // Counts past what the rest of the file can hold are refused before anything is made of them.
    int CountOf(std::u16string_view text, std::u16string_view message, std::u16string_view line)
    {
        const std::optional<int> count = Count(text);
        if (!count)
            throw Fault{std::u16string(message) + std::u16string(line)};
        if (static_cast<size_t>(*count) > lines_.size() - index_)
            throw Fault{u"nombre au-delà de la fin du fichier : " + std::u16string(line)};
        return *count;
    }

    double Coordinate(std::u16string_view text, std::u16string_view line)
    {
        const std::optional<double> value = Number(text);
        if (!value)
            throw Fault{u"coordonnées illisibles : " + std::u16string(line)};
        return *value;
    }

    // x y [z] of the line; z 0 when absent or no number.
    Vertex PointOf(const std::vector<std::u16string_view>& words, size_t first, std::u16string_view line)
    {
        if (words.size() < first + 2)
            throw Fault{u"coordonnées illisibles : " + std::u16string(line)};
        Vertex vertex{Coordinate(words[first], line), Coordinate(words[first + 1], line), 0};
        if (words.size() > first + 2)
            vertex.z = Number(words[first + 2]).value_or(0);
        return vertex;
    }

    Vertex ReadPoint()
    {
        const std::u16string line = RequiredLine(u"un sommet");
        return PointOf(Words(line), 0, line);
    }

    Object& NewObject(Object::Kind kind)
    {
        Object& object = contents_.objects.emplace_back();
        object.kind = kind;
        object.number = ++objectCount_;
        return object;
    }

    void Polyline(int sections, int firstCount, bool closed, const std::u16string& line)
    {
        Object& object = NewObject(Object::Kind::Polyline);
        object.closed = closed;
        for (int section = 0; section < sections; ++section) {
            const int count = section == 0
                ? firstCount
                : CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line);
            std::vector<Vertex>& path = object.paths.emplace_back();
            for (int i = 0; i < count; ++i)
                path.push_back(ReadPoint());
        }
    }

    void Statement(const std::u16string& line)
    {
        const std::vector<std::u16string_view> words = Words(line);
        const std::u16string keyword = Upper(words[0]);
        auto field = [&words](size_t k) { return k <= words.size() ? words[k - 1] : std::u16string_view(); };
        static const std::u16string kSkippedObjects[] = {u"ARC",        u"ELLIPSE", u"MULTIPOINT",
                                                         u"COLLECTION", u"ROUNDED", u"NONE"};
        if (keyword == u"DELIMITER") {
            std::u16string_view delimiter = field(2);
            if (delimiter.size() >= 2 && delimiter.front() == u'"')
                delimiter = delimiter.substr(1, delimiter.size() - 2);
            if (!delimiter.empty())
                delimiter_ = delimiter.front();
        } else if (keyword == u"COORDSYS") {
            contents_.coordSys = Trim(std::u16string_view(line).substr(words[0].size()));
        } else if (keyword == u"COLUMNS") {
            const int count = CountOf(field(2), u"Mauvais nombre de colonnes : ", line);
            for (int i = 0; i < count; ++i) {
                const std::u16string columnLine = RequiredLine(u"la liste des colonnes");
                const std::vector<std::u16string_view> parts = Words(columnLine);
                contents_.columns.push_back(
                    {std::u16string(parts[0]), parts.size() > 1 ? std::u16string(parts[1]) : std::u16string()});
            }
        } else if (keyword == u"PLINE") {
            if (Upper(field(2)) == u"MULTIPLE") {
                const int sections = CountOf(field(3), u"Mauvais nombre de régions : ", line);
                Polyline(sections,
                         sections ? CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line)
                                  : 0,
                         false, line);
            } else {
                Polyline(1, CountOf(field(2), u"Mauvais nombre de point :", line), false, line);
            }
        } else if (keyword == u"REGION" || keyword == u"POLYLINE") {
            const int sections = CountOf(field(2), u"Mauvais nombre de régions : ", line);
            Polyline(sections,
                     sections ? CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line) : 0,
                     keyword == u"REGION", line);
        } else if (keyword == u"POINT") {
            Object& object = NewObject(Object::Kind::Point);
            object.paths.push_back({PointOf(words, 1, line)});
            object.paths[0][0].z = 0;
        } else if (keyword == u"LINE") {
            Object& object = NewObject(Object::Kind::Polyline);
            object.paths.push_back({PointOf(words, 1, line), PointOf(words, 3, line)});
            object.paths[0][0].z = object.paths[0][1].z = 0;
        } else if (keyword == u"RECTANGLE") {
            Object& object = NewObject(Object::Kind::Rectangle);
            object.paths.push_back({PointOf(words, 1, line), PointOf(words, 3, line)});
        } else if (keyword == u"TEXT") {
            Object& object = NewObject(Object::Kind::Text);
            // The string may stand on the line after the keyword.
            std::u16string ownLine;
            std::u16string_view text = Trim(std::u16string_view(line).substr(words[0].size()));
            if (text.empty()) {
                ownLine = RequiredLine(u"le texte d'un objet TEXT");
                text = ownLine;
            }
            if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
                text = text.substr(1, text.size() - 2);
            // A quote inside the string is written \" (as the writer does).
            for (size_t i = 0; i < text.size(); ++i)
                if (!(text[i] == u'\\' && i + 1 < text.size() && text[i + 1] == u'"'))
                    object.text += text[i];
            const std::u16string box = RequiredLine(u"le cadre d'un texte");
            const std::vector<std::u16string_view> corners = Words(box);
            object.paths.push_back({PointOf(corners, 0, box), PointOf(corners, 2, box)});
            object.paths[0][0].z = object.paths[0][1].z = 0;
        } else if (keyword == u"JUSTIFY" || keyword == u"ANGLE") {
            if (contents_.objects.empty() || contents_.objects.back().kind != Object::Kind::Text)
                return;
            Object& text = contents_.objects.back();
            const std::u16string value = Upper(field(2));
            if (keyword == u"JUSTIFY")
                text.align = value == u"CENTER" ? 1 : value == u"RIGHT" ? 2 : 0;
            else
                text.angle = Number(value).value_or(0) * M_PI / 180;
        } else {
            for (const std::u16string& skipped : kSkippedObjects)
                if (keyword == skipped)
                    ++objectCount_;
        }
    }

    char16_t delimiter_ = u'\t';
    std::vector<std::u16string> lines_;
    size_t index_ = 0;
    int objectCount_ = 0;
    Contents contents_;
};

std::u16string Field(std::u16string_view line, int index)
{
    for (int i = 0; i < index; ++i) {
        const size_t bar = line.find(u'|');
        if (bar == std::u16string_view::npos)
            return {};
        line.remove_prefix(bar + 1);
    }
    return std::u16string(line.substr(0, line.find(u'|')));
}

// Field `resultField` of the first table line whose field `keyField` equals the key.
std::u16string Lookup(std::u16string_view table, int keyField, std::u16string_view key, int resultField)
{
    for (const std::u16string& line : Lines(table))
        if (Field(line, keyField) == key)
            return Field(line, resultField);
    return {};
}

std::string Ansi(std::u16string_view text)
{
    return platform::Utf16ToAnsi(text);
}

// Six decimals keep a micrometre; the text is as long as the numbers need.
std::string Coordinates(double x, double y)
{
    std::string text(static_cast<size_t>(std::snprintf(nullptr, 0, "%.6f %.6f", x, y)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.6f %.6f", x, y);
    text.pop_back();
    return text;
}

bool IsNumericType(std::u16string_view type)
{
    const std::u16string upper = Upper(type);
    for (std::u16string_view prefix : {u"INTEGER", u"SMALLINT", u"DECIMAL", u"FLOAT"})
        if (upper.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// A bare number stays bare only when nothing in it could end the value or the row.
std::string MidValue(std::u16string_view value, bool numeric)
{
    if (numeric && value.find_first_of(u",\"\r\n") == std::u16string_view::npos)
        return Ansi(value);
    std::string quoted = "\"";
    for (char16_t c : value) {
        if (c == u'"')
            quoted += "\"\"";
        else if (c == u'\r' || c == u'\n')
            quoted += ' '; // a row is one line
        else
            quoted += Ansi(std::u16string_view(&c, 1));
    }
    return quoted + "\"";
}

std::string VertexLines(const std::vector<Vertex>& path)
{
    std::string lines;
    for (const Vertex& v : path)
        lines += Coordinates(v.x, v.y) + "\r\n";
    return lines;
}

// Each path: its vertex count, then its vertices.
std::string PathLines(const Object& object)
{
    std::string lines;
    for (const std::vector<Vertex>& path : object.paths)
        lines += "  " + std::to_string(path.size()) + "\r\n" + VertexLines(path);
    return lines;
}

void WriteObject(const Object& object, std::string& mif)
{
    switch (object.kind) {
    case Object::Kind::Polyline:
        if (object.closed) {
            double sumX = 0, sumY = 0;
            size_t count = 0;
            for (const std::vector<Vertex>& path : object.paths)
                for (const Vertex& v : path) {
                    sumX += v.x;
                    sumY += v.y;
                    ++count;
                }
            mif += "Region " + std::to_string(object.paths.size()) + "\r\n";
            mif += PathLines(object);
            mif += "  Pen (1,2,0)\r\n  Brush (1,0,16777215)\r\n";
            if (count)
                mif += "  Center " + Coordinates(sumX / count, sumY / count) + "\r\n";
        } else {
            // One path keeps its count on the statement line, which every reader takes.
            if (object.paths.size() == 1)
                mif += "Pline " + std::to_string(object.paths[0].size()) + "\r\n" + VertexLines(object.paths[0]);
            else
                mif += "Pline Multiple " + std::to_string(object.paths.size()) + "\r\n" + PathLines(object);
            mif += "  Pen (1,2,0)\r\n";
        }
        break;
    case Object::Kind::Point:
    case Object::Kind::Rectangle: {
        double x = 0, y = 0;
        for (const Vertex& v : object.paths.at(0)) {
            x += v.x / object.paths[0].size();
            y += v.y / object.paths[0].size();
        }
        mif += "Point " + Coordinates(x, y) + "\r\n  Symbol (51,255,5)\r\n";
        break;
    }
    case Object::Kind::Text: {
        const Vertex& at = object.paths.at(0).at(0);
        const double shift = object.height * std::sin(object.angle);
        std::string text = "\"";
        for (char16_t c : object.text)
            text += c == u'"'              ? std::string("\\\"")
                : c == u'\r' || c == u'\n' ? std::string(" ")
                                           : Ansi(std::u16string_view(&c, 1));
        mif += "Text " + text + "\"\r\n";
        mif += "  " + Coordinates(at.x - shift, at.y) + " " +
            Coordinates(at.x + object.extent - shift, at.y + 1.7 * object.height) + "\r\n";
        static const char* const kJustify[] = {"Left", "Center", "Right"};
        mif += std::string("  Justify ") + kJustify[object.align >= 0 && object.align <= 8 ? object.align % 3 : 0] +
            "\r\n";
        char angle[40];
        std::snprintf(angle, sizeof angle, "%.6f", object.angle * 180 / M_PI);
        mif += std::string("  Angle ") + angle + "\r\n";
        break;
    }
    }
}

} // namespace mif_file_detail

using namespace mif_file_detail;

std::vector<std::u16string> SplitRow(std::u16string_view row, char16_t delimiter)
{
    std::vector<std::u16string> values(1);
    bool quoted = false;
    for (size_t i = 0; i < row.size(); ++i) {
        const char16_t c = row[i];
        if (quoted) {
            if (c == u'"' && i + 1 < row.size() && row[i + 1] == u'"')
                values.back() += row[++i];
            else if (c == u'"')
                quoted = false;
            else
                values.back() += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == delimiter) {
            values.emplace_back();
        } else {
            values.back() += c;
        }
    }
    return values;
}

std::u16string Read(std::string_view mifBytes, const std::string_view* midBytes, const std::u16string& fileName,
                    Contents& out)
{
    out = Contents();
    Reader reader(Lines(platform::AnsiToUtf16(mifBytes)));
    Contents contents;
    try {
        contents = reader.Run();
    } catch (const Fault& fault) {
        return fileName + u" : " + fault.message;
    }
    if (midBytes && !contents.columns.empty()) {
        const std::vector<std::u16string> rows = Lines(platform::AnsiToUtf16(*midBytes));
        for (Object& object : contents.objects) {
            if (object.kind == Object::Kind::Text || static_cast<size_t>(object.number) > rows.size())
                continue;
            object.values = SplitRow(rows[object.number - 1], reader.Delimiter());
            object.values.resize(contents.columns.size());
        }
    }
    out = std::move(contents);
    return {};
}

std::u16string ColumnDefinitions(const std::vector<Column>& columns)
{
    std::u16string definitions;
    for (size_t i = 0; i < columns.size(); ++i) {
        char number[8];
        std::snprintf(number, sizeof number, "%03zu", i % 1000);
        const std::u16string part1 = platform::AnsiToUtf16(number) + columns[i].name;
        const std::u16string type = Upper(columns[i].type);
        const size_t open = columns[i].type.find(u'(');
        const size_t close = columns[i].type.find(u')', open);
        const std::u16string inner = open == std::u16string::npos || close == std::u16string::npos
            ? std::u16string()
            : columns[i].type.substr(open + 1, close - open - 1);
        std::u16string definition = part1;
        if (type.rfind(u"INTEGER", 0) == 0 || type.rfind(u"SMALLINT", 0) == 0)
            definition += u"\\I\\" + inner + u"\\" + columns[i].name;
        else if (type.rfind(u"CHAR", 0) == 0)
            definition += u"\\S\\" + inner + u"\\" + columns[i].name;
        else if (type.rfind(u"DECIMAL", 0) == 0) {
            const size_t comma = inner.find(u',');
            definition += u"\\R\\" + inner.substr(0, comma) + u"." +
                (comma == std::u16string::npos ? std::u16string() : inner.substr(comma + 1)) + u"\\" + columns[i].name;
        } else if (type.rfind(u"FLOAT", 0) == 0) {
            // A real without a size: written back as a Float.
            definition += u"\\R\\\\" + columns[i].name;
        }
        definitions += definition + u"|";
    }
    return definitions;
}

std::u16string SystemNameOfClause(std::u16string_view table, std::u16string_view clause)
{
    return Lookup(table, 2, clause, 0);
}

std::u16string ClauseOfSystemName(std::u16string_view table, std::u16string_view name)
{
    return Lookup(table, 0, name, 2);
}

std::u16string DefinitionOfSystemName(std::u16string_view table, std::u16string_view name)
{
    return Lookup(table, 0, name, 3);
}

std::u16string SystemNameOfDefinition(std::u16string_view table, std::u16string_view definition)
{
    return Lookup(table, 3, definition, 0);
}

Written Write(const Contents& contents, bool withHeader)
{
    Written written;
    if (withHeader) {
        written.mif = "Version 300\r\nCharset \"WindowsLatin1\"\r\nIndex 1\r\n";
        if (!contents.coordSys.empty())
            written.mif += "CoordSys " + Ansi(contents.coordSys) + "\r\n";
        written.mif += "Delimiter \",\"\r\n";
        if (contents.columns.empty())
            written.mif += "Columns 1\r\n  NO  Integer\r\n";
        else
            written.mif += "Columns " + std::to_string(contents.columns.size()) + "\r\n";
        for (const Column& column : contents.columns)
            written.mif += "   " + Ansi(column.name) + "   " + Ansi(column.type) + "\r\n";
        written.mif += "Data\r\n";
    }
    for (const Object& object : contents.objects) {
        WriteObject(object, written.mif);
        std::string row;
        for (size_t i = 0; i < std::max<size_t>(contents.columns.size(), 1); ++i) {
            const std::u16string value = i < object.values.size() ? object.values[i] : std::u16string();
            if (i)
                row += ',';
            // A table without columns is written with one numbered column.
            row += contents.columns.empty() ? std::to_string(object.number)
                                            : MidValue(value, IsNumericType(contents.columns[i].type));
        }
        written.mid += row + "\r\n";
    }
    return written;
}

} // namespace Mif
