/*
 * Declares the substructures that follow a callout. Each is a VoskBase child, allocated through
 * its parent, and begins with a Header whose two-character id names its kind. The stream
 * constructors receive a Header that has already been unflattened; the base keeps it and ignores
 * the stream. Copy constructors take a new parent, so a copied callout's pieces are allocated
 * through it. flatSize reports the bytes a substructure takes in the log, header included.
 */
#ifndef SRCISUBST_H
#define SRCISUBST_H
// Substructures of a callout, each opened by a 4-byte header: the FRU
// identity "ID", the control enclosure "PE" and the MRU list "MR".

#include <cstdint>
#include <srcicallout.h>
#include <voskmtms.h>

class SrciSubSt : public VoskBase
{
  public:
    enum SSType : uint16_t
    {
        SST_FRU_IDENTITY = 0x4944, // ID
        SST_FRU_PCE      = 0x5045, // PE
        SST_MRU          = 0x4D52, // MR
    };

    // Four bytes read big-endian in field order: a two-byte id, a length byte and a flags byte,
    // which matches flatSize.
    struct Header
    {
        Header() : iv_sid(0), iv_len(0), iv_flags(0) {}
        explicit Header(SSType i_type) : iv_sid(i_type), iv_len(0), iv_flags(0) {}
        void unflatten(UtilStream& i_stream) { i_stream >> iv_sid >> iv_len >> iv_flags; }
        static uint32_t flatSize() { return 4; }

        uint16_t iv_sid;
        uint8_t  iv_len;
        uint8_t  iv_flags;
    };

    SrciSubSt(SSType i_type, VoskBase& i_parent) : VoskBase(i_parent), iv_header(i_type) {}
    SrciSubSt(const SrciSubSt& i_right, VoskBase& i_parent) : VoskBase(i_parent), iv_header(i_right.iv_header) {}
    // The stream is unused here. The header read by the caller is copied, and reading the body is
    // left to the subclass.
    SrciSubSt(UtilStream&, const Header& i_header, VoskBase& i_parent) : VoskBase(i_parent), iv_header(i_header) {}

    virtual uint32_t flatSize() const = 0;
    virtual void print(VoskParser& i_parser) const = 0;

  protected:
    Header iv_header;
};

class SrciFruIdentity : public SrciSubSt
{
  public:
    // The low nibble of the header's flags byte says which text fields are present. The high
    // nibble holds the failing component type, which FailingCompType extracts with the 0xF0 mask.
    enum flags
    {
        FRU_PART_NUMBER_SUPPLIED  = 8,
        CCIN_SUPPLIED             = 4,
        MAINTENANCE_PROC_SUPPLIED = 2,
        SERIAL_NUMBER_SUPPLIED    = 1,
    };
    enum CalloutType
    {
        SYMB_FRU          = 1,
        SYMB_FRU_WITH_LOC = 2,
        PROCEDURE         = 3,
    };

    SrciFruIdentity(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent);
    SrciFruIdentity(const SrciFruIdentity& i_right, VoskBase& i_parent);
    SrciFruIdentity(const char* i_partNumber, const char* i_ccin, const char* i_serial, VoskBase& i_parent);

    // Part number and procedure number share iv_number, and flag 8 or flag 2 decides which one is
    // reported. Each getter yields null when its bit is clear: flags 0x2C give a part number and a
    // CCIN, but no serial or procedure number.
    const char* PartNumber() const { return (iv_header.iv_flags & FRU_PART_NUMBER_SUPPLIED) ? iv_number : nullptr; }
    const char* ProcedureNumber() const
    {
        return (iv_header.iv_flags & MAINTENANCE_PROC_SUPPLIED) ? iv_number : nullptr;
    }
    const char* ccin() const { return (iv_header.iv_flags & CCIN_SUPPLIED) ? iv_ccin : nullptr; }
    const char* SerialNumber() const { return (iv_header.iv_flags & SERIAL_NUMBER_SUPPLIED) ? iv_serial : nullptr; }
    srcifct FailingCompType() const { return static_cast<srcifct>(iv_header.iv_flags & 0xF0); }

    void PartNumber(const char* i_val);
    void ccin(const char* i_val);
    void SerialNumber(const char* i_val);
    void FailingCompType(srcifct i_type);

    uint32_t flatSize() const override;
    void print(VoskParser& i_parser) const override;

  private:
    char iv_number[8];
    char iv_ccin[5];
    char iv_serial[13];
};

class SrciPce : public SrciSubSt
{
  public:
    SrciPce(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent);
    SrciPce(const SrciPce& i_right, VoskBase& i_parent);
    SrciPce(const char* i_name, const VoskMTMS& i_mtms, VoskBase& i_parent);
    ~SrciPce() override;

    const char* Name() const { return iv_name; }
    void Name(const char* i_name);
    // The header, 20 fixed bytes and iv_size bytes of name. For example, a 12-byte name gives 4 +
    // 20 + 12 = 36.
    uint32_t flatSize() const override { return 4 + 20 + iv_size; }
    void print(VoskParser& i_parser) const override;

  private:
    char*    iv_name;
    // Counts the bytes of the name in the flat form, and flatSize adds it directly.
    uint32_t iv_size;
    VoskMTMS iv_mtms;
};

class SrciMru : public VoskBase
{
  public:
    SrciMru(srciPriority i_priority, uint32_t i_mruId, VoskBase& i_parent);
    SrciMru(const SrciMru& i_right, VoskBase& i_parent);

    void unflatten(UtilStream& i_stream);
    // Each MRU takes 8 bytes in the log, and SrciMruSst::flatSize counts 8 per entry to match.
    static uint32_t flatSize() { return 8; }
    void print(VoskParser&) const {}
    uint32_t ObjectId() const { return iv_oid; }
    srciPriority Priority() const { return iv_priority; }
    uint32_t MruId() const { return iv_mruId; }
    bool operator<(const SrciMru& i_right) const;
    bool operator>(const SrciMru& i_right) const;

  private:
    uint8_t      iv_reserved0;
    uint8_t      iv_reserved1;
    uint8_t      iv_reserved2;
    srciPriority iv_priority;
    uint32_t     iv_mruId;
    uint32_t     iv_oid;
};

class SrciMruSst : public SrciSubSt
{
  public:
    // Capacity of iv_mrus. Only the first iv_count entries are in use.
    static constexpr int MAX_MRUS = 15;

    SrciMruSst(UtilStream& i_stream, const Header& i_header, VoskBase& i_parent);
    explicit SrciMruSst(VoskBase& i_parent);
    SrciMruSst(const SrciMruSst& i_right, VoskBase& i_parent);
    ~SrciMruSst() override;

    srciIdx_t Count() const { return iv_count; }
    // Returns null for any index outside 0 to Count()-1, so a negative or too-large index never
    // reads the array.
    const SrciMru* Mru(int i) const { return (i >= 0 && i < iv_count) ? iv_mrus[i] : nullptr; }
    // The header, 4 further bytes, and 8 bytes per MRU. For example, three MRUs give 4 + 4 + 24 =
    // 32.
    uint32_t flatSize() const override { return 4 + 4 + 8 * static_cast<uint32_t>(iv_count); }
    void print(VoskParser& i_parser) const override;

    // Both comparators take const void* so they can be passed to qsort.
    static int srciCreationSort(const void* i_a, const void* i_b);
    static int srciInvertedPrioritySort(const void* i_a, const void* i_b);

  private:
    srciIdx_t iv_count;
    uint32_t  iv_reserved;
    SrciMru*  iv_mrus[MAX_MRUS];
};

#endif
