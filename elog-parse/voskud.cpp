/*
 * Holds a user-defined-data section's body as a raw byte block that the section owns and releases
 * with free when it is destroyed.
 */
#include <voskud.h>


VoskUD::VoskUD(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent)
    : VoskSctn(i_stream, i_header, i_parent), iv_Data(nullptr), iv_Size(0)
{
    // The body length is the section length minus its 8-byte header. A length of 8 or less gives
    // an empty body instead of wrapping; a length of 24 gives 16 bytes.
    iv_Size = iv_header.iv_slen > 8 ? iv_header.iv_slen - 8u : 0u;
    iv_Data = readBody(i_stream, iv_Size);
}

VoskUD::VoskUD(VoskBase& i_parent)
    : VoskSctn(VOSK_SID_USER_DEFINED, 0, 0, 0, 0, i_parent), iv_Data(nullptr), iv_Size(0)
{
}

VoskUD::VoskUD(const VoskUD& i_right, VoskBase& i_parent)
    : VoskSctn(i_right, i_parent), iv_Data(nullptr), iv_Size(0)
{
}

VoskUD::~VoskUD()
{
    free(iv_Data);
}

VoskSctn* VoskUD::clone(VoskBase& i_parent) const
{
    return new (i_parent) VoskUD(*this, i_parent);
}
