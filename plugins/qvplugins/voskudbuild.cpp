/*
 * Prints the build date, time and tag of the host firmware image from exactly 28 bytes (4 + 4 +
 * 20). Any other length prints the length found, the expected length and a hex dump.
 */
#include <voskudbuild.h>

#include <utilbufreader.h>
#include <voskudfields.h>

namespace ERRORLOG
{

namespace
{

// imageBuild_t: build date, build time, build tag.
constexpr uint32_t IMAGE_BUILD_SIZE = 28;

const VoskUdField g_buildFields[] = {
    {4, "Build Date", "%8d"},
    {4, "Build Time", "%04d"},
    {20, "Build Tag", nullptr, VoskUdKind::Text},
};

} // namespace

void VoskUserDetailsParserBuild::parse(voskver_t, VoskUsrParser& i_parser, void* i_pBuffer,
                                       const uint32_t i_buflen) const
{
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    // The match must be exact, so a longer buffer also goes to the bad-length output.
    if (i_buflen != IMAGE_BUILD_SIZE)
        voskudPrintBadLength(i_parser, "Build Buffer length", IMAGE_BUILD_SIZE, l_reader);
    else
        voskudPrintFields(i_parser, l_reader, g_buildFields);
}

} // namespace ERRORLOG
