/*
 * Renders the target section as text. A loop reads 32-bit item words: a sentinel word prints the
 * master-processor line, a label tag swaps the label used for later targets, and any other word is
 * a HUID followed by class, type, model and two path slots. Values become names through the lookup
 * tables. voskudTakeEntityPath checks that a whole entity path is present before
 * voskud_parse_entity_path renders it. An item cut short by the end of the data ends the parse.
 */
#include <voskudtarget.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <voskudfields.h>

namespace ERRORLOG
{

namespace
{

// Indexed by the high nibble of an entity path's header byte.
const vosk::HashItem<> g_pathTypes[] = {
    {1, "Logical:"},
    {2, "Physical:"},
    {3, "Device:"},
    {4, "Power:"},
};
const char* const PATH_TYPE_UNKNOWN = "Unknown:";

// Element names by target type; the target type names are formed from them.
const vosk::HashItem<> g_elementNames[] = {
    {0, "/NA"},
    {1, "/Sys"},
    {2, "/Node"},
    {3, "/DIMM"},
    {4, "/Membuf"},
    {5, "/Proc"},
    {6, "/EX"},
    {7, "/Core"},
    {8, "/L2"},
    {9, "/L3"},
    {10, "/L4"},
    {11, "/MCS"},
    {13, "/MBA"},
    {14, "/XBUS"},
    {15, "/ABUS"},
    {16, "/PCI"},
    {17, "/DPSS"},
    {18, "/APSS"},
    {19, "/MIRV"},
    {20, "/PSI"},
    {21, "/ZORV"},
    {22, "/FARSK"},
    {23, "/OSC"},
    {24, "/TODCLK"},
    {25, "/CONTROL_NODE"},
    {26, "/OSCREFCLK"},
    {27, "/OSCPCICLK"},
    {28, "/REFCLKENDPT"},
    {29, "/PCICLKENDPT"},
    {30, "/NX"},
    {31, "/YLMET"},
    {32, "/PCIESWITCH"},
    {33, "/CAPP"},
    {34, "/TULV"},
    {35, "/EQ"},
    {36, "/MCA"},
    {37, "/MCBIST"},
    {38, "/MI"},
    {39, "/DMI"},
    {40, "/OBUS"},
    {42, "/QUELL"},
    {43, "/ZUVO"},
    {44, "/PERV"},
    {45, "/PEC"},
    {46, "/PHB"},
    {47, "/SYSREFCLKENDPT"},
    {48, "/MFREFCLKENDPT"},
    {49, "/TPM"},
    {50, "/SP"},
    {51, "/UART"},
    {52, "/PS"},
    {53, "/FAN"},
    {54, "/VRM"},
    {55, "/USB"},
    {56, "/ETH"},
    {57, "/PANEL"},
    {58, "/BMC"},
    {59, "/FLASH"},
    {60, "/SEEPROM"},
    {61, "/TMP"},
    {62, "/GPIO_EXPANDER"},
    {63, "/POWER_SEQUENCER"},
    {64, "/RTC"},
    {65, "/FANCTLR"},
    {66, "/OBUS_BRICK"},
    {67, "/NPU"},
    {68, "/MC"},
    {69, "/TEST_FAIL"},
    {70, "/MFREFCLK"},
    {71, "/SMPGROUP"},
    {72, "/LAST_IN_RANGE"},
};
// This is the element text for a type byte without a row, such as 12 or 41; for such a type,
// targetTypeName returns TYPE_UNKNOWN instead.
const char* const ELEMENT_UNKNOWN = "/UKNOWN";
const char* const TYPE_UNKNOWN = "UNKNOWN_TYPE";

const vosk::HashItem<> g_classNames[] = {
    {0, "CLASS_NA"},   {1, "CLASS_CARD"},         {2, "CLASS_ENC"},     {3, "CLASS_CHIP"},
    {4, "CLASS_UNIT"}, {5, "CLASS_DEV"},          {6, "CLASS_SYS"},     {7, "CLASS_LOGICAL_CARD"},
    {8, "CLASS_BATTERY"}, {9, "CLASS_LED"},       {10, "CLASS_SP"},     {11, "CLASS_MAX"},
};
const char* const CLASS_UNKNOWN = "UNKNOWN_CLASS";

const vosk::HashItem<> g_modelNames[] = {
    {0, "MODEL_NA"},         {16, "MODEL_RESERVED"}, {17, "MODEL_KELBOR"}, {18, "MODEL_TUVASH"},
    {19, "MODEL_DRIMEL"},    {20, "MODEL_VINDRA"},   {21, "MODEL_OSTREL"}, {48, "MODEL_GRIVOK"},
    {80, "MODEL_JEDEC"},     {81, "MODEL_PELMO"},    {112, "MODEL_TESSAR8"}, {144, "MODEL_TESSAR9"},
    {145, "MODEL_CECTPM"},   {146, "MODEL_BMC"},     {147, "MODEL_AST2500"},
};
const char* const MODEL_UNKNOWN = "UNKNOWN_MODEL";

// Item words of a target section.
constexpr uint32_t TARGET_SENTINEL = 0xFFFFFFFF;
// A label item is this tag followed by a 24-byte text field, of which at most 23 characters are
// kept.
constexpr uint32_t LABEL_TAG = 0xEEEEEEEE;
constexpr uint32_t LABEL_TEXT_SIZE = 24;
constexpr size_t LABEL_MAX_CHARS = 23;
// HUID, class, type and model.
constexpr uint32_t TARGET_FIXED_SIZE = 16;
// Every target ends with two slots, each starting with a 4-byte marker. Only the two markers below
// are followed by an entity path.
constexpr int TARGET_SLOTS = 2;
constexpr uint32_t ATTR_PHYS_PATH_MARKER = 0x0F7ABB7C;
constexpr uint32_t ATTR_AFFINITY_PATH_MARKER = 0x0B5AFCD7;

// Each couples a name table with the text that voskudName prints for a value that has no row.
const VoskUdNames g_pathType = voskudNames(g_pathTypes, PATH_TYPE_UNKNOWN);
const VoskUdNames g_element = voskudNames(g_elementNames, ELEMENT_UNKNOWN);
const VoskUdNames g_class = voskudNames(g_classNames, CLASS_UNKNOWN);
const VoskUdNames g_model = voskudNames(g_modelNames, MODEL_UNKNOWN);

// "TYPE_" and the element name without its slash, in upper case.
std::string targetTypeName(uint32_t i_type)
{
    // Type 5 finds /Proc; the code skips its slash and upper-cases the rest, giving TYPE_PROC.
    // Type 0 gives TYPE_NA.
    const vosk::HashItem<>* l_row = vosk::TableLookup(i_type, g_elementNames, vosk::TableSize(g_elementNames));
    if (!l_row)
        return TYPE_UNKNOWN;
    std::string l_name = "TYPE_";
    for (const char* p = l_row->iv_Val + 1; *p; ++p)
        l_name += static_cast<char>(toupper(static_cast<unsigned char>(*p)));
    return l_name;
}

} // namespace

const uint8_t* voskud_parse_entity_path(const uint8_t* i_ptr, char* o_ptr)
{
    // The high nibble selects the path type. The low nibble gives 0 to 15 elements of two bytes
    // each: a type byte, then an instance number.
    uint8_t l_header = *i_ptr++;
    uint32_t l_count = l_header & 0x0F;
    // The names are short enough for the longest path to fit; the clamp only
    // keeps a longer name from running past the buffer.
    size_t l_pos = 0;
    // snprintf returns the length it would have written, so l_pos is clamped to the terminator's
    // slot. Later calls then get one byte of room and write only a terminator.
    auto l_advance = [&l_pos](int i_written) {
        l_pos += i_written > 0 ? static_cast<size_t>(i_written) : 0;
        if (l_pos >= VOSKUD_ENTITY_PATH_TEXT_SIZE)
            l_pos = VOSKUD_ENTITY_PATH_TEXT_SIZE - 1;
    };
    l_advance(snprintf(o_ptr, VOSKUD_ENTITY_PATH_TEXT_SIZE, "%s",
                       voskudName(g_pathType, l_header >> 4)));
    // Header 0x23 with elements {1,0},{2,0},{5,1} yields Physical:/Sys0/Node0/Proc1 and returns
    // the start of the path plus 7.
    for (uint32_t i = 0; i < l_count; ++i, i_ptr += 2)
    {
        const char* l_element = voskudName(g_element, i_ptr[0]);
        l_advance(snprintf(o_ptr + l_pos, VOSKUD_ENTITY_PATH_TEXT_SIZE - l_pos, "%s%u", l_element,
                           static_cast<unsigned>(i_ptr[1])));
    }
    return i_ptr;
}

bool voskudTakeEntityPath(UtilBufReader& io_reader, char (&o_text)[VOSKUD_ENTITY_PATH_TEXT_SIZE])
{
    if (!io_reader.has(1))
        return false;
    // Peeks at the header without consuming it: header 0x23 gives 1 + 2*3 = 7 bytes, all taken at
    // once by bytes(). A null result means the path is cut short.
    uint32_t l_size = 1 + 2 * (io_reader.cur()[0] & 0x0F);
    const uint8_t* l_path = io_reader.bytes(l_size);
    if (!l_path)
        return false;
    voskud_parse_entity_path(l_path, o_text);
    return true;
}

void VoskUserDetailsParserTarget::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                        const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // Names every target after it until the next label item.
    std::string l_label = "Target";

    while (l_reader.has(4))
    {
        uint32_t l_word = l_reader.u32();
        // The sentinel stands alone: no class, type, model or slots follow it.
        if (l_word == TARGET_SENTINEL)
        {
            i_parser.PrintString("Target", "MASTER_PROCESSOR_CHIP_TARGET_SENTINEL");
            continue;
        }
        if (l_word == LABEL_TAG)
        {
            std::string l_text;
            // A false return from field means the label text is cut short, and it ends the parse.
            if (!l_reader.field(LABEL_TEXT_SIZE, l_text))
                return;
            l_label = l_text.substr(0, LABEL_MAX_CHARS);
            continue;
        }

        // The HUID word is already read, so class, type and model need the remaining 12 bytes
        // before anything of this target is printed.
        if (!l_reader.has(TARGET_FIXED_SIZE - 4))
            return;
        uint32_t l_class = l_reader.u32();
        uint32_t l_type = l_reader.u32();
        uint32_t l_model = l_reader.u32();
        i_parser.PrintNumber(l_label.c_str(), "HUID = 0x%08X", l_word);
        i_parser.PrintString("  ATTR_CLASS", voskudName(g_class, l_class));
        i_parser.PrintString("  ATTR_TYPE", targetTypeName(l_type).c_str());
        i_parser.PrintString("  ATTR_MODEL", voskudName(g_model, l_model));

        for (int l_slot = 0; l_slot < TARGET_SLOTS; ++l_slot)
        {
            if (!l_reader.has(4))
                return;
            uint32_t l_marker = l_reader.u32();
            const char* l_pathLabel = l_marker == ATTR_PHYS_PATH_MARKER       ? "  ATTR_PHYS_PATH"
                                      : l_marker == ATTR_AFFINITY_PATH_MARKER ? "  ATTR_AFFINITY_PATH"
                                                                              : nullptr;
            // An unknown marker still uses up one of the two slots, with nothing read after it.
            if (!l_pathLabel)
                continue;
            char l_text[VOSKUD_ENTITY_PATH_TEXT_SIZE];
            // A path cut short ends the parse after this target's fixed fields have already been
            // printed.
            if (!voskudTakeEntityPath(l_reader, l_text))
                return;
            i_parser.PrintString(l_pathLabel, l_text);
        }
    }
}

} // namespace ERRORLOG
