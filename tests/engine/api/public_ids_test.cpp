// The public header's names against the engine: the header names no property the engine's tables do
// not serve (the tables take their identifiers from the header's names); the built-in and one-step commands stand there by their typed names; the kinds, error
// codes, fixed command numbers and drawing events are the engine's own.
#include "engine/api/kadrix_ids.h"

#include "commands/builtin_commands.h"
#include "commands/command.h"
#include "commands/fixed_commands.h"
#include "commands/one_step_command.h"
#include "commands/window.h"
#include "database/block.h"
#include "database/dim_style.h"
#include "database/drawing.h"
#include "database/entity.h"
#include "database/image.h"
#include "database/layer.h"
#include "database/linetype.h"
#include "database/mline_style.h"
#include "database/prop_table.h"
#include "database/record_prop_table.h"
#include "database/text_style.h"
#include "database/vertex.h"
#include "database/view.h"
#include "engine/api/font_properties.h"
#include "engine/api/global_properties.h"
#include "engine/api/host_window_properties.h"
#include "entities/arc.h"
#include "entities/arc_text.h"
#include "entities/attrib.h"
#include "entities/bezier.h"
#include "entities/block_ref.h"
#include "entities/circle.h"
#include "entities/dim_angular.h"
#include "entities/dim_linear.h"
#include "entities/dim_ordinate.h"
#include "entities/dim_radial.h"
#include "entities/ecw_image.h"
#include "entities/ellipse.h"
#include "entities/face.h"
#include "entities/hatch.h"
#include "entities/image_ref.h"
#include "entities/leader.h"
#include "entities/line.h"
#include "entities/mline.h"
#include "entities/mtext.h"
#include "entities/point.h"
#include "entities/polyline.h"
#include "entities/rectangle.h"
#include "entities/text.h"
#include "entities/viewport.h"
#include "entities/window_text.h"
#include "entities/xline.h"
#include "foundation/error_state.h"
#include "terrain/road_plan.h"
#include "terrain/tin_entity.h"
#include "terrain/tin_triangle.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

// Holds the public names and numbers against the engine's own. Kinds, error codes and drawing
// events are compared while compiling, so a mismatch stops the build. Properties and commands are
// compared at run time: the header is read as text, since C++ cannot list an enumeration's names,
// and its entries become a map from name to number. Property numbers must appear in the tables
// gathered from the engine's classes and fall in one family range; command names and numbers must
// equal the engine's command lists exactly. The run-time tests need VELDRA_TEST_DATA to find the
// sources.
static_assert(kxRecordLayer == int(kx::KxObjectType::Layer));
static_assert(kxRecordLinetype == int(kx::KxObjectType::Linetype));
static_assert(kxRecordTextStyle == int(kx::KxObjectType::TextStyle));
static_assert(kxRecordDimStyle == int(kx::KxObjectType::DimStyle));
static_assert(kxRecordBlock == int(kx::KxObjectType::Block));
static_assert(kxRecordImage == int(kx::KxObjectType::Image));
static_assert(kxRecordView == int(kx::KxObjectType::View));
static_assert(kxRecordMlineStyle == int(kx::KxObjectType::MlineStyle));
// Both sides go through int, so the check compares bare numbers whatever types the two names have.
// A renumbering on one side alone fails here, at the line of the kind concerned.
static_assert(int(kxEntLine) == int(kx::kEntLine));
static_assert(int(kxEntPolyline) == int(kx::kEntPolyline));
static_assert(int(kxEntCircle) == int(kx::kEntCircle));
static_assert(int(kxEntArc) == int(kx::kEntArc));
static_assert(int(kxEntBlockRef) == int(kx::kEntBlockRef));
static_assert(int(kxEntPoint) == int(kx::kEntPoint));
static_assert(int(kxEntXline) == int(kx::kEntXline));
static_assert(int(kxEntEllipse) == int(kx::kEntEllipse));
static_assert(int(kxEntText) == int(kx::kEntText));
static_assert(int(kxEntTextWin) == int(kx::kEntTextWin));
static_assert(int(kxEntImageRef) == int(kx::kEntImageRef));
static_assert(int(kxEntViewport) == int(kx::kEntViewport));
static_assert(int(kxEntRect) == int(kx::kEntRect));
static_assert(int(kxEntAttrib) == int(kx::kEntAttrib));
static_assert(int(kxEntEcw) == int(kx::kEntEcw));
static_assert(int(kxEntMText) == int(kx::kEntMText));
static_assert(int(kxEntArcText) == int(kx::kEntArcText));
static_assert(int(kxEntHatch) == int(kx::kEntHatch));
static_assert(int(kxEntBezier) == int(kx::kEntBezier));
static_assert(int(kxEntFace) == int(kx::kEntFace));
static_assert(int(kxEntMline) == int(kx::kEntMline));
static_assert(int(kxEntDimRot) == int(kx::kEntDimRot));
static_assert(int(kxEntDimAli) == int(kx::kEntDimAli));
static_assert(int(kxEntDimOrd) == int(kx::kEntDimOrd));
static_assert(int(kxEntDimRad) == int(kx::kEntDimRad));
static_assert(int(kxEntDimDia) == int(kx::kEntDimDia));
static_assert(int(kxEntDimAng) == int(kx::kEntDimAng));
static_assert(int(kxEntLeader) == int(kx::kEntLeader));
static_assert(int(kxEntRPlan) == int(kx::kEntRPlan));
static_assert(int(kxEntTin) == int(kx::kEntTin));
static_assert(int(kxEntCustom) == int(kx::kEntCustom));
// A host receives these codes as bare numbers and tests them by the header's names, so the two
// lists have to be changed together.
static_assert(int(kxErrorNone) == int(kx::kErrorNone));
static_assert(int(kxErrorUserCancelled) == int(kx::kErrorUserCancelled));
static_assert(int(kxErrorWrongObjectType) == int(kx::kErrorWrongObjectType));
static_assert(int(kxErrorWrongFileName) == int(kx::kErrorWrongFileName));
static_assert(int(kxErrorLoad) == int(kx::kErrorLoad));
static_assert(int(kxErrorSave) == int(kx::kErrorSave));
static_assert(int(kxErrorStringTagNotFound) == int(kx::kErrorStringTagNotFound));
static_assert(int(kxErrorUnresolvedBlock) == int(kx::kErrorUnresolvedBlock));
static_assert(int(kxErrorUnresolvedView) == int(kx::kErrorUnresolvedView));
static_assert(int(kxErrorUnresolvedHatch) == int(kx::kErrorUnresolvedHatch));
static_assert(int(kxErrorPaperBlockForModelView) == int(kx::kErrorPaperBlockForModelView));
static_assert(int(kxErrorModelBlockForPaperView) == int(kx::kErrorModelBlockForPaperView));
// Drawing events also reach the host as numbers; a changed value would make a callback take one
// event for another.
static_assert(int(kxEventDrawingModified) == int(kx::kEventDrawingModified));
static_assert(int(kxEventFileNameChanged) == int(kx::kEventFileNameChanged));
static_assert(int(kxEventLineweightDisplay) == int(kx::kEventLineweightDisplay));

namespace public_ids_test {

using Numbers = std::map<std::string, int>;

// Every "kx... = number," of a header below the sources' root, by name (a long line breaks after the '=').
Numbers HeaderNumbers(const std::string& path)
{
    // The variable has to be set and to name a folder two levels below the sources' root; `path`
    // is then taken from that root.
    std::ifstream file(std::string(std::getenv("VELDRA_TEST_DATA")) + "/../../" + path);
    std::stringstream text;
    // A header that cannot be opened throws nothing here: the text stays empty and so does the
    // returned map. Callers have to notice that themselves, as a loop over an empty map would pass
    // without checking anything.
    text << file.rdbuf();
    const std::string header = text.str();
    Numbers numbers;
    // Only a plain decimal number followed by a comma is matched. "kxPropSample = 12," gives the
    // name kxPropSample and 12, while a value written in hexadecimal, as an expression or without
    // the comma is passed over. Since \s also matches a line break, the number may stand on the
    // next line.
    const std::regex entry(R"((kx\w+)\s*=\s*(\d+),)");
    // The iterators refer to the text and the expression without copying them, so both have to be
    // named locals that outlive the loop. Group 1 is the name and group 2 the number; if a name
    // came twice, the later number would replace the earlier one.
    for (auto it = std::sregex_iterator(header.begin(), header.end(), entry); it != std::sregex_iterator(); ++it)
        numbers[(*it)[1]] = std::stoi((*it)[2]);
    return numbers;
}

using Served = std::set<int>;

// The identifiers a table serves, group headers left out.
template <class Object>
void AddServedRows(std::span<const kx::KxPropSpec<Object>> table, Served& rows)
{
    // A row with identifier 0 is a group header and serves nothing; adding it would make 0 look
    // like a served property. Rows are added to what earlier tables left in the set, and an
    // identifier that several tables share is kept once.
    for (const kx::KxPropSpec<Object>& spec : table)
        if (spec.row.propertyId != 0)
            rows.insert(spec.row.propertyId);
}

// Gathers the identifiers of the listed tables into one set; the order of the calls does not
// matter. A class that gets a property table of its own has to be added here, or the header names
// that only its table serves are reported as being in no table.
Served TableProperties()
{
    Served rows;
    AddServedRows(kx::GlobalPropTable(), rows);
    AddServedRows(kx::KxWindow::PropTable(), rows);
    AddServedRows(kx::KxDbDrawing::PropTable(), rows);
    AddServedRows(kx::RecordPropTable(), rows);
    AddServedRows(kx::KxDbLayer::PropTable(), rows);
    AddServedRows(kx::KxDbLinetype::PropTable(), rows);
    AddServedRows(kx::KxDbTextStyle::PropTable(), rows);
    AddServedRows(kx::KxDbMlineStyle::PropTable(), rows);
    AddServedRows(kx::KxDbBlock::PropTable(), rows);
    AddServedRows(kx::KxDbView::PropTable(), rows);
    AddServedRows(kx::KxVertex::PropTable(), rows);
    AddServedRows(kx::KxDbEntity::PropTable(), rows);
    AddServedRows(kx::KxDbLine::PropTable(), rows);
    AddServedRows(kx::KxDbPolyline::PropTable(), rows);
    AddServedRows(kx::KxDbCircle::PropTable(), rows);
    AddServedRows(kx::KxDbArc::PropTable(), rows);
    AddServedRows(kx::KxDbPoint::PropTable(), rows);
    AddServedRows(kx::KxDbXline::PropTable(), rows);
    AddServedRows(kx::KxDbEllipse::PropTable(), rows);
    AddServedRows(kx::KxDbText::PropTable(), rows);
    AddServedRows(kx::KxDbTextWin::PropTable(), rows);
    AddServedRows(kx::KxDbRect::PropTable(), rows);
    AddServedRows(kx::KxDbMText::PropTable(), rows);
    AddServedRows(kx::KxDbBezier2::PropTable(), rows);
    AddServedRows(kx::KxDbArcText::PropTable(), rows);
    AddServedRows(kx::KxDbImageRef::PropTable(), rows);
    AddServedRows(kx::KxDbECW::PropTable(), rows);
    AddServedRows(kx::KxDbHatch::PropTable(), rows);
    AddServedRows(kx::KxDbViewport::PropTable(), rows);
    AddServedRows(kx::KxDbFace::PropTable(), rows);
    AddServedRows(kx::KxDbMline::PropTable(), rows);
    AddServedRows(kx::KxDbAttrib::PropTable(), rows);
    AddServedRows(kx::KxDbBlockRef::PropTable(), rows);
    AddServedRows(kx::KxDbLeader::PropTable(), rows);
    AddServedRows(kx::KxDbDimStyle::PropTable(), rows);
    // This class chooses between two tables by its argument, so both are added; with one alone,
    // identifiers found only in the other would be missing.
    AddServedRows(kx::KxDbDimAng::PropTable(false), rows);
    AddServedRows(kx::KxDbDimAng::PropTable(true), rows);
    AddServedRows(kx::KxDbDimRot::PropTable(), rows);
    AddServedRows(kx::KxDbDimAli::PropTable(), rows);
    AddServedRows(kx::KxDbDimOrd::PropTable(), rows);
    AddServedRows(kx::KxDbDimRad::PropTable(), rows);
    AddServedRows(kx::KxDbDimDia::PropTable(), rows);
    AddServedRows(kx::KxDbRPlan::PropTable(), rows);
    AddServedRows(kx::KxDbTIN::PropTable(), rows);
    AddServedRows(kx::KxDbImage::PropTable(), rows);
    AddServedRows(kx::KxCommand::PropTable(), rows);
    AddServedRows(kx::FontPropTable(), rows);
    AddServedRows(kx::CTinPoint::PropTable(), rows);
    AddServedRows(kx::CTinTrian::PropTable(), rows);
    AddServedRows(kx::CmdWindowPropTable(), rows);
    AddServedRows(kx::PropWindowPropTable(), rows);
    return rows;
}

// A header can hold several kinds of kx names. This keeps those that begin with the prefix, so
// that a kxFamily bound, for instance, is not checked as if it were a property.
Numbers WithPrefix(const Numbers& numbers, const std::string& prefix)
{
    Numbers kept;
    for (const auto& [name, number] : numbers)
        if (name.starts_with(prefix))
            kept.emplace(name, number);
    return kept;
}

// The check runs one way: every property name in the header needs a table row with its number, but
// a row without a name in the header passes. A failure names the constant, because the set holds
// numbers only.
TEST(PublicIds, HeaderNamesNoPropertyTheTablesDoNotServe)
{
    const Served tables = TableProperties();
    const Numbers header = WithPrefix(HeaderNumbers("engine/foundation/property_ids.h"), "kxProp");
    // Stops the test when the header was not found or no entry matched; otherwise the loop below
    // would have nothing to check and the test would pass.
    ASSERT_FALSE(header.empty());
    for (const auto& [name, number] : header)
        EXPECT_TRUE(tables.contains(number)) << name << " is in no property table";
}

// Both bounds belong to the family, so a family of a single identifier has `first` equal to
// `last`.
struct PropertyFamily {
    const char* name;
    int first;
    int last;
};

// The bounds come from the public constants, so the test follows a range that is moved. The names
// serve the failure messages, but they must not contain a comma: the test below takes a comma in
// its joined list as the sign of a second family.
const PropertyFamily kPropertyFamilies[] = {
    {"engine-wide settings", kxFamilyGlobalFirst, kxFamilyGlobalLast},
    {"font", kxFamilyFontFirst, kxFamilyFontLast},
    {"drawing window", kxFamilyWindowFirst, kxFamilyWindowLast},
    {"drawing", kxFamilyDrawingFirst, kxFamilyDrawingLast},
    {"table record", kxFamilyRecordFirst, kxFamilyRecordLast},
    {"entity", kxFamilyEntityFirst, kxFamilyEntityLast},
    {"polyline vertex", kxFamilyVertexFirst, kxFamilyVertexLast},
    {"terrain point", kxFamilyTinPointFirst, kxFamilyTinPointLast},
    {"terrain triangle", kxFamilyTinTriangleFirst, kxFamilyTinTriangleLast},
    {"running command", kxFamilyCommandFirst, kxFamilyCommandLast},
    {"block insertion settings", kxFamilyGlobalInsertFirst, kxFamilyGlobalInsertLast},
    {"command window", kxFamilyCommandWindowFirst, kxFamilyCommandWindowLast},
    {"property window", kxFamilyPropertyWindowFirst, kxFamilyPropertyWindowLast},
};

// The router picks the first family whose range holds an identifier: ranges that overlapped would
// send an identifier to a holder that does not serve it, and one outside every range is never served.
TEST(PublicIds, EveryPropertyFallsInExactlyOneFamily)
{
    // Compares each family with all the others, and skips itself by address, which works because
    // both loops walk the same array by reference. Two ranges are apart when one ends before the
    // other begins: 1 to 10 and 11 to 20 pass since 10 < 11, while 1 to 10 and 10 to 20 fail, as
    // the shared bound would belong to both.
    for (const PropertyFamily& family : kPropertyFamilies) {
        EXPECT_LE(family.first, family.last) << family.name;
        for (const PropertyFamily& other : kPropertyFamilies)
            EXPECT_TRUE(&other == &family || family.last < other.first || other.last < family.first)
                << family.name << " overlaps " << other.name;
    }
    const Numbers header = WithPrefix(HeaderNumbers("engine/foundation/property_ids.h"), "kxProp");
    ASSERT_FALSE(header.empty());
    for (const auto& [name, number] : header) {
        // Collects the names of the families that hold the number, joined with commas. An empty
        // text means that no family has it, a text without a comma means exactly one, and a comma
        // means at least two, which the message then lists.
        std::string families;
        for (const PropertyFamily& family : kPropertyFamilies)
            if (number >= family.first && number <= family.last)
                families += std::string(families.empty() ? "" : ", ") + family.name;
        EXPECT_FALSE(families.empty()) << name << " (" << number << ") is in no family";
        EXPECT_EQ(families.find(','), std::string::npos) << name << " (" << number << ") is in " << families;
    }
}

// The numbers a window runs itself, by their names in the header and in the engine.
const Numbers kFixedCommands = {
    {"kxCmdSave", kx::kCmdSave},
    {"kxCmdSaveAs", kx::kCmdSaveAs},
    {"kxCmdSelectOnLayer", kx::kCmdSelectOnLayer},
    {"kxCmdSelectAll", kx::kCmdSelectAll},
    {"kxCmdClearSelection", kx::kCmdClearSelection},
    {"kxCmdClipboardCut", kx::kCmdClipboardCut},
    {"kxCmdClipboardCopy", kx::kCmdClipboardCopy},
    {"kxCmdUndo", kx::kCmdUndo},
    {"kxCmdRedo", kx::kCmdRedo},
    {"kxCmdExitBlockEdit", kx::kCmdExitBlockEdit},
    {"kxCmdZoomIn", kx::kCmdZoomIn},
    {"kxCmdZoomOut", kx::kCmdZoomOut},
    {"kxCmdZoomExtents", kx::kCmdZoomExtents},
    {"kxCmdZoomLimits", kx::kCmdZoomLimits},
    {"kxCmdZoomPrevious", kx::kCmdZoomPrevious},
    {"kxCmdZoomSelection", kx::kCmdZoomSelection},
    {"kxCmdPanLeft", kx::kCmdPanLeft},
    {"kxCmdPanRight", kx::kCmdPanRight},
    {"kxCmdPanUp", kx::kCmdPanUp},
    {"kxCmdPanDown", kx::kCmdPanDown},
    {"kxCmdNextView", kx::kCmdNextView},
    {"kxCmdPreviousView", kx::kCmdPreviousView},
    {"kxCmdShowModel", kx::kCmdShowModel},
    {"kxCmdViewportRegion", kx::kCmdViewportRegion},
    {"kxCmdViewportOn", kx::kCmdViewportOn},
    {"kxCmdViewportOff", kx::kCmdViewportOff},
    {"kxCmdHelp", kx::kCmdHelp},
    {"kxCmdRepeat", kx::kCmdRepeat},
    {"kxCmdEscape", kx::kCmdEscape},
    {"kxCmdGrid", kx::kCmdGrid},
    {"kxCmdGridSnap", kx::kCmdGridSnap},
    {"kxCmdLineweightDisplay", kx::kCmdLineweightDisplay},
    {"kxCmdObjectSnap", kx::kCmdObjectSnap},
    {"kxCmdPolar", kx::kCmdPolar},
    {"kxCmdOrtho", kx::kCmdOrtho},
    {"kxCmdSnapSettings", kx::kCmdSnapSettings},
};

// A typed name's constant: kxCmd, the first character, the rest in lower case (3DFACE: kxCmd3dface).
std::string CommandConstant(std::u16string_view typed)
{
    // LINE, for example, becomes kxCmdLine: the first character is kept as it is and the others
    // are lowered. The typed names have to be ASCII, because each character is narrowed to char
    // and std::tolower is defined only for values that fit an unsigned char.
    std::string name = "kxCmd";
    for (size_t i = 0; i < typed.size(); ++i)
        name += char(i == 0 ? typed[i] : std::tolower(typed[i]));
    return name;
}

// Compares in both directions, unlike the property test: a command added to the engine needs its
// constant in the header, and a constant in the header needs a command with the same number.
TEST(PublicIds, HeaderNamesTheWindowsCommandNumbers)
{
    const Numbers header = WithPrefix(HeaderNumbers("engine/api/kadrix_ids.h"), "kxCmd");
    // Starts from a copy of the fixed commands. The emplace calls below never replace an entry, so
    // where two sources give the same name, the one added first keeps its number.
    Numbers engine = kFixedCommands;
    for (const kx::KxBuiltInCommand& command : kx::BuiltInCommands())
        engine.emplace(CommandConstant(command.name), command.id);
    // The one-step commands whose typed names a window's own switch or an exported function holds.
    const std::map<std::string, std::string> renamed = {
        {"kxCmdGrid", "kxCmdGridSettings"},
        {"kxCmdPolar", "kxCmdPolarSettings"},
        {"kxCmdRegen", "kxCmdRegenerate"},
    };
    for (const kx::KxOneStepCommand& command : kx::OneStepCommands()) {
        // A typed name that turns into kxCmdGrid would meet the fixed command of that name and be
        // dropped by emplace. The map above sends it to kxCmdGridSettings, so both numbers stay in
        // the comparison; names not in that map are used as built.
        const std::string name = CommandConstant(command.name);
        engine.emplace(renamed.contains(name) ? renamed.at(name) : name, command.id);
    }
    // Maps are equal only when they hold the same names with the same numbers. An unreadable
    // header gives an empty map, which fails here too, so this test needs no separate check for
    // it.
    EXPECT_EQ(header, engine);
}

} // namespace public_ids_test
