/*
 * Prints a mailbox message record: six fixed fields from a table, then the extra-data pointer,
 * then any bytes after it as a dump when that pointer is nonzero.
 */
#include <mboxUdParser.h>

#include <voskudfields.h>

using ERRORLOG::VoskUdField;
using ERRORLOG::VoskUdKind;
using ERRORLOG::VoskUdNames;

namespace
{

// Bit 31 of the flags marks a synchronous message.
const vosk::HashFlagItem<> g_msgSync[] = {{0x80000000, "MBOX mesage is synchronous"}};
// Names the fourth word of g_mboxMsg, which has no label of its own and is shown by name instead
// of as a number.
const VoskUdNames g_msgSyncNames = {nullptr, g_msgSync, vosk::TableSize(g_msgSync), "MBOX message is asynchronous"};

const VoskUdField g_mboxMsg[] = {
    {4, "MBOX message id", "0x%08x"},
    {4, "MBOX queue id", "0x%08x"},
    {4, "MBOX message type", "0x%08x"},
    {4, nullptr, nullptr, VoskUdKind::Name, &g_msgSyncNames},
    {8, "MBOX data[0]", "0x%016lx"},
    {8, "MBOX data[1]", "0x%016lx"},
};
const VoskUdField g_extraDataPointer = {8, "MBOX Extra data pointer", "0x%016lx"};

} // namespace

void MBOX::UserDetailsParserMboxMsg::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                           const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (!ERRORLOG::voskudPrintFields(i_parser, l_reader, g_mboxMsg))
        return;
    uint64_t l_extraData = 0;
    // A pointer that cannot be read leaves the bytes that are there for a dump.
    if (!ERRORLOG::voskudPrintField(i_parser, l_reader, g_extraDataPointer, &l_extraData))
    {
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
        return;
    }
    // With a zero pointer, any bytes left after it are not shown.
    if (l_extraData != 0 && !l_reader.atEnd())
    {
        i_parser.PrintString(nullptr, "MBOX extra data:");
        ERRORLOG::voskudDumpRest(i_parser, l_reader);
    }
}
