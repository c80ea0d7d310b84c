/*
 * Shows a Brixo PIB error record as a heading followed by its one-byte error code, printed with
 * its number and its name from an eight-entry table.
 */
#include <voskudP_brixo.h>

#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

const vosk::HashItem<> g_pibErrors[] = {
    {0, "None"},          {1, "Resource Occupied"}, {2, "Chiplet Offline"}, {3, "Partial Good"},
    {4, "Invalid Address"}, {5, "Clock Error"},     {6, "Parity Error"},    {7, "Timeout"},
};
// Codes 0 to 7 have names; any other value gets the fallback "Unknown".
const VoskUdNames g_pibErrorNames = {g_pibErrors, nullptr, vosk::TableSize(g_pibErrors), "Unknown"};

const VoskUdField g_pib[] = {
    {0, "Brixo PIB ERR", nullptr, VoskUdKind::Heading},
    {1, "Pib Err", "%u", VoskUdKind::Name, &g_pibErrorNames},
};

} // namespace

// The version is not used: every section is read with the same layout.
void BRIXO::UdParserPib::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    ERRORLOG::voskudPrintFields(i_parser, l_reader, g_pib);
}
