#ifndef VOSKUDNAMES_H
#define VOSKUDNAMES_H
// Enumerated fields of the error-log component's records, printed by name
// from a table; a value without a row prints as a number under the same label.

#include <cstdint>
#include <voskusrparser.h>
#include <voskutility.h>

namespace ERRORLOG
{

typedef vosk::HashItem<uint32_t, const char*> VoskUdName;

/// Prints the name of i_value from the i_size rows of the table, or the value
/// through i_unknownFmt when the table has no row for it.
inline void voskudPrintName(VoskUsrParser& i_parser, const char* i_label, uint32_t i_value, const VoskUdName* i_table,
                            int i_size, const char* i_unknownFmt = "UNKNOWN: 0x%X")
{
    const VoskUdName* l_row = vosk::TableLookup(i_value, i_table, i_size);
    if (l_row)
        i_parser.PrintString(i_label, i_parser.LoadMsg(l_row->iv_Val));
    else
        i_parser.PrintNumber(i_label, i_unknownFmt, i_value);
}

template <int N>
void voskudPrintName(VoskUsrParser& i_parser, const char* i_label, uint32_t i_value, const VoskUdName (&i_table)[N],
                     const char* i_unknownFmt = "UNKNOWN: 0x%X")
{
    voskudPrintName(i_parser, i_label, i_value, i_table, N, i_unknownFmt);
}

/// Callout priority of the host firmware (callouts and sensor records).
inline constexpr VoskUdName g_voskudCalloutPriority[] = {
    {0, "SRCI_PRIORITY_NONE"}, {1, "SRCI_PRIORITY_LOW"}, {2, "SRCI_PRIORITY_MEDC"}, {3, "SRCI_PRIORITY_MEDB"},
    {4, "SRCI_PRIORITY_MEDA"}, {5, "SRCI_PRIORITY_MED"}, {6, "SRCI_PRIORITY_HIGH"},
};

} // namespace ERRORLOG

#endif
