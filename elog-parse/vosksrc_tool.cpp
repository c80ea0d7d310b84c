/*
 * Prints a reference-code section through a formatter. It prints the section header first, then
 * fields read from the section's SrciSrc. The format byte decides which groups of fields appear:
 * some print for every format, and others only for the Quarn format, the QVT format, or both.
 * After the ASCII string and hex words, it prints the callout section when one exists. A source
 * plug-in, chosen by the log's creator subsystem and the component id, may then add its own lines
 * before the section is closed.
 */
#include <srcicallout.h>
#include <srcisrc.h>
#include <voskentry.h>
#include <voskparser.h>
#include <voskplugincenter.h>
#include <vosksrc.h>
#include <voskusrparser.h>

void VoskSrc::print(VoskParser& i_parser, VoskSrc& i_section)
{
    // iv_src is dereferenced with no check, so the section must already hold its SrciSrc before
    // print is called.
    const SrciSrc& l_src = *i_section.iv_src;
    i_section.iv_header.print(i_section.flatSize(), i_parser);

    uint8_t l_format = l_src.format();
    i_parser.PrintNumber("SRC Format", "0x%02X", l_format);
    i_parser.PrintSrcVersion(l_src.version());
    i_parser.PrintVirtualSRCbit(l_src.VirtualSrc());
    i_parser.PrintTavoSEbit(l_src.TavoSELogBit());
    i_parser.PrintHypDumpBit(l_src.HypDump());
    i_parser.PrintSpcnFault(l_src.SpcnFault());

    if (l_format == SRCI_QUARN_FORMAT)
    {
        // Zorv A wins when both bits are set; when neither bit is set, the source prints as
        // Unknown.
        i_parser.PrintSourceZorv(l_src.ZorvA() ? "A" : (l_src.ZorvB() ? "B" : "Unknown"));
        i_parser.PrintSysBackPlane(l_src.SystemType());
        // A zero last progress code is left out of the report instead of printing as 0x00000000.
        if (l_src.LastProgressCode() != 0)
            i_parser.PrintNumber("Last Progress Code", "0x%08X", l_src.LastProgressCode());
        i_parser.PrintNumber("System IPL State", "0x%02X", l_src.SysIplState());
        i_parser.PrintNumber("SP Dump Status", "0x%02X", l_src.SpDumpStatus());
        i_parser.PrintNumber("Platform IPL Mode", "0x%02X", l_src.PlatformIplMode());
        i_parser.PrintNumber("Platform Dump Status", "0x%02X", l_src.PlatformDumpStatus());
        i_parser.PrintNumber("Partition IPL Type", "0x%02X", l_src.ParitionIplType());
        i_parser.PrintNumber("Partition Dump Status", "0x%02X", l_src.PartitionDumpStatus());
    }
    // Deconfigured and Garded belong to both formats, so this block runs for either one.
    if (l_format == SRCI_QUARN_FORMAT || l_format == SRCI_QVT_FORMAT)
    {
        i_parser.PrintBool("Deconfigured", l_src.Deconfigured());
        i_parser.PrintBool("Garded", l_src.Garded());
    }
    // The printed value is the inverse of the ack bit: a clear bit prints as acknowledged.
    if (l_format == SRCI_QVT_FORMAT)
        i_parser.PrintBool("Acknowledged", !l_src.GetAckBit());
    if (l_format == SRCI_QUARN_FORMAT)
    {
        i_parser.PrintTermState(l_src.readTermState());
        i_parser.PrintClockState(l_src.ClockStates());
        i_parser.PrintSrcErrorCount(l_src.ErrorCount());
        i_parser.PrintBool("ResetReload", l_src.getResetReload());
        i_parser.PrintBool("Termination", l_src.getZorvTerminate());
        i_parser.PrintBool("Possible RR", l_src.getPossibleRsrlBit());
    }
    i_parser.PrintBlank();

    i_parser.PrintNumber("Valid Word Count", "0x%02X", l_src.wordCountByte());
    if (l_format == SRCI_QUARN_FORMAT)
        i_parser.PrintModId(l_src.moduleId());
    i_parser.PrintAsciiString(l_src.getAsciiString());
    uint32_t l_count = 0;
    // Both formatters in this document read eight words from the returned array and label them as
    // words 2 through 9.
    i_parser.PrintHexWords(l_src.getHexData(l_count));
    i_parser.PrintBlank();

    // The callout section is optional. When it is absent, both the callouts and their blank
    // separator line are skipped.
    if (l_src.callouts())
    {
        l_src.callouts()->print(i_parser);
        i_parser.PrintBlank();
    }

    voskHndl_t l_log = i_parser.Parent();
    // Without a parent log the creator is 0, and that 0 is still passed to LoadPlugin.
    voskCreator l_creator = l_log ? l_log->creatorSubSys() : static_cast<voskCreator>(0);
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    // Plug-ins take the text formatter type, so a formatter that is not a VoskUsrParser gets no
    // plug-in output. VoskXmlParser derives from it, so it qualifies.
    VoskUsrParser* l_usr = dynamic_cast<VoskUsrParser*>(&i_parser);
    if (l_usr && l_center->LoadPlugin(l_creator, i_section.compId()))
        l_center->CallSrcPlugin(i_section.compId(), *l_usr, l_src, l_creator);

    // false makes the XML formatter close every open element, not just the innermost one.
    i_parser.PrintSectionEnd(false);
}
