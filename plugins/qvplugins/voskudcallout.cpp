/*
 * Decodes a callout record: a type byte, three reserved bytes, a 4-byte priority, a 12-byte union
 * of three words, then the kind's entity paths. The type selects a row of g_calloutKinds whose
 * CalloutLine list gives each printed label and the union word or path it reads. parse first
 * counts the words and paths that list uses. It then reads the fixed part up to the first field
 * cut off and prints the lines in list order. The priority comes last, followed by a hex dump when
 * anything was cut.
 */
#include <voskudcallout.h>

#include <voskudfields.h>
#include <voskudtarget.h>

namespace ERRORLOG
{

namespace
{

const vosk::HashItem<> g_deconfigNames[] = {
    {0, "NO_DECONFIG"},
    {1, "DECONFIG"},
    {2, "DELAYED_DECONFIG"},
};

const vosk::HashItem<> g_gardNames[] = {
    {0, "GARD_NULL"},        {210, "GARD_User_Manual"}, {226, "GARD_Unrecoverable"},
    {227, "GARD_Fatal"},     {230, "GARD_Predictive"},  {233, "GARD_Power"},
    {234, "GARD_TARSK"},     {235, "GARD_Reconfig"},    {255, "GARD_Void"},
};

const vosk::HashItem<> g_procedureNames[] = {
    {0, "EPUB_PRC_NONE"},
    {1, "EPUB_PRC_FIND_DECONFIGURED_PART"},
    {4, "EPUB_PRC_SP_CODE"},
    {5, "EPUB_PRC_TARSK_CODE"},
    {8, "EPUB_PRC_ALL_PROCS"},
    {9, "EPUB_PRC_ALL_MEMCRDS"},
    {10, "EPUB_PRC_INVALID_PART"},
    {16, "EPUB_PRC_LVL_SUPP"},
    {22, "EPUB_PRC_PROCPATH"},
    {28, "EPUB_PRC_NO_VPD_FOR_FRU"},
    {34, "EPUB_PRC_MEMORY_PLUGGING_ERROR"},
    {45, "EPUB_PRC_TULV_PATH"},
    {48, "EPUB_PRC_PROC_AB_BUS"},
    {49, "EPUB_PRC_PROC_XYZ_BUS"},
    {52, "EPUB_PRC_MEMBUS_ERROR"},
    {55, "EPUB_PRC_EIBUS_ERROR"},
    {63, "EPUB_PRC_POWER_ERROR"},
    {77, "EPUB_PRC_PERFORMANCE_DEGRADED"},
    {79, "EPUB_PRC_MEMORY_UE"},
    {85, "EPUB_PRC_QV_CODE"},
    {86, "EPUB_PRC_TOD_CLOCK_ERR"},
    {92, "EPUB_PRC_COOLING_SYSTEM_ERR"},
    {93, "EPUB_PRC_FW_VERIFICATION_ERR"},
    {94, "EPUB_PRC_GPU_ISOLATION_PROCEDURE"},
};

const vosk::HashItem<> g_busTypeNames[] = {
    {1, "TULV_BUS_TYPE"}, {2, "DMI_BUS_TYPE"}, {3, "A_BUS_TYPE"}, {4, "X_BUS_TYPE"},
    {5, "I2C_BUS_TYPE"},  {6, "PSI_BUS_TYPE"}, {7, "O_BUS_TYPE"},
};

const vosk::HashItem<> g_clockTypeNames[] = {
    {1, "TODCLK_TYPE"},
    {2, "MEMCLK_TYPE"},
    {3, "OSCREFCLK_TYPE"},
    {4, "OSCPCICLK_TYPE"},
};

// NO_PART_TYPE (0) and the clock part types (8 to 11) have no printed name.
const vosk::HashItem<> g_partTypeNames[] = {
    {1, "FLASH_CONTROLLER_PART_TYPE"}, {2, "FARSK_PART_TYPE"},        {3, "QUELL_SEEPROM_PART_TYPE"},
    {4, "VPD_PART_TYPE"},              {5, "LPC_SLAVE_PART_TYPE"},    {6, "GPIO_EXPANDER_PART_TYPE"},
    {7, "SPIVID_SLAVE_PART_TYPE"},
};

const vosk::HashItem<> g_sensorTypeNames[] = {
    {0, "UNKNOWN_SENSOR"},
    {1, "GPU_FUNC_SENSOR"},
    {2, "GPU_TEMPERATURE_SENSOR"},
    {3, "GPU_MEMORY_TEMP_SENSOR"},
};

// A value without a name prints as a number.
constexpr const char* UNKNOWN_VALUE = "UNKNOWN: 0x%X";
// These tables have no other text, so voskudName returns null for an unnamed value and
// voskudPrintName formats it. For example, GARD value 7 prints "UNKNOWN: 0x7".
const VoskUdNames g_deconfig = voskudNames(g_deconfigNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_gard = voskudNames(g_gardNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_procedure = voskudNames(g_procedureNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_busType = voskudNames(g_busTypeNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_clockType = voskudNames(g_clockTypeNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_partType = voskudNames(g_partTypeNames, nullptr, UNKNOWN_VALUE);
const VoskUdNames g_sensorType = voskudNames(g_sensorTypeNames, nullptr, UNKNOWN_VALUE);

const vosk::HashItem<> g_priorityNames[] = {
    {0, "SRCI_PRIORITY_NONE"}, {1, "SRCI_PRIORITY_LOW"}, {2, "SRCI_PRIORITY_MEDC"}, {3, "SRCI_PRIORITY_MEDB"},
    {4, "SRCI_PRIORITY_MEDA"}, {5, "SRCI_PRIORITY_MED"}, {6, "SRCI_PRIORITY_HIGH"},
};

// Type byte, three reserved bytes and the priority; then the 12-byte union
// of the kind's fields, then the entity paths.
constexpr uint32_t CALLOUT_PAD_SIZE = 3;
// Three 4-byte words make the 12-byte union; a kind using fewer words still has all three in the
// data before its paths.
constexpr int CALLOUT_UNION_WORDS = 3;

// One printed line of a callout kind.
struct CalloutLine
{
    // END is 0, so the entries a kind's initializer leaves out are value-initialized to END and
    // end its list.
    enum Source
    {
        END,    // no more lines
        TEXT,   // the fixed text
        NAME,   // union word `word` by name from the table
        NUMBER, // union word `word` through the format in `text`
        PATH,   // the next entity path
    };
    Source             source;
    const char*        label;
    int                word;
    const VoskUdNames* names;
    const char*        text;
};

// Each helper fills only the members its source uses; TEXT and PATH lines get word 0, which the
// counting loop in parse ignores.
constexpr CalloutLine nameLine(const char* i_label, int i_word, const VoskUdNames& i_names)
{
    return {CalloutLine::NAME, i_label, i_word, &i_names, nullptr};
}
constexpr CalloutLine textLine(const char* i_label, const char* i_text)
{
    return {CalloutLine::TEXT, i_label, 0, nullptr, i_text};
}
constexpr CalloutLine numberLine(const char* i_label, int i_word, const char* i_format)
{
    return {CalloutLine::NUMBER, i_label, i_word, nullptr, i_format};
}
constexpr CalloutLine pathLine(const char* i_label)
{
    return {CalloutLine::PATH, i_label, 0, nullptr, nullptr};
}

// The hardware callout has the most lines, five; CalloutLines has one slot more, so an END always
// follows the last line.
constexpr int CALLOUT_MAX_LINES = 5;

// The lines of each kind in the order they print; the priority follows them.
struct CalloutLines
{
    CalloutLine lines[CALLOUT_MAX_LINES + 1];
};
using CalloutKind = vosk::HashItem<uint8_t, CalloutLines>;

// Word numbers index the union. For example, the bus callout reads word 0 only, so parse skips the
// other 8 union bytes before Target1.
const CalloutKind g_calloutKinds[] = {
    {Sedvik::HW_CALLOUT,
     {{textLine("Callout type", "Hardware Callout"), pathLine("Target"), numberLine("CPU id", 2, "0x%X"),
      nameLine("Deconfig State", 0, g_deconfig), nameLine("GARD Error Type", 1, g_gard)}}},
    {Sedvik::PROCEDURE_CALLOUT,
     {{textLine("Callout type", "Procedure Callout"), nameLine("Procedure", 0, g_procedure)}}},
    {Sedvik::BUS_CALLOUT, {{nameLine("Bus Type", 0, g_busType), pathLine("Target1"), pathLine("Target2")}}},
    {Sedvik::CLOCK_CALLOUT,
     {{nameLine("Clock Type", 0, g_clockType), nameLine("Deconfig State", 1, g_deconfig),
      nameLine("GARD Error Type", 2, g_gard), pathLine("Target")}}},
    {Sedvik::PART_CALLOUT,
     {{nameLine("Part Type", 0, g_partType), nameLine("Deconfig State", 1, g_deconfig),
      nameLine("GARD Error Type", 2, g_gard), pathLine("Target")}}},
    {Sedvik::SENSOR_CALLOUT,
     {{textLine("Callout type", "Sensor Callout"), numberLine("Sensor ID", 0, "0x%X"),
      nameLine("Sensor Type", 1, g_sensorType)}}},
};

} // namespace

const VoskUdNames g_voskudCalloutPriority = voskudNames(g_priorityNames, nullptr, UNKNOWN_VALUE);

bool VoskUserDetailsParserCallout::printEntityPath(UtilBufReader& io_reader, VoskUsrParser& i_parser,
                                                   const char* i_label) const
{
    // The sentinel is a single byte standing for the whole path, so it is checked before the
    // general path decoder; has(1) keeps cur() from being read at the end of the data.
    if (io_reader.has(1) && io_reader.cur()[0] == Sedvik::TARGET_IS_SENTINEL)
    {
        io_reader.skip(1);
        i_parser.PrintString(i_label, "MASTER_PROCESSOR_CHIP_TARGET_SENTINEL");
        return true;
    }
    char l_text[VOSKUD_ENTITY_PATH_TEXT_SIZE];
    // A false return reaches parse, which then treats the record as cut at this path.
    if (!voskudTakeEntityPath(io_reader, l_text))
        return false;
    i_parser.PrintString(i_label, l_text);
    return true;
}

// A record cut short prints the lines whose fields lie whole within the data,
// in their usual order, and then the bytes from the first field cut off as a
// hex dump.
void VoskUserDetailsParserCallout::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                         const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // An empty record prints nothing, not even its type.
    if (!l_reader.has(1))
        return;
    uint8_t l_type = l_reader.u8();
    // For an unknown type, l_lines is null and both loops run zero times, so only the type number
    // and the priority print.
    const CalloutKind* l_kind = vosk::TableLookup(l_type, g_calloutKinds, vosk::TableSize(g_calloutKinds));
    const CalloutLine* l_lines = l_kind ? l_kind->iv_Val.lines : nullptr;

    // The union words and the number of paths the kind uses.
    int l_wordsUsed = 0;
    int l_paths = 0;
    // l_wordsUsed ends one past the highest word a NAME or NUMBER line reads. For example, the
    // sensor callout reads words 0 and 1, giving 2, and the hardware callout reads word 2, giving
    // 3.
    for (int i = 0; l_lines && l_lines[i].source != CalloutLine::END; ++i)
    {
        const CalloutLine& l_line = l_lines[i];
        if (l_line.source == CalloutLine::PATH)
            ++l_paths;
        else if ((l_line.source == CalloutLine::NAME || l_line.source == CalloutLine::NUMBER) &&
                 l_line.word >= l_wordsUsed)
            l_wordsUsed = l_line.word + 1;
    }

    // The fixed part, in byte order, up to the first field cut off.
    bool l_cut = !l_reader.skip(CALLOUT_PAD_SIZE) || !l_reader.has(4);
    // The priority prints only when the pad and all 4 priority bytes are present. For example, a
    // 6-byte record has 2 bytes left after the pad, so it is cut with no priority, and those 2
    // bytes are dumped.
    bool l_havePriority = !l_cut;
    uint32_t l_priority = l_havePriority ? l_reader.u32() : 0;
    uint32_t l_words[CALLOUT_UNION_WORDS] = {};
    int l_wordsRead = 0;
    // Words are read in order until the first one cut off; l_wordsRead counts only whole words,
    // and later lines test against it.
    while (!l_cut && l_wordsRead < l_wordsUsed)
    {
        l_cut = !l_reader.has(4);
        if (!l_cut)
            l_words[l_wordsRead++] = l_reader.u32();
    }
    // The paths follow the whole union, whatever part of it the kind uses.
    if (!l_cut && l_paths > 0)
        l_cut = !l_reader.skip(4 * (CALLOUT_UNION_WORDS - l_wordsUsed));

    // An unknown type prints as a number under the label the known kinds use for their fixed text.
    if (!l_kind)
        i_parser.PrintNumber("Callout type", "UNKNOWN: 0x%X", l_type);
    for (int i = 0; l_lines && l_lines[i].source != CalloutLine::END; ++i)
    {
        const CalloutLine& l_line = l_lines[i];
        switch (l_line.source)
        {
            case CalloutLine::TEXT:
                i_parser.PrintString(l_line.label, l_line.text);
                break;
            case CalloutLine::NAME:
                // A line whose word was not read is left out silently. For example, a clock
                // callout cut after word 1 prints Clock Type and Deconfig State only.
                if (l_line.word < l_wordsRead)
                    voskudPrintName(i_parser, l_line.label, l_words[l_line.word], *l_line.names);
                break;
            case CalloutLine::NUMBER:
                if (l_line.word < l_wordsRead)
                    i_parser.PrintNumber(l_line.label, l_line.text, l_words[l_line.word]);
                break;
            case CalloutLine::PATH:
                // Once the record is cut, later paths are not tried. A path that does not fit
                // consumes nothing, so the dump starts at that path.
                if (!l_cut)
                    l_cut = !printEntityPath(l_reader, i_parser, l_line.label);
                break;
            case CalloutLine::END:
                break;
        }
    }
    // The priority prints after the kind's lines although it comes before the union in the data.
    if (l_havePriority)
        voskudPrintName(i_parser, "Priority", l_priority, g_voskudCalloutPriority);
    // The reader stands at the first field not read, so the dump covers exactly the unread tail.
    if (l_cut)
        voskudDumpRest(i_parser, l_reader);
}

} // namespace ERRORLOG
