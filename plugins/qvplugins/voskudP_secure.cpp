/*
 * Shows the secure-boot records. The system key hash is one 64-byte dump, and a target key hash
 * adds its HUID and Quell side. The security settings are three bytes. The verify info gives a
 * component ID and payload size, then an ID count that sets how many four-byte IDs come before the
 * two hashes. The settings and verify parsers print their heading first and stop there for a
 * version-0 section.
 */
#include <voskudP_secure.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

// Byte length of every hash dump in these tables.
constexpr uint8_t HASH_SIZE = 64;

const VoskUdField g_systemHwKeyHash[] = {
    {0, "System HW Key Hash", nullptr, VoskUdKind::Heading},
    {HASH_SIZE, nullptr, nullptr, VoskUdKind::Dump},
};

// The side's name is the label of its number.
const vosk::HashItem<> g_quellSides[] = {{0, "QUELL_PRIMARY"}, {1, "QUELL_BACKUP"}};
const VoskUdNames g_quellSideNames = {g_quellSides, nullptr, vosk::TableSize(g_quellSides), "Unknown Quell"};

// Record order: four-byte HUID, one side byte, then the 64-byte hash.
const VoskUdField g_targetHwKeyHash[] = {
    {0, "Target HW Key Hash", nullptr, VoskUdKind::Heading},
    {4, "Target HUID", "%.8lX"},
    {1, nullptr, "%.2X", VoskUdKind::NameLabel, &g_quellSideNames},
    {HASH_SIZE, nullptr, nullptr, VoskUdKind::Dump},
};

const VoskUdField g_verifyHead[] = {
    {0, "Component ID", nullptr, VoskUdKind::Text},
    {8, "Protected Payload Size", "0x%016llX"},
};
// Kept apart from the tables so that its value can be read back: voskudPrintField stores it in
// l_numIds, which drives the ID loop.
const VoskUdField g_verifyNumIds = {4, "Number of IDs", "%d"};
const VoskUdField g_verifyId = {4, "ID", "0x%08lX"};
const VoskUdField g_verifyHashes[] = {
    {HASH_SIZE, "Measured Hash", nullptr, VoskUdKind::Dump},
    {HASH_SIZE, "Expected Hash", nullptr, VoskUdKind::Dump},
};
// More IDs than this are a parse error: the next ID ends the record, and the
// hashes are not shown.
constexpr uint32_t MAX_VERIFY_IDS = 50;

} // namespace

// Each setting is one byte, printed as two hex digits after 0x.
const VoskUdField SECUREBOOT::UdParserSecuritySettings::detailsLayout[3] = {
    {1, "Secure Access Bit", "0x%.2X"},
    {1, "Security Override", "0x%.2X"},
    {1, "Allow Attribute Overrides", "0x%.2X"},
};

void SECUREBOOT::UdParserSystemHwKeyHash::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_systemHwKeyHash);
}

void SECUREBOOT::UdParserTargetHwKeyHash::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                                const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_targetHwKeyHash);
}

void SECUREBOOT::UdParserSecuritySettings::parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                                                 const uint32_t i_buflen) const
{
    i_parser.PrintHeading("Security Settings");
    if (i_version == 0)
        return;
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, detailsLayout);
}

void SECUREBOOT::UdParserVerifyInfo::parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                                           const uint32_t i_buflen) const
{
    i_parser.PrintHeading("Secure Verify Info");
    if (i_version == 0)
        return;
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // False means the head did not fit, and nothing further is printed.
    if (!ERRORLOG::voskudPrintFields(i_parser, l_reader, g_verifyHead))
        return;
    uint64_t l_numIds = 0;
    if (!ERRORLOG::voskudPrintField(i_parser, l_reader, g_verifyNumIds, &l_numIds))
    {
        // Without a count, the remaining bytes are dumped raw instead.
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }
    i_parser.PrintHeading("ID(s)");
    for (uint32_t i = 0; i < l_numIds; ++i)
    {
        if (!ERRORLOG::voskudPrintField(i_parser, l_reader, g_verifyId))
        {
            ERRORLOG::voskudDumpRest(i_parser, l_reader);
            return;
        }
        // With a count of 60, the IDs at indexes 0 to 50 are printed, 51 in all, and returning
        // here leaves out the hashes. A count of exactly 50 never reaches index 50, so the hashes
        // follow.
        if (i >= MAX_VERIFY_IDS)
            return;
    }
    // Reached only after every counted ID was read; a count of 0 comes straight here after an
    // empty "ID(s)" heading.
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_verifyHashes);
}
