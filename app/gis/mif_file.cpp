#include "app/gis/mif_file.h"

#include "app/gis/text_encoding.h"
#include "platform/core/ascii_case.h"
#include "platform/core/code_page.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>

namespace Mif {

namespace mif_file_detail {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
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

bool IsKeyword(std::string_view word, std::string_view keyword)
{
    if (word.size() != keyword.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(word[i])) != keyword[i])
            return false;
    return true;
}

// A number written with a point, read from the start of the text: where it ends, none when there is
// none or it is out of range.
const char* ReadNumber(const char* first, const char* last, double& value)
{
    if (first != last && *first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || end == first || !std::isfinite(value))
        return nullptr;
    return end;
}

// A number written with a point; nothing else may stand in the text.
std::optional<double> Number(std::string_view text)
{
    double value = 0;
    const char* end = ReadNumber(text.data(), text.data() + text.size(), value);
    if (!end || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> Count(std::string_view text)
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

// Where lines end: at LF, CR LF or CR alone, as the programs of each system write them. Each kind of
// end is sought once over the whole text, so that a text of either kind alone reads in linear time.
class LineEnds {
public:
    explicit LineEnds(std::string_view bytes) : bytes_(bytes) {}
    // Where the line from `start` ends and the next begins; `start` only grows from call to call.
    size_t NextStart(size_t start)
    {
        return AfterEnd(bytes_, std::min(Next('\n', feed_, start), Next('\r', carriage_, start)));
    }
    // Where the next line begins after the end found at `end` (the text's size: none).
    static size_t AfterEnd(std::string_view bytes, size_t end)
    {
        if (end >= bytes.size())
            return bytes.size();
        return end + (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1);
    }

private:
    size_t Next(char end, size_t& found, size_t start) const
    {
        if (found == std::string_view::npos || found < start)
            found = std::min(bytes_.find(end, start), bytes_.size());
        return found;
    }
    std::string_view bytes_;
    size_t feed_ = std::string_view::npos;
    size_t carriage_ = std::string_view::npos;
};

// The type of a column as declared, with only the digits (and for a Decimal the one comma) of its
// size kept: a stray character there would change the table's description.
std::string ColumnType(std::string_view declared)
{
    std::string type;
    size_t i = 0;
    while (i < declared.size() && std::isalpha(static_cast<unsigned char>(declared[i])))
        type += declared[i++];
    if (i == declared.size() || declared[i] != '(')
        return type;
    const bool decimal = IsKeyword(type, "DECIMAL");
    bool comma = false;
    type += '(';
    for (++i; i < declared.size() && declared[i] != ')'; ++i) {
        if (std::isdigit(static_cast<unsigned char>(declared[i])))
            type += declared[i];
        else if (declared[i] == ',' && decimal && !comma)
            comma = true, type += ',';
    }
    return type + ')';
}

// A failed reading: the message to show.
struct Fault {
    std::u16string message;
};

// Reads the .MIF where it lies, line after line, decoding only its texts.
class Reader {
public:
    // `neutralIsUtf8` tells, when a Charset "Neutral" asks, whether it reads the texts as UTF-8.
    Reader(std::string_view bytes, std::function<bool()> neutralIsUtf8)
        : bytes_(bytes),
          lineEnds_(bytes),
          neutralIsUtf8_(std::move(neutralIsUtf8))
    {
        // The lines left bound the counts a statement may announce.
        LineEnds counted(bytes);
        for (size_t start = 0; start < bytes.size(); start = counted.NextStart(start))
            ++linesLeft_;
    }

    Contents Run()
    {
        for (std::string_view line = NextLine(); !line.empty(); line = NextLine())
            Statement(line);
        return std::move(contents_);
    }
    // The separator of the .MID values, a tab unless the header names one.
    char Delimiter() const { return delimiter_; }
    const GisTextDecoder& Decoder() const { return decoder_; }
    int LeftOut() const { return leftOut_; }
    int ObjectCount() const { return objectCount_; }

private:
    std::u16string Text(std::string_view bytes) const { return decoder_.Decode(bytes); }

    // The next line that is not blank, trimmed; empty at the end.
    std::string_view NextLine()
    {
        while (offset_ < bytes_.size()) {
            const size_t next = lineEnds_.NextStart(offset_);
            const std::string_view line = Trim(bytes_.substr(offset_, next - offset_));
            offset_ = next;
            --linesLeft_;
            if (!line.empty())
                return line;
        }
        return {};
    }

    std::string_view RequiredLine(std::u16string_view what)
    {
        const std::string_view line = NextLine();
        if (line.empty())
            throw Fault{u"fin de fichier avant " + std::u16string(what)};
        return line;
    }

    // Counts past what the rest of the file can hold are refused before anything is made of them.
    int CountOf(std::string_view text, std::u16string_view message, std::string_view line)
    {
        const std::optional<int> count = Count(text);
        if (!count)
            throw Fault{std::u16string(message) + Text(line)};
        if (static_cast<size_t>(*count) > linesLeft_)
            throw Fault{u"nombre au-delà de la fin du fichier : " + Text(line)};
        return *count;
    }

    [[noreturn]] void Unreadable(std::string_view line) const
    {
        throw Fault{u"coordonnées illisibles : " + Text(line)};
    }

    // A coordinate of the file where the header's Transform puts it.
    Vertex Placed(Vertex vertex) const
    {
        vertex.x = vertex.x * transform_[0] + transform_[2];
        vertex.y = vertex.y * transform_[1] + transform_[3];
        return vertex;
    }

    // "Transform xMultiplier, yMultiplier, xDisplacement, yDisplacement".
    void ReadTransform(std::string_view line, std::string_view keyword)
    {
        std::string numbers(line.substr(keyword.size()));
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        const std::vector<std::string_view> words = Words(numbers);
        double read[4] = {};
        for (size_t i = 0; i < 4; ++i) {
            const std::optional<double> value = i < words.size() ? Number(words[i]) : std::nullopt;
            if (words.size() != 4 || !value || (i < 2 && *value == 0))
                throw Fault{u"Transform illisible : " + Text(line)};
            read[i] = *value;
        }
        std::copy(read, read + 4, transform_);
    }

    // x y [z] from the word `first` of the line; z 0 when absent or no number.
    Vertex PointOf(const std::vector<std::string_view>& words, size_t first, std::string_view line) const
    {
        if (words.size() < first + 2)
            Unreadable(line);
        const std::optional<double> x = Number(words[first]);
        const std::optional<double> y = Number(words[first + 1]);
        if (!x || !y)
            Unreadable(line);
        Vertex vertex{*x, *y, 0};
        if (words.size() > first + 2)
            vertex.z = Number(words[first + 2]).value_or(0);
        return Placed(vertex);
    }

    // A vertex line "x y [z]", read in place: vertices are most of a file.
    Vertex ReadPoint()
    {
        const std::string_view line = RequiredLine(u"un sommet");
        const char* at = line.data();
        const char* last = line.data() + line.size();
        Vertex vertex;
        double* values[] = {&vertex.x, &vertex.y};
        for (double* value : values) {
            while (at != last && IsBlank(*at))
                ++at;
            at = ReadNumber(at, last, *value);
            if (!at || (at != last && !IsBlank(*at)))
                Unreadable(line);
        }
        while (at != last && IsBlank(*at))
            ++at;
        if (at != last)
            vertex.z = Number(Words(std::string_view(at, last - at))[0]).value_or(0);
        return Placed(vertex);
    }

    // The next object; a part of a collection takes the collection's number.
    Object& NewObject(Object::Kind kind)
    {
        Object& object = contents_.objects.emplace_back();
        object.kind = kind;
        if (collectionParts_ > 0) {
            --collectionParts_;
            object.number = objectCount_;
        } else {
            object.number = ++objectCount_;
        }
        return object;
    }

    // An object that takes its number and its row, and is left out.
    void LeftOutObject()
    {
        if (collectionParts_ > 0)
            --collectionParts_;
        else
            ++objectCount_, ++leftOut_;
    }

    // The corners of a box on the statement line, flat.
    void Corners(Object& object, const std::vector<std::string_view>& words, std::string_view line) const
    {
        object.paths.push_back({PointOf(words, 1, line), PointOf(words, 3, line)});
        object.paths[0][0].z = object.paths[0][1].z = 0;
    }

    void Polyline(int sections, int firstCount, bool closed, std::string_view line)
    {
        Object& object = NewObject(Object::Kind::Polyline);
        object.closed = closed;
        object.paths.reserve(static_cast<size_t>(sections));
        for (int section = 0; section < sections; ++section) {
            const int count = section == 0
                ? firstCount
                : CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line);
            std::vector<Vertex>& path = object.paths.emplace_back();
            path.reserve(static_cast<size_t>(count));
            for (int i = 0; i < count; ++i)
                path.push_back(ReadPoint());
        }
    }

    void Multipoint(int count)
    {
        if (count == 0)
            return LeftOutObject();
        std::vector<Vertex>& points = NewObject(Object::Kind::Point).paths.emplace_back();
        for (int i = 0; i < count; ++i) {
            points.push_back(ReadPoint());
            points.back().z = 0;
        }
    }

    // A collection's parts follow as objects of its number; with none, its row is left out.
    void Collection(int parts, std::string_view line)
    {
        if (collectionParts_ > 0)
            throw Fault{u"collection dans une collection : " + Text(line)};
        ++objectCount_;
        leftOut_ += parts == 0;
        collectionParts_ = parts;
    }

    // Its box on the statement line, its start and end angles on the next.
    void Arc(const std::vector<std::string_view>& words, std::string_view line)
    {
        Object& object = NewObject(Object::Kind::Arc);
        Corners(object, words, line);
        const std::string_view angles = RequiredLine(u"les angles d'un arc");
        const std::vector<std::string_view> both = Words(angles);
        const std::optional<double> from = both.size() == 2 ? Number(both[0]) : std::nullopt;
        const std::optional<double> to = both.size() == 2 ? Number(both[1]) : std::nullopt;
        if (!from || !to)
            throw Fault{u"angles d'arc illisibles : " + Text(angles)};
        object.arcStart = *from;
        object.arcEnd = *to;
    }

    void Statement(std::string_view line)
    {
        const std::vector<std::string_view> words = Words(line);
        const std::string_view keyword = words[0];
        auto field = [&words](size_t k) { return k <= words.size() ? words[k - 1] : std::string_view(); };
        // Objects the layer cannot hold: they take their row, which is left out with them.
        static constexpr std::string_view kSkippedObjects[] = {"ROUNDED", "NONE"};
        if (IsKeyword(keyword, "DELIMITER")) {
            std::string_view delimiter = field(2);
            if (delimiter.size() >= 2 && delimiter.front() == '"')
                delimiter = delimiter.substr(1, delimiter.size() - 2);
            if (!delimiter.empty())
                delimiter_ = delimiter.front();
        } else if (IsKeyword(keyword, "CHARSET")) {
            std::string_view charset = field(2);
            if (charset.size() >= 2 && charset.front() == '"')
                charset = charset.substr(1, charset.size() - 2);
            const std::string name = IsKeyword(charset, "NEUTRAL") && neutralIsUtf8_() ? std::string("UTF-8")
                                                                                       : IconvNameOfMifCharset(charset);
            decoder_ = name.empty() ? GisTextDecoder() : GisTextDecoder(name);
        } else if (IsKeyword(keyword, "TRANSFORM")) {
            ReadTransform(line, keyword);
        } else if (IsKeyword(keyword, "COORDSYS")) {
            contents_.coordSys = Text(Trim(line.substr(keyword.size())));
        } else if (IsKeyword(keyword, "COLUMNS")) {
            const int count = CountOf(field(2), u"Mauvais nombre de colonnes : ", line);
            for (int i = 0; i < count; ++i) {
                const std::string_view columnLine = RequiredLine(u"la liste des colonnes");
                const std::string_view name = Words(columnLine)[0];
                const std::string_view type = Trim(columnLine.substr(name.size()));
                contents_.columns.push_back({Text(name), Text(ColumnType(type))});
            }
        } else if (IsKeyword(keyword, "PLINE")) {
            if (IsKeyword(field(2), "MULTIPLE")) {
                const int sections = CountOf(field(3), u"Mauvais nombre de régions : ", line);
                Polyline(sections,
                         sections ? CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line)
                                  : 0,
                         false, line);
            } else {
                Polyline(1, CountOf(field(2), u"Mauvais nombre de point :", line), false, line);
            }
        } else if (IsKeyword(keyword, "REGION") || IsKeyword(keyword, "POLYLINE")) {
            const int sections = CountOf(field(2), u"Mauvais nombre de régions : ", line);
            Polyline(sections,
                     sections ? CountOf(RequiredLine(u"un nombre de points"), u"Mauvais nombre de point :", line) : 0,
                     IsKeyword(keyword, "REGION"), line);
        } else if (IsKeyword(keyword, "POINT")) {
            Object& object = NewObject(Object::Kind::Point);
            object.paths.push_back({PointOf(words, 1, line)});
            object.paths[0][0].z = 0;
        } else if (IsKeyword(keyword, "MULTIPOINT")) {
            Multipoint(CountOf(field(2), u"Mauvais nombre de point :", line));
        } else if (IsKeyword(keyword, "COLLECTION")) {
            Collection(CountOf(field(2), u"Mauvais nombre de parties : ", line), line);
        } else if (IsKeyword(keyword, "LINE")) {
            Corners(NewObject(Object::Kind::Polyline), words, line);
        } else if (IsKeyword(keyword, "RECT") || IsKeyword(keyword, "RECTANGLE") || IsKeyword(keyword, "ROUNDRECT")) {
            // A rounded rectangle's corner radius follows its corners, on their line or the next.
            Corners(NewObject(Object::Kind::Rectangle), words, line);
            contents_.roundedCorners += IsKeyword(keyword, "ROUNDRECT");
        } else if (IsKeyword(keyword, "ELLIPSE")) {
            Corners(NewObject(Object::Kind::Ellipse), words, line);
        } else if (IsKeyword(keyword, "ARC")) {
            Arc(words, line);
        } else if (IsKeyword(keyword, "TEXT")) {
            Object& object = NewObject(Object::Kind::Text);
            // The string may stand on the line after the keyword.
            std::string_view text = Trim(line.substr(keyword.size()));
            if (text.empty())
                text = RequiredLine(u"le texte d'un objet TEXT");
            if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
                text = text.substr(1, text.size() - 2);
            // A quote inside the string is written \" (as the writer does).
            std::string unescaped;
            for (size_t i = 0; i < text.size(); ++i)
                if (!(text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"'))
                    unescaped += text[i];
            object.text = Text(unescaped);
            const std::string_view box = RequiredLine(u"le cadre d'un texte");
            const std::vector<std::string_view> corners = Words(box);
            object.paths.push_back({PointOf(corners, 0, box), PointOf(corners, 2, box)});
            object.paths[0][0].z = object.paths[0][1].z = 0;
        } else if (IsKeyword(keyword, "JUSTIFY") || IsKeyword(keyword, "ANGLE")) {
            if (contents_.objects.empty() || contents_.objects.back().kind != Object::Kind::Text)
                return;
            Object& text = contents_.objects.back();
            const std::string_view value = field(2);
            if (IsKeyword(keyword, "JUSTIFY"))
                text.align = IsKeyword(value, "CENTER") ? 1 : IsKeyword(value, "RIGHT") ? 2 : 0;
            else
                text.angle = Number(value).value_or(0) * M_PI / 180;
        } else {
            for (std::string_view skipped : kSkippedObjects)
                if (IsKeyword(keyword, skipped))
                    LeftOutObject();
        }
    }

    std::string_view bytes_;
    LineEnds lineEnds_;
    size_t offset_ = 0;
    size_t linesLeft_ = 0;
    char delimiter_ = '\t';
    std::function<bool()> neutralIsUtf8_;
    GisTextDecoder decoder_;
    // xMultiplier, yMultiplier, xDisplacement, yDisplacement
    double transform_[4] = {1, 1, 0, 0};
    int objectCount_ = 0;
    int leftOut_ = 0;
    // The parts of the collection being read still to come.
    int collectionParts_ = 0;
    Contents contents_;
};

// The .MID rows in turn, where they lie: a row ends at a line break outside double quotes, so that a
// quoted value may hold line breaks.
class MidRows {
public:
    explicit MidRows(std::string_view bytes) : bytes_(bytes) {}

    // The next row's values split at the delimiter; false at the end. A value between double quotes
    // keeps the delimiters and line breaks inside it and a doubled quote stands for one.
    bool Next(char delimiter, const GisTextDecoder& decoder, std::vector<std::u16string>& values)
    {
        if (offset_ >= bytes_.size())
            return false;
        values.clear();
        std::string value;
        bool quoted = false;
        size_t i = offset_;
        for (; i < bytes_.size(); ++i) {
            const char c = bytes_[i];
            if (quoted) {
                if (c == '"' && i + 1 < bytes_.size() && bytes_[i + 1] == '"')
                    value += bytes_[++i];
                else if (c == '"')
                    quoted = false;
                else
                    value += c;
            } else if (c == '"') {
                quoted = true;
            } else if (c == '\r' || c == '\n') {
                break;
            } else if (c == delimiter) {
                values.push_back(decoder.Decode(value));
                value.clear();
            } else {
                value += c;
            }
        }
        values.push_back(decoder.Decode(value));
        offset_ = LineEnds::AfterEnd(bytes_, i);
        return true;
    }

private:
    std::string_view bytes_;
    size_t offset_ = 0;
};

// Two clauses say the same system when their words (split at blanks and commas) are the same, numbers
// agreeing to 1e-9 of their size: programs write the same parameter with more or fewer digits
// (46.8 and 46.7999999999999).
bool SameClause(std::u16string_view a, std::u16string_view b)
{
    const auto words = [](std::u16string_view clause) {
        std::string text = platform::Utf16ToAnsi(clause);
        std::replace(text.begin(), text.end(), ',', ' ');
        std::vector<std::string> split;
        for (std::string_view word : Words(text))
            split.emplace_back(word);
        return split;
    };
    const std::vector<std::string> first = words(a);
    const std::vector<std::string> second = words(b);
    if (first.size() != second.size())
        return false;
    for (size_t i = 0; i < first.size(); ++i) {
        const std::optional<double> x = Number(first[i]);
        const std::optional<double> y = Number(second[i]);
        if (x && y ? std::abs(*x - *y) > 1e-9 * std::max({1.0, std::abs(*x), std::abs(*y)}) : first[i] != second[i])
            return false;
    }
    return true;
}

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

// The shortest text that reads back as the same coordinate.
void AppendCoordinate(std::string& text, double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

std::string Coordinates(double x, double y)
{
    std::string text;
    AppendCoordinate(text, x);
    text += ' ';
    AppendCoordinate(text, y);
    return text;
}

bool IsNumericType(std::u16string_view type)
{
    const std::u16string upper = platform::AsciiUppered(type);
    for (std::u16string_view prefix : {u"INTEGER", u"SMALLINT", u"DECIMAL", u"FLOAT"})
        if (upper.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

// A bare number stays bare only when nothing in it could end the value or the row. A quoted value
// keeps its line breaks, which the readers take inside quotes; the text is encoded whole, so that a
// character of two UTF-16 units stays one.
std::string MidValue(std::u16string_view value, bool numeric, bool utf8)
{
    if (numeric && value.find_first_of(u",\"\r\n") == std::u16string_view::npos)
        return EncodeGisText(value, utf8);
    std::u16string quoted = u"\"";
    for (char16_t c : value) {
        quoted += c;
        if (c == u'"')
            quoted += c;
    }
    return EncodeGisText(quoted + u"\"", utf8);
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

void WriteObject(const Object& object, bool utf8, std::string& mif)
{
    if (object.kind == Object::Kind::Point && object.paths.at(0).size() > 1) {
        mif += "Multipoint " + std::to_string(object.paths[0].size()) + "\r\n" + VertexLines(object.paths[0]) +
            "  Symbol (51,255,5)\r\n";
        return;
    }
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
        // The statement is one line; the text is encoded whole, a character of two UTF-16 units
        // staying one.
        std::u16string text = u"\"";
        for (char16_t c : object.text)
            text += c == u'"' ? u"\\\"" : c == u'\r' || c == u'\n' ? u" " : std::u16string(1, c);
        mif += "Text " + EncodeGisText(text + u"\"", utf8) + "\r\n";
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
    case Object::Kind::Arc:
    case Object::Kind::Ellipse: {
        const std::vector<Vertex>& box = object.paths.at(0);
        mif += (object.kind == Object::Kind::Arc ? "Arc " : "Ellipse ") + Coordinates(box.at(0).x, box.at(0).y) + " " +
            Coordinates(box.at(1).x, box.at(1).y) + "\r\n";
        if (object.kind == Object::Kind::Arc)
            mif += "  " + Coordinates(object.arcStart, object.arcEnd) + "\r\n";
        mif += "  Pen (1,2,0)\r\n";
        break;
    }
    }
}

bool AllTextsFitWindows1252(const Contents& contents)
{
    if (!FitsWindows1252(contents.coordSys))
        return false;
    for (const Column& column : contents.columns)
        if (!FitsWindows1252(column.name) || !FitsWindows1252(column.type))
            return false;
    for (const Object& object : contents.objects) {
        if (!FitsWindows1252(object.text))
            return false;
        for (const std::u16string& value : object.values)
            if (!FitsWindows1252(value))
                return false;
    }
    return true;
}

} // namespace mif_file_detail

using namespace mif_file_detail;

std::u16string Read(std::string_view mifBytes, const std::string_view* midBytes, const std::u16string& fileName,
                    Contents& out)
{
    out = Contents();
    // Both files are looked through only when a header says "Neutral".
    Reader reader(mifBytes, [&] { return IsWellFormedUtf8(mifBytes) && (!midBytes || IsWellFormedUtf8(*midBytes)); });
    Contents contents;
    try {
        contents = reader.Run();
    } catch (const Fault& fault) {
        return fileName + u" : " + fault.message;
    }
    contents.leftOut = reader.LeftOut();
    if (midBytes) {
        // Rows and objects go in step: object n takes row n.
        MidRows rows(*midBytes);
        std::vector<std::u16string> values;
        int row = 0;
        auto object = contents.objects.begin();
        while (rows.Next(reader.Delimiter(), reader.Decoder(), values)) {
            ++row;
            while (object != contents.objects.end() && object->number < row)
                ++object;
            // Every part of a collection takes the row.
            for (auto part = object; part != contents.objects.end() && part->number == row; ++part)
                if (part->kind != Object::Kind::Text && !contents.columns.empty()) {
                    part->values = values;
                    part->values.resize(contents.columns.size());
                }
        }
        // Rows beyond the objects have no geometry.
        contents.leftOut += std::max(0, row - reader.ObjectCount());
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
        const std::u16string type = platform::AsciiUppered(columns[i].type);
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

std::u16string_view ClauseWithoutBounds(std::u16string_view clause)
{
    const std::u16string upper = platform::AsciiUppered(clause);
    for (size_t at = upper.find(u"BOUNDS"); at != std::u16string::npos; at = upper.find(u"BOUNDS", at + 1))
        if ((at == 0 || upper[at - 1] == u' ' || upper[at - 1] == u')') &&
            (at + 6 == upper.size() || upper[at + 6] == u' ' || upper[at + 6] == u'(')) {
            clause = clause.substr(0, at);
            break;
        }
    while (!clause.empty() && (clause.back() == u' ' || clause.back() == u'\t'))
        clause.remove_suffix(1);
    while (!clause.empty() && (clause.front() == u' ' || clause.front() == u'\t'))
        clause.remove_prefix(1);
    return clause;
}

std::u16string SystemNameOfClause(std::u16string_view table, std::u16string_view clause)
{
    const std::u16string_view system = ClauseWithoutBounds(clause);
    for (const std::u16string& line : Lines(table))
        if (const std::u16string listed = Field(line, 2); SameClause(ClauseWithoutBounds(listed), system))
            return Field(line, 0);
    return {};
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

std::u16string DescriptionOfSystemName(std::u16string_view table, std::u16string_view name)
{
    return Lookup(table, 0, name, 1);
}

std::vector<std::u16string> SystemNames(std::u16string_view table)
{
    std::vector<std::u16string> names;
    for (const std::u16string& line : Lines(table))
        if (std::u16string name = Field(line, 0); !name.empty())
            names.push_back(std::move(name));
    return names;
}

Written Write(const Contents& contents, bool withHeader)
{
    Written written;
    // Windows-1252 while it holds every text, which every reader takes; else UTF-8.
    const bool utf8 = !AllTextsFitWindows1252(contents);
    if (withHeader) {
        written.mif =
            std::string("Version 300\r\nCharset \"") + (utf8 ? "UTF-8" : "WindowsLatin1") + "\"\r\nIndex 1\r\n";
        if (!contents.coordSys.empty())
            written.mif += "CoordSys " + EncodeGisText(contents.coordSys, utf8) + "\r\n";
        written.mif += "Delimiter \",\"\r\n";
        if (contents.columns.empty())
            written.mif += "Columns 1\r\n  NO  Integer\r\n";
        else
            written.mif += "Columns " + std::to_string(contents.columns.size()) + "\r\n";
        for (const Column& column : contents.columns)
            written.mif += "   " + EncodeGisText(column.name, utf8) + "   " + EncodeGisText(column.type, utf8) + "\r\n";
        written.mif += "Data\r\n";
    }
    for (const Object& object : contents.objects) {
        WriteObject(object, utf8, written.mif);
        std::string row;
        for (size_t i = 0; i < std::max<size_t>(contents.columns.size(), 1); ++i) {
            const std::u16string value = i < object.values.size() ? object.values[i] : std::u16string();
            if (i)
                row += ',';
            // A table without columns is written with one numbered column.
            row += contents.columns.empty() ? std::to_string(object.number)
                                            : MidValue(value, IsNumericType(contents.columns[i].type), utf8);
        }
        written.mid += row + "\r\n";
    }
    return written;
}

} // namespace Mif
