#ifndef VOSKENTRY_H
#define VOSKENTRY_H
// One platform event log in memory: private header, user header, primary
// reference code, extended user header and every other section, all owned by
// the entry.

#include <cstdint>
#include <utilstream.h>
#include <voskbase.h>
#include <vosktypes.h>

class VoskParser;
class VoskPrvt;
class VoskUH;
class VoskSrc;
class VoskExtdUH;
class VoskSctn;

class VoskEntry : public VoskBase
{
  public:
    VoskEntry();
    ~VoskEntry() override;
    VoskEntry(const VoskEntry&) = delete;
    VoskEntry& operator=(const VoskEntry&) = delete;

    /// Reads one log from the stream's current position.
    voskstatus_t unflatten(UtilStream& i_stream, bool i_commit);
    /// Prints the whole log; trace sections only with i_dispFull.
    void print(VoskParser& i_parser, bool i_dispFull);

    uint32_t flattenedSize() const;
    uint32_t eid() const;
    uint32_t plid() const;
    voskCreator creatorSubSys() const;

    voskidx_t usrDtlCount() const;
    const uint8_t* getUsrDtls(voskslen_t& o_len, comp_id_t& o_cid, vosksubsec_t& o_sst, voskver_t& o_ver,
                              voskidx_t i_idx) const;

    /// True for a trace-buffer section, which the report leaves out unless
    /// asked to show it.
    static bool isTraceSection(const VoskSctn& i_sctn);

  private:
    void clearSections();
    bool append(VoskSctn* i_sctn);

    VoskSctn**  iv_optionals;
    uint32_t    iv_optCount;
    VoskSrc*    iv_prisrc;
    VoskPrvt*   iv_prvt;
    VoskUH*     iv_usrhdr;
    VoskExtdUH* iv_extduh;
};

#endif
