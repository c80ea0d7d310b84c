/*
 * Wraps one SRC in a section: the constructor unflattens an SrciSrc from the body that follows the
 * 8 bytes of the section header, the copy constructor and clone deep-copy it, and flatSize adds
 * those 8 bytes back.
 */
#include <vosksrc.h>

#include <srcisrc.h>

VoskSrc::VoskSrc(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent)
    : VoskSctn(i_stream, i_header, i_parent), iv_src(nullptr)
{
    iv_src = new (*this) SrciSrc(i_parent);
    // A length of 8 or less gives an empty body instead of an unsigned wrap.
    iv_src->unflatten(i_stream, iv_header.iv_slen > 8 ? iv_header.iv_slen - 8u : 0u);
}

VoskSrc::VoskSrc(const VoskSrc& i_right, VoskBase& i_parent) : VoskSctn(i_right, i_parent), iv_src(nullptr)
{
    iv_src = new (*this) SrciSrc(*i_right.iv_src, *this);
}

VoskSrc::~VoskSrc()
{
    delete iv_src;
}

VoskSctn* VoskSrc::clone(VoskBase& i_parent) const
{
    return new (i_parent) VoskSrc(*this, i_parent);
}

uint32_t VoskSrc::flatSize() const
{
    return 8 + iv_src->flattenedSize();
}
