/*
 * Prints a user-defined-data section: the header, then either a data plug-in's rendering of the
 * body or, when no plug-in handled it, a hex dump of the body.
 */
#include <voskentry.h>
#include <voskplugincenter.h>
#include <voskud.h>
#include <voskusrparser.h>

void VoskUD::print(VoskParser& i_parser, VoskUD& i_section)
{
    i_section.iv_header.print(i_section.flatSize(), i_parser);
    voskHndl_t l_log = i_parser.Parent();
    voskCreator l_creator = l_log ? l_log->creatorSubSys() : static_cast<voskCreator>(0);
    vosk::PluginCenter* l_center = vosk::PluginCenter::Instance();
    bool l_done = false;
    // Plug-ins receive the formatter as the text formatter type; the text and
    // the XML formatter both are one.
    VoskUsrParser* l_usr = dynamic_cast<VoskUsrParser*>(&i_parser);
    // The plug-in receives the body, its length, the section's version and sst, and the creator.
    // Its return value decides whether the hex dump is skipped.
    if (l_usr && l_center->LoadPlugin(l_creator, i_section.compId()))
        l_done = l_center->CallDataPlugin(i_section.compId(), *l_usr, i_section.iv_Data, i_section.iv_Size,
                                          i_section.version(), i_section.sst(), l_creator);
    if (!l_done)
    {
        i_parser.PrintBlank();
        // The XML formatter's PrintHexDump writes nothing, so in XML an unhandled body leaves only
        // the header.
        i_parser.PrintHexDump(i_section.iv_Data, i_section.iv_Size);
        i_parser.PrintBlank();
    }
    i_parser.PrintSectionEnd(false);
}
