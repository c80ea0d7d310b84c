// The power component's reference codes and power-procedure descriptions.

#include <gtest/gtest.h>

#include <voskplugincenter.h>
#include "logbuilder.h"
#include "testutil.h"

using testlog::Bytes;
using testlog::LogBuilder;
using testlog::SrcBuilder;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// The lines the power decoder adds to a primary reference code of the power
// component: those after the core's blank line that closes the hex words.
Lines powerLines(const SrcBuilder& i_src, char i_creator = 'E')
{
    // A log with one primary reference-code section of component 0x2700 and the given creator.
    Bytes l_log = LogBuilder().creator(i_creator).section("PS", 1, 0, 0x2700, i_src.build()).build();
    testutil::RunResult r = testutil::run({"-d", "-S"}, l_log);
    EXPECT_EQ(0, r.status) << r.err;
    // Only the body of the primary reference-code section is searched.
    Lines l_body = testutil::sectionBody(r.lines(), "Primary System Reference Code");
    // Takes the first 17 columns, so either hex-word heading matches whatever follows it; the
    // decoder's lines are those after the blank line that closes the heading. Without such a
    // heading, the result is empty.
    for (size_t i = 0; i < l_body.size(); ++i)
        if (l_body[i].compare(0, 17, "| Hex Words 6 - 9") == 0 || l_body[i].compare(0, 17, "| Hex Words 2 - 5") == 0)
            if (i + 1 < l_body.size() && l_body[i + 1] == testutil::blank())
                return Lines(l_body.begin() + static_cast<long>(i) + 2, l_body.end());
    return {};
}

// Word 2 yields Rack "10203" and Unit "04", word 3 the untranslated code, and words 6-9 user data
// 1-4; the count decides how many of them are on the wire.
SrcBuilder words(const char* i_code, uint8_t i_count)
{
    SrcBuilder l_src;
    l_src.refCode(i_code).wordCount(i_count).word(2, 0x01020304).word(3, 0x33333333).word(4, 0x44444444);
    l_src.word(5, 0x55555555).word(6, 0x66666666).word(7, 0x77777777).word(8, 0x88888888).word(9, 0x99999999);
    return l_src;
}

} // namespace

// Word count limits the lines: 2 gives Rack and Unit only, 3 adds the untranslated word, 6 adds
// one user data word, and 9 all four. For 11008720 and B7001111 the untranslated line is left out.
TEST(PowrSrc, WordsShownByCount)
{
    const Lines RACK = {line("Rack", "10203"), line("Unit", "04")};
    const Lines USER = {line("User Data 1", "66666666"), line("User Data 2", "77777777"),
                        line("User Data 3", "88888888"), line("User Data 4", "99999999")};
    auto with = [](Lines a, std::initializer_list<Lines> rest) {
        for (const Lines& r : rest)
            a.insert(a.end(), r.begin(), r.end());
        return a;
    };
    const Lines UNTRANSLATED = {line("Untranslated SRC", "33333333")};
    const struct
    {
        const char* code;
        uint8_t     count;
        Lines       lines;
    } l_cases[] = {
        {"11001F00", 9, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED, USER})},
        {"11008720", 9, with({line("Ref Code", "11008720")}, {RACK, USER})},
        {"B7001111", 9, with({line("Ref Code", "B7001111")}, {RACK, USER})},
        {"11001f00", 9, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED, USER})},
        {"11001F00", 5, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED})},
        {"11001F00", 6, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED, {USER[0]}})},
        {"11001F00", 8, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED, {USER[0], USER[1], USER[2]}})},
        {"11001F00", 3, with({line("Ref Code", "11001F00")}, {RACK, UNTRANSLATED})},
        {"11001F00", 2, with({line("Ref Code", "11001F00")}, {RACK})},
        {"11001F00", 1, {line("Ref Code", "11001F00")}},
        {"ZZZZ0000", 1, {line("Ref Code", "00000000")}},
        {"  1F00", 1, {line("Ref Code", "00001F00")}},
    };
    for (const auto& c : l_cases)
    {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.count));
        EXPECT_EQ(c.lines, powerLines(words(c.code, c.count)));
    }
}

// Rack and Unit come from word 2 alone: 0x01020304 gives "10203" and "04", 0x00001201 gives "0012"
// and "01", and all ones gives "FFFFFF" and "FF".
TEST(PowrSrc, RackAndUnitOfHexWordTwo)
{
    const struct
    {
        uint32_t word;
        Lines    lines;
    } l_cases[] = {
        {0x01020304, {line("Rack", "10203"), line("Unit", "04")}},
        {0x00001201, {line("Rack", "0012"), line("Unit", "01")}},
        {0xFFFFFFFF, {line("Rack", "FFFFFF"), line("Unit", "FF")}},
    };
    for (const auto& c : l_cases)
    {
        Lines l_lines = powerLines(SrcBuilder().refCode("11008720").wordCount(2).word(2, c.word));
        // Ref Code, Rack, Unit: with two words nothing else follows.
        ASSERT_EQ(3u, l_lines.size());
        EXPECT_EQ(c.lines, Lines(l_lines.begin() + 1, l_lines.end()));
    }
}

TEST(PowrSrc, OnlyLogsOfTheServiceProcessorAndXmlProperties)
{
    // A log from creator 'B' gets no power lines.
    EXPECT_EQ(Lines{}, powerLines(words("11001F00", 9), 'B'));

    testutil::TempDir l_dir;
    // The XML file is named after the log id, 0x77 giving 77.xml.
    Bytes l_log = LogBuilder().eid(0x77).section("PS", 1, 0, 0x2700, words("11001F00", 2).build()).build();
    ASSERT_EQ(0, testutil::run({"-d", "-X", "-o", l_dir.path()}, l_log).status);
    std::string l_xml = testutil::readFile(l_dir.file("77.xml"));
    // With two words the section closes right after rack and unit.
    EXPECT_NE(std::string::npos, l_xml.find("<Property name=\"refCode\" stringValue=\"11001F00\"/>\n"
                                            "<Property name=\"rack\" stringValue=\"10203\"/>\n"
                                            "<Property name=\"unit\" stringValue=\"04\"/>\n"
                                            "</PrimarySystemReferenceCode>"))
        << l_xml;
}

// Only the exact upper-case ids listed give a description; a lower-case form, a gap in the range,
// a short or long id, or an empty id return false and print nothing.
TEST(PowrProcedure, DescriptionsByExactId)
{
    const char* const l_ids[] = {"PWR1900", "PWR1902", "PWR1903", "PWR1904", "PWR1905", "PWR1906",
                                 "PWR1907", "PWR1908", "PWR1909", "PWR1911", "PWR1912", "PWR1915",
                                 "PWR1916", "PWR1917", "PWR1918", "PWR1920", "PWR2402"};
    for (const char* l_id : l_ids)
    {
        SCOPED_TRACE(l_id);
        testutil::TextCapture l_cap;
        EXPECT_TRUE(vosk::PluginCenter::Instance()->CallPwrPlugin(0x2700, l_cap.parser, l_id, VOSK_CID_SP));
        EXPECT_EQ(Lines{line("Description", std::string("Power service procedure ") + l_id + ".")}, l_cap.lines());
    }
    for (const char* l_id : {"pwr1906", "PWR1901", "PWR190", "PWR19066", ""})
    {
        SCOPED_TRACE(l_id);
        testutil::TextCapture l_cap;
        EXPECT_FALSE(vosk::PluginCenter::Instance()->CallPwrPlugin(0x2700, l_cap.parser, l_id, VOSK_CID_SP));
        EXPECT_EQ(Lines{}, l_cap.lines());
    }
}
