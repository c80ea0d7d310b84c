#include <srcicallout.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <srcisrc.h>
#include <srcisubst.h>
#include <voskparser.h>

// Failing component types of a callout's FRU identity.
const vosk::HashItem<> FctTable[] = {
    {0x00, "Reserved Value - Error"},
    {0x10, "Normal Hardware FRU"},
    {0x20, "Code FRU"},
    {0x30, "Configuration error, configuration procedure required"},
    {0x40, "Maintenance Procedure Required"},
    {0x90, "External FRU"},
    {0xA0, "External Code FRU"},
    {0xB0, "Tool FRU"},
    {0xC0, "Symbolic FRU"},
    {0xE0, "Symbolic FRU with trusted location code"},
};
const int FctTableSz = vosk::TableSize(FctTable);

namespace
{
// Creation stamps of all callouts of the process: only their order matters.
uint32_t s_calloutStamp = 0;

// The next bytes of a stream, at most a given number of them: a read stops at
// that end as at the end of the data. Callouts are read through it forward
// only, so a seek moves nothing and tells the bytes taken so far.
class StreamWindow : public UtilStream
{
  public:
    StreamWindow(UtilStream& i_stream, uint32_t i_size) : iv_stream(i_stream), iv_size(i_size), iv_taken(0) {}

    uint32_t read(void* o_buffer, uint32_t i_size) override
    {
        uint32_t l_got = iv_stream.read(o_buffer, std::min(i_size, left()));
        iv_taken += l_got;
        if (l_got < i_size)
            iv_eof = true;
        return l_got;
    }
    uint32_t write(const void*, uint32_t) override { return 0; }
    uint32_t seek(int, whence) override { return iv_taken; }
    uint32_t size() override { return iv_size; }
    /// The bytes that remain before the end.
    uint32_t left() const { return iv_size - iv_taken; }

  private:
    UtilStream& iv_stream;
    uint32_t    iv_size;
    uint32_t    iv_taken;
};
} // namespace

srciPriority srciPrioritize(uint8_t i_letter)
{
    switch (i_letter)
    {
        case 'H': return SRCI_PRIORITY_HIGH;
        case 'M': return SRCI_PRIORITY_MED;
        case 'A': return SRCI_PRIORITY_MEDA;
        case 'B': return SRCI_PRIORITY_MEDB;
        case 'C': return SRCI_PRIORITY_MEDC;
        default: return SRCI_PRIORITY_LOW;
    }
}

uint8_t srciPrioritize(srciPriority i_priority)
{
    switch (i_priority)
    {
        case SRCI_PRIORITY_HIGH: return 'H';
        case SRCI_PRIORITY_MED: return 'M';
        case SRCI_PRIORITY_MEDA: return 'A';
        case SRCI_PRIORITY_MEDB: return 'B';
        case SRCI_PRIORITY_MEDC: return 'C';
        default: return 'L';
    }
}

uint8_t srciPriorityClass(uint32_t i_priority)
{
    return (i_priority >= SRCI_PRIORITY_MEDC && i_priority <= SRCI_PRIORITY_MED) ? uint8_t(SRCI_PRIORITY_MED)
                                                                                 : static_cast<uint8_t>(i_priority);
}

void SrciOptSctn::print(VoskParser& i_parser) const
{
    srciPrintSectionType(i_parser, iv_sid);
    i_parser.PrintBlank();
    i_parser.PrintAddSections(iv_flags, 1);
}

// ---- Callout -----------------------------------------------------------------

SrciCallout::SrciCallout(UtilStream& i_stream, VoskBase& i_parent)
    : VoskBase(i_parent), iv_hdr{4, 0x20, SRCI_PRIORITY_LOW, 0}, iv_locCode(nullptr), iv_pFid(nullptr),
      iv_pPce(nullptr), iv_pMrus(nullptr), iv_type(HW_CALLOUT), iv_oid(s_calloutStamp++), iv_readSize(0)
{
    unflatten(i_stream);
}

SrciCallout::SrciCallout(const SrciCallout& i_right, VoskBase& i_parent)
    : VoskBase(i_parent), iv_hdr(i_right.iv_hdr), iv_locCode(nullptr), iv_pFid(nullptr), iv_pPce(nullptr),
      iv_pMrus(nullptr), iv_type(i_right.iv_type), iv_oid(i_right.iv_oid), iv_readSize(i_right.iv_readSize)
{
    if (i_right.iv_locCode)
    {
        iv_locCode = static_cast<char*>(alloc(iv_hdr.iv_locCodeLen + 1u));
        if (!iv_locCode)
            throw std::bad_alloc();
        memcpy(iv_locCode, i_right.iv_locCode, iv_hdr.iv_locCodeLen + 1u);
    }
    if (i_right.iv_pFid)
        iv_pFid = new (*this) SrciFruIdentity(*i_right.iv_pFid, *this);
    if (i_right.iv_pPce)
        iv_pPce = new (*this) SrciPce(*i_right.iv_pPce, *this);
    if (i_right.iv_pMrus)
        iv_pMrus = new (*this) SrciMruSst(*i_right.iv_pMrus, *this);
}

SrciCallout::~SrciCallout()
{
    Reset();
}

void SrciCallout::Reset()
{
    free(iv_locCode);
    iv_locCode = nullptr;
    iv_hdr.iv_locCodeLen = 0;
    delete iv_pFid;
    delete iv_pPce;
    delete iv_pMrus;
    iv_pFid = nullptr;
    iv_pPce = nullptr;
    iv_pMrus = nullptr;
}

void SrciCallout::unflatten(UtilStream& i_stream)
{
    Reset();
    iv_oid = s_calloutStamp++;
    uint32_t l_start = i_stream.seek(0, UtilStream::CURRENT);
    i_stream >> iv_hdr.iv_len >> iv_hdr.iv_flags >> iv_hdr.iv_priority >> iv_hdr.iv_locCodeLen;
    iv_hdr.iv_priority = srciPrioritize(iv_hdr.iv_priority);

    if (iv_hdr.iv_locCodeLen)
    {
        iv_locCode = static_cast<char*>(alloc(iv_hdr.iv_locCodeLen + 1u));
        if (!iv_locCode)
            throw std::bad_alloc();
        memset(iv_locCode, 0, iv_hdr.iv_locCodeLen + 1u);
        i_stream.read(iv_locCode, iv_hdr.iv_locCodeLen);
    }

    uint32_t l_error = 0;
    if ((iv_hdr.iv_flags & 0xF0) != FRU_TYPE_2)
        l_error = SRCI_ERC_INVALID;
    else if (iv_hdr.iv_len < 4)
        l_error = SRCI_ERC_BAD_SIZE;
    else
    {
        // Substructures follow the location code up to the callout's length.
        uint32_t l_limit = iv_hdr.iv_len - 4u;
        uint32_t l_consumed = iv_hdr.iv_locCodeLen;
        while (l_consumed < l_limit && !i_stream.peekLastError())
        {
            SrciSubSt::Header l_sub;
            l_sub.unflatten(i_stream);
            SrciSubSt* l_new = nullptr;
            switch (l_sub.iv_sid)
            {
                case SrciSubSt::SST_FRU_IDENTITY:
                    delete iv_pFid;
                    l_new = iv_pFid = new (*this) SrciFruIdentity(i_stream, l_sub, *this);
                    break;
                case SrciSubSt::SST_FRU_PCE:
                    delete iv_pPce;
                    l_new = iv_pPce = new (*this) SrciPce(i_stream, l_sub, *this);
                    break;
                case SrciSubSt::SST_MRU:
                    delete iv_pMrus;
                    l_new = iv_pMrus = new (*this) SrciMruSst(i_stream, l_sub, *this);
                    break;
                default:
                    l_error = SRCI_ERC_BAD_ID;
                    break;
            }
            if (!l_new)
                break;
            l_consumed += l_new->flatSize();
        }
    }

    if (!l_error)
        iv_type = (iv_locCode || (iv_pFid && iv_pFid->PartNumber())) ? HW_CALLOUT : PROC_CALLOUT;
    iv_readSize = i_stream.seek(0, UtilStream::CURRENT) - l_start;
}

uint32_t SrciCallout::flatSize() const
{
    // A callout cut short by the end of its section or of the data stands for
    // the bytes it was read from, not for the fields it declares.
    uint32_t l_size = 4 + iv_hdr.iv_locCodeLen;
    if (iv_pFid)
        l_size += iv_pFid->flatSize();
    if (iv_pPce)
        l_size += iv_pPce->flatSize();
    if (iv_pMrus)
        l_size += iv_pMrus->flatSize();
    return std::min(l_size, iv_readSize);
}

bool SrciCallout::operator<(const SrciCallout& i_right) const
{
    return srciPriorityClass(iv_hdr.iv_priority) < srciPriorityClass(i_right.iv_hdr.iv_priority);
}

bool SrciCallout::operator>(const SrciCallout& i_right) const
{
    return srciPriorityClass(iv_hdr.iv_priority) > srciPriorityClass(i_right.iv_hdr.iv_priority);
}

const char* SrciCallout::PartNumber() const
{
    return iv_pFid ? iv_pFid->PartNumber() : nullptr;
}

const char* SrciCallout::ccin() const
{
    return iv_pFid ? iv_pFid->ccin() : nullptr;
}

const char* SrciCallout::SerialNumber() const
{
    return iv_pFid ? iv_pFid->SerialNumber() : nullptr;
}

void SrciCallout::print(VoskParser& i_parser) const
{
    uint8_t l_type = iv_pFid ? static_cast<uint8_t>(iv_pFid->FailingCompType()) : 0;
    srciPrintFailingComponentType(i_parser, l_type ? l_type : uint8_t(SRCI_FCT_NORMAL_HW_FRU));
    i_parser.PrintCalloutPriority(iv_hdr.iv_priority);
    if (iv_locCode)
        i_parser.PrintLocCode(iv_locCode);
    if (iv_pFid)
        iv_pFid->print(i_parser);
    if (iv_pPce)
        iv_pPce->print(i_parser);
    if (iv_pMrus)
        iv_pMrus->print(i_parser);
}

// ---- Callout section -----------------------------------------------------------

SrciCalloutSctn::SrciCalloutSctn(VoskBase& i_parent)
    : VoskBase(i_parent), iv_header(SrciOptSctn::CALLOUT_SCTN), iv_callout(nullptr), iv_count(0)
{
}

SrciCalloutSctn::SrciCalloutSctn(const SrciCalloutSctn& i_right, VoskBase& i_parent)
    : VoskBase(i_parent), iv_header(i_right.iv_header), iv_callout(nullptr), iv_count(0)
{
    for (srciIdx_t i = 0; i < i_right.iv_count; ++i)
        Append(*new (*this) SrciCallout(*i_right.iv_callout[i], *this));
}

SrciCalloutSctn::~SrciCalloutSctn()
{
    Reset();
}

void SrciCalloutSctn::Reset()
{
    for (srciIdx_t i = 0; i < iv_count; ++i)
        delete iv_callout[i];
    free(iv_callout);
    iv_callout = nullptr;
    iv_count = 0;
}

void SrciCalloutSctn::Append(SrciCallout& i_callout)
{
    // The array doubles whenever the count reaches a power of two, so that a
    // section of thousands of callouts is not copied once per callout.
    size_t l_count = static_cast<size_t>(iv_count);
    if ((l_count & (l_count - 1)) == 0)
    {
        SrciCallout** l_new =
            static_cast<SrciCallout**>(realloc(iv_callout, sizeof(SrciCallout*) * (l_count ? 2 * l_count : 1)));
        if (!l_new)
        {
            delete &i_callout;
            throw std::bad_alloc();
        }
        iv_callout = l_new;
    }
    iv_callout[iv_count++] = &i_callout;
}

bool SrciCalloutSctn::unflatten(UtilStream& i_stream, uint32_t i_size)
{
    Reset();
    // The section lies within the enclosing section and within the data: a
    // header cut by either end is not read at all, a word count that runs
    // past either end makes no callout of the bytes beyond it, and a callout
    // cut by that end keeps what came before it.
    uint32_t l_pos = i_stream.seek(0, UtilStream::CURRENT);
    uint32_t l_size = i_stream.size();
    uint32_t l_room = std::min(i_size, l_pos < l_size ? l_size - l_pos : 0);
    if (l_room < SrciOptSctn::flatSize())
        return false;
    iv_header.unflatten(i_stream);
    uint32_t l_limit = uint32_t(iv_header.iv_wordCount) * 4;
    if (iv_header.iv_sid != SrciOptSctn::CALLOUT_SCTN || l_limit <= 4)
        return true;
    l_limit -= 4;
    StreamWindow l_window(i_stream, l_room - SrciOptSctn::flatSize());
    // A callout counts the bytes it took from the stream, which can be more
    // than its size: a second substructure of one kind replaces the first but
    // was read all the same.
    uint32_t l_consumed = 0;
    while (l_consumed < l_limit && l_window.left() && !i_stream.peekLastError() && iv_count < INT16_MAX)
    {
        SrciCallout* l_callout = new (*this) SrciCallout(l_window, *this);
        Append(*l_callout);
        l_consumed += l_callout->readSize();
    }
    return true;
}

uint32_t SrciCalloutSctn::flatSize() const
{
    uint32_t l_size = 4;
    for (srciIdx_t i = 0; i < iv_count; ++i)
        l_size += iv_callout[i]->flatSize();
    return l_size;
}

int srciCreationSort(const void* i_a, const void* i_b)
{
    const SrciCallout* a = *static_cast<SrciCallout* const*>(i_a);
    const SrciCallout* b = *static_cast<SrciCallout* const*>(i_b);
    return (a->ObjectId() > b->ObjectId()) - (a->ObjectId() < b->ObjectId());
}

int srciInvertedPrioritySort(const void* i_a, const void* i_b)
{
    const SrciCallout* a = *static_cast<SrciCallout* const*>(i_a);
    const SrciCallout* b = *static_cast<SrciCallout* const*>(i_b);
    return (*a < *b) - (*a > *b);
}

namespace
{
// Higher priority class first; within a class the order of reading. qsort is
// not stable, so the creation stamp is the second key.
int calloutOrder(const void* i_a, const void* i_b)
{
    int l_cmp = srciInvertedPrioritySort(i_a, i_b);
    return l_cmp ? l_cmp : srciCreationSort(i_a, i_b);
}
} // namespace

void SrciCalloutSctn::print(VoskParser& i_parser) const
{
    if (iv_count <= 0)
        return;
    SrciCallout** l_sorted = static_cast<SrciCallout**>(malloc(sizeof(SrciCallout*) * static_cast<size_t>(iv_count)));
    if (!l_sorted)
        throw std::bad_alloc();
    memcpy(l_sorted, iv_callout, sizeof(SrciCallout*) * static_cast<size_t>(iv_count));
    qsort(l_sorted, static_cast<size_t>(iv_count), sizeof(SrciCallout*), calloutOrder);

    iv_header.print(i_parser);
    i_parser.PrintCalloutCnt(static_cast<uint16_t>(iv_count));
    for (srciIdx_t i = 0; i < iv_count; ++i)
    {
        i_parser.PrintBlank();
        l_sorted[i]->print(i_parser);
        i_parser.PrintSectionEnd(true);
    }
    ::free(l_sorted);
}

void srciPrintSectionType(VoskParser& i_parser, uint8_t i_sid)
{
    i_parser.PrintHeading(
        i_parser.LoadMsg(i_sid == SrciOptSctn::CALLOUT_SCTN ? VOSK_MSG_FRU_CALL_SEC : VOSK_MSG_UNKNOWN_TYPE));
}

void srciPrintFailingComponentType(VoskParser& i_parser, uint8_t i_type)
{
    const vosk::HashItem<>* l_row = vosk::TableLookup(uint32_t(i_type), FctTable, FctTableSz);
    if (l_row)
    {
        i_parser.PrintHeading(i_parser.LoadMsg(l_row->iv_Val));
        return;
    }
    char l_buf[64];
    snprintf(l_buf, sizeof(l_buf), "0x%02X - %s", i_type, i_parser.LoadMsg(VOSK_MSG_UNKNOWN_TYPE));
    i_parser.PrintHeading(l_buf);
}
