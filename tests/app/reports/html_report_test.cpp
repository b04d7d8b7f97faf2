// Reports written from templates: heads and sections copied by their markers, tags filled once with
// escaped values, the report saved in UTF-8 beside an older one and handed to the desktop opener.
#include "app/reports/html_report.h"
#include "scratch_folder.h"

#include "platform/core/default_program.h"
#include "platform/core/service_slot.h"
#include "platform/core/utf.h"

#include <gtest/gtest.h>

namespace html_report_test {

// Stands in for the desktop opener and notes the paths it is given, so no program is started by
// the tests.
class RecordingOpener : public platform::FileOpener {
public:
    void Open(const std::u16string& file) override { opened.push_back(file); }
    std::vector<std::u16string> opened;
};

class HtmlReportTest : public ::testing::Test {
protected:
    // The template is always written to the same model.html, so a second call in a test replaces
    // the first one's file. Reports go to "out" in the scratch folder.
    cHTML Report(std::string_view templateBytes)
    {
        scratch.Write("model.html", templateBytes);
        return cHTML(scratch.WidePath("model.html"), scratch.WidePath("out"));
    }
    ScratchFolder scratch;
};

TEST_F(HtmlReportTest, HeadsAndSectionsFollowTheirMarkerLines)
{
    // The lines end in CRLF, LF and a lone CR on purpose; all come out as LF.
    cHTML report = Report("one\r\ntwo\nbefore <SECTION1> after\rfour\nfive\nsix\n</SECTION1>end\n"
                          "<S2>x</S2>\n</S3>\n<S3>\n</S3>\n");
    EXPECT_TRUE(report.CopyUntilSection(u"SECTION1"));
    EXPECT_EQ(report.Text(), u"one\ntwo\n");
    // Whole lines are copied, markers included, with the text before the start marker and after
    // the end marker.
    EXPECT_TRUE(report.CopySection(u"SECTION1"));
    EXPECT_EQ(report.Text(), u"one\ntwo\nbefore <SECTION1> after\nfour\nfive\nsix\n</SECTION1>end\n");

    cHTML others = Report("a\n<S2>x</S2>\n</S3>\n<S3>\n</S3>\n");
    EXPECT_TRUE(others.CopySection(u"S2"));
    EXPECT_EQ(others.Text(), u"<S2>x</S2>\n") << "one line may start and end a section";
    EXPECT_FALSE(others.CopySection(u"S3")) << "an end marker above the start stops the copy at once";
    EXPECT_FALSE(others.CopySection(u"s2")) << "markers keep their case";
    // The result is false, yet the whole template has been added, as the text below shows. The
    // failed S3 and s2 copies added nothing.
    EXPECT_FALSE(others.CopyUntilSection(u"S9"));
    EXPECT_EQ(others.Text(), u"<S2>x</S2>\na\n<S2>x</S2>\n</S3>\n<S3>\n</S3>\n")
        << "a head without its section is the whole template";
}

TEST_F(HtmlReportTest, TagsAreFilledOnceWithEscapedValues)
{
    cHTML report = Report("<h1>{T}</h1><p>{T} {T}</p>\n<R>\n<td>{V}</td>\n</R>\n");
    report.CopyUntilSection(u"R");
    // The value itself contains {V}, which must not be taken for a tag when V is filled later.
    EXPECT_TRUE(report.ReplaceTag(u"T", u"Chemin {V} <b>&\"é É"));
    EXPECT_FALSE(report.ReplaceTag(u"T", u"again")) << "a filled tag is gone";
    // Each pass copies the section afresh and fills it before the next copy, so both copies can
    // use the same tag with different values.
    for (const char16_t* value : {u"ligne 1\r\nligne 2", u"a\n\nb\n"}) {
        report.CopySection(u"R");
        EXPECT_TRUE(report.ReplaceTag(u"V", value));
    }
    const std::u16string title = u"Chemin {V} &lt;b&gt;&amp;&quot;&eacute; É";
    EXPECT_EQ(report.Text(),
              u"<h1>" + title + u"</h1><p>" + title + u" " + title +
                  u"</p>\n<R>\n<td>ligne 1<BR>ligne 2</td>\n</R>\n<R>\n<td>a<BR><BR>b</td>\n</R>\n")
        << "each copy has its own value and a tag typed in a value stays as typed";
    const std::u16string before = report.Text();
    EXPECT_FALSE(report.ReplaceTag(u"absent", u"x"));
    EXPECT_EQ(report.Text(), before);

    cHTML files = Report("<img src=\"{P}\">{Q}\n");
    files.CopyUntilSection(u"none");
    // Keeps what follows the last separator, backslash or slash. Quotes and ampersands are
    // escaped, but é stays as it is, unlike in ReplaceTag.
    EXPECT_TRUE(files.ReplaceTagWithFileName(u"P", u"C:\\photos\\vue \"1\"&é.jpg"));
    EXPECT_TRUE(files.ReplaceTagWithFileName(u"Q", u"/home/u/plan.jpg"));
    EXPECT_EQ(files.Text(), u"<img src=\"vue &quot;1&quot;&amp;é.jpg\">plan.jpg\n");
}

TEST_F(HtmlReportTest, TextConversions)
{
    // CRLF counts as one break and a single break at the very end is dropped, so "a\n" gives "a"
    // and "\n\n" gives one <BR>.
    const std::pair<const char16_t*, const char16_t*> breaks[] = {
        {u"", u""},
        {u"a", u"a"},
        {u"a\r\nb", u"a<BR>b"},
        {u"a\rb\nc", u"a<BR>b<BR>c"},
        {u"a\n\nb", u"a<BR><BR>b"},
        {u"a\n", u"a"},
        {u"\n\n", u"<BR>"},
    };
    for (const auto& [text, expected] : breaks)
        EXPECT_EQ(HtmlLineBreaksToBR(text), expected) << platform::Utf16ToUtf8(text);
    // Only the lower-case accented letters listed here are turned into entities; capitals and œ
    // pass through unchanged.
    EXPECT_EQ(HtmlAccentsToEntities(u"àâäèéêëîïôöùûüç ÀÉÇ œ"),
              u"&agrave;&acirc;&auml;&egrave;&eacute;&ecirc;&euml;&icirc;&iuml;&ocirc;&ouml;&ugrave;&ucirc;&uuml;"
              u"&ccedil; ÀÉÇ œ");
    EXPECT_EQ(HtmlEscape(u"a<b>&'\"c"), u"a&lt;b&gt;&amp;&#39;&quot;c");
}

TEST_F(HtmlReportTest, TheReportIsWrittenInUtf8OverAnOlderOneAndHandedToTheOpener)
{
    RecordingOpener opener;
    platform::ScopedService<RecordingOpener> installed(opener);
    // A UTF-8 template and an older Windows-1252 one both keep every character.
    cHTML report = Report("<p>Łódź – {N}</p>\n");
    report.CopyUntilSection(u"X");
    report.ReplaceTag(u"N", u"日本 Ωmega ŷ");
    // Longer than the new report, so a save that did not cut the old file short would leave its
    // end visible.
    scratch.Write("out/Plan 1.HTM", "an older, much longer report that must not leave a tail behind");
    const std::u16string name = u"C:\\Dossiers\\Plan 1.html";
    // Only the base name of the drawing's path is used: the Windows folder is dropped and .html
    // becomes .HTM.
    EXPECT_EQ(report.ReportPath(name), scratch.WidePath("out") + u"/Plan 1.HTM");
    ASSERT_TRUE(report.Save(name));
    EXPECT_EQ(scratch.Read("out/Plan 1.HTM"), "\xEF\xBB\xBF<p>Łódź – 日本 Ωmega ŷ</p>\n");
    report.Open(name);
    EXPECT_EQ(opener.opened, std::vector<std::u16string>{report.ReportPath(name)});

    // The bytes E9 and 80 are not valid UTF-8 here, so the text has to be read as Windows-1252,
    // giving é and €.
    scratch.Write("ansi.html", "<p>caf\xE9 \x80</p>\n");
    // The folder is given with a closing slash this time, and the path below must not end up with
    // two.
    cHTML ansi(scratch.WidePath("ansi.html"), scratch.WidePath("out") + u"/");
    ansi.CopyUntilSection(u"X");
    EXPECT_EQ(ansi.Text(), u"<p>café €</p>\n");
    EXPECT_EQ(ansi.ReportPath(u"rapport"), scratch.WidePath("out") + u"/rapport.HTM") << "the extension is added";
}

TEST_F(HtmlReportTest, AMissingTemplateGivesAnEmptyReport)
{
    cHTML report(scratch.WidePath("absent.html"), scratch.WidePath("new") + u"/");
    EXPECT_EQ(report.TemplateFile(), u"");
    EXPECT_FALSE(report.CopyUntilSection(u"SECTION1"));
    EXPECT_FALSE(report.CopySection(u"SECTION1"));
    EXPECT_FALSE(report.ReplaceTag(u"T", u"v"));
    ASSERT_TRUE(report.Save(u"vide"));
    EXPECT_EQ(scratch.Read("new/vide.HTM"), "\xEF\xBB\xBF") << "the output folder is made and the report empty";

    // Unlike "new" above, the parent folders are absent too, and Save does not make a whole chain
    // of them.
    cHTML unwritable(scratch.WidePath("absent.html"), scratch.WidePath("no/such/folder"));
    EXPECT_FALSE(unwritable.Save(u"x")) << "a report that cannot be written says so";
}

} // namespace html_report_test
