// Entry of the hardware-diagnostics plug-in: the data and reference-code
// registrations of component 0xE500 for host firmware logs, the dispatch of
// user data by subsection type, the reference-code decoder, unit naming and
// signature descriptions.

#include <cstdio>
#include <nuvf/nuvfdecoders.h>
#include <nuvf/nuvftables.h>
#include <srcisrc.h>
#include <voskplugins.h>
#include <voskudfields.h>
#include <voskusrparser.h>
#include <voskutility.h>

namespace NUVF::KESTLE
{

namespace
{

// Component ID under which both plug-ins below are registered, for the reference-code side and the
// user-data side.
constexpr comp_id_t NUVF_COMP_ID = 0xE500;

// Descriptions of the error codes (low half of a signature) that no unit
// table describes.
const vosk::HashItem<> g_defaultErrorCodes[] = {
    {0xDD00, "Assert failed in NUV"},
    {0xDD01, "Invalid attention type passed to NUV"},
    {0xDD02, "No active error bits found"},
    {0xDD03, "Chip connection lookup failure"},
    {0xDD05, "Internal NUV code"},
    {0xDD09, "Fail to access attention data from registry"},
    {0xDD11, "SRC Access failure"},
    {0xDD12, "BRANNOK Access failure"},
    {0xDD20, "Config error - no domains in system"},
    {0xDD21, "No active attentions found"},
    {0xDD23, "Unknown chip raised attention"},
    {0xDD24, "NUV Model is not built"},
    {0xDD27, "NuvRbsCallback failure"},
    {0xDD28, "NuvStartScrub failure"},
    {0xDD29, "NuvResoreRbs failure"},
    {0xDD81, "Multiple bits on in Error Register"},
    {0xDD90, "Scan comm access from Error Register failed"},
    {0xDD91, "Scan comm access from Error Register failed due to Power Fault"},
    {0xDDFF, "Special return code indicating Not to reset or mask FIR bits"},
};
// Fallback naming for getSigDesc, looked up with only the low 16 bits of a signature, so
// 0x1234DD02 gets the 0xDD02 text; "Undefined error code" is given as the text for codes not
// listed.
const ERRORLOG::VoskUdNames g_defaultErrorCodeNames =
    ERRORLOG::voskudNames(g_defaultErrorCodes, "Undefined error code");

/// How a unit of a target type is named: the format (node, parent position,
/// unit position) and the number of units per parent (0: no unit position).
struct TargetNameForm
{
    // printf format whose arguments are all ints: the node, then either the instance or the parent
    // position and unit position.
    const char* format;
    // Divisor applied to the instance: the quotient is the parent position and the remainder the
    // unit position, so with 4 per parent instance 6 prints as p1c2; 0 prints the instance itself.
    uint32_t    perParent;
};

// Keyed by the type byte of a chip ID; memory buffers and processors use the two-number form,
// every other listed type splits its instance.
const vosk::HashItem<uint32_t, TargetNameForm> g_targetNames[] = {
    {TARGETING::TYPE_MEMBUF, {"mb(n%dp%d)", 0}},
    {TARGETING::TYPE_PROC, {"pu(n%dp%d)", 0}},
    {TARGETING::TYPE_EX, {"ex(n%dp%dc%d)", MAX_EX_PER_PROC}},
    {TARGETING::TYPE_CORE, {"ec(n%dp%dc%d)", MAX_EC_PER_PROC}},
    {TARGETING::TYPE_MCS, {"mcs(n%dp%dc%d)", MAX_MCS_PER_PROC}},
    {TARGETING::TYPE_MBA, {"mba(n%dp%dc%d)", MAX_MBA_PER_MEMBUF}},
    {TARGETING::TYPE_XBUS, {"xb(n%dp%dc%d)", MAX_XBUS_PER_PROC}},
    {TARGETING::TYPE_CAPP, {"capp(n%dp%dc%d)", MAX_CAPP_PER_PROC}},
    {TARGETING::TYPE_EQ, {"eq(n%dp%dc%d)", MAX_EQ_PER_PROC}},
    {TARGETING::TYPE_MCA, {"mca(n%dp%dc%d)", MAX_MCA_PER_PROC}},
    {TARGETING::TYPE_MCBIST, {"mcb(n%dp%dc%d)", MAX_MCBIST_PER_PROC}},
    {TARGETING::TYPE_MI, {"mi(n%dp%dc%d)", MAX_MI_PER_PROC}},
    {TARGETING::TYPE_DMI, {"dmi(n%dp%dc%d)", MAX_DMI_PER_PROC}},
    {TARGETING::TYPE_OBUS, {"ob(n%dp%dc%d)", MAX_OBUS_PER_PROC}},
    {TARGETING::TYPE_PEC, {"pec(n%dp%dc%d)", MAX_PEC_PER_PROC}},
    {TARGETING::TYPE_PHB, {"phb(n%dp%dc%d)", MAX_PHB_PER_PROC}},
    {TARGETING::TYPE_MC, {"mc(n%dp%dc%d)", MAX_MC_PER_PROC}},
};

// Classes of the hardware indications, by reason code.
const vosk::HashItem<> g_srcClasses[] = {
    {NUVF_DETECTED_FAIL_HARDWARE, "Hardware Error Detected"},
    {NUVF_DETECTED_FAIL_HARDWARE_PROBABLE, "Hardware Error Detected, small probability of software cause"},
    {NUVF_DETECTED_FAIL_SOFTWARE_PROBABLE,
     "Software likely caused a hardware error condition, smaller possibility of a hardware cause."},
    {NUVF_DETECTED_FAIL_SOFTWARE, "Software caused hardware error condition detected"},
};
// Class text for hardware indications, picked by reason code; srcDataParse replaces it for
// internal faults.
const ERRORLOG::VoskUdNames g_srcClassNames = ERRORLOG::voskudNames(g_srcClasses, "Unknown error classification");

typedef bool (*DataDecoder)(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver);

// Keyed by subsection type; the lambdas adapt each decoder's own argument order to DataDecoder,
// and only capture data receives the version.
const vosk::HashItem<uint32_t, DataDecoder> g_dataDecoders[] = {
    {VoskCapData_1, [](VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver)
     { return parseCaptureData(i_buffer, i_buflen, i_parser, i_ver); }},
    {VoskSectPFA5_1, [](VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t)
     { return parsePfaData(i_buffer, i_buflen, i_parser); }},
    {VoskMruData, [](VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t)
     { return parseExtMemMru(i_buffer, i_buflen, i_parser); }},
};

/// Element i_index of the reference code's hex words, or 0 when the word
/// count does not cover it.
uint32_t hexWord(const uint32_t* i_words, uint32_t i_count, int i_index)
{
    // Negative indices arise from reference codes with fewer than four words (l_last - 4), and
    // indices of 8 or more are refused even when the count is larger; such words read as 0.
    if (!i_words || i_index < 0 || static_cast<uint32_t>(i_index) >= i_count || i_index >= 8)
        return 0;
    return i_words[i_index];
}

// Both entry points are handed to plug-in objects built at static initialisation under
// NUVF_COMP_ID.
vosk::SrcPlugin  g_SrcPlugin(NUVF_COMP_ID, srcDataParse, VOSK_CID_KESTLE);
vosk::DataPlugin g_DataPlugin(NUVF_COMP_ID, logDataParse, VOSK_CID_KESTLE);

} // namespace

// Dispatches one user-data subsection by its type: a listed type returns its decoder's result; any
// other type prints its version and type under an "Unknown data type" heading, dumps the raw bytes
// and returns false.
bool logDataParse(VoskUsrParser& i_parser, void* i_buffer, uint32_t i_buflen, voskver_t i_ver, vosksubsec_t i_sst)
{
    const vosk::HashItem<uint32_t, DataDecoder>* l_row =
        vosk::TableLookup(static_cast<uint32_t>(i_sst), g_dataDecoders, vosk::TableSize(g_dataDecoders));
    if (l_row)
        return l_row->iv_Val(i_parser, i_buffer, i_buflen, i_ver);
    printUnknown(i_parser, i_ver, i_sst);
    // A null buffer is dumped as zero bytes whatever length was passed.
    i_parser.PrintHexDump(i_buffer, i_buffer ? i_buflen : 0);
    return false;
}

void printUnknown(VoskUsrParser& i_parser, voskver_t i_ver, vosksubsec_t i_sst)
{
    i_parser.PrintHeading("Unknown data type");
    i_parser.PrintNumber("Data Version", "0x%08X", i_ver);
    i_parser.PrintNumber("Data Type", "0x%08X", i_sst);
}

// Chip ID, code location and signature are the fourth, third and second from the end of the hex
// words, counting only the first 8: with 8 or more words they are words 4, 5 and 6, with 6 words
// words 2, 3 and 4.
bool srcDataParse(VoskUsrParser& i_parser, const SrciSrc& i_src)
{
    uint32_t l_count = 0;
    const uint32_t* l_words = i_src.getHexData(l_count);
    int l_last = static_cast<int>(l_count > 8 ? 8 : l_count);
    HUID l_chipId = hexWord(l_words, l_count, l_last - 4);
    uint32_t l_codeLocation = hexWord(l_words, l_count, l_last - 3);
    uint32_t l_signature = hexWord(l_words, l_count, l_last - 2);

    uint16_t l_reason = i_src.reasonCode();
    // Reason codes at or above NUVF_CODE_FAIL are faults of the diagnostics code itself: type and
    // class become fixed texts and no signature is printed.
    bool l_internal = l_reason >= NUVF_CODE_FAIL;
    const char* l_type = "NUV Detected Hardware Indication";
    const char* l_class = ERRORLOG::voskudName(g_srcClassNames, l_reason);
    if (l_internal)
    {
        l_type = "NUV Internal Firmware Software Fault";
        l_class = "Error condition within NUV code";
    }

    i_parser.PrintNumber("ModuleId", "0x%02X", i_src.moduleId());
    i_parser.PrintNumber("Reason Code", "0x%04X", l_reason);
    i_parser.PrintNumber("Code Location", "0x%04X", l_codeLocation);
    i_parser.PrintBlank();
    i_parser.PrintString("NUV SRC Type", l_type);
    i_parser.PrintString("NUV SRC Class", l_class);
    i_parser.PrintBlank();

    if (!l_internal)
    {
        // Room for two 10-character hex numbers and the space between them.
        char l_sigLine[72];
        snprintf(l_sigLine, sizeof(l_sigLine), "0x%08X 0x%08X", l_chipId, l_signature);
        i_parser.PrintString("NUV Signature", l_sigLine);
        char l_desc[MAX_DESC_LEN];
        getSigDesc(l_chipId, l_signature, sizeof(l_desc), l_desc);
        i_parser.PrintString("Signature Description", l_desc);
    }
    return true;
}

// Splits a chip ID: bits 24-27 hold the node, bits 16-23 the target type and the low 16 bits the
// instance, so 0x01050006 is node 1, type 5, instance 6; the type is returned even without a name
// buffer.
void getTargetInfo(HUID i_chipId, TARGETING::TYPE& o_targetType, char* o_chipName, uint32_t i_sz_chipName)
{
    uint32_t l_type = (i_chipId >> 16) & 0xFF;
    o_targetType = static_cast<TARGETING::TYPE>(l_type);
    if (!o_chipName || i_sz_chipName == 0)
        return;
    int l_node = static_cast<int>((i_chipId >> 24) & 0xF);
    uint32_t l_instance = i_chipId & 0xFFFF;

    const vosk::HashItem<uint32_t, TargetNameForm>* l_row =
        vosk::TableLookup(l_type, g_targetNames, vosk::TableSize(g_targetNames));
    if (!l_row)
    {
        snprintf(o_chipName, i_sz_chipName, "%s", "????");
        return;
    }
    const TargetNameForm& l_form = l_row->iv_Val;
    if (l_form.perParent == 0)
        snprintf(o_chipName, i_sz_chipName, l_form.format, l_node, static_cast<int>(l_instance));
    else
        snprintf(o_chipName, i_sz_chipName, l_form.format, l_node, static_cast<int>(l_instance / l_form.perParent),
                 static_cast<int>(l_instance % l_form.perParent));
}

// Writes "<unit name> <description>" truncated to i_len; the description comes from the unit table
// of the chip's target type when it has a non-empty entry for the full signature, otherwise from
// the default error codes.
void getSigDesc(HUID i_chipId, uint32_t i_sig, uint32_t i_len, char* o_sigDesc)
{
    if (!o_sigDesc || i_len == 0)
        return;
    TARGETING::TYPE l_type = TARGETING::TYPE_NA;
    char l_name[CHIP_NAME_SIZE];
    getTargetInfo(i_chipId, l_type, l_name, sizeof(l_name));

    const char* l_desc = nullptr;
    const ErrorSigTable& l_table = GetErrorSigTable();
    ErrorSigTable::const_iterator l_unit = l_table.find(l_type);
    if (l_unit != l_table.end())
    {
        std::map<uint32_t, std::string>::const_iterator l_row = l_unit->second.find(i_sig);
        if (l_row != l_unit->second.end() && !l_row->second.empty())
            l_desc = l_row->second.c_str();
    }
    if (!l_desc)
        l_desc = ERRORLOG::voskudName(g_defaultErrorCodeNames, i_sig & 0xFFFF);
    snprintf(o_sigDesc, i_len, "%s %s", l_name, l_desc);
}

} // namespace NUVF::KESTLE
