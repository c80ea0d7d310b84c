// Entity paths and target records of the error-log component.

#include <gtest/gtest.h>

#include <cstring>
#include <voskudtarget.h>
#include "udparsetest.h"

using testlog::Buf;
using testlog::Bytes;
using testutil::line;
using Lines = std::vector<std::string>;

namespace
{

// Each case parses a copy of the bytes into a text buffer. The returned pointer must sit just past
// the last path byte, so a parser that reads one byte too few or too many fails even when its text
// matches.
TEST(UdEntityPath, TextAndLength)
{
    // One row per path, holding the encoded bytes and the exact text the parser must produce. The
    // rows with "UKNOWN", "NA" and "Unknown:" pin how values without a name print, spelling
    // included.
    struct Case
    {
        Bytes       path;
        std::string text;
    } l_cases[] = {
        {{0x23, 0x01, 0x00, 0x02, 0x00, 0x05, 0x01}, "Physical:/Sys0/Node0/Proc1"},
        {{0x10}, "Logical:"},
        {{0x30}, "Device:"},
        {{0x41, 0x35, 0x02}, "Power:/FAN2"},
        {{0x50}, "Unknown:"},
        {{0xF0}, "Unknown:"},
        {{0x01, 0x00, 0x00}, "Unknown:/NA0"},
        {{0x21, 0x0C, 0x03}, "Physical:/UKNOWN3"},
        {{0x22, 0x29, 0x00, 0x49, 0x01}, "Physical:/UKNOWN0/UKNOWN1"},
        {{0x22, 0x48, 0x07, 0x04, 0xFF}, "Physical:/LAST_IN_RANGE7/Membuf255"},
        {{0x12, 0x3E, 0x10, 0x07, 0x0A}, "Logical:/GPIO_EXPANDER16/Core10"},
    };
    for (const Case& c : l_cases)
    {
        // Exactly the path's bytes and exactly the longest text's room, so
        // that a read or write past either is caught.
        std::vector<uint8_t> l_path(c.path);
        // Filling with 'x' rather than zeros means a zero already in the buffer cannot stand in
        // for a terminator the parser forgot to write.
        std::vector<char> l_text(ERRORLOG::VOSKUD_ENTITY_PATH_TEXT_SIZE, 'x');
        const uint8_t* l_end = ERRORLOG::voskud_parse_entity_path(l_path.data(), l_text.data());
        EXPECT_EQ(c.text, l_text.data());
        // The case's text is streamed as the failure message, so a wrong end pointer names the
        // path it came from.
        EXPECT_EQ(l_path.data() + l_path.size(), l_end) << c.text;
    }
}

// One header byte and 15 two-byte elements give 1 + 15 × 2 = 31 bytes, which is where the returned
// pointer must land. The text is "Physical:" (9 characters) plus 15 copies of
// "/POWER_SEQUENCER255" (19 each): 9 + 285 = 294 characters. The case checks that
// VOSKUD_ENTITY_PATH_TEXT_SIZE holds all of them.
TEST(UdEntityPath, LongestPathPrintsWhole)
{
    Buf l_path;
    l_path.u8(0x2F);
    std::string l_expected = "Physical:";
    for (int i = 0; i < 15; ++i)
    {
        l_path.u8(63).u8(255);
        l_expected += "/POWER_SEQUENCER255";
    }
    std::vector<uint8_t> l_bytes(l_path.data());
    // std::vector<char>(n) zero-fills, unlike the 'x' fill of the table test.
    std::vector<char> l_text(ERRORLOG::VOSKUD_ENTITY_PATH_TEXT_SIZE);
    EXPECT_EQ(l_bytes.data() + 31, ERRORLOG::voskud_parse_entity_path(l_bytes.data(), l_text.data()));
    EXPECT_EQ(294u, strlen(l_text.data()));
    EXPECT_EQ(l_expected, l_text.data());
}

// The seven path bytes that TextAndLength prints as "Physical:/Sys0/Node0/Proc1". They are reused
// so the target cases can expect the same text.
const Bytes g_physPath = {0x23, 0x01, 0x00, 0x02, 0x00, 0x05, 0x01};

// A target: HUID, class, type, model, then the two slots as given.
Bytes target(uint32_t i_huid, uint32_t i_class, uint32_t i_type, uint32_t i_model, const Bytes& i_slots)
{
    // Four 32-bit words make a fixed 16-byte head before the slots, and the truncation cases count
    // their cut offsets from it.
    return Buf().u32(i_huid).u32(i_class).u32(i_type).u32(i_model).bytes(i_slots);
}

Bytes label(const std::string& i_text)
{
    // A label record is 28 bytes: the 4-byte 0xEEEEEEEE marker and the text in a 24-byte field, so
    // a 24-character name leaves no room for a terminator.
    return Buf().u32(0xEEEEEEEE).fixed(i_text, 24);
}

Lines targetLines(const std::string& i_label, const std::string& i_huid, const std::string& i_class,
                  const std::string& i_type, const std::string& i_model)
{
    // The first line carries the label and the HUID as eight hex digits. The three attribute lines
    // follow in the order class, type, model, with their labels indented by two spaces.
    return {line(i_label, "HUID = 0x" + i_huid), line("  ATTR_CLASS", i_class), line("  ATTR_TYPE", i_type),
            line("  ATTR_MODEL", i_model)};
}

// Two zero words in the slot positions; the expectations show that they add no attribute line.
const Bytes g_noSlots = Buf().u32(0).u32(0);
// The text printed for a record that is only the word 0xFFFFFFFF.
const std::string g_sentinel = "MASTER_PROCESSOR_CHIP_TARGET_SENTINEL";

TEST(UdTarget, Records)
{
    // The head (16 bytes), a marker (4), the path (7) and a closing zero word (4) make 31 bytes,
    // so the sentinel appended in "target with path" starts at the odd offset 31.
    Bytes l_vindra = target(0x00050000, 3, 5, 20, Buf().u32(0x0F7ABB7C).bytes(g_physPath).u32(0));
    Lines l_vindraLines = udtest::join({targetLines("Target", "00050000", "CLASS_CHIP", "TYPE_PROC", "MODEL_VINDRA"),
                                        {line("  ATTR_PHYS_PATH", "Physical:/Sys0/Node0/Proc1")}});
    // A label names every target after it, not just the next one. A 24-character label keeps 23
    // characters. Values with no row print as UNKNOWN_*, and a repeated attribute prints once per
    // occurrence, without merging.
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"empty", {}, {}},
        {"sentinel", {0xFF, 0xFF, 0xFF, 0xFF}, {line("Target", g_sentinel)}},
        // The item after the target starts at an odd offset.
        {"target with path", testlog::concat({l_vindra, {0xFF, 0xFF, 0xFF, 0xFF}}),
         udtest::join({l_vindraLines, {line("Target", g_sentinel)}})},
        {"label names the targets after it",
         testlog::concat({label("Memory"), target(1, 0, 0, 0, g_noSlots), target(2, 0, 0, 0, g_noSlots),
                          {0xFF, 0xFF, 0xFF, 0xFF}}),
         udtest::join({targetLines("Memory", "00000001", "CLASS_NA", "TYPE_NA", "MODEL_NA"),
                       targetLines("Memory", "00000002", "CLASS_NA", "TYPE_NA", "MODEL_NA"),
                       {line("Target", g_sentinel)}})},
        {"label of 24 characters keeps 23",
         testlog::concat({label("ABCDEFGHIJKLMNOPQRSTUVWX"), target(1, 11, 1, 16, g_noSlots)}),
         targetLines("ABCDEFGHIJKLMNOPQRSTUVW", "00000001", "CLASS_MAX", "TYPE_SYS", "MODEL_RESERVED")},
        {"names without a row", target(0xABCDEF01, 12, 12, 22, g_noSlots),
         targetLines("Target", "ABCDEF01", "UNKNOWN_CLASS", "UNKNOWN_TYPE", "UNKNOWN_MODEL")},
        {"type and model names",
         testlog::concat({target(3, 7, 41, 147, g_noSlots), target(4, 10, 73, 0x93000000, g_noSlots),
                          target(5, 1, 19, 48, g_noSlots), target(6, 2, 62, 145, g_noSlots)}),
         udtest::join({targetLines("Target", "00000003", "CLASS_LOGICAL_CARD", "UNKNOWN_TYPE", "MODEL_AST2500"),
                       targetLines("Target", "00000004", "CLASS_SP", "UNKNOWN_TYPE", "UNKNOWN_MODEL"),
                       targetLines("Target", "00000005", "CLASS_CARD", "TYPE_MIRV", "MODEL_GRIVOK"),
                       targetLines("Target", "00000006", "CLASS_ENC", "TYPE_GPIO_EXPANDER", "MODEL_CECTPM")})},
        {"affinity then physical path",
         target(7, 4, 4, 0, Buf().u32(0x0B5AFCD7).bytes({0x11, 0x05, 0x02}).u32(0x0F7ABB7C).bytes({0x20})),
         udtest::join({targetLines("Target", "00000007", "CLASS_UNIT", "TYPE_MEMBUF", "MODEL_NA"),
                       {line("  ATTR_AFFINITY_PATH", "Logical:/Proc2"), line("  ATTR_PHYS_PATH", "Physical:")}})},
        {"two physical paths",
         target(8, 5, 72, 0, Buf().u32(0x0F7ABB7C).bytes({0x20}).u32(0x0F7ABB7C).bytes({0x21, 0x01, 0x00})),
         udtest::join({targetLines("Target", "00000008", "CLASS_DEV", "TYPE_LAST_IN_RANGE", "MODEL_NA"),
                       {line("  ATTR_PHYS_PATH", "Physical:"), line("  ATTR_PHYS_PATH", "Physical:/Sys0")}})},
    };
    // Each case runs its whole buffer through the target parser and compares every printed line;
    // the empty buffer must print nothing at all.
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserTarget>(c.data)) << c.name;
}

// Cut records end the parse in an orderly way; what was printed stays.
TEST(UdTarget, TruncatedRecords)
{
    // l_full lays out as the head at 0–15, the first marker at 16–19, the first path at 20–26, the
    // second marker at 27–30 and the second path at 31–37, 38 bytes in all. The cuts in the table
    // fall on or inside these spans.
    Bytes l_full =
        target(0x00050000, 3, 5, 20, Buf().u32(0x0F7ABB7C).bytes(g_physPath).u32(0x0B5AFCD7).bytes(g_physPath));
    Lines l_four = targetLines("Target", "00050000", "CLASS_CHIP", "TYPE_PROC", "MODEL_VINDRA");
    Lines l_five = udtest::join({l_four, {line("  ATTR_PHYS_PATH", "Physical:/Sys0/Node0/Proc1")}});
    // Keeps the first i_len bytes; i_len must not exceed the input's size.
    auto l_cut = [](const Bytes& i_bytes, size_t i_len) { return Bytes(i_bytes.begin(), i_bytes.begin() + i_len); };

    // A path of 15 elements whose data end after 10 of them.
    Bytes l_longPath = target(9, 3, 5, 20, Buf().u32(0x0F7ABB7C).u8(0x2F).fill(20, 0x01));

    // A cut below 16 bytes prints nothing, because the head is incomplete. From 16 bytes on, the
    // four head lines stay. The path line appears only once all 7 path bytes are present (a cut at
    // 27), so a cut one byte into the second path (32) adds nothing.
    struct Case
    {
        const char* name;
        Bytes       data;
        Lines       lines;
    } l_cases[] = {
        {"1 to 3 bytes after a sentinel", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x01, 0x02}, {line("Target", g_sentinel)}},
        {"4 to 15 bytes of a target", l_cut(l_full, 15), {}},
        {"4 bytes of a target", l_cut(l_full, 4), {}},
        {"label cut short", l_cut(label("Name"), 27), {}},
        {"label cut short keeps the label",
         testlog::concat(
             {label("Name"), target(1, 0, 0, 0, g_noSlots), l_cut(label("Other"), 20), {0xFF, 0xFF, 0xFF, 0xFF}}),
         targetLines("Name", "00000001", "CLASS_NA", "TYPE_NA", "MODEL_NA")},
        {"data end after the model", l_cut(l_full, 16), l_four},
        {"data end inside the first marker", l_cut(l_full, 18), l_four},
        {"data end after the first marker", l_cut(l_full, 20), l_four},
        {"data end inside the first path", l_cut(l_full, 26), l_four},
        {"data end after the first path", l_cut(l_full, 27), l_five},
        {"data end inside the second path", l_cut(l_full, 32), l_five},
        {"path announces more elements than the data hold", l_longPath,
         targetLines("Target", "00000009", "CLASS_CHIP", "TYPE_PROC", "MODEL_VINDRA")},
    };
    // In "label cut short keeps the label", 20 of the 28 label bytes plus the 4 sentinel bytes
    // leave only 24 bytes. The parse stops there, so no sentinel line is printed. In the first
    // case, three trailing bytes are fewer than a 4-byte word and print nothing.
    for (const Case& c : l_cases)
        EXPECT_EQ(c.lines, udtest::textLines<ERRORLOG::VoskUserDetailsParserTarget>(c.data)) << c.name;
}

// The expected XML lower-cases the label ("Proc" becomes "proc") and strips the underscores and
// leading spaces from the attribute names. The HUID is given as numericValue and every other value
// as stringValue.
TEST(UdTarget, Xml)
{
    Bytes l_data = testlog::concat({label("Proc"),
                                    target(0x00050000, 3, 5, 20, Buf().u32(0x0F7ABB7C).bytes(g_physPath).u32(0)),
                                    {0xFF, 0xFF, 0xFF, 0xFF}});
    Lines l_expected = {
        "<Property name=\"proc\" numericValue=\"HUID = 0x00050000\"/>",
        "<Property name=\"ATTRCLASS\" stringValue=\"CLASS_CHIP\"/>",
        "<Property name=\"ATTRTYPE\" stringValue=\"TYPE_PROC\"/>",
        "<Property name=\"ATTRMODEL\" stringValue=\"MODEL_VINDRA\"/>",
        "<Property name=\"ATTRPHYSPATH\" stringValue=\"Physical:/Sys0/Node0/Proc1\"/>",
        "<Property name=\"target\" stringValue=\"MASTER_PROCESSOR_CHIP_TARGET_SENTINEL\"/>",
    };
    EXPECT_EQ(l_expected, udtest::xmlLines<ERRORLOG::VoskUserDetailsParserTarget>(l_data));
}

} // namespace
