/*
 * Holds one parsed platform event log: a private header, a user header, at most one primary
 * source, at most one extended user header, and a growing array of other sections. unflatten reads
 * these in that order from a stream, and print writes them in the same order through a VoskParser.
 * eid, plid and the creator come from the private header. The other methods total the flattened
 * size and give access to the user-defined sections.
 */
#include <voskentry.h>

#include <cstdlib>
#include <new>
#include <voskextduh.h>
#include <voskparser.h>
#include <voskplugincenter.h>
#include <voskprvt.h>
#include <vosksctn.h>
#include <vosksrc.h>
#include <voskud.h>
#include <voskuh.h>

namespace
{
// Sections from this component with subsection type 12 or 21 are trace data, which print hides
// unless the full view is asked for.
constexpr comp_id_t TRACE_COMP_ID = 0x3100;
constexpr vosksubsec_t TRACE_SST_SP = 12;
constexpr vosksubsec_t TRACE_SST_QV = 21;
} // namespace

VoskEntry::VoskEntry()
    : VoskBase(), iv_optionals(nullptr), iv_optCount(0), iv_prisrc(nullptr), iv_prvt(nullptr), iv_usrhdr(nullptr),
      iv_extduh(nullptr)
{
}

VoskEntry::~VoskEntry()
{
    clearSections();
    delete iv_prvt;
    delete iv_usrhdr;
}

// Frees every section but keeps the two headers, so a later unflatten can reuse them.
void VoskEntry::clearSections()
{
    delete iv_prisrc;
    iv_prisrc = nullptr;
    delete iv_extduh;
    iv_extduh = nullptr;
    for (uint32_t i = 0; i < iv_optCount; ++i)
        delete iv_optionals[i];
    free(iv_optionals);
    iv_optionals = nullptr;
    iv_optCount = 0;
}

// Grows the array by one slot per call. On realloc failure the old array and count are untouched,
// and the caller still owns i_sctn.
bool VoskEntry::append(VoskSctn* i_sctn)
{
    VoskSctn** l_new = static_cast<VoskSctn**>(realloc(iv_optionals, sizeof(VoskSctn*) * (iv_optCount + 1)));
    if (!l_new)
        return false;
    iv_optionals = l_new;
    iv_optionals[iv_optCount++] = i_sctn;
    return true;
}

voskstatus_t VoskEntry::unflatten(UtilStream& i_stream, bool)
{
    clearSections();
    if (iv_prvt)
        iv_prvt->unflatten(i_stream);
    else
        iv_prvt = new (*this) VoskPrvt(i_stream, *this);
    if (!iv_usrhdr)
        iv_usrhdr = new (*this) VoskUH(*this);
    iv_usrhdr->unflatten(i_stream);

    voskstatus_t l_status = VOSK_STATUS_SUCCESS;
    // Section numbering starts at 2 because the two headers read above are the first two sections.
    for (uint8_t i = 2; i < iv_prvt->sections(); ++i)
    {
        // Sections the data does not hold are not made up: a section count
        // larger than the log ends where the data ends.
        if (i_stream.eof() || i_stream.seek(0, UtilStream::CURRENT) >= i_stream.size())
            break;
        VoskSctn* l_sctn = VoskSctn::Create(*this, i_stream);
        if (!l_sctn)
            break;
        // A section without a component ID takes the creator from the private header.
        if (l_sctn->compId() == 0)
            l_sctn->compId(iv_prvt->creator());
        if (l_sctn->get_sid() == VOSK_SID_PRIMARY_SRC)
        {
            // A second primary source is deleted and marks the result corrupt, but parsing goes
            // on; the extended header below is handled the same way.
            if (iv_prisrc)
            {
                delete l_sctn;
                l_status = VOSK_STATUS_DUP_ENTRY;
            }
            else
                iv_prisrc = static_cast<VoskSrc*>(l_sctn);
        }
        else if (l_sctn->get_sid() == VOSK_SID_EXTENDED_HEADER)
        {
            if (iv_extduh)
            {
                delete l_sctn;
                l_status = VOSK_STATUS_DUP_ENTRY;
            }
            else
                iv_extduh = static_cast<VoskExtdUH*>(l_sctn);
        }
        else if (!append(l_sctn))
        {
            delete l_sctn;
            // The section is deleted before the throw; sections already appended stay held by the
            // entry.
            throw std::bad_alloc();
        }
    }
    // Any duplicate makes the whole call return VOSK_STATUS_CORRUPT.
    return l_status == VOSK_STATUS_SUCCESS ? VOSK_STATUS_SUCCESS : VOSK_STATUS_CORRUPT;
}

bool VoskEntry::isTraceSection(const VoskSctn& i_sctn)
{
    return i_sctn.compId() == TRACE_COMP_ID && (i_sctn.sst() == TRACE_SST_SP || i_sctn.sst() == TRACE_SST_QV);
}

// Output order is private header, total size, user header, primary source, extended header, then
// the other sections in the order they were read.
void VoskEntry::print(VoskParser& i_parser, bool i_dispFull)
{
    vosk::PluginCenter::Instance()->BeginLog();
    i_parser.setParent(this);
    i_parser.PrintDivider();
    i_parser.Begin("%s - 0x%08X", "Platform Event Log", eid());
    iv_prvt->print(i_parser);
    i_parser.PrintNumber("Total Log Size", "%d", flattenedSize());
    i_parser.PrintSectionEnd(false);
    iv_usrhdr->print(i_parser);
    i_parser.PrintSectionEnd(false);
    if (iv_prisrc)
        iv_prisrc->print(i_parser);
    if (iv_extduh)
        iv_extduh->print(i_parser);
    for (uint32_t i = 0; i < iv_optCount; ++i)
    {
        if (i_dispFull || !isTraceSection(*iv_optionals[i]))
        {
            iv_optionals[i]->print(i_parser);
            i_parser.PrintSectionEnd(false);
        }
    }
    i_parser.End();
}

// Starts from a fixed 48 + 24 = 72 bytes, then adds the flatSize of the primary source, the
// extended header and every other section.
uint32_t VoskEntry::flattenedSize() const
{
    uint32_t l_size = 48 + 24;
    if (iv_prisrc)
        l_size += iv_prisrc->flatSize();
    if (iv_extduh)
        l_size += iv_extduh->flatSize();
    for (uint32_t i = 0; i < iv_optCount; ++i)
        l_size += iv_optionals[i]->flatSize();
    return l_size;
}

uint32_t VoskEntry::eid() const
{
    return iv_prvt ? iv_prvt->eid() : 0;
}

uint32_t VoskEntry::plid() const
{
    return iv_prvt ? iv_prvt->plid() : 0;
}

voskCreator VoskEntry::creatorSubSys() const
{
    return iv_prvt ? iv_prvt->creatorSubSys() : static_cast<voskCreator>(0);
}

voskidx_t VoskEntry::usrDtlCount() const
{
    voskidx_t l_count = 0;
    for (uint32_t i = 0; i < iv_optCount; ++i)
        if (iv_optionals[i]->get_sid() == VOSK_SID_USER_DEFINED)
            ++l_count;
    return l_count;
}

// i_idx counts user-defined sections from 1, and 0 picks the last one. With three such sections, 0
// and 3 give the third, 2 gives the second, and 4 returns nullptr with the outputs untouched.
const uint8_t* VoskEntry::getUsrDtls(voskslen_t& o_len, comp_id_t& o_cid, vosksubsec_t& o_sst, voskver_t& o_ver,
                                     voskidx_t i_idx) const
{
    voskidx_t l_left = i_idx ? i_idx : usrDtlCount();
    if (l_left == 0)
        return nullptr;
    for (uint32_t i = 0; i < iv_optCount; ++i)
    {
        if (iv_optionals[i]->get_sid() != VOSK_SID_USER_DEFINED || --l_left != 0)
            continue;
        // Every section with the ID "UD" is built as user data by the factory.
        const VoskUD* l_ud = static_cast<const VoskUD*>(iv_optionals[i]);
        o_len = static_cast<voskslen_t>(l_ud->dataSize());
        o_cid = l_ud->compId();
        o_sst = l_ud->sst();
        o_ver = l_ud->version();
        return static_cast<const uint8_t*>(l_ud->data());
    }
    return nullptr;
}
