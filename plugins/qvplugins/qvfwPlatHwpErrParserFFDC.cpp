// Failure data of hardware procedures: a big-endian 32-bit failure-data ID,
// then the data captured under it. The ID selects an entry of the generated
// failure-data table (qvfwPlatHwpErrParserFFDCTable.h), whose kind says how
// the data reads.

#include <qvfwPlatHwpErrParserFFDC.h>

#include <qvfwPlatHwpErrParserFFDCTable.h>
#include <voskudfields.h>

using ERRORLOG::VoskUdField;

namespace
{

const uint32_t POS_LEN = 4;

/// Label and value length of each register kind, indexed by QvfwHwpFfdcRegKind.
struct RegKindForm
{
    const char* label;
    uint32_t    length;
};
const RegKindForm g_regKinds[] = {
    {"BRIXO Register:", 8}, // Brixo
    {"CFAM Register:", 4},  // Cfam
};

// The single value of an access failure.
const VoskUdField g_failedAddress = {8, "Failed BRIXO address", "%#016lX"};
const VoskUdField g_pibRc = {4, "PIB RC:", "%#08lX"};

/// Bytes that make no whole value: a line that says how many, so that their
/// dump does not read as part of the value printed before it, then the dump.
void printUndecoded(VoskUsrParser& i_parser, UtilBufReader& io_reader)
{
    if (io_reader.atEnd())
        return;
    i_parser.PrintNumber("Undecoded bytes:", "%u", io_reader.remaining());
    ERRORLOG::voskudDumpRest(i_parser, io_reader);
}

void printField(VoskUsrParser& i_parser, UtilBufReader& io_reader, const Gorm2::QvfwHwpFfdcEntry& i_entry)
{
    i_parser.PrintString("HwpReturnCode", i_entry.name);
    i_parser.PrintString("FFDC:", i_entry.field);
    ERRORLOG::voskudDumpRest(i_parser, io_reader);
}

/// Chip blocks follow one another to the end of the data, their number
/// unstated. Each pass reads a chip position and then every register value
/// that still fits; a value that does not fit is passed over, as the next one
/// may be shorter. A pass that consumes nothing ends the walk, so it always
/// ends, and the 1 to 3 bytes it leaves are shown as undecoded.
void printGroup(VoskUsrParser& i_parser, UtilBufReader& io_reader, const Gorm2::QvfwHwpFfdcEntry& i_entry)
{
    i_parser.PrintString("Register FFDC:", i_entry.name);
    while (!io_reader.atEnd())
    {
        uint32_t l_start = io_reader.pos();
        if (io_reader.has(POS_LEN))
            i_parser.PrintNumber("Chip Position:", "%X", io_reader.u32());
        for (uint16_t i = 0; i < i_entry.regCount; ++i)
        {
            const Gorm2::QvfwHwpFfdcRegister& l_reg = i_entry.regs[i];
            const RegKindForm& l_form = g_regKinds[static_cast<uint8_t>(l_reg.kind)];
            if (!io_reader.has(l_form.length))
                continue;
            i_parser.PrintString(l_form.label, l_reg.name);
            i_parser.PrintHexDump(io_reader.bytes(l_form.length), l_form.length);
        }
        if (io_reader.pos() == l_start)
            break;
    }
    printUndecoded(i_parser, io_reader);
}

/// The one value of an access failure; bytes after it are not shown. A value
/// cut short is not printed: the bytes present are shown as undecoded.
void printAccess(VoskUsrParser& i_parser, UtilBufReader& io_reader, const VoskUdField& i_value)
{
    if (!ERRORLOG::voskudPrintField(i_parser, io_reader, i_value))
        printUndecoded(i_parser, io_reader);
}

} // namespace

const Gorm2::QvfwHwpFfdcEntry* Gorm2::qvfwHwpFfdcFind(uint32_t i_id)
{
    return vosk::SortedLookup(i_id, g_qvfwHwpFfdcTable, g_qvfwHwpFfdcTableSize, &QvfwHwpFfdcEntry::id);
}

void Gorm2::qvfwParseHwpFfdc(VoskUsrParser& i_parser, void* i_pBuffer, const uint32_t i_buflen)
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    uint32_t l_ffdcId = l_reader.u32();
    if (l_reader.failed())
    {
        // Too short to hold an ID: only the bytes there are shown.
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }

    const QvfwHwpFfdcEntry* l_entry = qvfwHwpFfdcFind(l_ffdcId);
    if (!l_entry)
    {
        i_parser.PrintNumber("Unrecognized FFDC", "0x%x", l_ffdcId);
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }

    switch (l_entry->kind)
    {
        case QvfwHwpFfdcKind::Field:
            printField(i_parser, l_reader, *l_entry);
            break;
        case QvfwHwpFfdcKind::Group:
            printGroup(i_parser, l_reader, *l_entry);
            break;
        case QvfwHwpFfdcKind::Address:
            printAccess(i_parser, l_reader, g_failedAddress);
            break;
        case QvfwHwpFfdcKind::PibRc:
            printAccess(i_parser, l_reader, g_pibRc);
            break;
    }
}
