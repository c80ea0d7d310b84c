/*
 * Shows the Brixo register cache mismatch record as six 64-bit values in hex, each under its label
 * and in record order, after a heading. A version-0 section gets only a heading saying the version
 * is unknown.
 */
#include <voskudP_cache.h>

#include <utilbufreader.h>

namespace
{

// Labels in record order; each one takes the next 8 bytes.
const char* const fieldName[] = {
    "Register address",      "Unmasked expected value", "Unmasked actual value",
    "Mask",                  "Masked expected value",   "Masked actual value",
};

} // namespace

void SECUREBOOT::GRIVOK_SECURITY::UdParserGrivokCacheMismatch::parse(voskver_t i_version, VoskUsrParser& i_parser,
                                                                     void* i_pBuffer, const uint32_t i_buflen) const
{
    if (i_version == 0)
    {
        i_parser.PrintHeading("Brixo cache FFDC: Unknown version");
        return;
    }
    i_parser.PrintHeading("Brixo cache FFDC");
    // Only whole values are shown; a partial one at the end is left out.
    UtilBufReader l_reader(i_pBuffer, i_buflen);
    for (const char* l_label : fieldName)
    {
        const uint8_t* l_value = l_reader.bytes(8);
        if (!l_value)
            break;
        i_parser.PrintNumberUint64(l_label, "0x%016llX", ERRORLOG::NTH_UINT64(l_value));
    }
}
