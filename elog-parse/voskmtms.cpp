/*
 * Holds a machine type of 8 characters and a serial number of 12, read raw from a stream and
 * null-terminated, and prints them either under fixed "Reporting" labels or through the parser's
 * machine-type and serial-number printers.
 */
#include <voskmtms.h>

#include <cstring>
#include <voskparser.h>

VoskMTMS::VoskMTMS(UtilStream& i_stream) : iv_mtm(), iv_serial()
{
    unflatten(i_stream);
}

VoskMTMS::VoskMTMS(const char*, const char*) : iv_mtm(), iv_serial() {}

void VoskMTMS::unflatten(UtilStream& i_stream)
{
    i_stream.read(iv_mtm, 8);
    i_stream.read(iv_serial, 12);
    iv_mtm[8] = 0;
    iv_serial[12] = 0;
}

void VoskMTMS::print(VoskParser& i_parser, bool i_reporting)
{
    if (i_reporting)
    {
        i_parser.PrintString("Reporting Machine Type", iv_mtm);
        i_parser.PrintString("Reporting Serial Number", iv_serial);
    }
    else
    {
        i_parser.PrintMachineType(iv_mtm);
        i_parser.PrintSerialNumber(iv_serial);
    }
}
