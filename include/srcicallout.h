#ifndef SRCICALLOUT_H
#define SRCICALLOUT_H
// Callout section of a reference code and its callouts: what service should
// replace or do, sorted by priority when printed.

#include <cstdint>
#include <utilstream.h>
#include <voskbase.h>

class VoskParser;
class SrciFruIdentity;
class SrciPce;
class SrciMruSst;

typedef int16_t srciIdx_t;

enum srciPriority
{
    SRCI_PRIORITY_LOW  = 1,
    SRCI_PRIORITY_MEDC = 2,
    SRCI_PRIORITY_MEDB = 3,
    SRCI_PRIORITY_MEDA = 4,
    SRCI_PRIORITY_MED  = 5,
    SRCI_PRIORITY_HIGH = 6,
};

/// Failing component types: the high nibble of a FRU identity's flags.
enum srcifct
{
    SRCI_FCT_RESERVED               = 0x00,
    SRCI_FCT_NORMAL_HW_FRU          = 0x10,
    SRCI_FCT_CODE_FRU               = 0x20,
    SRCI_FCT_CONFIG_ERR_PROC_REQ    = 0x30,
    SRCI_FCT_MAINTENANCE_PROC_REQ   = 0x40,
    SRCI_FCT_EXTERNAL_FRU           = 0x90,
    SRCI_FCT_EXTERNAL_CODE_FRU      = 0xA0,
    SRCI_FCT_TOOL_FRU               = 0xB0,
    SRCI_FCT_SYMBOLIC_FRU           = 0xC0,
    SRCI_FCT_SYMBOLIC_FRU_WITH_LOC  = 0xE0,
};

/// Priority of a priority letter ('H', 'M', 'A', 'B', 'C'; anything else is low).
srciPriority srciPrioritize(uint8_t i_letter);
/// Letter of a priority.
uint8_t srciPrioritize(srciPriority i_priority);
/// Priority class used for ordering: the medium priorities form one class.
uint8_t srciPriorityClass(uint32_t i_priority);

/// The 4-byte header of an optional section of a reference code.
class SrciOptSctn
{
  public:
    enum type
    {
        CALLOUT_SCTN = 0xC0,
    };
    explicit SrciOptSctn(type i_type = CALLOUT_SCTN) : iv_sid(i_type), iv_flags(0), iv_wordCount(0) {}
    void unflatten(UtilStream& i_stream) { i_stream >> iv_sid >> iv_flags >> iv_wordCount; }
    static uint32_t flatSize() { return 4; }
    uint8_t SectionType() const { return iv_sid; }
    uint16_t WordCount() const { return iv_wordCount; }
    void print(VoskParser& i_parser) const;

    uint8_t  iv_sid;
    uint8_t  iv_flags;
    uint16_t iv_wordCount;
};

class SrciCallout : public VoskBase
{
  public:
    enum type
    {
        HW_CALLOUT   = 0x48,
        PROC_CALLOUT = 0x50,
    };
    enum CalloutVersion
    {
        FRU_TYPE_2 = 0x20,
    };
    struct header
    {
        uint8_t iv_len;
        uint8_t iv_flags;
        uint8_t iv_priority;
        uint8_t iv_locCodeLen;
    };

    SrciCallout(UtilStream& i_stream, VoskBase& i_parent);
    SrciCallout(const SrciCallout& i_right, VoskBase& i_parent);
    ~SrciCallout() override;

    void unflatten(UtilStream& i_stream);
    uint32_t flatSize() const;
    /// The bytes the callout was read from.
    uint32_t readSize() const { return iv_readSize; }
    srciPriority Priority() const { return static_cast<srciPriority>(iv_hdr.iv_priority); }
    uint32_t ObjectId() const { return iv_oid; }
    type calloutType() const { return iv_type; }
    bool operator<(const SrciCallout& i_right) const;
    bool operator>(const SrciCallout& i_right) const;
    void print(VoskParser& i_parser) const;
    void Reset();

    const char* PartNumber() const;
    const char* ccin() const;
    const char* SerialNumber() const;

  private:
    header           iv_hdr;
    char*            iv_locCode;
    SrciFruIdentity* iv_pFid;
    SrciPce*         iv_pPce;
    SrciMruSst*      iv_pMrus;
    type             iv_type;
    uint32_t         iv_oid;
    uint32_t         iv_readSize;
};

class SrciCalloutSctn : public VoskBase
{
  public:
    explicit SrciCalloutSctn(VoskBase& i_parent);
    SrciCalloutSctn(const SrciCalloutSctn& i_right, VoskBase& i_parent);
    ~SrciCalloutSctn() override;

    /// Reads the section. i_size is the number of bytes the enclosing section
    /// holds from this header on: the section is read only from bytes within
    /// them and within the data. False, with nothing read, when its 4-byte
    /// header does not lie wholly within both.
    bool unflatten(UtilStream& i_stream, uint32_t i_size = UINT32_MAX);
    uint32_t flatSize() const;
    srciIdx_t CalloutCount() const { return iv_count; }
    void print(VoskParser& i_parser) const;
    void Reset();
    void Append(SrciCallout& i_callout);

  private:
    SrciOptSctn   iv_header;
    SrciCallout** iv_callout;
    srciIdx_t     iv_count;
};

/// qsort comparators: earlier callout first; higher priority class first.
int srciCreationSort(const void* i_a, const void* i_b);
int srciInvertedPrioritySort(const void* i_a, const void* i_b);

void srciPrintSectionType(VoskParser& i_parser, uint8_t i_sid);
void srciPrintFailingComponentType(VoskParser& i_parser, uint8_t i_type);

#endif
