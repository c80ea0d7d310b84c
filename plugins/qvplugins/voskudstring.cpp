#include <voskudstring.h>

#include <string>
#include <utilbufreader.h>
#include <voskudfields.h>

namespace ERRORLOG
{

void VoskUserDetailsParserString::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                        const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    while (!l_reader.atEnd())
    {
        std::string l_text = l_reader.cstr();
        if (!l_text.empty())
            i_parser.PrintString("String data", l_text.c_str());
    }
}

// A description with no text before the end of the data is shown as a hex
// dump of its bytes.
void VoskUserDetailsParserStringSet::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                           const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    while (!l_reader.atEnd())
    {
        UtilBufReader l_pair = l_reader;
        std::string l_description = l_reader.cstr();
        if (l_reader.atEnd())
        {
            voskudDumpRest(i_parser, l_pair);
            return;
        }
        std::string l_text = l_reader.cstr();
        i_parser.PrintString(l_description.c_str(), l_text.c_str());
    }
}

} // namespace ERRORLOG
