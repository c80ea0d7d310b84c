/*
 * Builds the machine type, model and serial section either from a stream or as a copy under a new
 * parent; clone passes that parent to operator new.
 */
#include <vosksysmtms.h>

VoskSysMtms::VoskSysMtms(UtilStream& i_stream, VoskSctnHdr& i_header, VoskBase& i_parent)
    : VoskSctn(i_stream, i_header, i_parent), iv_mtms(i_stream)
{
}

VoskSysMtms::VoskSysMtms(const VoskSysMtms& i_right, VoskBase& i_parent)
    : VoskSctn(i_right, i_parent), iv_mtms(i_right.iv_mtms)
{
}

VoskSctn* VoskSysMtms::clone(VoskBase& i_parent) const
{
    return new (i_parent) VoskSysMtms(*this, i_parent);
}
