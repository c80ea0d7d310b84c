/*
 * Holds the three substructures a callout can carry: a FRU identity with part or procedure number,
 * CCIN and serial; a control-enclosure record with machine type, serial and an optional name; and
 * a list of MRUs. Each is read from a stream once its header has been read, copied onto a new
 * parent, or built from values through setters that keep the header flags in step with the fields.
 * flatSize derives the byte count from those flags or lengths. MRUs carry process-wide creation
 * stamps, so print can order them by priority class and then by reading order.
 */
#include <srcisubst.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <new>
#include <voskparser.h>

namespace
{
// Creation stamps of all MRU entries of the process.
uint32_t s_mruStamp = 0;

// Copies at most i_size - 1 characters of the text into the zeroed field.
template <size_t N>
void setField(char (&o_field)[N], const char* i_text)
{
    memset(o_field, 0, N);
    memcpy(o_field, i_text, strnlen(i_text, N - 1));
}
} // namespace

// ---- FRU identity ----------------------------------------------------------------

SrciFruIdentity::SrciFruIdentity(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent)
    : SrciSubSt(i_stream, i_header, i_parent)
{
    memcpy(iv_number, "INVALID", 8);
    memcpy(iv_ccin, "XXXX", 5);
    memset(iv_serial, 0, sizeof(iv_serial));
    memcpy(iv_serial, "INVALID", 7);

    if (iv_header.iv_flags & (FRU_PART_NUMBER_SUPPLIED | MAINTENANCE_PROC_SUPPLIED))
    {
        i_stream.read(iv_number, 8);
        // Only seven of the eight characters read are kept, because the terminator overwrites the
        // last.
        iv_number[7] = 0;
    }
    if (iv_header.iv_flags & CCIN_SUPPLIED)
    {
        i_stream.read(iv_ccin, 4);
        iv_ccin[4] = 0;
    }
    if (iv_header.iv_flags & SERIAL_NUMBER_SUPPLIED)
    {
        i_stream.read(iv_serial, 12);
        iv_serial[12] = 0;
    }
}

SrciFruIdentity::SrciFruIdentity(const SrciFruIdentity& i_right, VoskBase& i_parent) : SrciSubSt(i_right, i_parent)
{
    memcpy(iv_number, i_right.iv_number, sizeof(iv_number));
    memcpy(iv_ccin, i_right.iv_ccin, sizeof(iv_ccin));
    memcpy(iv_serial, i_right.iv_serial, sizeof(iv_serial));
}

SrciFruIdentity::SrciFruIdentity(const char* i_partNumber, const char* i_ccin, const char* i_serial,
                                 VoskBase& i_parent)
    : SrciSubSt(SST_FRU_IDENTITY, i_parent), iv_number(), iv_ccin(), iv_serial()
{
    // The type is set first, while the flags are still empty; the setters below then add their own
    // supplied bits to it.
    FailingCompType(SRCI_FCT_NORMAL_HW_FRU);
    PartNumber(i_partNumber);
    ccin(i_ccin);
    SerialNumber(i_serial);
}

void SrciFruIdentity::PartNumber(const char* i_val)
{
    if (i_val)
    {
        // Leading blanks are skipped, so "  01AB234" is stored as "01AB234", cut to one less than
        // the field's size.
        while (isspace(static_cast<unsigned char>(*i_val)))
            ++i_val;
        setField(iv_number, i_val);
    }
    else
        setField(iv_number, "INVALID");
    // Setting a part number clears the procedure bit, so the field counts as a part number from
    // then on.
    iv_header.iv_flags = static_cast<uint8_t>((iv_header.iv_flags | FRU_PART_NUMBER_SUPPLIED) & ~MAINTENANCE_PROC_SUPPLIED);
}

void SrciFruIdentity::ccin(const char* i_val)
{
    // A null value stores the placeholder, and the CCIN counts as supplied either way.
    setField(iv_ccin, i_val ? i_val : "XXXX");
    iv_header.iv_flags |= CCIN_SUPPLIED;
}

void SrciFruIdentity::SerialNumber(const char* i_val)
{
    setField(iv_serial, i_val ? i_val : "INVALID");
    iv_header.iv_flags |= SERIAL_NUMBER_SUPPLIED;
}

void SrciFruIdentity::FailingCompType(srcifct i_type)
{
    // Only the first type set takes effect; any later call while the getter reports a nonzero type
    // changes nothing.
    if (FailingCompType() != 0)
        return;
    switch (i_type)
    {
        case SRCI_FCT_NORMAL_HW_FRU:
        case SRCI_FCT_CODE_FRU:
        case SRCI_FCT_EXTERNAL_FRU:
        case SRCI_FCT_EXTERNAL_CODE_FRU:
        case SRCI_FCT_TOOL_FRU:
        case SRCI_FCT_SYMBOLIC_FRU:
        case SRCI_FCT_SYMBOLIC_FRU_WITH_LOC:
            // The type shares the flags byte with the supplied bits. The CCIN and serial bits
            // survive, the procedure bit is dropped and the part-number bit is set.
            iv_header.iv_flags = static_cast<uint8_t>(
                (iv_header.iv_flags & (CCIN_SUPPLIED | SERIAL_NUMBER_SUPPLIED)) | FRU_PART_NUMBER_SUPPLIED | int(i_type));
            break;
        case SRCI_FCT_CONFIG_ERR_PROC_REQ:
        case SRCI_FCT_MAINTENANCE_PROC_REQ:
            // A procedure type keeps only the procedure bit, so the CCIN and serial are no longer
            // counted, and their fields are cleared.
            iv_header.iv_flags = static_cast<uint8_t>(MAINTENANCE_PROC_SUPPLIED | int(i_type));
            memset(iv_ccin, 0, sizeof(iv_ccin));
            memset(iv_serial, 0, sizeof(iv_serial));
            break;
        default:
            break;
    }
}

uint32_t SrciFruIdentity::flatSize() const
{
    // The size follows the supplied bits, not the text: a base of 4, then 8 for a part or
    // procedure number, 4 for a CCIN and 12 for a serial, so all three give 28.
    uint32_t l_size = 4;
    if (iv_header.iv_flags & (FRU_PART_NUMBER_SUPPLIED | MAINTENANCE_PROC_SUPPLIED))
        l_size += 8;
    if (iv_header.iv_flags & CCIN_SUPPLIED)
        l_size += 4;
    if (iv_header.iv_flags & SERIAL_NUMBER_SUPPLIED)
        l_size += 12;
    return l_size;
}

void SrciFruIdentity::print(VoskParser& i_parser) const
{
    if (PartNumber())
        i_parser.PrintPartNumber(PartNumber());
    if (ProcedureNumber())
        i_parser.PrintProcNumber(ProcedureNumber());
    if (ccin())
        i_parser.PrintCCIN(ccin());
    if (SerialNumber())
        i_parser.PrintSerialNumber(SerialNumber());
}

// ---- Control enclosure -----------------------------------------------------------

SrciPce::SrciPce(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent)
    : SrciSubSt(i_stream, i_header, i_parent), iv_name(nullptr), iv_size(0), iv_mtms()
{
    iv_mtms.unflatten(i_stream);
    // Bytes past the first 24 of the substructure's length form the name. A length of 40 gives a
    // 16-byte buffer holding at most 15 characters, because the last byte is forced to zero. A
    // length of 24 or less leaves no name.
    if (iv_header.iv_len > 24)
    {
        iv_size = iv_header.iv_len - 24u;
        iv_name = static_cast<char*>(alloc(iv_size));
        if (!iv_name)
            throw std::bad_alloc();
        memset(iv_name, 0, iv_size);
        i_stream.read(iv_name, iv_size);
        iv_name[iv_size - 1] = 0;
    }
}

SrciPce::SrciPce(const SrciPce& i_right, VoskBase& i_parent)
    : SrciSubSt(i_right, i_parent), iv_name(nullptr), iv_size(0), iv_mtms(i_right.iv_mtms)
{
    if (i_right.iv_name && i_right.iv_size)
    {
        iv_name = static_cast<char*>(alloc(i_right.iv_size));
        if (!iv_name)
            throw std::bad_alloc();
        memcpy(iv_name, i_right.iv_name, i_right.iv_size);
        iv_size = i_right.iv_size;
    }
}

SrciPce::SrciPce(const char* i_name, const VoskMTMS& i_mtms, VoskBase& i_parent)
    : SrciSubSt(SST_FRU_PCE, i_parent), iv_name(nullptr), iv_size(0), iv_mtms(i_mtms)
{
    Name(i_name);
}

SrciPce::~SrciPce()
{
    free(iv_name);
}

void SrciPce::Name(const char* i_name)
{
    free(iv_name);
    iv_name = nullptr;
    iv_size = 0;
    if (!i_name)
        return;
    // The size, including the terminator, is rounded up to a multiple of 4: "ABC" takes 4 bytes,
    // "ABCDEFG" 8 and "ABCDEFGH" 12. The zeroed padding ends the string.
    uint32_t l_size = static_cast<uint32_t>(strlen(i_name)) + 1;
    if (l_size % 4)
        l_size += 4 - l_size % 4;
    iv_name = static_cast<char*>(alloc(l_size));
    if (!iv_name)
        throw std::bad_alloc();
    memset(iv_name, 0, l_size);
    memcpy(iv_name, i_name, strlen(i_name));
    iv_size = l_size;
}

void SrciPce::print(VoskParser& i_parser) const
{
    if (iv_name)
        i_parser.PrintPCEname(iv_name);
    i_parser.PrintMachineType(iv_mtms.MachineType());
    i_parser.PrintSerialNumber(iv_mtms.SerialNumber());
}

// ---- MRU list ----------------------------------------------------------------------

SrciMru::SrciMru(srciPriority i_priority, uint32_t i_mruId, VoskBase& i_parent)
    : VoskBase(i_parent), iv_reserved0(0), iv_reserved1(0), iv_reserved2(0), iv_priority(i_priority),
      iv_mruId(i_mruId), iv_oid(s_mruStamp++)
{
}

SrciMru::SrciMru(const SrciMru& i_right, VoskBase& i_parent)
    : VoskBase(i_parent), iv_reserved0(i_right.iv_reserved0), iv_reserved1(i_right.iv_reserved1),
      iv_reserved2(i_right.iv_reserved2), iv_priority(i_right.iv_priority), iv_mruId(i_right.iv_mruId),
      iv_oid(i_right.iv_oid)
{
}

void SrciMru::unflatten(UtilStream& i_stream)
{
    uint8_t l_letter = 0;
    i_stream >> iv_reserved0 >> iv_reserved1 >> iv_reserved2 >> l_letter >> iv_mruId;
    // Letters other than H, M, A, B and C become low priority. Each read takes a new stamp that
    // records the order in which MRUs were read.
    iv_priority = srciPrioritize(l_letter);
    iv_oid = s_mruStamp++;
}

bool SrciMru::operator<(const SrciMru& i_right) const
{
    // srciPriorityClass folds the A, B, C and M priorities into one class. MRUs that differ only
    // among these compare equal, and sorting then falls back to creation order.
    return srciPriorityClass(iv_priority) < srciPriorityClass(i_right.iv_priority);
}

bool SrciMru::operator>(const SrciMru& i_right) const
{
    return srciPriorityClass(iv_priority) > srciPriorityClass(i_right.iv_priority);
}

SrciMruSst::SrciMruSst(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent)
    : SrciSubSt(i_stream, i_header, i_parent), iv_count(0), iv_reserved(0), iv_mrus()
{
    // The low four bits of the flags give the MRU count, from 0 to 15.
    srciIdx_t l_count = iv_header.iv_flags & 0x0F;
    i_stream >> iv_reserved;
    for (srciIdx_t i = 0; i < l_count; ++i)
    {
        // Each entry is read into a temporary and then copied into a new object, which keeps the
        // stamp that unflatten gave.
        SrciMru l_tmp(SRCI_PRIORITY_LOW, 0, *this);
        l_tmp.unflatten(i_stream);
        iv_mrus[iv_count++] = new (*this) SrciMru(l_tmp, *this);
    }
}

SrciMruSst::SrciMruSst(VoskBase& i_parent) : SrciSubSt(SST_MRU, i_parent), iv_count(0), iv_reserved(0), iv_mrus() {}

SrciMruSst::SrciMruSst(const SrciMruSst& i_right, VoskBase& i_parent)
    : SrciSubSt(SST_MRU, i_parent), iv_count(0), iv_reserved(i_right.iv_reserved), iv_mrus()
{
    for (srciIdx_t i = 0; i < i_right.iv_count; ++i)
        iv_mrus[iv_count++] = new (*this) SrciMru(*i_right.iv_mrus[i], *this);
}

SrciMruSst::~SrciMruSst()
{
    for (srciIdx_t i = 0; i < iv_count; ++i)
        delete iv_mrus[i];
}

int SrciMruSst::srciCreationSort(const void* i_a, const void* i_b)
{
    const SrciMru* a = *static_cast<SrciMru* const*>(i_a);
    const SrciMru* b = *static_cast<SrciMru* const*>(i_b);
    // Earlier stamps sort first. Subtracting the two comparisons yields -1, 0 or 1 without
    // overflow.
    return (a->ObjectId() > b->ObjectId()) - (a->ObjectId() < b->ObjectId());
}

int SrciMruSst::srciInvertedPrioritySort(const void* i_a, const void* i_b)
{
    const SrciMru* a = *static_cast<SrciMru* const*>(i_a);
    const SrciMru* b = *static_cast<SrciMru* const*>(i_b);
    // The result is -1 when a has the higher class, so higher classes come first.
    return (*a < *b) - (*a > *b);
}

void SrciMruSst::print(VoskParser& i_parser) const
{
    SrciMru* l_sorted[MAX_MRUS];
    // The whole fixed array is copied, but only the first iv_count entries are sorted and printed.
    // The lambda captures nothing, so it converts to the function pointer that qsort takes.
    // Because qsort is not stable, the stamp serves as the second key.
    memcpy(l_sorted, iv_mrus, sizeof(l_sorted));
    qsort(l_sorted, static_cast<size_t>(iv_count), sizeof(SrciMru*), [](const void* a, const void* b) {
        int l_cmp = srciInvertedPrioritySort(a, b);
        return l_cmp ? l_cmp : srciCreationSort(a, b);
    });
    for (srciIdx_t i = 0; i < iv_count; ++i)
        l_sorted[i]->print(i_parser);
}
