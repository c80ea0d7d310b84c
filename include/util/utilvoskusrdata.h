#ifndef UTILVOSKUSRDATA_H
#define UTILVOSKUSRDATA_H
// Parser of one kind of user-data record of the service processor's thermal
// management: one class per subsection type, made by a util::Factory.

#include <cstdint>
#include <vosktypes.h>

class VoskUsrParser;

namespace util
{

class VoskUsrDataParser
{
  public:
    VoskUsrDataParser() = default;
    virtual ~VoskUsrDataParser() = default;

    /// Prints the record of i_buflen bytes through the formatter. False, with
    /// nothing printed, when the record is too short to be decoded: the caller
    /// then shows the whole record as a hex dump instead of losing it.
    virtual bool parse(voskver_t i_ver, VoskUsrParser& i_parser, const void* i_buffer, uint32_t i_buflen) const = 0;

  private:
    VoskUsrDataParser(const VoskUsrDataParser&);
    VoskUsrDataParser& operator=(const VoskUsrDataParser&);
};

} // namespace util

#endif
