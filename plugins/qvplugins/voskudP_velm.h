#ifndef VOSKUDP_VELM_H
#define VOSKUDP_VELM_H
// Parsers of the host data structures logged by the runtime component: each
// record is the structure's physical and virtual address followed by a copy
// of the structure.

#include <voskuserdetails.h>

namespace RUNTIME
{

/// The NACA.
class UdParserNaca : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserNaca() {}
    virtual ~UdParserNaca() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserNaca(const UdParserNaca&);
    UdParserNaca& operator=(const UdParserNaca&);
};

/// The SPIRA and its table of tuples.
class UdParserSpira : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserSpira() {}
    virtual ~UdParserSpira() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UdParserSpira(const UdParserSpira&);
    UdParserSpira& operator=(const UdParserSpira&);
};

/// One tuple.
class UdParserTuple : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UdParserTuple() {}
    virtual ~UdParserTuple() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

    /// Prints the five fields held in the first 20 bytes of a tuple; the
    /// caller guarantees that the 20 bytes are present.
    static void parse(VoskUsrParser& i_parser, void* i_pBuffer);

    /// Bytes of a tuple, and those of them the tuple printer shows.
    static constexpr uint32_t TUPLE_SIZE = 32;
    static constexpr uint32_t TUPLE_PRINTED_SIZE = 20;

  private:
    UdParserTuple(const UdParserTuple&);
    UdParserTuple& operator=(const UdParserTuple&);
};

} // namespace RUNTIME

#endif
