// Value tables and name lookups: section titles, component names by the
// log's creator, creator names and the table search.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <utilmem.h>
#include <voskCompMap.h>
#include <voskentry.h>
#include <vosktoolutils.h>
#include "testutil.h"

using testutil::divider;
using testutil::heading;
using testutil::line;
using testutil::TextCapture;
using Lines = std::vector<std::string>;

namespace
{

// Builds a log whose header carries only the given creator byte and reads it back through UtilMem
// into a new VoskEntry. Ownership passes to the caller, so a parser can be parented to the log and
// a component-name lookup can see which creator made it.
std::unique_ptr<VoskEntry> logOfCreator(char i_creator)
{
    testlog::Bytes l_bytes = testlog::LogBuilder().creator(i_creator).build();
    UtilMem l_m(l_bytes.data(), static_cast<uint32_t>(l_bytes.size()));
    auto l_entry = std::make_unique<VoskEntry>();
    l_entry->unflatten(l_m, true);
    return l_entry;
}

// Each PrintSectionHeader call writes a divider, the title and another divider, so three calls
// give nine lines. An ID with no title prints "Unknown - 0x" and four hex digits, as 0x4348 does.
TEST(CoreTables, SectionTitles)
{
    TextCapture l_cap;
    vosk::PrintSectionHeader(l_cap.parser, 0x5548);
    vosk::PrintSectionHeader(l_cap.parser, 0x4348);
    vosk::PrintSectionHeader(l_cap.parser, 0x4D54);
    EXPECT_EQ(l_cap.lines(), (Lines{divider(), heading("User Header"), divider(), divider(),
                                    heading("Unknown - 0x4348"), divider(), divider(),
                                    heading("Machine Type/Model & Serial Number"), divider()}));
}

TEST(CoreTables, ComponentNameDependsOnTheLogsCreator)
{
    // One lookup: the creator byte for the log, the label printed before the value, the component
    // ID and the exact value text expected.
    struct Case
    {
        char        creator;
        const char* label;
        comp_id_t   cid;
        std::string expected;
    };
    // For 'E', a named ID gives its name, and an unnamed one spells its two bytes as characters,
    // high byte first: 0x4142 gives "AB", 0x4100 gives "A", a zero high byte gives "" and 0x0000
    // prints "0x0000". For 'B' the label decides: 0x3100 is "qv-trace" after "Created by" but
    // "vosk" after "Log Committed by". 'H' falls back to four hex digits for 0x0000, and 'C'
    // prints four hex digits for both IDs shown.
    const Case l_cases[] = {
        {'E', "Created by", 0x2A00, "mirvc"},
        {'E', "Created by", 0x4142, "AB"},
        {'E', "Created by", 0x4100, "A"},
        {'E', "Created by", 0x0041, ""},
        {'E', "Created by", 0x0000, "0x0000"},
        {'E', "Log Committed by", 0x3100, "vosk"},
        {'W', "Created by", 0x2700, "powr"},
        {'B', "Created by", 0x0100, "vosk"},
        {'B', "Created by", 0x0E00, "eeprom"},
        {'B', "Created by", 0x3100, "qv-trace"},
        {'B', "Created by", 0x0000, "myname"},
        {'B', "Created by", 0x0042, ""},
        {'B', "Created by", 0x2600, "drosk"},
        {'B', "Log Committed by", 0x3100, "vosk"},
        {'B', "Log Committed by", 0x2600, "plask"},
        {'B', "Log Committed by", 0x0000, "0x0000"},
        {'H', "Created by", 0x4142, "AB"},
        {'H', "Created by", 0x0041, ""},
        {'H', "Created by", 0x0000, "0000"},
        {'C', "Created by", 0x1234, "1234"},
        {'C', "Created by", 0x00AB, "00AB"},
    };
    // Every case gets its own log and capture. setParent ties the parser to the log so
    // PrintCompName can read the creator, and the streamed creator and hex ID identify a failing
    // case.
    for (const Case& c : l_cases)
    {
        auto l_log = logOfCreator(c.creator);
        TextCapture l_cap;
        l_cap.parser.setParent(l_log.get());
        vosk::PrintCompName(l_cap.parser, c.label, c.cid);
        EXPECT_EQ(l_cap.lines(), (Lines{line(c.label, c.expected)})) << c.creator << " " << std::hex << c.cid;
    }
}

TEST(CoreTables, HostFirmwareComponentTableHoldsEveryKnownComponent)
{
    // Rows stand in ascending key order, among the keys the host firmware uses.
    std::vector<uint32_t> l_keys{0x0000};
    // The key list is ascending: 0x0000, then the 39 keys 0x0100 through 0x2700 in steps of
    // 0x0100, then five higher keys, 45 in all.
    for (uint32_t k = 0x0100; k <= 0x2700; k += 0x0100)
        l_keys.push_back(k);
    for (uint32_t k : {0x2A00, 0x3100, 0x3200, 0xE500, 0xFD00})
        l_keys.push_back(k);
    // l_next only moves forward. A row whose key is missing from the list, or that comes before
    // the previous row's key, therefore runs l_next to the end and fails EXPECT_LT.
    size_t l_next = 0;
    for (int i = 0; i < vosk::CompQVTableSz; ++i)
    {
        while (l_next < l_keys.size() && l_keys[l_next] != vosk::CompQVTable[i].iv_Key)
            ++l_next;
        EXPECT_LT(l_next, l_keys.size()) << std::hex << vosk::CompQVTable[i].iv_Key;
        EXPECT_GT(strlen(vosk::CompQVTable[i].iv_Val), 0u);
    }
    // A host-firmware component without a name takes the two-character fallback.
    EXPECT_STREQ(vosk::LookupCompName(0x4B00, 0x42), "K");
    struct Case
    {
        comp_id_t   cid;
        uint32_t    table;
        const char* name;
    };
    // The second argument selects the table searched; 0xE500 resolves to "nuvf" under both 0x42
    // and 0.
    const Case l_named[] = {
        {0x0300, 0x42, "brixo"}, {0x0500, 0x42, "initservice"}, {0x0700, 0x42, "i2c"},   {0x0900, 0x42, "tolk"},
        {0x0A00, 0x42, "tulv"},  {0x1100, 0x42, "mbox"},        {0x1A00, 0x42, "runtime"}, {0x1D00, 0x42, "vpd"},
        {0x1E00, 0x42, "secure"}, {0xE500, 0x42, "nuvf"},       {0x2600, 0, "plask"},    {0x2700, 0, "powr"},
        {0x2A00, 0, "mirvc"},    {0x3100, 0, "vosk"},           {0xE500, 0, "nuvf"},
    };
    for (const Case& c : l_named)
        EXPECT_STREQ(vosk::LookupCompName(c.cid, c.table), c.name) << std::hex << c.cid;
}

TEST(CoreTables, CreatorAndOtherLookups)
{
    TextCapture l_cap;
    // An unknown creator subsystem or scope prints "Unknown - 0x" with eight hex digits, as 0x5A
    // and 9 show.
    vosk::PrintCreatorSubSystem(l_cap.parser, 0x42);
    vosk::PrintCreatorSubSystem(l_cap.parser, 0x50);
    vosk::PrintCreatorSubSystem(l_cap.parser, 0x5A);
    vosk::PrintScope(l_cap.parser, 3);
    vosk::PrintScope(l_cap.parser, 9);
    EXPECT_EQ(l_cap.lines(), (Lines{line("Creator Subsystem", "Kestle"), line("Creator Subsystem", "TessarNV"),
                                    line("Creator Subsystem", "Unknown - 0x0000005A"),
                                    line("Event Scope", "Single Platform"),
                                    line("Event Scope", "Unknown - 0x00000009")}));

    // The expectations require case to be ignored and a match without the whole text on either
    // side: "PLAS" finds 0x2600, "powrx" finds 0x2700, and no match gives 0.
    EXPECT_EQ(vosk::LookupCompId("PLAS"), 0x2600);
    EXPECT_EQ(vosk::LookupCompId("powrx"), 0x2700);
    EXPECT_EQ(vosk::LookupCompId("zzzz"), 0);
    // Unknown states and severities print "Unknown - 0x" followed by two hex digits of the value.
    EXPECT_STREQ(vosk::LookupState(0x43), "Committed");
    EXPECT_STREQ(vosk::LookupState(0x41), "Unknown - 0x41");
    EXPECT_STREQ(vosk::LookupSeverity(0x1040), "Unrecoverable Error");
    EXPECT_STREQ(vosk::LookupSeverity(0x99), "Unknown - 0x99");
    EXPECT_EQ(vosk::LoadPluginSymbol(static_cast<voskCreator>('B'), 0x0100, "x"), nullptr);
}

TEST(CoreTables, SearchTakesTheFirstMatchingRow)
{
    // TableLookup returns the first matching row in order. Plain items match on equal keys, so the
    // duplicate key 5 gives "first". Flag items match when key and row share a bit: 0x01 hits 0x03
    // ("three") before 0x01 ("one"), and 0x04 hits 0x0C ("c"). A zero key or a row count of 0
    // gives nullptr.
    const vosk::HashItem<> l_items[] = {{5, "first"}, {7, "seven"}, {5, "second"}};
    const vosk::HashFlagItem<> l_flags[] = {{0x0C, "c"}, {0x03, "three"}, {0x01, "one"}};
    EXPECT_STREQ(vosk::TableLookup(5u, l_items, 3)->iv_Val, "first");
    EXPECT_EQ(vosk::TableLookup(6u, l_items, 3), nullptr);
    EXPECT_EQ(vosk::TableLookup(5u, l_items, 0), nullptr);
    EXPECT_STREQ(vosk::TableLookup(0x01u, l_flags, 3)->iv_Val, "three");
    EXPECT_STREQ(vosk::TableLookup(0x04u, l_flags, 3)->iv_Val, "c");
    EXPECT_EQ(vosk::TableLookup(0x10u, l_flags, 3), nullptr);
    EXPECT_EQ(vosk::TableLookup(0u, l_flags, 3), nullptr);
    // TableSize yields the array's element count, 3 here.
    EXPECT_EQ(vosk::TableSize(l_items), 3);
}

} // namespace
