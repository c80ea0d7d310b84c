#ifndef ZORVSRCTEST_H
#define ZORVSRCTEST_H
// What a reference-code plug-in of the service processor's components prints
// for one reference code, as the (label, text) pairs of its lines.

#include <cstdint>
#include <regex>
#include <string>
#include <utility>
#include <vector>
#include <srcisrc.h>
#include <utilmem.h>
#include <voskplugincenter.h>
#include "logbuilder.h"
#include "testutil.h"

namespace zorvtest
{

typedef std::vector<std::pair<std::string, std::string>> SrcLines;

/// The lines the component's reference-code plug-in prints for the reference
/// code (a section body), read from the XML formatter, which keeps every text
/// whole; o_known tells whether the plug-in had a row for the code.
inline SrcLines describeSrc(comp_id_t i_comp, const testlog::Bytes& i_body, voskCreator i_creator,
                            bool* o_known = nullptr)
{
    testlog::Bytes l_copy(i_body);
    UtilMem l_mem(l_copy.data(), static_cast<uint32_t>(l_copy.size()));
    SrciSrc l_src;
    l_src.unflatten(l_mem);
    testutil::XmlCapture l_cap;
    bool l_known = vosk::PluginCenter::Instance()->CallSrcPlugin(i_comp, l_cap.parser, l_src, i_creator);
    if (o_known)
        *o_known = l_known;
    SrcLines l_lines;
    static const std::regex s_prop("<Property name=\"([^\"]*)\" stringValue=\"([^\"]*)\"");
    const std::string l_xml = l_cap.str();
    for (std::sregex_iterator it(l_xml.begin(), l_xml.end(), s_prop), end; it != end; ++it)
        l_lines.emplace_back((*it)[1], (*it)[2]);
    return l_lines;
}

} // namespace zorvtest

#endif
