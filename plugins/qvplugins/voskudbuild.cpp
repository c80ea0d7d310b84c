#include <voskudbuild.h>

#include <string>
#include <utilbufreader.h>
#include <voskudfields.h>

namespace ERRORLOG
{

namespace
{

// imageBuild_t: build date, build time, build tag.
constexpr uint32_t IMAGE_BUILD_SIZE = 28;
constexpr uint32_t BUILD_TAG_SIZE = 20;

} // namespace

void VoskUserDetailsParserBuild::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                       const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    if (i_buflen != IMAGE_BUILD_SIZE)
    {
        voskudPrintBadLength(i_parser, "Build Buffer length", IMAGE_BUILD_SIZE, l_reader);
        return;
    }
    uint32_t l_date = l_reader.u32();
    uint32_t l_time = l_reader.u32();
    std::string l_tag;
    l_reader.field(BUILD_TAG_SIZE, l_tag);
    i_parser.PrintNumber("Build Date", "%8d", l_date);
    i_parser.PrintNumber("Build Time", "%04d", l_time);
    i_parser.PrintString("Build Tag", l_tag.c_str());
}

} // namespace ERRORLOG
